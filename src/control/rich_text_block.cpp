/*
 * The rich-text creation block (rich_text_block.h). The report keeps no rich-text
 * settings of its own yet (options, colours, texts, input fields): their words stay
 * 0, as for a report whose options are all off.
 */
#include "control/rich_text_block.h"

#include "host/shr/heap.h"
#include "model/report_record.h"
#include "platform/little_endian.h"
#include "platform/messages.h"

namespace {

enum Offset : uint32_t {
    kHorizontalBar = 4,
    kVerticalBar = 8,
    kMarginUnits = 108,
    kAlwaysOne = 112,
    kMarginLeft = 124,
    kMarginTop = 128,
    kMarginRight = 132,
    kMarginBottom = 136,
    kPaperSize = 144,
    kOrientation = 148,
};

constexpr uint16_t kThousandthsOfAnInch = 2;

}  // namespace

uint8_t* tfNewRichTextBlock(TFReportRecord* record, DWORD style) {
    auto* block = static_cast<uint8_t*>(zvshrPoolAlloc(record->heap, TF_RICHTEXT_BLOCK_SIZE, 0));
    pfPutU32(block + kHorizontalBar, (style & WS_HSCROLL) ? 1 : 0);
    pfPutU32(block + kVerticalBar, (style & WS_VSCROLL) ? 1 : 0);
    pfPutU32(block + kMarginUnits, record->units == kThousandthsOfAnInch ? 1000 : 2540);
    pfPutU32(block + kAlwaysOne, 1);
    // The record keeps its margins left, right, top, bottom.
    pfPutU32(block + kMarginLeft, uint32_t(record->printMargins[0]));
    pfPutU32(block + kMarginTop, uint32_t(record->printMargins[2]));
    pfPutU32(block + kMarginRight, uint32_t(record->printMargins[1]));
    pfPutU32(block + kMarginBottom, uint32_t(record->printMargins[3]));
    pfPutU32(block + kPaperSize, uint32_t(int32_t(int16_t(record->paperSize))));
    pfPutU32(block + kOrientation, uint32_t(int32_t(int16_t(record->printOrientation))));
    return block;
}
