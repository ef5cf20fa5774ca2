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
#include "definition/generate/gen_context.h"
#include "definition/request_engine.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "objects/object_lookup.h"
#include "paint/layout/layout_scale.h"

namespace {

// A longer base is cut even when it is free. The 34 characters of stem, an underscore and a number
// of up to five digits again make at most 40.
constexpr size_t kLongestKeptName = 40;
constexpr size_t kStemLength = 34;
constexpr size_t kHeadingStem = 38;   // the generator cuts a heading's column name to this

// An answer without the quotes Describe puts around a text.
std::u16string unquoted(std::u16string answer) {
    // A lone quote is both front and back; the length check leaves it as it is. Tildes inside the
    // text are not resolved here.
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

// The answer is freed to the report's heap once copied. A null answer becomes an empty string, so
// callers cannot tell it from an empty one.
std::u16string tfCrosstabDescribe(TFReportRecord* record, const std::u16string& request) {
    char16_t* answer = tfGetDescribe(record, request.c_str());
    std::u16string out = answer != nullptr ? answer : u"";
    zvshrPoolFree(record->heap, answer);
    return unquoted(out);
}

std::u16string tfCrosstabLookOf(TFReportRecord* record, const std::u16string& object, bool column) {
    std::u16string out;
    auto take = [&](const char16_t* attribute) {
        const std::u16string value = tfCrosstabDescribe(record, object + u"." + attribute);
        // These answers hold no value to copy; put into the request, they would be set as the
        // attribute's value. Each attribute taken starts with a blank, so the result can follow a
        // closing quote directly.
        if (value.empty() || value == u"?" || value == u"!") return;
        out += u" " + std::u16string(attribute) + u"=\"" + tfCrosstabEscape(value) + u"\"";
    };
    for (const char16_t* attribute : kLookAttributes) take(attribute);
    if (column) take(u"format");
    return out;
}

// A null answer means the request applied. Any other answer is an error text, which is freed
// unread, so the caller learns that the request failed but not why.
bool tfCrosstabApply(TFReportRecord* record, const std::u16string& request) {
    char16_t* error = tfModifyInternal(record->reportObject, request.c_str());
    if (error == nullptr) return true;
    zvshrPoolFree(record->heap, error);
    return false;
}

bool TFCrosstabHeadingTexts::taken(const std::u16string& name) const {
    for (const TFReportRecord* r : {static_cast<const TFReportRecord*>(record_), other_}) {
        if (r == nullptr) continue;
        if (tfFindLayoutObject(r, name.c_str()) != nullptr || tfFindColumnByName(r, name.c_str()) != 0) return true;
    }
    // A name already handed out counts as taken even if its object is not created yet or its
    // create failed.
    return std::find(made_.begin(), made_.end(), name) != made_.end();
}

// With first = 1, a taken "amount_t" gives "amount_t_1", or "amount_t_2" when that is taken too.
// An empty base goes straight to "obj_1".
std::u16string TFCrosstabHeadingTexts::uniqueName(const std::u16string& base, uint32_t first) {
    std::u16string name = base;
    if (base.empty() || base.size() > kLongestKeptName || taken(base)) {
        const std::u16string stem = base.empty() ? std::u16string(u"obj") : base.substr(0, kStemLength);
        for (uint32_t n = first;; ++n) {
            name = stem + u"_" + tfGenNumber(n);
            if (!taken(name)) break;
        }
    }
    made_.push_back(name);
    return name;
}

bool TFCrosstabHeadingTexts::add(uint16_t band, size_t first, size_t span, const std::u16string& text) {
    // An empty span would make the index of the last column wrap below the first, so it is refused
    // before the sheet is read.
    if (span == 0 || first + span > sheet_.size()) return false;
    const std::u16string& left = sheet_[first];
    const std::u16string& right = sheet_[first + span - 1];
    // The cut must match the one the generator makes, or the heading of a long column name is not
    // found. Because this heading has to exist, its own name is taken and the new text gets a
    // numbered one, such as "sales_t_1".
    const std::u16string heading = left.substr(0, kHeadingStem) + u"_t";
    if (tfFindLayoutObject(record_, heading.c_str()) == nullptr) return false;
    auto describe = [this](const std::u16string& request) { return tfCrosstabDescribe(record_, request); };
    const int32_t x = _wtoi(describe(left + u".x").c_str());
    // The width runs from edge to edge, gaps between columns included: columns at x 100 and 300,
    // each 180 wide, give a right edge of 480 and a width of 380.
    const int32_t rightEdge = _wtoi(describe(right + u".x").c_str()) + _wtoi(describe(right + u".width").c_str());
    const TFObjectRecord* over = tfFindLayoutObject(record_, left.c_str());
    const bool keyHeading = band > 1 && over != nullptr && over->kind == TF_OBJ_COLUMN;
    // Positions are in report units, so the extra pixel is converted with the report's scale.
    const int32_t onePixel = keyHeading ? tfPixelsToUnitsX(tfPaintScale(record_), 1) : 0;
    std::u16string request = u"create text(band=header[" + tfGenNumber(band) + u"] text=\"" + tfCrosstabEscape(text) +
                             u"\" x=\"" + tfGenNumber(x) + u"\" y=\"" + describe(heading + u".y") +
                             u"\" height=\"" + describe(heading + u".height") + u"\" width=\"" +
                             tfGenNumber(rightEdge - x + onePixel) + u"\"" + tfCrosstabLookOf(record_, heading, false) +
                             u" name=" + uniqueName(heading, 1) + u")";
    return tfCrosstabApply(record_, request);
}

// Call this after the headings are added: add() copies the look and height of a column's heading
// and returns false once that heading is destroyed.
void TFCrosstabHeadingTexts::removeBlankHeadings(uint16_t lastBand) {
    const std::u16string band = u"header[" + tfGenNumber(lastBand) + u"]";
    for (const std::u16string& column : sheet_) {
        const std::u16string heading = column.substr(0, kHeadingStem) + u"_t";
        // Column names that agree in their first 38 characters share one heading, which may
        // already be gone when the second of them is reached.
        if (tfFindLayoutObject(record_, heading.c_str()) == nullptr) continue;
        if (tfCrosstabDescribe(record_, heading + u".band") != band ||
            tfCrosstabDescribe(record_, heading + u".text") != u" ")
            continue;
        tfCrosstabApply(record_, u"destroy " + heading);
    }
}
