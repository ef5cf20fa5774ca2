/*
 * Layout objects in the compiled definition image: a band's object list, one block
 * per object sized by its kind, linked by block numbers both ways, each naming its
 * band; a column's edit-style record and ink settings are blocks of their own. The
 * loader takes a list only when its links agree: every previous link names the
 * object before, every object its band, the last object the band's last, and no
 * object belongs to two lists.
 */
#include "definition/image_load.h"
#include "definition/image_save.h"
#include "expr/attr_value.h"
#include "model/band_record.h"
#include "model/graph_record.h"
#include "model/object_record.h"
#include "objects/edit_style.h"

namespace {

constexpr uint32_t kSpinOption = 1u << 29;
constexpr uint32_t kDdcalendarOption = 1u << 25;

// The in-memory size of an object record of the kind (one the image holds).
size_t recordSize(uint16_t kind) {
    switch (kind) {
    case TF_OBJ_TEXT: return sizeof(TFTextRecord);
    case TF_OBJ_COMPUTE: return sizeof(TFComputeRecord);
    case TF_OBJ_RECTANGLE:
    case TF_OBJ_ELLIPSE: return sizeof(TFRectRecord);
    case TF_OBJ_ROUNDRECTANGLE: return sizeof(TFRoundRectRecord);
    case TF_OBJ_LINE: return sizeof(TFLineRecord);
    case TF_OBJ_GROUPBOX: return sizeof(TFGroupBoxRecord);
    case TF_OBJ_BUTTON: return sizeof(TFButtonRecord);
    case TF_OBJ_BITMAP: return sizeof(TFBitmapRecord);
    case TF_OBJ_REPORT: return sizeof(TFNestedReportRecord);
    case TF_OBJ_CROSSTAB: return sizeof(TFCrosstabRecord);
    case TF_OBJ_TABLEBLOB: return sizeof(TFTableBlobRecord);
    case TF_OBJ_INKPIC: return sizeof(TFInkPicRecord);
    case TF_OBJ_GRAPH: return sizeof(TFGraphRecord);
    default: return sizeof(TFColumnRecord);
    }
}

size_t editRecordSize(TFImageBlockKind kind) {
    switch (kind) {
    case TF_IMAGE_EDIT: return sizeof(TFEditRecord);
    case TF_IMAGE_INKEDIT: return sizeof(TFInkEditRecord);
    case TF_IMAGE_DDTF: return sizeof(TFDdtfRecord);
    case TF_IMAGE_CHECKBOX: return sizeof(TFCheckboxRecord);
    default: return sizeof(TFEditMaskRecord);
    }
}

void saveColumnPart(TFImageSaveContext& ctx, const TFColumnRecord* column, uint8_t* bytes) {
    TFImageBlockKind kind = TF_IMAGE_UNUSED;
    if (const TFImageLayout* edit = tfImageEditLayout(column->editStyle, &kind); edit && column->editRecord) {
        TFImageSaveContext::Registered r = ctx.registerBlock(column->editRecord, kind, edit->size);
        if (r.existed) throw TFImageUnsavable{};   // a style record belongs to one column
        ctx.writeFields(*edit, column->editRecord, r.bytes);
        TFImageSaveContext::putU32(bytes, 116, r.number);
    }
    if (column->ink) {
        TFImageSaveContext::Registered r = ctx.registerBlock(column->ink, TF_IMAGE_INK, tfImageInkLayout.size);
        if (r.existed) throw TFImageUnsavable{};
        ctx.writeFields(tfImageInkLayout, column->ink, r.bytes);
        TFImageSaveContext::putU32(bytes, 152, r.number);
    }
}

void loadColumnPart(TFImageLoadContext& ctx, TFColumnRecord* column, const uint8_t* bytes) {
    const uint32_t style = column->editStyle & TF_STYLE_MASK;
    if (style == 0 || (style & (style - 1)) != 0) TFImageLoadContext::refuse();   // exactly one style
    if (column->columnId == 0 || column->columnId >= ctx.descriptorCount) TFImageLoadContext::refuse();
    TFImageBlockKind kind = TF_IMAGE_UNUSED;
    const TFImageLayout* edit = tfImageEditLayout(column->editStyle, &kind);
    const uint32_t editNumber = ctx.u32(bytes, 116);
    if (!edit) {
        if (editNumber) TFImageLoadContext::refuse();
    } else {
        TFImageLoadContext::Block* b = ctx.ownBlock(editNumber, kind);
        if (!b) TFImageLoadContext::refuse();   // the styles with a record always have one
        b->state = 1;
        void* record = ctx.allocate(editRecordSize(kind));
        ctx.readFields(*edit, b->bytes, record);
        b->state = 2;
        b->loaded = record;
        column->editRecord = record;
    }
    // A spinning edit mask shows no drop-down calendar.
    if (style == TF_STYLE_EDITMASK && (column->editStyle & kSpinOption)) column->editStyle &= ~kDdcalendarOption;
    if (TFImageLoadContext::Block* b = ctx.ownBlock(ctx.u32(bytes, 152), TF_IMAGE_INK)) {
        b->state = 1;
        auto* ink = ctx.make<TFInkRecord>();
        ctx.readFields(tfImageInkLayout, b->bytes, ink);
        b->state = 2;
        b->loaded = ink;
        column->ink = ink;
    }
}

// The argument block: its count, then each argument's expression block.
void saveNestedPart(TFImageSaveContext& ctx, const TFNestedReportRecord* nested, uint8_t* bytes) {
    const TFNestArguments* args = nested->arguments;
    if (!args) return;
    TFImageSaveContext::Registered r = ctx.registerBlock(args, TF_IMAGE_NESTARGS, 4 + 4u * args->count);
    if (r.existed) throw TFImageUnsavable{};   // an argument block belongs to one object
    TFImageSaveContext::putU16(r.bytes, 0, args->count);
    for (uint16_t i = 0; i < args->count; ++i) TFImageSaveContext::putU32(r.bytes, 4 + 4 * i, ctx.saveNode(args->values[i]));
    TFImageSaveContext::putU32(bytes, 68, r.number);
}

void loadNestedPart(TFImageLoadContext& ctx, TFNestedReportRecord* nested, const uint8_t* bytes) {
    TFImageLoadContext::Block* b = ctx.ownBlock(ctx.u32(bytes, 68), TF_IMAGE_NESTARGS);
    if (!b) return;
    b->state = 1;
    auto* args = ctx.make<TFNestArguments>();
    args->count = ctx.u16(b->bytes, 0);
    if (!args->count) TFImageLoadContext::refuse();   // no arguments keep no block
    args->values = ctx.make<TFAttrValue*>(args->count);
    for (uint16_t i = 0; i < args->count; ++i)
        if (!(args->values[i] = ctx.loadAttr(ctx.u32(b->bytes, 4 + 4 * i), TF_AC_ANY))) TFImageLoadContext::refuse();
    b->state = 2;
    b->loaded = args;
    nested->arguments = args;
}

}  // namespace

