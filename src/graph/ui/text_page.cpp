/*
 * The text page of the graph's property sheet: template 1900, its dialog
 * procedure ZVBGraphTextDlgProc and its sample BGR_TextSampleWindowProc. For
 * the text chosen in its list it edits font, style, height, underline,
 * autosize, alignment, rotation, colours, display expression and display
 * format; the sample evaluates the text through the working copy's expression
 * report. Apply copies the attributes of all nine texts into the real graph.
 */
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/message_lookup.h"
#include "base/module_instance.h"
#include "bgr_graph.h"
#include "graph/engine/colour_value.h"
#include "graph/engine/expression_report.h"
#include "graph/engine/graph.h"
#include "graph/engine/report_item_calls.h"
#include "graph/engine/text_object.h"
#include "graph/ui/dialog_help.h"
#include "graph/ui/enum_names.h"
#include "graph/ui/invalid_entry.h"
#include "graph/ui/list_fillers.h"
#include "graph/ui/page_context.h"
#include "graph/ui/page_controls.h"
#include "graph/ui/property_pages.h"
#include "graph/ui/quote_escape.h"
#include "host/shr/colour_combo.h"
#include "host/shr/font_list.h"
#include "host/shr/heap.h"
#include "host/shr/module_registry.h"
#include "host/shr/wstr.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/paint.h"
#include "platform/prompt.h"
#include "platform/region.h"
#include "platform/text.h"
#include "platform/window.h"

