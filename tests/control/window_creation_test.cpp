// Making a report's control window: the record and control it binds, the move that
// forces one layout at the real size, the DataStore's hidden window or window-less
// set-up, the right-to-left styles, the creation block of style 0x1000, and the
// window texts that name a library entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/attach_settings.h"
#include "control/control_object.h"
#include "control/process_attach.h"
#include "control/window_text_entry.h"
#include "definition/report_image.h"
#include "host/shr/live_registry.h"
#include "host/shr/settings.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "tests/control/control_fixture.h"
#include "tf_datastore.h"
#include "tf_datastore_window.h"
#include "tf_library.h"
#include "tabulaform.h"

namespace {

using controltest::ControlTest;
using controltest::owner;

class WindowCreation : public ControlTest {};

// The widths of the resize events the owner heard.
std::vector<uintptr_t> resizeWidths() {
    // Widths stay in the order heard and repeats are kept, so a test can compare the whole
    // sequence of layouts. The list spans windows until owner().heard is cleared.
    std::vector<uintptr_t> widths;
    for (const auto& e : owner().heard)
        if (e.code == 0x910) widths.push_back(e.words[1]);
    return widths;
}

TEST_F(WindowCreation, TheScreensCharacterMeasuresAreReadWhenFirstNeeded) {
    TFReportRecord* record = compile();
    HWND window = makeControl(record);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(record->charMeasuresPending) << "making the window resolves no font";
    HDC screen = GetDC(nullptr);
    TEXTMETRICW metrics{};
    ASSERT_TRUE(GetTextMetricsW(screen, &metrics));
    ReleaseDC(nullptr, screen);
    // 16 is the width a record gets when it is set up without a window. If the screen font had
    // that width too, the comparisons below could not tell a real reading from the fallback.
    ASSERT_NE(metrics.tmAveCharWidth, 16) << "the screen's font must differ from the measures of no screen";
    // The compiled image keeps the screen's measures, read as it is written.
    std::vector<uint8_t> image;
    // Each piece is appended in the order it is written, so the image ends up as the one
    // contiguous block that tfLoadMemory takes.
    ASSERT_TRUE(tfWriteReportImage(record, [&](const void* data, size_t size) {
        image.insert(image.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
        return true;
    }));
    EXPECT_FALSE(record->charMeasuresPending);
    TFReportRecord* loaded = tfLoadMemory(image.data(), image.size());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->charWidth, metrics.tmAveCharWidth);
    EXPECT_EQ(loaded->charHeight, metrics.tmHeight);
    // The loaded record was never bound to a window, so it is freed by hand, while the compiled
    // one goes with its window.
    tfFree(loaded);
    DestroyWindow(window);
}

TEST_F(WindowCreation, TheWindowBindsTheRecordAndTheControl) {
    // A null record on its own yields no window at all, unlike a creation block whose record word
    // is null.
    EXPECT_EQ(makeControl(nullptr), nullptr);
    TFReportRecord* record = compile();
    HWND window = makeControl(record, WS_VISIBLE);
    ASSERT_NE(window, nullptr);
    // The links run both ways: the window's first long holds the record and its property holds the
    // control, while the record and the control each point back to the window.
    EXPECT_EQ(reinterpret_cast<TFReportRecord*>(GetWindowLongPtrW(window, 0)), record);
    EXPECT_EQ(GetPropW(window, TF_CONTROL_PROPERTY), record->controlObject);
    ASSERT_NE(record->controlObject, nullptr);
    EXPECT_EQ(record->controlObject->window, window);
    EXPECT_EQ(record->window, window);
    // The style the window had at its creation, before it was shown.
    EXPECT_EQ(record->styleWord, uint32_t(GetWindowLongW(window, GWL_STYLE)) & ~uint32_t(WS_VISIBLE));
    EXPECT_EQ(uint32_t(GetWindowLongW(window, GWL_STYLE)) & 0x06000000u, 0x06000000u);   // clip siblings, children
    EXPECT_EQ(record->eventMask[0], 0xFFFFFFFFu);
    // The first layout runs at 305 pixels, then at the real width; never at 0.
    EXPECT_EQ(resizeWidths(), (std::vector<uintptr_t>{300, 305, 300}));
    DestroyWindow(window);
    // Destroying the window also frees the bound record. Only the address is looked up in the
    // registry here; the record itself must not be read any more.
    EXPECT_FALSE(zvshrLiveContains(record));
}

TEST_F(WindowCreation, NoMoveForADefaultOrEmptySize) {
    struct Case {
        int width, height;
    };
    // Each case spoils one dimension and leaves the other valid, so a zero width, a default width
    // and a zero height must each suppress the move by themselves.
    for (const Case c : {Case{0, 100}, Case{CW_USEDEFAULT, 100}, Case{300, 0}}) {
        owner().heard.clear();
        HWND window = makeControl(compile(), 0, c.width, c.height);
        ASSERT_NE(window, nullptr);
        // A move would show up as the given width plus 5: 5 for width 0, 305 for width 300.
        // Hearing no resize event at all passes as well.
        for (uintptr_t width : resizeWidths()) EXPECT_NE(width, uintptr_t(c.width + 5)) << c.width;
        DestroyWindow(window);
    }
}

TEST_F(WindowCreation, ADataStoreGetsAHiddenWindowOrTheWindowlessSetUp) {
    // The call returns the previous setting, so this both checks the default and turns hidden
    // windows off for the calls that follow.
    EXPECT_EQ(tfSetDataStoreHWndBehavior(0), 1);   // on after attach
    TFReportRecord* record = compile();
    EXPECT_EQ(tfCreateWindow(nullptr, nullptr, 0x0401, 0, 0, 100, 100, nullptr, 0, nullptr, record), nullptr);
    EXPECT_EQ(record->styleWord, 0x00100401u);   // WS_HSCROLL with the split style
    EXPECT_TRUE(record->flags & TF_RECORD_WINDOWLESS);
    EXPECT_EQ(record->charWidth, 16);
    EXPECT_EQ(record->eventMask[1], 0xFFFFFFFFu);
    // Through the extended form the style is stored the same way.
    TFReportRecord* other = compile();
    // A leftover value shows that the style is replaced and not merged: combining 0x10 with 0x0404
    // would give 0x0414.
    other->styleWord = 0x10;
    EXPECT_EQ(tfCreateWindowEx(0, nullptr, nullptr, 0x0404, 0, 0, 100, 100, nullptr, 0, nullptr, other), nullptr);
    EXPECT_EQ(other->styleWord, 0x0404u);
    // Right to left makes a window whatever the rule says.
    TFReportRecord* rtl = compile();
    // 0x0C00 is the DataStore style 0x0400 plus the right-to-left style 0x0800, and the second bit
    // wins even while hidden windows are off.
    HWND window = tfCreateWindow(nullptr, nullptr, 0x0C00, 0, 0, 100, 100, nullptr, 0, nullptr, rtl);
    EXPECT_NE(window, nullptr);
    // Returns the 0 set above and puts the default back, so later tests in this process start from
    // it.
    EXPECT_EQ(tfSetDataStoreHWndBehavior(1), 0);
    HWND hidden = tfCreateWindow(nullptr, nullptr, 0x0400, 0, 0, 100, 100, nullptr, 0, nullptr, compile());
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(IsWindowVisible(hidden));
    DestroyWindow(window);
    DestroyWindow(hidden);
    // No window owns these two records, so they need their own destroy call. The other two went
    // with their windows.
    DS_Destroy(record);
    DS_Destroy(other);
}

TEST_F(WindowCreation, RightToLeftExtendedStyles) {
    struct Case {
        uint16_t processing;
        bool extended;
        uint32_t given, expected;
    };
    // Processing 8 and 9 get the mirrored layout bit 0x00400000 and lose the older bits 0x7000;
    // the others gain 0x7000. Unrelated bits survive: with processing 9, 0x7200 drops 0x7000,
    // keeps 0x0200 and becomes 0x00400200.
    const Case cases[] = {
        {9, true, 0x1000, 0x00400000}, {8, false, 0, 0x00400000}, {0, false, 0, 0x7000},
        {1, true, 0x0200, 0x7200},     {9, true, 0x7200, 0x00400200},
    };
    for (const Case& c : cases) {
        TFReportRecord* record = compile();
        // Set before the window is made, because the extended style is chosen from it during
        // creation.
        record->processing = c.processing;
        HWND window = c.extended ? tfCreateWindowEx(c.given, nullptr, nullptr, WS_CHILD | 0x0800, 0, 0, 50, 50,
                                                    ownerWindow, 1, nullptr, record)
                                 : makeControl(record, 0x0800, 50, 50);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(uint32_t(GetWindowLongW(window, GWL_EXSTYLE)), c.expected) << c.processing << " " << c.given;
        DestroyWindow(window);
    }
}

TEST_F(WindowCreation, TheParameterBlockHoldsTheRecordInItsFourthWord) {
    TFReportRecord* record = compile();
    // The three leading words are distinct and not zero, so taking the record from the wrong word
    // could not pass unnoticed.
    TFCreateBlock block{{1, 2, 3}, record};
    HWND window = makeControl(reinterpret_cast<TFReportRecord*>(&block), TF_STYLE_PARAM_BLOCK);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(reinterpret_cast<TFReportRecord*>(GetWindowLongPtrW(window, 0)), record);
    TFCreateBlock empty{{1, 2, 3}, nullptr};
    // The block itself is present, so a window is made, only without a report.
    HWND bare = makeControl(reinterpret_cast<TFReportRecord*>(&empty), TF_STYLE_PARAM_BLOCK);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(GetWindowLongPtrW(bare, 0), 0);
    // A window without a report answers through the default procedure.
    EXPECT_EQ(tfSendMessage(bare, 0x528, 0, 0), 0);
    DestroyWindow(window);
    DestroyWindow(bare);
}

TEST_F(WindowCreation, AHandleThatIsNoRecordIsNeverRead) {
    // Bytes that look like a record: the registry, not the bytes, decides.
    char fake[64] = {'z', 't', 'f', 0};
    HWND window = makeControl(reinterpret_cast<TFReportRecord*>(fake));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetWindowLongPtrW(window, 0), 0);
    EXPECT_NE(GetPropW(window, TF_CONTROL_PROPERTY), nullptr);   // the unbound control, freed with the window
    DestroyWindow(window);
}

