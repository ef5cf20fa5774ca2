// A graph's data imported from files, texts and the clipboard (series, category,
// value a row) and saved in the host's table formats: the importer a kind word
// chooses, the rows kept before a failure, the end-of-file mark, the rows counted
// for the writer, the save dialog's answers, and a save that imports again.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bgr_graph.h"
#include "graph/ui/save_as_dialog.h"
#include "platform/controls.h"
#include "platform/file_dialog.h"
#include "platform/prompt.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "platform/clipboard.h"
#include "tests/tools/scratch_dir.h"

namespace {

class GraphExchange : public testtools::ScratchDirTest {
protected:
    GraphExchange() : ScratchDirTest("graph_exchange_") {}
    ~GraphExchange() override {
        BGR_DestroyGraph(graph);
        zvshrHeapDestroy(heap);
    }

    void write(const std::string& name, const std::string& bytes) { std::ofstream(dir / name, std::ios::binary) << bytes; }
    std::string bytes(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Imports the text (the file name or the data) with the kind word.
    int32_t import(BGRGraph* into, const std::u16string& text, uint16_t kind, int32_t first = 1, int32_t last = -1) {
        descriptor = BGRImportDescriptor{text.c_str(), kind, first, last, 1, 0, 0};
        return BGR_Import(into, &descriptor);
    }

    // The graph's items, "series|category|value" a line.
    static std::string items(BGRGraph* g) {
        std::string out;
        for (int32_t s = 1; s <= BGR_GetSeriesCount(g); ++s)
            for (int32_t i = 1; i <= BGR_GetItemCount(g, s); ++i) {
                if (BGR_ItemIsNull(g, s, i)) continue;
                out += zvshrUtf16ToUtf8(BGR_GetSeriesName(g, s)) + "|" + zvshrUtf16ToUtf8(BGR_GetCategoryLabel(g, i)) +
                       "|" + std::to_string(BGR_GetItemNumber(g, s, i, 1)) + "\n";
            }
        return out;
    }

    ZVHeap* heap = zvshrHeapCreate(0);
    BGRGraph* graph = BGR_CreateGraph(nullptr, heap, nullptr, 600, 400);
    BGRImportDescriptor descriptor{};
};

TEST_F(GraphExchange, TheKindWordChoosesTheImporter) {
    write("DATA.CSV", "north,q1,10\r\nnorth,q2,12\r\n");
    EXPECT_EQ(import(graph, path("DATA.CSV"), 0x0004), 2);
    // Typed by its extension in capitals: the comma-separated text of a file.
    EXPECT_EQ(descriptor.kind, 0x0808);
    EXPECT_EQ(descriptor.lastColumn, 3);
    EXPECT_EQ(descriptor.set, 1);
    // Two rows of one series: one series of two items.
    EXPECT_EQ(BGR_GetSeriesCount(graph), 1);
    EXPECT_EQ(items(graph), "north|q1|10.000000\nnorth|q2|12.000000\n");

    const struct {
        const char* name;
        uint16_t kind;
        int32_t answer;
    } refused[] = {
        {"data.bin", 0x0004, -8},   // an extension that names no format
        {"data", 0x0004, -8},       // none at all
        {"data.csv", 0x0080, -3},   // a kind without importer
        {"data.csv", 0x0010, -3},
    };
    for (const auto& r : refused) EXPECT_EQ(import(graph, path(r.name), r.kind), r.answer) << r.name;
    // Tab-separated text from a string, and the first column moved on.
    EXPECT_EQ(import(graph, u"south\tq1\t7", 0x0102), 1);
    descriptor = BGRImportDescriptor{u"x\tsouth\tq3\t8", 0x0102, 1, -1, 2, 0, 0};
    EXPECT_EQ(BGR_Import(graph, &descriptor), 1);
    EXPECT_EQ(descriptor.lastColumn, 4);
    EXPECT_EQ(BGR_GetSeriesByName(graph, u"south"), 2);
    EXPECT_EQ(BGR_GetItemCount(graph, 2), 3);
}

TEST_F(GraphExchange, AFailedRowKeepsTheRowsBeforeIt) {
    ASSERT_EQ(BGR_SetCategoryDataType(graph, 2), 0);
    // A category text where the category axis is numeric.
    EXPECT_EQ(import(graph, u"a,1,5\na,2,6\na,three,7\na,4,8\n", 0x0802), -2);
    EXPECT_EQ(items(graph), "a|1|5.000000\na|2|6.000000\n");
    // A value that is no number.
    EXPECT_EQ(import(graph, u"b,1,x\n", 0x0802), -2);
    EXPECT_EQ(BGR_GetItemCount(graph, BGR_GetSeriesByName(graph, u"b")), 0);
}

TEST_F(GraphExchange, AnEndOfFileMarkEndsTheRowsThatCameBefore) {
    // The answer is the rows placed, not one fewer.
    EXPECT_EQ(import(graph, u"a,1,5\na,2,6\nb,1,7\n\x1A\n", 0x0802), 3);
    EXPECT_EQ(BGR_GetSeriesCount(graph), 2);
}

TEST_F(GraphExchange, TheRowsToReadAreCountedWide) {
    const std::u16string rows = u"a,1,5\na,2,6\na,3,7\n";
    const struct {
        int32_t first, last, answer;
    } ranges[] = {
        {0, INT_MAX, 3},    // a start below 1 is 1; "all" less it would wrap in 32 bits
        {-5, -1, 3},
        {INT_MIN, 0, 3},
        {2, 2, 1},
        {2, -1, 2},
    };
    for (const auto& r : ranges) {
        BGRGraph* g = BGR_CreateGraph(nullptr, heap, nullptr, 600, 400);
        EXPECT_EQ(import(g, rows, 0x0802, r.first, r.last), r.answer) << r.first << " " << r.last;
        BGR_DestroyGraph(g);
    }
}

TEST_F(GraphExchange, APathLongerThanAnyBufferIsKeptWhole) {
    std::string folder;
    for (int i = 0; i < 6; ++i) folder += std::string(60, char('a' + i)) + "/";
    std::filesystem::create_directories(dir / folder);
    write(folder + "rows.txt", "a\tq1\t3\r\n");
    EXPECT_EQ(import(graph, path(folder + "rows.txt"), 0x0004), 1);
    EXPECT_EQ(descriptor.kind, 0x0108);
    EXPECT_EQ(BGR_SaveAs(graph, path(folder + "saved.csv").c_str(), 3, 0, 4), 1);
    EXPECT_EQ(bytes(folder + "saved.csv"), "a,q1,3\r\n");
}

TEST_F(GraphExchange, ASaveLeavesOutNullItemsAndCountsOnlyTheRowsWritten) {
    ASSERT_EQ(import(graph, u"long series,1,5\nlong series,2,6\nb,1,7\nb,3,9\n", 0x0802), 4);
    ASSERT_EQ(BGR_SetItemNull(graph, BGR_GetSeriesByName(graph, u"long series"), 2), 0);
    BGR_SetAxisLabel(graph, 0, u"Who");
    BGR_SetAxisLabel(graph, 1, u"When");
    BGR_SetAxisLabel(graph, 2, u"How much");
    // b has no item at 2, the long series a null one; the writer is promised the
    // three rows that come.
    EXPECT_EQ(BGR_SaveAs(graph, path("g.csv").c_str(), 3, 3 | 0x8000, 4), 1);
    EXPECT_EQ(bytes("g.csv"), "Who,When,How much\r\nb,1,7\r\nb,3,9\r\nlong series,1,5\r\n");
    // The first column is as wide as the longest series label plus one: a dBase III
    // text field of 12.
    EXPECT_EQ(BGR_SaveAs(graph, path("g.dbf").c_str(), 9, 9 | 0x8000, 2), 1);
    const std::string dbf = bytes("g.dbf");
    ASSERT_GT(dbf.size(), 96u);
    EXPECT_EQ(dbf[32 + 11], 'C');
    EXPECT_EQ(uint8_t(dbf[32 + 16]), 12);
}

TEST_F(GraphExchange, ACountPastAFormatsLimitIsRefusedWithoutAFile) {
    std::u16string rows;
    for (int i = 1; i <= 70000; ++i) rows += u"s," + zvshrUtf8ToUtf16(std::to_string(i)) + u",1\n";
    ASSERT_EQ(import(graph, rows.substr(0, rows.find(u"s,3001,")), 0x0802), 3000);
    EXPECT_EQ(BGR_SaveAs(graph, path("g.wks").c_str(), 5, 5, 2), -1);
    EXPECT_FALSE(std::filesystem::exists(dir / "g.wks"));
    // Past 65,535 rows the count does not wrap.
    BGRGraph* big = BGR_CreateGraph(nullptr, heap, nullptr, 600, 400);
    ASSERT_EQ(import(big, rows, 0x0802), 70000);
    EXPECT_EQ(BGR_SaveAs(big, path("g.csv").c_str(), 3, 3, 4), 1);
    const std::string saved = bytes("g.csv");
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 70000);
    EXPECT_EQ(saved.substr(saved.size() - 11), "s,70000,1\r\n");
    BGR_DestroyGraph(big);
}

TEST_F(GraphExchange, WithoutANameTheDialogAsksButNotForTheClipboard) {
    ASSERT_EQ(import(graph, u"a,1,5\n", 0x0802), 1);
    int dialogs = 0;
    std::u16string chosen;   // empty: the person cancels
    pfSetPromptHandler([&](const PFPrompt& p) -> int {
        if (p.kind != PFPrompt::Dialog || p.dialogId != BGR_DIALOG_SAVE_AS) return -1;
        ++dialogs;
        if (chosen.empty()) return IDCANCEL;
        SetDlgItemTextW(p.window, pfFileNameEdit, chosen.c_str());
        return IDOK;
    });
    pfSetClipboardText(u"");
    EXPECT_EQ(BGR_SaveAs(graph, nullptr, 15, 15, 4), 1);
    EXPECT_EQ(pfClipboardText(), u"a\t1\t5\r\n");
    EXPECT_EQ(dialogs, 0);
    // A cancel answers 1 and writes nothing.
    EXPECT_EQ(BGR_SaveAs(graph, u"", 2, 2, 4), 1);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    // The chosen file, in the type and encoding the dialog opens on: text in
    // UTF-16 little-endian.
    chosen = path("chosen.txt");
    EXPECT_EQ(BGR_SaveAs(graph, nullptr, 2, 2, 4), 1);
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(bytes("chosen.txt"), std::string("\xFF\xFE" "a\0\t\0" "1\0\t\0" "5\0\r\0\n\0", 16));
    pfSetPromptHandler({});
}

TEST_F(GraphExchange, DataSavedAsXmlImportsAgain) {
    ASSERT_EQ(import(graph, u"north,q1,10.5\nnorth,q2,12\nsouth & co,q1,<3>\n", 0x0802), -2);
    ASSERT_EQ(import(graph, u"south & co,q1,3\n", 0x0802), 1);
    BGR_SetAxisLabel(graph, 0, u"Region");
    EXPECT_EQ(BGR_SaveAs(graph, path("g.xml").c_str(), 12, 12 | 0x8000, 4), 1);
    BGRGraph* again = BGR_CreateGraph(nullptr, heap, nullptr, 600, 400);
    EXPECT_EQ(import(again, path("g.xml"), 0x0408), 3);
    EXPECT_EQ(items(again), items(graph));
    BGR_DestroyGraph(again);
}

}  // namespace
