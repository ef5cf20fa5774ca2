/*
 * The host's ink edit control (ink_edit.h): none on this machine, and the recording
 * stand-in of the tests.
 */
#include "platform/ink_edit.h"

#include <cstdio>

#include "platform/controls.h"
#include "platform/kernel.h"
#include "platform/window.h"

namespace {

bool& standInInstalled() {
    static bool installed = false;
    return installed;
}

std::string number(long long value) { return std::to_string(value); }

std::string colour(COLORREF value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", unsigned(value));
    return text;
}

class RecordingInkEdit final : public PFInkEdit {
public:
    RecordingInkEdit(HWND host, HWND edit, bool ownsHost) : host_(host), edit_(edit), ownsHost_(ownsHost) {}
    ~RecordingInkEdit() override {
        if (ownsHost_ && IsWindow(host_)) DestroyWindow(host_);
        else if (IsWindow(edit_)) DestroyWindow(edit_);
    }
    HWND hostWindow() const override { return host_; }
    HWND get_hWnd() const override { return edit_; }
    void put_Locked(int v) override { record("put_Locked", number(v)); }
    void put_BackColor(COLORREF v) override { record("put_BackColor", colour(v)); }
    void put_RTL(int v) override { record("put_RTL", number(v)); }
    void put_RecognitionTimeout(int32_t v) override { record("put_RecognitionTimeout", number(v)); }
    void put_InkMode(int v) override { record("put_InkMode", number(v)); }
    void put_Factoid(const char16_t* v) override { record("put_Factoid", v ? pfUtf8(v) : "<null>"); }
    void put_InkInsertMode(int v) override { record("put_InkInsertMode", number(v)); }
    void put_UseMouseForInput(int v) override { record("put_UseMouseForInput", number(v)); }
    void put_PenTip(int v) override { record("put_PenTip", number(v)); }
    void put_InkColor(COLORREF v) override { record("put_InkColor", colour(v)); }
    void put_InkHeight(int32_t v) override { record("put_InkHeight", number(v)); }
    void put_InkWidth(int32_t v) override { record("put_InkWidth", number(v)); }
    void put_InkTransparency(int v) override { record("put_InkTransparency", number(v)); }
    void put_InkAntiAliased(int v) override { record("put_InkAntiAliased", number(v)); }
    void put_IgnorePressure(int v) override { record("put_IgnorePressure", number(v)); }

private:
    static void record(const char* call, const std::string& value) { pfInkEditCalls().push_back(call + (" " + value)); }

    HWND host_;
    HWND edit_;
    bool ownsHost_;
};

// The ink window edits as a rich edit does; it is a child of the control window
// (the host's parent), beside its host, so that it can be placed over an item.
HWND makeInkWindow(HWND parent) {
    return CreateWindowExW(0, u"edit", nullptr, WS_CHILD | ES_MULTILINE, 0, 0, 0, 0, parent, nullptr, nullptr,
                           nullptr);
}

}  // namespace

PFInkEdit* pfCreateInkEdit(int x, int y, int width, int height, HWND parent, DWORD style) {
    if (!standInInstalled()) return nullptr;
    HWND host = CreateWindowExW(0, u"STATIC", nullptr, style, x, y, width, height, parent, nullptr, nullptr, nullptr);
    if (!host) return nullptr;
    HWND edit = makeInkWindow(parent);
    if (!edit) {
        DestroyWindow(host);
        return nullptr;
    }
    return new RecordingInkEdit(host, edit, true);
}

PFInkEdit* pfCreateInkEditIn(HWND container) {
    if (!standInInstalled() || !IsWindow(container)) return nullptr;
    HWND edit = makeInkWindow(GetParent(container));
    return edit ? new RecordingInkEdit(container, edit, false) : nullptr;
}

void pfInstallRecordingInkEdit(bool installed) { standInInstalled() = installed; }

std::vector<std::string>& pfInkEditCalls() {
    static std::vector<std::string> calls;
    return calls;
}
