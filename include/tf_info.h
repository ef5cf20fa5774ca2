/*
 * The designer's reading of a compiled report: an enumeration begun on a report
 * walks its regions (bands, group headers and trailers) in painting order, the layout
 * objects of each region and the table's columns, and answers small single values.
 *
 * The records are the designer's binary interface: packed on 2-byte boundaries, in the
 * 64-bit form (pointers 8 bytes, "flag" fields 32-bit 0 or 1), at the offsets written
 * beside each field. Texts point into the report (null when the attribute is absent)
 * and stay valid while the report is unchanged; everything the enumeration makes for
 * the caller is freed by tfInfoEnd.
 */
#pragma once
#include <cstddef>
#include <cstdint>

#include "tf_export.h"

struct HWND__;
struct TFReportRecord;
struct ZVHeap;
struct ZVList;

#pragma pack(push, 2)

// The enumeration state, the caller's; tfInfoBegin fills it.
struct TFInfoState {
    TFReportRecord* record;        //  0 the report enumerated (a dynamic crosstab's source report)
    ZVHeap* heap;                  //  8 its heap
    uint32_t group;                // 16 the heap group of what the enumeration makes
    ZVList* allocations;           // 20 blocks made for the caller
    ZVList* regions;               // 28 TFRegionInfo records in painting order
    void* currentObject;           // 36 the object walk's current layout object
    int16_t nextColumn;            // 44 the column walk's cursor (-1 after tfInfoBegin)
    struct TFTreeInfo* tree;       // 46 tree settings block, or null
};

// Region kinds.
enum : int16_t {
    TF_REGION_HEADER = 1,
    TF_REGION_DETAIL = 2,
    TF_REGION_SUMMARY = 3,
    TF_REGION_FOOTER = 4,
    TF_REGION_GROUP_HEADER = 5,
    TF_REGION_GROUP_TRAILER = 6,
    TF_REGION_BACKGROUND = 7,
    TF_REGION_FOREGROUND = 8,
};

struct TFRegionInfo {
    void* firstObject;             //  0 the band's first layout object
    int32_t height;                //  8 report units
    int16_t kind;                  // 12
    int16_t number;                // 14 header number; group headers 1, 2 ...; trailers from the detail 1, 2 ...
    int16_t groupByCount;          // 16
    const char16_t** groupBy;      // 18 the group-by expressions' texts
    const char16_t* pointer;       // 26
    const char16_t* color;         // 34
    const void* sortKeys;          // 42 group header: a sort-key block (tf_info_report.h), or null
    int32_t newPage;               // 50 group header
    int32_t resetPageCount;        // 54 group header
    int32_t heightAutosize;        // 58
    int32_t headerSuppress;        // 62 group header
};

struct TFTableColumnInfo {
    const char16_t* name;          //  0
    const char16_t* dbName;        //  8
    const char16_t* validation;    // 16
    const char16_t* validationMsg; // 24
    const char16_t* values;        // 32
    const char16_t* compute;       // 40
    const char16_t* initial;       // 48
    int32_t size;                  // 56 char: the declared length; else the stored size
    int16_t number;                // 60 from 1
    int16_t type;                  // 62
    int32_t key;                   // 64
    int32_t update;                // 68
    int32_t criteriaDialog;        // 72
    int32_t identity;              // 76
    int32_t updateWhereClause;     // 80
    uint8_t places;                // 84
    int32_t binaryHex;             // 86
};

// A tree report's settings (tree type 1 only), the values as stored.
struct TFTreeLevelInfo;
struct TFTreeInfo {
    int32_t levelCount;            //  0
    int32_t showConnectLines;      //  4
    int32_t showLeafConnectLines;  //  8
    int32_t indent;                // 12 report units per level
    int32_t showTreeNodeIcon;      // 16
    TFTreeLevelInfo* firstLevel;   // 20
    TFTreeLevelInfo* lastLevel;    // 28
    int32_t defaultExpandToLevel;  // 36
    int16_t stateIconAlignMode;    // 40 0 centre, 1 top, 2 bottom
    int32_t selectNodeByMouse;     // 42
    int32_t rightToLeft;           // 46
};

