/*
 * The exported saves and loads of compiled reports (tf_library.h).
 */
#include "tf_library.h"

#include "control/export_guard.h"
#include "crosstab/crosstab_layout.h"
#include "definition/library_reports.h"
#include "definition/report_release.h"
#include "model/child_report_calls.h"

// Moves compiled reports between report records and libraries or memory blocks. Saving and setting
// libraries start from an existing report and run under tfReportExport; the two loads have no
// report yet, so they run under tfExportBoundary with a null record and pass null as their other
// answer.
TF_EXPORT int16_t tfSaveLibrary(TFReportRecord* record, const char16_t* library, const char16_t* entry) {
    return tfReportExport(record, int16_t(0), [&](TFReportRecord* report) {
        // A rebuilt dynamic crosstab keeps the definition its rebuilds start from.
        TFReportRecord* definition = tfCrosstabDefinitionReport(report);
        // Saving the live report of such a crosstab would store the outcome of a rebuild instead
        // of the definition a rebuild needs.
        const int16_t saved = tfSaveReportToLibrary(definition ? definition : report, library, entry);
        // The definition report is this function's to release, once the save has read it. The live
        // report stays with its owner.
        if (definition) tfReleaseReport(definition);
        return saved;
    });
}

TF_EXPORT TFReportRecord* tfLoadLibrary(const char16_t* const* libraries, int32_t count, const char16_t* entry,
                                        TFHostObject* host) {
    return tfExportBoundary(nullptr, static_cast<TFReportRecord*>(nullptr),
                            [&] { return tfLoadReportFromLibrary(libraries, count, entry, host); });
}

TF_EXPORT int16_t tfSetLibrary(TFReportRecord* record, const char16_t* const* libraries, int32_t count) {
    return tfReportExport(record, int16_t(-5), int16_t(-5),
                          [&](TFReportRecord* report) { return tfSetReportLibraries(report, libraries, count); });
}

TF_EXPORT TFReportRecord* tfLoadMemory(const void* block, size_t size) {
    return tfExportBoundary(nullptr, static_cast<TFReportRecord*>(nullptr),
                            [&] { return tfLoadReportFromMemory(block, size); });
}

namespace {

// Placed for the layers below when the engine is loaded (model/child_report_calls.h).
const bool libraryLoadPlaced = [] {
    // The export itself is placed, so loads from the layers below pass the same boundary as a
    // host's.
    tfPlacedChildReportCalls().loadFromLibraries = tfLoadLibrary;
    return true;
}();

} // namespace
