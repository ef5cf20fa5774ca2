/*
 * Loading a compiled definition image: the load context holds the image's blocks and
 * rebuilds records from them on the heap that receives the report, field by field
 * through the layouts (image_layout.h), in the image's byte order.
 *
 * Nothing in an image is trusted. Every block number is checked against the count,
 * every block against the size its kind gives, every count against its block and
 * every text for its terminator; a block is of one kind only, lists and expression
 * trees may not loop, and a record that belongs to one holder (a band, group, layout
 * object, edit record ...) may not have two. What does not hold together refuses the
 * whole image: the loader throws TFImageRefused and the caller destroys the heap with
 * everything made so far.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "definition/image_layout.h"
#include "host/shr/heap.h"

struct TFAttrValue;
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

// Thrown when the image does not hold together.
struct TFImageRefused {};

// One block of an image as it was read.
struct TFImageBlockBytes {
    const uint8_t* bytes;
    uint32_t size;
};

class TFImageLoadContext {
public:
    // The blocks (numbered from 1) read from an image in the other byte order when
    // `swapped`; records go on the heap and group.
    TFImageLoadContext(ZVHeap* heap, ZVGroup group, std::vector<TFImageBlockBytes> blocks, bool swapped);

    // A block in use: its bytes, once checked against its kind's shape.
    struct Block {
        const uint8_t* bytes = nullptr;
        uint32_t size = 0;
        TFImageBlockKind kind = TF_IMAGE_UNUSED;
        uint8_t state = 0;       // 0 not loaded, 1 being loaded, 2 loaded
        void* loaded = nullptr;  // the record made from it
    };
    // The block of the number as a block of the kind; null for 0. Refuses a number
    // past the count, a block of another kind and one whose size its shape does not
    // give.
    Block* block(uint32_t number, TFImageBlockKind kind);
    // The same for a record with one holder: a block loaded before refuses the image.
    Block* ownBlock(uint32_t number, TFImageBlockKind kind);

    // Fields in the image's byte order.
    uint16_t u16(const uint8_t* bytes, uint32_t offset) const;
    uint32_t u32(const uint8_t* bytes, uint32_t offset) const;

    // Reads the fields of the layout that name a member into the record.
    void readFields(const TFImageLayout& layout, const uint8_t* bytes, void* record);

    // What a block number stands for (null for 0).
    char16_t* loadString(uint32_t number);
    ZVRefString* loadCounted(uint32_t number);
    TFExprNode* loadNode(uint32_t number);
    // A node that must be an attribute value the field's class takes; a value held
    // twice must carry its shared mark.
    TFAttrValue* loadAttr(uint32_t number, TFAttrClass attrClass);
    TFFontRecord* loadFont(uint32_t number);
    TFLinkBlock* loadLink(uint32_t number);
    TFWebServiceSource* loadWebService(uint32_t number);

    // A zero-filled block on the receiving heap and group.
    void* allocate(size_t size);
    template <class T>
    T* make(size_t count = 1) {
        return static_cast<T*>(allocate(sizeof(T) * count));
    }
    [[noreturn]] static void refuse() { throw TFImageRefused{}; }

    ZVHeap* heap() const { return heap_; }
    ZVGroup group() const { return group_; }
    bool swapped() const { return swapped_; }
    uint32_t blockCount() const { return uint32_t(blocks_.size()); }

    // The descriptor count of the loaded table: column numbers the other parts name
    // must lie below it.
    uint16_t descriptorCount = 0;

    // The binary blocks after the numbered ones (the stored data of OLE objects):
    // block `index` counting from 1, or null past the last.
    std::vector<TFImageBlockBytes> binaryBlocks;
    const TFImageBlockBytes* binaryBlock(uint32_t index) const {
        return index >= 1 && index <= binaryBlocks.size() ? &binaryBlocks[index - 1] : nullptr;
    }

private:
    ZVHeap* heap_;
    ZVGroup group_;
    std::vector<Block> blocks_;
    bool swapped_;
    uint32_t nodeDepth_ = 0;
};

// The loaders of the report's parts, each for the block number its holder gives.
// The report's own loader answers the record with its fields complete (it has no
// report object yet).
TFReportRecord* tfImageLoadReport(TFImageLoadContext& ctx, uint32_t number);
TFTableBlock* tfImageLoadTable(TFImageLoadContext& ctx, uint32_t number);
// A list of bands: `alone` asks for a band without next and previous.
TFBandRecord* tfImageLoadBands(TFImageLoadContext& ctx, uint32_t number, bool alone);
TFGroupRecord* tfImageLoadGroups(TFImageLoadContext& ctx, uint32_t number);
// The XML settings into the record: its export list and its import list.
void tfImageLoadXMLExport(TFImageLoadContext& ctx, uint32_t number, TFReportRecord* record);
void tfImageLoadXMLImport(TFImageLoadContext& ctx, uint32_t number, TFReportRecord* record);
// The PDF export settings, joined to the export chain (after the XML list is loaded).
void tfImageLoadExportPDF(TFImageLoadContext& ctx, uint32_t number, TFReportRecord* record);
// The tree settings with their levels into the record.
void tfImageLoadTree(TFImageLoadContext& ctx, uint32_t number, TFReportRecord* record);
// The web settings blocks from the report's bytes; htmlgen gets a new run-time record.
void tfImageLoadWebBlocks(TFImageLoadContext& ctx, const uint8_t* reportBytes, TFReportRecord* record);
// The objects of a band: its first and last object numbers and its own block
// number, which every object must name.
void tfImageLoadObjects(TFImageLoadContext& ctx, TFBandRecord* band, uint32_t bandNumber, uint32_t first,
                        uint32_t last);
// A list of objects outside the bands (their band number 0): the first object, null
// for 0.
TFObjectRecord* tfImageLoadObjectList(TFImageLoadContext& ctx, uint32_t first);
// The rich-text settings with their two field lists into the record.
void tfImageLoadRichText(TFImageLoadContext& ctx, uint32_t number, TFReportRecord* record);
// The definition rows of a loaded table, from its rows block and row count.
void tfImageLoadDefinitionRows(TFImageLoadContext& ctx, TFTableBlock* table, uint32_t rows, uint32_t count);
