/*
 * The importer of tab- and comma-separated text from a file, a string or the
 * clipboard. Lines end at CR LF, LF or CR; a field that starts with a double quote
 * runs to the next single double quote (two stand for one, line ends inside belong
 * to the text), and what follows it up to the delimiter is dropped.
 */
#pragma once
#include "import/import_data.h"

class TFImportDataTXT : public TFImportData {
public:
    using TFImportData::TFImportData;
    ~TFImportDataTXT() override;

    // Reads the source whole and skips to the start row: 0, TF_IMPORT_BAD_RANGE,
    // TF_IMPORT_NO_TEXT (no text on the clipboard, a file that cannot be read) or
    // TF_IMPORT_END.
    int Open() override;
    int Close() override;
};

// Reads the clipboard's text into `text`, without a leading byte-order mark:
// 0, or TF_IMPORT_NO_TEXT when the clipboard holds no text.
int tfImportClipboardText(std::u16string& text);