// One tree level's icons, chained in level order.
struct TFTreeLevelInfo {
    uint8_t zero[16];              //  0
    TFTreeLevelInfo* next;         // 16
    TFTreeLevelInfo* previous;     // 24
    const char16_t* expandedIcon;  // 32 texts
    const char16_t* collapsedIcon; // 40
    const char16_t* expandedTransColor;   // 48
    const char16_t* collapsedTransColor;  // 56
};

#pragma pack(pop)

static_assert(sizeof(TFTreeInfo) == 50 && offsetof(TFTreeInfo, indent) == 12 && offsetof(TFTreeInfo, firstLevel) == 20 &&
              offsetof(TFTreeInfo, lastLevel) == 28 && offsetof(TFTreeInfo, defaultExpandToLevel) == 36 &&
              offsetof(TFTreeInfo, stateIconAlignMode) == 40 && offsetof(TFTreeInfo, selectNodeByMouse) == 42 &&
              offsetof(TFTreeInfo, rightToLeft) == 46);
static_assert(sizeof(TFTreeLevelInfo) == 64 && offsetof(TFTreeLevelInfo, next) == 16 &&
              offsetof(TFTreeLevelInfo, previous) == 24 && offsetof(TFTreeLevelInfo, expandedIcon) == 32 &&
              offsetof(TFTreeLevelInfo, collapsedIcon) == 40 && offsetof(TFTreeLevelInfo, expandedTransColor) == 48 &&
              offsetof(TFTreeLevelInfo, collapsedTransColor) == 56);
static_assert(sizeof(TFInfoState) == 54 && offsetof(TFInfoState, heap) == 8 && offsetof(TFInfoState, group) == 16 &&
              offsetof(TFInfoState, allocations) == 20 && offsetof(TFInfoState, regions) == 28 &&
              offsetof(TFInfoState, currentObject) == 36 && offsetof(TFInfoState, nextColumn) == 44 &&
              offsetof(TFInfoState, tree) == 46);
static_assert(sizeof(TFRegionInfo) == 66 && offsetof(TFRegionInfo, height) == 8 && offsetof(TFRegionInfo, kind) == 12 &&
              offsetof(TFRegionInfo, number) == 14 && offsetof(TFRegionInfo, groupByCount) == 16 &&
              offsetof(TFRegionInfo, groupBy) == 18 && offsetof(TFRegionInfo, pointer) == 26 &&
              offsetof(TFRegionInfo, color) == 34 && offsetof(TFRegionInfo, sortKeys) == 42 &&
              offsetof(TFRegionInfo, newPage) == 50 && offsetof(TFRegionInfo, resetPageCount) == 54 &&
              offsetof(TFRegionInfo, heightAutosize) == 58 && offsetof(TFRegionInfo, headerSuppress) == 62);
static_assert(sizeof(TFTableColumnInfo) == 90 && offsetof(TFTableColumnInfo, dbName) == 8 &&
              offsetof(TFTableColumnInfo, validation) == 16 && offsetof(TFTableColumnInfo, validationMsg) == 24 &&
              offsetof(TFTableColumnInfo, values) == 32 && offsetof(TFTableColumnInfo, compute) == 40 &&
              offsetof(TFTableColumnInfo, initial) == 48 && offsetof(TFTableColumnInfo, size) == 56 &&
              offsetof(TFTableColumnInfo, number) == 60 && offsetof(TFTableColumnInfo, type) == 62 &&
              offsetof(TFTableColumnInfo, key) == 64 && offsetof(TFTableColumnInfo, update) == 68 &&
              offsetof(TFTableColumnInfo, criteriaDialog) == 72 && offsetof(TFTableColumnInfo, identity) == 76 &&
              offsetof(TFTableColumnInfo, updateWhereClause) == 80 && offsetof(TFTableColumnInfo, places) == 84 &&
              offsetof(TFTableColumnInfo, binaryHex) == 86);

// A designer's expression check: the text, the columns it may name (by position,
// from 1; a column without a name is known only as "#n"), the verdict's text, and the
// computed fields it may name, each by its name and the type code of its value (1
// text, 3 datetime, 5 time, 10 decimal, any other a number).
struct TFInfoCheckColumn {
    const char16_t* name;          // or null
    uint8_t type;                  // column type code
};
struct TFInfoCheck {
    ZVHeap* heap;                  // a heap the check may compile on
    uint32_t group;                // the caller's group on it, for what a check hands back
    const char16_t* text;
    uint16_t columnCount;
    const TFInfoCheckColumn* columns;
    char16_t error[256];           // the refusal's text, terminated
    uint16_t computedCount;
    const TFInfoCheckColumn* computed;
};

