/*
 * The graph page of the graph's property sheet: template 1500 and its dialog
 * procedure ZVBGraphDefDlgProc. It edits the graph-level settings of the
 * sheet's working copy (the type from the gallery, the 3D view, title, sorts,
 * legend, overlap, gap and depth), shows the copy in its sample, and on apply
 * copies those settings and the three axes into the real graph.
 */
#include <cstdint>
#include <string>

#include "base/message_lookup.h"
#include "base/module_instance.h"
#include "bgr_graph.h"
#include "graph/engine/graph.h"
#include "graph/ui/dialog_help.h"
#include "graph/ui/enum_names.h"
#include "graph/ui/gallery.h"
#include "graph/ui/invalid_entry.h"
#include "graph/ui/list_fillers.h"
#include "graph/ui/page_context.h"
#include "graph/ui/page_controls.h"
#include "graph/ui/property_pages.h"
#include "host/shr/property_sheet_host.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/input.h"
#include "platform/list_view.h"
#include "platform/resources.h"
#include "platform/window.h"

namespace {

// Runs the graph page as a dialog over a working copy of the graph. init builds the page context
// and lets the graph's window procedure paint the sample; the command, scroll and gallery handlers
// then write single settings into the copy and have the sample redrawn. refresh keeps the
// dependent controls and the neighbouring pages of the sheet in step with the graph type. Leaving
// or applying the page runs store, which reads fields back into the copy, and only a successful
// store on apply lets the settings reach the real graph. ZVBGraphDefDlgProc dispatches all of
// this.
enum : int {
    kGallery = 1557, kPerspective = 1616, kElevation = 1614, kRotation = 1615, kSample = 1547, kTitle = 1529,
    kSeriesSort = 1554, kCategorySort = 1555, kLegendLabel = 1560, kLegend = 1517, kOverlap = 1527,
    kOverlapSpin = 1558, kGap = 1528, kGapSpin = 1559, kDepth = 1619, kDepthSpin = 1622,
};
constexpr COLORREF kGalleryBackground = 0xC0C0C0;
constexpr int kSpinStep = 5;

// The range goes first, unpainted, because a position is judged against the range in force; the
// second call repaints for both.
void setRange(HWND page, int id, int low, int high, int position) {
    HWND bar = GetDlgItem(page, id);
    SetScrollRange(bar, SB_CTL, low, high, FALSE);
    SetScrollPos(bar, SB_CTL, position, TRUE);
}
void setPosition(HWND page, int id, int position) { SetScrollPos(GetDlgItem(page, id), SB_CTL, position, TRUE); }
void enable(HWND page, int id, bool on) { EnableWindow(GetDlgItem(page, id), on ? TRUE : FALSE); }

// Serves both sort getters, which answer through a pointer; a getter that writes nothing yields 0.
int32_t sortOf(int32_t (*get)(BGRGraph*, int32_t*), BGRGraph* g) {
    int32_t sort = 0;
    get(g, &sort);
    return sort;
}

bool isThreeD(BGRGraph* g) { return BGR_Get3D(g) != 0; }

// Reads the copy, not the fields, so the copy must be up to date before the call. It runs at the
// end of a type change, when the page becomes active, and once in init.
void refresh(HWND page, BGRPageContext* context) {
    BGRGraph* g = context->workingCopy;
    BGRSelectName(GetDlgItem(page, kSeriesSort), BGREnumName(BGREnum::Sort, sortOf(BGR_GetSeriesSort, g)));
    BGRSelectName(GetDlgItem(page, kCategorySort), BGREnumName(BGREnum::Sort, sortOf(BGR_GetCategorySort, g)));
    BGRSelectName(GetDlgItem(page, kLegend), BGREnumName(BGREnum::LegendPosition, BGR_GetLegend(g)));
    // A pie can have a legend whatever its series count; other graphs need at least two series.
    const bool legend = g->baseType == kBGRPie || BGR_GetSeriesCount(g) > 1;
    enable(page, kLegend, legend);
    enable(page, kLegendLabel, legend);
    SetDlgItemInt(page, kOverlap, UINT(BGR_GetOverlap(g)), FALSE);
    const int32_t type = g->graphType;
    // Spacing is closed for the flat area, line, pie and scatter types. Overlap is open only for
    // types 1 and 6, the flat bars and columns, the same pair that store and apply test.
    enable(page, kGap, !(type == 0 || type == 11 || type == 12 || type == 13));
    enable(page, kOverlap, type == 1 || type == 6);
    const bool threeD = isThreeD(g);
    for (int id : {kRotation, kElevation, kPerspective, kDepth, kDepthSpin}) enable(page, id, threeD);

    // The axis pages follow the graph page in the sheet: the sheet tells where the
    // graph page stands, a sheet that cannot tell has it where a host's sheet of
    // its own puts it.
    HWND sheet = GetParent(page);
    LRESULT base = SendMessageW(sheet, ZVSHR_SHEET_PAGE_INDEX, 0, reinterpret_cast<LPARAM>(page));
    if (base < 0) base = g->allowDataTypeChange ? 4 : 3;
    const bool pie = g->baseType == kBGRPie;
    // The offsets count from the graph page: with base 3, page 4 is shown only for a 3D graph that
    // is no pie, and pages 5 and 6 for any graph that is no pie.
    SendMessageW(sheet, threeD && !pie ? ZVSHR_SHEET_PAGE_SHOW : ZVSHR_SHEET_PAGE_HIDE, WPARAM(base + 1), 0);
    for (int offset : {2, 3})
        SendMessageW(sheet, pie ? ZVSHR_SHEET_PAGE_HIDE : ZVSHR_SHEET_PAGE_SHOW, WPARAM(base + offset), 0);
}

// Loads the images before the items, so that item i can refer to image i. Both loops run in
// gallery order, which keeps icon, name and type of a position together.
void buildGallery(HWND page, BGRPageContext* context) {
    HWND view = GetDlgItem(page, kGallery);
    context->gallery = zvshrImageListCreate(32, 32, ILC_COLOR24 | ILC_MASK, kBGRGallerySize, 0);
    // Index -1 appends, so the images take the indices 0 to 16 in gallery order.
    for (int i = 0; i < kBGRGallerySize; ++i)
        zvshrImageListReplaceIcon(context->gallery, -1,
                                  LoadIconW(tfModuleInstance(), MAKEINTRESOURCEW(kBGRGalleryFirstIcon + i)));
    SendMessageW(view, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(context->gallery));
    SendMessageW(view, LVM_SETBKCOLOR, 0, LPARAM(kGalleryBackground));
    SendMessageW(view, LVM_SETTEXTBKCOLOR, 0, LPARAM(kGalleryBackground));
    // The page's font is passed on only when the page has one and the view already reports one of
    // its own.
    if (LRESULT font = SendMessageW(page, WM_GETFONT, 0, 0); font && SendMessageW(view, WM_GETFONT, 0, 0))
        SendMessageW(view, WM_SETFONT, WPARAM(font), FALSE);
    // For a type the gallery lacks this is -1, and no item starts selected.
    const int32_t current = BGRGalleryPositionOfType(context->workingCopy->graphType);
    for (int i = 0; i < kBGRGallerySize; ++i) {
        // Cleared for each item, so no name can carry over from the one before.
        char16_t name[64] = {};
        tfLoadString(int16_t(kBGRGalleryFirstName + i), name, 64);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE;
        item.iItem = i;
        item.pszText = name;
        item.iImage = i;
        // Should inserting the selected item notify the page, galleryChanged finds the type
        // unchanged and returns.
        item.state = i == current ? UINT(LVIS_SELECTED) : 0u;
        item.stateMask = LVIS_SELECTED;
        SendMessageW(view, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
}

// The sheet page's lParam points to a BGRPageRecord, which supplies the request, the selector and
// the working copy. Without a record, a working copy or a context the dialog ends with -1 and no
// control is touched.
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
    // From here on the dialog procedure handles messages for this page; without a working copy in
    // the context it returns 0.
    context->workingCopy = g;
    context->sampleId = kSample;
    HWND sample = GetDlgItem(page, kSample);
    // GraphWindowProc takes over the static control. The procedure it replaces is kept in the
    // context for destroy to put back.
    context->sampleProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(sample, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&GraphWindowProc)));
    RECT client{};
    GetClientRect(sample, &client);
    // A client rectangle starts at 0, 0, so right and bottom are its width and height.
    g->SetSize(client.right, client.bottom);
    BGR_SetBorder(g, 1);

