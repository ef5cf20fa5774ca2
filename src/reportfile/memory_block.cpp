/*
 * A report's whole state in one memory block (see memory_block.h).
 */
#include "reportfile/memory_block.h"

#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "reportfile/held_elements.h"
#include "reportfile/report_file_state.h"
#include "reportfile/tlr_file.h"
#include "reportfile/tlr_load.h"
#include "reportfile/tlr_save.h"
#include "storage/stg_roots.h"

namespace {

// Flags of the second state word a recreated report starts without.
constexpr uint32_t kClearedState2 = 0x800 | 0x10;

// Lets a unique_ptr end a file through Discard instead of delete.
struct Discarder {
    void operator()(TFTLRFile* file) const { file->Discard(); }
};

// Compares count and types by position, not names. A missing table on either side counts as
// different, so a result of true also proves that both tables exist.
bool sameColumns(const TFTableBlock* a, const TFTableBlock* b) {
    if (!a || !b || a->descriptorCount != b->descriptorCount) return false;
    // Types 3 and 4 compare as equal; other types must match exactly.
    auto kind = [](uint8_t type) { return type == 4 ? uint8_t(3) : type; };
    for (uint16_t c = 0; c < a->descriptorCount; ++c)
        if (kind(a->columns[c].type) != kind(b->columns[c].type)) return false;
    return true;
}

// The same style with other columns gives 2. Another style gives 3 when the new report is
// composite and otherwise 2, whatever the columns.
int32_t compare(const TFReportRecord* old, const TFReportRecord* fresh) {
    if (!old) return 3;
    const bool sameStyle = old->processing == fresh->processing;
    if (sameStyle && sameColumns(old->table, fresh->table)) return 1;
    if (!sameStyle && tfIsCompositeStyle(fresh->processing)) return 3;
    return 2;
}

void takeOver(const TFReportRecord* old, TFReportRecord* fresh, int32_t result) {
    if (old) fresh->styleWord = old->styleWord;
    // Result 1 comes only from sameColumns, so both table pointers can be used here without a
    // test.
    if (result == 1) {
        fresh->currentRow = old->currentRow;
        fresh->table->currentRow = old->table->currentRow;
        // The old column is taken over only if the new report has that many edit objects: an old
        // index of 5 with a count of 4 leaves the loaded value.
        if (old->table->editCurrent < fresh->table->editCount) fresh->table->editCurrent = old->table->editCurrent;
    } else if (fresh->table) {
        // The position in the old report means nothing for other columns, so the new one starts
        // with no current edit object and no pending text.
        fresh->editFlags &= ~TF_EDIT_TEXT_CHANGED;
        fresh->table->editCurrent = TF_NO_EDIT_OBJECT;
    }
}

} // namespace

int64_t tfSaveToMemoryBlock(TFTabulaform* report, void** block, int32_t* saveResult) {
    *block = nullptr;
    *saveResult = 0;
    if (!report) return -1;
    TFReportRecord* record = report->record();
    IStorage* raw = nullptr;
    tfCreateTempStorage(nullptr, TF_TLR_CREATE_MODE, 0, &raw);
    TFHeldStorage storage;
    {
        TFStorage* wrapper = nullptr;
        if (tfWrapStorage(raw, true, &wrapper) != S_OK) {
            raw->lpVtbl->Release(raw);
            return -1;
        }
        storage.reset(wrapper);
    }
    TFUnicodeTLRFile file;
    const int32_t saved = tfTLRSaveReport(&file, storage.get(), record, true);
    if (saved < 0) return -1;
    size_t size = 0;
    // The raw pointer is still valid here because the holder, which owns it through the wrapper,
    // lives to the end of the method. The block is taken from the record's heap, where the caller
    // has to free it.
    void* flat = tfStgToMemory(raw, record->heap, 0, &size);
    if (!flat) return -1;
    *block = flat;
    *saveResult = saved;
    return int64_t(size);
}

int32_t tfLoadFromMemoryBlock(TFReportRecord* old, const void* block, TFHostObject* host, size_t size,
                              TFReportRecord** out, IStorage** storage) {
    *out = nullptr;
    *storage = nullptr;
    IStorage* raw = nullptr;
    if (!block || tfStgFromMemory(block, size, nullptr, 0, nullptr, 0, &raw) != S_OK) return -1;
    // Reached only once the new block has opened, so a block that cannot be opened leaves the old
    // report's kept storage alone.
    if (old && old->reportFile) tfKeepStorage(&old->reportFile->keptBlock, nullptr);
    TFStorage* wrapper = nullptr;
    if (tfWrapStorage(raw, true, &wrapper) != S_OK) {
        raw->lpVtbl->Release(raw);
        return -1;
    }
    TFHeldStorage held(wrapper);
    TFTLRFile* made = nullptr;
    if (tfNewTLRFileForStorage(held.get(), &made) != S_OK || !made) return -1;
    std::unique_ptr<TFTLRFile, Discarder> file(made);
    // The loader gets the address of the pointer and may keep the file, setting the pointer to
    // null. Ownership is therefore let go before the call, and a file still there afterwards is
    // taken back so that it gets discarded.
    TFTLRFile* loading = file.release();
    TFReportRecord* fresh = tfTLRLoadReportFromStorage(&loading, held.get(), host, u"");
    if (loading) file.reset(loading);
    if (!fresh) return -1;
    const int32_t result = compare(old, fresh);
    takeOver(old, fresh, result);
    fresh->state2 &= ~kClearedState2;
    // The new report must have its own reference before the holder goes at the return, or the
    // storage returned in *storage would go with it.
    tfKeepStorage(&tfReportFileStateOf(fresh)->keptBlock, raw);
    *out = fresh;
    *storage = raw;
    return result;
}
