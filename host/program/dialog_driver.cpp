/*
 * Filling in the engine's dialogs for --answer (dialog_driver.h).
 */
#include "host/program/dialog_driver.h"

#include <cstdlib>

#include "host/shr/wstr.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace tabulaform {
namespace {

constexpr int kArgumentDialog = 9;
constexpr int kArgumentRows = 4;
constexpr int kArgumentName = 112;     // row k: + 5k
constexpr int kArgumentEdit = 114;     // row k: + 5k
constexpr int kArgumentNull = 135;     // row k: + 5k
constexpr int kArgumentScroll = 130;
constexpr int kRemember = 134;
constexpr int kFilterDialog = 7;
constexpr int kFilterEdit = 103;
constexpr int kExpressionDialog = 18;
constexpr int kExpressionEdit = 110;
// Replaces the text of an edit by typing: everything selected, then the text (or
// Delete for an empty one).
void typeInto(HWND edit, const std::u16string& text) {
    SetFocus(edit);
    pfRunUntilIdle();
    SendMessageW(edit, EM_SETSEL, 0, -1);
    if (text.empty())
        pfPressKey(VK_DELETE);
    else
        pfType(text.c_str());
}

constexpr int kFileNameEdit = 0x480;     // the file dialogs' own controls
constexpr int kFileTypeList = 0x470;
constexpr int kEncodingList = 111;       // in the save dialog's extension

// Chooses an item of a drop-down list as a person would: selected, then told.
void choose(HWND list, int item) {
    SendMessageW(list, CB_SETCURSEL, WPARAM(item), 0);
    SendMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

// The item of a list by its 1-based number or its text (any case); -1 for none.
int findListItem(HWND list, const std::u16string& wanted) {
    const int count = int(SendMessageW(list, CB_GETCOUNT, 0, 0));
    char* end = nullptr;
    const std::string number = zvshrUtf16ToUtf8(wanted);
    const long index = std::strtol(number.c_str(), &end, 10);
    if (!number.empty() && *end == 0) return index >= 1 && index <= count ? int(index - 1) : -1;
    for (int i = 0; i < count; ++i) {
        char16_t text[256] = {};
        SendMessageW(list, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
        if (_wcsicmp(text, wanted.c_str()) == 0) return i;
    }
    return -1;
}

// The save dialog's extension: the child dialog that holds the encoding list.
HWND encodingList(HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (HWND list = GetDlgItem(child, kEncodingList)) return list;
    return nullptr;
}

int32_t encodingCode(const std::u16string& name) {
    if (name == u"ansi") return 2;
    if (name == u"utf8") return 4;
    if (name == u"utf16le") return 8;
    if (name == u"utf16be") return 9;
    return -1;
}

bool fillFileDialog(HWND dialog, const PromptAnswer& answer, std::string& error) {
    for (const auto& [name, value] : answer.fields) {
        if (name == u"file") {
            typeInto(GetDlgItem(dialog, kFileNameEdit), value);
        } else if (name == u"type") {
            HWND types = GetDlgItem(dialog, kFileTypeList);
            const int item = findListItem(types, value);
            if (item < 0) {
                error = "the dialog has no file type " + zvshrUtf16ToUtf8(value);
                return false;
            }
            choose(types, item);
        } else if (name == u"encoding") {
            HWND list = encodingList(dialog);
            const int32_t code = encodingCode(value);
            int item = -1;
            const int count = list ? int(SendMessageW(list, CB_GETCOUNT, 0, 0)) : 0;
            for (int i = 0; i < count; ++i)
                if (SendMessageW(list, CB_GETITEMDATA, WPARAM(i), 0) == code) item = i;
            if (item < 0 || !IsWindowEnabled(list)) {
                error = "the dialog offers no encoding " + zvshrUtf16ToUtf8(value);
                return false;
            }
            choose(list, item);
        } else {
            error = "the dialog has no field " + zvshrUtf16ToUtf8(name);
            return false;
        }
    }
    return true;
}

bool isOn(const std::u16string& value) { return value == u"yes"; }

// Clicks a check box until it shows the wanted state.
void setCheck(HWND dialog, int id, bool on) {
    HWND box = GetDlgItem(dialog, id);
    if (!box || !IsWindowVisible(box) || !IsWindowEnabled(box)) return;
    if ((IsDlgButtonChecked(dialog, id) == BST_CHECKED) != on) SendMessageW(box, BM_CLICK, 0, 0);
}


// The row (0 to 3) showing the argument, scrolling the dialog from its top as a
// person would; -1 when no argument has the name.
int scrollToArgument(HWND dialog, const std::u16string& name) {
    HWND bar = GetDlgItem(dialog, kArgumentScroll);
    const bool scrolls = bar && IsWindowVisible(bar);
    if (scrolls) SendMessageW(dialog, WM_VSCROLL, SB_TOP, 0);
    for (;;) {
        for (int row = 0; row < kArgumentRows; ++row) {
            HWND label = GetDlgItem(dialog, kArgumentName + 5 * row);
            if (label && IsWindowVisible(label) && _wcsicmp(pfWindowText(label).c_str(), name.c_str()) == 0)
                return row;
        }
        if (!scrolls) return -1;
        const int before = GetScrollPos(bar, SB_CTL);
        SendMessageW(dialog, WM_VSCROLL, SB_PAGEDOWN, 0);
        if (GetScrollPos(bar, SB_CTL) == before) return -1;
    }
}

bool fillArguments(HWND dialog, const PromptAnswer& answer, std::string& error) {
    for (const auto& [name, value] : answer.fields) {
        if (name == u"remember") {
            setCheck(dialog, kRemember, isOn(value));
            continue;
        }
        const int row = scrollToArgument(dialog, name);
        if (row < 0) {
            error = "the dialog has no argument " + zvshrUtf16ToUtf8(name);
            return false;
        }
        if (value == u"null!") {
            setCheck(dialog, kArgumentNull + 5 * row, true);
            continue;
        }
        typeInto(GetDlgItem(dialog, kArgumentEdit + 5 * row), value);
    }
    return true;
}

// A dialog of one text field: the field's value typed into its edit.
bool fillText(HWND dialog, const PromptAnswer& answer, const char16_t* field, int edit, std::string& error) {
    for (const auto& [name, value] : answer.fields) {
        if (name != field) {
            error = "the dialog has no field " + zvshrUtf16ToUtf8(name);
            return false;
        }
        typeInto(GetDlgItem(dialog, edit), value);
    }
    return true;
}

} // namespace

int driveDialog(const PFPrompt& prompt, const PromptAnswer& answer, std::string& error) {
    HWND dialog = prompt.window;
    bool filled = answer.fields.empty();
    if (!filled && prompt.dialogId == kArgumentDialog) filled = fillArguments(dialog, answer, error);
    else if (!filled && prompt.dialogId == kFilterDialog) filled = fillText(dialog, answer, u"filter", kFilterEdit, error);
    else if (!filled && prompt.dialogId == kExpressionDialog)
        filled = fillText(dialog, answer, u"expression", kExpressionEdit, error);
    else if (!filled && GetDlgItem(dialog, kFileNameEdit)) filled = fillFileDialog(dialog, answer, error);
    else if (!filled) error = "the dialog takes no fields";
    if (!filled) return -1;
    return promptButtonId(answer.button);
}

} // namespace tabulaform
