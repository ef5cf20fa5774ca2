/*
 * Printing a window-less report (a DataStore without a window) through a proxy:
 * a hidden control window made from a copy of the report (its definition and its
 * rows, through the report memory block), printed with the ordinary print job and
 * destroyed. The proxy's print events reach the real report's notify function and
 * the owner's answers go back to the proxy.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

struct TFReportRecord;

// The print of the control's message with the print dialog (0x517 with bit 0x10)
// and of the host's print-with-dialog: -1 for a nested child instance, a window-less
// report without a window through the proxy, every other report through the print
// job with the host's print dialog.
int32_t tfPrintOrProxy(TFReportRecord* record, bool showAbortDialog, HDC dc);

// Prints the report through a proxy: the job's answer (0 printed, -1 not), or 0
// when the proxy could not be made (nothing is printed then).
int32_t tfPrintThroughProxy(TFReportRecord* record, bool showAbortDialog, HDC dc);

// The proxy's notify function: the proxy's event arguments copied to the real
// report, its notify function called with the real report's window and context, and
// its return code copied back while it is alive. 0 for a window that is no proxy.
intptr_t tfPrintProxyNotify(HWND__* window, uint32_t message, uintptr_t first, uintptr_t second, uintptr_t context);
