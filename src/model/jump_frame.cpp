/*
 * Arming of a record's jump frame.
 */
#include "model/jump_frame.h"

#include "host/shr/heap.h"
#include "host/shr/live_registry.h"
#include "model/report_record.h"

TFJumpFrame* tfReportJumpFrame(TFReportRecord* record) {
    if (!record->jumpFrame)
        record->jumpFrame = static_cast<TFJumpFrame*>(zvshrPoolAlloc(record->heap, sizeof(TFJumpFrame), 0));
    return record->jumpFrame;
}

TFJumpFrameGuard::TFJumpFrameGuard(TFReportRecord* record) : record_(record) {
    frame_ = tfReportJumpFrame(record);
    ++frame_->depth;
}

// A record destroyed inside the frame took its frame with it: nothing to restore.
TFJumpFrameGuard::~TFJumpFrameGuard() {
    if (zvshrLiveContains(record_)) --frame_->depth;
}

bool tfJumpFrameArmed(const TFReportRecord* record) {
    return record && record->jumpFrame && record->jumpFrame->depth > 0;
}
