/*
 * The page table a layout pass builds while printing or previewing: one entry per
 * page with its first and last row, the physical pages it spans and its page
 * numbers. The pass appends an entry at each page break and closes the table at its
 * end, when it replaces the record's table. A failed growth of the table stops it at
 * its last entry, which then takes the rest of the rows: the pass still completes.
 */
#pragma once
#include <cstdint>

#include "host/shr/heap.h"

struct TFReportRecord;

struct TFPageEntry {
    int32_t firstRow;
    int32_t lastRow;
    // While the entry is open: the index of its first physical page; once closed, the
    // number of physical pages it spans (more than 1 under a row taller than a page).
    int32_t pages;
    int32_t top;                  // absolute y of the page's top, device pixels
    int32_t index;                // entry index when made (one more when the first
                                  // row was pushed to the next page)
    int32_t pagesBefore;          // pages before this one within its page-count group
    int32_t firstPhysicalPage;
    uint16_t restartsCount;       // 1: the page count restarts after this entry
    uint16_t madeByBreak;         // 1: a page break made the entry
};
static_assert(sizeof(TFPageEntry) == 32, "a page entry is eight words");

class TFPageTableBuilder {
public:
    // keep: whether this pass keeps a page table at all (printing, preview, metafile).
    TFPageTableBuilder(ZVHeap* heap, bool keep) : heap_(heap), keep_(keep) {}
    ~TFPageTableBuilder();
    TFPageTableBuilder(const TFPageTableBuilder&) = delete;
    TFPageTableBuilder& operator=(const TFPageTableBuilder&) = delete;

    // Appends the entry for a page starting at the row, closing the one before: the
    // new entry, or null when no table is kept. When the table cannot grow, the last
    // entry stays open and is answered instead.
    TFPageEntry* Append(int32_t firstRow, int32_t pageCounter, int64_t y);
    // The open entry, or null.
    TFPageEntry* current() { return count_ ? &entries_[count_ - 1] : nullptr; }
    bool stopped() const { return stopped_; }
    // Closes the last entry and hands the table to the record, freeing the table the
    // record held. Nothing happens when no table was kept.
    void Finish(TFReportRecord* record, int32_t pageCounter);

private:
    void Close(TFPageEntry& entry, int32_t pageCounter);
    bool Grow();

    ZVHeap* heap_;
    bool keep_;
    bool stopped_ = false;
    TFPageEntry* entries_ = nullptr;
    int32_t count_ = 0;
    int32_t capacity_ = 0;
};

// Frees the record's page table and sets its last entry and last page to 0.
void tfFreePageTable(TFReportRecord* record);
