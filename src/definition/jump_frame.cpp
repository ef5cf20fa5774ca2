/*
 * Arming of a record's jump frame and the jump itself.
 */
#include "definition/jump_frame.h"

#include "definition/report_record.h"
#include "shr/heap.h"

TFJumpFrameGuard::TFJumpFrameGuard(TFReportRecord* record) {
    if (!record->jumpFrame)
        record->jumpFrame = static_cast<TFJumpFrame*>(zvshrPoolAlloc(record->heap, sizeof(TFJumpFrame), 0));
    frame_ = record->jumpFrame;
    ++frame_->depth;
}

TFJumpFrameGuard::~TFJumpFrameGuard() { --frame_->depth; }

bool tfJumpFrameArmed(const TFReportRecord* record) {
    return record && record->jumpFrame && record->jumpFrame->depth > 0;
}

bool tfJumpToFrame(const TFReportRecord* record, int32_t code) {
    if (!tfJumpFrameArmed(record)) return false;
    throw TFJump(code);
}
