/*
 * The "edit" class: single and multi-line text with a caret and a selection,
 * typing, deleting, cursor keys with Shift to select, a text limit, upper or
 * lower case, password display, read-only, one level of undo, the modify flag
 * and the EM_* messages. Each change of the text is told to the parent as
 * EN_UPDATE then EN_CHANGE in WM_COMMAND; a refused insertion past the limit
 * as EN_MAXTEXT. Multi-line text keeps its lines separated by "\r\n".
 */
#include <unicode/uchar.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/control_common.h"
#include "platform/control_font.h"
#include "platform/controls.h"
#include "platform/cursor.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/paint.h"
#include "platform/syscolor_brush.h"
#include "platform/syscolors.h"
#include "platform/text.h"
#include "platform/window.h"

namespace {

// Counts UTF-16 units, as the limit and the positions in this control do.
constexpr int defaultLimit = 30000;
// Fixed row height in pixels, whatever font is selected. Painting, the caret's height, the
// highlight and the count of visible rows share it, so they have to change together.
constexpr int lineHeight = 16;

// Per-window state, allocated in WM_NCCREATE, held in the window's extra slot 0 and deleted in
// WM_NCDESTROY. Code that notifies the parent must not touch it afterwards without asking
// IsWindow, since the handler may destroy the window and this state with it.
struct EditState {
    std::u16string text;
    // Both are indices into `text` from 0 to its size, and equal when nothing is selected. The
    // anchor stays put while Shift extends the selection, so it may lie on either side of the
    // caret.
    int anchor = 0, caret = 0;   // the selection runs between them
    // Applies to insertions through replaceSelection. WM_SETTEXT does not consult it, so the text
    // can already be longer than the limit.
    int limit = defaultLimit;
    bool modified = false;
    // Zero shows the text as it is. Otherwise measuring and painting use a string of equal length
    // made of this character, so positions stay valid in both.
    char16_t passwordChar = 0;
    // The whole text before the last edit, not a difference. It counts only while canUndo is set.
    std::u16string undoText;
    int undoAnchor = 0, undoCaret = 0;
    bool canUndo = false;
    // An index into what rowStarts returns, so wrapped rows count separately. It stays 0 for a
    // single-line edit, whose painting knows just row 0.
    int firstLine = 0;
    int leftMargin = 0, rightMargin = 0;
    bool focused = false;
    // Worked out in paint from the caret's position. Other code has to repaint rather than set it.
    int scrollX = 0;   // single line: pixels scrolled to the left
};

EditState* stateOf(HWND hwnd) { return reinterpret_cast<EditState*>(GetWindowLongPtrW(hwnd, 0)); }
DWORD styleOf(HWND hwnd) { return DWORD(GetWindowLongW(hwnd, GWL_STYLE)); }
bool multiline(HWND hwnd) { return styleOf(hwnd) & ES_MULTILINE; }

int selMin(const EditState* s) { return std::min(s->anchor, s->caret); }
int selMax(const EditState* s) { return std::max(s->anchor, s->caret); }

// The text as the style wants it: case mapped; a single-line edit keeps no line breaks.
std::u16string shaped(HWND hwnd, std::u16string t) {
    DWORD style = styleOf(hwnd);
    for (char16_t& c : t) {
        if (style & ES_UPPERCASE) c = char16_t(u_toupper(c));
        else if (style & ES_LOWERCASE) c = char16_t(u_tolower(c));
    }
    if (!(style & ES_MULTILINE)) {
        size_t cut = t.find_first_of(u"\r\n");
        if (cut != std::u16string::npos) t.resize(cut);
    }
    return t;
}

// Finds the unwrapped lines: "ab\r\ncd" gives {0, 4}. Empty text still gives {0}, and a trailing
// break adds a last empty line starting at the text's size, so callers can count on at least one
// entry.
std::vector<int> lineStarts(const std::u16string& t) {
    std::vector<int> starts{0};
    // Written as i + 1 < size because size() - 1 would wrap around for empty text.
    for (size_t i = 0; i + 1 < t.size(); ++i)
        if (t[i] == u'\r' && t[i + 1] == u'\n') starts.push_back(int(i + 2));
    return starts;
}

// Gives the position of the break itself, so the "\r\n" is not part of the line. The last line
// ends at the text's size.
int lineEnd(const std::u16string& t, int start) {
    size_t e = t.find(u"\r\n", size_t(start));
    return e == std::u16string::npos ? int(t.size()) : int(e);
}

void updateScrollBar(HWND hwnd, const EditState* s);
std::vector<int> rowStarts(HWND hwnd, const EditState* s);
int rowOf(const std::vector<int>& starts, int pos);
int rowEnd(const std::vector<int>& starts, const std::u16string& t, int row);
int rowCaretEnd(const std::vector<int>& starts, const std::u16string& t, int row);

// Repaints, and keeps the vertical bar in step with the first line shown.
void redraw(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, TRUE);
    // The state may be absent, in which case there is no text to size the bar by.
    if (const EditState* s = stateOf(hwnd)) updateScrollBar(hwnd, s);
}

