/*
 * The updates that run at this moment, each known by its report record, so that the
 * host may ask from inside an update's events which row and buffer the update is
 * writing. An owner's handler may update another report from inside an event, so
 * several may run at once, innermost last.
 */
#pragma once

struct TFReportRecord;
struct TFUpdateContext;

// Makes the update context known as the running update of the record for the
// lifetime of the object; it must outlive the object.
class TFRunningUpdate {
public:
    TFRunningUpdate(const TFReportRecord* record, const TFUpdateContext* ctx);
    ~TFRunningUpdate();
    TFRunningUpdate(const TFRunningUpdate&) = delete;
    TFRunningUpdate& operator=(const TFRunningUpdate&) = delete;
};

// The innermost running update of the record, or null when none runs.
const TFUpdateContext* tfRunningUpdateOf(const TFReportRecord* record);
