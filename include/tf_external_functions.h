/*
 * The external function table: what the host itself and its design tools use on the
 * engine (control windows, compiles and libraries, the report's heap, lengths of the
 * texts the semantic table hands out, the record's hooks, the designer's checks,
 * library listings, memory images, rich-text set-up and words the host keeps in a
 * report), called by slot.
 *
 * Calling convention as in the semantic table (tf_semantic_functions.h): the object,
 * mostly the report record, the slot's arguments, the result pointer last where there
 * is one. A missing report answers in one of three ways, per slot: -5 and the answer
 * 0 (the length slots 37, 38, 40 to 56), -13 and 0 (79, 83, 86), or the answer 0
 * with nothing written. Slots 58 and 59 take the window in the object's place.
 */
#pragma once
#include <cstdint>

#include "tf_events.h"
#include "tf_export.h"
#include "tf_function_table.h"

struct HDC__;
struct HINSTANCE__;
struct HWND__;
struct IStorage;
struct RECT;
struct TFArgumentBlock;
struct TFDecimal;
struct TFHostObject;
struct TFReportRecord;
struct TFRetrieveArgValues;
struct TFSyntaxArgList;
struct TFSyntaxDesc;
struct ZVVMObject;
struct ZVDbiTransaction;
struct ZVHeap;
struct IZV_TF_ExternalFunctions;

// The criteria-dialog handler a host sets through slot 112. Before a retrieve of a
// report with a criteria.dialog column it is asked with the statement: an answer above
// 0 with a text in *replaced (the host's, valid until the handler is next called)
// replaces the statement; any other answer ends the retrieve with nothing run.
using TFCriteriaDialogHandler = int32_t (*)(TFReportRecord* record, const char16_t* statement,
                                            const char16_t** replaced);

typedef IZV_TF_ExternalFunctions TFExt;

// Slot 67 fills a rich-text settings record of 156 bytes: little-endian 32-bit words,
// 1 at byte 112, the margins left, top, right and bottom at 124 to 136, the paper
// size at 144 and the orientation at 148.

// The window-creation record slot 66 prepares.
struct TFWindowCreation {
    const char16_t* className;
    uint32_t style;
    uint32_t exStyle;
    uintptr_t param;        // creation parameter; an empty one becomes the record
    uint32_t reserved[2];   // cleared
};

