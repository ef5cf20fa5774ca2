/*
 * Resolving "band=" values to band records (see band_name.h).
 */
#include "model/band_name.h"

#include <algorithm>
#include <string>

#include "base/operator_token.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/definition_readers.h"
#include "model/group_record.h"
#include "model/parse_context.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/whole_number.h"

namespace {

// Where a band name is read: the report, the heap and group of new bands, and whether
// a compile reads it (group levels as written) or a request (groups counted from 1).
struct NameSite {
    TFReportRecord* record;
    ZVHeap* heap;
    ZVGroup group;
    bool compiling;
};

// "header.N" or "trailer.N": the band of the group level; null when there is none.
TFBandRecord* groupBand(const NameSite& site, const std::u16string& word) {
    TFGroupBandName name;
    if (!tfReadGroupBandName(word, &name) || !name.rest.empty()) return nullptr;
    for (TFGroupRecord* group = site.record->groups; group; group = group->next) {
        int32_t groupLevel = site.compiling ? int32_t(group->level) : int32_t(group->level) + 1;
        if (groupLevel == name.level) return name.header ? group->header : group->trailer;
    }
    return nullptr;
}

// Whether the text begins with the word, ignoring case.
bool startsWith(std::u16string_view text, std::u16string_view word) {
    if (text.size() < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (zvshrCharToLower(text[i]) != word[i]) return false;
    return true;
}

// The background or foreground band, made on first use. A report object built
// before (a Modify creating an object) gets the band's object too.
TFBandRecord* layerBand(const NameSite& site, TFBandRecord*& slot) {
    if (slot) return slot;
    slot = tfNewBandRecord(site.heap, site.group, 0);
    if (TFTabulaform* report = site.record->reportObject) report->AddLayerBands();
    return slot;
}

// After the word: "[" N "]" gives the bracket number; another operator is dropped.
// False for a malformed bracket.
bool readBracket(TFParseContext* ctx, int32_t* bracket) {
    *bracket = 0;
    if (zvshrLexPeekClass(ctx->lexer) != ZV_TOKEN_OPERATOR) return true;
    if (!tfAcceptOperatorToken(ctx->lexer, ctx->heap, u"[")) {
        zvshrRefStringRelease(ctx->heap, zvshrLexNextToken(ctx->lexer, ZV_TOKEN_OPERATOR));
        return true;
    }
    return tfParseLong(ctx, bracket) == 0 && tfAcceptOperatorToken(ctx->lexer, ctx->heap, u"]");
}

TFBandRecord* bandNamed(const NameSite& site, const std::u16string& word, int32_t bracket) {
    TFReportRecord* record = site.record;
    if (bracket) return word == u"header" ? tfFindBandByNumber(record, bracket) : nullptr;
    if (word == u"detail") return record->detailBand;
    if (word == u"header") return record->headerBands;
    if (word == u"footer") return record->footerBand;
    if (word == u"summary") return record->summaryBand;
    if (word == u"background") return layerBand(site, record->backgroundBand);
    if (word == u"foreground") return layerBand(site, record->foregroundBand);
    return groupBand(site, word);
}

} // namespace

TFBandRecord* tfFindBandByNumber(const TFReportRecord* record, int32_t n) {
    for (TFBandRecord* band = record->headerBands; band; band = band->next)
        if (int32_t(band->headerNumber) + 1 == n) return band;
    return nullptr;
}

bool tfReadGroupBandName(std::u16string_view text, TFGroupBandName* out) {
    const bool header = startsWith(text, u"header.");
    if (!header && !startsWith(text, u"trailer.")) return false;
    text.remove_prefix(header ? 7 : 8);
    const size_t end = std::min(text.find(u'.'), text.size());
    const std::u16string digits(text.substr(0, end));
    int32_t level = 0;
    if (!tfWholeNumberFromDigits(digits.c_str(), false, &level) || level < 1) return false;
    if (end + 1 == text.size()) return false;   // a "." with nothing after it
    *out = TFGroupBandName{header, level, end < text.size() ? text.substr(end + 1) : std::u16string_view()};
    return true;
}

TFBandRecord* tfParseBandName(TFParseContext* ctx, int* err) {
    *err = 0;
    ZVRefString* token = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!token) {
        *err = 1;
        return nullptr;
    }
    std::u16string word(token->text);
    zvshrRefStringRelease(ctx->heap, token);
    for (char16_t& c : word) c = zvshrCharToLower(c);
    int32_t bracket = 0;
    NameSite site{ctx->record, ctx->heap, ctx->recordGroup, ctx->compiling != 0};
    TFBandRecord* band = readBracket(ctx, &bracket) ? bandNamed(site, word, bracket) : nullptr;
    if (!band) *err = 1;
    return band;
}

TFBandRecord* tfBandOfName(TFReportRecord* record, const char16_t* text) {
    if (!text) return nullptr;
    std::u16string word(text);
    for (char16_t& c : word) c = zvshrCharToLower(c);
    int32_t bracket = 0;
    size_t open = word.find(u'[');
    if (open != std::u16string::npos) {
        size_t close = word.find(u']', open);
        if (close == std::u16string::npos || close != word.size() - 1) return nullptr;
        if (!tfWholeNumberFromDigits(word.substr(open + 1, close - open - 1).c_str(), false, &bracket)) return nullptr;
        word.resize(open);
    }
    return bandNamed({record, record->heap, 0, false}, word, bracket);
}
