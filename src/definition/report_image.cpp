/*
 * Reports as compiled definition images (see report_image.h): the save of a live
 * report into the image stream, and a live report made from one.
 */
#include "definition/report_image.h"

#include <algorithm>
#include <new>

#include "base/hash_size.h"
#include "base/text_buffer.h"
#include "definition/compile.h"
#include "definition/report_factory.h"
#include "definition/report_release.h"
#include "host/shr/live_registry.h"
#include "model/data_templates.h"
#include "model/handed_out.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "tabulaform.h"

namespace {

// Saves a live report as an image and builds a live report back from one. Saving collects the
// record's parts in a save context and streams them to the sink; composite and nested reports
// first go through their written syntax and a fresh compile. Loading reads the stream, rebuilds
// the record on a new heap, then attaches the host and the report object.
constexpr uint32_t kLoadHeapBlock = 8192;
constexpr int32_t kMostSaveBuckets = 16000;

bool writeImage(TFReportRecord* record, const TFImageSink& sink) {
    ZVHeap* heap = record->heap;
    const ZVGroup group = zvshrPoolNewGroup(heap);
    zvshrPoolNameGroup(heap, group, u"tfSaveLibrary");
    // The table of registered pointers is sized for the report's parts.
    const int64_t parts = int64_t(record->table ? record->table->descriptorCount : 0) + std::max(record->objectCount, 0);
    // A report with 100 parts asks for 2100 buckets; one with 1000 would ask for 21000 and is held
    // to 16000. The product is taken in 64 bits, so it cannot overflow before the cap.
    const auto wanted = int32_t(std::min<int64_t>(parts * 21, kMostSaveBuckets));
    bool written = false;
    try {
        TFImageSaveContext ctx(heap, group, size_t(std::min(kMostSaveBuckets, tfNextHashSize(wanted))));
        tfImageSaveReport(ctx, record);
        written = tfImageWriteStream(ctx, sink);
    } catch (const TFImageUnsavable&) {
    } catch (const std::bad_alloc&) {
    }
    // Reached after success and after both caught failures, so the group's blocks do not pile up
    // on the report's heap.
    zvshrPoolFreeGroup(heap, group);
    return written;
}

} // namespace

bool tfWriteReportImage(TFReportRecord* record, const TFImageSink& sink) {
    if (!tfIsCompositeStyle(record->processing) && !(record->state2 & TF_STATE2_NESTED)) return writeImage(record, sink);
    // Such a report is saved as its definition reads, compiled afresh.
    TFTextBuffer text{};
    text.heap = record->heap;
    record->reportObject->WriteSyntax(text);
    if (!text.text) return false;
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* fresh = tfCompileReport(text.text, error, record->hostObject);
    zvshrPoolFree(record->heap, text.text);
    if (!fresh) return false;
    const bool written = writeImage(fresh, sink);
    // The compiled copy served this one save and is released whether or not the write succeeded.
    tfReleaseReport(fresh);
    return written;
}

TFReportRecord* tfReportFromImage(const uint8_t* bytes, size_t size, const char16_t* heapName, TFHostObject* host) {
    ZVHeap* heap = zvshrHeapCreateSized(kLoadHeapBlock);
    TFTabulaform* object = nullptr;
    TFReportRecord* record = nullptr;
    try {
        zvshrPoolNameGroup(heap, 0, heapName);
        TFImageStream stream;
        if (!tfImageReadStream(bytes, size, &stream)) throw TFImageRefused{};
        TFImageLoadContext ctx(heap, 0, std::move(stream.blocks), stream.swapped);
        ctx.binaryBlocks = std::move(stream.binary);
        record = tfImageLoadReport(ctx, 1);
        if (!record) throw TFImageRefused{};
        record->hostObject = host;
        if (host && host->noPrompts) record->state2 |= TF_STATE2_NO_USER_PROMPTS;
        tfCreateReportObject(record, &object);
        record->reportObject = object;
        // Registered only once the host and the report object are in place.
        zvshrLiveAdd(record);
        tfHandOutReportObject(record);
        return record;
    } catch (const TFImageRefused&) {
    } catch (const std::bad_alloc&) {
    }
    if (record) {
        zvshrLiveRemove(record);
        tfReleaseTemplateChains(record);
    }
    delete object;
    // The heap goes last, because the record and its template chains, handled just above, live on
    // it.
    zvshrHeapDestroy(heap);
    return nullptr;
}
