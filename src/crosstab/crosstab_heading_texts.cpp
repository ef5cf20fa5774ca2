/*
 * The heading texts of a generated crosstab (see crosstab_heading_texts.h). A heading
 * is made by a Modify "create" of a text that takes the look of the template heading
 * (its font, colours, alignment and border) and the place of the columns it stands
 * over, so that the new text is compiled and bound like every text of a definition.
 */
#include "crosstab/crosstab_heading_texts.h"

#include <algorithm>
#include <string>

#include "crosstab/crosstab_headings.h"
#include "definition/request_engine.h"
#include "host/shr/heap.h"
#include "model/report_record.h"
#include "objects/object_lookup.h"
#include "paint/layout/layout_scale.h"

namespace {

constexpr size_t kLongestKeptName = 40;
constexpr size_t kStemLength = 34;
constexpr size_t kHeadingStem = 38;   // the generator cuts a heading's column name to this

std::u16string number(int64_t n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

int32_t toNumber(const std::u16string& text) {
    int32_t value = 0;
    bool negative = false;
    size_t i = 0;
    if (i < text.size() && text[i] == u'-') {
        negative = true;
        ++i;
    }
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) value = value * 10 + (text[i] - u'0');
    return negative ? -value : value;
}

// An answer without the quotes Describe puts around a text.
std::u16string unquoted(std::u16string answer) {
    if (answer.size() >= 2 && answer.front() == u'"' && answer.back() == u'"') answer = answer.substr(1, answer.size() - 2);
    return answer;
}

// The look of the template heading that a new heading takes, as Modify attributes.
constexpr const char16_t* kLookAttributes[] = {
    u"alignment",       u"border",      u"color",      u"background.mode", u"background.color", u"font.face",
    u"font.height",     u"font.weight", u"font.family", u"font.pitch",     u"font.charset",     u"font.italic",
    u"font.underline",
};

} // namespace

TFCrosstabHeadingTexts::TFCrosstabHeadingTexts(TFReportRecord* record, std::vector<std::u16string> sheet,
                                               const TFReportRecord* other)
    : record_(record), sheet_(std::move(sheet)), other_(other) {}

std::u16string TFCrosstabHeadingTexts::describe(const std::u16string& request) const {
    char16_t* answer = tfGetDescribe(record_, request.c_str());
    std::u16string out = answer != nullptr ? answer : u"";
    zvshrPoolFree(record_->heap, answer);
    return out;
}

bool TFCrosstabHeadingTexts::taken(const std::u16string& name) const {
    for (const TFReportRecord* r : {static_cast<const TFReportRecord*>(record_), other_}) {
        if (r == nullptr) continue;
        if (tfFindLayoutObject(r, name.c_str()) != nullptr || tfFindColumnByName(r, name.c_str()) != 0) return true;
    }
    return std::find(made_.begin(), made_.end(), name) != made_.end();
}

std::u16string TFCrosstabHeadingTexts::uniqueName(const std::u16string& base, uint32_t first) {
    std::u16string name = base;
    if (base.empty() || base.size() > kLongestKeptName || taken(base)) {
        const std::u16string stem = base.empty() ? std::u16string(u"obj") : base.substr(0, kStemLength);
        for (uint32_t n = first;; ++n) {
            name = stem + u"_" + number(n);
            if (!taken(name)) break;
        }
    }
    made_.push_back(name);
    return name;
}

bool TFCrosstabHeadingTexts::add(uint16_t band, size_t first, size_t span, const std::u16string& text) {
    if (span == 0 || first + span > sheet_.size()) return false;
    const std::u16string& left = sheet_[first];
    const std::u16string& right = sheet_[first + span - 1];
    const std::u16string heading = left.substr(0, kHeadingStem) + u"_t";
    if (tfFindLayoutObject(record_, heading.c_str()) == nullptr) return false;
    const int32_t x = toNumber(unquoted(describe(left + u".x")));
    const int32_t rightEdge = toNumber(unquoted(describe(right + u".x"))) + toNumber(unquoted(describe(right + u".width")));
    const int32_t onePixel = span > 1 ? tfPixelsToUnitsX(tfPaintScale(record_), 1) : 0;
    std::u16string request = u"create text(band=header[" + number(band) + u"] text=\"" + tfCrosstabEscape(text) +
                             u"\" x=\"" + number(x) + u"\" y=\"" + unquoted(describe(heading + u".y")) +
                             u"\" height=\"" + unquoted(describe(heading + u".height")) + u"\" width=\"" +
                             number(rightEdge - x + onePixel) + u"\"";
    for (const char16_t* attribute : kLookAttributes) {
        const std::u16string value = unquoted(describe(heading + u"." + attribute));
        if (value.empty() || value == u"?" || value == u"!") continue;
        request += u" " + std::u16string(attribute) + u"=\"" + tfCrosstabEscape(value) + u"\"";
    }
    request += u" name=" + uniqueName(heading, 1) + u")";
    char16_t* error = tfModifyInternal(record_->reportObject, request.c_str());
    if (error == nullptr) return true;
    zvshrPoolFree(record_->heap, error);
    return false;
}

void TFCrosstabHeadingTexts::removeBlankHeadings(uint16_t lastBand) {
    const std::u16string band = u"header[" + number(lastBand) + u"]";
    for (const std::u16string& column : sheet_) {
        const std::u16string heading = column.substr(0, kHeadingStem) + u"_t";
        if (tfFindLayoutObject(record_, heading.c_str()) == nullptr) continue;
        if (unquoted(describe(heading + u".band")) != band || unquoted(describe(heading + u".text")) != u" ") continue;
        const std::u16string request = u"destroy " + heading;
        char16_t* error = tfModifyInternal(record_->reportObject, request.c_str());
        zvshrPoolFree(record_->heap, error);
    }
}