    // The lists are filled before refresh runs, because refresh selects their entries by name.
    BGRFillSorts(GetDlgItem(page, kSeriesSort));
    BGRFillSorts(GetDlgItem(page, kCategorySort));
    BGRFillLegendPositions(GetDlgItem(page, kLegend));
    SetDlgItemInt(page, kGap, UINT(BGR_GetGap(g)), FALSE);
    setRange(page, kGapSpin, 0, 999, BGR_GetGap(g));
    SetDlgItemInt(page, kOverlap, UINT(BGR_GetOverlap(g)), FALSE);
    setRange(page, kOverlapSpin, 0, 100, BGR_GetOverlap(g));
    const char16_t* title = BGR_GetTitle(g);
    SetDlgItemTextW(page, kTitle, title ? title : u"");
    refresh(page, context);
    setRange(page, kRotation, -90, 90, BGR_GetRotation(g));
    setRange(page, kElevation, -90, 90, BGR_GetElevation(g));
    // This bar runs upside down: a perspective of 30 stands at 70, and the range 1 to 100 covers
    // perspectives 99 down to 0.
    setRange(page, kPerspective, 1, 100, 100 - BGR_GetPerspective(g));
    SetDlgItemInt(page, kDepth, UINT(BGR_GetDepth(g)), FALSE);
    // Three digits are enough for the spin's upper end of 500.
    SendDlgItemMessageW(page, kDepth, EM_LIMITTEXT, 3, 0);
    setRange(page, kDepthSpin, 10, 500, BGR_GetDepth(g));
    buildGallery(page, context);
    SetFocus(GetDlgItem(page, kGallery));
    return 1;
}

