/*
 * The host's module registry: a registered module's window classes exist while
 * it is loaded and its entry points are found by name; unknown names and
 * handles answer null with the loader's errors.
 */
#include <gtest/gtest.h>

#include "host/shr/module_registry.h"
#include "platform/last_error.h"
#include "platform/window.h"

namespace {

LRESULT recordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

intptr_t answer42() { return 42; }
intptr_t answer7() { return 7; }

class ModuleRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSW cls{};
        cls.lpfnWndProc = recordingProc;
        cls.cbWndExtra = 8;
        cls.lpszClassName = u"TestRecorder";
        ZVShrModuleEntry entries[] = {{"Answer", answer42}, {"Other", answer7}};
        module = zvshrRegisterModule(u"testmod.dll", &cls, 1, entries, 2);
        ASSERT_NE(module, nullptr);
    }
    void TearDown() override { EXPECT_TRUE(zvshrUnregisterModule(u"testmod.dll")); }
    HMODULE module = nullptr;
};

TEST_F(ModuleRegistry, ALoadedModulesClassAndEntryPointAreFound) {
    WNDCLASSW info{};
    EXPECT_FALSE(GetClassInfoW(nullptr, u"TestRecorder", &info));   // not before it is loaded

    // The name is matched ignoring case, ".dll" taken for a name without one.
    HMODULE loaded = LoadLibraryW(u"TestMod");
    ASSERT_EQ(loaded, module);
    ASSERT_TRUE(GetClassInfoW(nullptr, u"TestRecorder", &info));
    EXPECT_EQ(info.hInstance, module);
    EXPECT_EQ(info.cbWndExtra, 8);
    FARPROC answer = GetProcAddress(loaded, "Answer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(GetProcAddress(loaded, "Other")(), 7);

    // A second load counts: the classes stay until the last FreeLibrary.
    EXPECT_EQ(LoadLibraryW(u"TESTMOD.DLL"), module);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_TRUE(GetClassInfoW(nullptr, u"TestRecorder", &info));
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_FALSE(GetClassInfoW(nullptr, u"TestRecorder", &info));

    // A window of the class outlives the last load: the class stays with it and
    // goes at the next last FreeLibrary.
    ASSERT_EQ(LoadLibraryW(u"testmod"), module);
    HWND w = CreateWindowExW(0, u"TestRecorder", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, module, nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_TRUE(GetClassInfoW(nullptr, u"TestRecorder", &info));
    DestroyWindow(w);
    ASSERT_EQ(LoadLibraryW(u"testmod"), module);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_FALSE(GetClassInfoW(nullptr, u"TestRecorder", &info));

    // Freed, the handle is no loaded module any more.
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(module, "Answer"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
    EXPECT_FALSE(FreeLibrary(module));
}

TEST_F(ModuleRegistry, UnknownNamesGiveNull) {
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(u"zvrtc110.dll"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
    EXPECT_FALSE(zvshrLibraryAvailable(u"zvrtc110.dll"));
    EXPECT_TRUE(zvshrLibraryAvailable(u"testmod"));
    EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
    EXPECT_EQ(LoadLibraryW(u"testmod.exe"), nullptr);

    HMODULE loaded = LoadLibraryW(u"testmod.dll");
    ASSERT_NE(loaded, nullptr);
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(loaded, "answer"), nullptr);   // entry names are exact
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PROC_NOT_FOUND));
    EXPECT_EQ(GetProcAddress(loaded, nullptr), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, "Answer"), nullptr);
    // A loaded module is neither registered anew nor forgotten.
    EXPECT_EQ(zvshrRegisterModule(u"testmod.dll", nullptr, 0, nullptr, 0), nullptr);
    EXPECT_FALSE(zvshrUnregisterModule(u"testmod.dll"));
    EXPECT_TRUE(FreeLibrary(loaded));
}

TEST_F(ModuleRegistry, AClassThatCannotBeRegisteredFailsTheLoadAndLeavesNothing) {
    WNDCLASSW taken{};
    taken.lpfnWndProc = recordingProc;
    taken.lpszClassName = u"TestTaken";
    ASSERT_TRUE(RegisterClassW(&taken));
    WNDCLASSW classes[2] = {taken, taken};
    classes[0].lpszClassName = u"TestFirst";
    ASSERT_NE(zvshrRegisterModule(u"clash.dll", classes, 2, nullptr, 0), nullptr);

    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(u"clash.dll"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_CLASS_ALREADY_EXISTS));
    WNDCLASSW info{};
    EXPECT_FALSE(GetClassInfoW(nullptr, u"TestFirst", &info));
    EXPECT_TRUE(zvshrUnregisterModule(u"clash.dll"));
    EXPECT_TRUE(UnregisterClassW(u"TestTaken", nullptr));
}

} // namespace
