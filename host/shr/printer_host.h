/*
 * The host's printer services over the platform's printers: which printer is
 * the default one (and the dialog that chooses another), whether printing is
 * possible at all, the printer set-up dialog and the device mode it last
 * chose, which later jobs on the same device start from. The stand-alone host
 * keeps the choice and that mode for the process.
 */
#pragma once
#include "platform/printer.h"

// Writes the default printer as "device,driver,port" into `buffer` (room for
// `capacity` units with the terminator). The default is the profile's
// "windows" section key "device" when it names a printer of "devices",
// otherwise the first printer of "devices"; a printer picked with
// zvshrChoosePrinterDialog comes first while it is installed. Answers the length; 0 (and the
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

// Runs the printer choice dialog over `owner` (a drop-down list of the
// printers of "devices", the default one selected); the printer chosen becomes
// the default printer of the process, which the reports printing on the
// default printer then use. Answers 1 when chosen, 0 when cancelled (nothing
// changes), -1 when there is no printer or the dialog cannot run.
int zvshrChoosePrinterDialog(HWND owner);
// Forgets the printer chosen in the dialog: the profile's default applies again.
void zvshrForgetPrinterChoice();