void changed(HWND page) { BGRGraphSampleChanged(page, false); }

// A list view reports the item that loses the selection as well as the one that gains it; only the
// gaining one carries the selected bit in its new state. Choosing the current type again changes
// nothing and leaves the sample alone.
void galleryChanged(HWND page, BGRPageContext* context, const NMLISTVIEW* change) {
    if (!(change->uNewState & LVIS_SELECTED)) return;
    const int32_t type = BGRGraphTypeOfGalleryPosition(change->iItem);
    if (type < 0 || type == context->workingCopy->graphType) return;
    BGR_SetGraphType(context->workingCopy, type);
    refresh(page, context);
    changed(page);
}

// Handles an edit that lost the focus, and only if its text was modified. A value the copy accepts
// also moves the spin and redraws the sample; a refused one is posted as an invalid entry, and
// spin and sample stay as they were.
void editLeft(HWND page, BGRPageContext* context, int id) {
    BGRGraph* g = context->workingCopy;
    if (!BGRIsModified(page, id)) return;
    int32_t value = 0;
    switch (id) {
    case kOverlap:
        BGRClearModified(page, id);
        // The setter runs only after the text was read as a number, so an unreadable field never
        // changes the copy.
        if (BGRReadWhole(page, id, value) && BGR_SetOverlap(g, value) >= 0) {
            setPosition(page, kOverlapSpin, value);
            changed(page);
        } else {
            BGRPostInvalidEntry(page, context, id);
        }
        break;
    case kGap: {
        const bool read = BGRReadWhole(page, id, value);
        BGRClearModified(page, id);
        if (read && BGR_SetGap(g, value) == 0) {
            setPosition(page, kGapSpin, value);
            changed(page);
        } else {
            BGRPostInvalidEntry(page, context, id);
        }
        break;
    }
    case kDepth:
        if (BGRReadWhole(page, id, value) && BGR_SetDepth(g, value) == 0) {
            // Cleared only once the value is taken, so a refused depth still counts as modified at
            // this point, unlike overlap and gap, whose flags are cleared either way.
            BGRClearModified(page, id);
            setPosition(page, kDepthSpin, value);
            changed(page);
        } else {
            BGRPostInvalidEntry(page, context, id);
        }
        break;
    case kTitle:
        // The setter's answer is not used here; store makes the same call and reports a failure.
        BGR_SetTitle(g, BGRControlText(page, id).c_str());
        changed(page);
        BGRClearModified(page, id);
        break;
    default: break;
    }
}

