/*
 * The table record of a report: its columns with their types and update attributes,
 * the data source, the retrieval arguments, the update settings, the sort and filter
 * texts and the rows given with the definition. It lives on the report heap; the
 * table object (TFTable) wraps it.
 *
 * Column descriptors form one array: slot 0 is reserved (type 17, width 26), the
 * columns occupy slots 1 to n, and descriptorCount holds n + 1.
 */
#pragma once
#include <cstdint>
#include <vector>

struct TFAttrValue;
struct TFColumnRecord;
struct TFInkContainers;
struct TFObjectRecord;
struct TFReportRecord;
struct TFTableRows;
class TFTable;

constexpr uint32_t TF_NO_EDIT_OBJECT = 0xFFFFFFFF;

// Column type codes.
enum TFColumnType : uint8_t {
    TF_COL_UNTYPED = 0,      // computed column not typed yet
    TF_COL_CHAR = 1,
    TF_COL_NUMBER = 2,
    TF_COL_DATETIME = 3,
    TF_COL_DATE = 4,
    TF_COL_TIME = 5,
    TF_COL_TIMESTAMP = 6,
    TF_COL_BLOB = 7,
    TF_COL_BLOB2 = 8,
    TF_COL_DECIMAL = 10,
    TF_COL_REAL = 11,
    TF_COL_LONG = 12,
    TF_COL_ULONG = 13,
    TF_COL_RESERVED = 17,    // descriptor slot 0
};

// Column flags.
enum : uint16_t {
    TF_COLF_BINARYHEX = 0x0080,
    // Read by no column of the select: set on a criteria grid's column whose report
    // computes it (the grid's own columns are all plain).
    TF_COLF_NOT_SELECTED = 0x0100,
    TF_COLF_IDENTITY = 0x0200,
    TF_COLF_CRITERIA_DIALOG = 0x0400,
    TF_COLF_NO_UPDATEWHERE = 0x0800,
    TF_COLF_DELETED = 0x2000,
    TF_COLF_UPDATE = 0x4000,
    TF_COLF_KEY = 0x8000,
};

// Data-source kinds.
enum TFSourceKind : uint8_t {
    TF_SOURCE_NONE = 1,
    TF_SOURCE_SELECT = 2,
    TF_SOURCE_PROCEDURE = 3,
    TF_SOURCE_UNBOUND = 4,
    TF_SOURCE_WEBSERVICE = 5,
};

// Table flags.
enum : uint32_t {
    TF_TABLE_UPDATE_KEY_IN_PLACE = 0x40000000,
    TF_TABLE_RETRIEVE_AS_NEEDED = 0x08000000,
};

struct TFTableColumn {
    char16_t* name;
    char16_t* dbName;
    char16_t* dbAlias;
    char16_t* computeText;        // expression text of a computed column
    TFAttrValue* compute;         // its compiled value
    char16_t* initial;
    char16_t* values;             // the code table as written
    char16_t* validationText;
    char16_t* validationMsgText;
    TFAttrValue* validation;
    TFAttrValue* validationMsg;
    uint32_t number;              // 1-based position in the block
    uint32_t width;               // bytes of the value (characters for text: length + 1)
    uint8_t type;                 // TFColumnType
    uint8_t places;               // decimal places, 0 to 30
    uint16_t flags;               // TF_COLF_*
    TFObjectRecord* presenter;    // the table blob or ink picture that shows a blob column, or null
};

// Whether the table's select reads the column: computed, large-value (read by their
// own statements) and deleted columns take no select-list column.
inline bool tfColumnReadBySelect(const TFTableColumn& c) {
    return c.computeText == nullptr && c.type != TF_COL_BLOB && c.type != TF_COL_BLOB2 &&
           (c.flags & (TF_COLF_DELETED | TF_COLF_NOT_SELECTED)) == 0;
}

// A colon reference of the retrieve or procedure text.
struct TFArgumentRef {
    char16_t* name;               // with its leading colon
    uint16_t argument;            // number of the retrieval argument it names (from 0)
};

// Argument type codes.
enum TFArgumentType : uint16_t {
    TF_ARG_STRING = 1,
    TF_ARG_NUMBER = 2,
    TF_ARG_DATETIME = 3,
    TF_ARG_DATE = 4,
    TF_ARG_TIME = 5,
    TF_ARG_DECIMAL = 10,
};

// A retrieval argument value a table keeps from its last retrieve (or a report file):
// the argument's type code, its element count (0xFFFF for a single value) and the
// value in memory form on the report heap (a text, a double, the date-time record or
// the decimal), null for null and for what is not a single value of those types.
struct TFKeptArgument {
    uint8_t type;
    uint16_t elements;
    void* value;
};

struct TFRetrieveArg {
    char16_t* name;
    char16_t* text;               // the optional text after the type
    uint16_t type;                // TFArgumentType
    uint16_t isList;
};

// Method types of the update methods.
enum TFMethodType : uint16_t { TF_METHOD_SQL = 0, TF_METHOD_SP = 1, TF_METHOD_WS = 3 };

