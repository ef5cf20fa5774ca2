/*
 * What the blob site manager (src/com) does for the layers below it: a row's
 * table-blob objects fetched while rows are retrieved and stored after the row was
 * written, an object painted and opened, a change of its data saved into its item,
 * items renumbered after rows moved, released with their rows, made from the bytes
 * of a report file or change blob, and all closed with the control. The OLE files
 * place these calls when the engine is loaded.
 */
#pragma once
#include <cstdint>
#include <string>

#include "platform/win32_types.h"

class TFDataBuffer;
struct TFBlobItem;
struct TFReportRecord;
struct TFTableBlobRecord;
struct ZVDbiTransaction;

struct TFBlobSiteHooks {
    int (*fetchRow)(TFReportRecord* record, ZVDbiTransaction* transaction, uint32_t row, uint16_t column);
    int (*storeRow)(TFReportRecord* record, ZVDbiTransaction* transaction, TFDataBuffer* rows, uint32_t row,
                    uint16_t column, std::u16string* statement);
    void (*paint)(TFReportRecord* record, TFTableBlobRecord* object, HDC dc, const RECT* rect, const RECT* clip,
                  int32_t row);
    int32_t (*activate)(TFReportRecord* record, TFTableBlobRecord* object, int32_t row, uint16_t column);
    void (*saveObjectData)(TFReportRecord* record, TFBlobItem* item, int mark);
    void (*renumber)(TFReportRecord* record, bool withFilter);
    void (*updateClientName)(TFReportRecord* record, int32_t row, TFTableBlobRecord* object);
    void (*release)(TFBlobItem* item);
    TFBlobItem* (*fromBytes)(TFReportRecord* record, uint16_t column, int32_t row, uint16_t buffer,
                             const uint8_t* bytes, uint32_t count);
    void (*closeAll)(TFReportRecord* record);
};

// The calls in place, for the OLE layer to fill when the engine is loaded.
TFBlobSiteHooks& tfPlacedBlobSiteHooks();

// Whether the report's table has a blob column shown by a table-blob object: the
// operations below have nothing to do in a report without one.
bool tfHasTableBlobs(const TFReportRecord* record);

// The table-blob objects of the primary row (column 0: every column) fetched by
// their key clauses: 1, or 0 on a database error (left in the transaction).
int tfBlobFetchRow(TFReportRecord* record, ZVDbiTransaction* transaction, uint32_t row, uint16_t column);
// The changed items of the row written back after its statement went: 1, or 0 with
// error -4 in the transaction and the statement text beginning "UPDATEBLOB ".
int tfBlobStoreRow(TFReportRecord* record, ZVDbiTransaction* transaction, TFDataBuffer* rows, uint32_t row,
                   uint16_t column, std::u16string* statement);
// The object of the primary row drawn into `rect` (client coordinates of `dc`),
// unless it lies outside `clip` (null: no clipping).
void tfBlobPaintObject(TFReportRecord* record, TFTableBlobRecord* object, HDC dc, const RECT* rect, const RECT* clip,
                       int32_t row);
// The object of the primary row (from 0) opened in place, made first from its
// template or class when the row has none: 0, or the host's negative answer.
int32_t tfBlobActivateObject(TFReportRecord* record, TFTableBlobRecord* object, int32_t row, uint16_t column);
// The object's current data written into the item's file; with `mark` the item
// becomes changed and its row modified. An item the report's rows no longer hold
// (a message that came after its row went) is left alone.
void tfBlobSaveObjectData(TFReportRecord* record, TFBlobItem* item, int mark);
// Every item takes the row and buffer where it lies now (the filter buffer's too
// when asked).
void tfBlobRenumberItems(TFReportRecord* record, bool withFilter);
// The container of the primary row's item takes the object's client name as it
// evaluates for the row now (an object invalidated for a row may show another).
void tfBlobUpdateClientName(TFReportRecord* record, int32_t row, TFTableBlobRecord* object);
// The item's container released and its file removed; the item itself stays the
// caller's to free.
void tfBlobReleaseItem(TFBlobItem* item);
// A new item holding the bytes (a report file's or change blob's), its object
// loaded from them; null when no file could be made for them.
TFBlobItem* tfBlobItemFromBytes(TFReportRecord* record, uint16_t column, int32_t row, uint16_t buffer,
                                const uint8_t* bytes, uint32_t count);
// The containers of every primary item released and all rows discarded.
void tfBlobCloseAll(TFReportRecord* record);
