/*
 * The pending object tip: a tip shown after a delay, ended by the control's input
 * messages. No operation starts one yet; ending one is safe at any time.
 */
#pragma once

struct TFReportRecord;

// Ends the pending tip when there is one (the window repainted without erasing, its
// timer killed) and clears the wheel remainder.
void tfEndPendingTip(TFReportRecord* record);
