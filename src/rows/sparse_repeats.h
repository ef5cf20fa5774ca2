/*
 * The repeat marks of the sparse columns: before a row is painted, each of the
 * report's sparse objects (objects/sparse_columns.h) is marked when its value equals
 * the row above, so that painting leaves it out, and cleared otherwise. The list is
 * read in order and the first object whose value differs ends the marking for the
 * row: it and every object after it are drawn.
 */
#pragma once
#include <cstdint>
#include <memory>

struct TFObjectRecord;
struct TFReportRecord;

// Whether the object is a sparse kind (a column or a computed field) marked as
// repeating the row above. The bit is a graph's or OLE object's drawing mark on the
// other kinds.
bool tfIsSparseRepeat(const TFObjectRecord* object);

// Where a group starts at the row, as the layout pass recorded it: 1 a group level
// starts there, 0 none does, -1 not recorded (the row was not laid out).
using TFRecordedGroupStart = int (*)(TFReportRecord* record, int32_t row);

// The marks of one paint, with what the comparisons read kept for the next row: a
// computed field's text of the row marked last stands as the row above when the next
// row follows it (and both stay when the same row is marked again), so that a paint
// walking down the rows evaluates each text once per row. A group start the layout
// recorded (groupStart, may be null) is read instead of the break expressions. Meant
// for the span of one paint, while the rows do not change.
class TFSparseRepeatMarks {
public:
    TFSparseRepeatMarks(TFReportRecord* record, TFRecordedGroupStart groupStart);
    ~TFSparseRepeatMarks();
    TFSparseRepeatMarks(const TFSparseRepeatMarks&) = delete;
    TFSparseRepeatMarks& operator=(const TFSparseRepeatMarks&) = delete;

    // Sets or clears TF_OBJF_SPARSE_REPEAT on every sparse object for the 0-based row
    // about to be painted. The row is compared with the one above only when it is not
    // row 0 nor the first row shown in the view or page being painted (the table's
    // first visible row), no page breaks just before it inside a group (except in a
    // crosstab), it lies on the page of the row above while a later page column is
    // being painted, and no group starts at it. A column object compares the items of
    // its column by the column's type: texts and timestamps by collation, numbers,
    // dates, times, datetimes, decimals, reals and whole numbers by value, two nulls
    // equal, other types equal. A computed field compares its display texts by
    // collation. The current row is left as it was.
    void Mark(int32_t row);

private:
    struct State;
    std::unique_ptr<State> state_;
};
