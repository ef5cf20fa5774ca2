/*
 * The two switches the engine takes from the process environment. Each is read
 * on its first use and kept for the life of the process, so a later change of the
 * environment has no effect (tests re-read through the reset below).
 */
#pragma once
#include <cstdint>

// ZV_NoPageBreakForNestedReport: 0 when the variable holds a number other than
// 0, else 1 (also when it is absent, empty or too long). Asked by the
// nested-report printing code whether a nested report may break across pages.
int32_t tfNoPageBreakForNestedReport();
// ZV_ForcePrintLineBreakSame: its integer value, 0 when absent, empty or too long.
int32_t tfForcePrintLineBreakSame();

// For tests only: forgets both cached values, so that the next use reads the
// environment again.
void tfResetEnvironmentSwitchesForTests();
