/*
 * Regional settings; see regional.h. The snapshot is built from the "intl" section
 * of the host settings and rebuilt when the settings' generation moves on.
 */
#include "host/shr/regional.h"

#include <mutex>

#include "host/shr/settings.h"
#include "host/shr/wstr.h"

namespace {

const std::u16string* lookup(const ZVRegionalSettings& r, const char16_t* key) {
    for (const auto& kv : r.values)
        if (_wcsicmp(kv.first.c_str(), key) == 0) return &kv.second;
    return nullptr;
}

void readText(const ZVRegionalSettings& r, const char16_t* key, std::u16string& field, bool mayBeEmpty) {
    const std::u16string* v = lookup(r, key);
    if (v != nullptr && (mayBeEmpty || !v->empty())) field = *v;
}

void readInt(const ZVRegionalSettings& r, const char16_t* key, int& field) {
    if (const std::u16string* v = lookup(r, key)) field = _wtoi(v->c_str());
}

std::shared_ptr<const ZVRegionalSettings> build() {
    auto r = std::make_shared<ZVRegionalSettings>();
    r->values = zvshrGetProfileSection(u"intl");
    readText(*r, u"sDecimal", r->decimal, false);
    readText(*r, u"sThousand", r->thousand, true);
    readText(*r, u"sTime", r->time, false);
    readText(*r, u"sDate", r->date, false);
    readText(*r, u"sShortDate", r->shortDate, false);
    readText(*r, u"sLongDate", r->longDate, false);
    readText(*r, u"sTimeFormat", r->timeFormat, false);
    readText(*r, u"sCurrency", r->currency, true);
    readText(*r, u"s1159", r->am, true);
    readText(*r, u"s2359", r->pm, true);
    readInt(*r, u"iCurrDigits", r->currencyDigits);
    readInt(*r, u"iCurrency", r->currencyPosition);
    readInt(*r, u"iNegCurr", r->negativeCurrency);
    if (r->currencyDigits < 0 || r->currencyDigits > 9) r->currencyDigits = 2;
    if (r->currencyPosition < 0 || r->currencyPosition > 3) r->currencyPosition = 0;
    if (r->negativeCurrency < 0 || r->negativeCurrency > 15) r->negativeCurrency = 0;
    return r;
}

struct Cache {
    std::mutex lock;
    uint64_t generation = 0;
    std::shared_ptr<const ZVRegionalSettings> current;
};

Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

std::shared_ptr<const ZVRegionalSettings> zvshrRegionalSettings() {
    Cache& c = cache();
    std::lock_guard guard(c.lock);
    uint64_t generation = zvshrSettingsGeneration();
    if (!c.current || c.generation != generation) {
        c.current = build();
        c.generation = generation;
    }
    return c.current;
}

size_t zvshrGetIntlString(const ZVRegionalSettings* context, const char16_t* key, const char16_t* defaultValue,
                          char16_t* buffer, size_t capacity) {
    if (capacity == 0) return 0;
    std::shared_ptr<const ZVRegionalSettings> held;
    if (context == nullptr) {
        held = zvshrRegionalSettings();
        context = held.get();
    }
    const std::u16string* v = key != nullptr ? lookup(*context, key) : nullptr;
    return zvshrCopyProfileValue(v, defaultValue, buffer, capacity);
}

int zvshrGetIntlInt(const ZVRegionalSettings* context, const char16_t* key, int defaultValue) {
    std::shared_ptr<const ZVRegionalSettings> held;
    if (context == nullptr) {
        held = zvshrRegionalSettings();
        context = held.get();
    }
    const std::u16string* v = key != nullptr ? lookup(*context, key) : nullptr;
    return v ? _wtoi(v->c_str()) : defaultValue;
}

void zvshrReloadRegionalSettings() { zvshrReloadSettings(); }