// The slots: number, name, result type and parameters.
#define TF_EXTERNAL_SLOTS(X) \
    X(0, Release, int32_t, (TFExt*)) \
    X(1, Destroy, int32_t, (TFExt*, uint32_t flag)) \
    X(2, CreateWindowEx, int32_t, (TFExt*, uint32_t exStyle, const char16_t* className, const char16_t* text, \
                                   uint32_t style, int32_t x, int32_t y, int32_t width, int32_t height, \
                                   HWND__* parent, uintptr_t id, HINSTANCE__* instance, void* param, intptr_t*)) \
    X(3, CreateWindow, int32_t, (TFExt*, const char16_t* className, const char16_t* text, uint32_t style, \
                                 int32_t x, int32_t y, int32_t width, int32_t height, HWND__* parent, \
                                 uintptr_t id, HINSTANCE__* instance, void* param, intptr_t*)) \
    X(4, AllocObjectStorage, int32_t, (TFExt*, TFReportRecord*, intptr_t first, intptr_t second, intptr_t*)) \
    X(5, LoadData, int32_t, (TFExt*, TFReportRecord*, const char16_t* path)) \
    X(6, SetNotifyFunc, int32_t, (TFExt*, TFReportRecord*, TFNotifyFunc function)) \
    X(7, LoadLibrary, int32_t, (TFExt*, const char16_t* const* libraries, int32_t count, const char16_t* entry, \
                                TFHostObject* host, intptr_t*)) \
    X(8, LoadFile, int32_t, (TFExt*, const char16_t* file, TFHostObject* host, intptr_t*)) \
    X(9, Compile, int32_t, (TFExt*, const char16_t* text, char16_t* errorBuffer, TFHostObject* host, \
                            uint32_t unused, intptr_t*)) \
    X(10, IsControlAlive, int32_t, (TFExt*, TFReportRecord*, intptr_t argument, int32_t*)) \
    X(11, SetRC, int32_t, (TFExt*, HWND__* window, int32_t value, int32_t code)) \
    X(12, DestroyControl, int32_t, (TFExt*, TFReportRecord*)) \
    X(13, SetEventFlags, int32_t, (TFExt*, HWND__* window, TFReportRecord*, uint32_t mask1, uint32_t mask2)) \
    X(14, SetLibrary, int32_t, (TFExt*, TFReportRecord*, const char16_t* const* libraries, int32_t count)) \
    X(15, Free, int32_t, (TFExt*, TFReportRecord*)) \
    X(16, SaveLibrary, int32_t, (TFExt*, TFReportRecord*, const char16_t* library, const char16_t* entry)) \
    X(17, AllocOnReportHeap, int32_t, (TFExt*, TFReportRecord*, size_t size, intptr_t*)) \
    X(18, AllocOnReportHeapByWindow, int32_t, (TFExt*, HWND__* window, size_t size, intptr_t*)) \
    X(19, FreeOnReportHeap, int32_t, (TFExt*, TFReportRecord*, void* block)) \
    X(20, FreeOnReportHeapByWindow, int32_t, (TFExt*, HWND__* window, void* block)) \
    X(21, FreeOnHeap, int32_t, (TFExt*, ZVHeap* heap, void* block)) \
    X(22, SyntaxFromDesc, int32_t, (TFExt*, ZVHeap* heap, uint32_t group, TFSyntaxDesc* description, \
                                    const char16_t* sql, const TFSyntaxArgList* arguments, const char16_t* style, \
                                    char16_t* errorBuffer, intptr_t*)) \
    X(23, SyntaxFromSQLWithBlock, int32_t, (TFExt*, ZVDbiTransaction* transaction, const char16_t* select, \
                                            const char16_t* style, char16_t* errorBuffer, void** block, \
                                            intptr_t*)) \
    X(24, SyntaxFromSQL, int32_t, (TFExt*, ZVHeap* heap, uint32_t group, ZVDbiTransaction* transaction, \
                                   const char16_t* sql, const TFSyntaxArgList* arguments, const char16_t* style, \
                                   char16_t* errorBuffer, intptr_t*)) \
    X(25, SetScrollRanges, int32_t, (TFExt*, HWND__* window, intptr_t argument)) \
    X(26, InfoResourceNames, int32_t, (TFExt*, ZVHeap* heap, uint32_t group, const char16_t* library, \
                                       const char16_t* entry, intptr_t*)) \
    X(27, DragObjectCreate, int32_t, (TFExt*, HWND__* window, int32_t x, int32_t y, ZVVMObject** object, \
                                      int32_t* row)) \
    X(28, DragObjectDestroy, int32_t, (TFExt*, HWND__* window, ZVVMObject* object)) \
    X(29, DefaultArgs, int32_t, (TFExt*, ZVHeap* heap, const char16_t* statement, ZVDbiTransaction* transaction, \
                                 const TFArgumentBlock* arguments, int16_t* unusedIndex, intptr_t*)) \
    X(30, FreeOnHeapIfAny, int32_t, (TFExt*, ZVHeap* heap, void* block)) \
    X(31, GetOleContainer, int32_t, (TFExt*, HWND__* window, intptr_t* container)) \
    X(32, OleIPActivate, int32_t, (TFExt*, intptr_t, intptr_t)) \
    X(33, OleDeactivate, int32_t, (TFExt*, intptr_t, intptr_t, intptr_t, int32_t*)) \
    X(34, OleIPResize, int32_t, (TFExt*, intptr_t)) \
    X(35, GetEventArgs, int32_t, (TFExt*, HWND__* window, TFReportRecord*, intptr_t* arguments)) \
    X(36, GetColumnNumber, int32_t, (TFExt*, TFReportRecord*, const char16_t* name, int16_t* column)) \
    X(37, GetDBErrorLength, int32_t, (TFExt*, TFReportRecord*, int16_t* length)) \
    X(38, GetColumnFormatLength, int32_t, (TFExt*, TFReportRecord*, int32_t column, int16_t* length)) \
    X(39, GetColumnType, int32_t, (TFExt*, TFReportRecord*, int32_t column, intptr_t* typeText)) \
    X(40, GetItemLength, int32_t, (TFExt*, TFReportRecord*, int32_t row, int32_t column, int32_t buffer, \
                                   int32_t original, int32_t*)) \
    X(41, GetItemLengthByWindow, int32_t, (TFExt*, HWND__* window, int32_t row, int32_t column, int32_t buffer, \
                                           int32_t original, int32_t*)) \
    X(42, GetItemStringLength, int32_t, (TFExt*, TFReportRecord*, int32_t row, int32_t column, int32_t buffer, \
                                         int32_t original, int32_t*)) \
    X(43, GetItemStringLengthByWindow, int32_t, (TFExt*, HWND__* window, int32_t row, int32_t column, \
                                                 int32_t buffer, int32_t original, int32_t*)) \
    X(44, GetItemStringExLength, int32_t, (TFExt*, TFReportRecord*, int32_t row, int32_t column, int32_t buffer, \
                                           int32_t original, int32_t*)) \
    X(45, GetItemFormattedLength, int32_t, (TFExt*, TFReportRecord*, int32_t row, int32_t column, \
                                            int32_t buffer, int32_t original, int32_t*)) \
    X(46, GetTextLength, int32_t, (TFExt*, TFReportRecord*, int32_t*)) \
    X(47, GetDBVendorLength, int32_t, (TFExt*, TFReportRecord*, int16_t* length)) \
    X(48, GetDBLogIdLength, int32_t, (TFExt*, TFReportRecord*, int16_t* length)) \
    X(49, GetDBLogPassLength, int32_t, (TFExt*, TFReportRecord*, int16_t* length)) \
    X(50, GetDBServerLength, int32_t, (TFExt*, TFReportRecord*, int16_t* length)) \
    X(51, GetDBDatabaseLength, int32_t, (TFExt*, TFReportRecord*, int16_t* length)) \
    X(52, GetDBUserIdLength, int32_t, (TFExt*, TFReportRecord*, int16_t* length)) \
    X(53, GetDBDatabasePassLength, int32_t, (TFExt*, TFReportRecord*, int16_t* length)) \
    X(54, GetDBParmLength, int32_t, (TFExt*, TFReportRecord*, int16_t* length)) \
    X(55, GetValidateLength, int32_t, (TFExt*, TFReportRecord*, int32_t column, int16_t* length)) \
    X(56, GetValueLength, int32_t, (TFExt*, TFReportRecord*, int32_t column, int32_t index, int16_t* length)) \
    X(57, CreateControl, int32_t, (TFExt*, TFReportRecord*)) \
    X(58, SendMessage, intptr_t, (HWND__* window, TFReportRecord*, uint32_t message, uintptr_t wParam, \
                                  intptr_t lParam)) \
    X(59, SendMessageAlso, intptr_t, (HWND__* window, TFReportRecord*, uint32_t message, uintptr_t wParam, \
                                      intptr_t lParam)) \
    X(60, SetDataStoreHWndBehavior, int32_t, (TFExt*, int32_t flag, int32_t* previous)) \
    X(61, LibraryEntryListLength, int32_t, (TFExt*, const char16_t* library, int32_t* length)) \
    X(62, LibraryEntryList, int32_t, (TFExt*, const char16_t* library, char16_t* buffer, int32_t size)) \
    X(63, LibraryDirectoryLength, int32_t, (TFExt*, const char16_t* library, int32_t* length)) \
    X(64, LibraryDirectory, int32_t, (TFExt*, const char16_t* library, char16_t* buffer, int32_t size)) \
    X(65, GetEditWindow, int32_t, (TFExt*, TFReportRecord*, intptr_t* window)) \
    X(66, PrepareCreateWindow, int32_t, (TFExt*, TFReportRecord*, TFWindowCreation* creation)) \
    X(67, GetRichTextSettings, int32_t, (TFExt*, TFReportRecord*, void* settings)) \
    X(68, AttachRichTextWindow, int32_t, (TFExt*, TFReportRecord*, HWND__* window)) \
    X(69, LoadDataStorage, int32_t, (TFExt*, TFReportRecord*, IStorage* storage)) \
    X(70, GetPresentationStyle, int32_t, (TFExt*, TFReportRecord*, int32_t* style)) \
    X(71, ScrollFirstColumn, int32_t, (TFExt*, TFReportRecord*)) \
    X(72, SetReportWord, int32_t, (TFExt*, TFReportRecord*, int32_t value)) \
    X(73, SetNameLists, int32_t, (TFExt*, TFReportRecord*, const char16_t* const* first, \
                                  const char16_t* const* second, const char16_t* const* third, \
                                  const char16_t* const* fourth)) \
    X(74, SetReportText, int32_t, (TFExt*, TFReportRecord*, const char16_t* text)) \
    X(75, GetWindowKind, int32_t, (TFExt*, TFReportRecord*, int32_t* kind)) \
    X(76, SetRightToLeft, int32_t, (TFExt*, TFReportRecord*, uint8_t flag)) \
    X(77, GetStyleFlags, int32_t, (TFExt*, TFReportRecord*, uint32_t* flags)) \
    X(78, SetStyleFlags, int32_t, (TFExt*, TFReportRecord*, uint32_t flags)) \
    X(79, IsGraphObjectWithData, int32_t, (TFExt*, TFReportRecord*, const char16_t* name, int32_t* flag, \
                                           int32_t*)) \
    X(80, HasUpdateTable, int32_t, (TFExt*, TFReportRecord*, int32_t* has)) \
    X(81, CompareDecimalText, int32_t, (TFExt*, const char16_t* text, TFDecimal* decimal, int32_t* flag)) \
    X(82, DecimalToTextCheck, int32_t, (TFExt*, char16_t* text, int32_t capacity, const TFDecimal* decimal, \
                                        int32_t* flag)) \
    X(83, GetDataSourceKind, int32_t, (TFExt*, TFReportRecord*, int32_t*)) \
    X(84, PaintInto, int32_t, (TFExt*, TFReportRecord*, HDC__* deviceContext, const RECT* rectangle)) \
    X(85, SetPageContextWord, int32_t, (TFExt*, TFReportRecord*, int32_t value)) \
    X(86, GetLastColumn, int32_t, (TFExt*, TFReportRecord*, int16_t* columns, int32_t*)) \
    X(87, GetColumnName, int32_t, (TFExt*, TFReportRecord*, int32_t column, intptr_t* name, int32_t option)) \
    X(88, ModifyExpressionDialog, int32_t, (TFExt*, TFReportRecord*, intptr_t, intptr_t, intptr_t, intptr_t, \
                                            int32_t*)) \
    X(89, SaveToMemoryImage, int32_t, (TFExt*, TFReportRecord*, void** block, size_t* size, int32_t*)) \
    X(90, LoadFromMemoryImage, int32_t, (TFExt*, TFReportRecord*, const void* block, size_t size, int32_t*)) \
    X(91, GenJSFile, int32_t, (TFExt*, const char16_t* file, uint8_t first, uint8_t second, int32_t*)) \
    X(92, SetRecordOption40000000, int32_t, (TFExt*, TFReportRecord*, int32_t flag)) \
    X(93, SharedOperation1023, int32_t, (TFExt*)) \
    X(94, CreateRowGraphs, int32_t, (TFExt*, TFReportRecord*)) \
    X(95, SetReportHostFlag, int32_t, (TFExt*, TFReportRecord*, int32_t value)) \
    X(96, GetSharedDataOwner, int32_t, (TFExt*, TFReportRecord*, intptr_t* owner)) \
    X(97, IsDataOwner, int32_t, (TFExt*, TFReportRecord*, int32_t* owner)) \
    X(98, SetControlWord, int32_t, (TFExt*, TFReportRecord*, uintptr_t value)) \
    X(99, SetFileResolver, int32_t, (TFExt*, TFReportRecord*, void* function)) \
    X(100, SetHostCallContext, int32_t, (TFExt*, TFReportRecord*, void* function)) \
    X(101, SetHostCallContextIfReport, int32_t, (TFExt*, TFReportRecord*, void* function)) \
    X(102, FunctionListLength, int32_t, (TFExt*, int32_t category, int32_t* length)) \
    X(103, FunctionList, int32_t, (TFExt*, int32_t category, char16_t* buffer, int32_t size)) \
    X(104, VerifyExpression, int32_t, (TFExt*, TFReportRecord*, const char16_t* expression, int32_t kind, \
                                       int32_t* valid, char16_t* errorBuffer, int32_t size)) \
    X(105, VerifyFilter, int32_t, (TFExt*, TFReportRecord*, const char16_t* filter, int32_t* valid, \
                                   char16_t* errorBuffer, int32_t size)) \
    X(106, TakeRetrievalArguments, int32_t, (TFExt*, TFReportRecord*, const char16_t* const* arguments, \
                                             int32_t count, intptr_t*)) \
    X(107, FreeFetchBuffers, int32_t, (TFExt*, TFReportRecord*, TFRetrieveArgValues* arguments)) \
    X(108, BindNestedChild, int32_t, (TFExt*, TFReportRecord*, const char16_t* name, int32_t row, \
                                      TFReportRecord** child, intptr_t*)) \
    X(109, GetChild, int32_t, (TFExt*, TFReportRecord*, const char16_t* name, TFReportRecord** child, intptr_t*)) \
    X(110, PrepareNestedRow, int32_t, (TFExt*, TFReportRecord*, int32_t row)) \
    X(111, GetCrosstabLists, int32_t, (TFExt*, TFReportRecord*, char16_t*** sources, char16_t*** rows, \
                                       char16_t*** columns, char16_t*** values, int32_t* sourceCount, \
                                       int32_t* rowCount, int32_t* columnCount, int32_t* valueCount, \
                                       int32_t*)) \
    X(112, SetCriteriaDialogHandler, int32_t, (TFExt*, TFReportRecord*, void* function)) \
    X(113, IsStructuredSelect, int32_t, (TFExt*, TFReportRecord*, int32_t*)) \
    X(114, BuildColumnsSyntax, int32_t, (TFExt*, TFReportRecord*, intptr_t, intptr_t, intptr_t*)) \
    X(115, SetupCriteriaReport, int32_t, (TFExt*, TFReportRecord* criteria, TFReportRecord* source)) \
    X(116, GetCriteriaDataText, int32_t, (TFExt*, TFReportRecord*, TFReportRecord* other)) \
    X(117, IsInNestedScope, int32_t, (TFExt*, TFReportRecord*, int32_t* nested)) \
    X(118, AcceptQueryText, int32_t, (TFExt*, TFReportRecord*, intptr_t, intptr_t, intptr_t, int32_t*)) \
    X(119, QueryCriteriaText, int32_t, (TFExt*, TFReportRecord*, intptr_t, intptr_t, intptr_t, int32_t*)) \
    X(120, DropDownChildCount, int32_t, (TFExt*, TFReportRecord*, int16_t* count)) \
    X(121, DropDownChildRecords, int32_t, (TFExt*, TFReportRecord*, TFReportRecord** records)) \
    X(122, HasGraphObject, int32_t, (TFExt*, TFReportRecord*)) \
    X(123, DropDownChildNames, int32_t, (TFExt*, TFReportRecord*, const char16_t** names)) \
    X(124, GetPageContextCurrent, int32_t, (TFExt*, TFReportRecord*, int32_t* current)) \
    X(125, SetPageContextCurrent, int32_t, (TFExt*, TFReportRecord*, int32_t current)) \
    X(126, GraphClickedObject, int32_t, (TFExt*, TFReportRecord*, const char16_t* graph, int32_t x, int32_t y, \
                                         int32_t option, int32_t* series, int32_t* item, int32_t*)) \
    X(127, GetBandHeight, int32_t, (TFExt*, TFReportRecord*, const char16_t* band, int32_t row, int32_t* height)) \
    X(128, GetRowHeight, int32_t, (TFExt*, TFReportRecord*, int32_t row, int32_t* height)) \
    X(129, IsEmptyLayout, int32_t, (TFExt*, TFReportRecord*, int32_t* empty)) \
    X(130, RemoveMarkedField, int32_t, (TFExt*, TFReportRecord*, int32_t field)) \
    X(131, AddMarkedField, int32_t, (TFExt*, TFReportRecord*, int32_t field)) \
    X(132, SetMarkedFieldText, int32_t, (TFExt*, TFReportRecord*, const char16_t* text)) \
    X(133, IsFieldMarked, int32_t, (TFExt*, TFReportRecord*, int32_t row, int32_t column, int32_t*)) \
    X(134, GetGroupLevelCount, int32_t, (TFExt*, TFReportRecord*, int32_t* levels)) \
    X(135, RenderDropDownHtml, int32_t, (TFExt*, TFReportRecord*, const char16_t* name, intptr_t*)) \
    X(136, SetRecordOption8000000, int32_t, (TFExt*, TFReportRecord*, int32_t flag)) \
    X(137, GetRecordOption8000000, int32_t, (TFExt*, TFReportRecord*, int32_t* flag)) \
    X(138, Reserved138, int32_t, (TFExt*)) \
    X(139, Reserved139, int32_t, (TFExt*)) \
    X(140, Reserved140, int32_t, (TFExt*)) \
    X(141, Reserved141, int32_t, (TFExt*)) \
    X(142, Reserved142, int32_t, (TFExt*)) \
    X(143, Reserved143, int32_t, (TFExt*)) \
    X(144, SharedOperation1137, int32_t, (TFExt*, intptr_t argument)) \
    X(145, EnsureBufferRows, int32_t, (TFExt*, TFReportRecord*, int32_t buffer, int32_t count)) \
    X(146, GetDataSourceCode, int32_t, (TFExt*, TFReportRecord*, int32_t*)) \
    X(147, ClearReportFlag, int32_t, (TFExt*, TFReportRecord*)) \
    X(148, GetReportFlag, int32_t, (TFExt*, TFReportRecord*, int32_t* flag))

constexpr int TF_EXTERNAL_SLOT_COUNT = 149;

struct IZV_TF_ExternalFunctionTable {
    TF_EXTERNAL_SLOTS(TF_TABLE_MEMBER)
};

struct IZV_TF_ExternalFunctions {
    const IZV_TF_ExternalFunctionTable* table;
};

// Makes the object from the host's global allocator; null when that fails.
TF_EXPORT IZV_TF_ExternalFunctions* CreateExternalFunctions();