int visibleLines(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    // At least one row, even for a window of no height, so that paging and scrolling to the caret
    // still move by something. A client height of 50 shows 50 / 16 = 3 whole rows.
    return std::max(1, int(rc.bottom - rc.top) / lineHeight);
}

// Changes firstLine by the least that brings the caret's row into view. With 3 visible rows and
// firstLine 0, a caret on row 5 gives 5 - 3 + 1 = 3, which puts it on the bottom row. Callers
// repaint afterwards.
void scrollToCaret(HWND hwnd, EditState* s) {
    if (!multiline(hwnd)) return;
    int line = rowOf(rowStarts(hwnd, s), s->caret), rows = visibleLines(hwnd);
    if (line < s->firstLine) s->firstLine = line;
    else if (line >= s->firstLine + rows) s->firstLine = line - rows + 1;
}

// A multi-line edit with a vertical bar shows its lines on it.
void updateScrollBar(HWND hwnd, const EditState* s) {
    if (!multiline(hwnd) || !(styleOf(hwnd) & WS_VSCROLL)) return;
    int lines = int(rowStarts(hwnd, s).size());
    // The range ends at lines - 1 and the page is the number of visible rows, so the thumb can go
    // no further than lines - rows, the same bound that WM_VSCROLL clamps to. SIF_DISABLENOSCROLL
    // greys the bar instead of hiding it when everything fits; hiding it would alter the client
    // width and with it the wrapping.
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL | SIF_DISABLENOSCROLL, 0, lines - 1, UINT(visibleLines(hwnd)),
                  s->firstLine, 0};
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
}

// Called after the state is complete, because the parent may read the text back from inside either
// notification.
void changed(HWND hwnd) {
    redraw(hwnd);
    pfNotifyParent(hwnd, EN_UPDATE);
    // The parent may destroy the edit while handling EN_UPDATE, so the window is checked before it
    // is named again.
    if (IsWindow(hwnd)) pfNotifyParent(hwnd, EN_CHANGE);
}

// Measures with the control's own font on a borrowed DC. The previous font is selected back before
// the DC is released.
int textWidth(HWND hwnd, const std::u16string& t) {
    HDC hdc = GetDC(hwnd);
    HGDIOBJ old = pfSelectControlFont(hwnd, hdc);
    SIZE size{};
    GetTextExtentPoint32W(hdc, t.data(), int(t.size()), &size);
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    return size.cx;
}

// The 2 is the one-pixel border on the left and right that paint leaves as well. Both must agree,
// or text would wrap at a width other than the one drawn. A client width of 100 with margins of 3
// and 3 leaves 92.
int usableWidth(HWND hwnd, const EditState* s) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return int(rc.right - rc.left) - 2 - s->leftMargin - s->rightMargin;
}

int extent(HDC hdc, const std::u16string& t, int from, int to);

// A multi-line edit without horizontal scrolling wraps its lines at the width it shows.
bool wraps(HWND hwnd) { return multiline(hwnd) && !(styleOf(hwnd) & (ES_AUTOHSCROLL | WS_HSCROLL)); }

// Where the rows shown start: one per line, and where the edit wraps, more for
// a line wider than the edit: each row breaks after its last space that fits
// (a space just past the width may hang), or inside a word wider than the edit.
// A row always takes at least one character.
std::vector<int> rowStarts(HWND hwnd, const EditState* s) {
    std::vector<int> lines = lineStarts(s->text);
    if (!wraps(hwnd)) return lines;
    std::u16string shown = s->passwordChar ? std::u16string(s->text.size(), s->passwordChar) : s->text;
    // A window narrower than its borders and margins would give zero or less. With 1 the loop
    // still ends, one character per row at worst.
    int width = std::max(1, usableWidth(hwnd, s));
    HDC hdc = GetDC(hwnd);
    HGDIOBJ old = pfSelectControlFont(hwnd, hdc);
    std::vector<int> rows;
    // `pos` is a copy of the line's start and moves along as rows are split off.
    for (int pos : lines) {
        int end = lineEnd(shown, pos);
        rows.push_back(pos);
        while (extent(hdc, shown, pos, end) > width) {
            // Starts with one character taken, even if it is too wide, so each pass advances.
            int fit = pos + 1;
            while (fit < end && extent(hdc, shown, pos, fit + 1) <= width) ++fit;
            int next = fit;
            // Looks back from the first character that did not fit, so a space there may hang past
            // the edge. In "hello world" with room for five characters, fit is 5, the space at 5
            // is found and the next row starts at 6. Without a space, next stays at fit and the
            // word itself is split.
            for (int k = std::min(fit, end - 1); k >= pos; --k) {
                if (shown[size_t(k)] != u' ') continue;
                next = k + 1;
                break;
            }
            // Nothing remains for a further row, as when just the hanging space overflowed.
            // Without this an empty row would be added.
            if (next >= end) break;
            pos = next;
            rows.push_back(pos);
        }
    }
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    return rows;
}

