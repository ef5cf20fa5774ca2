/*
 * The X11 presenter against a real X server: a click made through the server
 * (XTest) arrives as a mouse message at the right client point, and the image
 * the server shows is the layer's own; while the presenter runs, a message
 * box is a window of its own that answers the key a person presses in it.
 * Uses $DISPLAY (as under xvfb-run), or
 * starts a private Xvfb; skipped when neither is there.
 */
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/gdi.h"
#include "platform/prompt.h"
#include "platform/x11_presenter.h"
#include "tests/platform/window_fixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

extern char** environ;

namespace {

// A private X server for the test, when no display is given.
class PrivateServer {
public:
    PrivateServer() {
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            name_ = d;
            return;
        }
        int n = 90 + int(getpid() % 100);
        std::string display = ":" + std::to_string(n);
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        char prog[] = "Xvfb";
        std::string d = display;
        char screen[] = "-screen", zero[] = "0", geometry[] = "1024x768x24", nolisten[] = "-nolisten", tcp[] = "tcp";
        char* argv[] = {prog, d.data(), screen, zero, geometry, nolisten, tcp, nullptr};
        if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, argv, environ) != 0) {
            pid_ = 0;
            return;
        }
        for (int i = 0; i < 100; ++i) {
            struct stat st;
            if (stat(socket.c_str(), &st) == 0) {
                name_ = display;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~PrivateServer() {
        if (!pid_) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = 0;
    std::string name_;
};

class X11SmokeTest : public pftest::WindowTest {};

TEST_F(X11SmokeTest, AClickThroughTheServerArrivesAndTheImageMatches) {
    PrivateServer server;
    if (server.name().empty()) GTEST_SKIP() << "no X server (set DISPLAY or install xvfb)";
    Display* probe = XOpenDisplay(server.name().c_str());
    if (!probe) GTEST_SKIP() << "the X server does not answer";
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
    if (server.name().empty()) GTEST_SKIP() << "no X server (set DISPLAY or install xvfb)";
    Display* probe = XOpenDisplay(server.name().c_str());
    if (!probe) GTEST_SKIP() << "the X server does not answer";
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
