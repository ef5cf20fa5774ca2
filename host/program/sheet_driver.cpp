/*
 * Filling in a property sheet for --answer (sheet_driver.h): pages turned by
 * their tab, the text page's text chosen, and each other field a control of the
 * page shown, found by its label or id and worked as a person would.
 */
#include "host/program/sheet_driver.h"

#include <cstdlib>
#include <vector>

#include "host/shr/wstr.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/input.h"
#include "platform/list_view.h"
#include "platform/message_loop.h"
#include "platform/property_sheet.h"
#include "platform/window.h"

namespace tabulaform {
namespace {

// Works the fields of an answer one after another on an open property sheet and stops at the first
// that fails. A field either turns the page, presses Help or is resolved to a control of the
// current page, which is then worked according to its window class. Changes go through window
// messages and key presses, and the message loop is run until idle after them, so that the sheet
// has reacted before the next field is looked up. While a push button is clicked, its value is
// held in a shared pointer that the dialog it opens can read.
constexpr int kTextList = 1921;

// The class name comes back in lower case, so that callers can compare it with plain lower-case
// literals however the class was registered.
std::u16string className(HWND window) {
    char16_t kind[64] = {};
    GetClassNameW(window, kind, 64);
    for (char16_t& c : kind) c = (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    return kind;
}

// Folds A to Z and nothing else: accented or other letters must be given in the same case as on
// the sheet.
std::u16string lower(std::u16string text) {
    for (char16_t& c : text)
        if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
    return text;
}

// The button type is a number in the low style bits, not a set of flags, so callers must compare
// it with "==".
DWORD buttonKind(HWND window) { return DWORD(GetWindowLongPtrW(window, GWL_STYLE)) & BS_TYPEMASK; }

// A label as a field names it: without "&" and a last ":", in lower case.
std::u16string labelName(const std::u16string& text) {
    std::u16string out;
    for (char16_t c : text)
        if (c != u'&') out.push_back(c);
    out = lower(out);
    while (!out.empty() && out.back() == u' ') out.pop_back();
    // At most one colon goes, after the trailing blanks: "&Width: " first becomes "width:" and
    // then "width".
    if (!out.empty() && out.back() == u':') out.pop_back();
    return out;
}

HWND currentPage(HWND sheet) {
    // The page handle is not taken from the return value but from the sheet's message result,
    // which has to be read before another message replaces it.
    SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0);
    return reinterpret_cast<HWND>(GetWindowLongPtrW(sheet, DWLP_MSGRESULT));
}

// Shared edges count as inside.
bool within(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

struct Labelled {
    HWND control;
    std::u16string label;   // as a field names it
    std::u16string group;   // the title of the group box around it, or empty
};

// The page's controls with their labels: the static text before each one, or a
// check box's or push button's own text.
std::vector<Labelled> labelledControls(HWND page) {
    // Children are walked once in sibling order, so a group box is known just to the controls that
    // come after it.
    std::vector<std::pair<RECT, std::u16string>> groups;
    std::vector<Labelled> out;
    std::u16string lastStatic;
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::u16string kind = className(child);
        const std::u16string text = pfWindowText(child);
        RECT r{};
        GetWindowRect(child, &r);
        if (kind == u"static") {
            // An empty static does not replace the label before it. The label also stays in force
            // after use, so two edits behind one static share it and a search by label finds the
            // first.
            if (!text.empty()) lastStatic = text;
            continue;
        }
        if (kind == u"button" && buttonKind(child) == BS_GROUPBOX) {
            groups.emplace_back(r, labelName(text));
            continue;
        }
        const bool ownText = kind == u"button";
        Labelled entry{child, labelName(ownText ? text : lastStatic), {}};
        // The last matching box wins, so a nested box listed after its outer one gives the group.
        for (const auto& [box, title] : groups)
            if (within(box, r)) entry.group = title;
        out.push_back(entry);
    }
    return out;
}

// Looks a field up by "#ID", then by label with an optional group, then by the whole name as a
// label. "Title/Font" is split at its first slash into group "title" and label "font". The field
// is put in lower case but keeps "&" and ":", which labels have lost, so it must be written
// without them. The first match is taken.
HWND findControl(HWND page, const std::u16string& field) {
    if (!field.empty() && field[0] == u'#') return GetDlgItem(page, _wtoi(field.c_str() + 1));
    const std::u16string name = lower(field);
    const size_t slash = name.find(u'/');
    const std::u16string group = slash == std::u16string::npos ? u"" : name.substr(0, slash);
    const std::u16string label = slash == std::u16string::npos ? name : name.substr(slash + 1);
    for (const Labelled& c : labelledControls(page))
        if (c.label == label && (group.empty() || c.group == group)) return c.control;
    // A label that holds a "/" of its own.
    for (const Labelled& c : labelledControls(page))
        if (c.label == name) return c.control;
    return nullptr;
}

// "+N" or "-N": the count of presses (negative for down or right), false otherwise.
bool readPresses(const std::u16string& value, int& presses) {
    // A sign and at least one digit are required: "+3" gives 3 and "-3" gives -3, while "3" and
    // "+" are refused and leave presses untouched.
    if (value.size() < 2 || (value[0] != u'+' && value[0] != u'-')) return false;
    for (size_t i = 1; i < value.size(); ++i)
        if (value[i] < u'0' || value[i] > u'9') return false;
    presses = _wtoi(value.c_str() + 1) * (value[0] == u'+' ? 1 : -1);
    return true;
}

void pressBar(HWND bar, int presses) {
    const bool vertical = (GetWindowLongPtrW(bar, GWL_STYLE) & SBS_VERT) != 0;
    const UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
    for (int i = 0; i < std::abs(presses); ++i) {
        // A scroll bar control reports to its parent, so the press is sent there with the bar's
        // handle. SB_LINEUP and SB_LINEDOWN have the same values as the left and right codes and
        // serve both directions.
        SendMessageW(GetParent(bar), message, WPARAM(presses > 0 ? SB_LINEUP : SB_LINEDOWN), reinterpret_cast<LPARAM>(bar));
        pfRunUntilIdle();
    }
}

void typeAndLeave(HWND edit, const std::u16string& text) {
    SetFocus(edit);
    pfRunUntilIdle();
    // Selecting everything makes the typed text replace the old one. An empty value types nothing,
    // so it needs Delete to clear the selection.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    if (text.empty()) pfPressKey(VK_DELETE);
    else pfType(text.c_str());
    // Tab moves the focus away, which lets a page that reads its edits on leaving them take the
    // value.
    pfPressKey(VK_TAB);
    pfRunUntilIdle();
}

int comboEntry(HWND box, const std::u16string& wanted) {
    const int count = int(SendMessageW(box, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // The reported length leaves out the terminating zero: the buffer gets one unit more, and
        // pop_back removes it again before the comparison.
        std::u16string text(size_t(SendMessageW(box, CB_GETLBTEXTLEN, WPARAM(i), 0)) + 1, u'\0');
        SendMessageW(box, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text.data()));
        text.pop_back();
        if (lower(text) == lower(wanted)) return i;
    }
    return -1;
}

int listEntry(HWND list, const std::u16string& wanted) {
    const int count = int(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::u16string text(size_t(SendMessageW(list, LB_GETTEXTLEN, WPARAM(i), 0)) + 1, u'\0');
        SendMessageW(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text.data()));
        text.pop_back();
        if (lower(text) == lower(wanted)) return i;
    }
    return -1;
}

int viewEntry(HWND view, const std::u16string& wanted) {
    const int count = int(SendMessageW(view, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // Texts are read into 128 units, so an item longer than 127 characters is compared in its
        // cut form.
        char16_t text[128] = {};
        LVITEMW item{};
        item.iItem = i;
        item.pszText = text;
        item.cchTextMax = 128;
        SendMessageW(view, LVM_GETITEMTEXTW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
        if (lower(text) == lower(wanted)) return i;
    }
    return -1;
}

// The answer a push button's dialog takes while the button is pressed.
const std::u16string* pressedAnswer = nullptr;

// Picks the way of working by window class. Where a control's state is set by message, the page is
// notified by hand, as a person's action would have done. False comes with error filled by refuse.
bool workControl(HWND control, const std::u16string& field, const std::u16string& value, std::string& error) {
    const std::u16string kind = className(control);
    HWND page = GetParent(control);
    const int id = GetDlgCtrlID(control);
    auto refuse = [&](const std::string& why) {
        error = "the field " + zvshrUtf16ToUtf8(field) + " " + why + ": " + zvshrUtf16ToUtf8(value);
        return false;
    };
    int presses = 0;
    if (kind == u"edit") {
        // With a scroll bar as the next sibling, "+2" means two presses on it; without one, "+2"
        // is typed as text. The bar's own enabled state is checked here because the caller looked
        // at the edit alone.
        HWND next = GetWindow(control, GW_HWNDNEXT);
        if (next && className(next) == u"scrollbar" && readPresses(value, presses)) {
            if (!IsWindowEnabled(next)) return refuse("has its spin disabled");
            pressBar(next, presses);
        } else {
            typeAndLeave(control, value);
        }
        return true;
    }
    if (kind == u"scrollbar") {
        if (readPresses(value, presses)) {
            pressBar(control, presses);
            return true;
        }
        const bool vertical = (GetWindowLongPtrW(control, GWL_STYLE) & SBS_VERT) != 0;
        SendMessageW(page, vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, _wtoi(value.c_str())),
                     reinterpret_cast<LPARAM>(control));
        pfRunUntilIdle();
        return true;
    }
    if (kind == u"combobox") {
        const int entry = comboEntry(control, value);
        // The low two bits hold the combo style as a number from 1 to 3, not as flags.
        const DWORD style = DWORD(GetWindowLongPtrW(control, GWL_STYLE)) & 0x3;
        if (entry < 0 && style != CBS_DROPDOWNLIST) {
            // An editable box takes a text none of its entries holds as typed.
            SetWindowTextW(control, value.c_str());
            SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(control));
            pfRunUntilIdle();
            return true;
        }
        if (entry < 0) return refuse("offers no entry");
        SendMessageW(control, CB_SETCURSEL, WPARAM(entry), 0);
        // CB_SETCURSEL sends no CBN_SELCHANGE itself, so without this the page would not learn of
        // the choice.
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(control));
        pfRunUntilIdle();
        return true;
    }
    if (kind == u"listbox") {
        const int entry = listEntry(control, value);
        if (entry < 0) return refuse("offers no entry");
        SendMessageW(control, LB_SETCURSEL, WPARAM(entry), 0);
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(control));
        pfRunUntilIdle();
        return true;
    }
    if (kind == u"button") {
        const DWORD style = buttonKind(control);
        if (style == BS_CHECKBOX || style == BS_AUTOCHECKBOX) {
            if (value != u"yes" && value != u"no") return refuse("is yes or no");
            // A click toggles the box, so it is sent just when the state differs: "yes" on a
            // checked box does nothing.
            if ((IsDlgButtonChecked(page, id) == BST_CHECKED) != (value == u"yes")) {
                SendMessageW(control, BM_CLICK, 0, 0);
                pfRunUntilIdle();
            }
            return true;
        }
        // Set before the click because the dialog may open and be answered inside it, and cleared
        // afterwards so that later dialogs do not take this value.
        pressedAnswer = &value;
        SendMessageW(control, BM_CLICK, 0, 0);
        pfRunUntilIdle();
        pressedAnswer = nullptr;
        return true;
    }
    // Any other class is recognised as a list view by answering the item count. An empty view
    // answers 0 and ends in the refusal below.
    if (SendMessageW(control, LVM_GETITEMCOUNT, 0, 0) > 0) {
        const int entry = viewEntry(control, value);
        if (entry < 0) return refuse("offers no entry");
        LVITEMW state{};
        state.state = LVIS_SELECTED;
        state.stateMask = LVIS_SELECTED;
        SendMessageW(control, LVM_SETITEMSTATE, WPARAM(entry), reinterpret_cast<LPARAM>(&state));
        pfRunUntilIdle();
        return true;
    }
    return refuse("names a control the driver cannot work");
}

