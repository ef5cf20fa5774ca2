/*
 * The process-wide values the library takes from the host settings when it is
 * attached: the first characters of the regional decimal and thousands separators,
 * the hidden-window rule of window-less reports, the switches of section
 * "DataStore Behavior" for the web page generators and the right-to-left switch of
 * section "Tabula Form". Each holds its default until it is read; the switches are
 * read by the readers below, and the hidden-window rule changes through
 * tfSetDataStoreHWndBehavior (include/tf_datastore_window.h).
 */
#pragma once
#include <cstdint>

extern char16_t tfDecimalChar;          // intl/sDecimal, "." when missing or empty
extern char16_t tfThousandsChar;        // intl/sThousand, "," when missing or empty
extern int32_t tfDataStoreHasWindow;    // 1: a window-less report gets a hidden window
extern int32_t tfHtmlGenOnKeyPress;     // "HTMLGenOnKeyPress", default on
extern int32_t tfHtmlThinBorder;        // "HTMLThinBorder", default off
extern int32_t tfHtmlEnhancedGrid;      // "HTMLEnhancedGrid", default off
extern int32_t tfHtmlClipText;          // "HTMLClipText", default off
extern int32_t tfHtmlDynamicEventHook;  // "HTMLDynamicEventHook", default off
extern int32_t tfRtlNoAlignment;        // "Tabula Form"/"RTL_NoAlignment", default off

// Reads the five switches of section "DataStore Behavior" (on for "YES", "1" or
// "TRUE" in any case). Never fails: a missing setting gives the switch's default.
void tfReadDataStoreBehavior();
// Reads "RTL_NoAlignment" of section "Tabula Form" (default "NO").
void tfReadRtlSetting();
