/*
 * The heading texts of a generated crosstab: copies of the heading a column of the
 * generated sheet has in the last header band, placed in another header band over one
 * column or spanning several, under object names unique in the report, and the
 * removal of the blank headings the generator left.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct TFReportRecord;

// The answer of the report's Describe request without the quotes around a text.
std::u16string tfCrosstabDescribe(TFReportRecord* record, const std::u16string& request);

// The Modify attributes (alignment, border, colours, font; a column's format too) that
// give a new object the look of the object of the name.
std::u16string tfCrosstabLookOf(TFReportRecord* record, const std::u16string& object, bool column);

// Applies the Modify request to the report: false when it did not apply.
bool tfCrosstabApply(TFReportRecord* record, const std::u16string& request);

class TFCrosstabHeadingTexts {
public:
    // `sheet` holds the object names of the generated columns and computed fields in
    // their order across; `other` is a report whose names a new name must not take
    // either (the source report), or null.
    TFCrosstabHeadingTexts(TFReportRecord* record, std::vector<std::u16string> sheet, const TFReportRecord* other);

    // Adds a heading with the text in header band `band` (from 1) over the sheet's
    // columns first .. first + span - 1: the copy of the first column's heading, as
    // wide as the columns from the first's left edge to the last's right edge. A key
    // heading (one over table columns below the first header band) is one pixel wider,
    // over one column as over several; the legends of the first header band and the
    // headings of computed fields are not. False when the sheet has no such column or
    // the text cannot be made.
    bool add(uint16_t band, size_t first, size_t span, const std::u16string& text);

    // Removes the texts of the last header band whose text is a single blank.
    void removeBlankHeadings(uint16_t lastBand);

    // The name for a new object of the report: the base itself when it is shorter than
    // 41 characters and no object or column of the report (or of the other report)
    // bears it; else the base cut to 34 characters ("obj" without a base) followed by
    // "_" and the first number from `first` that is free.
    std::u16string uniqueName(const std::u16string& base, uint32_t first);

private:
    bool taken(const std::u16string& name) const;

    TFReportRecord* record_;
    std::vector<std::u16string> sheet_;
    const TFReportRecord* other_;
    std::vector<std::u16string> made_;
};
