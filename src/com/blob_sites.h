/*
 * The blob site manager: a report's table-blob objects, one item per row that has
 * data (model/blob_item.h). Items are fetched by their key clause while rows are
 * retrieved and stored after their row was written, painted with their server's
 * picture, opened in place (made from the object's template or class when the row
 * has none), saved into their file when the server reports a change, renumbered
 * when rows move and released with their rows. The manager keeps no state of its
 * own: everything lies in the items.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32_types.h"

class TFDataBuffer;
struct TFBlobItem;
struct TFReportRecord;
struct TFTableColumn;
struct TFTableBlobRecord;
struct ZVDbiTransaction;

// The part of a column's database name after its last ".": the name the blob
// statements take.
std::u16string tfBlobColumnPart(const TFTableColumn& column);
// Writes one changed value of a blob column by update-blob into the row the object's
// key clause picks for row `row`, the bytes `readBytes` gives: 1, or 0 with the
// statement shown in `statement` ("UPDATEBLOB ", the column, " FROM ", the table and
// the clause) and error -4 in the transaction: the message of a missing row or the
// database's, or, when `readBytes` fails, one naming `file`, since an empty value
// would destroy what the database holds. A key clause that cannot be written fails
// too, the transaction saying why.
int tfBlobStoreValue(TFReportRecord* record, ZVDbiTransaction* transaction, const char16_t* keyClause,
                     const char16_t* table, const TFTableColumn& column, const TFDataBuffer& rows, uint32_t row,
                     const std::function<bool(std::vector<uint8_t>*)>& readBytes, const char16_t* file,
                     std::u16string* statement);

class TFBlobSiteManager {
public:
    explicit TFBlobSiteManager(TFReportRecord* record) : record_(record) {}

    // Each table-blob column of the primary row (column 0: every one) fetched: 1,
    // or 0 at the first database error (left in the transaction).
    int FetchRow(ZVDbiTransaction* transaction, uint32_t row, uint16_t column);
    // The changed items of the row written back: 1, or 0 with error -4 in the
    // transaction and `statement` "UPDATEBLOB " and what was built.
    int StoreRow(ZVDbiTransaction* transaction, TFDataBuffer* rows, uint32_t row, uint16_t column,
                 std::u16string* statement);
    // The block {u32 n, n bytes} loaded into a new container of the item and its
    // data written into the item's file: 1, else 0.
    int LoadItem(TFTableBlobRecord* object, TFBlobItem* item, const void* block);
    void PaintObject(TFTableBlobRecord* object, HDC dc, const RECT& rect, const RECT* clip, int32_t row);
    // 0, or the host's negative answer to the activation.
    int32_t ActivateObject(TFTableBlobRecord* object, int32_t row, uint16_t column);
    void SaveObjectData(TFBlobItem* item, int mark);
    // The container of the primary row's item takes the object's client name
    // evaluated for that row again; rows without an item or container are skipped.
    void UpdateClientName(int32_t row, TFTableBlobRecord* object);
    void RenumberItems(bool withFilter);
    void CloseAll();
    static void ReleaseItem(TFBlobItem* item);

    // A new zero-filled item of the column's row with a file of its own; null when
    // no file could be made.
    TFBlobItem* NewItem(uint16_t column, int32_t row, uint16_t buffer);
    // Whether an item of the report's rows is this one (renumbered on the way).
    bool Holds(const TFBlobItem* item);
    // The table-blob object that shows the column, or null.
    TFTableBlobRecord* ObjectOf(uint16_t column) const;

private:
    std::u16string ClientName(TFTableBlobRecord* object, int32_t row);
    bool LoadFileIntoObject(TFBlobItem* item);

    TFReportRecord* record_;
};