// The row holding `pos`; a position where a row wraps belongs to the next row.
int rowOf(const std::vector<int>& starts, int pos) {
    // With starts {0, 4}, position 3 is on row 0 and position 4 on row 1. Since the first start is
    // 0, a position of 0 or more never gives -1.
    return int(std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin()) - 1;
}

// Where row `row` ends: before its line break, or where the next row starts when it wraps.
int rowEnd(const std::vector<int>& starts, const std::u16string& t, int row) {
    int end = lineEnd(t, starts[size_t(row)]);
    // For "ab\r\ncd" row 0 ends at 2, before the break. For "hello world" wrapped at 6 it ends at
    // 6, where the next row starts, so the space belongs to row 0.
    return row + 1 < int(starts.size()) ? std::min(end, starts[size_t(row + 1)]) : end;
}

// The last caret position on row `row`: a wrapped row's end is the next row's
// start, so the caret stops before the space the row broke after.
int rowCaretEnd(const std::vector<int>& starts, const std::u16string& t, int row) {
    int end = rowEnd(starts, t, row);
    // After a hard break the next row starts two past this row's end, so equality means that the
    // row wrapped.
    bool wrapped = row + 1 < int(starts.size()) && end == starts[size_t(row + 1)];
    // Position 6 of the wrapped "hello world" would show the caret at the start of row 1, so End
    // on row 0 goes to 5.
    return wrapped && end > starts[size_t(row)] ? end - 1 : end;
}

// Replaces the selection by `insert` as typing does: case applied, cut to the
// limit (EN_MAXTEXT when something did not fit), undo kept. Answers whether the
// text changed.
bool replaceSelection(HWND hwnd, EditState* s, std::u16string insert, bool byUser) {
    if (byUser && (styleOf(hwnd) & ES_READONLY)) return false;
    insert = shaped(hwnd, std::move(insert));
    int a = selMin(s), b = selMax(s);
    // The selected text makes room as it goes: limit 10, 8 characters and 3 of them selected leave
    // 5. The result is negative when the text is already over a limit, hence the max with 0 below.
    int room = s->limit - (int(s->text.size()) - (b - a));
    if (int(insert.size()) > std::max(room, 0)) {
        insert.resize(size_t(std::max(room, 0)));
        pfNotifyParent(hwnd, EN_MAXTEXT);
        // The handler of EN_MAXTEXT may have destroyed the window, and `s` with it.
        if (!IsWindow(hwnd)) return false;
        if (insert.empty() && a == b) return false;
    }
    // Nothing to insert and nothing selected: the undo copy, the modify flag and the parent are
    // left alone. Backspace at the start and Delete at the end arrive here.
    if (insert.empty() && a == b) return false;
    // Deletions skip this check, so text that is already too wide can still be shortened.
    if (byUser && !multiline(hwnd) && !(styleOf(hwnd) & ES_AUTOHSCROLL) && !insert.empty()) {
        // Without auto-scroll a single line takes no more than its width shows.
        std::u16string next = s->text;
        next.replace(size_t(a), size_t(b - a), insert);
        // Measured as it will be shown, since the password character has its own width.
        if (s->passwordChar) next.assign(next.size(), s->passwordChar);
        if (textWidth(hwnd, next) > usableWidth(hwnd, s)) {
            pfNotifyParent(hwnd, EN_MAXTEXT);
            return false;
        }
    }
    // Taken before the text is altered, with the selection that goes with it, so that undo brings
    // back both.
    s->undoText = s->text;
    s->undoAnchor = s->anchor;
    s->undoCaret = s->caret;
    s->canUndo = true;
    s->text.replace(size_t(a), size_t(b - a), insert);
    s->anchor = s->caret = a + int(insert.size());
    s->modified = true;
    // Rows are worked out from the new text and caret, so this follows both assignments. The
    // notifications come last, and `s` is not used after them.
    scrollToCaret(hwnd, s);
    changed(hwnd);
    return true;
}