// Maps the chosen text back to its value by name. A text without a match gives 99, and the copy
// and the sample stay as they are.
void boxChosen(HWND page, int id) {
    BGRGraph* g = BGRPageContextOf(page)->workingCopy;
    const std::u16string name = BGRChosenName(GetDlgItem(page, id));
    if (id == kLegend) {
        const int32_t position = BGREnumValue(BGREnum::LegendPosition, name.c_str());
        if (position != kBGRUndefined && BGR_SetLegend(g, position) == 0) changed(page);
        return;
    }
    const int32_t sort = BGREnumValue(BGREnum::Sort, name.c_str());
    if (sort == kBGRUndefined) return;
    if ((id == kSeriesSort ? BGR_SetSeriesSort(g, sort) : BGR_SetCategorySort(g, sort)) >= 0) changed(page);
}

// The three spins step their field by 5.
void spin(HWND page, int id, int code) {
    // Scroll bars also send codes such as SB_ENDSCROLL; let through, that one would count as a
    // step down and undo the step up before it.
    if (code != SB_LINEUP && code != SB_LINEDOWN) return;
    BGRGraph* g = BGRPageContextOf(page)->workingCopy;
    const int step = code == SB_LINEUP ? kSpinStep : -kSpinStep;
    // The id selects getter, setter and field together. Anything but the overlap and gap spins is
    // taken for depth, so callers must pass one of the three spin ids.
    int32_t (*get)(BGRGraph*) = id == kOverlapSpin ? BGR_GetOverlap : id == kGapSpin ? BGR_GetGap : BGR_GetDepth;
    int32_t (*set)(BGRGraph*, int32_t) = id == kOverlapSpin ? BGR_SetOverlap : id == kGapSpin ? BGR_SetGap : BGR_SetDepth;
    const int field = id == kOverlapSpin ? kOverlap : id == kGapSpin ? kGap : kDepth;
    // The setter decides whether the new value is allowed; a negative answer leaves field and spin
    // as they were. After a success both are filled from the getter, so they show what the graph
    // holds.
    if (set(g, get(g) + step) < 0) return;
    SetDlgItemInt(page, field, UINT(get(g)), FALSE);
    setPosition(page, id, get(g));
    changed(page);
}

// The view bars: elevation and rotation in degrees, perspective upside down.
void viewBar(HWND page, int id, int code, int thumb) {
    // While the thumb is dragged nothing happens; the value is taken once, from SB_THUMBPOSITION,
    // when it is released.
    if (code == SB_THUMBTRACK || code == SB_TOP || code == SB_BOTTOM || code == SB_ENDSCROLL) return;
    BGRGraph* g = BGRPageContextOf(page)->workingCopy;
    if (id == kPerspective) {
        int value = BGR_GetPerspective(g);
        // Moving up the bar raises the perspective: from 30 a line up gives 31, and the bar goes
        // from 70 to 69. A thumb released at 70 gives 30 again.
        if (code == SB_LINEUP) value += 1;
        else if (code == SB_LINEDOWN) value -= 1;
        else if (code == SB_PAGEUP) value += 10;
        else if (code == SB_PAGEDOWN) value -= 10;
        else if (code == SB_THUMBPOSITION) value = 100 - thumb;
        BGR_SetPerspective(g, value);
        // The bar is placed from the value read back, so it shows what the graph kept even if the
        // setter did not take the requested value.
        setPosition(page, id, 100 - BGR_GetPerspective(g));
    } else {
        const bool elevation = id == kElevation;
        int value = elevation ? BGR_GetElevation(g) : BGR_GetRotation(g);
        // Bar and angle run the same way here, so up lowers the angle: from 20, a line up gives 15
        // and a page up 10.
        if (code == SB_LINEUP) value -= 5;
        else if (code == SB_LINEDOWN) value += 5;
        else if (code == SB_PAGEUP) value -= 10;
        else if (code == SB_PAGEDOWN) value += 10;
        else if (code == SB_THUMBPOSITION) value = thumb;
        if (elevation) BGR_SetElevation(g, value);
        else BGR_SetRotation(g, value);
        setPosition(page, id, elevation ? BGR_GetElevation(g) : BGR_GetRotation(g));
    }
    changed(page);
}

