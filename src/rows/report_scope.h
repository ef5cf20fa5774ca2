/*
 * The nested-report scope of an operation: the record it works on (for a nested
 * child report, the instance bound to the parent's current row), left again on every
 * way out of the operation.
 */
#pragma once

#include "rows/row_hooks.h"

struct TFReportRecord;

class TFReportScope {
public:
    // Enters the scope of the record (for writing when `writing` is set).
    explicit TFReportScope(TFReportRecord* record, bool writing = false)
        : outer_(record), record_(record ? tfNestedScopeEnter(record, writing ? 1 : 0) : nullptr) {}
    ~TFReportScope() {
        if (outer_) tfNestedScopeLeave(outer_);
    }
    TFReportScope(const TFReportScope&) = delete;
    TFReportScope& operator=(const TFReportScope&) = delete;
    // The record in scope, or null when none is (the operation answers -5).
    TFReportRecord* record() const { return record_; }

private:
    TFReportRecord* outer_;
    TFReportRecord* record_;
};