bool isWordChar(char16_t c) { return u_isalnum(c) || c == u'_'; }

// Skips back over separators, then over the word before them: in "one two", 7 goes to 4 and 4 goes
// to 0.
int wordLeft(const std::u16string& t, int pos) {
    while (pos > 0 && !isWordChar(t[size_t(pos - 1)])) --pos;
    while (pos > 0 && isWordChar(t[size_t(pos - 1)])) --pos;
    return pos;
}

// Skips the rest of the word, then the separators, and stops where the next word starts: in "one
// two", 0 goes to 4.
int wordRight(const std::u16string& t, int pos) {
    int n = int(t.size());
    while (pos < n && isWordChar(t[size_t(pos)])) ++pos;
    while (pos < n && !isWordChar(t[size_t(pos)])) ++pos;
    return pos;
}

// One step left or right that never splits a line break.
int stepLeft(const std::u16string& t, int pos) {
    if (pos >= 2 && t[size_t(pos - 2)] == u'\r' && t[size_t(pos - 1)] == u'\n') return pos - 2;
    return std::max(0, pos - 1);
}

// The mirror of stepLeft: in "ab\r\ncd", 2 goes to 4. At the end of the text it stays there.
int stepRight(const std::u16string& t, int pos) {
    if (pos + 1 < int(t.size()) && t[size_t(pos)] == u'\r' && t[size_t(pos + 1)] == u'\n') return pos + 2;
    return std::min(int(t.size()), pos + 1);
}

// The repaint is not just for the selection: paint is what places the system caret, so a move
// without it would leave the blinking caret where it was.
void moveCaret(HWND hwnd, EditState* s, int pos, bool extend) {
    s->caret = std::clamp(pos, 0, int(s->text.size()));
    if (!extend) s->anchor = s->caret;
    scrollToCaret(hwnd, s);
    redraw(hwnd);
}

void keyDown(HWND hwnd, EditState* s, int vk) {
    // The high bit of the state, seen here as a negative value, means that the key is down.
    bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    const std::u16string& t = s->text;
    // Home, End, Up and Down work on displayed rows, so in a wrapped line Home goes to the start
    // of the row and not of the line.
    std::vector<int> starts = rowStarts(hwnd, s);
    int line = rowOf(starts, s->caret);
    switch (vk) {
    case VK_LEFT:
        // Without Shift, an arrow first collapses the selection to its edge on that side and takes
        // no step beyond it.
        if (!shift && s->anchor != s->caret) moveCaret(hwnd, s, selMin(s), false);
        else moveCaret(hwnd, s, ctrl ? wordLeft(t, s->caret) : stepLeft(t, s->caret), shift);
        break;
    case VK_RIGHT:
        if (!shift && s->anchor != s->caret) moveCaret(hwnd, s, selMax(s), false);
        else moveCaret(hwnd, s, ctrl ? wordRight(t, s->caret) : stepRight(t, s->caret), shift);
        break;
    case VK_HOME: moveCaret(hwnd, s, ctrl ? 0 : starts[size_t(line)], shift); break;
    case VK_END: moveCaret(hwnd, s, ctrl ? int(t.size()) : rowCaretEnd(starts, t, line), shift); break;
    case VK_UP:
    case VK_DOWN: {
        if (!multiline(hwnd)) {
            moveCaret(hwnd, s, vk == VK_UP ? stepLeft(t, s->caret) : stepRight(t, s->caret), shift);
            break;
        }
        int target = line + (vk == VK_UP ? -1 : 1);
        if (target < 0 || target >= int(starts.size())) break;
        // The column is counted in characters, not pixels, and is not remembered between presses:
        // from column 7 into a row of 3 characters the caret lands at that row's end, and the next
        // move starts from there.
        int column = s->caret - starts[size_t(line)];
        int start = starts[size_t(target)];
        moveCaret(hwnd, s, std::min(start + column, rowCaretEnd(starts, t, target)), shift);
        break;
    }
    case VK_DELETE:
        if (styleOf(hwnd) & ES_READONLY) break;
        if (shift) {
            SendMessageW(hwnd, WM_CUT, 0, 0);
            break;
        }
        // With no selection, one step to the right becomes the selection to delete, so a line
        // break goes as a pair. At the end of the text it stays empty and replaceSelection does
        // nothing.
        if (s->anchor == s->caret) s->caret = stepRight(t, s->caret);
        replaceSelection(hwnd, s, u"", true);
        break;
    default: break;
    }
}

