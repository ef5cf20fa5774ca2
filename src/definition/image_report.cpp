/*
 * The report record in the compiled definition image: the 1028-byte record with its
 * table, bands, groups, pointer value and texts. Run-time members (the window, the
 * heap, the jump frame, the compile context, the event arguments, the report and
 * control objects, painters and renderers) are not stored; a loaded record gets them
 * as a freshly compiled one does.
 */
#include "base/file_blob.h"
#include "definition/image_load.h"
#include "definition/image_save.h"
#include "model/band_record.h"
#include "model/char_measures.h"
#include "model/data_templates.h"
#include "model/group_record.h"
#include "model/report_record.h"
#include "model/object_record.h"
#include "model/table_block.h"
#include "objects/blob_column.h"
#include "objects/common_attrs.h"

namespace {

// The flag word's bits that describe the definition; the others are run-time state.
constexpr uint32_t kStoredRecordFlags = TF_RECORD_ATTR_EXPRESSIONS | TF_RECORD_BAND_POINTER;

}  // namespace

uint32_t tfImageSaveReport(TFImageSaveContext& ctx, const TFReportRecord* record) {
    TFImageSaveContext::Registered r = ctx.registerBlock(record, TF_IMAGE_REPORT, tfImageReportLayout.size);
    if (r.existed) return r.number;
    uint8_t* bytes = r.bytes;
    for (int i = 0; i < 4; ++i) bytes[i] = uint8_t(TF_REPORT_TAG[i]);
    tfSettleCharMeasures(record);
    ctx.writeFields(tfImageReportLayout, record, bytes);
    TFImageSaveContext::putU32(bytes, 992, record->flags & kStoredRecordFlags);
    TFImageSaveContext::putU32(bytes, 28, tfImageSaveTable(ctx, record->table));
    TFImageSaveContext::putU32(bytes, 32, tfImageSaveBands(ctx, record->headerBands));
    TFImageSaveContext::putU32(bytes, 36, tfImageSaveBands(ctx, record->footerBand));
    TFImageSaveContext::putU32(bytes, 40, tfImageSaveBands(ctx, record->detailBand));
    TFImageSaveContext::putU32(bytes, 44, tfImageSaveBands(ctx, record->summaryBand));
    TFImageSaveContext::putU32(bytes, 48, tfImageSaveBands(ctx, record->backgroundBand));
    TFImageSaveContext::putU32(bytes, 52, tfImageSaveBands(ctx, record->foregroundBand));
    TFImageSaveContext::putU32(bytes, 56, tfImageSaveGroups(ctx, record->groups));
    TFImageSaveContext::putU32(bytes, 876, tfImageSaveXMLExport(ctx, record));
    TFImageSaveContext::putU32(bytes, 880, tfImageSaveXMLImport(ctx, record));
    TFImageSaveContext::putU32(bytes, 884, tfImageSaveExportPDF(ctx, record));
    TFImageSaveContext::putU32(bytes, 988, tfImageSaveTree(ctx, record));
    TFImageSaveContext::putU32(bytes, 744, tfImageSaveRichText(ctx, record));
    tfImageSaveWebBlocks(ctx, record, bytes);
    return r.number;
}