TEST(WindowTextEntry, ParsesLibraryAndEntryAndMapsTheTwoShortNames) {
    struct Case {
        const char16_t* text;
        const char16_t* library;
        const char16_t* entry;
    };
    // The entry ends at the first closing bracket, so "a(b)c)" gives "b" and drops the rest. A
    // missing closing bracket takes the text to its end, and no opening bracket means an empty
    // entry.
    const Case cases[] = {
        {u"tfo(staff)", u"tfo", u"staff"}, {u"lib.tfl(orders", u"lib.tfl", u"orders"},
        {u"plain.tfl", u"plain.tfl", u""}, {u"a(b)c)", u"a", u"b"},
        {nullptr, u"", u""},
    };
    for (const Case& c : cases) {
        TFWindowTextEntry parsed = tfParseWindowTextEntry(c.text);
        EXPECT_EQ(parsed.library, c.library);
        EXPECT_EQ(parsed.entry, c.entry);
    }
    zvshrSetProfileString(u"Tabula Form", u"TfoLibrary", u"/fixtures/reports.tfl");
    zvshrSetProfileString(u"Tabula Form", u"TypLibrary", u"/fixtures/types.tfl");
    EXPECT_EQ(tfWindowTextLibraryPath(u"tfo"), u"/fixtures/reports.tfl");
    EXPECT_EQ(tfWindowTextLibraryPath(u"typ"), u"/fixtures/types.tfl");
    // The short names match by exact case, so "TFO" passes through unchanged.
    EXPECT_EQ(tfWindowTextLibraryPath(u"TFO"), u"TFO");   // a library of its own name
    // Removing both settings keeps them from reaching other tests, and lets the last check see the
    // built-in name used when none is set.
    zvshrSetProfileString(u"Tabula Form", u"TfoLibrary", nullptr);
    zvshrSetProfileString(u"Tabula Form", u"TypLibrary", nullptr);
    EXPECT_EQ(tfWindowTextLibraryPath(u"tfo"), u"zvtfo110.dll");
}