void typeChar(HWND hwnd, EditState* s, char16_t c) {
    DWORD style = styleOf(hwnd);
    switch (c) {
    // The control characters that Ctrl+C, V, X and Z produce. They are sent as messages to the
    // window, so they take the same path as when a program sends them.
    case 0x03: SendMessageW(hwnd, WM_COPY, 0, 0); return;
    case 0x16: SendMessageW(hwnd, WM_PASTE, 0, 0); return;
    case 0x18: SendMessageW(hwnd, WM_CUT, 0, 0); return;
    case 0x1A: SendMessageW(hwnd, WM_UNDO, 0, 0); return;
    case 0x08:
        // Checked before the anchor moves. replaceSelection would refuse the deletion too, but by
        // then a character would be selected.
        if (style & ES_READONLY) return;
        // The character before the caret becomes the selection, so undoing a Backspace brings it
        // back selected.
        if (s->anchor == s->caret) s->anchor = stepLeft(s->text, s->caret);
        replaceSelection(hwnd, s, u"", true);
        return;
    case u'\r':
    case u'\n':
        // Either character stores the full pair, the one form of break that the line functions
        // know.
        if (style & ES_MULTILINE) replaceSelection(hwnd, s, u"\r\n", true);
        return;
    case u'\t':
        if (style & ES_MULTILINE) replaceSelection(hwnd, s, u"\t", true);
        return;
    default: break;
    }
    // The remaining control characters are dropped here, before they can reach the text.
    if (c < 0x20) return;
    // Filters typed characters; pasted text does not pass through here.
    if ((style & ES_NUMBER) && (c < u'0' || c > u'9')) return;
    replaceSelection(hwnd, s, std::u16string(1, c), true);
}

// The width of a range in the font already selected into `hdc`. Callers pass the text as shown,
// password characters included. An empty or reversed range is 0 wide, as for a caret at the start
// of its row.
int extent(HDC hdc, const std::u16string& t, int from, int to) {
    if (to <= from) return 0;
    SIZE size{};
    GetTextExtentPoint32W(hdc, t.data() + from, to - from, &size);
    return size.cx;
}

