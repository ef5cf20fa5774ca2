/*
 * What the functions bound to the report ask of the report beyond its rows: the
 * control's current row, Describe answers, display texts of columns, the crosstab
 * layout of the value columns, the host's resolution of file names, the pages and
 * heights of rows and the states of a tree's nodes. The report implements this
 * interface; a report without one answers null (or false) from those functions.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TFDateTime;

class TFReportServices {
public:
    virtual ~TFReportServices() = default;

    // The control's current row, from 1; 0 when there are no rows.
    virtual int32_t currentRow() const = 0;
    // The answer to the Describe request, or nothing when the request is not understood.
    virtual std::optional<std::u16string> describe(std::u16string_view request) const = 0;
    // The text the column shows for the row (0-based) through its edit style and
    // display format; nothing for a null value.
    virtual std::optional<std::u16string> displayText(uint16_t column, int32_t row) const = 0;
    // The columns (from 2) the crosstab counts as columns of value expression n.
    virtual std::vector<uint16_t> crosstabValueColumns(int32_t n) const = 0;
    // The columns of value expression n that stand under `text` at header level
    // `level` (1 the innermost); none unless the report is a crosstab.
    virtual std::vector<uint16_t> crosstabMatchingColumns(int32_t, int32_t, std::u16string_view) const { return {}; }
    // The name the host's file-name resolver gives a file name, or nothing when the
    // report has no resolver or it does not resolve the name.
    virtual std::optional<std::u16string> resolveFileName(std::u16string_view) const { return std::nullopt; }
    // The text being edited (gettext()): nothing when no edit is pending.
    virtual std::optional<std::u16string> editText() const { return std::nullopt; }
    // The page of the row (0-based) within its page-numbering section, its page
    // counted from the report's first page, and the pages of its section, as the
    // report's last layout placed it; nothing for a row outside the buffer.
    virtual std::optional<int32_t> pageOfRow(int32_t) const { return std::nullopt; }
    virtual std::optional<int32_t> absolutePageOfRow(int32_t) const { return std::nullopt; }
    virtual std::optional<int32_t> pageCount(int32_t) const { return std::nullopt; }
    // The height of the row (0-based) in report units (rowheight()); nothing for a row
    // outside the buffer.
    virtual std::optional<int32_t> rowHeight(int32_t) const { return std::nullopt; }
    // The rows (0-based, both ends) the view or the page being printed shows, which
    // aggregates over a page cover; false when the report shows none.
    virtual bool visibleRows(int32_t*, int32_t*) const { return false; }
    // Whether the group node of the level (0-based) above the row (0-based) is
    // expanded in the report's tree; false when the report shows no tree or the row
    // has no such node.
    virtual bool treeNodeExpanded(int32_t, int32_t) const { return false; }
    // The time a running print job took at its start, which today() and now() answer
    // while it prints (every page shows the same time); null outside a job.
    virtual const TFDateTime* printJobTime() const { return nullptr; }
};
