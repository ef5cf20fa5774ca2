/*
 * The X11 presenter against a real X server: a click made through the server
 * (XTest) arrives as a mouse message at the right client point, and the image
 * the server shows is the layer's own; while the presenter runs, a message
 * box is a window of its own that answers the key a person presses in it;
 * cursors made from images show as X cursors of their own.
 * Each test starts an Xvfb of its own; one that does not come up fails the
 * test.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi.h"
#include "platform/icon.h"
#include "platform/prompt.h"
#include "platform/resources.h"
#include "platform/x11_presenter.h"
#include "tests/platform/window_fixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

extern char** environ;

namespace {

// A private X server for one test: Xvfb picks a display number no other server
// holds and tells it through a pipe once it accepts clients, so tests that run side
// by side never meet on one screen. name() is empty when no server came up; why
// stands in failure().
class PrivateServer {
public:
    PrivateServer() {
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0) {
            failure_ = "no pipe for the display number";
            return;
        }
        // Only the write end passes to the server.
        fcntl(ready[1], F_SETFD, 0);
        std::string fd = std::to_string(ready[1]);
        char prog[] = "Xvfb", displayfd[] = "-displayfd";
        char screen[] = "-screen", zero[] = "0", geometry[] = "1024x768x24", nolisten[] = "-nolisten", tcp[] = "tcp";
        char* argv[] = {prog, displayfd, fd.data(), screen, zero, geometry, nolisten, tcp, nullptr};
        const int spawned = posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, argv, environ);
        close(ready[1]);
        if (spawned != 0) {
            pid_ = 0;
            close(ready[0]);
            failure_ = "Xvfb could not be run (is xvfb installed?)";
            return;
        }
        const std::string number = readLine(ready[0]);
        close(ready[0]);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
            failure_ = "Xvfb gave no display number within " + std::to_string(kWaitSeconds) + " s";
            return;
        }
        name_ = ":" + number;
    }
    ~PrivateServer() {
        if (!pid_) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& name() const { return name_; }
    const std::string& failure() const { return failure_; }

private:
    static constexpr int kWaitSeconds = 20;

    // The first line the server writes, without its line end; empty when it wrote
    // none in time or ended first.
    static std::string readLine(int fd) {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitSeconds);
        while (true) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd p{fd, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0) return "";
            char c;
            const ssize_t n = read(fd, &c, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return "";
            if (c == '\n') return line;
            line.push_back(c);
        }
    }

    pid_t pid_ = 0;
    std::string name_;
    std::string failure_;
};

class X11SmokeTest : public pftest::WindowTest {};

TEST_F(X11SmokeTest, AClickThroughTheServerArrivesAndTheImageMatches) {
    PrivateServer server;
    ASSERT_FALSE(server.name().empty()) << server.failure();
    Display* probe = XOpenDisplay(server.name().c_str());
    ASSERT_TRUE(probe) << "the X server on " << server.name() << " does not answer";
    ASSERT_TRUE(pfX11Open(server.name().c_str()));

    HWND w = makeTop("x11", 200, 100);   // at 10,10 on the screen, no frame
    POINT down{-1, -1};
    pftest::setHook([&](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT*) {
        if (message == WM_LBUTTONDOWN) down = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        return false;
    });
    UpdateWindow(w);   // the first paint, so the red below stays
    HDC hdc = GetDC(w);
    RECT red{20, 20, 60, 50};
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(hdc, &red, brush);
    DeleteObject(brush);
    ReleaseDC(w, hdc);
    pfX11Present();
    Window xw = pfX11WindowOf(w);
    ASSERT_NE(xw, 0u);

    // Wait until the server shows the window, then click at client 50,30.
    XWindowAttributes attrs{};
    for (int i = 0; i < 100 && attrs.map_state != IsViewable; ++i) {
        XGetWindowAttributes(probe, xw, &attrs);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(attrs.map_state, IsViewable);
    pfX11Present();
    XTestFakeMotionEvent(probe, -1, 10 + 50, 10 + 30, CurrentTime);
    XTestFakeButtonEvent(probe, 1, True, CurrentTime);
    XTestFakeButtonEvent(probe, 1, False, CurrentTime);
    XSync(probe, False);
    for (int i = 0; i < 100 && down.x < 0; ++i) {
        pfX11Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(down.x, 50);
    EXPECT_EQ(down.y, 30);

    // The server's image of the window is the layer's.
    XImage* shot = XGetImage(probe, xw, 0, 0, 200, 100, AllPlanes, ZPixmap);
    ASSERT_TRUE(shot);
    for (POINT p : {POINT{25, 25}, POINT{5, 5}, POINT{59, 49}, POINT{150, 80}}) {
        unsigned long px = XGetPixel(shot, p.x, p.y);
        COLORREF ours = pfWindowPixel(w, p.x, p.y);
        EXPECT_EQ(RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF), ours) << p.x << "," << p.y;
    }
    EXPECT_EQ(pfWindowPixel(w, 25, 25), RGB(255, 0, 0));
    XDestroyImage(shot);
    DestroyWindow(w);
    pfX11Present();
    EXPECT_EQ(pfX11WindowOf(w), 0u);
    pfX11Close();
    XCloseDisplay(probe);
}

TEST_F(X11SmokeTest, CursorsMadeFromImagesBecomeXCursorsOfTheirOwn) {
    PrivateServer server;
    ASSERT_FALSE(server.name().empty()) << server.failure();
    ASSERT_TRUE(pfX11Open(server.name().c_str()));
    HWND w = makeTop("cursors", 100, 60);
    auto shownWith = [&](HCURSOR cursor) {
        SetCursor(cursor);
        pfX11Present();
        return pfX11CursorOf(w);
    };

    // A module's cursor resource: an 8 x 8 black square with a white rim.
    HINSTANCE module = reinterpret_cast<HINSTANCE>(uintptr_t(0x7170));
    std::vector<uint32_t> pixels(64, 0xFFFFFF);
    std::vector<uint8_t> mask(64, 0);
    for (int y = 1; y < 7; ++y)
        for (int x = 1; x < 7; ++x) pixels[size_t(y * 8 + x)] = 0;
    ASSERT_TRUE(pfRegisterCursorResource(module, 3, 8, 8, pixels.data(), mask.data(), 4, 4));
    HCURSOR resource = LoadCursorW(module, MAKEINTRESOURCEW(3));
    ASSERT_NE(resource, nullptr);

    const unsigned long arrow = shownWith(LoadCursorW(nullptr, IDC_ARROW));
    const unsigned long sizeWE = shownWith(LoadCursorW(nullptr, IDC_SIZEWE));
    const unsigned long fromResource = shownWith(resource);
    EXPECT_NE(arrow, 0u);
    EXPECT_NE(sizeWE, arrow);
    EXPECT_NE(fromResource, 0u);
    EXPECT_NE(fromResource, arrow);
    EXPECT_NE(fromResource, sizeWE);
    EXPECT_EQ(shownWith(resource), fromResource);   // made once
    EXPECT_EQ(shownWith(LoadCursorW(nullptr, IDC_ARROW)), arrow);

    // An owned cursor (as from a cursor file) has one of its own; once it is
    // destroyed the window shows the arrow again.
    HCURSOR owned = pfCreateIconFromPixels(8, 8, pixels.data(), mask.data(), false, FALSE, 0, 0);
    const unsigned long fromOwned = shownWith(owned);
    EXPECT_NE(fromOwned, 0u);
    EXPECT_NE(fromOwned, fromResource);
    EXPECT_NE(fromOwned, arrow);
    EXPECT_TRUE(DestroyCursor(owned));
    pfX11Present();
    EXPECT_EQ(pfX11CursorOf(w), arrow);

    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    DestroyWindow(w);
    pfX11Present();
    EXPECT_EQ(pfX11CursorOf(w), 0u);
    pfX11Close();
}

// The person at the screen: waits for a viewable top-level X window other
// than `known`, moves the pointer into it and presses `keysym` there. Stops
// looking once the run has ended; gives the run up (the process ends) when no
// such window comes while it lasts, so that a broken presenter fails instead
// of waiting for ever.
void pressKeyInTheNewWindow(Display* probe, Window known, KeySym keysym, const std::atomic<bool>* runEnded) {
    for (int i = 0; i < 500 && !*runEnded; ++i) {
        Window root = DefaultRootWindow(probe), parent = 0, *children = nullptr;
        unsigned n = 0;
        XQueryTree(probe, root, &root, &parent, &children, &n);
        for (unsigned k = 0; k < n; ++k) {
            XWindowAttributes a{};
            if (children[k] == known || !XGetWindowAttributes(probe, children[k], &a) || a.map_state != IsViewable)
                continue;
            XTestFakeMotionEvent(probe, -1, a.x + a.width / 2, a.y + a.height / 2, CurrentTime);
            KeyCode code = XKeysymToKeycode(probe, keysym);
            XTestFakeKeyEvent(probe, code, True, CurrentTime);
            XTestFakeKeyEvent(probe, code, False, CurrentTime);
            XSync(probe, False);
            XFree(children);
            return;
        }
        if (children) XFree(children);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (*runEnded) return;
    std::fputs("the message box never showed as an X window\n", stderr);
    std::_Exit(1);
}

TEST_F(X11SmokeTest, WhileThePresenterRunsAMessageBoxIsAWindowAnsweringTheKeyPressed) {
    PrivateServer server;
    ASSERT_FALSE(server.name().empty()) << server.failure();
    Display* probe = XOpenDisplay(server.name().c_str());
    ASSERT_TRUE(probe) << "the X server on " << server.name() << " does not answer";
    ASSERT_TRUE(pfX11Open(server.name().c_str()));
    int recorded = 0;
    PFPromptHandler previous = pfSetPromptHandler([&](const PFPrompt& p) {
        ++recorded;
        return pfDefaultMessageBoxAnswer(p.style);
    });

    HWND w = makeTop("x11", 200, 100);
    constexpr UINT ask = WM_USER + 1;
    int answer = 0;
    pftest::setHook([&](HWND h, UINT message, WPARAM, LPARAM, LRESULT*) {
        if (message != ask) return false;
        answer = MessageBoxW(h, u"Keep the changes?", u"Report", MB_YESNO);
        DestroyWindow(h);
        return true;
    });
    pfX11Present();
    Window main = pfX11WindowOf(w);
    ASSERT_NE(main, 0u);
    PostMessageW(w, ask, 0, 0);
    std::atomic<bool> runEnded{false};
    std::thread person(pressKeyInTheNewWindow, probe, main, XK_n, &runEnded);
    EXPECT_EQ(pfX11Run(w), 0);
    runEnded = true;
    person.join();
    EXPECT_EQ(answer, IDNO);   // the person's key, not the default Yes

    // The handler from before the run is back: a box is recorded again.
    EXPECT_EQ(MessageBoxW(nullptr, u"Again?", u"Report", MB_YESNO), IDYES);
    EXPECT_EQ(recorded, 1);
    pfSetPromptHandler(std::move(previous));
    pfX11Close();
    XCloseDisplay(probe);
}

} // namespace

// The person closes the window the way a window manager does, with the
// WM_DELETE_WINDOW protocol message, once `ready` is set; gives the run up (the
// process ends) when the loop has not ended 10 s after that or `ready` never comes.
void closeWhenReady(Display* probe, Window xw, const std::atomic<bool>* ready, const std::atomic<bool>* loopEnded) {
    for (int i = 0; i < 500 && !*ready; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (*ready) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = xw;
        e.xclient.message_type = XInternAtom(probe, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(XInternAtom(probe, "WM_DELETE_WINDOW", False));
        XSendEvent(probe, xw, False, NoEventMask, &e);
        XSync(probe, False);
        for (int i = 0; i < 500 && !*loopEnded; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (*loopEnded) return;
    std::fputs("the message loop did not end when the window was closed\n", stderr);
    std::_Exit(1);
}

TEST_F(X11SmokeTest, AShownWindowsMessageLoopWaitsForThePersonUntilTheWindowIsClosed) {
    PrivateServer server;
    ASSERT_FALSE(server.name().empty()) << server.failure();
    Display* probe = XOpenDisplay(server.name().c_str());
    ASSERT_TRUE(probe) << "the X server on " << server.name() << " does not answer";
    ASSERT_TRUE(pfX11Open(server.name().c_str()));
    pfUseRealTime();

    // With the presenter open but no window shown nothing can come: the loop ends.
    HWND hidden = CreateWindowExW(0, pftest::logClass, u"hidden", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                                  nullptr);
    MSG m;
    EXPECT_FALSE(GetMessageW(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, WM_QUIT);
    DestroyWindow(hidden);

    // A shown window: the loop waits for its timer and then for the person, who
    // closes the window after the first tick; the window's end quits the loop.
    HWND w = makeTop("x11", 200, 100);
    pftest::setHook([](HWND, UINT message, WPARAM, LPARAM, LRESULT*) {
        if (message == WM_DESTROY) PostQuitMessage(5);
        return false;
    });
    pfX11Present();
    Window xw = pfX11WindowOf(w);
    ASSERT_NE(xw, 0u);
    SetTimer(w, 7, 50, nullptr);
    std::atomic<bool> ticked{false}, loopEnded{false};
    std::thread person(closeWhenReady, probe, xw, &ticked, &loopEnded);
    int ticks = 0;
    while (GetMessageW(&m, nullptr, 0, 0)) {
        if (m.message == WM_TIMER && m.hwnd == w) {
            ++ticks;
            ticked = true;
        }
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    loopEnded = true;
    person.join();
    EXPECT_GE(ticks, 1);
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 5u);
    EXPECT_FALSE(IsWindow(w));
    pfX11Close();
    XCloseDisplay(probe);
}
