/*
 * The control's save-as (see save_as.h).
 */
#include "control/save_as.h"

#include <algorithm>
#include <string>

#include "reportfile/tlr_operations.h"
#include "tf_report_file.h"

int32_t tfSaveAs(TFReportRecord* record, const TFSaveAsRequest* request) {
    if (!request || request->type != TF_SAVE_AS_REPORT_FILE) return -1;
    const char16_t* end = std::find(request->fileName, request->fileName + 256, u'\0');
    // A name that fills the field without its terminator is no name.
    if (end == request->fileName || end == request->fileName + 256) return -1;
    const std::u16string name(request->fileName, end);
    return tfSaveAsReportFile(record, name.c_str());
}
