/*
 * The drop-down calendar (see mask_calendar.h). One pop-up per owner, kept in
 * a table by pop-up; the pop-up holds the mouse capture while open so that a
 * click anywhere reaches it, and a click outside closes it. The owner keeps
 * the keyboard focus: the control sends its keys on while the calendar is
 * open.
 */
#include "host/shr/mask_calendar.h"

#include <algorithm>
#include <map>
#include <string>

#include "host/shr/datetime_calendar.h"
#include "host/shr/solid_shape.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/window.h"

namespace {

// The sizes are in pixels and add up to 170 by 150. Six rows are enough for every month: a 31-day
// month that starts on a Saturday uses 6 + 31 = 37 of the 42 cells.
constexpr int cellWidth = 24, cellHeight = 18, titleHeight = 22, headerHeight = 18, border = 1;
constexpr int width = 7 * cellWidth + 2 * border;
constexpr int height = titleHeight + headerHeight + 6 * cellHeight + 2 * border;

// One pop-up's record, made by zvMaskCalendarOpen and erased at WM_NCDESTROY. The shown month and
// the chosen day are separate: the title arrows change only the month shown, while the keys move
// the chosen day and the view follows it.
struct Calendar {
    HWND owner = nullptr;
    int year = 0, month = 0;                 // shown
    int chosenYear = 0, chosenMonth = 0, chosenDay = 0;
    int todayYear = 0, todayMonth = 0, todayDay = 0;
    ZVCalendarColors colors{};
    ZVCalendarPick onPick;
    // Set once by close and never cleared; from then on the pop-up takes no second close and no
    // pick.
    bool closing = false;
};

// A map keeps its elements in place, so a Calendar reference stays valid while other pop-ups come
// and go, until its own entry is erased.
std::map<HWND, Calendar>& calendars() {
    static std::map<HWND, Calendar> all;
    return all;
}

// Null while CreateWindowExW is still running, because the record is added after it returns, and
// again once WM_NCDESTROY has erased it.
Calendar* calendarOf(HWND popup) {
    auto it = calendars().find(popup);
    return it == calendars().end() ? nullptr : &it->second;
}

// The day number of the grid's first cell: the Sunday on or before the 1st.
int64_t firstCell(const Calendar& c) {
    int64_t first = zvDayNumber(c.year, c.month, 1);
    // 1 May 2024 is a Wednesday, so three days are taken off and the grid starts at 28 April.
    return first - zvDayOfWeek(first);
}

// Cells count row by row from 0: index 8 is the second cell of the second row, with its corner at
// x = 1 + 24 = 25 and y = 1 + 22 + 18 + 18 = 59.
RECT cellRect(int index) {
    int x = border + (index % 7) * cellWidth, y = border + titleHeight + headerHeight + (index / 7) * cellHeight;
    return RECT{x, y, x + cellWidth, y + cellHeight};
}

RECT arrowRect(bool next) {
    int x = next ? width - border - cellWidth : border;
    return RECT{x, border, x + cellWidth, border + titleHeight};
}

void fill(HDC hdc, const RECT& r, COLORREF color) {
    HBRUSH b = CreateSolidBrush(color);
    FillRect(hdc, &r, b);
    DeleteObject(b);
}

void arrow(HDC hdc, const RECT& r, bool next, COLORREF color) {
    int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    // The base of the triangle lies on the side away from the tip, so changing the sign mirrors
    // the arrow.
    int back = next ? -3 : 3;
    const POINT tri[3] = {{cx + back, cy - 5}, {cx + back, cy + 5}, {cx - back, cy}};
    zvFillTriangle(hdc, tri, color);
}

void text(HDC hdc, const std::u16string& t, RECT r, COLORREF color) {
    SetTextColor(hdc, color);
    DrawTextW(hdc, t.c_str(), int(t.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Digits are put in front from the lowest up; the do loop gives "0" for zero. The value must not
// be negative.
std::u16string number(int v) {
    std::u16string digits;
    do {
        digits.insert(digits.begin(), char16_t(u'0' + v % 10));
        v /= 10;
    } while (v > 0);
    return digits;
}

void paint(HWND hwnd, HDC hdc) {
    Calendar* c = calendarOf(hwnd);
    if (!c) return;
    const COLORREF* k = c->colors.colors;
    RECT all{0, 0, width, height};
    // The whole area is filled first, since WM_ERASEBKGND leaves the erasing to this function.
    fill(hdc, all, k[3]);
    RECT title{border, border, width - border, border + titleHeight};
    fill(hdc, title, k[4]);
    // Without this the text would be drawn on boxes of the background colour, over the title and
    // the chosen day's fill.
    SetBkMode(hdc, TRANSPARENT);
    text(hdc, std::u16string(zvshrMonthNameText(c->month, false)) + u" " + number(c->year), title, k[1]);
    arrow(hdc, arrowRect(false), false, k[1]);
    arrow(hdc, arrowRect(true), true, k[1]);
    for (int d = 0; d < 7; ++d) {
        RECT r{border + d * cellWidth, border + titleHeight, border + (d + 1) * cellWidth,
               border + titleHeight + headerHeight};
        text(hdc, std::u16string(zvshrDayNameText(d, true)).substr(0, 2), r, k[0]);
    }
    int64_t day0 = firstCell(*c);
    for (int i = 0; i < 42; ++i) {
        int y = 0, m = 0, d = 0;
        // A day that does not convert leaves its cell blank; the others keep their places.
        if (!zvCivilFromDayNumber(day0 + i, &y, &m, &d)) continue;
        RECT r = cellRect(i);
        bool chosen = y == c->chosenYear && m == c->chosenMonth && d == c->chosenDay;
        if (chosen) fill(hdc, r, k[4]);
        if (y == c->todayYear && m == c->todayMonth && d == c->todayDay) {
            // On the chosen day the frame takes the title text colour, because k[4] would vanish
            // against the fill of the same colour.
            HBRUSH frame = CreateSolidBrush(chosen ? k[1] : k[4]);
            FrameRect(hdc, &r, frame);
            DeleteObject(frame);
        }
        text(hdc, number(d), r, chosen ? k[1] : m == c->month ? k[0] : k[2]);
    }
}

// Takes a month outside 1..12 and carries it into the year, so month 0 of 2024 becomes December
// 2023. A year outside the range leaves the view as it was.
void showMonth(HWND hwnd, Calendar& c, int year, int month) {
    while (month < 1) {
        month += 12;
        --year;
    }
    while (month > 12) {
        month -= 12;
        ++year;
    }
    if (year < ZV_YEAR_MIN || year > ZV_YEAR_MAX) return;
    c.year = year;
    c.month = month;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Moves the chosen day by `days` and shows its month.
void moveChosen(HWND hwnd, Calendar& c, int64_t days) {
    int y = 0, m = 0, d = 0;
    // Going through day numbers crosses months and leap days: one day before 1 March 2024 is 29
    // February. When the result is no valid date the choice stays.
    if (!zvCivilFromDayNumber(zvDayNumber(c.chosenYear, c.chosenMonth, c.chosenDay) + days, &y, &m, &d)) return;
    c.chosenYear = y;
    c.chosenMonth = m;
    c.chosenDay = d;
    showMonth(hwnd, c, y, m);
}

// DestroyWindow sends WM_NCDESTROY before it returns, which erases the record. After this call a
// caller must not use its Calendar pointer or reference.
void close(HWND hwnd) {
    Calendar* c = calendarOf(hwnd);
    if (!c || c->closing) return;
    // Must come before ReleaseCapture, which sends WM_CAPTURECHANGED and so leads back into this
    // function.
    c->closing = true;
    if (GetCapture() == hwnd) ReleaseCapture();
    DestroyWindow(hwnd);
}

// Picks a day: the owner is told after the pop-up is gone, so that what it
// does then (repaint, move on) meets no calendar.
void pick(HWND hwnd, int year, int month, int day) {
    Calendar* c = calendarOf(hwnd);
    if (!c || c->closing) return;
    // Copied out because close erases the record that holds the callback.
    ZVCalendarPick onPick = c->onPick;
    TFDateTime picked{};
    bool made = zvshrDateTimeMake(&picked, year, month, day, 0, 0, 0, 0) == 0;
    // Set after the date is made, since zvshrDateTimeMake is given midnight and the owner expects
    // a null time.
    picked.hour = TF_TIME_NULL_HOUR;
    close(hwnd);
    // A date that could not be made closes the calendar without a word to the owner.
    if (made && onPick) onPick(picked);
}

void click(HWND hwnd, Calendar& c, int x, int y) {
    // The capture also delivers clicks outside the pop-up, with negative coordinates or ones past
    // its size.
    if (x < 0 || y < 0 || x >= width || y >= height) {
        close(hwnd);
        return;
    }
    POINT pt{x, y};
    auto inside = [&](const RECT& r) { return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom; };
    // The month may become 0 here, or 13 below; showMonth carries it over.
    if (inside(arrowRect(false))) return showMonth(hwnd, c, c.year, c.month - 1);
    if (inside(arrowRect(true))) return showMonth(hwnd, c, c.year, c.month + 1);
    // A click on the day names or on the title between the arrows matches no cell and does
    // nothing.
    for (int i = 0; i < 42; ++i) {
        if (!inside(cellRect(i))) continue;
        int yy = 0, mm = 0, dd = 0;
        if (zvCivilFromDayNumber(firstCell(c) + i, &yy, &mm, &dd)) pick(hwnd, yy, mm, dd);
        return;
    }
}

void key(HWND hwnd, Calendar& c, WPARAM vk) {
    switch (vk) {
    case VK_ESCAPE: close(hwnd); break;
    case VK_RETURN: pick(hwnd, c.chosenYear, c.chosenMonth, c.chosenDay); break;
    case VK_LEFT: moveChosen(hwnd, c, -1); break;
    case VK_RIGHT: moveChosen(hwnd, c, 1); break;
    case VK_UP: moveChosen(hwnd, c, -7); break;
    case VK_DOWN: moveChosen(hwnd, c, 7); break;
    case VK_PRIOR:
    case VK_NEXT: {
        // Paging starts from the chosen month, not the one shown, so it brings the view back after
        // the arrows have moved it away.
        int m = c.chosenMonth + (vk == VK_PRIOR ? -1 : 1), y = c.chosenYear;
        if (m < 1) m = 12, --y;
        if (m > 12) m = 1, ++y;
        if (y < ZV_YEAR_MIN || y > ZV_YEAR_MAX) break;
        c.chosenYear = y;
        c.chosenMonth = m;
        // The day is cut to the length of the new month: 31 January 2024 pages down to 29
        // February, and paging back up gives 29 January.
        c.chosenDay = std::min(c.chosenDay, zvDaysInMonth(y, m));
        showMonth(hwnd, c, y, m);
        break;
    }
    default: break;
    }
}

LRESULT calendarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Calendar* c = calendarOf(hwnd);
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC hdc = BeginPaint(hwnd, &ps);
        paint(hwnd, hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT: paint(hwnd, reinterpret_cast<HDC>(wParam)); return 0;
    case WM_LBUTTONDOWN:
        if (c) click(hwnd, *c, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_KEYDOWN:
        if (c) key(hwnd, *c, wParam);
        return 0;
    case WM_CAPTURECHANGED:
        // lParam is the window that gains the capture, or null when it is merely released; either
        // way the calendar could no longer see a click outside it.
        if (c && reinterpret_cast<HWND>(lParam) != hwnd) close(hwnd);
        return 0;
    // Keeps a click from activating the pop-up and taking the focus from the owner.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_NCDESTROY:
        // Erased here, so the record goes however the window is destroyed, including along with
        // its owner.
        calendars().erase(hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

const char16_t* className() {
    // The class is registered once, on the first call; a failure is remembered, and every later
    // open then answers null.
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = calendarProc;
        wc.lpszClassName = u"ZVCALENDAR110";
        return RegisterClassW(&wc) != 0;
    }();
    return registered ? u"ZVCALENDAR110" : nullptr;
}

} // namespace

HWND zvMaskCalendarOf(HWND owner) {
    for (auto& [popup, c] : calendars())
        if (c.owner == owner && !c.closing) return popup;
    return nullptr;
}

void zvMaskCalendarClose(HWND owner) {
    if (HWND popup = zvMaskCalendarOf(owner)) close(popup);
}

HWND zvMaskCalendarOpen(HWND owner, const TFDateTime* date, const ZVCalendarColors& colors, int alignRight,
                        ZVCalendarPick onPick) {
    if (!owner || !IsWindow(owner) || !className()) return nullptr;
    zvMaskCalendarClose(owner);
    TFDateTime now{};
    zvshrCurrentDateTime(&now);
    TFDateTime shown = date && !tfDateIsNull(*date) ? *date : now;
    RECT rc{};
    GetWindowRect(owner, &rc);
    int x = alignRight ? int(rc.right) - width : int(rc.left);
    // Passing the owner makes this an owned window: it stays above the owner and is destroyed with
    // it.
    HWND popup = CreateWindowExW(0, className(), u"", WS_POPUP | WS_BORDER, x, rc.bottom, width, height, owner,
                                 nullptr, nullptr, nullptr);
    if (!popup) return nullptr;
    // The record needs the handle as its key, and must be filled before the pop-up is shown and
    // takes the capture, since the messages that follow read it.
    Calendar& c = calendars()[popup];
    c.owner = owner;
    c.colors = colors;
    c.onPick = std::move(onPick);
    // TFDateTime counts years from 1900 and months from 0: 124 and 4 stand for May 2024.
    c.year = c.chosenYear = shown.year + 1900;
    c.month = c.chosenMonth = shown.month + 1;
    c.chosenDay = shown.day;
    c.todayYear = now.year + 1900;
    c.todayMonth = now.month + 1;
    c.todayDay = now.day;
    // Shown without activation, so that the keyboard focus stays with the owner.
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    SetCapture(popup);
    return popup;
}

BOOL zvMaskCalendarPoint(HWND calendar, const TFDateTime* date, int next, POINT* out) {
    Calendar* c = calendarOf(calendar);
    if (!c || !out) return FALSE;
    RECT r{};
    if (!date) {
        r = arrowRect(next != 0);
    } else {
        if (tfDateIsNull(*date)) return FALSE;
        int64_t i = zvDayNumber(date->year + 1900, date->month + 1, date->day) - firstCell(*c);
        // With May 2024 shown the grid runs from 28 April (0) to 8 June (41); 9 June would be 42
        // and is refused.
        if (i < 0 || i >= 42) return FALSE;
        r = cellRect(int(i));
    }
    *out = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    return TRUE;
}

// Either out pointer may be null when the caller wants only the other value.
BOOL zvMaskCalendarMonth(HWND calendar, int* year, int* month) {
    Calendar* c = calendarOf(calendar);
    if (!c) return FALSE;
    if (year) *year = c->year;
    if (month) *month = c->month;
    return TRUE;
}
