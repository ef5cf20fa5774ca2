/*
 * Reports saved to and loaded from report libraries and memory images (see
 * library_reports.h).
 */
#include "definition/library_reports.h"

#include <string>
#include <vector>

#include "definition/library_entry.h"
#include "definition/report_release.h"
#include "definition/report_image.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"

namespace {

// Libraries whose reports may nest reports of the same libraries; the engine's own
// library files count as the host's ".zvd" files do.
bool namesReportLibrary(const char16_t* lowered) {
    static const char16_t* const kinds[] = {u".exe", u".dll", u".zvd", u".tfl"};
    for (const char16_t* kind : kinds)
        if (wcsstr(lowered, kind)) return true;
    return false;
}

void freeLibraries(TFReportRecord* record) {
    if (record->libraries)
        for (char16_t** name = record->libraries; *name; ++name) zvshrPoolFree(record->heap, *name);
    zvshrPoolFree(record->heap, record->libraries);
    record->libraries = nullptr;
    record->libraryCount = 0;
}

// The names are kept as given: only the kind of library is told regardless of case,
// since the files are opened by these names on file systems where case matters.
void keepLibraries(TFReportRecord* record, const char16_t* const* libraries, int32_t count) {
    freeLibraries(record);
    if (!libraries || count <= 0 || count > UINT16_MAX) return;
    std::vector<std::u16string> names;
    bool keep = false;
    for (int32_t i = 0; i < count; ++i) {
        std::u16string name = libraries[i] ? libraries[i] : u"";
        std::u16string lowered = name;
        _wcslwr(lowered.data());
        keep = keep || namesReportLibrary(lowered.c_str());
        names.push_back(std::move(name));
    }
    if (!keep) return;
    auto* list = static_cast<char16_t**>(zvshrPoolAlloc(record->heap, sizeof(char16_t*) * (names.size() + 1), 0));
    for (size_t i = 0; i < names.size(); ++i) list[i] = zvshrPoolStrDup(record->heap, names[i].c_str(), 0);
    record->libraries = list;
    record->libraryCount = uint16_t(names.size());
}

} // namespace

int16_t tfSaveReportToLibrary(TFReportRecord* record, const char16_t* library, const char16_t* entry) {
    if (!library || !entry) return 0;
    const bool saved = tfWriteLibraryEntry(library, entry, [&](const std::function<bool(const void*, size_t)>& sink) {
        return tfWriteReportImage(record, sink);
    });
    return saved ? 1 : 0;
}

TFReportRecord* tfLoadReportFromLibrary(const char16_t* const* libraries, int32_t count, const char16_t* entry,
                                        TFHostObject* host) {
    std::vector<uint8_t> bytes, companion;
    if (!tfReadLibraryEntry(libraries, count, entry, &bytes, &companion)) return nullptr;
    TFReportRecord* record = tfReportFromImage(bytes.data(), bytes.size(), u"tfLoadLibrary", host);
    if (!record) return nullptr;
    try {
        record->libraryEntry = zvshrPoolStrDup(record->heap, entry, 0);
        keepLibraries(record, libraries, count);
    } catch (...) {
        tfReleaseReport(record);
        throw;
    }
    return record;
}

int16_t tfSetReportLibraries(TFReportRecord* record, const char16_t* const* libraries, int32_t count) {
    if (record->state2 & TF_STATE2_NESTED_CHILD) return -5;
    keepLibraries(record, libraries, count);
    return 0;
}

TFReportRecord* tfLoadReportFromMemory(const void* block, size_t size) {
    return tfReportFromImage(static_cast<const uint8_t*>(block), size, u"tfLoadMemory", nullptr);
}