// Binds a report that has no report file yet to the file of the path (the first
// path given stays); the third argument is not used.
TF_EXPORT void tfInfoSetTLRFileName(TFReportRecord* record, const char16_t* path, void* unused);

// The number of function prototypes tfInfoFunctions lists.
constexpr int32_t TF_INFO_FUNCTION_COUNT = 123;

// Begins an enumeration of the report (nothing for a record that is not a live report:
// the state is then cleared). A dynamic crosstab that has its source report is
// enumerated through that report.
TF_EXPORT void tfInfoBegin(TFReportRecord* record, TFInfoState* state);
// Frees what the enumeration made: the regions, the blocks made for the caller.
TF_EXPORT void tfInfoEnd(TFInfoState* state);
// 1 with a copy of the first (next) region, making it the object walk's region; 0 at the end.
TF_EXPORT int32_t tfInfoRegionFirst(TFInfoState* state, TFRegionInfo* region);
TF_EXPORT int32_t tfInfoRegionNext(TFInfoState* state, TFRegionInfo* region);
// The region's first (next) layout object, skipping those hidden from the designer; null at the end.
TF_EXPORT void* tfInfoGetFirstObject(TFInfoState* state);
TF_EXPORT void* tfInfoGetNextObject(TFInfoState* state);
// The object's kind 0 to 15, -1 for any other kind code or no object.
TF_EXPORT int32_t tfInfoGetObjectType(TFInfoState* state, void* object);
// 1 with the record of the first (next) column; 0 at the end, which the first blob
// column is.
TF_EXPORT int32_t tfInfoGetFirstColumn(TFInfoState* state, TFTableColumnInfo* column);
TF_EXPORT int32_t tfInfoGetNextColumn(TFInfoState* state, TFTableColumnInfo* column);
// The report's processing style (0 for a record that is not a live report).
TF_EXPORT int16_t tfInfoProcessType(TFReportRecord* record);
// The names of the report's sparse block, or null.
TF_EXPORT const char16_t* tfInfoSparse(TFInfoState* state);
// The report's table record (a handle for the table calls), or null.
TF_EXPORT void* tfInfoTableExtract(TFReportRecord* record);
// The report's width in pixels (newspaper columns times their width when it prints
// in more than one), -5 for a window that shows no report.
TF_EXPORT int32_t tfInfoGetTFWidth(HWND__* window);
// Lists the expression language's function prototypes, an aggregate's range in place
// of "%s" ("all" for -1 and below 1, "page" for -2, "crosstab" for -3, "group N"):
// appended to the list box when one is given, else as copies on the heap to the list;
// *count becomes 123. Nothing without a list box and a list.
TF_EXPORT void tfInfoFunctions(ZVHeap* heap, HWND__* listBox, int16_t range, int32_t* count, ZVList* list);
// 1 when the text compiles as a computed field's expression; else 0 with the
// compiler's text, or "Expression is not valid.", in the check's error.
TF_EXPORT int32_t tfInfoVerifyCompute(TFInfoCheck* check);
// 1 when the text is a filter: a true/false expression without aggregate functions;
// else 0 with the refusal's text (the compiler's, or messages 8, 9 and 96).
TF_EXPORT int16_t tfInfoVerifyFilter(TFInfoCheck* check);
// The files the report of the library entry needs: its bitmaps' files, "NAME.tfo"
// for the child report of each drop-down column and nested report, "NAME.fun" for each
// host function its expressions call; in band, group and table order, repeats kept.
// A list of heap copies on the heap and group (empty when the entry does not load).
TF_EXPORT ZVList* tfInfoResourceNames(ZVHeap* heap, uint32_t group, const char16_t* library, const char16_t* entry);
// The texts of the parts of an expression list ("a, b + 1, c"): a list of heap copies
// on the check's heap and group, or null with the refusal's text in the check's error.
TF_EXPORT ZVList* tfInfoVerifyStmt(TFInfoCheck* check);
// The compiled expression list of the check's text (an attribute value of the list
// kind on the check's heap and group: the caller frees it with the group), or null
// with the refusal's text in the check's error.
TF_EXPORT struct TFAttrValue* tfInfoParseStmt(TFInfoCheck* check);
