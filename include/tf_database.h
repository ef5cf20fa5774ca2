/*
 * A report's database side at the exported interface: the host's transaction, the
 * retrieve, cancelling, the last error, the eight connection texts and the statement
 * a statement event (0x90F) is about to send. Texts are copied as wcsncpy copies.
 * A window without a report answers -5 in the export's width.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct HWND__;
struct ZVDbiTransaction;

// Gives the report the host's transaction (null: none); it stays the host's: 0.
TF_EXPORT int16_t tfSetTrans(HWND__* window, ZVDbiTransaction* transaction);
// Cancels a running retrieve, then forgets the transaction: 0.
TF_EXPORT int16_t tfResetTrans(HWND__* window);
// Cancels the running retrieve (1), -3 when no retrieve statement is open.
TF_EXPORT int16_t tfDBCancel(HWND__* window);
// Retrieves with the arguments of `arguments` (a TFRetrieveArgBlock, tf_retrieve.h,
// or null) and redraw on when `redraw` is nonzero: the primary row count, -1 on
// failure, -2 while a retrieve runs, -9 when the retrieve-start event refused.
TF_EXPORT int32_t tfRetrieve(HWND__* window, const void* arguments, int32_t redraw);
// The last database error: its code, and its text into the buffer.
TF_EXPORT int32_t tfGetDBError(HWND__* window, char16_t* buffer, int32_t length);
TF_EXPORT int16_t tfGetDBErrorLength(HWND__* window);
// The connection texts (only for select and procedure sources; -5 for the others).
TF_EXPORT int16_t tfGetDBvendor(HWND__* window, char16_t* buffer, int32_t length);
TF_EXPORT int16_t tfGetDBlogid(HWND__* window, char16_t* buffer, int32_t length);
TF_EXPORT int16_t tfGetDBlogpass(HWND__* window, char16_t* buffer, int32_t length);
TF_EXPORT int16_t tfGetDBserver(HWND__* window, char16_t* buffer, int32_t length);
TF_EXPORT int16_t tfGetDBdatabase(HWND__* window, char16_t* buffer, int32_t length);
TF_EXPORT int16_t tfGetDBuserid(HWND__* window, char16_t* buffer, int32_t length);
TF_EXPORT int16_t tfGetDBdatabasepass(HWND__* window, char16_t* buffer, int32_t length);
TF_EXPORT int16_t tfGetDBparm(HWND__* window, char16_t* buffer, int32_t length);
TF_EXPORT int16_t tfGetDBvendorLength(HWND__* window);
TF_EXPORT int16_t tfGetDBlogidLength(HWND__* window);
TF_EXPORT int16_t tfGetDBlogpassLength(HWND__* window);
TF_EXPORT int16_t tfGetDBserverLength(HWND__* window);
TF_EXPORT int16_t tfGetDBdatabaseLength(HWND__* window);
TF_EXPORT int16_t tfGetDBuseridLength(HWND__* window);
TF_EXPORT int16_t tfGetDBdatabasepassLength(HWND__* window);
TF_EXPORT int16_t tfGetDBparmLength(HWND__* window);
TF_EXPORT int16_t tfSetDBvendor(HWND__* window, const char16_t* text);
TF_EXPORT int16_t tfSetDBlogid(HWND__* window, const char16_t* text);
TF_EXPORT int16_t tfSetDBlogpass(HWND__* window, const char16_t* text);
TF_EXPORT int16_t tfSetDBserver(HWND__* window, const char16_t* text);
TF_EXPORT int16_t tfSetDBdatabase(HWND__* window, const char16_t* text);
TF_EXPORT int16_t tfSetDBuserid(HWND__* window, const char16_t* text);
TF_EXPORT int16_t tfSetDBdatabasepass(HWND__* window, const char16_t* text);
TF_EXPORT int16_t tfSetDBparm(HWND__* window, const char16_t* text);
// The statement the running statement event is about to send (null when none runs),
// and its replacement: 1, or -5 when no statement event runs.
TF_EXPORT const char16_t* tfSQLGetSyntax(HWND__* window);
TF_EXPORT int16_t tfSQLSetSyntax(HWND__* window, const char16_t* text);
// During an update's events: the buffer (0 primary, 1 delete, 2 filter) and the row
// (from 1) of the statement being sent; 0 while no update runs.
TF_EXPORT int16_t tfUpdateSQLGetQ(HWND__* window);
TF_EXPORT int32_t tfUpdateSQLGetRow(HWND__* window);