namespace {

// Every edit goes through one page context, which holds the number of the current text, a record
// of its attributes and the working copy of the graph. Loading a text fills the record and the
// controls from the working copy, and storing reads the controls back into both. The text must be
// stored before another is chosen and before the page is left or applied, because the controls
// show one text at a time. Typed expressions and formats also reach the working copy at once, so
// that the sample can evaluate them. The real graph is written on Apply alone.
enum : int {
    kTexts = 1921, kFont = 1923, kStyle = 1924, kHeight = 1925, kHeightLabel = 1928, kUnderline = 1929,
    kAutosize = 1914, kAlignment = 1912, kRotation = 1913, kColour = 1910, kBackground = 1911, kExpression = 1919,
    kFormat = 1915, kMore = 1920, kFormats = 1902, kSampleBox = 1930, kSample = 1916, kRedrawSample = 1917,
};
constexpr const char16_t* kFormatLibrary = u"zvtfp110.dll";
// These are string ids. The two name groups are bases: alignment v is at 5200 + v for 0 to 2, and
// rotation i is at 5300 + i for 0 to 4.
constexpr int16_t kAutoName = 1005, kMessageTitle = 1013, kLibraryError = 1014, kLibraryTitle = 1015;
constexpr int16_t kAlignmentNames = 5200, kRotationNames = 5300;
// Angles in tenths of a degree, as lfEscapement takes them, in the order of the rotation names.
// Entry 3 is 3150, which is 315 degrees. The strings and this table must keep the same order,
// since both lookups pair them by index.
constexpr int32_t kEscapements[] = {0, 450, 900, 3150, 2700};
constexpr COLORREF kTransparentShown = 0xC0C0C0;
// Bit 29 lies above the 24 bits of a COLORREF, so it can travel with a colour and disappears when
// the value is masked with 0xFFFFFF.
constexpr int32_t kTransparentBit = 1 << 29;

using FormatLoad = int32_t (*)(HWND, void*, ZVHeap*, ZVGroup, const char16_t*, HWND, int32_t);
using FormatDialog = char16_t* (*)(HWND, void*, ZVHeap*, ZVGroup, const char16_t*, const char16_t*, int32_t);

// The string is returned by value, so a caller may pass loaded(id).c_str() straight into a call:
// the temporary lives until that whole expression ends. The pointer must not be kept longer.
std::u16string loaded(int16_t id) {
    char16_t text[256] = {};
    tfLoadString(id, text, 256);
    return text;
}

int pixelsPerInch(HWND window) {
    HDC dc = GetDC(window);
    const int ppi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(window, dc);
    return ppi;
}

// The text number a selector names first.
int32_t textOfSelector(int32_t selector) {
    // This local table hides the control id of the same name. The first selector gives text 1, the
    // second 9 and the third 8; a selector outside the bounds gives text 1.
    static constexpr int32_t kTexts[] = {1, 9, 8, 2, 3, 4, 5, 6, 7};
    return selector >= kBGRFirstTextSelector && selector <= kBGRLastTextSelector
               ? kTexts[selector - kBGRFirstTextSelector]
               : 1;
}

// The format kind the host's format library lists for a value type.
int32_t formatKind(int16_t type) {
    // A format type of -1, which load sets before the type is known, falls to the default and
    // lists kind 80.
    switch (type) {
    case 2: return 81;
    case 4: return 82;
    case 5: return 83;
    case 3: return 84;
    default: return 80;
    }
}

// The record is packed: its two texts are the page's own copies, kept in the
// context and written into the record by value.
void freeCopies(BGRPageContext* context) {
    // The copies go back to the working copy's heap, the one copyOnHeap takes them from. The
    // record's two pointers alias these copies, so they are cleared as well; otherwise they would
    // point at freed memory until the next load.
    ZVHeap* heap = context->workingCopy->heap;
    for (char16_t** text : {&context->formatCopy, &context->expressionCopy}) {
        if (*text) zvshrPoolFree(heap, *text);
        *text = nullptr;
    }
    context->attributes.format = nullptr;
    context->attributes.expression = nullptr;
}

// The previous copy is freed before the new text is duplicated, so text must never point into
// previous. A null text frees the old copy and leaves null.
char16_t* copyOnHeap(BGRPageContext* context, char16_t* previous, const char16_t* text) {
    BGRGraph* g = context->workingCopy;
    if (previous) zvshrPoolFree(g->heap, previous);
    return text ? zvshrPoolStrDup(g->heap, text, g->group) : nullptr;
}

// The context's pointer owns the copy and the record's pointer only borrows it. Both are set
// together here and in replaceExpression, so that freeing through the context never leaves the
// record behind.
void replaceFormat(BGRPageContext* context, const char16_t* text) {
    context->formatCopy = copyOnHeap(context, context->formatCopy, text);
    context->attributes.format = context->formatCopy;
}

void replaceExpression(BGRPageContext* context, const char16_t* text) {
    context->expressionCopy = copyOnHeap(context, context->expressionCopy, text);
    context->attributes.expression = context->expressionCopy;
}

// Styles are 0 for plain, 1 for italic, 2 for bold and 3 for both. Every weight other than 400
// counts as bold: 600 without italic shows as style 2, and readStyle turns that name into 700.
std::u16string styleName(const BGRLogFont& font) {
    const int32_t style = font.lfWeight == 400 ? (font.lfItalic ? 1 : 0) : (font.lfItalic ? 3 : 2);
    const char16_t* name = BGREnumName(BGREnum::FontStyle, style);
    return name ? name : u"";
}

// Weight and italic of the style box's name.
void readStyle(HWND page, int32_t& weight, uint8_t& italic) {
    // A name that gives none of the values 1, 2 or 3 ends as weight 400 without italic, so the two
    // outputs are set in every case.
    const int32_t style = BGREnumValue(BGREnum::FontStyle, BGRChosenName(GetDlgItem(page, kStyle)).c_str());
    weight = style == 2 || style == 3 ? 700 : 400;
    italic = style == 1 || style == 3 ? 1 : 0;
}

// -1 stands for "no such name", because 0 is a real angle. store then keeps the angle it has,
// while drawSample draws the text level.
int32_t escapementOfName(const std::u16string& name) {
    for (int i = 0; i < 5; ++i)
        if (loaded(int16_t(kRotationNames + i)) == name) return kEscapements[i];
    return -1;
}

void showHeight(HWND page, BGRPageContext* context) {
    HWND box = GetDlgItem(page, kHeight);
    zvshrFontListFillSizes(box);
    const bool autosize = context->attributes.autosize != 0;
    CheckDlgButton(page, kAutosize, autosize ? BST_CHECKED : BST_UNCHECKED);
    EnableWindow(box, !autosize);
    EnableWindow(GetDlgItem(page, kHeightLabel), !autosize);
    // With autosize on, the height is the graph's own answer and not the user's. It goes into the
    // record too, so that store, which skips the height box in this case, still writes the height
    // shown.
    if (autosize) context->attributes.font.lfHeight = BGR_GetFontHeight(context->workingCopy, context->textNumber);
    const int ppi = pixelsPerInch(page);
    const int height = context->attributes.font.lfHeight;
    // lfHeight is in pixels and negative when it means character height, hence the absolute value.
    // At 96 pixels per inch, -16 becomes MulDiv(-16, 72, 96) = -12 and shows as 12 points.
    const int points = std::abs(ppi ? MulDiv(height, 72, ppi) : height);
    const std::u16string text = zvshrUtf8ToUtf16(std::to_string(points));
    // The old selection is cleared first and the text written last, so a size that the list lacks
    // still appears in the edit field with no wrong entry selected.
    SendMessageW(box, CB_SETCURSEL, WPARAM(-1), 0);
    BGRSelectName(box, text.c_str());
    SetWindowTextW(box, text.c_str());
}

// The redraw is posted, not sent, so it runs after the current handler has finished updating the
// controls and the working copy that the sample reads.
void postRedraw(HWND page) { PostMessageW(page, WM_COMMAND, kRedrawSample, 0); }

void changed(HWND page, BGRPageContext* context) {
    postRedraw(page);
    // Filling controls raises the same notifications as typing does. Without the loading test,
    // merely showing a text would mark the sheet as changed and enable Apply.
    if (!context->loading) SendMessageW(GetParent(page), PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
}

// The display formats of the text's value type, from the host's format library.
void loadFormats(HWND page, BGRPageContext* context) {
    BGRGraph* g = context->workingCopy;
    // The value type is asked of the expression anchor, so the anchor must exist and the text's
    // expression must be set before this runs; without an anchor the list stays as it is.
    if (!g->expressionAnchor) return;
    const int16_t type =
        tfGraphColumnType(g->expressionAnchor, BGR_GetExpressionComputeColumnNumber(g, context->textNumber));
    // This runs at each change of the expression, so the list is rebuilt only when the type
    // differs from the last one. load sets the type to -1 to force a rebuild.
    if (type == context->formatType) return;
    context->formatType = type;
    const std::u16string kept = BGRControlText(page, kFormat);
    HWND box = GetDlgItem(page, kFormat);
    SendMessageW(box, CB_RESETCONTENT, 0, 0);
    // The library is held only while it fills the box. If it or its entry point is missing, the
    // list stays empty and the search below chooses between finding the kept format and using a
    // default.
    if (HMODULE library = LoadLibraryW(kFormatLibrary)) {
        if (auto load = reinterpret_cast<FormatLoad>(reinterpret_cast<void (*)()>(GetProcAddress(library, "shFormatLoad"))))
            load(page, context->request->hostContext, g->heap, g->group, u"Graph", box, formatKind(type));
        FreeLibrary(library);
    }
    const LRESULT entry = SendMessageW(box, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(kept.c_str()));
    // The exact search ignores case, and selecting an entry puts the list's spelling into the edit
    // field. Writing the kept text afterwards restores the user's own spelling.
    if (entry >= 0) {
        SendMessageW(box, CB_SETCURSEL, WPARAM(entry), 0);
        SetWindowTextW(box, kept.c_str());
    } else {
        // The kept format is not among those of the new type, so a default replaces it: [TIME] for
        // type 5, [General] for the others. The working copy is then given whatever the box shows.
        SetWindowTextW(box, type == 5 ? u"[TIME]" : u"[General]");
    }
    BGRSetTextFormat(g, context->textNumber, BGRControlText(page, kFormat).c_str());
    postRedraw(page);
}

void fillTexts(HWND page, BGRPageContext* context) {
    HWND list = GetDlgItem(page, kTexts);
    const bool pie = context->workingCopy->baseType == kBGRPie;
    BGRFillTextObjects(list, BGRBoxKind::List, pie);
    const char16_t* name = BGREnumName(BGREnum::TextObject, context->textNumber);
    LRESULT entry = name ? SendMessageW(list, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(name)) : -1;
    // The current text may be absent from the list, whose content depends on whether the graph is
    // a pie. The page then falls back to text 1 and changes context->textNumber, so callers must
    // read that number after this call.
    if (entry < 0) {
        context->textNumber = 1;
        entry = SendMessageW(list, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(BGREnumName(BGREnum::TextObject, 1)));
    }
    SendMessageW(list, LB_SETCURSEL, WPARAM(entry), 0);
}

void load(HWND page, BGRPageContext* context) {
    BGRGraph* g = context->workingCopy;
    fillTexts(page, context);
    const int32_t n = context->textNumber;
    // The old copies are released before the record is overwritten. After this the context's
    // pointers are null, so the replace calls below have nothing left to free.
    freeCopies(context);
    BGRDisplayAttributes read{};
    BGR_GetDisplayAttributes(g, n, &read);
    context->attributes = read;
    // The assignment copied the pointers held in read, which the page did not allocate. They are
    // dropped here and replaced by the page's own duplicates, which it may free.
    context->attributes.format = nullptr;
    context->attributes.expression = nullptr;
    replaceFormat(context, read.format);
    replaceExpression(context, read.expression);
    BGRDisplayAttributes& a = context->attributes;

    HWND font = GetDlgItem(page, kFont);
    zvshrFontListSetCurrent(context->fontList, font, a.font.lfFaceName);
    BGRSelectName(font, a.font.lfFaceName);
    // The text is also written directly, so a face that is missing from the list is still shown.
    SetWindowTextW(font, a.font.lfFaceName);
    BGRSelectName(GetDlgItem(page, kStyle), styleName(a.font).c_str());
    SetWindowTextW(GetDlgItem(page, kStyle), styleName(a.font).c_str());
    CheckDlgButton(page, kUnderline, a.font.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
    zvshrColorComboSelect(GetDlgItem(page, kColour), a.colour);
    zvshrColorComboSelect(GetDlgItem(page, kBackground), a.backgroundColour);
    showHeight(page, context);

    HWND alignment = GetDlgItem(page, kAlignment);
    SendMessageW(alignment, CB_RESETCONTENT, 0, 0);
    // Texts 5 and above have no alignment to choose. The box shows a single automatic entry and is
    // disabled, which also tells store to leave the alignment alone.
    if (n >= 5) {
        SendMessageW(alignment, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(loaded(kAutoName).c_str()));
        SendMessageW(alignment, CB_SETCURSEL, 0, 0);
        EnableWindow(alignment, FALSE);
    } else {
        // The entries appear in the order 1, 0, 2, so a list index is not an alignment value. That
        // is why this page selects and reads alignments by name.
        for (int16_t id : {1, 0, 2})
            SendMessageW(alignment, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(loaded(int16_t(kAlignmentNames + id)).c_str()));
        BGRSelectName(alignment, loaded(int16_t(kAlignmentNames + (a.horizontalAlignment & 3))).c_str());
        EnableWindow(alignment, TRUE);
    }
    HWND rotation = GetDlgItem(page, kRotation);
    SendMessageW(rotation, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < 5; ++i)
        SendMessageW(rotation, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(loaded(int16_t(kRotationNames + i)).c_str()));
    // An angle that is not in the table selects nothing, and the box stays empty after the reset
    // above.
    for (int i = 0; i < 5; ++i)
        if (kEscapements[i] == a.font.lfEscapement) SendMessageW(rotation, CB_SETCURSEL, WPARAM(i), 0);
    // Texts 1 and 8 cannot be rotated here. Their angle is still shown, but store skips a disabled
    // box and keeps the angle in the record.
    EnableWindow(rotation, n != 1 && n != 8);

    context->formatType = -1;
    // Writing the edit field raises EN_UPDATE, which runs the kExpression case of command during
    // the load. The loading flag keeps that from marking the sheet as changed.
    SetDlgItemTextW(page, kExpression, a.expression ? a.expression : u"");
    BGRSetTextExpression(g, n, a.expression);
    BGRSetTextFormat(g, n, a.format);
    // The order matters: the expression and format are set first, then the anchor is made, its
    // columns are filled and it is placed on the first series, category and item. Only then can
    // loadFormats ask it for the value type and the sample evaluate the text.
    BGRMakeExpressionAnchor(g, n);
    BGRFillGraphColumns(g);
    BGRPositionOnSeries(g, 1);
    BGRPositionOnCategory(g, 1);
    BGRPositionOnItem(g, 1, 1);
    loadFormats(page, context);
    // loadFormats may have put a default into the box, so the text's own format is written over
    // it, even when the list does not offer it.
    if (a.format) SetWindowTextW(GetDlgItem(page, kFormat), a.format);
    postRedraw(page);
}

void loadQuietly(HWND page, BGRPageContext* context) {
    context->loading = true;
    load(page, context);
    context->loading = false;
    postRedraw(page);
}

// An expression taken as a string literal, quoted as graph texts quote one.
std::u16string quotedString(const std::u16string& text) {
    // There is room for every character to become two, plus the terminator: a text of 5 characters
    // gets 11 units.
    std::vector<char16_t> escaped(2 * text.size() + 1);
    BGRQuoteEscape(text.c_str(), escaped.data(), int32_t(escaped.size()));
    return u"\"" + std::u16string(escaped.data()) + u"\"";
}

// A null record text counts as empty, so an empty field over a null text is no change.
bool differs(const std::u16string& field, const BGRChar* record) { return field != (record ? record : u""); }

// Stores the page's fields as the current text's attributes; the failing control,
// or 0.
int store(HWND page, BGRPageContext* context) {
    // The record is updated field by field, but its attributes are written to the working copy
    // only at the end. When the expression is refused, the function returns before that write. 0
    // can mean success because no control checked here has the id 0.
    BGRGraph* g = context->workingCopy;
    BGRDisplayAttributes& a = context->attributes;
    const int32_t n = context->textNumber;
    HWND font = GetDlgItem(page, kFont);
    // The face is taken only when an entry is selected; otherwise the record keeps its face. The
    // name is cut to 31 characters because lfFaceName holds 32 with its terminator, which copy
    // does not add.
    if (SendMessageW(font, CB_GETCURSEL, 0, 0) >= 0) {
        const std::u16string face = BGRChosenName(font);
        const size_t length = std::min(face.size(), size_t(31));
        face.copy(a.font.lfFaceName, length);
        a.font.lfFaceName[length] = 0;
    }
    int32_t weight = 400;
    uint8_t italic = 0;
    readStyle(page, weight, italic);
    a.font.lfWeight = weight;
    a.font.lfItalic = italic;
    const bool autosize = IsDlgButtonChecked(page, kAutosize) == BST_CHECKED;
    if (!autosize) {
        BOOL ok = FALSE;
        const int points = int(GetDlgItemInt(page, kHeight, &ok, TRUE));
        // The reverse of showHeight: 12 points at 96 pixels per inch give -16, negative for
        // character height. An unreadable or zero entry keeps the previous height.
        if (ok && points != 0) a.font.lfHeight = -MulDiv(points, pixelsPerInch(page), 72);
    }
    a.font.lfUnderline = IsDlgButtonChecked(page, kUnderline) == BST_CHECKED ? 1 : 0;
    const std::u16string format = BGRControlText(page, kFormat);
    // A format is checked only if it changed, and against the text's data type. One that fails the
    // check is not taken over and raises no message; the record keeps its old format and store
    // goes on.
    BGRText* text = g->TextObject(n);
    if (differs(format, a.format) && text && text->CheckFormat(format.c_str(), text->DataType()))
        replaceFormat(context, format.c_str());
    const std::u16string expression = BGRControlText(page, kExpression);
    if (differs(expression, a.expression)) {
        // A negative answer refuses the expression. An answer of 1 means it was taken as a plain
        // string, so the record keeps it in quotes: Total Sales becomes "Total Sales" with the
        // quotes included. Any other answer keeps it as typed.
        const int32_t taken = BGRSetTextExpression(g, n, expression.c_str());
        if (taken < 0) {
            const std::u16string message = u"Expression is not valid:\r\n\r\n" + expression;
            MessageBoxW(page, message.c_str(), loaded(3607).c_str(), MB_OK);
            return kExpression;
        }
        replaceExpression(context, taken == 1 ? quotedString(expression).c_str() : expression.c_str());
    }
    // With no entry selected this yields -1, and the callers then keep the colour already in the
    // record.
    auto itemData = [&](int id) {
        HWND box = GetDlgItem(page, id);
        const LRESULT entry = SendMessageW(box, CB_GETCURSEL, 0, 0);
        return entry < 0 ? -1 : int32_t(SendMessageW(box, CB_GETITEMDATA, WPARAM(entry), 0));
    };
    if (const int32_t colour = itemData(kColour); colour != -1) a.colour = colour;
    if (const int32_t colour = itemData(kBackground); colour != -1) a.backgroundColour = colour;
    a.autosize = autosize ? 1 : 0;
    if (IsWindowEnabled(GetDlgItem(page, kAlignment))) {
        const std::u16string name = BGRChosenName(GetDlgItem(page, kAlignment));
        for (int32_t v : {0, 1, 2})
            if (loaded(int16_t(kAlignmentNames + v)) == name) a.horizontalAlignment = v;
    }
    if (IsWindowEnabled(GetDlgItem(page, kRotation))) {
        const int32_t escapement = escapementOfName(BGRChosenName(GetDlgItem(page, kRotation)));
        if (escapement >= 0) a.font.lfEscapement = escapement;
    }
    BGR_SetDisplayAttributes(g, n, &a);
    return 0;
}

void chooseText(HWND page, BGRPageContext* context) {
    HWND list = GetDlgItem(page, kTexts);
    const LRESULT entry = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (entry < 0) return;
    // LB_GETTEXT writes a terminating null, which the reported length leaves out. The string gets
    // one extra place for it, removed again below so that it does not count as part of the name.
    std::u16string name(size_t(SendMessageW(list, LB_GETTEXTLEN, WPARAM(entry), 0)) + 1, u'\0');
    SendMessageW(list, LB_GETTEXT, WPARAM(entry), reinterpret_cast<LPARAM>(name.data()));
    name.pop_back();
    const int32_t n = BGREnumValue(BGREnum::TextObject, name.c_str());
    if (n == kBGRUndefined || n == context->textNumber) return;
    // store writes to the text in context->textNumber, so it must run before that number changes;
    // otherwise the fields of the old text would land in the new one.
    if (const int failed = store(page, context)) {
        BGRPostInvalidEntry(page, context, failed);
        return;
    }
    context->textNumber = n;
    loadQuietly(page, context);
}

void autosizeClicked(HWND page, BGRPageContext* context) {
    const bool on = IsDlgButtonChecked(page, kAutosize) == BST_CHECKED;
    // The flag goes into the working copy at once instead of waiting for store, since showHeight
    // and drawSample both ask the working copy for the font height.
    if (BGRText* text = context->workingCopy->TextObject(context->textNumber)) text->autosize = on ? 1 : 0;
    context->workingCopy->MarkChanged();
    context->attributes.autosize = on ? 1 : 0;
    if (on) {
        showHeight(page, context);
    } else {
        // The box keeps the height last computed, which becomes the starting point for the user's
        // own size.
        EnableWindow(GetDlgItem(page, kHeight), TRUE);
        EnableWindow(GetDlgItem(page, kHeightLabel), TRUE);
    }
    changed(page, context);
}

void formatsPressed(HWND page, BGRPageContext* context) {
    HMODULE library = LoadLibraryW(kFormatLibrary);
    if (!library) {
        const std::u16string message = loaded(kLibraryError) + kFormatLibrary;
        MessageBoxW(nullptr, message.c_str(), loaded(kLibraryTitle).c_str(), MB_OK);
        return;
    }
    BGRGraph* g = context->workingCopy;
    if (auto ask = reinterpret_cast<FormatDialog>(reinterpret_cast<void (*)()>(GetProcAddress(library, "shFormatDlg")))) {
        const std::u16string current = BGRControlText(page, kFormat);
        // A null answer means no format was chosen. Otherwise the string came from the graph's
        // heap and is this function's to free, after the control and the working copy have been
        // given it.
        if (char16_t* chosen = ask(GetParent(page), context->request->hostContext, g->heap, g->group, u"Graph",
                                   current.c_str(), formatKind(context->formatType))) {
            SetWindowTextW(GetDlgItem(page, kFormat), chosen);
            BGRSetTextFormat(g, context->textNumber, chosen);
            zvshrPoolFree(g->heap, chosen);
            changed(page, context);
        }
    }
    FreeLibrary(library);
}

void morePressed(HWND page, BGRPageContext* context) {
    HWND anchor = context->workingCopy->expressionAnchor;
    if (!anchor) return;
    const std::u16string title = loaded(kMessageTitle) + pfWindowText(page) + u"'";
    tfGraphModify(anchor, title.c_str());
    std::u16string current = BGRControlText(page, kExpression);
    // The pointer goes in and out: it starts at the local buffer, and the dialog may replace it
    // with a block of its own. The comparison below tells the two apart, so only the dialog's
    // block is freed, and only after its last use.
    char16_t* text = current.data();
    if (!tfGraphExpressionDialog(anchor, GetParent(page), &text)) return;
    SetDlgItemTextW(page, kExpression, text);
    BGRSetTextExpression(context->workingCopy, context->textNumber, text);
    if (text != current.data()) tfGraphFreeBlock(anchor, text);
    changed(page, context);
}

void command(HWND page, BGRPageContext* context, int id, int code) {
    BGRGraph* g = context->workingCopy;
    switch (id) {
    case BGR_INVALID_ENTRY_COMMAND: return;
    case kRedrawSample:
        if (HWND sample = GetDlgItem(page, kSample)) {
            // No background erase is asked for, because drawSample fills the whole area itself.
            // UpdateWindow then paints at once.
            InvalidateRect(sample, nullptr, FALSE);
            UpdateWindow(sample);
        }
        return;
    case kTexts:
        if (code == LBN_SELCHANGE) chooseText(page, context);
        return;
    case kColour:
    case kBackground:
        if (code == CBN_SELCHANGE) changed(page, context);
        return;
    case kUnderline:
        if (code == BN_CLICKED) changed(page, context);
        return;
    case kAutosize:
        if (code == BN_CLICKED) autosizeClicked(page, context);
        return;
    case kExpression:
        if (code != EN_UPDATE) return;
        // The result is ignored here because an expression is often incomplete while it is being
        // typed. store is the place that reports one that is refused.
        BGRSetTextExpression(g, context->textNumber, BGRControlText(page, kExpression).c_str());
        loadFormats(page, context);
        changed(page, context);
        return;
    case kFormats:
        if (code == BN_CLICKED) formatsPressed(page, context);
        return;
    case kMore:
        if (code == BN_CLICKED) morePressed(page, context);
        return;
    default: break;
    }
    if (id == kFormat && code == CBN_EDITCHANGE) {
        BGRSetTextFormat(g, context->textNumber, BGRControlText(page, kFormat).c_str());
        changed(page, context);
    } else if (code == CBN_SELCHANGE &&
               (id == kAlignment || id == kRotation || id == kFormat || id == kFont || id == kStyle || id == kHeight)) {
        HWND box = GetDlgItem(page, id);
        // CBN_SELCHANGE arrives before the edit field shows the new entry. Writing the chosen name
        // now lets code that reads the control's text see the new value.
        SetWindowTextW(box, BGRChosenName(box).c_str());
        if (id == kFont) zvshrFontListFillSizes(GetDlgItem(page, kHeight));
        if (id == kFormat) BGRSetTextFormat(g, context->textNumber, BGRChosenName(box).c_str());
        changed(page, context);
    }
}

intptr_t notify(HWND page, BGRPageContext* context, LPARAM lParam) {
    const int code = BGRSheetNotification(lParam);
    if (code == PSN_SETACTIVE) {
        // The page reloads each time it becomes active, so it shows what the working copy holds at
        // that moment.
        loadQuietly(page, context);
    } else if (code == PSN_KILLACTIVE || code == PSN_APPLY) {
        if (const int failed = store(page, context)) {
            BGRPostInvalidEntry(page, context, failed);
            return 1;
        }
        if (code == PSN_APPLY) {
            BGRGraph* real = context->request->graph;
            // All nine texts are copied, not just the one shown, because texts edited earlier were
            // stored in the working copy alone. A text whose attributes cannot be read is skipped.
            for (int32_t n = 1; n <= 9; ++n) {
                BGRDisplayAttributes a{};
                if (BGR_GetDisplayAttributes(context->workingCopy, n, &a) >= 0) BGR_SetDisplayAttributes(real, n, &a);
            }
            BGR_DestroyExpressionAnchor(real);
            BGRPageApplied(page, context);
        }
    } else if (code == PSN_HELP) {
        BGRShowDialogHelp(context->request->hostContext, BGR_HELP_TEXT_PAGE);
    }
    return 0;
}

intptr_t init(HWND page, LPARAM lParam) {
    const auto* description = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
    // The sheet passes its page description, whose own lParam carries the page record. Without a
    // record or a working copy no context is made and the page ends with -1.
    const auto* record = description ? reinterpret_cast<const BGRPageRecord*>(description->lParam) : nullptr;
    BGRPageContext* context = record && record->workingCopy ? BGRPageContextCreate(page, record->request) : nullptr;
    if (!context) {
        EndDialog(page, -1);
        return 1;
    }
    // These fields must be set before the loading below: load finds the graph and the text through
    // them, and the font box needs the font list.
    context->selector = record->selector;
    context->workingCopy = record->workingCopy;
    context->textNumber = textOfSelector(record->selector);
    context->sampleId = kSample;
    context->fontList = zvshrFontListCreate();
    zvshrFontListFillCombo(context->fontList, GetDlgItem(page, kFont));
    BGRFillFontStyles(GetDlgItem(page, kStyle), BGRBoxKind::Combo);
    zvshrColorComboInit(GetDlgItem(page, kColour), 0);
    zvshrColorComboInit(GetDlgItem(page, kBackground), 1);
    loadQuietly(page, context);
    HWND sample = GetDlgItem(page, kSample);
    // The sample's own window procedure is kept, so that it can still handle the messages and be
    // put back in destroy.
    context->sampleProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(sample, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BGR_TextSampleWindowProc)));
    SendMessageW(GetParent(page), PSM_UNCHANGED, reinterpret_cast<WPARAM>(page), 0);
    return 1;
}

void destroy(HWND page, BGRPageContext* context) {
    // A dialog gets WM_DESTROY while its children still exist, so the sample gets its own
    // procedure back before the context is freed. The context goes last, since the steps before it
    // still read the working copy and the font list.
    if (context->sampleProc)
        SetWindowLongPtrW(GetDlgItem(page, kSample), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(context->sampleProc));
    freeCopies(context);
    zvshrFontListDestroy(context->fontList);
    BGRPageContextFree(page);
}

intptr_t ownerDrawn(HWND page, BGRPageContext* context, uint32_t message, int id, LPARAM lParam) {
    if (id != kColour && id != kBackground && id != kFont) return 0;
    if (message == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (id == kFont) zvshrFontListDrawItem(context->fontList, item);
        else zvshrColorComboDrawItem(item);
        return 1;
    }
    auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    if (id != kFont) {
        zvshrColorComboMeasureItem(page, item);
        return 1;
    }
    HDC dc = GetDC(page);
    // The item size comes from the font the page really uses. The previous font is selected again
    // before the device context is released.
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(page, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(page, dc);
    zvshrFontListMeasureItem(context->fontList, item, metrics.tmAveCharWidth, metrics.tmHeight);
    return 1;
}

// Draws the current text's value as the graph would, from the page's controls.
void drawSample(HWND page, BGRPageContext* context, HDC dc, int width, int height) {
    BGRGraph* g = context->workingCopy;
    const int32_t n = context->textNumber;
    std::u16string label;
    if (!g->expressionAnchor || !BGRLabelValue(g, n, &label)) return;
    // The record gives the starting values, and the controls then override them, so the sample
    // also shows edits that have not been stored yet.
    const BGRDisplayAttributes& a = context->attributes;
    LOGFONTW font{};
    font.lfHeight = a.font.lfHeight;
    font.lfWeight = a.font.lfWeight;
    font.lfItalic = a.font.lfItalic;
    font.lfCharSet = a.font.lfCharSet;
    std::u16string face = BGRChosenName(GetDlgItem(page, kFont));
    if (face.empty()) face = a.font.lfFaceName;
    // The structure starts zeroed and at most 31 of its 32 places are filled, so the name stays
    // terminated.
    face.copy(font.lfFaceName, std::min(face.size(), size_t(31)));
    int32_t weight = 400;
    uint8_t italic = 0;
    readStyle(page, weight, italic);
    font.lfWeight = weight;
    font.lfItalic = italic;
    if (IsDlgButtonChecked(page, kAutosize) == BST_CHECKED) {
        font.lfHeight = BGR_GetFontHeight(g, n);
    } else {
        BOOL ok = FALSE;
        const int points = int(GetDlgItemInt(page, kHeight, &ok, TRUE));
        if (ok && points != 0) font.lfHeight = -MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
    }
    font.lfUnderline = IsDlgButtonChecked(page, kUnderline) == BST_CHECKED ? 1 : 0;
    const int32_t escapement = escapementOfName(BGRChosenName(GetDlgItem(page, kRotation)));
    font.lfEscapement = font.lfOrientation = escapement < 0 ? 0 : escapement;

    auto itemData = [&](int id, int32_t fallback) {
        HWND box = GetDlgItem(page, id);
        const LRESULT entry = SendMessageW(box, CB_GETCURSEL, 0, 0);
        return entry < 0 ? fallback : int32_t(SendMessageW(box, CB_GETITEMDATA, WPARAM(entry), 0));
    };
    const COLORREF text = COLORREF(BGRResolveColor(itemData(kColour, a.colour)) & 0xFFFFFF);
    const int32_t background = BGRResolveColor(itemData(kBackground, a.backgroundColour));
    // A transparent background has no colour of its own to show, so the sample paints it light
    // grey.
    const COLORREF fill = (background & kTransparentBit) ? kTransparentShown : COLORREF(background & 0xFFFFFF);

    // e is about the height times the cosine of 45 degrees and d is half of that, the offsets
    // slanted text needs. A height of 20 gives d = 7 and e = 14.
    const int h = std::abs(font.lfHeight), d = 7 * h / 20, e = 7 * h / 10;
    const std::u16string alignName = BGRChosenName(GetDlgItem(page, kAlignment));
    // Centred is the default, and it also covers the automatic entry of texts 5 and above, which
    // matches neither name.
    int align = 1;
    if (alignName == loaded(kAlignmentNames)) align = 0;
    else if (alignName == loaded(kAlignmentNames + 2)) align = 2;
    int x = align == 0 ? 5 : align == 2 ? width - 5 : width / 2;
    int y = (height - h) / 2;
    uint32_t flags = BGRTextAlignFlags(align, 0);
    switch (font.lfEscapement) {
    // Text at 270 degrees runs down with its tops to the right, so it starts half a height right
    // of the centre; at 90 degrees it is the reverse. A width of 200 and a height of 20 give x =
    // 110 and x = 90.
    case 2700: y = height / 2; x = (width + h) / 2; break;
    case 900: y = height / 2; x = (width - h) / 2; break;
    case 450:
        // Text at 45 degrees climbs to the right. Centred text is moved left by e and up by d, so
        // 200 by 40 with a height of 20 starts at 86, 13. Right-aligned text ends near the top
        // edge, and left-aligned text starts near the bottom.
        if (align == 1) { x = width / 2 - e; y = height / 2 - d; }
        else if (align == 2) { y = 5; flags = BGRTextAlignFlags(2, 1); }
        else y = height - d - 5;
        break;
    case 3150:
        if (align == 1) { x = width / 2 + d; y = height / 2 - d; }
        else if (align == 0) { y = 5; flags = BGRTextAlignFlags(2, 1); }
        else y = height - d - 5;
        break;
    default: break;
    }
    const int mode = SetBkMode(dc, OPAQUE);
    const COLORREF oldText = SetTextColor(dc, text), oldBack = SetBkColor(dc, fill);
    const UINT oldAlign = SetTextAlign(dc, flags);
    HBRUSH brush = CreateSolidBrush(fill);
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    HFONT made = CreateFontIndirectW(&font);
    HGDIOBJ previous = SelectObject(dc, made);
    TextOutW(dc, x, y, label.c_str(), int(label.size()));
    // The font is deselected before it is deleted, because GDI does not delete a font while it is
    // selected. The other saved settings are then restored, so the device context is left as it
    // was found.
    SelectObject(dc, previous);
    DeleteObject(made);
    SetTextAlign(dc, oldAlign);
    SetBkColor(dc, oldBack);
    SetTextColor(dc, oldText);
    SetBkMode(dc, mode);
}

} // namespace

intptr_t BGR_TextSampleWindowProc(HWND window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    HWND page = GetParent(window);
    BGRPageContext* context = BGRPageContextOf(page);
    if (!context || !context->workingCopy) return 0;
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        RECT client;
        GetClientRect(window, &client);
        IntersectClipRect(dc, 0, 0, client.right, client.bottom);
        // Raises the sample above its sibling controls without moving or resizing it.
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        drawSample(page, context, dc, client.right, client.bottom);
        SelectClipRgn(dc, nullptr);
        EndPaint(window, &ps);
    }
    // WM_PAINT is passed on too. EndPaint has already validated the window, so the control's own
    // procedure finds no area left to paint over the sample.
    return context->sampleProc ? CallWindowProcW(context->sampleProc, window, message, wParam, lParam)
                               : DefWindowProcW(window, message, wParam, lParam);
}

