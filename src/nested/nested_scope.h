/*
 * The nested-report scope reached through a window; the record-side scope is the row
 * store's hook pair tfNestedScopeEnter and tfNestedScopeLeave (rows/row_hooks.h).
 */
#pragma once

struct HWND__;
struct TFReportRecord;

// The record of the window's first extra word in the scope, as tfNestedScopeEnter
// gives it; null when the window does not exist. Leave it with tfNestedScopeLeave on
// the window's record.
TFReportRecord* tfNestedScopeFromWindow(HWND__* window, int flag);
