/*
 * The Save Rows As dialog: the system's save dialog over the save types (the full
 * list, or the reduced one), extended by an encoding list (template 20) that only
 * the text-like types enable, and the import dialog, the system's open dialog
 * over the importable file types. Both carry the report's help when it names a
 * help file. A chosen name is kept whole, however long.
 */
#pragma once
#include <cstdint>
#include <string>

#include "platform/dialog.h"
#include "tf_dialogs.h"

struct TFReportRecord;

enum : int { TF_SAVE_ENCODING_LABEL = 110, TF_SAVE_ENCODING_LIST = 111, TF_SAVE_PLACEHOLDER = 1119 };

// What a save asks and what the dialog answers: the file name, the save type, the
// flags (1 headings, 4 the newer spreadsheet types), the encoding (-1 none chosen)
// and whether the reduced list of types is offered.
struct TFSaveRowsChoice {
    std::u16string fileName;
    int32_t type = 0;
    uint32_t flags = 0;
    int32_t encoding = -1;
    bool reducedList = false;
};

PFDialogTemplate tfSaveRowsTemplate();

// Runs the save dialog from the choice: true with the chosen file, type, flags and
// encoding written into it; false (the choice unchanged) when cancelled or failed.
bool tfSaveRowsAsDialog(TFReportRecord* record, TFSaveRowsChoice& choice);
// Runs the import dialog: the chosen file, or empty when cancelled.
std::u16string tfImportFileDialog(TFReportRecord* record);

// The folder part of a file name for the dialog to open in: up to its last "/" or
// "\", empty without one.
std::u16string tfInitialDirectory(const std::u16string& fileName);
