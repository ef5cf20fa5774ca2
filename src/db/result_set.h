/*
 * Result sets exchanged with the host through its result-set interface
 * IZV_ResultSet: TFResultSetImpl hands out one row buffer of a report, read live
 * (a row changed after the set was made is seen by the next call), and a new report
 * is made from any result set: its definition generated from the set's columns,
 * compiled, given the rows and put in the place of the old report, in its window or
 * window-less.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "host/shr/value_objects.h"
#include "platform/com.h"

struct HWND__;
struct TFReportRecord;
class ZVXmlString;

extern const IID IID_IZV_ResultSet;

// The result-set column types.
enum : int16_t {
    TF_RS_INT = 1,
    TF_RS_SHORT = 2,
    TF_RS_SINGLE = 3,
    TF_RS_DOUBLE = 4,
    TF_RS_DECIMAL = 5,
    TF_RS_TEXT = 6,
    TF_RS_BOOLEAN = 7,
    TF_RS_UNSUPPORTED = 8,
    TF_RS_LONG = 9,
    TF_RS_ULONG = 10,
    TF_RS_BINARY = 11,
    TF_RS_DATE = 12,
    TF_RS_TIME = 13,
    TF_RS_DATETIME = 14,
};

// The interface, its operations in slot order. Rows and columns count from 1; every
// operation but AddRef and Release answers an HRESULT. A string or value handed out
// belongs to the caller, who releases it; a null item hands out none.
struct IZV_ResultSet;
struct IZV_ResultSetVtbl {
    HRESULT (*QueryInterface)(IZV_ResultSet* self, REFIID iid, void** out);
    ULONG (*AddRef)(IZV_ResultSet* self);
    ULONG (*Release)(IZV_ResultSet* self);
    HRESULT (*GetRowCount)(IZV_ResultSet* self, int32_t* count);
    HRESULT (*GetColumnCount)(IZV_ResultSet* self, int32_t* count);
    // The column's name (none for a column without one), its type (TF_RS_*) and
    // size: the places of a decimal, the declared length of a text, else the
    // value's width. The two reserved words get 0.
    HRESULT (*GetColumnMetaData)(IZV_ResultSet* self, int32_t column, ZVXmlString** name, int32_t* reserved,
                                 int16_t* type, int32_t* size, int32_t* reserved2);
    HRESULT (*GetString)(IZV_ResultSet* self, int32_t row, int32_t column, ZVXmlString** text);
    HRESULT (*GetDateTime)(IZV_ResultSet* self, int32_t row, int32_t column, ZVShrValue** value);
    HRESULT (*GetDate)(IZV_ResultSet* self, int32_t row, int32_t column, ZVShrValue** value);
    HRESULT (*GetTime)(IZV_ResultSet* self, int32_t row, int32_t column, ZVShrValue** value);
    HRESULT (*GetDouble)(IZV_ResultSet* self, int32_t row, int32_t column, double* value, int32_t* isNull);
    HRESULT (*GetDecimal)(IZV_ResultSet* self, int32_t row, int32_t column, ZVShrValue** value);
    // Two operations the interface keeps a place for: the first is not implemented,
    // the second answers 1.
    HRESULT (*Reserved12)(IZV_ResultSet* self, int32_t argument);
    HRESULT (*Reserved13)(IZV_ResultSet* self, int32_t* out);
};
struct IZV_ResultSet {
    const IZV_ResultSetVtbl* lpVtbl;
};

// The result-set type of a report column type (0 for one without).
int16_t tfResultSetType(int columnType);

// A result set over the buffer of the kind (0 primary, 1 delete, 2 filter) of the
// report, or of the report whose rows it shows; *out gets it with one reference.
// 0, or -1 with no object when it cannot be made. Every call but AddRef and Release
// asks the live-record registry first whether the report still lives: a destroyed
// report answers E_FAIL for the counts and E_INVALIDARG for the rest.
int32_t tfCreateResultSet(TFReportRecord* record, int kind, IZV_ResultSet** out);

// The definition of a report of the set's columns, each with its name made by
// tfResultColumnName and its original name as the column's database name; none
// when the set cannot say its columns.
std::optional<std::u16string> tfDefinitionFromResultSet(IZV_ResultSet* set);

// The column name of a result column's name: "colN" without one; else the part after
// the first ".", at most 390 characters, a first character that is no letter made
// "c", "_c" after a name "column", every character but a letter, digit, "_" or "$"
// made "_".
std::u16string tfResultColumnName(const char16_t* name, int32_t column);

// Makes a report of the set and puts it in the place of the old one: the report of
// `window`, else `record`. The new report shows in `window`, or in the old report's
// window when none is given, else it is window-less. *out gets the new record. The
// answer is that of the last item stored (0 for none), -5 when no report could be
// made (a handle that is no window, a set that cannot say its columns, a definition
// that does not compile) or the set failed while its rows were read.
int32_t tfReportFromResultSet(HWND__* window, TFReportRecord* record, IZV_ResultSet* set, TFReportRecord** out);
