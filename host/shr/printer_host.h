/*
 * The host's printer services over the platform's printers: which printer is
 * the default one, whether printing is possible at all, the printer set-up
 * dialog and the device mode it last chose, which later jobs on the same
 * device start from. The stand-alone host keeps that mode for the process.
 */
#pragma once
#include "platform/printer.h"

// Writes the default printer as "device,driver,port" into `buffer` (room for
// `capacity` units with the terminator). The default is the profile's
// "windows" section key "device" when it names a printer of "devices",
// otherwise the first printer of "devices". Answers the length; 0 (and the
// empty text) when there is no printer or the text would not fit.
int zvshrGetDefaultPrinter(char16_t* buffer, int capacity);

// Nonzero when a printer exists to print on.
int zvshrPrintingAllowed();

// The device mode the set-up dialog last chose (owned by the host, valid until
// the next choice), or null before any.
const DEVMODEW* zvshrGetHostDevMode();

// Runs the default printer's properties dialog over `owner`, starting from the
// host's device mode when it is for that printer; the mode chosen becomes the
// host's. Answers 1 when chosen, 0 when cancelled (nothing changes), -1 when
// there is no printer or its driver fails.
int zvshrPrintSetupDialog(HWND owner);
