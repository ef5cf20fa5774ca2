/*
 * Saving a report as a compiled definition image: the save context registers one
 * block per record, array and text (keyed by the pointer, so a thing referred to
 * twice is one block), numbers the blocks from 1 in the order of registration and
 * writes each record field by field through its layout (image_layout.h). The live
 * report is only read.
 */
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "definition/image_layout.h"
#include "host/shr/heap.h"

struct TFBandRecord;
struct TFExprNode;
struct TFFontRecord;
struct TFGroupRecord;
struct TFLinkBlock;
struct TFObjectRecord;
struct TFReportRecord;
struct TFTableBlock;
struct TFWebServiceSource;
struct ZVRefString;

// One registered block. Its bytes are on the save's heap and group, four bytes after
// the start of their heap block, so that the block's length can be written before
// them in one piece.
struct TFImageBlock {
    TFImageBlockKind kind;
    uint32_t size;
    uint8_t* bytes;
};

// Thrown when the report holds something the image cannot keep; the save fails.
struct TFImageUnsavable {};

class TFImageSaveContext {
public:
    // Blocks go on the heap and group (a group of their own, freed by the caller);
    // `expected` sizes the table of registered pointers.
    TFImageSaveContext(ZVHeap* heap, ZVGroup group, size_t expected);

    struct Registered {
        uint32_t number;
        uint8_t* bytes;      // zero-filled; null when the block existed
        bool existed;
    };
    // The block of `key` (a new block of the kind and size when the key is new; a
    // null key always makes a new one).
    Registered registerBlock(const void* key, TFImageBlockKind kind, uint32_t size);

    // Block numbers of what these point to (0 for null).
    uint32_t saveString(const char16_t* text);
    uint32_t saveCounted(const ZVRefString* text);
    uint32_t saveNode(const TFExprNode* node);
    uint32_t saveFont(const TFFontRecord* font);
    uint32_t saveLink(const TFLinkBlock* link);
    uint32_t saveWebService(const TFWebServiceSource* source);

    // Writes the fields of the layout that name a member of the record.
    void writeFields(const TFImageLayout& layout, const void* record, uint8_t* bytes);

    static void putU16(uint8_t* bytes, uint32_t offset, uint16_t v);
    static void putU32(uint8_t* bytes, uint32_t offset, uint32_t v);

    ZVHeap* heap() const { return heap_; }
    ZVGroup group() const { return group_; }
    const std::vector<TFImageBlock>& blocks() const { return blocks_; }

    // Binary block `index` (from 1) holds the bytes, which stay where they are until
    // the stream is written; numbers no block takes are written empty.
    void putBinaryBlock(uint32_t index, const uint8_t* bytes, uint32_t size);
    const std::vector<TFImageBlock>& binaryBlocks() const { return binary_; }

private:
    ZVHeap* heap_;
    ZVGroup group_;
    std::unordered_map<const void*, uint32_t> numbers_;
    std::vector<TFImageBlock> blocks_;
    std::vector<TFImageBlock> binary_;
};

// The savers of the report's parts; each answers the block number of what it saved.
uint32_t tfImageSaveReport(TFImageSaveContext& ctx, const TFReportRecord* record);
uint32_t tfImageSaveTable(TFImageSaveContext& ctx, const TFTableBlock* table);
// A list of bands linked through next (one band alone when it has no next).
uint32_t tfImageSaveBands(TFImageSaveContext& ctx, const TFBandRecord* first);
uint32_t tfImageSaveGroups(TFImageSaveContext& ctx, const TFGroupRecord* first);
// The report's XML settings: its XML export list (with its templates) and import list.
uint32_t tfImageSaveXMLExport(TFImageSaveContext& ctx, const TFReportRecord* record);
uint32_t tfImageSaveXMLImport(TFImageSaveContext& ctx, const TFReportRecord* record);
// The PDF export settings, 0 without them.
uint32_t tfImageSaveExportPDF(TFImageSaveContext& ctx, const TFReportRecord* record);
// The tree settings with their levels, 0 without them.
uint32_t tfImageSaveTree(TFImageSaveContext& ctx, const TFReportRecord* record);
// The rich-text settings with their two field lists, 0 without them.
uint32_t tfImageSaveRichText(TFImageSaveContext& ctx, const TFReportRecord* record);
// The web settings blocks into the report's bytes (htmltable at 840, the others at
// 852 to 872); the run-time switches are not saved.
void tfImageSaveWebBlocks(TFImageSaveContext& ctx, const TFReportRecord* record, uint8_t* reportBytes);
// The object list of a band, whose block number the objects keep; `last` gets the
// number of the last object.
uint32_t tfImageSaveObjects(TFImageSaveContext& ctx, const TFObjectRecord* first, uint32_t band, uint32_t* last);
