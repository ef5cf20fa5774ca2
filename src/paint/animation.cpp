/*
 * The animation timer table of a report: one entry per animated object and row,
 * found or appended by the painters while they paint (the table grows 256 entries
 * at a time); the walk's end starts the timers the entries ask for.
 */
#include <cstring>

#include "host/shr/heap.h"
#include "model/report_record.h"
#include "paint/paint_service.h"

namespace {
constexpr int32_t kGrowth = 256;
}

int32_t tfFindAnimationEntry(TFReportRecord* record, TFObjectRecord* object, int32_t row, int32_t ownerValue,
                             bool add) {
    for (int32_t i = 0; i < record->animationCount; ++i)
        if (record->animations[i].object == object && record->animations[i].row == row) return i;
    if (!add) return -1;
    if (record->animationCount == record->animationCapacity) {
        const int32_t capacity = record->animationCapacity + kGrowth;
        void* grown = record->animations
                          ? zvshrPoolRealloc(record->heap, record->animations, capacity * sizeof(TFAnimationEntry),
                                             record->groupTag)
                          : zvshrPoolAlloc(record->heap, capacity * sizeof(TFAnimationEntry), record->groupTag);
        if (!grown) return -1;
        record->animations = static_cast<TFAnimationEntry*>(grown);
        record->animationCapacity = capacity;
    }
    TFAnimationEntry& entry = record->animations[record->animationCount];
    entry = TFAnimationEntry{object, row, 0, ownerValue, 0, 1};
    return record->animationCount++;
}
