/*
 * What follows when rows of the primary buffer came, went or moved (a retrieve, an
 * insert, a delete, a sort, a filter): a report with a window lays its rows out again
 * and repaints the objects that depend on the set of rows. An operation made of
 * several such steps (a filter that sorts again, a retrieve that sorts and filters)
 * opens a batch, so that the pass runs once when the outermost batch closes; items
 * that resize their rows inside a batch are laid out by that pass too.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

void tfRowsChanged(TFReportRecord* record);
// A rich-text report lays out its own document: its window is told that the rows
// changed (message 0x0BEB). Nothing for a report of another style or without a window.
void tfRichTextRowsChanged(TFReportRecord* record);

class TFRowsChangeBatch {
public:
    explicit TFRowsChangeBatch(TFReportRecord* record);
    ~TFRowsChangeBatch();
    TFRowsChangeBatch(const TFRowsChangeBatch&) = delete;
    TFRowsChangeBatch& operator=(const TFRowsChangeBatch&) = delete;

private:
    TFReportRecord* record_;
    int exceptionsAtStart_;
};
