/*
 * The XSL-FO output of the renderer front end: the document of a report as a text
 * (what `data.xslfo` answers and the PDF road hands to the processor) and save
 * type 18, the document as a UTF-16LE file with its byte-order mark. While the
 * document is made, the report carries the XSL-FO rendering mark, so that page
 * numbers and page counts become the document's page elements.
 */
#pragma once
#include <cstdint>
#include <string>

struct TFReportRecord;

// Sets the report's XSL-FO rendering mark for its lifetime; the mark is cleared on
// every way out, an exception passing included.
class TFXslFoRenderingMark {
public:
    explicit TFXslFoRenderingMark(TFReportRecord* record);
    ~TFXslFoRenderingMark();
    TFXslFoRenderingMark(const TFXslFoRenderingMark&) = delete;
    TFXslFoRenderingMark& operator=(const TFXslFoRenderingMark&) = delete;

private:
    TFReportRecord* record_;
    bool wasSet_;
};

// The document; false (and no text) for a report of a style that has no pages of
// its own to lay out: a report of nested reports, a rich-text report, and the
// styles 3 and 6.
bool tfGetXSLFO(TFReportRecord* record, std::u16string* text);

// The document saved into the file, which is replaced only when it is written
// whole: the number of rows, or -1 when no document could be made or the file not
// written (an old file is then kept).
int32_t tfXslFoSaveFile(TFReportRecord* record, const std::u16string& fileName);
