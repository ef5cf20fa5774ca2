// The report saved as PDF: printed as PostScript on the engine's own printer (added
// once) or on the report's custom PostScript printer, converted into a PDF that an
// outside reader takes, the report's printer and print file put back, and the
// outputs that fail before, during or after printing; on the page a nested child
// is cut where its parent's row ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "definition/request_engine.h"
#include "host/shr/heap.h"
#include "objects/object_lookup.h"
#include "paint/column_sheet.h"
#include "paint/print/pdf_output.h"
#include "paint/print/print_job.h"
#include "platform/clock.h"
#include "platform/printer.h"
#include "platform/profile.h"
#include "tabulaform.h"
#include "tests/layout/layout_fixture.h"
#include "tests/nested/child_library.h"
#include "tests/paint/painted_report.h"
#include "tests/tools/scratch_dir.h"
#include "tests/platform/printer_profile.h"
#include "web/save_as.h"

namespace {

using layouttest::Report;

std::string run(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

std::string fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Rows that say which they are, ten to a page (see the print job's tests).
const std::u16string kRowText =
    u"compute(band=detail name=t x=\"0\" y=\"0\" height=\"16\" width=\"100\" expression=\"'Row' + string(getrow())\")\r\n";

class PdfOutput : public testtools::ScratchDirTest {
protected:
    PdfOutput() : ScratchDirTest("pdf_output_") {}
    void SetUp() override {
        ScratchDirTest::SetUp();
        previous_ = pftest::listPrinters({{u"Recorder", u"record,none"}, {u"Office PS", u"ps,FILE:"}});
        pfInjectPrinterFailures({});
    }
    void TearDown() override {
        pfSetProfileReader(previous_);
        pfInjectPrinterFailures({});
        ScratchDirTest::TearDown();
    }
    std::string pdf(const std::string& name) { return (dir / name).string(); }
    int32_t saveAsType19(Report& r, const std::string& name) {
        TFSaveRowsRequest request(path(name), 19, 4);
        return tfRendererSaveAs(r.get(), request);
    }
    PFProfileReader previous_;
};

TEST_F(PdfOutput, TheReportPrintsOnTheOwnPrinterAndBecomesAPdfAReaderTakes) {
    Report r(u"print.printername=\"Recorder\" print.filename=\"kept.prn\"", u"height=100", layouttest::keys(25),
             kRowText);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(saveAsType19(r, "rows.pdf"), 0);
    const std::string info = run("pdfinfo '" + pdf("rows.pdf") + "'");
    const size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    EXPECT_EQ(std::atoi(info.c_str() + pages + 6), 3) << info;
    const std::string text = run("pdftotext '" + pdf("rows.pdf") + "' -");
    size_t at = 0;
    for (int row = 1; row <= 25; ++row) {
        const size_t next = text.find("Row" + std::to_string(row) + "\n", at);
        ASSERT_NE(next, std::string::npos) << "row " << row << " in order";
        at = next;
    }
    // The report's own printer and print file are as they were.
    EXPECT_EQ(zvshrUtf16ToUtf8(r->printerName), "Recorder");
    EXPECT_EQ(zvshrUtf16ToUtf8(r->printFileName), "kept.prn");
    // The own printer stays installed: a second save finds it.
    HANDLE own = nullptr;
    ASSERT_TRUE(OpenPrinterW(kTFPostScriptPrinter, &own, nullptr));
    ClosePrinter(own);
    const PRINTER_INFO_2W again{kTFPostScriptPrinter, u"FILE:", u"ps", u"winprint"};
    EXPECT_EQ(AddPrinterW(nullptr, 2, &again), nullptr);
    EXPECT_EQ(tfSaveAsPdfFile(r.get(), path("again.pdf")), 0);
    EXPECT_NE(run("pdftotext '" + pdf("again.pdf") + "' -").find("Row25"), std::string::npos);
}

// Three computed columns c1 .. c3 of 300 pixels side by side, each showing the word,
// its row and its number.
std::u16string wideColumns(const std::u16string& word) {
    std::u16string columns;
    for (int k = 1; k <= 3; ++k) {
        const std::u16string n = zvshrUtf8ToUtf16(std::to_string(k));
        columns += u"compute(band=detail name=c" + n + u" x=\"" + zvshrUtf8ToUtf16(std::to_string(300 * (k - 1))) +
                   u"\" y=\"0\" height=\"16\" width=\"300\" expression=\"'" + word + u"' + string(getrow()) + '" +
                   n + u"'\")\r\n";
    }
    return columns;
}

TEST_F(PdfOutput, AGridWiderThanThePageGoesOnAcrossWithWholeColumns) {
    // Three columns of 300 pixels: two fit the printable width, the third goes whole
    // onto the second page across.
    Report r(u"processing=1", u"height=20", layouttest::keys(2), wideColumns(u"Column"));
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(tfSaveAsPdfFile(r.get(), path("grid.pdf")), 0);
    std::vector<std::string> pages;
    std::stringstream text(run("pdftotext '" + pdf("grid.pdf") + "' -"));
    for (std::string page; std::getline(text, page, '\f');)
        if (!page.empty()) pages.push_back(page);
    ASSERT_EQ(pages.size(), 2u);
    for (const char* cell : {"Column11", "Column12", "Column21", "Column22"}) EXPECT_NE(pages[0].find(cell), std::string::npos) << cell;
    for (const char* cell : {"Column13", "Column23"}) {
        EXPECT_EQ(pages[0].find(cell), std::string::npos) << cell;
        EXPECT_NE(pages[1].find(cell), std::string::npos) << cell;
    }
}

// A grid in its window, saved as PDF from print preview: the preview's columns and
// pages are as they were before the save, and leaving the preview gives the screen
// its own column places back (the preview's are laid out on pages across, the job's
// on the printer's).
TEST_F(PdfOutput, APdfSavedFromPreviewLeavesThePreviewsAndTheScreensColumns) {
    const std::u16string rest = u"detail(height=100)\r\ntable(column=(type=long name=g dbname=\"t.g\"))\r\n" +
                                wideColumns(u"Cell") +
                                layouttest::dataBlock(layouttest::keys(25));
    painttest::PaintedReport r(painttest::definition(u"processing=1", rest), 400, 300);
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_EQ(r->window, r.window());
    struct View {
        std::vector<int32_t> x, width;
        std::string pages;
    };
    auto view = [&r] {
        View v;
        for (const char16_t* name : {u"c1", u"c2", u"c3"}) {
            TFObjectRecord* column = tfFindLayoutObject(r.get(), name);
            v.x.push_back(tfSheetColumnX(r.get(), column));
            v.width.push_back(tfSheetColumnWidth(r.get(), column));
        }
        char16_t* answer = tfGetDescribe(r.get(), u"evaluate('pagecount()',1) evaluate('page()',25)");
        v.pages = answer ? zvshrUtf16ToUtf8(answer) : "?";
        zvshrPoolFree(r->heap, answer);
        return v;
    };
    auto text = [](const std::vector<int32_t>& x) {
        std::string out = "x";
        for (int32_t at : x) out += " " + std::to_string(at);
        return out;
    };
    const View screen = view();
    ASSERT_EQ(tfModifyReport(r.get(), u"tabulaform.print.preview=yes"), nullptr);
    const View preview = view();
    ASSERT_NE(preview.x, screen.x) << "the third column starts the preview's second page across";
    EXPECT_EQ(tfSaveAsPdfFile(r.get(), path("preview.pdf")), 0);
    EXPECT_NE(run("pdftotext '" + pdf("preview.pdf") + "' -").find("Cell253"), std::string::npos);
    EXPECT_TRUE(r->state1 & TF_STATE1_PRINT_PREVIEW);
    const View after = view();
    EXPECT_EQ(after.x, preview.x) << text(after.x) << " against " << text(preview.x);
    EXPECT_EQ(after.width, preview.width);
    EXPECT_EQ(after.pages, preview.pages);
    ASSERT_EQ(tfModifyReport(r.get(), u"tabulaform.print.preview=no"), nullptr);
    const View back = view();
    EXPECT_EQ(back.x, screen.x) << text(back.x);
    EXPECT_EQ(back.width, screen.width);
}

TEST_F(PdfOutput, ACustomPostScriptPrinterIsTheReportsOwn) {
    Report r(u"print.printername=\"Office PS\"", u"height=100", layouttest::keys(3), kRowText +
             u"export.pdf(method=0 distill.customPostScript=\"1\")\r\n");
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(tfSaveAsPdfFile(r.get(), path("custom%d.pdf")), 0);
    // A "%" in the name is the character itself, not a page number.
    EXPECT_NE(run("pdftotext '" + pdf("custom%d.pdf") + "' -").find("Row3"), std::string::npos);

    // A custom printer that is not there prints nothing: no file.
    Report missing(u"print.printername=\"Nowhere\"", u"height=100", layouttest::keys(3),
                   kRowText + u"export.pdf(method=0 distill.customPostScript=\"1\")\r\n");
    ASSERT_TRUE(missing.ok()) << missing.error();
    EXPECT_EQ(tfSaveAsPdfFile(missing.get(), path("none.pdf")), -1);
    EXPECT_FALSE(std::filesystem::exists(dir / "none.pdf"));
}

TEST_F(PdfOutput, FailuresBeforeDuringAndInsteadOfPrintingKeepTheOldFile) {
    Report r(u"", u"height=100", layouttest::keys(3), kRowText);
    ASSERT_TRUE(r.ok()) << r.error();
    // A folder that does not exist fails before anything prints.
    EXPECT_EQ(saveAsType19(r, "no/such/dir.pdf"), -1);
    // A print that fails leaves the old file as it was.
    std::ofstream(dir / "old.pdf") << "old";
    pfInjectPrinterFailures({true, 0});
    EXPECT_EQ(saveAsType19(r, "old.pdf"), -1);
    pfInjectPrinterFailures({});
    EXPECT_EQ(fileBytes(dir / "old.pdf"), "old");
    // The XSL-FO method without its processor: nothing is written.
    Report fo(u"", u"height=100", layouttest::keys(3), kRowText + u"export.pdf(method=1)\r\n");
    ASSERT_TRUE(fo.ok()) << fo.error();
    setenv("ZV_FOP", (dir / "no-processor").c_str(), 1);
    EXPECT_EQ(tfSaveAsPdfFile(fo.get(), path("fo.pdf")), -1);
    unsetenv("ZV_FOP");
    EXPECT_FALSE(std::filesystem::exists(dir / "fo.pdf"));
    ASSERT_TRUE(fo->pdfError);
    EXPECT_EQ(std::u16string(fo->pdfError), u"no XSL-FO processor");
    // Settings taken from another report decide the method: this one distills.
    EXPECT_EQ(tfSaveAsPdfFile(fo.get(), path("fo.pdf"), r.get()), 0);
    EXPECT_EQ(fo->pdfError, nullptr);
    EXPECT_TRUE(std::filesystem::exists(dir / "fo.pdf"));
}

// The temporary PostScript file is made exclusively: a file of the name the save
// would pick, made by someone else first, is left alone and another name is taken;
// nothing of the save stays in the temporary folder.
TEST_F(PdfOutput, TheTemporaryPostScriptNeverTakesOverAnotherFile) {
    const std::filesystem::path temp = dir / "temp";
    std::filesystem::create_directories(temp);
    const char* before = std::getenv("TMPDIR");
    const std::string saved = before ? before : "";
    setenv("TMPDIR", temp.string().c_str(), 1);
    constexpr DWORD kTicks = 0x1234;
    pfSetTickSource([] { return kTicks; });
    // The first name the temporary names start from at these ticks.
    char first[16];
    std::snprintf(first, sizeof first, "tfe%04X.ps", unsigned(((kTicks ^ DWORD(getpid())) & 0xFFFF) % 0xFFFF + 1));
    std::ofstream(temp / first) << "someone else's";

    Report r(u"", u"height=100", layouttest::keys(3), kRowText);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(tfSaveAsPdfFile(r.get(), path("own.pdf")), 0);
    pfSetTickSource({});
    if (before) setenv("TMPDIR", saved.c_str(), 1);
    else unsetenv("TMPDIR");

    EXPECT_EQ(fileBytes(temp / first), "someone else's");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(temp))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, (std::vector<std::string>{first}));
    EXPECT_NE(run("pdftotext '" + pdf("own.pdf") + "' -").find("Row3"), std::string::npos);
}


// A page of the PDF as pdftoppm draws it (a binary PPM): its RGB colour at a point.
struct PagePicture {
    int width = 0, height = 0;
    std::string pixels;
    uint32_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFFu;
        const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
        return uint32_t(uint8_t(pixels[i])) << 16 | uint32_t(uint8_t(pixels[i + 1])) << 8 | uint8_t(pixels[i + 2]);
    }
};
PagePicture readPpm(const std::filesystem::path& p) {
    PagePicture picture;
    std::ifstream in(p, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> picture.width >> picture.height >> maxValue;
    in.get();
    picture.pixels.assign(std::istreambuf_iterator<char>(in), {});
    return picture;
}

// A child whose rows reach below its parent's row is cut where that row ends on
// paper as on the screen. The child's rows are red boxes of 20 pixels; its object
// stands 70 down each parent row of 100, so its second row would reach 10 pixels
// into the next parent row. Drawn at 96 dots per inch the page's pixels are the
// screen's, a quarter inch (24 pixels) of unprintable margin above and left.
TEST_F(PdfOutput, ANestedChildPrintsWithinItsParentsRow) {
    nestedtest::ChildLibrary library;
    ASSERT_NO_FATAL_FAILURE(
        library.add(u"kid", u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n"
                            u"table(column=(type=long name=id dbname=\"id\"))\r\ndata(1, 2)\r\n"
                            u"rectangle(band=detail x=\"0\" y=\"0\" width=\"100\" height=\"20\" pen.color=\"255\" "
                            u"brush.hatch=\"6\" brush.color=\"255\")\r\n"));
    Report r(u"", u"height=100", layouttest::keys(3),
             u"report(band=detail x=\"10\" y=\"70\" width=\"200\" height=\"60\" border=\"0\" dataobject=\"kid\")\r\n");
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_NO_FATAL_FAILURE(library.use(r.get()));
    ASSERT_EQ(tfSaveAsPdfFile(r.get(), path("nested.pdf")), 0);
    run("pdftoppm -r 96 -f 1 -l 1 '" + pdf("nested.pdf") + "' '" + (dir / "page").string() + "'");
    PagePicture page;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".ppm") page = readPpm(entry.path());
    ASSERT_GT(page.width, 0) << "pdftoppm drew the page";
    constexpr uint32_t kRed = 0xFF0000, kWhite = 0xFFFFFF;
    constexpr int kMargin = 24;
    const struct {
        int x, y;
        uint32_t colour;
    } probes[] = {
        {50, 80, kRed},      // row 0's child, its first row
        {50, 95, kRed},      // its second row, within the parent row
        {50, 105, kWhite},   // its second row, past the parent row's end
        {50, 175, kRed},     // row 1's child
        {5, 80, kWhite},     // left of the object
    };
    for (const auto& p : probes)
        EXPECT_EQ(page.at(kMargin + p.x, kMargin + p.y), p.colour) << p.x << "," << p.y;
}

