/*
 * A report's rows and services as the expression evaluators see them: the primary
 * buffer's items with each row's status word, and the report's current row and
 * display texts. Aggregates, sorting, filtering and computed fields evaluate through
 * these.
 */
#pragma once
#include <cstdint>

#include "expr/attr_eval.h"
#include "expr/eval_services.h"
#include "rows/buffer_items.h"

class TFDataBuffer;
struct TFReportRecord;

// The buffer's items and the status words of its rows.
class TFReportRows : public TFBufferItems {
public:
    explicit TFReportRows(const TFDataBuffer* buffer) : TFBufferItems(buffer), rows_(buffer) {}
    TFReportRows(const TFDataBuffer* buffer, StoreStays stays) : TFBufferItems(buffer, stays), rows_(buffer) {}
    uint16_t rowStatus(int32_t row) const override;

private:
    const TFDataBuffer* rows_;
};

// What the functions bound to the report ask of it: describe() answers what the
// report's Describe answers; the crosstab value columns are those the report object
// counts as columns of the value.
class TFRecordServices : public TFReportServices {
public:
    explicit TFRecordServices(TFReportRecord* record) : record_(record) {}
    int32_t currentRow() const override;
    std::optional<std::u16string> describe(std::u16string_view request) const override;
    std::optional<std::u16string> displayText(uint16_t column, int32_t row) const override;
    std::vector<uint16_t> crosstabValueColumns(int32_t n) const override;
    std::vector<uint16_t> crosstabMatchingColumns(int32_t n, int32_t level, std::u16string_view text) const override;
    // The record's pending text while a text is being accepted.
    std::optional<std::u16string> editText() const override;
    // From the rows' display records once a layout pass placed them; before that
    // from the rows' positions and the page height (page 1 without one).
    std::optional<int32_t> pageOfRow(int32_t row) const override;
    std::optional<int32_t> absolutePageOfRow(int32_t row) const override;
    std::optional<int32_t> pageCount(int32_t row) const override;
    std::optional<int32_t> rowHeight(int32_t row) const override;
    // The table's first and last visible rows.
    bool visibleRows(int32_t* first, int32_t* last) const override;
    // From the tree the report object shows the rows with (a nested child's: the one
    // its bound instance lends), once a layout pass made its nodes.
    bool treeNodeExpanded(int32_t row, int32_t level) const override;
    const TFDateTime* printJobTime() const override;

private:
    TFReportRecord* record_;
};

// Attribute evaluation over the report's primary rows, with its services, for one
// 0-based row; the cursors the evaluations load are released with it.
class TFRecordAttrReport {
public:
    TFRecordAttrReport(TFReportRecord* record, int32_t row);
    ~TFRecordAttrReport();
    TFRecordAttrReport(const TFRecordAttrReport&) = delete;
    TFRecordAttrReport& operator=(const TFRecordAttrReport&) = delete;
    TFAttrReport* get() { return &report_; }

private:
    TFReportRows rows_;
    TFRecordServices services_;
    TFAttrReport report_;
};