void paint(HWND hwnd, HDC hdc) {
    EditState* s = stateOf(hwnd);
    RECT rc;
    GetClientRect(hwnd, &rc);
    bool plain = (styleOf(hwnd) & ES_READONLY) || !IsWindowEnabled(hwnd);
    SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    SetBkColor(hdc, GetSysColor(plain ? COLOR_BTNFACE : COLOR_WINDOW));
    // The parent may set colours on the DC while it supplies the brush. The defaults are therefore
    // set before, and the text colour is read back after.
    HBRUSH back = pfParentBrush(hwnd, plain ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, hdc);
    FillRect(hdc, &rc, back ? back : GetSysColorBrush(plain ? COLOR_BTNFACE : COLOR_WINDOW));
    HGDIOBJ oldFont = pfSelectControlFont(hwnd, hdc);
    COLORREF textColor = GetTextColor(hdc);
    // The background is already filled, so text must not paint its own boxes over it or over the
    // highlight.
    SetBkMode(hdc, TRANSPARENT);
    std::u16string shown = s->passwordChar ? std::u16string(s->text.size(), s->passwordChar) : s->text;
    RECT area{rc.left + 1 + s->leftMargin, rc.top + 1, rc.right - 1 - s->rightMargin, rc.bottom - 1};
    int width = std::max(1, int(area.right - area.left));
    std::vector<int> starts = multiline(hwnd) ? rowStarts(hwnd, s) : std::vector<int>{0};
    // The selection itself is kept without focus; it is just not drawn, unless ES_NOHIDESEL asks
    // for it.
    bool showSel = s->focused || (styleOf(hwnd) & ES_NOHIDESEL);
    int caretLine = multiline(hwnd) ? rowOf(starts, s->caret) : 0;
    for (int line = s->firstLine; line < int(starts.size()); ++line) {
        int y = area.top + (line - s->firstLine) * lineHeight;
        if (y >= area.bottom) break;
        int from = starts[size_t(line)], to = multiline(hwnd) ? rowEnd(starts, shown, line) : int(shown.size());
        int lineWidth = extent(hdc, shown, from, to);
        int x = area.left;
        DWORD align = styleOf(hwnd) & (ES_CENTER | ES_RIGHT);
        if (align == ES_RIGHT) x = area.right - lineWidth;
        else if (align == ES_CENTER) x = area.left + (width - lineWidth) / 2;
        if (!multiline(hwnd) && lineWidth > width) {
            // Auto-scroll: keep the caret in sight.
            int caretX = extent(hdc, shown, 0, s->caret);
            // With a width of 100 and the caret at 150, scrollX becomes 51 and the caret is drawn
            // at 99, the last visible column. The next check handles the other side, when the
            // caret lies left of what is shown.
            if (caretX - s->scrollX > width - 1) s->scrollX = caretX - width + 1;
            if (caretX < s->scrollX) s->scrollX = caretX;
            x = area.left - s->scrollX;
        } else if (!multiline(hwnd)) {
            s->scrollX = 0;
        }
        SetTextColor(hdc, textColor);
        TextOutW(hdc, x, y, shown.data() + from, to - from);
        // The part of the selection on this row: a selection of 3 to 8 on a row from 6 to 11 gives
        // 6 to 8. Rows outside it get a >= b and draw no highlight.
        int a = std::max(selMin(s), from), b = std::min(selMax(s), to);
        if (showSel && a < b) {
            RECT sel{x + extent(hdc, shown, from, a), y, x + extent(hdc, shown, from, b), y + lineHeight};
            FillRect(hdc, &sel, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            // The selected part is drawn a second time over the highlight. The row loop sets the
            // text colour back before the next row.
            TextOutW(hdc, sel.left, y, shown.data() + a, b - a);
        }
        // Uses the same x as the text, so the caret follows alignment and scrolling.
        if (s->focused && line == caretLine) SetCaretPos(x + extent(hdc, shown, from, s->caret), y);
    }
    SelectObject(hdc, oldFont);
}

LRESULT getLine(HWND hwnd, const EditState* s, int line, char16_t* buffer) {
    if (!buffer) return 0;
    // The caller puts the buffer's capacity in its first WORD. It has to be read before the copy
    // overwrites it.
    WORD size = *reinterpret_cast<WORD*>(buffer);
    std::vector<int> starts = rowStarts(hwnd, s);
    if (line < 0 || line >= int(starts.size())) return 0;
    int start = starts[size_t(line)], n = std::min(rowEnd(starts, s->text, line) - start, int(size));
    std::copy_n(s->text.data() + start, n, buffer);   // not terminated, as the system does
    return n;
}

LRESULT editProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (LRESULT r = 0; pfControlFontMessage(hwnd, message, wParam, lParam, &r)) return r;
    EditState* s = stateOf(hwnd);
    // Messages can arrive before WM_NCCREATE has made the state and after WM_NCDESTROY has freed
    // it; those get default handling.
    if (!s && message != WM_NCCREATE) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_NCCREATE: {
        auto* st = new EditState;
        SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(st));
        auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // A value below 0x10000 is a resource ordinal, not a pointer to text, and must not be
        // read.
        if (cs && cs->lpszName && reinterpret_cast<uintptr_t>(cs->lpszName) >= 0x10000)
            st->text = shaped(hwnd, cs->lpszName);
        if (styleOf(hwnd) & ES_PASSWORD) st->passwordChar = u'*';
        return TRUE;
    }
    case WM_NCDESTROY:
        delete s;
        // Cleared so that a later message finds no state instead of a freed one.
        SetWindowLongPtrW(hwnd, 0, 0);
        return 0;
    case WM_GETDLGCODE: {
        LRESULT code = LRESULT(DLGC_WANTCHARS) | DLGC_HASSETSEL | DLGC_WANTARROWS;
        auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (multiline(hwnd) && msg && msg->message == WM_KEYDOWN) {
            // Enter belongs to a multi-line edit that wants it; Esc and Tab stay the dialog's.
            if (msg->wParam == VK_RETURN && (styleOf(hwnd) & ES_WANTRETURN)) code |= DLGC_WANTALLKEYS;
        }
        return code;
    }
    // Replaces everything without a limit check, and starts afresh: caret at 0, unmodified and
    // nothing to undo. The parent is told as for typing.
    case WM_SETTEXT: {
        std::u16string t = shaped(hwnd, lParam ? reinterpret_cast<const char16_t*>(lParam) : u"");
        s->text = t;
        s->anchor = s->caret = 0;
        s->firstLine = 0;
        s->modified = false;
        s->canUndo = false;
        changed(hwnd);
        return TRUE;
    }
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char16_t*>(lParam);
        int size = int(wParam);
        if (!buffer || size <= 0) return 0;
        // `size` includes the terminator: with size 4, "hello" gives "hel" and the answer 3.
        int n = std::min(int(s->text.size()), size - 1);
        std::copy_n(s->text.data(), n, buffer);
        buffer[n] = 0;
        return n;
    }
    case WM_GETTEXTLENGTH: return LRESULT(s->text.size());
    case WM_CHAR: typeChar(hwnd, s, char16_t(wParam)); return 0;
    case WM_KEYDOWN: keyDown(hwnd, s, int(wParam)); return 0;
    case WM_SETFOCUS:
        // Set before the repaint, because paint positions the caret just for a focused edit.
        s->focused = true;
        CreateCaret(hwnd, nullptr, 1, lineHeight);
        ShowCaret(hwnd);
        redraw(hwnd);
        pfNotifyParent(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s->focused = false;
        DestroyCaret();
        redraw(hwnd);
        pfNotifyParent(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
        if (GetFocus() != hwnd) SetFocus(hwnd);
        return 0;
    case EM_GETSEL:
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = DWORD(selMin(s));
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = DWORD(selMax(s));
        // The answer has 16 bits for each end, so larger positions are capped at 0xFFFF. The
        // pointers receive the full values.
        return MAKELPARAM(std::min(selMin(s), 0xFFFF), std::min(selMax(s), 0xFFFF));
    case EM_SETSEL: {
        int n = int(s->text.size());
        int a = int(intptr_t(wParam)), b = int(lParam);
        if (a < 0) {   // -1 removes the selection, keeping the caret
            s->anchor = s->caret;
        } else {
            // An end of -1 or one past the text means the end of the text: 0 and -1 on five
            // characters give anchor 0 and caret 5. A start beyond the end is kept as it is, so
            // the selection can run backwards.
            if (b < 0 || b > n) b = n;
            s->anchor = std::min(a, n);
            s->caret = b;
        }
        scrollToCaret(hwnd, s);
        redraw(hwnd);
        return 0;
    }
    // Works on a read-only edit too, as it does not count as the user's input.
    case EM_REPLACESEL: {
        std::u16string insert = lParam ? reinterpret_cast<const char16_t*>(lParam) : u"";
        bool keepUndo = s->canUndo;
        std::u16string undo = s->undoText;
        if (replaceSelection(hwnd, s, insert, false) && !wParam) {
            s->canUndo = keepUndo;
            s->undoText = undo;
        }
        return 0;
    }
    case EM_GETMODIFY: return s->modified ? TRUE : FALSE;
    case EM_SETMODIFY: s->modified = wParam != 0; return 0;
    case EM_LIMITTEXT:
        // Zero asks for the largest limit. The cap keeps the value within an int. Text already
        // longer is not cut.
        s->limit = wParam ? int(std::min<WPARAM>(wParam, 0x7FFFFFFE)) : 0x7FFFFFFE;
        return 0;
    case EM_GETLIMITTEXT: return s->limit;
    case EM_SETREADONLY: {
        DWORD style = styleOf(hwnd);
        // The flag lives in the window style, which the editing paths read each time.
        SetWindowLongW(hwnd, GWL_STYLE, LONG(wParam ? style | ES_READONLY : style & ~DWORD(ES_READONLY)));
        redraw(hwnd);
        return TRUE;
    }
    case EM_SETPASSWORDCHAR:
        s->passwordChar = char16_t(wParam);
        redraw(hwnd);
        return 0;
    case EM_GETPASSWORDCHAR: return s->passwordChar;
    case EM_CANUNDO: return s->canUndo ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: s->canUndo = false; return 0;
    case EM_UNDO:
    case WM_UNDO: {
        if (!s->canUndo) return FALSE;
        // Swapping rather than copying makes a second undo bring back the text as it was before
        // the first; canUndo stays set for that.
        std::swap(s->text, s->undoText);
        std::swap(s->anchor, s->undoAnchor);
        std::swap(s->caret, s->undoCaret);
        s->modified = true;
        changed(hwnd);
        return TRUE;
    }
    case WM_COPY:
        if (s->anchor != s->caret && !(styleOf(hwnd) & ES_PASSWORD))
            pfSetClipboardText(s->text.substr(size_t(selMin(s)), size_t(selMax(s) - selMin(s))));
        return 0;
    case WM_CUT:
        // Checked here as well as in replaceSelection, or a read-only edit would still copy to the
        // clipboard.
        if (styleOf(hwnd) & ES_READONLY) return 0;
        SendMessageW(hwnd, WM_COPY, 0, 0);
        replaceSelection(hwnd, s, u"", true);
        return 0;
    case WM_CLEAR: replaceSelection(hwnd, s, u"", true); return 0;
    case WM_PASTE: replaceSelection(hwnd, s, pfClipboardText(), true); return 0;
    case EM_GETLINECOUNT: return multiline(hwnd) ? LRESULT(rowStarts(hwnd, s).size()) : 1;
    case EM_LINEINDEX: {
        std::vector<int> starts = rowStarts(hwnd, s);
        // A negative index asks for the row holding the caret; an index past the last row answers
        // -1.
        int line = int(intptr_t(wParam)) < 0 ? rowOf(starts, s->caret) : int(wParam);
        return line < int(starts.size()) ? starts[size_t(line)] : -1;
    }
    case EM_LINEFROMCHAR:
        return rowOf(rowStarts(hwnd, s),
                     int(intptr_t(wParam)) < 0 ? selMin(s) : std::min(int(wParam), int(s->text.size())));
    // wParam is a character position, not a row number.
    case EM_LINELENGTH: {
        std::vector<int> starts = rowStarts(hwnd, s);
        if (int(intptr_t(wParam)) < 0) {   // the unselected rest of the lines the selection touches
            int first = starts[size_t(rowOf(starts, selMin(s)))];
            int end = rowEnd(starts, s->text, rowOf(starts, selMax(s)));
            // With "ab\r\ncd" and 1 to 5 selected, one character is left before the selection and
            // one after it, so the answer is 2.
            return (selMin(s) - first) + (end - selMax(s));
        }
        int row = rowOf(starts, std::min(int(wParam), int(s->text.size())));
        return rowEnd(starts, s->text, row) - starts[size_t(row)];
    }
    case EM_GETLINE: return getLine(hwnd, s, multiline(hwnd) ? int(wParam) : 0, reinterpret_cast<char16_t*>(lParam));
    case EM_GETFIRSTVISIBLELINE: return multiline(hwnd) ? s->firstLine : 0;
    case EM_LINESCROLL:
        if (!multiline(hwnd)) return FALSE;
        // May scroll until the last row is at the top, further than the scroll bar goes. There is
        // at least one row, so the upper bound is never negative.
        s->firstLine = std::clamp(s->firstLine + int(lParam), 0, int(rowStarts(hwnd, s).size()) - 1);
        redraw(hwnd);
        return TRUE;
    case EM_SCROLLCARET: scrollToCaret(hwnd, s); redraw(hwnd); return TRUE;
    case WM_SIZE: {
        // The lines wrap anew at the new width: a first line scrolled to while the
        // window was narrower (made at no size, say) must not leave it showing
        // nothing.
        if (!multiline(hwnd)) return 0;
        const int rows = visibleLines(hwnd), lines = int(rowStarts(hwnd, s).size());
        // With 10 rows of which 4 are visible, firstLine is at most 6. When everything fits the
        // bound is 0.
        s->firstLine = std::clamp(s->firstLine, 0, std::max(0, lines - rows));
        updateScrollBar(hwnd, s);
        return 0;
    }
    case WM_VSCROLL: {
        if (!multiline(hwnd)) return 0;
        int rows = visibleLines(hwnd), lines = int(rowStarts(hwnd, s).size());
        int top = s->firstLine;
        switch (LOWORD(wParam)) {
        case SB_LINEUP: --top; break;
        case SB_LINEDOWN: ++top; break;
        case SB_PAGEUP: top -= rows; break;
        case SB_PAGEDOWN: top += rows; break;
        case SB_THUMBTRACK: case SB_THUMBPOSITION: top = HIWORD(wParam); break;
        case SB_TOP: top = 0; break;
        case SB_BOTTOM: top = lines - rows; break;
        default: return 0;
        }
        // The cases above may step out of range in either direction; this one clamp settles them
        // all.
        s->firstLine = std::clamp(top, 0, std::max(0, lines - rows));
        redraw(hwnd);
        return 0;
    }
    case EM_SETMARGINS:
        // The flags in wParam say which half of lParam counts; the other margin keeps its value.
        if (wParam & EC_LEFTMARGIN) s->leftMargin = LOWORD(uintptr_t(lParam));
        if (wParam & EC_RIGHTMARGIN) s->rightMargin = HIWORD(uintptr_t(lParam));
        redraw(hwnd);
        return 0;
    case EM_GETMARGINS: return MAKELPARAM(s->leftMargin, s->rightMargin);
    case EM_GETRECT: {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        if (!rc) return 0;
        GetClientRect(hwnd, rc);
        rc->left += s->leftMargin;
        rc->right -= s->rightMargin;
        return 0;
    }
    case WM_ERASEBKGND:
    case WM_PAINT:
    case WM_PRINTCLIENT: return pfControlPaintMessage(hwnd, message, wParam, paint);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// One extra slot holds the state.
[[maybe_unused]] const bool registered =
    pfRegisterControlClass(u"edit", editProc, CS_DBLCLKS | CS_GLOBALCLASS, 4, LoadCursorW(nullptr, IDC_IBEAM));

} // namespace