// A strip of a page of the PDF as pdftoppm draws it at the printer's 600 dots per
// inch, one picture pixel a device pixel: width by height from x, y of the paper.
PagePicture pageStrip(const std::string& pdfPath, const std::filesystem::path& dir, int page, int x, int y,
                      int width, int height) {
    const std::string root = (dir / ("strip" + std::to_string(page))).string();
    const std::string n = std::to_string(page);
    run("pdftoppm -r 600 -singlefile -f " + n + " -l " + n + " -x " + std::to_string(x) + " -y " + std::to_string(y) +
        " -W " + std::to_string(width) + " -H " + std::to_string(height) + " '" + pdfPath + "' '" + root + "'");
    return readPpm(root + ".ppm");
}

// The pixels darker than mid-grey in the picture's pixel columns from .. to - 1.
int darkPixels(const PagePicture& picture, int from, int to) {
    int dark = 0;
    for (int x = from; x < to; ++x)
        for (int y = 0; y < picture.height; ++y) {
            const uint32_t c = picture.at(x, y);
            dark += ((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF)) < 3 * 128;
        }
    return dark;
}

// At 600 dots per inch the printable area of an A4 page starts a quarter inch (150
// device pixels) in and is 4660 wide.
constexpr int kDeviceMargin = 150, kPrintableWidth = 4660;