uint32_t tfImageSaveObjects(TFImageSaveContext& ctx, const TFObjectRecord* first, uint32_t band, uint32_t* last) {
    struct Saved {
        const TFObjectRecord* object;
        const TFImageLayout* layout;
        TFImageSaveContext::Registered block;
    };
    std::vector<Saved> list;
    for (const TFObjectRecord* o = first; o; o = o->next) {
        const TFImageLayout* layout = tfImageObjectLayout(o->kind);
        if (!layout) throw TFImageUnsavable{};
        TFImageSaveContext::Registered r = ctx.registerBlock(o, TF_IMAGE_OBJECT, layout->size);
        if (r.existed) throw TFImageUnsavable{};   // an object in two lists, or a list that loops
        list.push_back({o, layout, r});
    }
    for (size_t i = 0; i < list.size(); ++i) {
        uint8_t* bytes = list[i].block.bytes;
        ctx.writeFields(*list[i].layout, list[i].object, bytes);
        TFImageSaveContext::putU32(bytes, 0, i + 1 < list.size() ? list[i + 1].block.number : 0);
        TFImageSaveContext::putU32(bytes, 4, i > 0 ? list[i - 1].block.number : 0);
        TFImageSaveContext::putU32(bytes, 16, band);
        if (list[i].object->kind == TF_OBJ_COLUMN)
            saveColumnPart(ctx, reinterpret_cast<const TFColumnRecord*>(list[i].object), bytes);
        if (list[i].object->kind == TF_OBJ_REPORT)
            saveNestedPart(ctx, reinterpret_cast<const TFNestedReportRecord*>(list[i].object), bytes);
    }
    *last = list.empty() ? 0 : list.back().block.number;
    return list.empty() ? 0 : list.front().block.number;
}

namespace {

// The objects chained from `first`, each naming the band's number and kept with the
// band (null for a list outside the bands); answers the first object and gives the
// last with its number.
TFObjectRecord* loadChain(TFImageLoadContext& ctx, TFBandRecord* band, uint32_t bandNumber, uint32_t first,
                          TFObjectRecord** last, uint32_t* lastNumber) {
    TFObjectRecord* head = nullptr;
    TFObjectRecord* previous = nullptr;
    uint32_t previousNumber = 0;
    for (uint32_t number = first; number;) {
        TFImageLoadContext::Block* b = ctx.ownBlock(number, TF_IMAGE_OBJECT);
        b->state = 1;
        const uint8_t* bytes = b->bytes;
        const uint16_t kind = ctx.u16(bytes, 32);
        auto* object = static_cast<TFObjectRecord*>(ctx.allocate(recordSize(kind)));
        ctx.readFields(*tfImageObjectLayout(kind), bytes, object);
        if (ctx.u32(bytes, 4) != previousNumber || ctx.u32(bytes, 16) != bandNumber) TFImageLoadContext::refuse();
        object->previous = previous;
        object->band = band;
        if (previous)
            previous->next = object;
        else
            head = object;
        if (kind == TF_OBJ_COLUMN) loadColumnPart(ctx, reinterpret_cast<TFColumnRecord*>(object), bytes);
        if (kind == TF_OBJ_REPORT) loadNestedPart(ctx, reinterpret_cast<TFNestedReportRecord*>(object), bytes);
        b->state = 2;
        b->loaded = object;
        previous = object;
        previousNumber = number;
        number = ctx.u32(bytes, 0);
    }
    *last = previous;
    *lastNumber = previousNumber;
    return head;
}

}  // namespace

void tfImageLoadObjects(TFImageLoadContext& ctx, TFBandRecord* band, uint32_t bandNumber, uint32_t first,
                        uint32_t last) {
    uint32_t lastNumber = 0;
    band->firstObject = loadChain(ctx, band, bandNumber, first, &band->lastObject, &lastNumber);
    if (lastNumber != last) TFImageLoadContext::refuse();
}

TFObjectRecord* tfImageLoadObjectList(TFImageLoadContext& ctx, uint32_t first) {
    TFObjectRecord* last = nullptr;
    uint32_t lastNumber = 0;
    return loadChain(ctx, nullptr, 0, first, &last, &lastNumber);
}
