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

// What a print job and the host's print dialog exchange. Fields marked "in" are
// the caller's, "out" the dialog's answer. The layout is the 64-bit one: the
// context and the name buffer are native pointers, every other field keeps its
// width.
struct TFPrintDialogBlock {
    HDC dc;                   // out: a context on the chosen printer (the caller deletes it)
    int16_t rangeChoice;      // in 1; out 1 all pages, 2 the from and to pages
    int16_t richText;         // in: 1 for a rich-text report
    int16_t one;              // in: 1
    int16_t unused1;
    int16_t collate;          // in: the collate setting
    int32_t copies;           // in/out
    int16_t printToFile;      // out: nonzero when the user asked to print to a file
    int32_t unused2;
    int32_t fromPage, toPage; // in/out
    int32_t minPage, maxPage; // in
    char16_t* printerName;    // in/out: a buffer of 256 characters for the chosen printer
    int16_t orientation, color, duplex, paperSize, paperSource, scale, quality;   // in/out
    int16_t newContext;       // out: nonzero when the caller is to make its context from its settings
};

// Without a block: runs the default printer's properties dialog over `owner`,
// starting from the host's device mode when it is for that printer; the mode
// chosen becomes the host's. Answers 1 when chosen, 0 when cancelled (nothing
// changes), -1 when there is no printer or its driver fails.
// With a block: runs the host's print dialog "Print" (printer list 1101, "All"
// 1102 and "Pages" 1103 with from 1104 and to 1105, copies 1106, "Print to file"
// 1107) filled from the block; on OK the block holds the choice (from and to held
// inside the lowest and highest pages, copies at least 1), a context on the chosen
// printer and newContext 1, so that the caller makes its own from its settings.
// Answers 1 when confirmed, 0 when cancelled (the block unchanged), -1 when there
// is no printer or the dialog cannot run.
int zvshrPrintSetupDialog(HWND owner, TFPrintDialogBlock* block = nullptr);

// Runs the printer choice dialog over `owner` (a drop-down list of the
// printers of "devices", the default one selected); the printer chosen becomes
// the default printer of the process, which the reports printing on the
// default printer then use. Answers 1 when chosen, 0 when cancelled (nothing
// changes), -1 when there is no printer or the dialog cannot run.
int zvshrChoosePrinterDialog(HWND owner);
// Forgets the printer chosen in the dialog: the profile's default applies again.
void zvshrForgetPrinterChoice();
