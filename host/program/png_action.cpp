/*
 * The --png action (png_action.h).
 */
#include "host/program/png_action.h"

#include <charconv>

#include "host/program/action_args.h"
#include "host/program/prompt_printer.h"
#include "platform/gdi.h"
#include "platform/paint.h"
#include "platform/window.h"
#include "tf_window.h"

namespace tabulaform {
namespace {

constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

bool readSize(const std::string& word, int& out) {
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && p == end;
}

ActionOutcome usageFailure(const std::string& message) {
    ActionOutcome o = failedAction(message);
    o.usageError = true;
    return o;
}

ActionOutcome unwritable(const std::string& path) { return failedAction("--png: cannot write '" + path + "'"); }

// The hidden control painted into a bitmap of its size.
bool writePainted(HWND window, int width, int height, const std::string& path) {
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(width, height, 1, 32, nullptr);
    bool written = false;
    if (memory && bitmap) {
        HGDIOBJ before = SelectObject(memory, bitmap);
        const RECT all{0, 0, width, height};
        tfPaintDC(window, memory, &all);
        SelectObject(memory, before);
        written = pfWriteBitmapPng(bitmap, path.c_str()) != FALSE;
    }
    if (bitmap) DeleteObject(bitmap);
    if (memory) DeleteDC(memory);
    return written;
}

} // namespace

ActionOutcome pngAction(HostSession& session, const std::vector<std::string>& args) {
    if (args.size() == 2) return usageFailure("--png: give both a width and a height, or neither");
    int width = kDefaultWidth, height = kDefaultHeight;
    const bool sized = args.size() == 3;
    if (sized && (!readSize(args[1], width) || !readSize(args[2], height) || width < 1 || height < 1))
        return usageFailure("--png: '" + args[1] + " " + args[2] + "' is not a size of at least 1 x 1");
    const std::string& path = args[0];
    // What the engine could not paint (a picture that cannot be shown) it tells in an
    // error box: the picture then lacks it, and the action fails with that message.
    const size_t errorsBefore = session.prompts ? session.prompts->errors() : 0;
    bool written = false;
    if (session.frame) {
        if (sized) MoveWindow(session.window, 0, 0, width, height, TRUE);
        UpdateWindow(session.window);
        written = pfWriteWindowPng(session.window, path.c_str());
    } else {
        MoveWindow(session.window, 0, 0, width, height, FALSE);
        written = writePainted(session.window, width, height, path);
    }
    if (!written) return unwritable(path);
    ActionOutcome outcome;
    outcome.ok = !session.prompts || session.prompts->errors() == errorsBefore;
    return outcome;
}

} // namespace tabulaform
