/*
 * The conversion of retrieval argument texts (argument_values.h).
 */
#include "control/argument_values.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "control/export_guard.h"
#include "host/shr/datetime.h"
#include "host/shr/datetime_readers.h"
#include "host/shr/decimal.h"
#include "host/shr/number_text.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/profile.h"

namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

bool blankText(const std::u16string& text) {
    for (char16_t c : text)
        if (!isBlank(c)) return false;
    return true;
}

template <class T>
void* copyValue(TFRetrieveArgValues* block, const T& value) {
    void* memory = zvshrPoolAlloc(block->heap, sizeof(T), block->group);
    if (memory) std::memcpy(memory, &value, sizeof(T));
    return memory;
}

bool readNumber(const std::u16string& text, double* out) {
    if (blankText(text)) {
        *out = 0;
        return true;
    }
    char16_t c[128] = {};
    if (zvshrNumberTextToC(c, 128, text.c_str()) != ZV_NUMBER_TEXT_OK) return false;
    const std::string bytes = zvshrUtf16ToUtf8(c);
    const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), *out);
    return error == std::errc() && end == bytes.data() + bytes.size();
}

bool readDateTime(const std::u16string& text, int kind, TFDateTime* out) {
    if (blankText(text)) {
        *out = tfNullDateTime();
        return true;
    }
    return zvshrReadArgumentDateTime(out, text.c_str(), kind) == ZV_DATETIME_OK;
}

// One typed value of `text`; *refused tells a text that does not read.
void* typedValue(TFRetrieveArgValues* block, uint8_t type, const std::u16string& text, bool* refused) {
    switch (type) {
    case TF_ARG_STRING: return zvshrPoolStrDup(block->heap, text.c_str(), block->group);
    case TF_ARG_NUMBER: {
        double number = 0;
        if (!readNumber(text, &number)) break;
        return copyValue(block, number);
    }
    case TF_ARG_DATETIME:
    case TF_ARG_DATE:
    case TF_ARG_TIME: {
        TFDateTime when{};
        const int kind = type == TF_ARG_DATETIME ? ZV_DATETIME_KIND_DATETIME
                         : type == TF_ARG_DATE   ? ZV_DATETIME_KIND_DATE
                                                 : ZV_DATETIME_KIND_TIME;
        if (!readDateTime(text, kind, &when)) break;
        return copyValue(block, when);
    }
    case TF_ARG_DECIMAL: {
        TFDecimal decimal{};
        zvshrDecimalInit(&decimal, 0);
        if (!blankText(text) && zvshrDecimalFromText(&decimal, text.c_str()) != ZV_DECIMAL_OK) break;
        return copyValue(block, decimal);
    }
    default: break;
    }
    *refused = true;
    return nullptr;
}

// Whether a comma separates the elements of a list: not when the regional decimal
// separator is itself a comma.
bool commaSeparates() {
    char16_t decimal[11] = {};
    GetProfileStringW(u"intl", u"sDecimal", u".", decimal, 10);
    return decimal[0] != u',';
}

// The element texts of a list text (a null element is an absent one).
std::vector<std::optional<std::u16string>> listElements(const std::u16string& text) {
    const bool commas = commaSeparates();
    std::vector<std::optional<std::u16string>> elements;
    size_t at = 0;
    while (at < text.size()) {
        const char16_t c = text[at];
        if (isBlank(c)) {
            ++at;
        } else if (commas && c == u',') {
            elements.emplace_back(std::nullopt);
            ++at;
        } else if (c == u'\'') {
            const size_t close = text.find(u'\'', at + 1);
            const size_t end = close == std::u16string::npos ? text.size() : close;
            elements.emplace_back(text.substr(at + 1, end - at - 1));
            at = end + 1;
            // A comma right after the closing quote only ends the element.
            if (commas && at < text.size() && text[at] == u',') ++at;
        } else {
            size_t end = at;
            while (end < text.size() && !isBlank(text[end]) && !(commas && text[end] == u',')) ++end;
            elements.emplace_back(text.substr(at, end - at));
            at = end + 1;   // the ending blank or comma goes with the element
        }
    }
    return elements;
}

} // namespace

bool tfConvertArgumentText(TFRetrieveArgValues* block, TFArgValueEntry* entry, uint8_t type, bool asList,
                           const char16_t* text) {
    tfClearArgValueEntry(block, entry);
    entry->type = type;
    bool refused = false;
    if (!asList) {
        entry->count = -1;
        if (text) entry->value = typedValue(block, type, text, &refused);
        if (!refused) return true;
        tfClearArgValueEntry(block, entry);
        return false;
    }
    entry->count = 0;
    if (!text) return true;
    const auto elements = listElements(text);
    if (elements.empty()) return true;
    void* memory = zvshrPoolAlloc(block->heap, sizeof(void*) * elements.size(), block->group);
    if (!memory) return false;
    entry->values = static_cast<void**>(memory);
    for (const auto& element : elements) {
        entry->values[entry->count] = element ? typedValue(block, type, *element, &refused) : nullptr;
        ++entry->count;
        if (refused) break;
    }
    if (!refused) return true;
    tfClearArgValueEntry(block, entry);
    return false;
}

TFRetrieveArgValues* tfTakeRetrievalArguments(TFReportRecord* record, const char16_t* const* texts, int32_t count) {
    return tfReportExport(record, static_cast<TFRetrieveArgValues*>(nullptr), [&](TFReportRecord* report) {
        const TFTableBlock* table = report->table;
        TFRetrieveArgValues* none = nullptr;
        if (!table || table->argumentCount == 0 || count != table->argumentCount || !texts) return none;
        TFRetrieveArgValues* block = tfNewRetrieveArgValues(report->heap, report->groupTag, count);
        if (!block) return none;
        for (int32_t i = 0; i < count; ++i) {
            const TFRetrieveArg& declared = table->arguments[i];
            if (!tfConvertArgumentText(block, &block->entries[i], uint8_t(declared.type), declared.isList != 0,
                                       texts[i])) {
                tfFreeRetrieveArgValues(block);
                return none;
            }
        }
        return block;
    });
}
