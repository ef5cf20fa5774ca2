/*
 * Item access of the report: the operations behind the exported item functions. Each
 * addresses an item by 1-based row, column number and buffer kind, works on the
 * record in the nested-report scope and reads or writes data values even while the
 * report is in query mode. Column numbers from 1001 up name computed fields (field n
 * is 1000 + n), served through TFComputedFieldAccess.
 *
 * Answers: 0 or a positive value on success; -5 no report (or a text that is not of
 * the column's type); -2 a column outside the table; -1 a row outside the buffer; -6
 * a null item (typed reads) or no working storage; -4 a kind the column does not take.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/heap.h"
#include "rows/item_access.h"

struct TFReportRecord;
struct TFTableBlock;

// How item access reaches the computed fields (field n from 1, rows from 0). The
// report's own fields (computed_fields.h) serve unless a test puts another access in
// their place; a member left null answers -2.
struct TFComputedFieldAccess {
    int (*getText)(TFReportRecord* record, int32_t field, int32_t row, char16_t* out, uint32_t capacity);
    int (*getType)(TFReportRecord* record, int32_t field);
    int (*isNull)(TFReportRecord* record, int32_t field, int32_t row, int* isNull);
    int (*getLength)(TFReportRecord* record, int32_t field, int32_t row);
    // Value kinds 2 (double), 3 to 5 (date-time record) and 10 (decimal); others 0.
    int (*getValue)(TFReportRecord* record, int32_t field, int32_t row, void* out, int valueKind);
};
// Puts the access in place; null gives the report's own fields back.
void tfSetComputedFieldAccess(const TFComputedFieldAccess* access);

// True for the number of a computed field.
inline bool tfIsComputedFieldId(int32_t column) { return column > 1000; }

// The frame of an item access: the record in the nested-report scope with query mode
// switched out; switched back and the scope left when it goes. A pass over many items
// takes one frame for all of them.
class TFItemFrame {
public:
    TFItemFrame(TFReportRecord* record, int flag);
    ~TFItemFrame();
    TFItemFrame(const TFItemFrame&) = delete;
    TFItemFrame& operator=(const TFItemFrame&) = delete;
    TFReportRecord* record() const { return record_; }
    TFTableBlock* table() const;
    explicit operator bool() const;

private:
    TFReportRecord* outer_;
    TFReportRecord* record_ = nullptr;
    bool switched_ = false;
};

int tfReportGetItemLength(TFReportRecord* record, int32_t row, int32_t column, int kind, bool original);
// The item's text into out (capacity characters with the terminator).
int tfReportGetItemString(TFReportRecord* record, int32_t row, int32_t column, char16_t* out, uint32_t capacity,
                          int kind, bool original);
// The primary item's text: with capacity 0 and a heap, *text receives a new text on
// that heap and group (null for a null item); else at most capacity - 1 characters
// and a terminator go into the caller's *text. -5 for no text or neither room nor heap.
int tfReportGetItemText(TFReportRecord* record, int32_t row, int32_t column, char16_t** text, uint32_t capacity,
                        ZVHeap* heap, ZVGroup group);
// The item's text formatted with the column's display format, at most capacity - 1
// characters and a terminator.
int tfReportGetItemFormatted(TFReportRecord* record, int32_t row, int32_t column, char16_t* out, uint32_t capacity,
                             int kind, bool original);
// Column 0: the row's status; else the item's.
int tfReportGetItemStatus(TFReportRecord* record, int32_t row, int32_t column, int kind);
int tfReportSetItemStatus(TFReportRecord* record, int32_t row, int32_t column, int kind, int status);
// The column's type code (the field's for a computed field); -2 out of range.
int tfReportGetItemType(TFReportRecord* record, int32_t column);
int tfReportIsItemNull(TFReportRecord* record, int32_t row, int32_t column, int kind, bool original, int* isNull);
// The typed value (kinds 2, 3 to 5, 10) into out.
int tfReportGetItemValue(TFReportRecord* record, int32_t row, int32_t column, void* out, int valueKind, int kind,
                         bool original);
// Stores a value of the kind; computed fields cannot be set.
int tfReportSetItem(TFReportRecord* record, int32_t row, int32_t column, int kind, const void* value,
                    int valueKind);
int tfReportSetItemNull(TFReportRecord* record, int32_t row, int32_t column, int kind);
// Stores a value of the kind (null: null) as a data assignment of a script does, in
// the way the setters take (item_access.h). An item of the primary buffer repaints
// where it shows; the aggregates are the caller's to recalculate once the whole
// assignment is stored (tfRecalcAggregatesDeferred), not item by item.
int tfReportAssignItem(TFReportRecord* record, int32_t row, int32_t column, int kind, const void* value,
                       int valueKind, TFItemStore how);

// What a writer of the primary buffer tells of each item it stores: its change
// (tfItemChanged: the editors, the objects reading it, the rows that grow with it), or
// only the editors open on it, for an assignment that tells the rest once at its end.
enum class TFItemNotice { EachChange, EditorsOnly };

// Many items of one buffer stored as tfReportAssignItem stores each, in one frame:
// the buffer and the reports that show the rows are found once, not item by item.
class TFItemWriter {
public:
    TFItemWriter(TFReportRecord* record, int kind, TFItemStore how,
                 TFItemNotice notice = TFItemNotice::EachChange);
    TFItemWriter(const TFItemWriter&) = delete;
    TFItemWriter& operator=(const TFItemWriter&) = delete;
    // tfReportAssignItem's store and answer for the item (row from 1).
    int Assign(int32_t row, int32_t column, const void* value, int valueKind);

private:
    TFItemFrame frame_;
    int kind_;
    TFItemStore how_;
    TFDataBuffer* buffer_ = nullptr;
    std::vector<TFReportRecord*> showing_;
    // With EditorsOnly: the item each open editor shows (row from 0), in its report.
    struct EditedItem {
        TFReportRecord* report;
        int32_t row;
        uint16_t column;
    };
    bool eachChange_ = true;
    std::vector<EditedItem> edited_;
};

// Many items of one buffer read in one frame, the buffer found once; a single read
// (tfReportGetItemValue) is a reader of one item.
class TFItemReader {
public:
    TFItemReader(TFReportRecord* record, int kind, bool original);
    TFItemReader(const TFItemReader&) = delete;
    TFItemReader& operator=(const TFItemReader&) = delete;
    // The typed value (kinds 2, 3 to 5, 10) of the item (row from 1) into out, a
    // computed field's through the computed-field access.
    int Value(int32_t row, int32_t column, void* out, int valueKind);
    // The item's text handed to `take` without a copy (tfBufferReadText): the text
    // tfReportGetItemString would give for a text column, the answer it gives too
    // (-2 for a computed field).
    int Text(int32_t row, int32_t column, TFTextSink take, void* context);

private:
    TFItemFrame frame_;
    bool original_;
    TFDataBuffer* buffer_ = nullptr;
};
// A text read by a column's type, ready to be stored or compared: valueKind is the
// kind tfReportSetItem takes (0 for a null text or a type that takes no text).
struct TFItemTextValue {
    int type = 0;
    int valueKind = 0;
    const char16_t* text = nullptr;
    double number = 0;
    uint32_t unsignedLong = 0;
    TFDateTime dateTime{};
    TFDecimal decimal{};
    // The value for tfReportSetItem of valueKind; null for kind 0.
    const void* value() const;
};
// Reads the text (null: null) by the column's type: 0 and the value; -5 when the text
// does not read as the type; -2 for a column outside the table.
int tfReportItemValueFromText(TFReportRecord* record, int32_t column, const char16_t* text, TFItemTextValue* out);
// Converts the text by the column's type (null text: null) and stores it in the
// buffer of the kind (0 the primary); -5 when the text does not read as the type
// (nothing changes).
int tfReportSetItemFromText(TFReportRecord* record, int32_t row, int32_t column, const char16_t* text,
                            int kind = 0);
