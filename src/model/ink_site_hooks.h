/*
 * What the ink site manager (src/com) does for the layers below it: a row's ink
 * pictures fetched while rows are retrieved and stored after the row was written,
 * painted, the shared ink container placed over a row (a click, a script's ink
 * operation) and closed, the two script ink operations, a new ink taken into an
 * item, an item made from the bytes of a report file or change blob, a changed ink
 * setting sent to the column's container, the pointer over a picture, items freed
 * with their rows and everything closed before a retrieve and with the control.
 * The manager's files place these calls when the engine is loaded.
 */
#pragma once
#include <cstdint>
#include <string>

#include "platform/win32_types.h"

class TFDataBuffer;
struct TFInkItem;
struct TFInkPicRecord;
struct TFObjectRecord;
struct TFReportRecord;
struct ZVDbiTransaction;

struct TFInkSiteHooks {
    int (*fetchRow)(TFReportRecord* record, ZVDbiTransaction* transaction, uint32_t row, uint16_t column);
    int (*storeRow)(TFReportRecord* record, ZVDbiTransaction* transaction, TFDataBuffer* rows, uint32_t row,
                    uint16_t column, std::u16string* statement);
    void (*paint)(TFReportRecord* record, TFInkPicRecord* object, HDC dc, const RECT* rect, const RECT* clip,
                  int32_t row);
    void (*positionSite)(TFReportRecord* record, TFObjectRecord* object, int32_t row, uint16_t column, int32_t code);
    int32_t (*operation)(TFInkItem* item, bool edit, intptr_t a, intptr_t b, intptr_t c);
    int (*setItemData)(TFInkItem* item, void* block);
    TFInkItem* (*fromBytes)(TFReportRecord* record, uint16_t column, int32_t row, uint16_t buffer,
                            const uint8_t* ink, uint32_t inkCount, const uint8_t* background,
                            uint32_t backgroundCount);
    void (*setProperty)(TFReportRecord* record, TFInkPicRecord* object, uint32_t id, int32_t value);
    void (*setPointer)(TFReportRecord* record, TFObjectRecord* object, int32_t row, uint32_t id);
    void (*release)(TFInkItem* item);
    void (*deactivateAll)(TFReportRecord* record);
    void (*closeAll)(TFReportRecord* record);
};

// The calls in place, for the ink site manager to fill when the engine is loaded.
TFInkSiteHooks& tfPlacedInkSiteHooks();

// Whether the report's table has a blob column shown by an ink picture: the
// operations below have nothing to do in a report without one.
bool tfHasInkPictures(const TFReportRecord* record);

// Each ink picture column of the primary row (column 0: every one) fetched; 1.
int tfInkFetchRow(TFReportRecord* record, ZVDbiTransaction* transaction, uint32_t row, uint16_t column);
// The changed inks of the row written back after its statement went: 1, or 0 with
// error -4 in the transaction and the statement text beginning "UPDATEBLOB ".
int tfInkStoreRow(TFReportRecord* record, ZVDbiTransaction* transaction, TFDataBuffer* rows, uint32_t row,
                  uint16_t column, std::u16string* statement);
// The primary row's ink drawn into `rect` (client coordinates of `dc`) unless it
// lies outside `clip` (null: no clipping).
void tfInkPaintObject(TFReportRecord* record, TFInkPicRecord* object, HDC dc, const RECT* rect, const RECT* clip,
                      int32_t row);
// The column's ink container placed over the primary row (from 0): code 1 a click
// or the redrawing script operation, 98 the other script operation.
void tfInkPositionSite(TFReportRecord* record, TFObjectRecord* object, int32_t row, uint16_t column, int32_t code);
// A script ink operation on the item's container (`edit`: the redrawing one): the
// host's answer, 0 without item or container.
int32_t tfInkOperation(TFInkItem* item, bool edit, intptr_t a, intptr_t b, intptr_t c);
// The block {u32 n, n bytes} (or null for no ink) becomes the item's ink, owned by
// the item; the item changes and its row is modified. 1, or 0 without item.
int tfInkSetItemData(TFInkItem* item, void* block);
// A new item holding the bytes of an ink and its background (none when null);
// null when no file could be made for them.
TFInkItem* tfInkItemFromBytes(TFReportRecord* record, uint16_t column, int32_t row, uint16_t buffer,
                              const uint8_t* ink, uint32_t inkCount, const uint8_t* background,
                              uint32_t backgroundCount);
// A changed ink setting (property `id`) sent to the column's container.
void tfInkSetProperty(TFReportRecord* record, TFInkPicRecord* object, uint32_t id, int32_t value);
// The pointer code of the object's pointer sent to the container of the row's
// item (property 34 only).
void tfInkSetPointer(TFReportRecord* record, TFObjectRecord* object, int32_t row, uint32_t id);
// The item's files removed and its container told; the item itself stays the
// caller's to free.
void tfInkReleaseItem(TFInkItem* item);
// Every ink container of the report asked to close.
void tfInkDeactivateAll(TFReportRecord* record);
// Every primary item freed and every ink container of the report released.
void tfInkCloseAll(TFReportRecord* record);