// Kinds, modes and value versions of method arguments.
enum TFMethodArgKind : uint8_t { TF_MARG_COLUMN = 1, TF_MARG_COMPUTE = 2, TF_MARG_EXPRESSION = 3, TF_MARG_UNUSED = 6 };
enum TFMethodArgMode : uint8_t { TF_MARG_IN = 1, TF_MARG_OUT = 2, TF_MARG_INOUT = 3 };
enum TFMethodArgVersion : uint16_t { TF_MARG_ORIGINAL = 4, TF_MARG_NEW = 5 };

struct TFMethodArg {
    uint8_t kind;                 // TFMethodArgKind
    uint8_t mode;                 // TFMethodArgMode (column arguments)
    uint16_t column;              // resolved column number, 0 when no column matches
    uint16_t version;             // TFMethodArgVersion, 0 when not written
    char16_t* columnName;         // column or compute name
    char16_t* name;               // argument name
    TFAttrValue* expr;            // expression arguments
};

// A web-service source: the texts name the service and its method.
struct TFWebServiceSource {
    char16_t* assembly;
    char16_t* nameSpace;
    char16_t* className;
    char16_t* method;
    char16_t* methodDefinition;
    char16_t* structureName;
    char16_t* inputParms;
    char16_t* wsdl;
    int32_t resultSetParm;        // -1 when not given
};

struct TFUpdateMethod {
    uint16_t type;                // TFMethodType
    char16_t* text;               // method text
    TFWebServiceSource* webService;   // type 3
    uint16_t argCount;
    TFMethodArg* args;
};

// A sort key: its expression (a column reference for the simple form) and its order
// code: 0 ascending and 1 descending by collation, 2 ascending and 3 descending by
// code units.
struct TFSortKey {
    TFAttrValue* expr;
    uint8_t order;
};

// One row given with the definition: item values in slots 1 to n (null for null).
struct TFDefinitionRow {
    void** items;
};

// The reports sharing a table's rows (rows/row_sharing.h), in slot order (slot 1
// first).
struct TFSharerList {
    std::vector<TFReportRecord*> reports;
};

struct TFTableBlock {
    TFReportRecord* record;       // the report that owns the table
    TFTable* tableObject;
    uint16_t sortKeyCount;
    TFSortKey* sortKeys;          // sortKeyCount entries on the report heap, or null
    char16_t* sortText;           // SORT, parsed into keys when sorting exists
    char16_t* filterText;
    uint16_t argumentRefCount;
    TFArgumentRef* argumentRefs;
    uint16_t argumentCount;
    TFRetrieveArg* arguments;
    uint16_t keyCount;
    uint16_t* keyColumns;         // numbers of the key columns in column order
    char16_t* updateTable;
    TFUpdateMethod* methods[3];   // delete, insert, update (null when not given)
    int32_t lastErrorCode;
    char16_t* lastErrorText;
    // The stored connection settings the engine connects by itself with when the host
    // gave no transaction (texts on the report heap, null when missing; see host/db/dbi.h).
    char16_t* connectSettings[8];
    uint16_t dataStorage;         // 0 memory, 1 disk
    char16_t* sourceText;         // retrieve or procedure text, references as U+0001
    char16_t* language;
    char16_t* sortSequence;
    int32_t currentRow;
    // The rows of the primary buffer in view (0-based; -1 without rows), kept by the
    // view geometry.
    int32_t firstVisibleRow;
    int32_t lastVisibleRow;
    // The column objects that take edits, in the order they were added; editCurrent
    // is the index of the current one, TF_NO_EDIT_OBJECT when no item is current.
    TFColumnRecord** editObjects;
    uint32_t editCount;
    uint32_t editCapacity;
    uint32_t editCurrent;
    TFInkContainers* inkContainers;   // the ink containers made for the report (model/ink_item.h), or null
    uint32_t tabStopCount;        // edit objects that are tab stops
    uint32_t definitionRowCount;
    TFDefinitionRow* definitionRows;
    uint16_t crosstabDataCount;
    char16_t** crosstabData;
    uint16_t descriptorCount;     // n + 1
    uint16_t computedCount;
    uint16_t blobCount;
    uint16_t deletedCount;
    uint16_t descriptorCountCopy;
    uint16_t updateWhere;         // 0 to 2
    uint32_t tableFlags;          // TF_TABLE_*
    uint8_t sourceKind;           // TFSourceKind
    TFWebServiceSource* webService;   // kind 5
    // The web-service binding (db/ws_binding.h), made at its first use, freed with the report.
    class TFWSBinding* wsBinding;
    uint32_t rowCounter;
    TFTableColumn* columns;       // descriptorCount entries, slot 0 reserved
    TFTableRows* rows;            // the row store (table_rows.h), null until made
    // Rows shared between reports (rows/row_sharing.h). While the report shows another
    // report's rows, `rows` is the owner's store and its own waits in ownRows.
    TFSharerList* sharers;        // the reports that show these rows, null when none
    TFReportRecord* owner;        // the report whose rows this one shows, null when its own
    uint16_t ownSlot;             // this report's display slot: 0 its own rows, 1 to k a sharer's
    TFTableRows* ownRows;
    uint16_t keptArgumentCount;   // the values of the last retrieve (kept_arguments.h)
    TFKeptArgument* keptArguments;
};
