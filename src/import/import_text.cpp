/*
 * The text importer (see import_text.h).
 */
#include "import/import_text.h"

#include "host/shr/text_file.h"
#include "platform/clipboard.h"

// Supplies the text importer with one flat run of characters, from which position_ then reads.
// Clipboard and file text are held in ownedText_, while a string source is read in place. A
// clipboard text of just the byte-order mark still succeeds and gives an empty text.
int tfImportClipboardText(std::u16string& text) {
    const std::u16string& clip = pfClipboardText();
    if (clip.empty()) return TF_IMPORT_NO_TEXT;
    text.assign(clip, !clip.empty() && clip[0] == 0xFEFF ? 1 : 0);
    return 0;
}

TFImportDataTXT::~TFImportDataTXT() { TFImportDataTXT::Close(); }

int TFImportDataTXT::Open() {
    if (startColumn_ > endColumn_ || startRow_ > endRow_) return TF_IMPORT_BAD_RANGE;
    switch (sourceKind_) {
    case TF_IMPORT_SOURCE_CLIPBOARD:
        if (int answer = tfImportClipboardText(ownedText_)) return answer;
        position_ = ownedText_.c_str();
        break;
    case TF_IMPORT_SOURCE_STRING:
        if (!source_) return TF_IMPORT_BAD_RANGE;
        // No copy is made, so the caller's string must stay alive and unchanged until Close.
        position_ = source_;
        break;
    case TF_IMPORT_SOURCE_FILE:
        if (zvshrReadTextFile(heap_, group_, source_, ownedText_) != ZV_TEXT_READ_OK) return TF_IMPORT_NO_TEXT;
        position_ = ownedText_.c_str();
        break;
    default: return TF_IMPORT_BAD_RANGE;
    }
    return SkipToStartRow();
}

int TFImportDataTXT::Close() {
    position_ = nullptr;
    ownedText_.clear();
    ownedText_.shrink_to_fit();
    return 0;
}
