/*
 * What the host program brings for the graph's dialogs: the help library (the
 * topic printed with its context kept), the display-format library (the formats
 * of each kind, the format dialog answered through --answer or cancelled), and
 * the answers filling in the graph's save dialog.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/program/answer_queue.h"
#include "host/program/host_stand_ins.h"
#include "graph/ui/save_as_dialog.h"
#include "host/program/prompt_printer.h"
#include "host/shr/heap.h"
#include "host/shr/module_registry.h"
#include "host/shr/wstr.h"
#include "platform/controls.h"
#include "platform/message_loop.h"
#include "platform/window.h"

namespace tabulaform {
namespace {

using Help = int32_t (*)(uintptr_t, uintptr_t);
using FormatLoad = int32_t (*)(HWND, void*, ZVHeap*, ZVGroup, const char16_t*, HWND, int32_t);
using FormatDlg = char16_t* (*)(HWND, void*, ZVHeap*, ZVGroup, const char16_t*, const char16_t*, int32_t);

// F appears only in the return type, so the caller must name it. Nothing checks it against the
// function found, so the aliases above must match the real signatures. The step through void (*)()
// is the usual way to convert between unrelated function pointer types without a compiler warning.
template <class F>
F lookUp(HMODULE library, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

// Registration comes before each test body because the tests find the libraries by name through
// LoadLibraryW. The heap is made with the fixture and destroyed in TearDown, so pool texts must
// not be used after that. A test must also destroy its own windows, or the live count there is not
// 0.
struct HostStandIns : ::testing::Test {
    void SetUp() override { registerHostStandIns(out); }
    void TearDown() override {
        zvshrHeapDestroy(heap);
        EXPECT_EQ(pfLiveWindowCount(), 0);
    }
    // ASSERT_TRUE leaves only this helper, not the calling test. An unreadable answer is therefore
    // recorded as a failure and never queued, and the test goes on without it.
    void answer(const char16_t* text) {
        std::string error;
        std::optional<PromptAnswer> a = readPromptAnswer(text, error);
        ASSERT_TRUE(a) << error;
        answers.push(*a);
    }
    std::ostringstream out;
    AnswerQueue answers;
    ZVHeap* heap = zvshrHeapCreate(0);
};

TEST_F(HostStandIns, TheHelpPrintsItsTopicAndKeepsTheContext) {
    HMODULE library = LoadLibraryW(u"zvsys110.dll");
    ASSERT_TRUE(library);
    auto help = lookUp<Help>(library, "ZV_HelpForDialogEx");
    ASSERT_TRUE(help);
    // Only the address matters: it is a distinctive value to compare with the context kept, and
    // that record must still be readable after the library is freed.
    int context = 0;
    EXPECT_EQ(help(reinterpret_cast<uintptr_t>(&context), 174), 1);
    FreeLibrary(library);
    EXPECT_EQ(out.str(), "help: 174\n");
    EXPECT_EQ(lastHelpAsked().context, reinterpret_cast<uintptr_t>(&context));
    EXPECT_EQ(lastHelpAsked().topic, 174);
}

TEST_F(HostStandIns, FormatsOfEachKindAndTheFormatDialog) {
    PromptPrinter printer(out, answers);
    HMODULE library = LoadLibraryW(u"zvtfp110.dll");
    ASSERT_TRUE(library);
    auto load = lookUp<FormatLoad>(library, "shFormatLoad");
    auto ask = lookUp<FormatDlg>(library, "shFormatDlg");
    ASSERT_TRUE(load && ask);
    HWND parent = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    // The box is a child of parent, so destroying parent at the end removes both windows.
    HWND box = CreateWindowExW(0, u"combobox", u"", WS_CHILD | CBS_DROPDOWN, 0, 0, 100, 100, parent, nullptr, nullptr,
                               nullptr);
    const ZVGroup group = zvshrPoolNewGroup(heap);
    // "first" must be item 0 of the filled list, while "offered" may stand anywhere in it.
    const struct {
        int32_t kind;
        const char16_t* first;
        const char16_t* offered;
    } kinds[] = {{80, u"[General]", u"[General]"}, {81, u"[General]", u"#,##0.00"}, {82, u"[General]", u"yyyy-mm-dd"},
                 {83, u"[TIME]", u"hh:mm:ss"},     {84, u"[General]", u"yyyy-mm-dd hh:mm:ss"}};
    for (const auto& k : kinds) {
        // All kinds load into the same box. Kind 83 expects [TIME] at item 0 just after kind 82
        // left [General] there, so a load that only appended would fail.
        EXPECT_GT(load(parent, nullptr, heap, group, u"Graph", box, k.kind), 0);
        // CB_GETLBTEXT is given no buffer size, so item 0 must fit in 31 characters and the
        // terminator.
        char16_t first[32] = {};
        SendMessageW(box, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
        EXPECT_EQ(std::u16string(first), k.first) << k.kind;
        // A start index of -1 searches the whole list, and a text not found gives CB_ERR, which is
        // negative.
        EXPECT_GE(SendMessageW(box, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(k.offered)), 0) << k.kind;
    }
    // The answer is queued first because the call returns only once the dialog has closed.
    answer(u"format=0.00%");
    char16_t* chosen = ask(parent, nullptr, heap, group, u"Graph", u"0", 81);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(std::u16string(chosen), u"0.00%");
    EXPECT_EQ(zvshrPoolGroupBlockCount(heap, group), 1u) << "the text is the caller's, on its heap";
    zvshrPoolFree(heap, chosen);
    // Cancelling returns null, so there is no text to free.
    answer(u"cancel");
    EXPECT_EQ(ask(parent, nullptr, heap, group, u"Graph", u"0", 81), nullptr);
    EXPECT_NE(out.str().find("Display Format"), std::string::npos) << out.str();
    FreeLibrary(library);
    DestroyWindow(parent);
}

// The graph's save dialog filled in by the answers as the save dialogs are.
TEST_F(HostStandIns, TheGraphSaveDialogTakesTheFileDialogsFieldsAndHeaders) {
    PromptPrinter printer(out, answers);
    const std::string path = ::testing::TempDir() + "graph-answer.dbf";
    // Semicolons separate the fields of one answer. The checks below show what they leave in the
    // record: "dBase 3" gives file type 9, "utf8" encoding 4 and "yes" headers 1.
    answer((u"file=" + zvshrUtf8ToUtf16(path) + u";type=dBase 3;encoding=utf8;headers=yes").c_str());
    BGRSaveAsRecord* record = new BGRSaveAsRecord{};
    record->heap = heap;
    record->group = zvshrPoolNewGroup(heap);
    EXPECT_EQ(BGRSaveAsDialog(nullptr, record, BGR_STRING_SAVE_AS_TITLE, BGR_STRING_SAVE_AS_FILTER), 0) << out.str();
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(record->fileName)), zvshrUtf8ToUtf16(path));
    EXPECT_EQ(record->fileType, 9);
    EXPECT_EQ(record->encoding, 4);
    EXPECT_EQ(record->headers, 1);
    // The answer changes headers before it cancels, yet the record keeps the 1 from the first
    // call: a cancelled dialog returns -1 and writes nothing back to headers.
    answer(u"headers=no;cancel");
    EXPECT_EQ(BGRSaveAsDialog(nullptr, record, BGR_STRING_SAVE_AS_TITLE, BGR_STRING_SAVE_AS_FILTER), -1);
    EXPECT_EQ(record->headers, 1);
    delete record;
}

} // namespace
} // namespace tabulaform