// Stores the fields in the copy in the page's order; the first failing control,
// or 0.
int store(HWND page, BGRGraph* g) {
    const int32_t seriesSort = BGREnumValue(BGREnum::Sort, BGRChosenName(GetDlgItem(page, kSeriesSort)).c_str());
    if (seriesSort == kBGRUndefined) return kSeriesSort;
    BGR_SetSeriesSort(g, seriesSort);
    const int32_t categorySort = BGREnumValue(BGREnum::Sort, BGRChosenName(GetDlgItem(page, kCategorySort)).c_str());
    if (categorySort == kBGRUndefined) return kCategorySort;
    BGR_SetCategorySort(g, categorySort);
    const int32_t legend = BGREnumValue(BGREnum::LegendPosition, BGRChosenName(GetDlgItem(page, kLegend)).c_str());
    // This holds even while the legend list is disabled, so the list needs a valid name selected
    // for every graph type.
    if (legend == kBGRUndefined || BGR_SetLegend(g, legend) < 0) return kLegend;
    int32_t value = 0;
    if (!BGRReadWhole(page, kGap, value)) return kGap;
    BGR_SetGap(g, value);
    // For other types the overlap field is disabled, and its content must not block the page.
    if (g->graphType == 1 || g->graphType == 6)
        if (!BGRReadWhole(page, kOverlap, value) || BGR_SetOverlap(g, value) < 0) return kOverlap;
    if (BGR_SetTitle(g, BGRControlText(page, kTitle).c_str()) < 0) return kTitle;
    return 0;
}

// The page's part of the copy into the real graph: the graph-level settings,
// the texts the page shows and the three axes, never the copy's data.
void apply(BGRGraph* copy, BGRGraph* real) {
    // With the type set first, the real graph already has type 1 or 6 when its overlap is set
    // below.
    BGR_SetGraphType(real, copy->graphType);
    BGR_SetGap(real, BGR_GetGap(copy));
    if (copy->graphType == 1 || copy->graphType == 6) BGR_SetOverlap(real, BGR_GetOverlap(copy));
    // These are text indices, where 0 would be the graph itself. If the copy cannot report a
    // text's attributes, the text is skipped and the empty structure does not overwrite the real
    // one.
    for (int32_t text : {1, 8, 9}) {
        BGRDisplayAttributes attributes{};
        if (BGR_GetDisplayAttributes(copy, text, &attributes) >= 0) BGR_SetDisplayAttributes(real, text, &attributes);
    }
    BGR_SetLegend(real, BGR_GetLegend(copy));
    const char16_t* title = BGR_GetTitle(copy);
    // The copy may have no title; the real graph then gets an empty one, which clears a title it
    // had before.
    BGR_SetTitle(real, title ? title : u"");
    BGR_SetSeriesSort(real, sortOf(BGR_GetSeriesSort, copy));
    BGR_SetCategorySort(real, sortOf(BGR_GetCategorySort, copy));
    BGR_SetElevation(real, BGR_GetElevation(copy));
    BGR_SetRotation(real, BGR_GetRotation(copy));
    BGR_SetPerspective(real, BGR_GetPerspective(copy));
    BGR_SetDepth(real, BGR_GetDepth(copy));
    for (int32_t axis = 0; axis < 3; ++axis) {
        // As with the texts, an axis the copy cannot report leaves the real graph's axis
        // unchanged.
        BGRAxisValues values{};
        if (BGR_GetAxisValues(copy, axis, &values) >= 0) BGR_SetAxisValues(real, axis, &values);
    }
}

