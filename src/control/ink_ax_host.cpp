/*
 * The ActiveX ink hosts (see ink_ax_host.h).
 */
#include "control/ink_ax_host.h"

#include "base/module_instance.h"
#include "platform/window.h"

namespace {

// Hosts an ink edit control inside a plain container window. Create makes the window first and
// then the control within it, and the instance count ties the shared window class to the first and
// last living host.
int gInkEditInstances = 0;

}  // namespace

bool TFInkAxContainer::Create(const RECT& rect, HWND parent, DWORD style, DWORD extendedStyle) {
    style_ = style;
    extendedStyle_ = extendedStyle;
    if (!PreCreate()) return false;
    // A failure from here on leaves window_ as it is, for the destructor to clean up.
    window_ = CreateWindowExW(extendedStyle, GetWndClassName(), u"", style, rect.left, rect.top,
                              rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, tfModuleInstance(),
                              nullptr);
    if (!window_) return false;
    return CreateControl() && PostCreate();
}

bool TFInkAxContainer::RegisterWndClass(const char16_t* name) {
    WNDCLASSW cls{};
    // The class is a copy of the system's STATIC under another name, so it keeps that window
    // procedure.
    if (!GetClassInfoW(nullptr, u"STATIC", &cls)) return false;
    cls.lpszClassName = name;
    cls.hInstance = tfModuleInstance();
    RegisterClassW(&cls);
    return true;
}

bool TFInkAxContainer::UnregisterWndClass(const char16_t* name) {
    UnregisterClassW(name, tfModuleInstance());
    return true;
}

TFAxInkEdit::TFAxInkEdit() {
    if (gInkEditInstances == 0) RegisterWndClass(kClassName);
    ++gInkEditInstances;
}

TFAxInkEdit::~TFAxInkEdit() {
    // The control sits inside window_, so it goes first.
    control_.reset();
    // Each host's window goes with it, whether or not it is the last.
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
    window_ = nullptr;
    // A class cannot be unregistered while a window of it exists, hence after DestroyWindow.
    if (--gInkEditInstances == 0) UnregisterWndClass(kClassName);
}

int TFAxInkEdit::Instances() { return gInkEditInstances; }

bool TFAxInkEdit::CreateControl() {
    control_.reset(pfCreateInkEditIn(window_));
    return control_ != nullptr;
}

PFInkEdit* tfCreateAxInkEdit(const RECT& rect, HWND parent, DWORD style) {
    auto host = std::make_unique<TFAxInkEdit>();
    // A half-made host is destroyed on return; a finished one passes to the caller.
    if (!host->Create(rect, parent, style, 0)) return nullptr;
    return host.release();
}