intptr_t ZVBGraphTextDlgProc(HWND page, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // This message comes before the context lookup because init creates the context. Messages that
    // arrive before it exists or after destroy has freed it are answered with 0.
    if (message == WM_INITDIALOG) return init(page, lParam);
    BGRPageContext* context = BGRPageContextOf(page);
    if (!context || !context->workingCopy) return 0;
    switch (message) {
    case WM_DESTROY: destroy(page, context); return 0;
    case WM_MEASUREITEM:
    case WM_DRAWITEM: return ownerDrawn(page, context, message, int(wParam), lParam);
    case WM_NOTIFY: return notify(page, context, lParam);
    case WM_COMMAND:
        // The invalid-entry command posted after a failed store is taken here with its whole
        // wParam, so command only ever ignores that id.
        if (LOWORD(wParam) == BGR_INVALID_ENTRY_COMMAND) BGRHandleInvalidEntry(page, context, wParam);
        else command(page, context, LOWORD(wParam), HIWORD(wParam));
        return 0;
    default: return 0;
    }
}

namespace {

PFDialogTemplate textPageTemplate() {
    PFDialogTemplate t = BGRPageTemplate(u"Graph Text", 288, 188);
    // The height of a drop-down box in this template covers its opened list, which is why boxes of
    // one line are given 40 to 80 units.
    const DWORD list = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    // A simple combo box keeps its list open below an editable field, so the page can show a face,
    // style or size that the list does not contain.
    const DWORD simple = WS_TABSTOP | WS_VSCROLL | CBS_SIMPLE;
    const DWORD colours = list | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
    const DWORD check = WS_TABSTOP | BS_AUTOCHECKBOX;
    t.items = {
        {u"STATIC", u"&Text Object:", -1, SS_LEFT, 0, 7, 5, 80, 9},
        {u"listbox", u"", kTexts, WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY, 0, 7, 15, 80, 60},
        {u"STATIC", u"Fo&nt:", -1, SS_LEFT, 0, 97, 5, 80, 9},
        {u"combobox", u"", kFont, simple | CBS_OWNERDRAWFIXED | CBS_SORT | CBS_HASSTRINGS, 0, 97, 15, 80, 60},
        {u"STATIC", u"Font St&yle:", -1, SS_LEFT, 0, 186, 5, 50, 9},
        {u"combobox", u"", kStyle, simple, 0, 186, 15, 41, 50},
        {u"STATIC", u"&Height", kHeightLabel, SS_LEFT, 0, 240, 5, 35, 9},
        {u"combobox", u"", kHeight, simple, 0, 240, 15, 35, 48},
        {u"button", u"&Underline", kUnderline, check, 0, 186, 66, 44, 12},
        {u"button", u"Auto&size", kAutosize, check, 0, 240, 66, 44, 12},
        {u"STATIC", u"A&lignment:", -1, SS_LEFT, 0, 7, 81, 80, 9},
        {u"combobox", u"", kAlignment, list, 0, 7, 91, 80, 40},
        {u"STATIC", u"&Rotation:", -1, SS_LEFT, 0, 7, 108, 80, 9},
        {u"combobox", u"", kRotation, list, 0, 7, 118, 80, 52},
        {u"STATIC", u"Text &Color:", -1, SS_LEFT, 0, 7, 136, 80, 9},
        {u"combobox", u"", kColour, colours, 0, 7, 146, 80, 80},
        {u"STATIC", u"&Background Color:", -1, SS_LEFT, 0, 7, 167, 80, 9},
        {u"combobox", u"", kBackground, colours, 0, 7, 177, 80, 80},
        {u"STATIC", u"Display &Expression:", -1, SS_LEFT, 0, 97, 136, 135, 9},
        {u"edit", u"", kExpression, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 97, 146, 135, 12},
        {u"STATIC", u"&Display Format:", -1, SS_LEFT, 0, 97, 167, 135, 9},
        {u"combobox", u"", kFormat, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0, 97, 177, 135, 80},
        {u"button", u"&More...", kMore, WS_TABSTOP | BS_PUSHBUTTON, 0, 238, 145, 40, 14},
        {u"button", u"&Formats...", kFormats, WS_TABSTOP | BS_PUSHBUTTON, 0, 238, 176, 40, 14},
        {u"button", u"Sample", kSampleBox, BS_GROUPBOX, 0, 97, 87, 181, 43},
        {u"STATIC", u"", kSample, SS_LEFT, 0, 105, 101, 165, 22},
    };
    return t;
}

// Set when the engine is loaded, before any graph exists.
const bool templatePlaced = [] {
    // The constant exists to run this call while the module's static objects are being
    // initialised. The template is registered under the same module instance and id that are used
    // to look it up.
    pfRegisterDialogTemplate(tfModuleInstance(), BGR_DIALOG_TEXT_PAGE, textPageTemplate());
    return true;
}();

} // namespace