intptr_t notify(HWND page, BGRPageContext* context, LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // The code field is unsigned while the LVN and PSN constants are negative, hence the casts to
    // int. The control id is checked too, so item changes of another list view are not taken for
    // the gallery's.
    if (header->idFrom == UINT_PTR(kGallery) && int(header->code) == LVN_ITEMCHANGED) {
        galleryChanged(page, context, reinterpret_cast<const NMLISTVIEW*>(lParam));
        return 0;
    }
    switch (int(header->code)) {
    // The working copy belongs to the whole sheet, so it may have changed while another page was
    // in front.
    case PSN_SETACTIVE: refresh(page, context); break;
    case PSN_KILLACTIVE:
    case PSN_APPLY:
        // Leaving and applying both store the fields, but only applying goes on to the real graph.
        // If a control fails, its id is posted as an invalid entry and the real graph is not
        // touched.
        if (const int failed = store(page, context->workingCopy)) {
            BGRPostInvalidEntry(page, context, failed);
        } else if (int(header->code) == PSN_APPLY) {
            apply(context->workingCopy, context->request->graph);
            // Comes after apply, when the real graph already holds the new settings.
            BGRPageApplied(page, context);
        }
        break;
    case PSN_HELP: BGRShowDialogHelp(context->request->hostContext, BGR_HELP_GRAPH_PAGE); break;
    default: break;
    }
    return 0;
}

// The static's own procedure goes back while control and context both still exist. The context is
// freed last and must not be used afterwards.
void destroy(HWND page, BGRPageContext* context) {
    if (context->sampleProc)
        SetWindowLongPtrW(GetDlgItem(page, kSample), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(context->sampleProc));
    BGRPageContextFree(page);
}

} // namespace

intptr_t ZVBGraphDefDlgProc(HWND page, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Handled before the context lookup, because init creates the context. Messages that arrive
    // earlier, such as WM_SETFONT, find none and return 0, which leaves them to the default dialog
    // handling.
    if (message == WM_INITDIALOG) return init(page, lParam);
    BGRPageContext* context = BGRPageContextOf(page);
    if (!context || !context->workingCopy) return 0;
    switch (message) {
    case WM_DESTROY: destroy(page, context); return 0;
    case WM_NOTIFY: return notify(page, context, lParam);
    case WM_COMMAND: {
        const int id = LOWORD(wParam), code = HIWORD(wParam);
        // Tested before the notification codes, so an invalid-entry command is handled whatever
        // code its high word carries.
        if (id == BGR_INVALID_ENTRY_COMMAND) BGRHandleInvalidEntry(page, context, wParam);
        else if (code == EN_KILLFOCUS && (id == kOverlap || id == kGap || id == kDepth || id == kTitle))
            editLeft(page, context, id);
        else if (code == CBN_SELCHANGE && (id == kSeriesSort || id == kCategorySort || id == kLegend))
            boxChosen(page, id);
        return 0;
    }
    case WM_VSCROLL: {
        const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        // The low word is the scroll code and the high word the thumb position. The cast to
        // int16_t keeps negative angles: 0xFFD8 must read as -40, not 65496. The spins use no
        // thumb position.
        if (id == kOverlapSpin || id == kGapSpin || id == kDepthSpin) spin(page, id, LOWORD(wParam));
        else if (id == kElevation || id == kPerspective) viewBar(page, id, LOWORD(wParam), int16_t(HIWORD(wParam)));
        return 0;
    }
    case WM_HSCROLL:
        // Rotation is the one horizontal scroll bar in the template, so a single handle comparison
        // is enough.
        if (reinterpret_cast<HWND>(lParam) == GetDlgItem(page, kRotation))
            viewBar(page, kRotation, LOWORD(wParam), int16_t(HIWORD(wParam)));
        return 0;
    default: return 0;
    }
}

