/*
 * A small fixture for the window tests: a logging window class, virtual time
 * and a clean queue per test, and a check that every window made is gone.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/last_error.h"
#include "platform/message_loop.h"
#include "platform/paint.h"
#include "platform/window.h"

namespace pftest {

// "name:MESSAGE" lines of the messages the logging class saw.
std::vector<std::string>& messageLog();
// The log name of a window (set with nameWindow), or "?".
void nameWindow(HWND hwnd, const std::string& name);
std::string messageName(UINT message);
// Runs for a message before the default handling; answering true with a result
// stops it there.
using Hook = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>;
void setHook(Hook hook);

// "pflog" logs and then defers to DefWindowProcW; "pflogdbl" also asks for
// double clicks. Both paint a white background.
constexpr const char16_t* logClass = u"pflog";
constexpr const char16_t* logClassDbl = u"pflogdbl";

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A visible top-level window of the logging class with a client area of w x h.
    HWND makeTop(const std::string& name, int w = 200, int h = 100);
    HWND makeChild(HWND parent, const std::string& name, int x, int y, int w, int h, DWORD style = 0,
                   const char16_t* cls = logClass);
    // The log lines since the last call, without the noise of geometry messages.
    std::vector<std::string> takeLog(bool all = false);
};

} // namespace pftest
