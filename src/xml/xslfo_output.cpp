/*
 * The XSL-FO output of the renderer front end (see xslfo_output.h).
 */
#include "xml/xslfo_output.h"

#include "definition/label_report.h"
#include "host/shr/file.h"
#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "xml/xslfo_abs_renderer.h"

namespace {

// Styles whose report lays out no pages of its own.
bool hasNoPages(uint16_t processing) {
    return processing == 3 || processing == 5 || processing == 6 || processing == 7;
}

}  // namespace

// wasSet_ keeps the earlier state, so that a mark made inside another one leaves the flag set when
// it ends.
TFXslFoRenderingMark::TFXslFoRenderingMark(TFReportRecord* record)
    : record_(record), wasSet_((record->state3 & TF_STATE3_XSLFO_RENDERING) != 0) {
    record->state3 |= TF_STATE3_XSLFO_RENDERING;
}

TFXslFoRenderingMark::~TFXslFoRenderingMark() {
    if (!wasSet_) record_->state3 &= ~TF_STATE3_XSLFO_RENDERING;
}

bool tfGetXSLFO(TFReportRecord* record, std::u16string* text) {
    text->clear();
    if (!record || hasNoPages(record->processing)) return false;
    TFLabelCopiesAside aside(record->reportObject);
    TFXslFoRenderingMark mark(record);
    TFXSLFOOutput output(record);
    {
        TFXSLFOAbsPositionRenderer renderer;
        TFRenderWalker(&renderer, record).Walk(&output, 0);
    }
    // A walk that produced nothing leaves the text empty, and the answer is then false.
    if (output.text.text) text->assign(output.text.text, output.text.length);
    return !text->empty();
}

int32_t tfXslFoSaveFile(TFReportRecord* record, const std::u16string& fileName) {
    std::u16string text;
    // The document is made before the file is created, so a refused report leaves an old file
    // alone.
    if (!tfGetXSLFO(record, &text)) return -1;
    ZVFile* file = zvshrFileCreate(record->heap, record->groupTag, fileName.c_str());
    if (!file) return -1;
    static const unsigned char kByteOrderMark[] = {0xFF, 0xFE};
    // The two bytes mark little-endian UTF-16 and must come first; a short write skips the text.
    const bool written = zvshrFileWrite(file, kByteOrderMark, 2) == 2 &&
                         zvshrFileWriteText(file, text.c_str(), text.size(), ZV_ENCODING_UTF16LE);
    // The close stands first in the test so that it runs after a failed write too, and it is told
    // whether the content is whole.
    const bool saved = zvshrFileClose(file, written) && written;
    zvshrFileRelease(file);
    if (!saved) return -1;
    const TFDataBuffer* primary = record->table ? tfBufferByKind(record->table, TF_BUFFER_PRIMARY) : nullptr;
    // A missing primary buffer gives 0, since -1 would report a failed save.
    return primary ? int32_t(primary->rowCount()) : 0;
}