namespace {

// Items start with class, text, id and style and end with position and size in dialog units. Their
// order is the tab order, and a label's access key moves to the control that follows it, so a
// label must stay directly before its control. The legend label has an id of its own because
// refresh enables and disables it.
PFDialogTemplate graphPageTemplate() {
    PFDialogTemplate t = BGRPageTemplate(u"Graph", 265, 200);
    // Single selection matches the one type a graph has, and LVS_SHOWSELALWAYS keeps it marked
    // while another control has the focus.
    const DWORD view = WS_TABSTOP | WS_BORDER | WS_VSCROLL | LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                       LVS_AUTOARRANGE;
    // CBS_DROPDOWNLIST admits no typed text, so a choice can only be one of the listed names.
    const DWORD list = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    t.items = {
        {u"STATIC", u"Graph T&ype", -1, SS_LEFT, 0, 12, 9, 55, 10},
        {ZVSHR_LIST_VIEW_CLASS, u"", kGallery, view, 0, 12, 19, 130, 79},
        {u"STATIC", u"&Perspective", -1, SS_LEFT, 0, 165, 9, 55, 10},
        {u"scrollbar", u"", kPerspective, WS_TABSTOP | SBS_VERT, 0, 165, 19, 9, 69},
        {u"STATIC", u"&Elevation", -1, SS_RIGHT, 0, 217, 9, 55, 10},
        {u"scrollbar", u"", kElevation, WS_TABSTOP | SBS_VERT, 0, 262, 19, 9, 69},
        {u"STATIC", u"&Rotation", -1, SS_CENTER, 0, 174, 97, 88, 10},
        {u"scrollbar", u"", kRotation, WS_TABSTOP, 0, 174, 88, 88, 9},
        {u"STATIC", u"", kSample, SS_LEFT, 0, 174, 19, 88, 69},
        {u"STATIC", u"&Title:", -1, SS_LEFT, 0, 12, 118, 55, 10},
        {u"edit", u"", kTitle, edit, 0, 82, 116, 180, 12},
        {u"STATIC", u"&Series Sort:", -1, SS_LEFT, 0, 12, 142, 60, 10},
        {u"combobox", u"", kSeriesSort, list, 0, 82, 140, 60, 56},
        {u"STATIC", u"&Category Sort:", -1, SS_LEFT, 0, 12, 159, 60, 10},
        {u"combobox", u"", kCategorySort, list, 0, 82, 157, 60, 56},
        {u"STATIC", u"&Legend Location:", kLegendLabel, SS_LEFT, 0, 12, 176, 60, 10},
        {u"combobox", u"", kLegend, list, 0, 82, 174, 60, 56},
        {u"STATIC", u"&Overlap (% of width):", -1, SS_LEFT, 0, 158, 142, 70, 10},
        {u"edit", u"", kOverlap, edit, 0, 230, 140, 20, 12},
        {u"scrollbar", u"", kOverlapSpin, SBS_VERT, 0, 253, 140, 9, 12},
        {u"STATIC", u"Spacin&g (% of width):", -1, SS_LEFT, 0, 158, 159, 70, 10},
        {u"edit", u"", kGap, edit, 0, 230, 157, 20, 12},
        {u"scrollbar", u"", kGapSpin, SBS_VERT, 0, 253, 157, 9, 12},
        {u"STATIC", u"&Depth (% width):", -1, SS_LEFT, 0, 158, 176, 70, 10},
        {u"edit", u"", kDepth, edit, 0, 230, 174, 20, 12},
        {u"scrollbar", u"", kDepthSpin, SBS_VERT, 0, 253, 174, 9, 12},
    };
    return t;
}

// Set when the engine is loaded, before any graph exists.
const bool templatePlaced = [] {
    // Registered under the same module instance that buildGallery loads its icons from.
    pfRegisterDialogTemplate(tfModuleInstance(), BGR_DIALOG_GRAPH_PAGE, graphPageTemplate());
    return true;
}();

} // namespace