TEST_F(WindowCreation, AWindowTextThatLoadsNoEntryLeavesTheWindowWithoutAReport) {
    // The first text goes through the short name's mapping, the second names a library literally;
    // both must end in a window without a report.
    for (const char16_t* text : {u"tfo(staff)", u"TFO(staff)"}) {
        TFReportRecord* unused = compile();
        HWND window = tfCreateWindow(nullptr, text, uint32_t(WS_CHILD) | TF_STYLE_TEXT_NAMES_ENTRY, 0, 0, 100, 100, ownerWindow,
                                     1, nullptr, unused);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(GetWindowLongPtrW(window, 0), 0);
        EXPECT_EQ(tfSendMessage(window, 0x528, 0, 0), 0);
        DestroyWindow(window);
        EXPECT_EQ(unused->controlObject, nullptr);   // the report the parameter named stays its owner's
        // The window never took this record, so destroying the window did not free it and the test
        // has to.
        tfFree(unused);
    }
}

TEST_F(WindowCreation, AWindowTextNamingASavedEntryShowsTheReportLoadedFromIt) {
    const std::string dir = testing::TempDir() + "window_text_entry";
    std::filesystem::create_directories(dir);
    const std::u16string library = zvshrUtf8ToUtf16(dir + "/reports.tfl");
    // A library left by an interrupted run would otherwise be saved into, and the test would not
    // start from a new file.
    std::filesystem::remove(dir + "/reports.tfl");
    TFReportRecord* saved = compile();
    ASSERT_EQ(tfSaveLibrary(saved, library.c_str(), u"staff.tfo"), 1);
    // Freed before the window is made, so the report shown can only come from the library on disk.
    tfFree(saved);

    // The style makes the text name the report whatever the parameter is.
    TFReportRecord* unused = compile();
    const std::u16string text = library + u"(staff.tfo)";
    HWND window = tfCreateWindow(nullptr, text.c_str(), uint32_t(WS_CHILD) | TF_STYLE_TEXT_NAMES_ENTRY, 0, 0, 100, 100,
                                 ownerWindow, 1, nullptr, unused);
    ASSERT_NE(window, nullptr);
    auto* loaded = reinterpret_cast<TFReportRecord*>(GetWindowLongPtrW(window, 0));
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded, unused);
    EXPECT_EQ(unused->controlObject, nullptr);
    // Freeing the parameter's record first shows that the loaded report does not depend on it: the
    // registry must still list the loaded one.
    tfFree(unused);
    EXPECT_TRUE(zvshrLiveContains(loaded));
    EXPECT_EQ(std::u16string(loaded->libraryEntry), u"staff.tfo");
    DestroyWindow(window);
    // A report loaded through the text belongs to the window just as a passed one does, and ends
    // with it.
    EXPECT_FALSE(zvshrLiveContains(loaded));
    std::filesystem::remove_all(dir);
}

}  // namespace

