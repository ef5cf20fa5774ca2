/*
 * Query mode: a report shows, in place of its data rows, 24 criteria rows with its
 * own columns (25 with query sort, whose first row holds the sort order of each
 * column). A criterion typed into a cell is parsed at once into tokens (a connector,
 * an operator, a value); the next retrieve turns the criteria into a condition and
 * the sort row into an order, in the form of the report's select (SQL or structured),
 * every value written as a literal of the database the retrieve runs on.
 *
 * The data rows and the criteria rows change places in the primary buffer on each
 * switch; the rows not shown wait in the row store's kept buffer, and the parsed
 * criteria live in the row store's criteria record (a TFQueryMode).
 */
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/db/dbi.h"
#include "rows/query_criteria.h"

struct TFReportRecord;

// Criteria rows without and with the sort row; slots of a column's criteria array.
constexpr uint32_t TF_QUERY_ROWS = 24;
constexpr uint32_t TF_QUERY_SLOTS = 26;

enum TFCriterionKind : uint16_t {
    TF_CRITERION_OPERATOR = 1,
    TF_CRITERION_CONNECTOR = 2,
    TF_CRITERION_VALUE = 3,
};

// One token of a parsed criterion. An operator the user did not type (the "=" before
// a plain value) is implicit. A value of an "in" list keeps its elements; its text is
// the list as shown ("(1,2,3)", "('a','b')").
struct TFCriterionToken {
    uint16_t kind = TF_CRITERION_VALUE;
    std::u16string text;
    bool implicit = false;
    bool quoted = false;                 // a text value typed between quotes
    bool parent = false;                 // ":name": the text names a column of the parent report
    std::vector<std::u16string> list;    // the elements of an "in" list
};
using TFCriterionTokens = std::vector<TFCriterionToken>;

class TFQueryMode final : public TFQueryCriteria {
public:
    explicit TFQueryMode(uint16_t descriptorCount) : columns_(descriptorCount) {}
    int AcceptText(TFReportRecord* record, char16_t* text, int32_t dropDownRow) override;
    void Forget(TFReportRecord* record) override;

    // The parsed criterion of a column (1 to n) in a criteria row slot (0 to 25).
    TFCriterionTokens& slot(uint32_t column, uint32_t row) { return columns_[column][row]; }
    const TFCriterionTokens& slot(uint32_t column, uint32_t row) const { return columns_[column][row]; }
    uint32_t columnCount() const { return uint32_t(columns_.size()); }
    // Every slot of every column one place down (the sort row comes in at slot 0) or
    // one place up (the sort row goes).
    void ShiftDown();
    void ShiftUp();
    void Clear();

    // The table's current row and first visible row of the rows kept aside.
    int32_t keptCurrentRow = 0;
    int32_t keptFirstVisibleRow = 0;

private:
    std::vector<std::array<TFCriterionTokens, TF_QUERY_SLOTS>> columns_;
};

// The query mode of the report's table, or null before the first switch.
TFQueryMode* tfQueryModeOf(const TFReportRecord* record);

// 1 when criteria can be added to the report's select (SQL or structured): it has
// one, holds no union or nested select, the report shows its own rows, no fetch
// runs and the style is none of 4 to 7; else 0.
int tfReportTakesCriteria(const TFReportRecord* record);
// 1 when criteria can be applied to the report's select: they can be added to it
// (as tfReportTakesCriteria tells, a running retrieve aside: the criteria dialog asks
// inside one), its rows come from a select and it is no nested child; else 0.
int tfReportCanApplyCriteria(const TFReportRecord* record);
// Whether the report may go into query mode: criteria can be added to its select, its
// rows come from a select (no stored procedure), the style is not label or n-up (2,
// 3), one row per detail, and it is no nested report and holds none.
bool tfCanChangeQueryMode(const TFReportRecord* record);

// Switches query mode on or off: 1 switched, 0 refused (nothing changed). With
// refresh the report's rows are laid out again and the first criteria row is current.
int tfQuerySwitch(TFReportRecord* record, bool refresh);
// Gives the report the criteria of a text, one line per criteria row and one field
// per column (from the first) separated by tabs, without showing them: the report
// stays out of query mode and its next retrieves apply them. Query mode's own rules
// for who may switch are not asked (a nested child takes its criteria so), only
// whether the select can take criteria. 1 taken; 0 when the select takes none (a
// union or nested select, no select), the report is in query mode, or a field is no
// valid criterion or stands in a column that no column object shows.
int tfQueryTakeCriteriaText(TFReportRecord* record, const char16_t* text);
// Turns query sort on or off (switching into query mode first when needed): 1, or 0
// when refused.
int tfQueryToggleSort(TFReportRecord* record);
// Forgets every criterion (the criteria rows stay, emptied).
void tfQueryClear(TFReportRecord* record);

// Parses the text as the criterion of a column (1 to n) in a criteria row (0-based in
// the primary buffer): 0 accepted, 1 not a valid criterion (the cell's criterion is
// gone), 2 refused by a column that requires criteria (the old criterion stays).
int tfQuerySetCriterionText(TFReportRecord* record, const char16_t* text, uint32_t column, uint32_t row);

// The number of criteria rows in use: the last row (after the sort row) holding a
// criterion in a shown column, plus one; at least the first criteria row plus one.
uint32_t tfQueryRowsInUse(const TFReportRecord* record);

// The first shown column that requires criteria whose criteria are not plain
// equalities (none at all, or other operators joined by "or"): true with the column
// and the criteria row to fill in (1-based in the primary buffer: the first of the
// column without an "=" criterion); false when every required column is satisfied.
bool tfQueryFindRequired(const TFReportRecord* record, uint32_t* column, uint32_t* row);

// Loads criteria given as data text into the criteria rows from the first one: a line
// per row, the cells of columns 1 to n separated by tabs, each parsed as its column's
// criterion and shown as written. Answers the number of cells that did not read (they
// stay empty), or -1 when the report is not in query mode.
int tfQueryLoadCriteria(TFReportRecord* record, std::u16string_view text);

// The condition of the criteria, in the form of the select text (structured when it
// begins with "ZVSELECT(", else SQL), values as literals of the transaction's
// database. 0 and the clause (empty without criteria), or 68 with the reason in the
// transaction's error text.
int tfQueryBuildWhere(TFReportRecord* record, ZVDbiTransaction* t, std::u16string_view select, std::u16string& out);
// The order of the sort row in the same form: 0 and the clause (empty when no
// column is sorted or query sort is off), or 68.
int tfQueryBuildSort(TFReportRecord* record, ZVDbiTransaction* t, std::u16string_view select, std::u16string& out);

// The select with the report's criteria and query sort put in: 0 and the text (the
// select itself without criteria), or 68.
int tfApplyQueryCriteria(TFReportRecord* record, ZVDbiTransaction* t, std::u16string_view select,
                         std::u16string& out);

// Accepts the text (null: the edit window's) as the criterion of the current item:
// 1 accepted or nothing to accept, 0 refused.
int tfAcceptQueryText(TFReportRecord* record, char16_t* text, int32_t dropDownRow);
