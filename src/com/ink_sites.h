/*
 * The ink site manager: a report's ink pictures, one item per row of an ink
 * picture's column (model/ink_item.h) and one ink container per column, made for
 * the first row and shared by every row's item. Items are fetched by their key
 * clause while rows are retrieved (the ink, then the background picture named by
 * `backimage`), their changed ink stored after their row was written (the
 * background never), painted by the container, and loaded from report files. The
 * container is placed over a row when the user clicks it or a script works on it,
 * takes the object's ink settings as properties and its pointer as a code. When
 * the host cannot make an ink picture, ink stays unavailable for the process: items
 * are made empty and nothing is placed, closed or loaded.
 */
#pragma once
#include <cstdint>
#include <string>

#include "platform/win32_types.h"

class TFDataBuffer;
struct TFAttrValue;
struct TFInkItem;
struct TFInkPicRecord;
struct TFObjectRecord;
struct TFReportRecord;
struct ZVDbiTransaction;

// Whether an ink container could not be made: set once for the process.
bool tfInkUnavailable();
void tfSetInkUnavailable();

class TFInkSiteManager {
public:
    explicit TFInkSiteManager(TFReportRecord* record) : record_(record) {}

    // Each ink picture column of the primary row (column 0: every one) fetched; 1.
    // A database error is the blob sites' to report.
    int FetchRow(ZVDbiTransaction* transaction, uint32_t row, uint16_t column);
    // The changed inks of the row written back: 1, or 0 with error -4 in the
    // transaction and `statement` "UPDATEBLOB " and what was built. An ink file that
    // cannot be read fails the row and leaves the stored ink as it is.
    int StoreRow(ZVDbiTransaction* transaction, TFDataBuffer* rows, uint32_t row, uint16_t column,
                 std::u16string* statement);
    // The bytes (null: none) become the fresh item's ink and background; 1, or 0
    // when a file could not be made for them.
    int LoadItem(TFInkItem* item, const uint8_t* ink, uint32_t inkCount, const uint8_t* background,
                 uint32_t backgroundCount);
    // The block {u32 n, n bytes} (null: no ink) becomes the item's ink; 1, or 0
    // without item or table.
    int SetItemData(TFInkItem* item, void* block);
    void PaintObject(TFInkPicRecord* object, HDC dc, const RECT& rect, const RECT* clip, int32_t row);
    void PositionSite(TFObjectRecord* object, int32_t row, uint16_t column, int32_t code);
    static int32_t CallInkOperation(TFInkItem* item, intptr_t a, intptr_t b, intptr_t c);
    static int32_t CallInkEditOperation(TFInkItem* item, intptr_t a, intptr_t b, intptr_t c);
    void DeactivateAll();
    void DeactivateSite(uint32_t container);
    void SetPointer(TFObjectRecord* object, int32_t row, uint32_t id);
    // A changed setting of the object sent to its column's container.
    void SetProperty(TFInkPicRecord* object, uint32_t id, int32_t value);
    static int32_t PointerCode(TFReportRecord* record, TFAttrValue* pointer);
    static void ReleaseItem(TFInkItem* item);
    void CloseAll();

    // A new zero-filled item of the column's row on the report's heap.
    TFInkItem* NewItem(uint16_t column, int32_t row, uint16_t buffer);
    // The ink picture object that shows the column, or null.
    TFInkPicRecord* ObjectOf(uint16_t column) const;

private:
    // The first row's shared container made and given the object's settings: the
    // initialisation's answer, 0 when the item has one, negative on failure (ink is
    // unavailable from then on).
    int32_t CreateSite(TFInkItem* item, TFInkPicRecord* object);
    void ApplyProperties(uint32_t container, TFInkPicRecord* object);
    // The item gets the first primary row's container, or its own for the first row.
    bool ShareContainer(TFInkItem* item, TFInkPicRecord* object, uint32_t row);
    bool KeepInk(TFInkItem* item, const uint8_t* bytes, uint32_t count);
    bool KeepBackground(TFInkItem* item, const uint8_t* bytes, uint32_t count);

    TFReportRecord* record_;
};
