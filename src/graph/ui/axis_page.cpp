/*
 * The axis pages of the graph's property sheet: template 1700 and its dialog
 * procedure ZVBGraphAXDlgProc, one page each for the series, category and
 * value axis of the sheet's working copy. Only the settings the drawing of the
 * graph uses for that axis can be changed; apply copies the whole axis into the
 * real graph.
 */
#include <cstdint>
#include <string>

#include "base/module_instance.h"
#include "bgr_graph.h"
#include "graph/engine/axis.h"
#include "graph/engine/graph.h"
#include "graph/engine/text_object.h"
#include "graph/engine/value.h"
#include "graph/ui/dialog_help.h"
#include "graph/ui/enum_names.h"
#include "graph/ui/invalid_entry.h"
#include "graph/ui/list_fillers.h"
#include "graph/ui/page_context.h"
#include "graph/ui/page_controls.h"
#include "graph/ui/property_pages.h"
#include "host/shr/line_style_combo.h"
#include "host/shr/wstr.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"

namespace {

// Control ids shared by the template, the fill on opening and the command handler; a changed value
// must stay unique among the ids in the template.
enum : int {
    kLabel = 1710, kAutoscale = 1712, kDataType = 1796, kRoundTo = 1717, kRoundToUnit = 1795, kMinimum = 1716,
    kMaximum = 1715, kScale = 1713, kMajorDivisions = 1721, kMajorTics = 1722, kMajorGrid = 1724, kDropLines = 1723,
    kLabelEvery = 1797, kMinorDivisions = 1731, kMinorTics = 1732, kMinorGrid = 1734, kShadeBackEdge = 1745,
    kPrimary = 1741, kSecondary = 1742, kOrigin = 1744, kFrame = 1743,
};
// The boxes that are owner-drawn and hold a line style. An id added here also needs a case in
// lineField, or it would read and write the origin line.
constexpr int kLineBoxes[] = {kDropLines, kMajorGrid, kMinorGrid, kPrimary, kSecondary, kFrame, kOrigin};
constexpr int kRangeChars = 256;

bool isLineBox(int id) {
    for (int box : kLineBoxes)
        if (box == id) return true;
    return false;
}

// Returns a reference so that the same mapping serves reading on opening and writing on a
// selection. The default case stands for kOrigin, so callers pass only ids from kLineBoxes.
int32_t& lineField(BGRAxis* axis, int id) {
    switch (id) {
    case kDropLines: return axis->dropLines;
    case kMajorGrid: return axis->majorGridLine;
    case kMinorGrid: return axis->minorGridLine;
    case kPrimary: return axis->primaryLine;
    case kSecondary: return axis->secondaryLine;
    case kFrame: return axis->frame;
    default: return axis->originLine;
    }
}

} // namespace

// The item data of a line style's entry in a line-style box, and back.
int32_t BGRLineComboItemOfStyle(int32_t style) { return style >= 0 && style <= 4 ? style + 1 : 0; }
// Entries 1 to 5 give styles 0 to 4 and any other value gives 5. Style 2 becomes item 3 and comes
// back as 2; style 5 becomes item 0 and comes back as 5; an out-of-range style such as 9 also
// becomes item 0 and so comes back as 5.
int32_t BGRLineStyleOfComboItem(intptr_t item) { return item >= 1 && item <= 5 ? int32_t(item - 1) : 5; }

