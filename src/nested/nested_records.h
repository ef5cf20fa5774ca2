/*
 * The run-time records of nested reports. A report that holds nested report objects
 * and every child report made for one carry a nested link; the outermost report's
 * link also keeps every instance made below it and, per nested object, the first
 * instance with its nesting depth and cached height. Each parent row keeps, in its
 * display record, an entry of nine band slots; a slot holds the instances of the
 * band's nested objects by their 1-based band index. An instance lends its rows to
 * the child while the child is bound to that row; all instances' rows live in the
 * child table's row store.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/tree_nodes.h"

class TFDataBuffer;
class TFDeleteBuffer;
class TFFilterBuffer;
struct TFBandRecord;
struct TFObjectRecord;
struct TFReportRecord;
struct TFRow;

// Band codes of the instance and the link.
enum TFNestedBandCode : uint16_t {
    TF_NBAND_NONE = 0,
    TF_NBAND_DETAIL = 1,
    TF_NBAND_HEADER = 2,
    TF_NBAND_FOOTER = 3,
    TF_NBAND_SUMMARY = 4,
    TF_NBAND_GROUP_HEADER = 5,
    TF_NBAND_GROUP_TRAILER = 6,
    TF_NBAND_BACKGROUND = 7,
    TF_NBAND_FOREGROUND = 8,
};

// Link flags.
enum : uint16_t {
    TF_NLINK_OVERFLOW = 0x0001,       // a child of the row must make the report break first
    TF_NLINK_PAGE_FILLED = 0x0002,    // (outermost) a child filled the rest of its page
    TF_NLINK_RECURSION = 0x0200,      // a definition nests itself: nothing more is retrieved
    TF_NLINK_RETRIEVING = 0x0400,     // the child's own retrieve runs: binding leaves its buffers
    TF_NLINK_CANCELLED = 0x1000,      // the outermost retrieve was cancelled: no child retrieves
    TF_NLINK_MEASURED = 0x4000,       // the child's placement is measured
    TF_NLINK_PREVIEW_MEASURE = 0x8000,   // measured as in print preview
};

// Instance flags.
enum : uint16_t {
    TF_NINST_NOT_NESTABLE = 0x0200,   // the definition cannot be nested here
    TF_NINST_LOAD_FAILED = 0x0400,
    TF_NINST_NO_RETRIEVE = 0x0800,
    TF_NINST_OWN_ROWS = 0x1000,       // the child had rows of its own when created
    TF_NINST_NO_CRITERIA = 0x4000,
    TF_NINST_REMEASURE = 0x8000,
};

// Where a nested object of a band laid out a child for one row: the child's top in
// the parent's band, its height before and after the preview scaling, the extent
// the painter keeps and the rows' positions.
struct TFNestedPlacement {
    int32_t yOffset = 0;
    int32_t scaledHeight = 0;
    int32_t height = 0;
    int32_t savedExtent = 0;
};

struct TFNestedInstance {
    TFReportRecord* child = nullptr;     // the same for every row of the object
    TFDataBuffer* primary = nullptr;     // the row's child rows (owned by the instance)
    TFFilterBuffer* filter = nullptr;
    TFDeleteBuffer* deleted = nullptr;
    std::vector<int32_t> extents;        // the child's row positions laid out for this row
    int32_t extentWord = 0;
    int32_t parentRow = 0;               // 0-based
    const TFRow* parentRowRecord = nullptr;   // the parent row the instance belongs to
    int32_t firstPosition = 0;           // the child table's view position at release
    int32_t currentPosition = 0;         // the child table's current row at release
    TFObjectRecord* object = nullptr;
    TFNestedPlacement place;
    uint16_t bandCode = TF_NBAND_NONE;
    uint16_t flags = 0;                  // TF_NINST_*
    // The expansion of this row's child shown as a tree, lent to the child's report
    // object while bound; made at the first bind of a child with a tree.
    std::unique_ptr<TFTree> tree;
};

// An instance array of one band slot, a block of the parent's heap: count elements,
// element n holding the instance of the object at band index n (element 0 unused).
struct TFNestedInstanceArray {
    int32_t count;
    TFNestedInstance* items[1];
};

// The nine band slots of a parent row, by TFNestedSlot.
enum TFNestedSlot : int {
    TF_NSLOT_DETAIL, TF_NSLOT_HEADER, TF_NSLOT_FOOTER, TF_NSLOT_GROUP_HEADERS, TF_NSLOT_GROUP_TRAILERS,
    TF_NSLOT_FOREGROUND, TF_NSLOT_BACKGROUND, TF_NSLOT_NONE, TF_NSLOT_SUMMARY, TF_NSLOT_COUNT,
};

struct TFRowChildEntry {
    TFNestedInstanceArray* slots[TF_NSLOT_COUNT] = {};
};

// What a nested object keeps at run time (its record's child word, on the parent's
// heap): the row whose instance made the child, and the height cache of the laid-out
// child, used while the parent's band is prepared for one row.
struct TFNestedObjectState {
    int32_t templateRow = -1;
    bool heightCacheOn = false;
    bool heightCacheValid = false;
    int32_t cachedHeight = 0;
};

// What the outermost report keeps per nested object below it, keyed by the object.
struct TFNestedObjectEntry {
    TFNestedInstance* first = nullptr;
    uint16_t depth = 0;
    int32_t cachedHeight = 0;
};

// Where a report's layout pass stands, published around each row for the children of
// its nested objects (device pixels of the pass): the row's top from the report's top
// and within its page, the page height its rows break at (0: they do not break) and
// the top of the nested object being laid out within the row. Not valid: the child
// being laid out starts a page of its own (header, footer and summary bands). While
// the pass runs, its output scale (printer to screen in print preview) holds for the
// positions its children write into their rows. With each object laid out: its
// declared height, whether it autosizes, and the height of the band that holds it
// when that is not the detail band (the header bands together).
struct TFNestedPublished {
    int64_t absoluteY = 0;
    int64_t yInPage = 0;
    int32_t pageHeight = 0;
    int32_t startOffset = 0;
    bool valid = false;
    double outputScale = 1.0;
    int32_t objectHeight = 0;
    bool objectAutosizes = false;
    int32_t bandHeight = 0;
};

// A child placed by a pass now running: the parent whose row it belongs to, the
// row (0-based), the band and object that show it, and where it starts in the row.
struct TFNestedPlaced {
    const TFReportRecord* parent = nullptr;
    int32_t row = 0;
    const TFBandRecord* band = nullptr;
    const TFObjectRecord* object = nullptr;
    int32_t startOffset = 0;
};

struct TFNestedLink {
    TFNestedPlacement place;             // of the bound instance
    TFNestedPublished published;         // of this report's pass, for its children
    int32_t boundRow = 0;                // 0-based parent row the child is bound to
    // The parent row a property path bound the child to while its walk goes on inside
    // the child (operations through the child's record then work on that row), -1 none.
    int32_t pathRow = -1;
    TFReportRecord* root = nullptr;      // the outermost report (null in the outermost)
    TFReportRecord* parent = nullptr;    // the report that holds the nested object
    TFObjectRecord* object = nullptr;    // the nested object this child belongs to
    std::u16string definition;           // the "dataobject=" name the child was loaded by
    // The bound instance, whose extents the child reads while bound.
    TFNestedInstance* bound = nullptr;
    std::vector<int32_t>* extents = nullptr;
    int32_t extentWord = 0;
    // In a report that holds nested objects: the instances made for its rows (it owns
    // them). In the outermost report only: per nested object below it, its first
    // instance, keyed by the object itself.
    std::vector<TFNestedInstance*> instances;
    std::unordered_map<const TFObjectRecord*, TFNestedObjectEntry> objects;
    // In the outermost report only: the children the passes running placed, so that a
    // child finds whether another of its parent row lies above it.
    std::vector<TFNestedPlaced> placed;
    // Per scope entered on this child: the child the entry bound, or null when it
    // bound none (the binding is released only by the scope that raised it).
    struct ScopeEntry {
        TFReportRecord* bound;
        bool changesData;
    };
    std::vector<ScopeEntry> scopeBindings;
    uint16_t bindCount = 0;
    uint16_t bandCode = TF_NBAND_NONE;
    uint16_t flags = 0;                  // TF_NLINK_*
};
