/*
 * The rich-text creation block (rich_text_block.h): the window's scroll bars, the
 * options and colours of the report's rich-text settings, the margin units and the
 * print settings. The words that would hold addresses (texts, the field list) stay 0:
 * a 32-bit word holds no address of this platform; the control asks for the fields
 * through the callbacks instead.
 */
#include "control/rich_text_block.h"

#include "host/shr/heap.h"
#include "model/report_keywords.h"
#include "model/report_record.h"
#include "model/rich_text_settings.h"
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

// The words of the options and colours.
constexpr struct {
    uint32_t offset;
    uint16_t keyword;
} kOptionWords[] = {
    {0, TF_RK_RICHTEXT_INPUTFIELDBACKCOLOR}, {16, TF_RK_RICHTEXT_WORDWRAP},
    {20, TF_RK_RICHTEXT_PICTUREFRAME},        {24, TF_RK_RICHTEXT_RETURNSVISIBLE},
    {28, TF_RK_RICHTEXT_SPACESVISIBLE},       {32, TF_RK_RICHTEXT_TABSVISIBLE},
    {36, TF_RK_RICHTEXT_INPUTFIELDSVISIBLE},  {40, TF_RK_RICHTEXT_INPUTFIELDNAMESVISIBLE},
    {44, TF_RK_RICHTEXT_RULERBAR},            {48, TF_RK_RICHTEXT_TABBAR},
    {52, TF_RK_RICHTEXT_TOOLBAR},             {56, TF_RK_RICHTEXT_HEADERFOOTER},
    {60, TF_RK_RICHTEXT_POPMENU},             {80, TF_RK_RICHTEXT_BACKCOLOR},
    {116, TF_RK_RICHTEXT_DISPLAYONLY},
};

}  // namespace

uint8_t* tfNewRichTextBlock(TFReportRecord* record, DWORD style) {
    auto* block = static_cast<uint8_t*>(zvshrPoolAlloc(record->heap, TF_RICHTEXT_BLOCK_SIZE, 0));
    pfPutU32(block + kHorizontalBar, (style & WS_HSCROLL) ? 1 : 0);
    pfPutU32(block + kVerticalBar, (style & WS_VSCROLL) ? 1 : 0);
    pfPutU32(block + kMarginUnits, record->units == kThousandthsOfAnInch ? 1000 : 2540);
    pfPutU32(block + kAlwaysOne, 1);
    tfWriteRichTextOptions(record, block);
    // The record keeps its margins left, right, top, bottom.
    pfPutU32(block + kMarginLeft, uint32_t(record->printMargins[0]));
    pfPutU32(block + kMarginTop, uint32_t(record->printMargins[2]));
    pfPutU32(block + kMarginRight, uint32_t(record->printMargins[1]));
    pfPutU32(block + kMarginBottom, uint32_t(record->printMargins[3]));
    pfPutU32(block + kPaperSize, uint32_t(int32_t(int16_t(record->paperSize))));
    pfPutU32(block + kOrientation, uint32_t(int32_t(int16_t(record->printOrientation))));
    return block;
}

void tfWriteRichTextOptions(const TFReportRecord* record, uint8_t* block) {
    const TFRichTextSettings* settings = tfRichTextSettingsOf(record);
    if (!settings) return;
    for (const auto& word : kOptionWords)
        pfPutU32(block + word.offset, uint32_t(tfRichTextOptionValue(settings, *tfRichTextOption(word.keyword))));
}
