/*
 * Arming of a record's jump frame.
 */
#include "model/jump_frame.h"

#include "host/shr/heap.h"
#include "host/shr/live_registry.h"
#include "model/report_record.h"

TFJumpFrameGuard::TFJumpFrameGuard(TFReportRecord* record) : record_(record) {
    if (!record->jumpFrame)
        record->jumpFrame = static_cast<TFJumpFrame*>(zvshrPoolAlloc(record->heap, sizeof(TFJumpFrame), 0));
    frame_ = record->jumpFrame;
    ++frame_->depth;
}

// A record destroyed inside the frame took its frame with it: nothing to restore.
TFJumpFrameGuard::~TFJumpFrameGuard() {
    if (zvshrLiveContains(record_)) --frame_->depth;
}

bool tfJumpFrameArmed(const TFReportRecord* record) {
    return record && record->jumpFrame && record->jumpFrame->depth > 0;
}
