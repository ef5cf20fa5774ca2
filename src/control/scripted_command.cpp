/*
 * The scripted command (scripted_command.h).
 */
#include "control/scripted_command.h"

#include <cstring>

#include "control/renderer_front_end.h"
#include "host/shr/file.h"
#include "host/shr/heap.h"
#include "host/shr/settings.h"
#include "host/shr/wstr.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "rows/item_access.h"
#include "rows/report_items.h"
#include "tf_save_rows.h"

namespace {

constexpr size_t kTextChars = 513;   // 512 characters and the terminator

std::u16string read(const std::u16string& file, const char16_t* section, const char16_t* key) {
    char16_t text[kTextChars] = {};
    zvshrGetPrivateProfileString(section, key, u"", text, kTextChars, file.c_str());
    return text;
}

int32_t describe(TFReportRecord* record, const std::u16string& file, std::u16string& answer) {
    const std::u16string request = read(file, u"Describe", u"Command");
    if (request.empty()) return -5;
    if (char16_t* text = record->reportObject->DescribeRequest(request.c_str())) {
        answer = text;
        zvshrPoolFree(record->heap, text);
    }
    return 0;
}

int32_t item(TFReportRecord* record, const std::u16string& file, std::u16string& answer) {
    const int32_t row = zvshrGetPrivateProfileInt(u"Item", u"Row", 0, file.c_str());
    const int32_t column = zvshrGetPrivateProfileInt(u"Item", u"Column", 0, file.c_str());
    if (row == 0 || column == 0) return -5;
    char16_t text[kTextChars] = {};
    const int result = tfReportGetItemString(record, row, column, text, kTextChars, TF_BUFFER_PRIMARY, false);
    if (result < 0 && result != TF_ITEM_NULL) return result;   // a null item answers the empty text
    answer = text;
    return 0;
}

int32_t save(TFReportRecord* record, const std::u16string& file) {
    const std::u16string name = read(file, u"Save", u"Filename");
    if (name.empty()) return -1;
    int32_t type = zvshrGetPrivateProfileInt(u"Save", u"Type", 0, file.c_str()) + 1;
    if (zvshrGetPrivateProfileInt(u"Save", u"Headings", 0, file.c_str()) != 0) type = -type;
    TFSaveAsRequest block{};
    if (name.size() >= std::size(block.fileName)) return -1;
    std::memcpy(block.fileName, name.data(), name.size() * sizeof(char16_t));
    block.type = type;
    block.encoding = ZV_ENCODING_UTF16LE;
    const int32_t saved = tfControlSaveAs(record, &block, type);
    return saved < 0 ? saved : 0;
}

// The answer into the output file: the mark, then the text, replacing the old file
// only when all of it was written.
int32_t writeAnswer(TFReportRecord* record, const std::u16string& path, const std::u16string& answer) {
    ZVFile* out = zvshrFileCreate(record->heap, record->groupTag, path.c_str());
    if (!out) return -1;
    static const unsigned char kMark[2] = {0xFF, 0xFE};
    const bool written = zvshrFileWrite(out, kMark, 2) == 2 &&
                         zvshrFileWriteText(out, answer.data(), answer.size(), ZV_ENCODING_UTF16LE);
    const bool closed = zvshrFileClose(out, written);
    zvshrFileRelease(out);
    return written && closed ? 0 : -1;
}

} // namespace

std::u16string tfScriptedCommandSettingsPath() {
    const std::string settings = zvshrSettingsFilePath();
    const size_t slash = settings.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : settings.substr(0, slash + 1);
    return zvshrUtf8ToUtf16(folder + "qorvani.ini");
}

int32_t tfRunScriptedCommand(TFReportRecord* record, int32_t command) {
    // The settings file is read afresh by every call: a change between two
    // commands counts.
    const std::u16string file = tfScriptedCommandSettingsPath();
    std::u16string answer;
    int32_t result = 0;
    if (command == 1) result = describe(record, file, answer);
    else if (command == 2) result = item(record, file, answer);
    else if (command == 3) result = save(record, file);
    if (result != 0) return result;
    const std::u16string output = read(file, u"Output", u"Filename");
    if (output.empty()) return -1;
    return writeAnswer(record, output, answer);
}
