/*
 * The X11 presenter's calls (see x11_presenter.h), forwarded to its module
 * libzvx11.so, which is opened at the first connection so that a program that never
 * shows a window never loads the X libraries. When the module cannot be opened the
 * person is told why, and no connection is made.
 */
#include "platform/x11_presenter.h"

#include <string>
#include <type_traits>

#include "platform/optional_module.h"
#include "platform/prompt.h"

namespace {

constexpr char kModule[] = "libzvx11.so";

struct Entries {
    bool (*open)(const char*) = nullptr;
    void (*close)() = nullptr;
    void (*present)() = nullptr;
    int (*pump)() = nullptr;
    int (*run)(HWND) = nullptr;
    unsigned long (*cursorOf)(HWND) = nullptr;
    unsigned long (*windowOf)(HWND) = nullptr;
};

// The module's entries once it has been opened; every one set, or none.
Entries& entries() {
    static Entries e;
    return e;
}

bool opened() { return entries().open != nullptr; }

// Opens the module; false after telling the person why it cannot be.
bool openModule() {
    if (opened()) return true;
    std::string failure;
    void* module = pfOpenOptionalModule(kModule, &failure);
    Entries e;
    const auto entry = [&](auto& slot, const char* name) {
        if (module && failure.empty())
            slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(pfOptionalModuleEntry(module, kModule, name, &failure));
    };
    entry(e.open, "zvX11Open");
    entry(e.close, "zvX11Close");
    entry(e.present, "zvX11Present");
    entry(e.pump, "zvX11Pump");
    entry(e.run, "zvX11Run");
    entry(e.cursorOf, "zvX11CursorOf");
    entry(e.windowOf, "zvX11WindowOf");
    if (!failure.empty()) {
        PFPrompt box;
        box.title = u"X11";
        box.text = std::u16string(failure.begin(), failure.end());
        box.style = MB_OK | MB_ICONHAND;
        pfPrompt(box);
        return false;
    }
    entries() = e;
    return true;
}

}  // namespace

bool pfX11Open(const char* display) { return openModule() && entries().open(display); }

void pfX11Close() {
    if (opened()) entries().close();
}

void pfX11Present() {
    if (opened()) entries().present();
}

int pfX11Pump() { return opened() ? entries().pump() : 0; }

int pfX11Run(HWND hwnd) { return openModule() ? entries().run(hwnd) : 1; }

unsigned long pfX11CursorOf(HWND hwnd) { return opened() ? entries().cursorOf(hwnd) : 0; }

unsigned long pfX11WindowOf(HWND hwnd) { return opened() ? entries().windowOf(hwnd) : 0; }