TEST_F(PdfOutput, EachPageAcrossOfAPrintedGridEndsItsLinesWithItsOwnColumns) {
    // The three columns are 1875 device pixels wide and 12 apart from 12: the first
    // two end at 3774, the third starts the second page across 2 in and ends at 1877.
    // Past the last column of a page nothing of the grid is drawn, up to the page's
    // printable edge; before it the row lines are. Near the edges lie only lines: the
    // texts stand at the columns' left.
    Report r(u"processing=1 grid.lines=0", u"height=20", layouttest::keys(2), wideColumns(u"Column"));
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_EQ(tfSaveAsPdfFile(r.get(), path("lines.pdf")), 0);
    const struct {
        int page, edge;
    } pages[] = {{1, 3774}, {2, 1877}};
    for (const auto& p : pages) {
        const int from = kDeviceMargin + p.edge - 600;
        const PagePicture strip =
            pageStrip(pdf("lines.pdf"), dir, p.page, from, kDeviceMargin, kDeviceMargin + kPrintableWidth - from, 600);
        ASSERT_GT(strip.width, 600) << "pdftoppm drew page " << p.page;
        EXPECT_GT(darkPixels(strip, 0, 590), 0) << "the row lines of page " << p.page;
        EXPECT_EQ(darkPixels(strip, 610, strip.width), 0) << "past the last column of page " << p.page;
    }
}

