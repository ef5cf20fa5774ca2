/*
 * Describe and Modify requests: a host questions and changes a live report by text.
 * Answers and error texts are blocks on the report's heap, which the host frees with
 * tfStgFree. A request that could not be finished (out of memory) answers null for
 * Describe, and for Modify a constant error text that tfStgFree leaves alone.
 */
#pragma once
#include "tf_export.h"

struct HWND__;

// Applies the Modify request to the window's report: null when every clause
// applied, else the error text ("Line %d  Column %d: incorrect syntax."). Null
// too when the window holds no report.
TF_EXPORT char16_t* tfModify(HWND__* window, const char16_t* request);

// The answer of the Describe request (answers joined by line feeds, "!" after the
// first item that had none), never null for a window with a report; null without one.
TF_EXPORT char16_t* tfDescribe(HWND__* window, const char16_t* request);
