/*
 * The built-in message box dialog; see message_box_dialog.h. The template is
 * laid out in dialog units from the text's lines (an average character is 4
 * units wide, a line 8 high) and the number of buttons.
 */
#include "platform/message_box_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/input.h"
#include "platform/prompt.h"
#include "platform/window.h"

namespace {

struct Button {
    int id;
    const char16_t* text;
};

// The buttons of a message-box type, left to right.
std::vector<Button> buttonsOf(UINT style) {
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, u"&Abort"}, {IDRETRY, u"&Retry"}, {IDIGNORE, u"&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, u"&Yes"}, {IDNO, u"&No"}, {IDCANCEL, u"Cancel"}};
    case MB_YESNO: return {{IDYES, u"&Yes"}, {IDNO, u"&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, u"&Retry"}, {IDCANCEL, u"Cancel"}};
    default: return {{IDOK, u"OK"}};
    }
}

// The glyph shown for an icon kind; empty for none.
std::u16string glyphOf(UINT style) {
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return u"X";
    case MB_ICONQUESTION: return u"?";
    case MB_ICONEXCLAMATION: return u"!";
    case MB_ICONASTERISK: return u"i";
    default: return u"";
    }
}

// What Esc (IDCANCEL, also the close box) means for the box: cancel where it
// has a Cancel button, OK for a box with OK alone, nothing otherwise.
int escapeAnswer(UINT style) {
    for (const Button& b : buttonsOf(style))
        if (b.id == IDCANCEL) return IDCANCEL;
    return (style & MB_TYPEMASK) == MB_OK ? IDOK : 0;
}

LONG_PTR messageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        // The focus starts on the default button.
        LRESULT def = SendMessageW(dialog, DM_GETDEFID, 0, 0);
        if (HWND button = GetDlgItem(dialog, int(LOWORD(uintptr_t(def))))) SetFocus(button);
        return FALSE;
    }
    if (message != WM_COMMAND) return FALSE;
    auto style = UINT(GetWindowLongPtrW(dialog, DWLP_USER));
    int id = LOWORD(wParam);
    if (id == IDCANCEL) id = escapeAnswer(style);
    for (const Button& b : buttonsOf(style)) {
        if (b.id != id) continue;
        EndDialog(dialog, id);
        break;
    }
    return TRUE;
}

// Splits the text at line breaks ("\r\n" or "\n").
std::vector<std::u16string> linesOf(const std::u16string& text) {
    std::vector<std::u16string> lines(1);
    for (char16_t c : text) {
        if (c == u'\r') continue;
        if (c == u'\n') lines.emplace_back();
        else lines.back().push_back(c);
    }
    return lines;
}

PFDialogTemplate templateOf(const PFPrompt& prompt) {
    constexpr int margin = 8, iconSide = 20, buttonW = 50, buttonH = 14, gap = 6, charW = 4, lineH = 8,
                  widest = 280;
    std::vector<Button> buttons = buttonsOf(prompt.style);
    std::u16string glyph = glyphOf(prompt.style);
    int textLeft = margin + (glyph.empty() ? 0 : iconSide + margin);
    // Long lines wrap at the widest text column; each counts as the lines it takes.
    int longest = 0, rows = 0;
    for (const std::u16string& line : linesOf(prompt.text)) {
        int width = int(line.size()) * charW;
        longest = std::max(longest, std::min(width, widest));
        rows += std::max(1, (width + widest - 1) / widest);
    }
    int buttonsW = int(buttons.size()) * buttonW + int(buttons.size() - 1) * gap;
    int textH = std::max(rows * lineH, glyph.empty() ? lineH : iconSide);
    PFDialogTemplate t;
    t.caption = prompt.title;
    t.style |= DS_CENTER;
    t.cx = std::max(textLeft + longest + margin, buttonsW + 2 * margin);
    t.cy = margin + textH + margin + buttonH + margin;
    if (!glyph.empty())
        t.items.push_back({u"STATIC", glyph, PF_MESSAGE_BOX_ICON, SS_CENTER, 0, margin, margin, iconSide, iconSide});
    t.items.push_back({u"STATIC", prompt.text, PF_MESSAGE_BOX_TEXT, SS_LEFT | SS_NOPREFIX, 0, textLeft, margin,
                       t.cx - textLeft - margin, textH});
    UINT def = (prompt.style & MB_DEFMASK) >> 8;
    if (def >= buttons.size()) def = 0;
    int x = (t.cx - buttonsW) / 2, y = t.cy - margin - buttonH;
    for (size_t i = 0; i < buttons.size(); ++i) {
        DWORD style = WS_TABSTOP | (i == 0 ? WS_GROUP : 0) | (i == def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        t.items.push_back({u"button", buttons[i].text, buttons[i].id, style, 0, x, y, buttonW, buttonH});
        x += buttonW + gap;
    }
    return t;
}

} // namespace

int pfShowMessageBoxDialog(const PFPrompt& prompt) {
    INT_PTR answer = DialogBoxIndirectParamW(templateOf(prompt), prompt.owner, messageBoxProc, LPARAM(prompt.style));
    for (const Button& b : buttonsOf(prompt.style))
        if (b.id == answer) return b.id;
    return -1;
}