TEST_F(PdfOutput, APrintedNestedGridEndsItsLinesWithItsObject) {
    // The child's two columns of 150 pixels reach 300 across; its object, 10 in and
    // 200 wide, ends 210 pixels (1312 device pixels) into the parent's row. The
    // columns show no text, so all that is dark is the child's grid.
    nestedtest::ChildLibrary library;
    ASSERT_NO_FATAL_FAILURE(library.add(
        u"kid", u"release 11;\r\ntabulaform(units=1 processing=1 grid.lines=0)\r\ndetail(height=20)\r\n"
                u"table(column=(type=long name=id dbname=\"id\"))\r\ndata(1, 2)\r\n"
                u"compute(band=detail name=k1 x=\"0\" y=\"0\" height=\"16\" width=\"150\" expression=\"''\")\r\n"
                u"compute(band=detail name=k2 x=\"150\" y=\"0\" height=\"16\" width=\"150\" expression=\"''\")\r\n"));
    Report r(u"", u"height=100", layouttest::keys(1),
             u"report(band=detail x=\"10\" y=\"10\" width=\"200\" height=\"60\" border=\"0\" dataobject=\"kid\")\r\n");
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_NO_FATAL_FAILURE(library.use(r.get()));
    ASSERT_EQ(tfSaveAsPdfFile(r.get(), path("nested.pdf")), 0);
    const int objectRight = kDeviceMargin + 1312, from = kDeviceMargin + 62;
    const PagePicture strip = pageStrip(pdf("nested.pdf"), dir, 1, from, kDeviceMargin, 2000, 600);
    ASSERT_GT(strip.width, 0) << "pdftoppm drew the page";
    EXPECT_GT(darkPixels(strip, 0, objectRight - from - 8), 0) << "the child's lines within its object";
    EXPECT_EQ(darkPixels(strip, objectRight - from + 8, strip.width), 0) << "none past its object";
}

} // namespace