bool turnTo(HWND sheet, const std::u16string& title, std::string& error) {
    for (int tab = 0; tab < pfPropertySheetTabCount(sheet); ++tab) {
        // Tab position and page index can differ: titles are looked up by index, and PSM_SETCURSEL
        // takes the index too.
        const int index = pfPropertySheetPageOfTab(sheet, tab);
        if (lower(pfPropertySheetPageTitle(sheet, index)) != lower(title)) continue;
        SendMessageW(sheet, PSM_SETCURSEL, WPARAM(index), 0);
        pfRunUntilIdle();
        return true;
    }
    error = "the sheet offers no page " + zvshrUtf16ToUtf8(title);
    return false;
}

} // namespace

// Order matters, since a field is sought on the page that earlier fields left showing. On failure
// the fields already worked keep their effect.
bool fillPropertySheet(HWND sheet, const PromptAnswer& answer, std::string& error) {
    for (const auto& [field, value] : answer.fields) {
        if (field == u"page") {
            if (!turnTo(sheet, value, error)) return false;
            continue;
        }
        // With a value, "help" is looked up as an ordinary label instead.
        if (field == u"help" && value.empty()) {
            SendMessageW(sheet, WM_COMMAND, pfSheetHelpButton, 0);
            pfRunUntilIdle();
            continue;
        }
        // Fetched anew for each field, as an earlier one may have changed the page.
        HWND page = currentPage(sheet);
        HWND control = field == u"text" ? GetDlgItem(page, kTextList) : findControl(page, field);
        if (!control) {
            error = "the page has no field " + zvshrUtf16ToUtf8(field);
            return false;
        }
        if (!IsWindowEnabled(control)) {
            error = "the field " + zvshrUtf16ToUtf8(field) + " is disabled";
            return false;
        }
        if (!workControl(control, field, value, error)) return false;
    }
    return true;
}

// The pointer refers to the value of the field being worked and is valid just during the click, so
// a dialog must read or copy it before then.
const std::u16string* pushedButtonAnswer() { return pressedAnswer; }

} // namespace tabulaform
