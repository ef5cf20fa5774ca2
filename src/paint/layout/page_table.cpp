/*
 * The page table of a layout pass (see page_table.h).
 */
#include "paint/layout/page_table.h"

#include <new>

#include "paint/layout/layout_position.h"
#include "model/report_record.h"

TFPageTableBuilder::~TFPageTableBuilder() {
    if (entries_) zvshrPoolFree(heap_, entries_);
}

bool TFPageTableBuilder::Grow() {
    if (stopped_) return false;
    const int32_t capacity = capacity_ ? capacity_ * 2 : 16;
    try {
        entries_ = static_cast<TFPageEntry*>(
            zvshrPoolRealloc(heap_, entries_, size_t(capacity) * sizeof(TFPageEntry), 0));
    } catch (const std::bad_alloc&) {
        // The table keeps what it has; its last entry takes the rest of the rows.
        stopped_ = true;
        return false;
    }
    capacity_ = capacity;
    return true;
}

void TFPageTableBuilder::Close(TFPageEntry& entry, int32_t pageCounter) {
    entry.pages = pageCounter - entry.pages + 1;
    if (entry.restartsCount) entry.pagesBefore = 0;
}

TFPageEntry* TFPageTableBuilder::Append(int32_t firstRow, int32_t pageCounter, int64_t y) {
    if (!keep_) return nullptr;
    if (count_ == capacity_ && !Grow()) return current();
    TFPageEntry& entry = entries_[count_];
    entry = TFPageEntry{};
    entry.firstRow = entry.lastRow = firstRow;
    entry.top = tfClampPosition(y);
    if (count_ > 0) {
        TFPageEntry& previous = entries_[count_ - 1];
        Close(previous, pageCounter);
        entry.pagesBefore = previous.pagesBefore + previous.pages;
        entry.firstPhysicalPage = previous.firstPhysicalPage + previous.pages;
        entry.pages = pageCounter + 1;
        entry.index = count_;
    }
    ++count_;
    return &entry;
}

void TFPageTableBuilder::Finish(TFReportRecord* record, int32_t pageCounter) {
    if (!keep_ || !count_) return;
    Close(entries_[count_ - 1], pageCounter);
    tfFreePageTable(record);
    record->pageTable = entries_;
    record->pageTableLast = count_ - 1;
    record->lastPhysicalPage = pageCounter;
    entries_ = nullptr;
}

void tfFreePageTable(TFReportRecord* record) {
    if (record->pageTable) zvshrPoolFree(record->heap, record->pageTable);
    record->pageTable = nullptr;
    record->pageTableLast = 0;
    record->lastPhysicalPage = 0;
}
