/*
 * Exported switch of the hidden-window rule: whether reports without a window (the
 * DataStore) still get a hidden control window.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

// Stores the rule (nonzero: a window-less report gets a hidden window; 0: it gets the
// window-less set-up) and answers the rule it replaces (1 after attach).
TF_EXPORT int32_t tfSetDataStoreHWndBehavior(int32_t flag);
