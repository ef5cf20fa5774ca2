/*
 * The result set over a report's row buffer (TFResultSetImpl), the definition and
 * report made from a result set, and the type mapping both directions share (see
 * result_set.h).
 */
#include "db/result_set.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <vector>

#include "base/missing_layer.h"
#include "db/result_report_calls.h"
#include "host/shr/heap.h"
#include "host/shr/lexer.h"
#include "host/shr/live_registry.h"
#include "host/shr/xml_document.h"
#include "model/handed_out.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/window.h"
#include "rows/data_buffer.h"
#include "rows/report_items.h"
#include "rows/row_insert.h"
#include "rows/row_sharing.h"
#include "rows/table_rows.h"
#include "tf_window.h"

// Presents one row buffer of a report as a reference-counted object with a function table, and in
// the other direction builds a report from any object with that interface. A set made by
// tfCreateResultSet is registered with the report that owns the rows; its count, metadata and item
// reads first ask the registry whether that report lives, then go to the table or a TFItemReader.
// In the other direction, the column metadata becomes definition text, the text is compiled, and
// fillRows copies the items through the interface's own reads. When the report belongs in a
// window, a second report is compiled from the same text and filled from a temporary set over the
// first. The TF_RS codes link the two directions: tfResultSetType produces them, and typeWord and
// copyItem act on them.
const IID IID_IZV_ResultSet = {0xD8B27656, 0x393B, 0x11D2, {0x92, 0xD4, 0x08, 0x00, 0x09, 0xDC, 0x1C, 0x95}};