TFReportRecord* tfImageLoadReport(TFImageLoadContext& ctx, uint32_t number) {
    TFImageLoadContext::Block* b = ctx.block(number, TF_IMAGE_REPORT);
    if (!b) return nullptr;
    if (b->state == 2) return static_cast<TFReportRecord*>(b->loaded);
    if (b->state == 1) TFImageLoadContext::refuse();
    b->state = 1;
    const uint8_t* bytes = b->bytes;
    auto* record = ctx.make<TFReportRecord>();
    // The template chains are the record's only objects off the heap: a refused
    // image releases them here, as the heap goes with everything else.
    struct ChainsUnlessLoaded {
        TFReportRecord* record;
        bool loaded = false;
        ~ChainsUnlessLoaded() {
            if (!loaded) tfReleaseTemplateChains(record);
        }
    } chains{record};
    for (int i = 0; i < 4; ++i) record->tag[i] = TF_REPORT_TAG[i];
    record->heap = ctx.heap();
    record->groupTag = ctx.group();
    ctx.readFields(tfImageReportLayout, bytes, record);
    record->charMeasuresPending = false;   // the image's measures stand
    // The table comes first: the column numbers of the other parts are checked
    // against it.
    record->table = tfImageLoadTable(ctx, ctx.u32(bytes, 28));
    record->headerBands = tfImageLoadBands(ctx, ctx.u32(bytes, 32), false);
    record->footerBand = tfImageLoadBands(ctx, ctx.u32(bytes, 36), true);
    record->detailBand = tfImageLoadBands(ctx, ctx.u32(bytes, 40), true);
    record->summaryBand = tfImageLoadBands(ctx, ctx.u32(bytes, 44), true);
    record->backgroundBand = tfImageLoadBands(ctx, ctx.u32(bytes, 48), true);
    record->foregroundBand = tfImageLoadBands(ctx, ctx.u32(bytes, 52), true);
    if (!record->table || !record->headerBands || !record->footerBand || !record->detailBand || !record->summaryBand)
        TFImageLoadContext::refuse();
    record->table->record = record;
    record->groups = tfImageLoadGroups(ctx, ctx.u32(bytes, 56));
    record->groupCount = 0;
    for (const TFGroupRecord* g = record->groups; g; g = g->next) ++record->groupCount;
    tfImageLoadXMLExport(ctx, ctx.u32(bytes, 876), record);
    tfImageLoadXMLImport(ctx, ctx.u32(bytes, 880), record);
    tfImageLoadExportPDF(ctx, ctx.u32(bytes, 884), record);
    tfImageLoadTree(ctx, ctx.u32(bytes, 988), record);
    tfImageLoadRichText(ctx, ctx.u32(bytes, 744), record);
    tfImageLoadWebBlocks(ctx, bytes, record);
    // A blob column is presented by the table blob or ink picture that names it.
    tfForEachObject(record, [](TFObjectRecord* object, void* arg) {
        if (object->kind != TF_OBJ_TABLEBLOB && object->kind != TF_OBJ_INKPIC) return;
        const uint16_t id = object->kind == TF_OBJ_TABLEBLOB ? reinterpret_cast<TFTableBlobRecord*>(object)->columnId
                                                             : reinterpret_cast<TFInkPicRecord*>(object)->columnId;
        TFTableColumn* column = tfBlobColumnOf(static_cast<TFReportRecord*>(arg), id);
        if (!column) TFImageLoadContext::refuse();
        column->presenter = object;
    }, record);
    // An OLE object belongs to the report and takes its data from the binary block of
    // its index; its servers are made when it is first shown.
    struct OleLoad {
        TFImageLoadContext* ctx;
        TFReportRecord* record;
    } oleLoad{&ctx, record};
    tfForEachObject(record, [](TFObjectRecord* object, void* arg) {
        if (object->kind != TF_OBJ_OLE) return;
        auto* load = static_cast<OleLoad*>(arg);
        auto* ole = reinterpret_cast<TFOleRecord*>(object);
        ole->self = ole;
        ole->report = load->record;
        ole->binaryData = nullptr;
        ole->serverCount = 0;
        ole->servers = nullptr;
        ole->linkData = nullptr;
        ole->oleFlags &= uint16_t(TF_OLEF_HAS_BINARY_INDEX | TF_OLEF_DRAG_TARGET);
        load->record->oleFlags |= TF_REPORT_OLE_OBJECTS;
        if (ole->binaryIndex <= 0) return;
        if (const TFImageBlockBytes* data = load->ctx->binaryBlock(uint32_t(ole->binaryIndex)))
            ole->binaryData = static_cast<uint8_t*>(tfMakeBlob(load->record->heap, load->record->groupTag, data->bytes, data->size));
    }, &oleLoad);
    // Run-time state starts as in a freshly compiled report.
    record->flags &= kStoredRecordFlags;
    record->state2 &= ~TF_STATE2_NESTED_CHILD;
    record->wordBeforeUnits = 0xFFFF;
    if (record->copies < 1) record->copies = 1;
    b->state = 2;
    b->loaded = record;
    chains.loaded = true;
    return record;
}