namespace {

void enable(HWND page, int id, bool on) { EnableWindow(GetDlgItem(page, id), on ? TRUE : FALSE); }

// Looked up anew for each message and always in the working copy, so edits do not reach the real
// graph before apply.
BGRAxis* axisOf(BGRPageContext* context) { return context->workingCopy->Axis(context->axis); }

bool scatter(BGRGraph* g) { return g->baseType == kBGRScatter; }
bool pie(BGRGraph* g) { return g->baseType == kBGRPie; }
// The axes whose range the page edits: the value axis, and the category axis of
// a scatter graph.
bool editsRange(BGRPageContext* c) { return c->axis == 2 || (c->axis == 1 && scatter(c->workingCopy)); }

// An axis that gives no text for its minimum yields an empty string, which leaves the box blank.
std::u16string minText(BGRAxis* axis) {
    char16_t text[kRangeChars] = {};
    return axis->MinText(text, kRangeChars) ? std::u16string(text) : std::u16string();
}
std::u16string maxText(BGRAxis* axis) {
    char16_t text[kRangeChars] = {};
    return axis->MaxText(text, kRangeChars) ? std::u16string(text) : std::u16string();
}

// Parses through a temporary number value made for the axis's place. Null or unreadable text
// returns -1 before the axis is touched, so the former rounding value stays; success also marks
// the graph as changed.
int32_t setRoundToText(BGRAxis* axis, const char16_t* text) {
    BGRNumberValue probe(axis->Place(), nullptr, 0);
    if (!text || probe.SetText(text) != 0) return -1;
    double value = 0;
    probe.GetDouble(&value);
    axis->roundTo = value;
    axis->graph->MarkChanged();
    return 0;
}

// Brings the unit list and the range boxes in line with the axis's data type. It has to run again
// after the data type changes, because the units on offer depend on it.
void showRange(HWND page, BGRPageContext* context) {
    BGRAxis* axis = axisOf(context);
    HWND units = GetDlgItem(page, kRoundToUnit);
    BGRFillRoundToUnits(units, axis->dataType);
    // The category axis of a graph other than scatter has no range to edit, so the boxes are
    // blanked and the axis's unit is left as it is.
    if (context->axis == 1 && !scatter(context->workingCopy)) {
        SetDlgItemTextW(page, kMinimum, u"");
        SetDlgItemTextW(page, kMaximum, u"");
        EnableWindow(units, FALSE);
        return;
    }
    SetDlgItemTextW(page, kMaximum, maxText(axis).c_str());
    SetDlgItemTextW(page, kMinimum, minText(axis).c_str());
    const char16_t* unit = BGREnumName(BGREnum::RoundToUnit, axis->roundToUnit);
    // Keeps the axis's unit if the refilled list still offers it. Otherwise the axis takes the
    // unit the list has chosen, so that the box and the axis do not disagree. The -1 makes the
    // search start at the first entry.
    if (unit && SendMessageW(units, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(unit)) >= 0)
        BGRSelectName(units, unit);
    else
        axis->SetRoundToUnit(BGREnumValue(BGREnum::RoundToUnit, BGRChosenName(units).c_str()));
}

// Decides from the working copy which controls can be used. It starts from the whole page and then
// narrows it down, so the order of the steps matters: a later call for the same control overrides
// an earlier one.
void refresh(HWND page, BGRPageContext* context) {
    BGRGraph* g = context->workingCopy;
    BGRAxis* axis = axisOf(context);
    const int a = context->axis;
    // For a pie graph, and for the series axis of a graph that is not 3D, the whole page is
    // switched at once and none of the rules below apply.
    if (pie(g) || (!BGR_Get3D(g) && a == 0)) {
        EnumChildWindows(page, reinterpret_cast<WNDENUMPROC>(&BGR_EnableChildWindowProc), 0);
        return;
    }
    EnumChildWindows(page, reinterpret_cast<WNDENUMPROC>(&BGR_EnableChildWindowProc), 1);
    // The four range controls start disabled; the branches below turn on just the pair that fits
    // the autoscale state: the rounding controls with autoscale, the minimum and maximum without
    // it.
    for (int id : {kRoundTo, kRoundToUnit, kMinimum, kMaximum}) enable(page, id, false);
    if (editsRange(context)) {
        if (axis->autoscale) {
            enable(page, kRoundTo, true);
            enable(page, kRoundToUnit, true);
            // Keeps what the boxes show before blanking them, so that turning autoscale off can
            // bring the user's range back. The limit of 65 counts the terminator, so up to 64
            // characters are kept.
            GetDlgItemTextW(page, kMinimum, context->savedMinimum, 65);
            GetDlgItemTextW(page, kMaximum, context->savedMaximum, 65);
            SetDlgItemTextW(page, kMinimum, u"");
            SetDlgItemTextW(page, kMaximum, u"");
        } else {
            // The saved texts are used only if both are present and the axis accepts them as a
            // range; this call also sets the range in the axis. Otherwise the boxes show the
            // axis's own limits.
            if (context->savedMinimum[0] && context->savedMaximum[0] &&
                axis->SetRangeText(context->savedMinimum, context->savedMaximum) >= 0) {
                SetDlgItemTextW(page, kMaximum, context->savedMaximum);
                SetDlgItemTextW(page, kMinimum, context->savedMinimum);
            } else {
                SetDlgItemTextW(page, kMaximum, maxText(axis).c_str());
                SetDlgItemTextW(page, kMinimum, minText(axis).c_str());
            }
            enable(page, kMinimum, true);
            enable(page, kMaximum, true);
        }
    }
    // The category axis follows the permission taken from the graph on opening; the value axis
    // also needs a graph that is not stacked; the series axis never lets its data type be changed.
    if (a == 1) enable(page, kDataType, context->allowsDataTypeChange);
    else if (a == 2) enable(page, kDataType, context->allowsDataTypeChange && !pie(g) && !g->stacked);
    else enable(page, kDataType, false);
    // Series and category axes have a numeric scale to divide only in a scatter graph. For the
    // value axis, autoscale, scale type and origin keep the enabled state given to the whole page
    // above.
    if (a != 2) {
        for (int id : {kAutoscale, kScale, kMajorDivisions, kMinorDivisions, kMinorTics, kMinorGrid, kOrigin})
            enable(page, id, scatter(g));
    } else {
        for (int id : {kMajorDivisions, kMinorDivisions, kMinorTics, kMinorGrid}) enable(page, id, true);
    }
    const int32_t base = g->baseType;
    // Drop lines are offered on the category and value axes of area, line and scatter graphs; a
    // bar graph, for one, leaves the box disabled.
    enable(page, kDropLines, a != 0 && (base == kBGRArea || base == kBGRLine || base == kBGRScatter));
    enable(page, kFrame, BGR_Get3D(g) != 0);
    enable(page, kShadeBackEdge, BGR_Get3D(g) != 0);
}

// Finds the entry by its item data, not by its position, so the order of the entries does not
// matter: style 2 looks for item data 3. Without a match the selection stays as it was.
void selectLineStyle(HWND box, int32_t style) {
    const LRESULT count = SendMessageW(box, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
        if (SendMessageW(box, CB_GETITEMDATA, WPARAM(i), 0) == BGRLineComboItemOfStyle(style))
            SendMessageW(box, CB_SETCURSEL, WPARAM(i), 0);
}

// Follows the sheet's page description to the page record and creates the page's context from it.
// Without a record, a working copy or a context the dialog ends with -1 before any control is
// filled.
intptr_t init(HWND page, LPARAM lParam) {
    const auto* description = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
    const auto* record = description ? reinterpret_cast<const BGRPageRecord*>(description->lParam) : nullptr;
    BGRPageContext* context = record && record->workingCopy ? BGRPageContextCreate(page, record->request) : nullptr;
    if (!context) {
        EndDialog(page, -1);
        return 1;
    }
    BGRGraph* g = record->workingCopy;
    context->selector = record->selector;
    context->workingCopy = g;
    // The page selectors follow one another from the series axis on, so the difference is the axis
    // index: 0 series, 1 category, 2 value.
    context->axis = record->selector - BGR_PAGE_SERIES_AXIS;
    context->allowsDataTypeChange = g->allowDataTypeChange != 0;
    BGRAxis* axis = axisOf(context);
    context->shownDataType = axis->dataType;
    const char16_t* label = axis->LabelText();
    SetDlgItemTextW(page, kLabel, label ? label : u"");
    HWND types = GetDlgItem(page, kDataType);
    // The flag is true for the series axis and for the category axis of a graph other than
    // scatter; a scatter graph's category axis gets the same list as a value axis.
    BGRFillDataTypes(types, context->axis == 0 || (context->axis == 1 && !scatter(g)));
    BGRSelectName(types, BGREnumName(BGREnum::DataType, axis->dataType));
    showRange(page, context);
    HWND scale = GetDlgItem(page, kScale);
    BGRFillScaleTypes(scale, pie(g));
    BGRSelectName(scale, BGREnumName(BGREnum::ScaleType, axis->scaleType));
    if (pie(g)) EnableWindow(scale, FALSE);
    BGRFillTicStyles(GetDlgItem(page, kMajorTics));
    BGRSelectName(GetDlgItem(page, kMajorTics), BGREnumName(BGREnum::TicStyle, axis->majorTic));
    BGRFillTicStyles(GetDlgItem(page, kMinorTics));
    BGRSelectName(GetDlgItem(page, kMinorTics), BGREnumName(BGREnum::TicStyle, axis->minorTic));
    for (int id : kLineBoxes) {
        HWND box = GetDlgItem(page, id);
        // selectLineStyle searches the entries the box already has, so the box must be set up
        // first.
        zvshrLineStyleComboInit(box);
        selectLineStyle(box, lineField(axis, id));
    }
    char16_t roundTo[kRangeChars] = {};
    BGRFormatNumberGeneral(roundTo, kRangeChars, axis->roundTo);
    SetDlgItemTextW(page, kRoundTo, roundTo);
    if (editsRange(context)) {
        SetDlgItemTextW(page, kMaximum, maxText(axis).c_str());
        SetDlgItemTextW(page, kMinimum, minText(axis).c_str());
    }
    // The fields are signed 16-bit numbers shown as unsigned. Without the cast through uint16_t a
    // stored -25536 would widen to a number above four thousand million; with it the box shows
    // 40000.
    SetDlgItemInt(page, kMajorDivisions, UINT(uint16_t(axis->majorDivisions)), FALSE);
    SetDlgItemInt(page, kMinorDivisions, UINT(uint16_t(axis->minorDivisions)), FALSE);
    SetDlgItemInt(page, kLabelEvery, UINT(uint16_t(axis->labelEveryN)), FALSE);
    CheckDlgButton(page, kAutoscale, axis->autoscale ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(page, kShadeBackEdge, axis->shadeBackEdge ? BST_CHECKED : BST_UNCHECKED);
    // Must come last: with autoscale on it saves the minimum and maximum from the boxes and then
    // blanks them, so they have to be filled by now.
    refresh(page, context);
    return 1;
}

// Tells the property sheet, which is the page's parent, that this page has unsaved changes, so
// that it enables its Apply button.
void changed(HWND page) { SendMessageW(GetParent(page), PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0); }

bool checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }

// Returns the address of the field so that leaving a box and storing the whole page write through
// the same mapping. Any id other than the two division counts means the label interval.
int16_t* divisionField(BGRAxis* axis, int id) {
    return id == kMajorDivisions ? &axis->majorDivisions : id == kMinorDivisions ? &axis->minorDivisions
                                                                                  : &axis->labelEveryN;
}

// Carries each control's change into the working copy at once. A change that is refused leaves
// before the graph is marked and before the sheet is told.
void command(HWND page, BGRPageContext* context, int id, int code) {
    BGRAxis* axis = axisOf(context);
    BGRGraph* g = context->workingCopy;
    if (code == BN_CLICKED && id == kAutoscale) {
        // Set before the refresh, which reads this flag to choose between saving and restoring the
        // range boxes.
        axis->autoscale = checked(page, id) ? 1 : 0;
        g->MarkChanged();
        refresh(page, context);
        changed(page);
    } else if (code == BN_CLICKED && id == kShadeBackEdge) {
        axis->shadeBackEdge = checked(page, id) ? 1 : 0;
        g->MarkChanged();
        changed(page);
    } else if (code == EN_UPDATE && id == kLabel) {
        // The modify flag tells typing from text the page itself put in the box. The label is
        // taken on each update while typing, and clearing the flag afterwards makes the next
        // keystroke count as a new change.
        if (!BGRIsModified(page, id)) return;
        BGR_SetAxisLabel(g, context->axis, BGRControlText(page, id).c_str());
        changed(page);
        BGRClearModified(page, id);
    } else if (code == EN_KILLFOCUS && (id == kMajorDivisions || id == kMinorDivisions || id == kLabelEvery)) {
        if (!BGRIsModified(page, id)) return;
        // Cleared before the value is checked, so leaving the box again without a new edit does
        // not report the same bad entry twice.
        BGRClearModified(page, id);
        int32_t value = 0;
        if (!BGRReadWhole(page, id, value)) {
            BGRPostInvalidEntry(page, context, id);
            return;
        }
        *divisionField(axis, id) = int16_t(value);
        g->MarkChanged();
        changed(page);
    } else if (code == EN_KILLFOCUS && (id == kMinimum || id == kMaximum || id == kRoundTo)) {
        if (!BGRIsModified(page, id)) return;
        BGRClearModified(page, id);
        const std::u16string text = BGRControlText(page, id);
        // Each of the three boxes has its own setter, and all report failure by a negative number,
        // so one check serves them. Minimum and maximum are set singly here, while storing the
        // page sets them as a pair.
        const int32_t answer = id == kMinimum   ? axis->SetMinText(text.c_str())
                               : id == kMaximum ? axis->SetMaxText(text.c_str())
                                                : setRoundToText(axis, text.c_str());
        if (answer < 0) {
            BGRPostInvalidEntry(page, context, id);
            return;
        }
        g->MarkChanged();
        changed(page);
    } else if (code == CBN_SELCHANGE) {
        const std::u16string name = BGRChosenName(GetDlgItem(page, id));
        if (id == kDataType) {
            if (axis->SetDataType(BGREnumValue(BGREnum::DataType, name.c_str())) < 0) return;
            context->shownDataType = axis->dataType;
            // The new data type changes both the units on offer and the way the limits are
            // written, so that part of the page is shown again.
            showRange(page, context);
        } else if (id == kRoundToUnit) {
            axis->SetRoundToUnit(BGREnumValue(BGREnum::RoundToUnit, name.c_str()));
        } else if (id == kScale) {
            axis->scaleType = BGREnumValue(BGREnum::ScaleType, name.c_str());
        } else if (id == kMajorTics || id == kMinorTics) {
            (id == kMajorTics ? axis->majorTic : axis->minorTic) = BGREnumValue(BGREnum::TicStyle, name.c_str());
        } else if (isLineBox(id)) {
            HWND box = GetDlgItem(page, id);
            const LRESULT item = SendMessageW(box, CB_GETCURSEL, 0, 0);
            // With no entry selected the item data counts as 0, which gives style 5, the same
            // result as for an entry whose item data is 0.
            lineField(axis, id) = BGRLineStyleOfComboItem(item < 0 ? 0 : SendMessageW(box, CB_GETITEMDATA, WPARAM(item), 0));
        } else {
            // A combo box that is none of the page's own leaves without marking the graph as
            // changed.
            return;
        }
        g->MarkChanged();
        changed(page);
    }
}

// Stores the fields in the copy in the page's order; the first failing control,
// or 0.
int store(HWND page, BGRPageContext* context) {
    BGRAxis* axis = axisOf(context);
    // Values are written one after another, so those before a failing control are already in the
    // working copy when its id is returned. The real graph is unaffected, because apply copies
    // only after a result of 0.
    BGR_SetAxisLabel(context->workingCopy, context->axis, BGRControlText(page, kLabel).c_str());
    if (setRoundToText(axis, BGRControlText(page, kRoundTo).c_str()) < 0) return kRoundTo;
    if (axis->SetRoundToUnit(BGREnumValue(BGREnum::RoundToUnit, BGRChosenName(GetDlgItem(page, kRoundToUnit)).c_str())) < 0)
        return kRoundToUnit;
    // With autoscale on the two boxes are blank and are skipped. Otherwise both limits are set in
    // one call, and a refused pair is reported at the minimum box even if the maximum is the
    // cause.
    if (!axis->autoscale &&
        axis->SetRangeText(BGRControlText(page, kMinimum).c_str(), BGRControlText(page, kMaximum).c_str()) < 0)
        return kMinimum;
    for (int id : {kMajorDivisions, kMinorDivisions, kLabelEvery}) {
        int32_t value = 0;
        if (!BGRReadWhole(page, id, value)) return id;
        *divisionField(axis, id) = int16_t(value);
    }
    return 0;
}

// Leaving the page and applying both store the fields first. Only apply goes on to the real graph,
// and only if every field was accepted; otherwise the failing control is reported.
intptr_t notify(HWND page, BGRPageContext* context, LPARAM lParam) {
    const int code = BGRSheetNotification(lParam);
    if (code == PSN_SETACTIVE) {
        // The working copy belongs to the whole sheet, so another page may have changed the graph
        // type or 3D since this page was last shown.
        refresh(page, context);
    } else if (code == PSN_KILLACTIVE || code == PSN_APPLY) {
        if (const int failed = store(page, context)) {
            BGRPostInvalidEntry(page, context, failed);
        } else if (code == PSN_APPLY) {
            // The axis travels as one block of values from the working copy to the real graph; if
            // it cannot be read, the real graph's axis is not written.
            BGRAxisValues values{};
            if (BGR_GetAxisValues(context->workingCopy, context->axis, &values) >= 0)
                BGR_SetAxisValues(context->request->graph, context->axis, &values);
            BGRPageApplied(page, context);
        }
    } else if (code == PSN_HELP) {
        BGRShowDialogHelp(context->request->hostContext, BGR_HELP_AXIS_PAGE);
    }
    return 0;
}

} // namespace

intptr_t ZVBGraphAXDlgProc(HWND page, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Handled before the context look-up, because this message is what creates the context.
    // Messages that arrive earlier find none and are left to default handling by the 0.
    if (message == WM_INITDIALOG) return init(page, lParam);
    BGRPageContext* context = BGRPageContextOf(page);
    if (!context || !context->workingCopy) return 0;
    switch (message) {
    // Frees the page's context, so nothing may use `context` after this call.
    case WM_DESTROY: BGRPageContextFree(page); return 0;
    case WM_DRAWITEM:
        // For this message wParam holds the control's id; only the line-style boxes are drawn
        // here.
        if (isLineBox(int(wParam))) zvshrLineStyleComboDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return 0;
    case WM_NOTIFY: return notify(page, context, lParam);
    case WM_COMMAND:
        // An invalid entry is reported through a command of its own, which has to be picked out
        // before the rest is treated as control notifications: the low word is the control id, the
        // high word the notification code.
        if (LOWORD(wParam) == BGR_INVALID_ENTRY_COMMAND) BGRHandleInvalidEntry(page, context, wParam);
        else command(page, context, LOWORD(wParam), HIWORD(wParam));
        return 0;
    default: return 0;
    }
}

namespace {

// Positions and sizes are in dialog units. The order of the items is the tab order, and a label's
// access key moves to the next control that takes the focus, so each label has to stand directly
// before its control.
PFDialogTemplate axisPageTemplate() {
    PFDialogTemplate t = BGRPageTemplate(u"Axis", 285, 163);
    const DWORD list = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    // The owner-draw style is what makes these boxes send WM_DRAWITEM, so it belongs on the same
    // controls that kLineBoxes names. For a combo box the height in the table includes the
    // dropped-down list: 62 or 80 units, not the height of the closed box.
    const DWORD lines = list | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    const DWORD check = WS_TABSTOP | BS_AUTOCHECKBOX;
    t.items = {
        {u"STATIC", u"&Label:", 1781, SS_LEFT, 0, 5, 10, 21, 8},
        {u"edit", u"", kLabel, edit, 0, 35, 8, 62, 12},
        {u"button", u"Scale", 1711, BS_GROUPBOX, 0, 5, 26, 95, 130},
        {u"button", u"A&utoscale", kAutoscale, check, 0, 10, 37, 44, 12},
        {u"STATIC", u"Data &Type:", -1, SS_LEFT, 0, 10, 54, 44, 8},
        {u"combobox", u"", kDataType, list, 0, 50, 52, 44, 80},
        {u"STATIC", u"&Round Maximum To:", 1790, SS_LEFT, 0, 10, 70, 33, 30},
        {u"edit", u"", kRoundTo, edit, 0, 50, 68, 44, 12},
        {u"combobox", u"", kRoundToUnit, list, 0, 50, 85, 44, 80},
        {u"STATIC", u"Mi&nimum:", 1785, SS_LEFT, 0, 10, 105, 35, 8},
        {u"edit", u"", kMinimum, edit, 0, 50, 103, 44, 12},
        {u"STATIC", u"Ma&ximum:", 1784, SS_LEFT, 0, 10, 122, 35, 8},
        {u"edit", u"", kMaximum, edit, 0, 50, 119, 44, 12},
        {u"STATIC", u"&Scale:", 1791, SS_LEFT, 0, 10, 139, 25, 8},
        {u"combobox", u"", kScale, list, 0, 50, 136, 44, 42},
        {u"button", u"Major Divisions", 1720, BS_GROUPBOX, 0, 105, 3, 175, 64},
        {u"STATIC", u"Nu&mber:", 1787, SS_LEFT, 0, 110, 16, 29, 8},
        {u"edit", u"", kMajorDivisions, edit, 0, 140, 14, 39, 12},
        {u"STATIC", u"Tic&ks:", 1793, SS_LEFT, 0, 110, 32, 29, 8},
        {u"combobox", u"", kMajorTics, list, 0, 140, 30, 40, 46},
        {u"STATIC", u"&Grid:", 1783, SS_LEFT, 0, 110, 50, 29, 8},
        {u"combobox", u"", kMajorGrid, lines, 0, 140, 47, 40, 62},
        {u"STATIC", u"&Drop Lines:", 1782, SS_LEFT, 0, 190, 16, 39, 8},
        {u"combobox", u"", kDropLines, lines, 0, 235, 15, 40, 62},
        {u"STATIC", u"Label E&very:", -1, SS_LEFT, 0, 190, 45, 44, 8},
        {u"edit", u"", kLabelEvery, edit, 0, 235, 43, 40, 12},
        {u"button", u"Minor Divisions", 1730, BS_GROUPBOX, 0, 105, 72, 80, 65},
        {u"STATIC", u"Num&ber:", -1, SS_LEFT, 0, 110, 85, 29, 8},
        {u"edit", u"", kMinorDivisions, edit, 0, 140, 84, 39, 12},
        {u"STATIC", u"Ti&cks:", -1, SS_LEFT, 0, 110, 101, 29, 8},
        {u"combobox", u"", kMinorTics, list, 0, 140, 100, 40, 46},
        {u"STATIC", u"Gr&id:", 1786, SS_LEFT, 0, 110, 119, 29, 8},
        {u"combobox", u"", kMinorGrid, lines, 0, 140, 116, 40, 62},
        {u"button", u"Shade Back &Edge", kShadeBackEdge, check, 0, 110, 143, 70, 12},
        {u"button", u"Line Style", 1740, BS_GROUPBOX, 0, 190, 72, 90, 84},
        {u"STATIC", u"&Primary:", 1789, SS_LEFT, 0, 195, 85, 39, 8},
        {u"combobox", u"", kPrimary, lines, 0, 235, 82, 40, 62},
        {u"STATIC", u"Secondar&y:", 1792, SS_LEFT, 0, 195, 103, 39, 8},
        {u"combobox", u"", kSecondary, lines, 0, 235, 100, 40, 62},
        {u"STATIC", u"&Origin:", 1788, SS_LEFT, 0, 195, 121, 39, 8},
        {u"combobox", u"", kOrigin, lines, 0, 235, 118, 40, 62},
        {u"STATIC", u"&Frame:", 1780, SS_LEFT, 0, 195, 139, 39, 8},
        {u"combobox", u"", kFrame, lines, 0, 235, 136, 40, 62},
    };
    return t;
}

// Set when the engine is loaded, before any graph exists.
const bool templatePlaced = [] {
    // Runs as the initialiser of a constant whose value carries no meaning. The template is
    // registered under the module and id by which the page is later found, so both must match
    // those used to create the page.
    pfRegisterDialogTemplate(tfModuleInstance(), BGR_DIALOG_AXIS_PAGE, axisPageTemplate());
    return true;
}();

} // namespace
