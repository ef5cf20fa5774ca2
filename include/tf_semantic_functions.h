/*
 * The semantic function table: the script methods of the report control and of the
 * DataStore, as the host's virtual machine calls them, by slot.
 *
 * Calling convention: the object, then the report record (or, in the window forms,
 * the control's window), the slot's own arguments, and last a pointer to the result.
 * A slot answers 1 when it ran its operation (the operation's own answer is in the
 * result) and 0 when it could not; without a live record or without its report
 * object it writes -13 into the result and answers 0 (slots 7, 15, 19, 20, 27, 47,
 * 48, 77 and those without a result write nothing). Results that carry texts,
 * records, windows or blocks are pointer-sized; the others are 32-bit, with 16-bit
 * answers sign-extended. Slots never throw and never prompt.
 *
 * For a rich-text report (processing style 7) the routed slots send their request to
 * the rich-text window instead.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"
#include "tf_function_table.h"
#include "tf_rich_text.h"

struct HWND__;
struct IStorage;
struct TFDateTime;
struct TFDecimal;
struct TFReportRecord;
struct TFRetrieveArgBlock;
struct ZVDbiTransaction;
struct ZVHeap;
struct IZV_TF_SemanticFunctions;

typedef IZV_TF_SemanticFunctions TFSem;
typedef TFReportRecord TFRec;
typedef HWND__ TFWin;

// The slots: number, name, result type and parameters.
#define TF_SEMANTIC_SLOTS(X) \
    X(0, Release, int32_t, (TFSem*)) \
    X(1, AcceptText, int32_t, (TFSem*, TFRec*, int32_t*)) \
    X(2, ResetColumnValues, int32_t, (TFSem*, TFRec*, int32_t column, int32_t*)) \
    X(3, Compile, int32_t, (TFSem*, const char16_t* text, char16_t* errorBuffer, intptr_t* newRecord)) \
    X(4, SetResultSet, int32_t, (TFSem*, TFWin*, TFRec*, void* resultSet, TFRec** newRecord, int32_t*)) \
    X(5, CrosstabDialog, int32_t, (TFSem*, TFWin*, int32_t*)) \
    X(6, DescribeByWindow, int32_t, (TFSem*, TFWin*, const char16_t* request, intptr_t*)) \
    X(7, Describe, int32_t, (TFSem*, TFRec*, const char16_t* request, intptr_t*)) \
    X(8, Find, int32_t, (TFSem*, TFRec*, const char16_t* expression, int32_t first, int32_t last, int32_t*)) \
    X(9, FindGroupChange, int32_t, (TFSem*, TFRec*, int32_t row, int32_t level, int32_t*)) \
    X(10, FindRequired, int32_t, (TFSem*, TFRec*, int32_t buffer, int32_t* row, int32_t* column, \
                                  char16_t* columnName, int32_t updatableOnly, int32_t*)) \
    X(11, CreateResultSet, int32_t, (TFSem*, TFRec*, int32_t option, void** resultSet, int32_t*)) \
    X(12, SendResultSet, int32_t, (TFSem*, TFRec*, int32_t option, int32_t*)) \
    X(13, GetBandUnderMouse, int32_t, (TFSem*, TFWin*, char16_t** bandName, int32_t*)) \
    X(14, GetObjectUnderMouse, int32_t, (TFSem*, TFWin*, char16_t** objectName, int32_t*)) \
    X(15, GetChild, int32_t, (TFSem*, TFRec*, const char16_t* name, TFRec** child, intptr_t* childWindow)) \
    X(16, GetItemStatus, int32_t, (TFSem*, TFRec*, int32_t row, int32_t column, int32_t buffer, int32_t*)) \
    X(17, GetNextModifiedRowByWindow, int32_t, (TFSem*, TFWin*, int32_t row, int32_t buffer, int32_t*)) \
    X(18, GetNextModifiedRow, int32_t, (TFSem*, TFRec*, int32_t row, int32_t buffer, int32_t*)) \
    X(19, GetSQLSyntax, int32_t, (TFSem*, TFRec*, intptr_t*)) \
    X(20, GetUpdateSQLState, int32_t, (TFSem*, TFRec*, int32_t* row, int16_t* buffer)) \
    X(21, GetChangeBlob, int32_t, (TFSem*, TFRec*, void** blob, int32_t* size, int32_t option, int32_t*)) \
    X(22, GroupCalc, int32_t, (TFSem*, TFRec*, int32_t*)) \
    X(23, SaveToMemoryBlock, int32_t, (TFSem*, TFRec*, void** block, size_t* size, int32_t*)) \
    X(24, GetRowIdFromRow, int32_t, (TFSem*, TFRec*, int32_t row, int32_t buffer, int32_t*)) \
    X(25, GetRowFromRowId, int32_t, (TFSem*, TFRec*, int32_t id, int32_t buffer, int32_t*)) \
    X(26, ModifyByWindow, int32_t, (TFSem*, TFWin*, const char16_t* request, intptr_t*)) \
    X(27, Modify, int32_t, (TFSem*, TFRec*, const char16_t* request, intptr_t*)) \
    X(28, OleActivateItem, int32_t, (TFSem*, TFRec*, int32_t row, const char16_t* column, int32_t verb, int32_t*)) \
    X(29, ClearOriginalValues, int32_t, (TFSem*, TFRec*, int32_t*)) \
    X(30, SetItemStatus, int32_t, (TFSem*, TFRec*, int32_t row, int32_t column, int32_t buffer, int32_t status, \
                                   int32_t*)) \
    X(31, Position, int32_t, (TFSem*, TFRec*, const char16_t* name, const char16_t* band, int32_t toFront, \
                              int32_t*)) \
    X(32, SetSQLSyntax, int32_t, (TFSem*, TFRec*, const char16_t* text, int32_t*)) \
    X(33, ShareData, int32_t, (TFSem*, TFRec*, TFRec* other, int32_t*)) \
    X(34, ShareDataOff, int32_t, (TFSem*, TFRec*, int32_t*)) \
    X(35, DBCancel, int32_t, (TFSem*, TFRec*, int32_t*)) \
    X(36, GetDBError, int32_t, (TFSem*, TFRec*, char16_t* buffer, int32_t size, int32_t*)) \
    X(37, DeletedCount, int32_t, (TFSem*, TFRec*, int32_t*)) \
    X(38, DeleteRow, int32_t, (TFSem*, TFRec*, int32_t row, int32_t option, int32_t*)) \
    X(39, DeleteRowDefault, int32_t, (TFSem*, TFRec*, int32_t row, int32_t*)) \
    X(40, Filter, int32_t, (TFSem*, TFRec*)) \
    X(41, FilteredCount, int32_t, (TFSem*, TFRec*, int32_t*)) \
    X(42, GetBorderStyle, int32_t, (TFSem*, TFRec*, int32_t column, int32_t*)) \
    X(43, GetClickedColumn, int32_t, (TFSem*, TFRec*, int32_t*)) \
    X(44, GetClickedRow, int32_t, (TFSem*, TFRec*, int32_t*)) \
    X(45, GetColumnByWindow, int32_t, (TFSem*, TFWin*, int32_t*)) \
    X(46, GetColumn, int32_t, (TFSem*, TFRec*, int32_t*)) \
    X(47, GetColumnOption, int32_t, (TFSem*, TFRec*, intptr_t*)) \
    X(48, GetColumnFormat, int32_t, (TFSem*, TFRec*, int32_t column, char16_t** buffer, int32_t size)) \
    X(49, GetItemDateTimeByWindow, int32_t, (TFSem*, TFWin*, int32_t row, int32_t column, TFDateTime* value, \
                                             int32_t buffer, int32_t version, int32_t*)) \
    X(50, GetItemDateTime, int32_t, (TFSem*, TFRec*, int32_t row, int32_t column, TFDateTime* value, \
                                     int32_t buffer, int32_t version, int32_t*)) \
    X(51, GetItemDecimal, int32_t, (TFSem*, TFRec*, int32_t row, int32_t column, TFDecimal* value, \
                                    int32_t buffer, int32_t version, int32_t*)) \
    X(52, GetItemDouble, int32_t, (TFSem*, TFRec*, int32_t row, int32_t column, double* value, int32_t buffer, \
                                   int32_t version, int32_t*)) \
    X(53, GetItemString, int32_t, (TFSem*, TFRec*, int32_t row, int32_t column, char16_t** text, \
                                   uint32_t length, ZVHeap* heap, uint32_t group, int32_t*)) \
    X(54, GetItemStringByWindow, int32_t, (TFSem*, TFWin*, int32_t row, int32_t column, char16_t** text, \
                                           uint32_t length, ZVHeap* heap, uint32_t group, int32_t*)) \
    X(55, GetItemStringExDefault, int32_t, (TFSem*, TFRec*, int32_t row, int32_t column, int32_t buffer, \
                                            char16_t** text, uint32_t length, ZVHeap* heap, uint32_t group, \
                                            int32_t*)) \
    X(56, GetItemStringEx, int32_t, (TFSem*, TFRec*, int32_t row, int32_t column, int32_t buffer, \
                                     char16_t** text, uint32_t length, ZVHeap* heap, uint32_t group, \
                                     int32_t original, int32_t*)) \
    X(57, GetItemFormatted, int32_t, (TFSem*, TFRec*, int32_t row, int32_t column, char16_t** text, \
                                      uint32_t length, ZVHeap* heap, uint32_t group, int32_t*)) \
    X(58, GetRow, int32_t, (TFSem*, TFRec*, int32_t*)) \
    X(59, GetSelectedRow, int32_t, (TFSem*, TFRec*, int32_t row, int32_t*)) \
    X(60, GetSQLSelect, int32_t, (TFSem*, TFRec*, int32_t option, intptr_t*)) \
    X(61, GetText, int32_t, (TFSem*, TFRec*, char16_t* buffer, int32_t size, int32_t*)) \
    X(62, GetDBVendor, int32_t, (TFSem*, TFRec*, char16_t* buffer, int32_t size, int32_t*)) \
    X(63, GetDBLogId, int32_t, (TFSem*, TFRec*, char16_t* buffer, int32_t size, int32_t*)) \
    X(64, GetDBLogPass, int32_t, (TFSem*, TFRec*, char16_t* buffer, int32_t size, int32_t*)) \
    X(65, GetDBServer, int32_t, (TFSem*, TFRec*, char16_t* buffer, int32_t size, int32_t*)) \
    X(66, GetDBDatabase, int32_t, (TFSem*, TFRec*, char16_t* buffer, int32_t size, int32_t*)) \
    X(67, GetDBUserId, int32_t, (TFSem*, TFRec*, char16_t* buffer, int32_t size, int32_t*)) \
    X(68, GetDBDatabasePass, int32_t, (TFSem*, TFRec*, char16_t* buffer, int32_t size, int32_t*)) \
    X(69, GetDBParm, int32_t, (TFSem*, TFRec*, char16_t* buffer, int32_t size, int32_t*)) \
    X(70, GetValidate, int32_t, (TFSem*, TFRec*, int32_t column, char16_t* buffer, int32_t size, int32_t*)) \
    X(71, GetValue, int32_t, (TFSem*, TFRec*, int32_t column, int32_t index, char16_t* buffer, int32_t size, \
                              int32_t*)) \
    X(72, HasValueList, int32_t, (TFSem*, TFRec*, int32_t column, int32_t* flag, int32_t*)) \
    X(73, ImportFile, int32_t, (TFSem*, TFRec*, intptr_t first, intptr_t second, int32_t*)) \
    X(74, InsertRow, int32_t, (TFSem*, TFRec*, int32_t row, int32_t option, int32_t*)) \
    X(75, InsertRowDefault, int32_t, (TFSem*, TFRec*, int32_t row, int32_t*)) \
    X(76, IsSelected, int32_t, (TFSem*, TFRec*, int32_t row, int32_t*)) \
    X(77, GetMessageText, int32_t, (TFSem*, TFRec*, intptr_t*)) \
    X(78, SetDetailHeight, int32_t, (TFSem*, TFRec*, int32_t first, int32_t last, int32_t height, int32_t*)) \
    X(79, SetHTMLAction, int32_t, (TFSem*, TFRec*, intptr_t first, intptr_t second, int32_t*)) \
    X(80, Print, int32_t, (TFSem*, TFRec*, int32_t flag, int32_t*)) \
    X(81, SharedOperation554, int32_t, (TFSem*, intptr_t argument, int32_t*)) \
    X(82, SharedOperation550, int32_t, (TFSem*, intptr_t argument, int32_t*)) \
    X(83, PrintEx, int32_t, (TFSem*, TFRec*, int32_t flag, int32_t*)) \
    X(84, CancelPrint, int32_t, (TFSem*, TFRec*, int32_t*)) \
    X(85, PrintByControl, int32_t, (TFSem*, TFRec*, int32_t flag)) \
    X(86, RowsMove, int32_t, (TFSem*, TFRec*, int32_t first, int32_t last, int32_t buffer, TFRec* target, \
                              int32_t targetRow, int32_t targetBuffer, int32_t mode, int32_t*)) \
    X(87, RowsDiscardByWindow, int32_t, (TFSem*, TFWin*, int32_t first, int32_t last, int32_t buffer, int32_t*)) \
    X(88, RowsDiscard, int32_t, (TFSem*, TFRec*, int32_t first, int32_t last, int32_t buffer, int32_t*)) \
    X(89, RowCount, int32_t, (TFSem*, TFRec*, int32_t*)) \
    X(90, RowsChangedByWindow, int32_t, (TFSem*, TFWin*, int32_t*)) \
    X(91, RowsChanged, int32_t, (TFSem*, TFRec*, int32_t*)) \
    X(92, ReselectRow, int32_t, (TFSem*, TFRec*, int32_t row, int32_t*)) \
    X(93, ResetTransaction, int32_t, (TFSem*, TFRec*, int32_t*)) \
    X(94, Retrieve, int32_t, (TFSem*, TFRec*, int32_t redraw, const TFRetrieveArgBlock* arguments, int32_t*)) \
    X(95, ResetInk, int32_t, (TFSem*, TFRec*, const char16_t* name, int32_t row, int32_t*)) \
    X(96, RowCountInScope, int32_t, (TFSem*, TFRec*, int32_t*)) \
    X(97, SaveAs, int32_t, (TFSem*, TFRec*, int32_t type, const char16_t* fileName, int32_t headings, int32_t*)) \
    X(98, SaveAsAscii, int32_t, (TFSem*, TFRec*, const char16_t* fileName, const char16_t* separator, \
                                 const char16_t* quote, const char16_t* lineEnd, int32_t headings, int32_t*)) \
    X(99, SaveAsFormatted, int32_t, (TFSem*, TFRec*, const char16_t* fileName, const char16_t* separator, \
                                     const char16_t* quote, const char16_t* lineEnd, int32_t headings, \
                                     int32_t encoding, int32_t*)) \
    X(100, InkItemExchange, int32_t, (TFSem*, TFRec*, const char16_t* name, int32_t row, intptr_t first, \
                                      intptr_t second, intptr_t third, int32_t*)) \
    X(101, GetBlobItem, int32_t, (TFSem*, TFRec*, const char16_t* name, int32_t row, void** block, int32_t*)) \
    X(102, InkItemExchangeRedraw, int32_t, (TFSem*, TFRec*, const char16_t* name, int32_t row, intptr_t first, \
                                            intptr_t second, intptr_t third, int32_t*)) \
    X(103, Scroll, int32_t, (TFSem*, TFRec*, int32_t code, int32_t value, int32_t*)) \
    X(104, SelectRow, int32_t, (TFSem*, TFRec*, int32_t row, int32_t select, int32_t*)) \
    X(105, SetBorderStyle, int32_t, (TFSem*, TFRec*, int32_t column, int32_t border, int32_t*)) \
    X(106, SetColumnByWindow, int32_t, (TFSem*, TFWin*, int32_t column, int32_t*)) \
    X(107, SetColumn, int32_t, (TFSem*, TFRec*, int32_t column, int32_t*)) \
    X(108, SetFilter, int32_t, (TFSem*, TFRec*, const char16_t* text, int32_t*)) \
    X(109, SetFormat, int32_t, (TFSem*, TFRec*, int32_t column, const char16_t* format, int32_t*)) \
    X(110, SetChanges, int32_t, (TFSem*, TFRec*, const void* blob, int32_t size, int32_t option, int32_t*)) \
    X(111, CreateFromMemoryBlock, int32_t, (TFSem*, TFRec*, const void* block, size_t size, IStorage** storage, \
                                            TFRec** newRecord, int32_t*)) \
    X(112, CreateFromMemoryBlockWithWindow, int32_t, (TFSem*, TFRec*, TFWin* model, const void* block, \
                                                      size_t size, int32_t dataStore, int32_t option, \
                                                      uintptr_t hostWord1, uintptr_t hostWord2, \
                                                      IStorage** storage, TFRec** newRecord, TFWin** window, \
                                                      int32_t*)) \
    X(113, SetItemDefault, int32_t, (TFSem*, TFRec*, int32_t row, int32_t column, const void* value, \
                                     int32_t kind, int32_t*)) \
    X(114, SetItem, int32_t, (TFSem*, TFRec*, int32_t row, int32_t column, const void* value, int32_t kind, \
                              int32_t option, int32_t*)) \
    X(115, SetItemFromText, int32_t, (TFSem*, TFRec*, int32_t row, int32_t column, const char16_t* text, \
                                      int32_t option, int32_t*)) \
    X(116, SetRowByWindow, int32_t, (TFSem*, TFWin*, int32_t row, int32_t*)) \
    X(117, SetRow, int32_t, (TFSem*, TFRec*, int32_t row, int32_t*)) \
    X(118, SetSQLSelect, int32_t, (TFSem*, TFRec*, const char16_t* text, int32_t*)) \
    X(119, SetSort, int32_t, (TFSem*, TFRec*, const char16_t* text, int32_t*)) \
    X(120, SetColumnAt, int32_t, (TFSem*, TFRec*, int32_t row, int32_t column, int32_t*)) \
    X(121, SetText, int32_t, (TFSem*, TFRec*, const char16_t* text, int32_t*)) \
    X(122, SetTransactionFields, int32_t, (TFSem*, TFRec*, const char16_t* database, const char16_t* vendor, \
                                           const char16_t* databasePassword, const char16_t* logId, \
                                           const char16_t* logPassword, const char16_t* server, \
                                           const char16_t* userId, const char16_t* parameters, int32_t*)) \
    X(123, SetTransaction, int32_t, (TFSem*, TFRec*, ZVDbiTransaction* transaction, int32_t*)) \
    X(124, SetValidate, int32_t, (TFSem*, TFRec*, int32_t column, const char16_t* rule, int32_t*)) \
    X(125, SetValue, int32_t, (TFSem*, TFRec*, int32_t column, int32_t index, const char16_t* value, int32_t*)) \
    X(126, Sort, int32_t, (TFSem*, TFRec*, int32_t*)) \
    X(127, Update, int32_t, (TFSem*, TFRec*, int32_t skipAccept, int32_t keepStatuses, int32_t*)) \
    X(128, SetRowFocusIndicatorBitmap, int32_t, (TFSem*, TFRec*, int32_t option, uintptr_t indicator, int32_t*)) \
    X(129, SetRowFocusIndicator, int32_t, (TFSem*, TFRec*, int32_t option, uintptr_t indicator, int32_t*)) \
    X(130, IsItemNull, int32_t, (TFSem*, TFRec*, int32_t row, int32_t column, int32_t buffer, int32_t original, \
                                 int32_t* flag, int32_t*)) \
    X(131, SetItemNull, int32_t, (TFSem*, TFRec*, int32_t row, int32_t column, int32_t*)) \
    X(132, DescribeObjectByName, int32_t, (TFSem*, TFRec*, const char16_t* name, char16_t* text, \
                                           int32_t capacity, int32_t*)) \
    X(133, DescribeColumnObject, int32_t, (TFSem*, TFRec*, int32_t column, char16_t* text, int32_t capacity, \
                                           int32_t*)) \
    X(134, GetTabSequence, int32_t, (TFSem*, TFRec*, const char16_t* name, int16_t* sequence, int32_t*)) \
    X(135, SetItemDecimalText, int32_t, (TFSem*, TFRec*, int32_t row, int32_t column, const char16_t* text, \
                                         int32_t option, int32_t*)) \
    X(136, PrintProxy, int32_t, (TFSem*, TFRec*, int32_t flag, int32_t*)) \
    X(137, Expand, int32_t, (TFSem*, TFRec*, int32_t row, int32_t level, int32_t*)) \
    X(138, Collapse, int32_t, (TFSem*, TFRec*, int32_t row, int32_t level, int32_t*)) \
    X(139, ExpandAll, int32_t, (TFSem*, TFRec*, int32_t*)) \
    X(140, CollapseAll, int32_t, (TFSem*, TFRec*, int32_t*)) \
    X(141, ExpandAllChildren, int32_t, (TFSem*, TFRec*, int32_t row, int32_t level, int32_t*)) \
    X(142, CollapseAllChildren, int32_t, (TFSem*, TFRec*, int32_t row, int32_t level, int32_t*)) \
    X(143, ExpandLevel, int32_t, (TFSem*, TFRec*, int32_t level, int32_t*)) \
    X(144, CollapseLevel, int32_t, (TFSem*, TFRec*, int32_t level, int32_t*)) \
    X(145, IsExpanded, int32_t, (TFSem*, TFRec*, int32_t row, int32_t level, int32_t* expanded, int32_t*)) \
    X(146, SelectTreeNode, int32_t, (TFSem*, TFRec*, int32_t row, int32_t level, int32_t select, int32_t*)) \
    X(147, SetWebServiceConnection, int32_t, (TFSem*, TFRec*, const void* settings, int32_t*)) \
    X(148, GetWindow, int32_t, (TFSem*, TFRec*, intptr_t* window)) \
    TF_RICH_TEXT_SLOTS(X) \
    X(177, CallWindowProc, int32_t, (TFSem*, TFRec*, uint32_t message, uintptr_t wParam, intptr_t lParam, \
                                     intptr_t*)) \
    X(178, TransactionClosing, int32_t, (TFSem*, TFRec*, uint32_t code, uint32_t message, \
                                         ZVDbiTransaction* transaction, uintptr_t fourth, int32_t*)) \
    X(179, Destroy, int32_t, (TFSem*, uint32_t flag))

constexpr int TF_SEMANTIC_SLOT_COUNT = 180;

// The table of the semantic slots, in slot order.
struct IZV_TF_SemanticFunctionTable {
    TF_SEMANTIC_SLOTS(TF_TABLE_MEMBER)
};

// The object the host holds: one pointer to its table.
struct IZV_TF_SemanticFunctions {
    const IZV_TF_SemanticFunctionTable* table;
};

// Makes the object from the host's global allocator; null when that fails. The host
// releases it through slot 0.
TF_EXPORT IZV_TF_SemanticFunctions* CreateSemanticFunctions();
