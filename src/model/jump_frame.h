/*
 * Jump frames: the way out when a control was destroyed while the engine waited on
 * the outside (an event handler, the message pump, a dialog). A frame point arms
 * the record's frame for its duration; a landing is a TFJump exception carrying the
 * event code (or 0x600), thrown only while a frame is armed and caught at the frame
 * point. Frames nest: each guard restores the depth it found. No jump ever leaves an
 * exported function.
 */
#pragma once
#include <cstdint>
#include <exception>

struct TFReportRecord;

// The record's frame state, allocated from the report heap on first use.
struct TFJumpFrame {
    uint32_t depth;      // armed frame points, innermost last
};

// The landing of a jump.
class TFJump : public std::exception {
public:
    explicit TFJump(int32_t code) : code_(code) {}
    int32_t code() const { return code_; }
    const char* what() const noexcept override { return "report jump frame"; }

private:
    int32_t code_;
};

// Arms the record's frame (allocating it when missing) for the guard's lifetime.
class TFJumpFrameGuard {
public:
    explicit TFJumpFrameGuard(TFReportRecord* record);
    ~TFJumpFrameGuard();
    TFJumpFrameGuard(const TFJumpFrameGuard&) = delete;
    TFJumpFrameGuard& operator=(const TFJumpFrameGuard&) = delete;

private:
    const TFReportRecord* record_;
    TFJumpFrame* frame_;
};

// The record's frame, allocated when missing.
TFJumpFrame* tfReportJumpFrame(TFReportRecord* record);
// True while some frame point of the record is armed.
bool tfJumpFrameArmed(const TFReportRecord* record);
