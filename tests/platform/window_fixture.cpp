/*
 * The logging window class and fixture of the window tests; see window_fixture.h.
 */
#include "window_fixture.h"

#include <map>

namespace pftest {
namespace {

// Records the messages that reach windows of the logging classes as "name:MESSAGE" lines and gives
// each test a known starting state. Creating a window runs logProc, which learns the window's
// name, appends a line, offers the message to the hook and otherwise falls back to DefWindowProcW.
// The name map, the hook and the log are function-local statics shared by the whole process, so
// SetUp has to clear them before a test body runs. TearDown uses the name map to find what a test
// left open.
std::map<HWND, std::string>& names() {
    static std::map<HWND, std::string> n;
    return n;
}

Hook& hook() {
    static Hook h;
    return h;
}

LRESULT logProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The name is taken this early because creation messages arrive before CreateWindowExW returns
    // a handle that nameWindow could use.
    if (message == WM_NCCREATE && !names().count(hwnd)) {
        // A window takes the name it is created with as its log name.
        auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        std::string name;
        // Narrows each UTF-16 unit to a char, so ASCII names come through unchanged; a null or
        // empty name adds no entry.
        for (const char16_t* p = cs->lpszName; p && *p; ++p) name.push_back(char(*p));
        if (!name.empty()) names()[hwnd] = name;
    }
    auto it = names().find(hwnd);
    // Logged before the hook runs, so a message the hook answers itself still shows in the log.
    messageLog().push_back((it == names().end() ? std::string("?") : it->second) + ":" + messageName(message));
    LRESULT result = 0;
    if (hook() && hook()(hwnd, message, wParam, lParam, &result)) return result;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void registerClasses() {
    for (const char16_t* name : {logClass, logClassDbl}) {
        WNDCLASSW wc{};
        if (GetClassInfoW(nullptr, name, &wc)) continue;
        // Compares pointers, not text, which works because the loop's list carries the same
        // constants.
        wc.style = name == logClassDbl ? UINT(CS_DBLCLKS) : 0u;
        wc.lpfnWndProc = logProc;
        wc.cbWndExtra = 4;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(uintptr_t(5 + 1));  // COLOR_WINDOW + 1
        wc.lpszClassName = name;
        ASSERT_NE(RegisterClassW(&wc), 0);
    }
}

} // namespace

std::vector<std::string>& messageLog() {
    static std::vector<std::string> log;
    return log;
}

void nameWindow(HWND hwnd, const std::string& name) { names()[hwnd] = name; }

std::string messageName(UINT m) {
    static const std::map<UINT, std::string> known = {
        {WM_CREATE, "CREATE"}, {WM_DESTROY, "DESTROY"}, {WM_MOVE, "MOVE"}, {WM_SIZE, "SIZE"},
        {WM_ACTIVATE, "ACTIVATE"}, {WM_SETFOCUS, "SETFOCUS"}, {WM_KILLFOCUS, "KILLFOCUS"},
        {WM_ENABLE, "ENABLE"}, {WM_SETREDRAW, "SETREDRAW"}, {WM_PAINT, "PAINT"}, {WM_ERASEBKGND, "ERASEBKGND"},
        {WM_SHOWWINDOW, "SHOWWINDOW"}, {WM_SETCURSOR, "SETCURSOR"}, {WM_MOUSEACTIVATE, "MOUSEACTIVATE"},
        {WM_GETMINMAXINFO, "GETMINMAXINFO"}, {WM_WINDOWPOSCHANGING, "WINDOWPOSCHANGING"},
        {WM_WINDOWPOSCHANGED, "WINDOWPOSCHANGED"}, {WM_NCCREATE, "NCCREATE"}, {WM_NCDESTROY, "NCDESTROY"},
        {WM_NCCALCSIZE, "NCCALCSIZE"}, {WM_NCHITTEST, "NCHITTEST"}, {WM_NCPAINT, "NCPAINT"},
        {WM_KEYDOWN, "KEYDOWN"}, {WM_KEYUP, "KEYUP"}, {WM_CHAR, "CHAR"}, {WM_TIMER, "TIMER"},
        {WM_MOUSEMOVE, "MOUSEMOVE"}, {WM_LBUTTONDOWN, "LBUTTONDOWN"}, {WM_LBUTTONUP, "LBUTTONUP"},
        {WM_LBUTTONDBLCLK, "LBUTTONDBLCLK"}, {WM_MOUSEWHEEL, "MOUSEWHEEL"}, {WM_PARENTNOTIFY, "PARENTNOTIFY"},
        {WM_CAPTURECHANGED, "CAPTURECHANGED"}, {WM_MOUSELEAVE, "MOUSELEAVE"}, {WM_USER, "USER"},
        {WM_USER + 1, "USER1"}, {WM_SETTEXT, "SETTEXT"}, {WM_GETTEXT, "GETTEXT"},
    };
    auto it = known.find(m);
    return it == known.end() ? "0x" + std::to_string(m) : it->second;
}

void setHook(Hook h) { hook() = std::move(h); }

void WindowTest::SetUp() {
    registerClasses();
    pfResetQueue();
    pfResetInput();
    // Tests count on this start: a 250 ms timer set at 1000 is retrieved at tick 1250.
    pfUseVirtualTime(1000);
    messageLog().clear();
    names().clear();
    setHook(nullptr);
}

void WindowTest::TearDown() {
    // Goes first: hooks may capture locals of the finished test body by reference, and the
    // DestroyWindow calls below send messages through logProc.
    setHook(nullptr);
    // Children go with their top-level window. The map keeps its shape during the loop because
    // destruction makes logProc look names up without adding any.
    for (auto& [hwnd, name] : names())
        if (IsWindow(hwnd) && !GetParent(hwnd)) DestroyWindow(hwnd);
    EXPECT_EQ(pfLiveWindowCount(), 0);
    pfResetQueue();
    pfUseRealTime();
}

HWND WindowTest::makeTop(const std::string& name, int w, int h) {
    std::u16string text(name.begin(), name.end());
    HWND hwnd = CreateWindowExW(0, logClass, text.c_str(), WS_POPUP | WS_VISIBLE, 10, 10, w, h, nullptr, nullptr, nullptr, nullptr);
    nameWindow(hwnd, name);
    return hwnd;
}

HWND WindowTest::makeChild(HWND parent, const std::string& name, int x, int y, int w, int h, DWORD style,
                           const char16_t* cls) {
    std::u16string text(name.begin(), name.end());
    HWND hwnd = CreateWindowExW(0, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr, nullptr, nullptr);
    nameWindow(hwnd, name);
    return hwnd;
}

std::vector<std::string> WindowTest::takeLog(bool all) {
    std::vector<std::string> out;
    for (const std::string& line : messageLog()) {
        // Matches anywhere in the line, window name included; "WINDOWPOS" covers both the CHANGING
        // and the CHANGED message.
        if (!all && (line.find("NCHITTEST") != std::string::npos || line.find("SETCURSOR") != std::string::npos ||
                     line.find("WINDOWPOS") != std::string::npos || line.find("NCPAINT") != std::string::npos))
            continue;
        out.push_back(line);
    }
    messageLog().clear();
    return out;
}

} // namespace pftest
