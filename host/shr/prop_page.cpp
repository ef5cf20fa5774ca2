/*
 * Property-page records by page window (see prop_page.h). Window handles are
 * never reused, so a page destroyed without its Done call leaves only a dead
 * entry that no live window can reach.
 */
#include "host/shr/prop_page.h"

#include <map>

#include "host/shr/wstr.h"
#include "platform/controls.h"
#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace {

struct PageRecord {
    void* data = nullptr;
    bool changed = false;
};

std::map<HWND, PageRecord>& pages() {
    static std::map<HWND, PageRecord> all;
    return all;
}

bool classIs(HWND control, const char16_t* name) {
    char16_t buffer[64] = {};
    return GetClassNameW(control, buffer, 64) > 0 && _wcsicmp(buffer, name) == 0;
}

// Whether the notification `code` from `control` changes what the page holds.
bool isChange(HWND control, int code) {
    if (classIs(control, u"edit")) return code == EN_CHANGE;
    if (classIs(control, u"combobox")) return code == CBN_SELCHANGE;
    if (classIs(control, u"listbox")) return code == LBN_SELCHANGE;
    if (!classIs(control, u"button") || code != BN_CLICKED) return false;
    DWORD type = DWORD(GetWindowLongPtrW(control, GWL_STYLE)) & BS_TYPEMASK;
    return type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON;
}

} // namespace

void* zvshrPropPageInit(HWND page, LPARAM creationParam) {
    if (!page || !creationParam) return nullptr;
    void* data = reinterpret_cast<void*>(creationParam);
    pages()[page] = PageRecord{data, false};
    return data;
}

void* zvshrPropPageData(HWND page) {
    auto it = pages().find(page);
    return it == pages().end() ? nullptr : it->second.data;
}

int zvshrPropPageCommand(HWND page, WPARAM wParam, LPARAM lParam) {
    auto it = pages().find(page);
    HWND control = reinterpret_cast<HWND>(lParam);
    if (it == pages().end() || !control || !isChange(control, HIWORD(wParam))) return 0;
    bool first = !it->second.changed;
    it->second.changed = true;
    // The sheet may answer by destroying the page; nothing of the entry is used after.
    if (first) SendMessageW(GetParent(page), PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
    return 1;
}

int zvshrPropPageIsChanged(HWND page) {
    auto it = pages().find(page);
    return it != pages().end() && it->second.changed ? 1 : 0;
}

void zvshrPropPageDone(HWND page) { pages().erase(page); }