namespace {

// The object: the interface first, then what it reads. The pointers are kept raw;
// the registry of live records, which knows the set as a block its report handed
// out, says before each read whether they still hold.
struct TFResultSetImpl {
    // Must stay the first member: impl() turns an interface pointer back into the object by a
    // plain cast.
    IZV_ResultSet face;
    std::atomic<uint32_t> references;
    TFReportRecord* record;
    TFTableBlock* table;
    // Kept as given, narrowed to 16 bits and not checked at creation; getRowCount refuses a kind
    // above TF_BUFFER_FILTER. A kind of -1 becomes 65535 and is refused there too.
    uint16_t kind;
};

TFResultSetImpl* impl(IZV_ResultSet* self) { return reinterpret_cast<TFResultSetImpl*>(self); }

// Whether the set's report still lives. Its window's word, or a record made later at
// the same address, may name another report by now: only the registry tells.
bool alive(const TFResultSetImpl* set) { return tfResultSetOwner(set) == set->record; }

// Slot 0 of the descriptors is not a result column, so a descriptorCount of 4 means columns 1 to
// 3, which index table->columns directly. Without a table there are no columns.
int columnCount(const TFResultSetImpl* set) { return set->table ? int(set->table->descriptorCount) - 1 : 0; }

// Also covers a set without a table, whose count is 0, so a caller that passed this check may use
// set->table. It reads the table itself, so alive() has to be asked first.
bool columnInRange(const TFResultSetImpl* set, int32_t column) {
    return column >= 1 && column <= columnCount(set);
}

int columnType(const TFResultSetImpl* set, int32_t column) {
    return columnInRange(set, column) ? set->table->columns[column].type : -1;
}

// The column types that getDouble and getDecimal both accept; either one reads any of these
// columns.
bool numericColumn(int type) {
    return type == TF_COL_NUMBER || type == TF_COL_DECIMAL || type == TF_COL_REAL || type == TF_COL_LONG ||
           type == TF_COL_ULONG;
}

HRESULT queryInterface(IZV_ResultSet* self, REFIID iid, void** out) {
    return pfQueryInterface(self, iid, out, {&IID_IZV_ResultSet});
}

ULONG addRef(IZV_ResultSet* self) { return ++impl(self)->references; }

// Does not ask whether the report lives, so a caller can still give up its reference after the
// report is destroyed. The last release takes the block out of the registry before its memory is
// freed, so a later block at the same address is not taken for this set. The object was built by
// placement new in heap memory, hence the explicit destructor call and zvshrMemFree instead of
// delete.
ULONG release(IZV_ResultSet* self) {
    TFResultSetImpl* set = impl(self);
    const uint32_t left = --set->references;
    if (left == 0) {
        tfForgetResultSet(set);
        set->~TFResultSetImpl();
        zvshrMemFree(set);
    }
    return left;
}

HRESULT getRowCount(IZV_ResultSet* self, int32_t* count) {
    const TFResultSetImpl* set = impl(self);
    if (!alive(set) || !count) return E_FAIL;
    if (set->kind > TF_BUFFER_FILTER) return E_FAIL;
    *count = int32_t(tfTableBufferRowCount(set->table, set->kind));
    return S_OK;
}

HRESULT getColumnCount(IZV_ResultSet* self, int32_t* count) {
    const TFResultSetImpl* set = impl(self);
    if (!alive(set) || !count) return E_FAIL;
    *count = columnCount(set);
    return S_OK;
}

HRESULT getColumnMetaData(IZV_ResultSet* self, int32_t column, ZVXmlString** name, int32_t* reserved,
                          int16_t* type, int32_t* size, int32_t* reserved2) {
    const TFResultSetImpl* set = impl(self);
    // The registry is asked before the column range, because the range check reads the report's
    // table.
    if (!alive(set) || !columnInRange(set, column)) return E_INVALIDARG;
    const TFTableColumn& c = set->table->columns[column];
    const int16_t resultType = tfResultSetType(c.type);
    if (reserved) *reserved = 0;
    if (reserved2) *reserved2 = 0;
    if (type) *type = resultType;
    // A text's width counts one unit more than its declared length: a width of 21 is reported as
    // 20, which tfDefinitionFromResultSet writes as char(20).
    if (size)
        *size = resultType == TF_RS_DECIMAL ? int32_t(c.places)
                : resultType == TF_RS_TEXT  ? int32_t(c.width) - 1
                                            : int32_t(c.width);
    if (!name) return S_OK;
    *name = nullptr;
    // A column without a name succeeds with a null string, which tfResultColumnName later turns
    // into "colN".
    return c.name ? HRESULT(ZVXmlString::Create(c.name, name)) : S_OK;
}

// Receives the reader's text; the context is getString's local string, whose content is replaced,
// not extended.
void appendText(void* context, const char16_t* text, size_t length) {
    static_cast<std::u16string*>(context)->assign(text, length);
}

HRESULT getString(IZV_ResultSet* self, int32_t row, int32_t column, ZVXmlString** text) {
    const TFResultSetImpl* set = impl(self);
    if (!alive(set) || !text || columnType(set, column) != TF_COL_CHAR) return E_INVALIDARG;
    *text = nullptr;
    std::u16string value;
    const int read = TFItemReader(set->record, set->kind, false).Text(row, column, appendText, &value);
    // A null item succeeds with *text left null, which is how a caller tells it from an empty
    // text.
    if (read == TF_ITEM_NULL) return S_OK;
    if (read < 0) return E_INVALIDARG;
    return HRESULT(ZVXmlString::Create(value.c_str(), text));
}

// The date-time reads: only a column of the type answers a value.
HRESULT getDateTimeOf(IZV_ResultSet* self, int32_t row, int32_t column, ZVShrValue** value, int type,
                      int (*create)(const TFDateTime*, ZVShrValue**)) {
    const TFResultSetImpl* set = impl(self);
    if (!alive(set) || !columnInRange(set, column)) return E_INVALIDARG;
    // A column of another type is no error, but *value is not written, so a caller has to set its
    // pointer to null beforehand, as HeldValue does.
    if (columnType(set, column) != type || !value) return S_OK;
    *value = nullptr;
    TFDateTime read{};
    // The column type also serves as the value kind asked of the reader.
    const int answer = TFItemReader(set->record, set->kind, false).Value(row, column, &read, type);
    if (answer == TF_ITEM_NULL) return S_OK;
    if (answer < 0) return E_INVALIDARG;
    return HRESULT(create(&read, value));
}

HRESULT getDateTime(IZV_ResultSet* self, int32_t row, int32_t column, ZVShrValue** value) {
    return getDateTimeOf(self, row, column, value, TF_COL_DATETIME, zvshrDateTimeValueCreate);
}
HRESULT getDate(IZV_ResultSet* self, int32_t row, int32_t column, ZVShrValue** value) {
    return getDateTimeOf(self, row, column, value, TF_COL_DATE, zvshrDateValueCreate);
}
HRESULT getTime(IZV_ResultSet* self, int32_t row, int32_t column, ZVShrValue** value) {
    return getDateTimeOf(self, row, column, value, TF_COL_TIME, zvshrTimeValueCreate);
}

HRESULT getDouble(IZV_ResultSet* self, int32_t row, int32_t column, double* value, int32_t* isNull) {
    const TFResultSetImpl* set = impl(self);
    // Cleared before any check, so the flag is defined on the failing paths as well.
    if (isNull) *isNull = 0;
    if (!alive(set) || !columnInRange(set, column)) return E_INVALIDARG;
    // As with the dates, a column that is not numeric answers success and leaves *value untouched.
    if (!numericColumn(columnType(set, column)) || !value) return S_OK;
    const int answer = TFItemReader(set->record, set->kind, false).Value(row, column, value, 2);
    // A null item gives 0.0 with the flag set to 1; a caller that passes no flag cannot tell it
    // from a stored zero.
    if (answer == TF_ITEM_NULL) {
        if (isNull) *isNull = 1;
        *value = 0.0;
        return S_OK;
    }
    return answer < 0 ? E_INVALIDARG : S_OK;
}

HRESULT getDecimal(IZV_ResultSet* self, int32_t row, int32_t column, ZVShrValue** value) {
    const TFResultSetImpl* set = impl(self);
    if (!alive(set) || !columnInRange(set, column)) return E_INVALIDARG;
    if (!numericColumn(columnType(set, column)) || !value) return S_OK;
    *value = nullptr;
    TFDecimal read{};
    const int answer = TFItemReader(set->record, set->kind, false).Value(row, column, &read, 10);
    if (answer == TF_ITEM_NULL) return S_OK;
    if (answer < 0) return E_INVALIDARG;
    return HRESULT(zvshrDecimalValueCreate(&read, value));
}

HRESULT reserved12(IZV_ResultSet*, int32_t) { return E_NOTIMPL; }

HRESULT reserved13(IZV_ResultSet*, int32_t* out) {
    if (out) *out = 1;
    return S_OK;
}

// Filled by position, so the order must match IZV_ResultSetVtbl exactly. getDateTime, getDate and
// getTime share one signature, and swapping them would still compile.
const IZV_ResultSetVtbl kResultSetTable = {
    queryInterface, addRef, release, getRowCount, getColumnCount, getColumnMetaData, getString,
    getDateTime,    getDate, getTime, getDouble,  getDecimal,     reserved12,        reserved13,
};

// The type word of a generated column (a boolean is written "number").
const char16_t* typeWord(int16_t type) {
    switch (type) {
    case TF_RS_INT:
    case TF_RS_SHORT:
    case TF_RS_LONG: return u"long";
    case TF_RS_SINGLE: return u"real";
    case TF_RS_DOUBLE:
    case TF_RS_BOOLEAN: return u"number";
    case TF_RS_DECIMAL: return u"decimal";
    case TF_RS_TEXT: return u"char";
    case TF_RS_ULONG: return u"ulong";
    case TF_RS_BINARY: return u"blob";
    case TF_RS_DATE: return u"date";
    case TF_RS_TIME: return u"time";
    case TF_RS_DATETIME: return u"datetime";
    // Reached for 0 and TF_RS_UNSUPPORTED, among others; the words go into the generated
    // definition as they are.
    default: return u"bad type";
    }
}

std::u16string decimalText(int32_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// ASCII letters only: an accented letter does not count and becomes "_" in a column name.
bool isLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Holds what the host hands out until it is released.
struct HeldString {
    ZVXmlString* string = nullptr;
    ~HeldString() {
        if (string) string->Release();
    }
};
struct HeldValue {
    ZVShrValue* value = nullptr;
    ~HeldValue() { zvshrValueRelease(value); }
};

// Copies one item of the set into the new report's row, by the column's result-set
// type: the answer of the store, 0 for a null item or a binary column, -4 for an
// unsupported type, -5 when the set's read fails.
int copyItem(IZV_ResultSet* set, TFReportRecord* record, int32_t row, int32_t column, int16_t type) {
    // The same row number reads the set and writes the record. That matches only while the record
    // starts empty and each inserted row gets the number of the set's row, as in fillRows.
    const IZV_ResultSetVtbl* t = set->lpVtbl;
    auto store = [&](const void* value, int kind) {
        return tfReportSetItem(record, row, column, TF_BUFFER_PRIMARY, value, kind);
    };
    // The three date and time types differ in the read and the unpacking function; all of them are
    // stored as kind 3. A read that hands out no value is a null item and stores nothing.
    auto storeDateTime = [&](HRESULT (*read)(IZV_ResultSet*, int32_t, int32_t, ZVShrValue**),
                             int (*get)(const ZVShrValue*, TFDateTime*)) {
        HeldValue held;
        if (FAILED(read(set, row, column, &held.value))) return -5;
        TFDateTime value{};
        if (!held.value) return 0;
        if (get(held.value, &value) != ZV_VALUE_OK) return -5;
        return store(&value, 3);
    };
    switch (type) {
    // All these types travel as a double, stored as kind 2; a decimal has its own case below and
    // is not passed through a double.
    case TF_RS_INT:
    case TF_RS_SHORT:
    case TF_RS_SINGLE:
    case TF_RS_DOUBLE:
    case TF_RS_BOOLEAN:
    case TF_RS_LONG:
    case TF_RS_ULONG: {
        double value = 0;
        int32_t isNull = 0;
        if (FAILED(t->GetDouble(set, row, column, &value, &isNull))) return -5;
        return isNull ? 0 : store(&value, 2);
    }
    case TF_RS_DECIMAL: {
        HeldValue held;
        if (FAILED(t->GetDecimal(set, row, column, &held.value))) return -5;
        if (!held.value) return 0;
        TFDecimal value{};
        if (zvshrDecimalValueGet(held.value, &value) != ZV_VALUE_OK) return -5;
        return store(&value, 10);
    }
    case TF_RS_TEXT: {
        HeldString held;
        if (FAILED(t->GetString(set, row, column, &held.string))) return -5;
        return held.string ? store(held.string->text().c_str(), 1) : 0;
    }
    case TF_RS_DATE: return storeDateTime(t->GetDate, zvshrDateValueGet);
    case TF_RS_TIME: return storeDateTime(t->GetTime, zvshrTimeValueGet);
    case TF_RS_DATETIME: return storeDateTime(t->GetDateTime, zvshrDateTimeValueGet);
    case TF_RS_BINARY: return 0;
    // Negative, so fillRows stops at the first item of such a column.
    default: return -4;
    }
}

// Appends the set's rows to the report's primary buffer: the answer of the last item
// stored, stopping at the first negative one; -5 when the set cannot say its
// columns, their types or its rows.
int32_t fillRows(TFReportRecord* record, IZV_ResultSet* set) {
    const IZV_ResultSetVtbl* t = set->lpVtbl;
    int32_t columns = 0, rows = 0;
    if (FAILED(t->GetColumnCount(set, &columns))) return -5;
    // The types are fetched once, before any row is inserted. The maximum keeps a negative count
    // from becoming a huge size when converted to size_t.
    std::vector<int16_t> types(size_t(std::max(columns, 0)));
    for (int32_t c = 1; c <= columns; ++c)
        if (FAILED(t->GetColumnMetaData(set, c, nullptr, nullptr, &types[size_t(c - 1)], nullptr, nullptr)))
            return -5;
    if (FAILED(t->GetRowCount(set, &rows))) return -5;
    int32_t answer = 0;
    for (int32_t r = 1; r <= rows; ++r) {
        const int32_t row = tfInsertRowAt(record, 0, TF_BUFFER_PRIMARY, 0);
        if (row < 0) return row;
        for (int32_t c = 1; c <= columns; ++c) {
            answer = copyItem(set, record, row, c, types[size_t(c - 1)]);
            // Rows and items stored before the failure stay in the record.
            if (answer < 0) return answer;
        }
    }
    // Still 0 when the set has no rows or no columns.
    return answer;
}

const TFResultReportCalls& calls() {
    const TFResultReportCalls& placed = tfPlacedResultReportCalls();
    tfPlacedCall(placed.compile, "the definition language (reports made from result sets)");
    tfPlacedCall(placed.setUpWindowless, "the control (reports made from result sets)");
    tfPlacedCall(placed.replaceWindowReport, "the control (reports made from result sets)");
    tfPlacedCall(placed.destroy, "the control (reports made from result sets)");
    return placed;
}

// A compiled report set up window-less with the style it takes over, or null (the
// compiled report freed).
TFReportRecord* windowlessReport(const std::u16string& definition, uint32_t style) {
    // The style is written before the set-up call, which receives the record with the old style
    // bits kept and the window-less bit added.
    TFReportRecord* made = calls().compile(definition.c_str());
    if (!made) return nullptr;
    made->styleWord = style | TF_STYLE_WINDOWLESS;
    if (calls().setUpWindowless(made)) return made;
    calls().destroy(made);
    return nullptr;
}

}  // namespace

int16_t tfResultSetType(int columnType) {
    switch (columnType) {
    case TF_COL_CHAR: return TF_RS_TEXT;
    case TF_COL_NUMBER: return TF_RS_DOUBLE;
    case TF_COL_DATETIME: return TF_RS_DATETIME;
    case TF_COL_DATE: return TF_RS_DATE;
    case TF_COL_TIME: return TF_RS_TIME;
    case TF_COL_BLOB: return TF_RS_BINARY;
    case TF_COL_BLOB2: return TF_RS_TEXT;
    case 9: return TF_RS_BOOLEAN;   // a boolean column of a host's result set
    case TF_COL_DECIMAL: return TF_RS_DECIMAL;
    case TF_COL_REAL: return TF_RS_SINGLE;
    // A long column is announced as TF_RS_SHORT; typeWord writes that code as "long" again, so the
    // column type survives a round trip.
    case TF_COL_LONG: return TF_RS_SHORT;
    case TF_COL_ULONG: return TF_RS_ULONG;
    // No TF_RS code is 0, so such a column gets "bad type" in a definition and -4 from copyItem.
    default: return 0;
    }
}

int32_t tfCreateResultSet(TFReportRecord* record, int kind, IZV_ResultSet** out) {
    if (out) *out = nullptr;
    if (!out || !zvshrLiveContains(record)) return -1;
    // The set is bound to the report that owns the rows, so its life is tied to that report and
    // not to the one passed in.
    TFReportRecord* owner = tfRowsOwner(record);
    void* block = nullptr;
    // Running out of memory becomes the answer -1 instead of an exception reaching the caller.
    try {
        block = zvshrMemAlloc(sizeof(TFResultSetImpl));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    auto* set = new (block) TFResultSetImpl{{&kResultSetTable}, {1}, owner, owner->table, uint16_t(kind)};
    // Needed before the set is used: alive() compares the owner recorded here with set->record.
    tfHandOutResultSet(owner, set);
    *out = &set->face;
    return 0;
}

// Examples: "dbo.order date" gives "order_date", "t.1st" gives "cst", "a.b.c" gives "b_c", "a."
// gives "c", and no name for column 3 gives "col3".
std::u16string tfResultColumnName(const char16_t* name, int32_t column) {
    if (!name || !*name) return u"col" + decimalText(column);
    std::u16string text(name);
    const size_t dot = text.find(u'.');
    if (dot != std::u16string::npos) text = text.substr(dot + 1);
    text = text.substr(0, 390);
    if (text.empty() || !isLetter(text[0])) {
        if (text.empty()) text = u"c";
        else text[0] = u'c';
    }
    // Compared without regard to case and after the first character was replaced, so "Column"
    // becomes "Column_c" and "1olumn" becomes "column_c". Setting bit 0x20 lowers an ASCII letter.
    // The suffix is added to six-character names alone, so the cut at 390 still holds.
    if (text.size() == 6) {
        std::u16string lower = text;
        for (char16_t& c : lower) c = isLetter(c) ? char16_t(c | 0x20) : c;
        if (lower == u"column") text += u"_c";
    }
    for (char16_t& c : text)
        if (!isLetter(c) && !isDigit(c) && c != u'_' && c != u'$') c = u'_';
    return text;
}

std::optional<std::u16string> tfDefinitionFromResultSet(IZV_ResultSet* set) {
    if (!set) return std::nullopt;
    const IZV_ResultSetVtbl* t = set->lpVtbl;
    int32_t columns = 0;
    if (FAILED(t->GetColumnCount(set, &columns))) return std::nullopt;
    std::u16string text =
        u"release 11;\ntabulaform()\nheader()\nsummary()\nfooter()\ndetail()\ntable(\n";
    for (int32_t c = 1; c <= columns; ++c) {
        // Declared inside the loop so that each column's name string is released before the next
        // is fetched.
        HeldString name;
        int16_t type = 0;
        int32_t size = 0;
        if (FAILED(t->GetColumnMetaData(set, c, &name.string, nullptr, &type, &size, nullptr))) return std::nullopt;
        const char16_t* original = name.string ? name.string->text().c_str() : nullptr;
        text += u"column=(type=";
        text += typeWord(type);
        // Only these two types carry a size: a decimal with 2 places from "t.price" gives
        // type=decimal(2) and name=price.
        if (type == TF_RS_TEXT || type == TF_RS_DECIMAL) text += u"(" + decimalText(size) + u")";
        text += u" updatewhereclause=yes name=" + tfResultColumnName(original, c);
        // The original name goes quoted and escaped: whatever it holds stays its text.
        text += u" dbname=" + zvshrLexQuoted(original ? original : u"") + u")\n";
    }
    text += u")\nhtmltable()\n";
    return text;
}

int32_t tfReportFromResultSet(HWND__* window, TFReportRecord* record, IZV_ResultSet* set, TFReportRecord** out) {
    if (out) *out = nullptr;
    if (window && !IsWindow(window)) return -5;
    const std::optional<std::u16string> definition = tfDefinitionFromResultSet(set);
    if (!definition) return -5;

    // The window's first extra word holds its report's address. It may be zero or stale, so the
    // registry has to confirm it before anything is read through it.
    TFReportRecord* old = window ? reinterpret_cast<TFReportRecord*>(GetWindowLongPtrW(window, 0)) : record;
    if (!zvshrLiveContains(old)) old = nullptr;
    // Without a window argument, an old report that is shown in a window has its replacement shown
    // there too.
    HWND__* shownIn = window ? window : old ? old->window : nullptr;
    const uint32_t style = old ? old->styleWord : 0;

    // The rows are read into a window-less report while the old report, which the
    // set may read, still lives.
    TFReportRecord* filled = windowlessReport(*definition, style);
    if (!filled) return -5;
    // A negative answer does not stop the replacement: the new report goes in with the rows read
    // so far, and the answer tells the caller.
    int32_t answer = fillRows(filled, set);
    if (!shownIn) {
        // Destroyed only now, after fillRows, because the set may have been reading this report.
        if (old) calls().destroy(old);
        if (out) *out = filled;
        return answer;
    }

    // The window takes a report of its own, given the rows of the filled one.
    TFReportRecord* shown = calls().compile(definition->c_str());
    // If compiling fails, the replacement is not attempted and the window keeps its report.
    if (!shown || !calls().replaceWindowReport(shownIn, shown)) {
        calls().destroy(filled);
        return -5;
    }
    IZV_ResultSet* copy = nullptr;
    // The rows cross by the same path as before, through a set over the filled report's primary
    // buffer.
    const int32_t copied = tfCreateResultSet(filled, TF_BUFFER_PRIMARY, &copy) == 0 ? fillRows(shown, copy) : -5;
    // Given up before the report it reads is destroyed.
    if (copy) copy->lpVtbl->Release(copy);
    calls().destroy(filled);
    if (out) *out = shown;
    // A failure of the first reading outranks one of the copy: answer -4 with copied -5 returns
    // -4, while answer 1 with copied -5 returns -5. If neither failed, the first reading's answer
    // is returned.
    return copied < 0 && answer >= 0 ? copied : answer;
}
