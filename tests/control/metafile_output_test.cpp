// A report drawn whole into a Windows metafile picture and into an enhanced
// metafile: its size, the extents in tenths of a millimetre, the sizes refused and
// the view left as it was.
#include <gtest/gtest.h>

#include <vector>

#include "tests/control/control_fixture.h"
#include "model/graph_record.h"
#include "objects/object_lookup.h"
#include "platform/kernel.h"
#include "platform/metafile.h"
#include "tf_print.h"

namespace {

using controltest::ControlTest;

static_assert(sizeof(METAFILEPICT) == 24, "three words, padding and the 8-byte handle");

// The fixture's report in pixels: its objects end at x 130.
const std::u16string kPixels = controltest::pixelReport();
const std::u16string kRows = kPixels + u"data(1, \"a\", 2, \"b\", 3, \"c\")\r\n";

class MetafileOutput : public ControlTest {};

// The picture's record, and the metafile freed with its block.
METAFILEPICT takePicture(void* block) {
    METAFILEPICT copy{};
    if (!block) return copy;
    EXPECT_EQ(GlobalSize(block), sizeof(METAFILEPICT));
    const auto* picture = static_cast<const METAFILEPICT*>(GlobalLock(block));
    copy = *picture;
    GlobalUnlock(block);
    GlobalFree(block);
    return copy;
}

std::vector<BYTE> bitsOf(HENHMETAFILE emf) {
    std::vector<BYTE> bits(GetEnhMetaFileBits(emf, 0, nullptr));
    GetEnhMetaFileBits(emf, UINT(bits.size()), bits.data());
    return bits;
}

TEST_F(MetafileOutput, APictureHasTheGivenOrMeasuredSizeInTenthsOfAMillimetre) {
    TFReportRecord* record = compile(kRows);
    HWND control = makeControl(record);
    METAFILEPICT given = takePicture(tfMetaFile(control, 0, 300, 800));
    EXPECT_EQ(given.mm, 8);
    EXPECT_EQ(given.xExt, MulDiv(300, 254, 96));
    EXPECT_EQ(given.yExt, 2117);
    ASSERT_TRUE(given.hMF);
    EXPECT_GT(GetMetaFileBitsEx(given.hMF, 0, nullptr), 0u);
    DeleteMetaFile(given.hMF);

    // One size alone leaves both measured: the rows and bands, the objects' width + 8.
    METAFILEPICT measured = takePicture(tfMetaFile(control, 0, 0, 0));
    METAFILEPICT oneGiven = takePicture(tfMetaFile(control, 0, 500, 0));
    EXPECT_EQ(measured.xExt, MulDiv(130 + 8, 254, 96));
    EXPECT_EQ(oneGiven.xExt, measured.xExt);
    EXPECT_EQ(oneGiven.yExt, measured.yExt);
    EXPECT_GT(measured.yExt, 0);
    DeleteMetaFile(measured.hMF);
    DeleteMetaFile(oneGiven.hMF);
    DestroyWindow(control);
    tfFree(record);
}

TEST_F(MetafileOutput, SizesThatCannotBeDrawnAnswerNullAndLeaveTheView) {
    TFReportRecord* record = compile(kPixels + controltest::dataRows(40));
    HWND control = makeControl(record);
    record->scrollTop = 20;
    const int before = pfLiveMetafileCount();
    EXPECT_EQ(tfMetaFile(control, 0, 300, 40000), nullptr);
    EXPECT_EQ(tfMetaFile(control, 0, -1, 100), nullptr);
    EXPECT_EQ(tfDrawReportMetafile(control, 0, 300, 40000), nullptr);
    EXPECT_EQ(tfMetaFile(nullptr, 0, 0, 0), nullptr);
    EXPECT_EQ(pfLiveMetafileCount(), before);
    EXPECT_EQ(record->scrollTop, 20);
    EXPECT_EQ(record->clientWidth, 300);
    EXPECT_EQ(record->clientHeight, 200);
    DestroyWindow(control);
    tfFree(record);
}

TEST_F(MetafileOutput, AScrolledReportDrawsAsUnscrolledAndStaysScrolled) {
    TFReportRecord* record = compile(kPixels + controltest::dataRows(40));
    HWND control = makeControl(record);
    HENHMETAFILE top = tfDrawReportMetafile(control, 0, 0, 0);
    ASSERT_TRUE(top);
    record->scrollTop = 20;
    HENHMETAFILE scrolled = tfDrawReportMetafile(control, 0, 0, 0);
    ASSERT_TRUE(scrolled);
    EXPECT_EQ(bitsOf(top), bitsOf(scrolled));
    EXPECT_EQ(record->scrollTop, 20);
    // The description names the engine.
    ENHMETAHEADER header{};
    GetEnhMetaFileHeader(top, sizeof header, &header);
    EXPECT_EQ(header.nDescription, 44u);
    DeleteEnhMetaFile(top);
    DeleteEnhMetaFile(scrolled);

    // Without rows the fixed bands are drawn alone.
    TFReportRecord* empty = compile(kPixels);
    HWND none = makeControl(empty);
    METAFILEPICT picture = takePicture(tfMetaFile(none, 0, 0, 0));
    ASSERT_TRUE(picture.hMF);
    EXPECT_EQ(picture.xExt, MulDiv(138, 254, 96));
    DeleteMetaFile(picture.hMF);
    DestroyWindow(none);
    tfFree(empty);
    DestroyWindow(control);
    tfFree(record);
}

// A graph in a 320-pixel header over three rows, its height following the row's
// value.
const std::u16string kGraphRows =
    u"release 11;\r\ntabulaform(units=1)\r\nheader(height=320)\r\ndetail(height=20)\r\n"
    u"table(column=(type=char(10) name=k dbname=\"t.k\")\r\n column=(type=number name=v dbname=\"t.v\"))\r\n"
    u"graph(band=header x=\"10\" y=\"10\" height=\"300~tif(v > 100, 300, 150)\" width=\"400\" name=gr "
    u"graphtype=\"7\" category=\"k\" values=\"v\")\r\n"
    u"data(\"A\", 250, \"B\", 50, \"C\", 200)\r\n";

TEST_F(MetafileOutput, AGraphMarkedForTheOutputHeightGivesItsHeightForTheCurrentRow) {
    TFReportRecord* record = compile(kGraphRows);
    HWND control = makeControl(record);
    METAFILEPICT bands = takePicture(tfMetaFile(control, 0, 0, 0));
    EXPECT_EQ(bands.yExt, MulDiv(320 + 3 * 20, 254, 96));
    DeleteMetaFile(bands.hMF);

    TFGraphRecord* graph = tfGraphRecordOf(tfFindLayoutObject(record, u"gr"));
    ASSERT_TRUE(graph);
    graph->outputFlags |= TF_GRAPH_GIVES_OUTPUT_HEIGHT;
    for (const auto& [row, pixels] : {std::pair{0, 300}, {1, 150}}) {
        record->currentRow = row;
        METAFILEPICT picture = takePicture(tfMetaFile(control, 0, 0, 0));
        EXPECT_EQ(picture.yExt, MulDiv(pixels, 254, 96)) << row;
        DeleteMetaFile(picture.hMF);
    }
    // Given sizes still replace the measured ones.
    METAFILEPICT given = takePicture(tfMetaFile(control, 0, 300, 800));
    EXPECT_EQ(given.yExt, 2117);
    DeleteMetaFile(given.hMF);
    DestroyWindow(control);
    tfFree(record);
}

} // namespace
