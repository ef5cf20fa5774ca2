/*
 * The accessible children of a control: the base class answers for any layout
 * object; the classes below it answer for buttons, computed fields, texts and the
 * columns of each edit style. Attributes are evaluated for the child's row with the
 * report's evaluation row set to it and put back afterwards.
 */
#include "com/child_accessible.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/message_lookup.h"
#include "com/tabulaform_accessible.h"
#include "control/child_windows.h"
#include "control/control_object.h"
#include "control/drop_down_find.h"
#include "expr/attr_eval.h"
#include "host/shr/heap.h"
#include "host/shr/live_registry.h"
#include "model/band_record.h"
#include "model/editor_slots.h"
#include "model/object_record.h"
#include "model/paint_service_face.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "paint/edit_item_look.h"
#include "paint/item_text.h"
#include "paint/layout/layout_scale.h"
#include "paint/layout/object_bounds.h"
#include "paint/radio_layout.h"
#include "paint/view_geometry.h"
#include "platform/message_loop.h"
#include "platform/paint.h"
#include "platform/recorded_stubs.h"
#include "platform/window.h"
#include "rows/code_table.h"
#include "rows/report_eval.h"
#include "rows/row_operations.h"

// QueryInterface lists this id beside IDispatch and IAccessible and answers it with the same face.
// Callers compare all sixteen bytes, so changing one makes their query fail.
const IID IID_IZV_TF_ChildAccessible = {0xA05B4F27, 0x3B3C, 0x4178, {0x9B, 0x5D, 0x7E, 0x79, 0x6D, 0xA1, 0x93, 0x9F}};

namespace {

// A column with this tab sequence is reported as protected by get_accState even when its protect
// attribute evaluates to 0 or is absent.
constexpr uint16_t kNoTabStop = 32766;
// The edit-style options that make an item read-only.
constexpr uint32_t kEditMaskReadOnly = 0x10000000, kDisplayOnly = 0x200000;
// String resource ids. The first is the text put before a mnemonic or accelerator character to
// form a shortcut. The others name default actions: press for buttons, check and uncheck for check
// boxes (check for radio buttons too), open and close for drop-down items, select for their
// elements.
constexpr int16_t kStringAlt = 374, kStringPress = 375, kStringCheck = 376, kStringUncheck = 377,
                  kStringOpen = 378, kStringClose = 379, kStringSelect = 380;

// Stricter than the tests in the drop-down classes: a variant that is not VT_I4 does not count as
// the child itself here, while those classes treat it as the item.
bool isSelf(const VARIANT& v) { return v.vt == VT_I4 && v.lVal == CHILDID_SELF; }

std::u16string loadString(int16_t id) {
    char16_t buffer[256];
    tfLoadString(id, buffer, 256);
    return buffer;
}

// The report's evaluation row set to the child's row while the scope lives.
class EvaluationRow {
public:
    // The old row is read while the members are initialised, before the body overwrites it. With
    // currentRow 7 and a child in row 3, evaluation sees 3 and the destructor puts 7 back. Nested
    // scopes unwind in reverse order, so the outermost value survives.
    EvaluationRow(TFReportRecord* record, int32_t row) : record_(record), saved_(record->currentRow) {
        record->currentRow = row;
    }
    // Writes through the stored pointer, so the record must outlive the scope. Code that can
    // destroy the report, such as a sent message, has to run after the scope has ended.
    ~EvaluationRow() { record_->currentRow = saved_; }
    // A copy would put the saved row back a second time, at the end of its own life, and could
    // overwrite a row set in between.
    EvaluationRow(const EvaluationRow&) = delete;
    EvaluationRow& operator=(const EvaluationRow&) = delete;

private:
    TFReportRecord* record_;
    int32_t saved_;
};

// The accessible name, description and role attributes of the kinds that have them.
struct AccessibleTrio {
    // Null pointers and role 0 stand for "not given": evalText turns a null attribute into an
    // empty text, and get_accRole replaces role 0 by the role of the object's kind.
    TFAttrValue* name = nullptr;
    TFAttrValue* description = nullptr;
    int32_t role = 0;
};

// The cast is unchecked: Record must be the type that belongs to object->kind, or the three fields
// are read from the wrong offsets. The overload below makes that match.
template <class Record>
AccessibleTrio trioOf(TFObjectRecord* object) {
    auto* r = reinterpret_cast<Record*>(object);
    return {r->accessibleName, r->accessibleDescription, r->accessibleRole};
}

// Kinds without a case get the empty trio, so callers need no test of their own. A new kind with
// accessible attributes must be added here, or its attributes are ignored without an error.
AccessibleTrio trioOf(TFObjectRecord* object) {
    switch (object->kind) {
    case TF_OBJ_COLUMN: return trioOf<TFColumnRecord>(object);
    case TF_OBJ_COMPUTE: return trioOf<TFComputeRecord>(object);
    case TF_OBJ_TEXT: return trioOf<TFTextRecord>(object);
    case TF_OBJ_BUTTON: return trioOf<TFButtonRecord>(object);
    default: return {};
    }
}

// The scope is set before the attribute report is built and ends after it, since locals are
// destroyed in reverse. The returned string is a copy made while both still live, so it does not
// depend on the evaluator's buffer. A null attribute and a null result both give an empty text.
std::u16string evalText(TFReportRecord* record, int32_t row, TFAttrValue* attr) {
    if (!attr) return {};
    EvaluationRow scope(record, row);
    TFRecordAttrReport attrs(record, row);
    const char16_t* text = tfEvalAttrString(attrs.get(), attr);
    return text ? text : u"";
}

// Unlike evalText this does not test the attribute for null. Its callers test the pointer first
// and so choose what a missing attribute means.
int32_t evalLong(TFReportRecord* record, int32_t row, TFAttrValue* attr) {
    EvaluationRow scope(record, row);
    TFRecordAttrReport attrs(record, row);
    return tfEvalAttrLong(attrs.get(), attr);
}

// An unchecked cast that holds only for objects of kind TF_OBJ_COLUMN. Code that can meet other
// kinds must test the kind first, as TestItem and baseRole do.
TFColumnRecord* columnOf(TFObjectRecord* object) { return reinterpret_cast<TFColumnRecord*>(object); }

// The column's editor slot: its drop-down window and child report; null without one.
const TFEditorSlot* slotOf(const TFReportRecord* record, const TFColumnRecord* column) {
    // A negative slot number means the column has no slot, as does one past the end of the list.
    // It is tested before the conversion to size_t, which would turn it into a huge number.
    if (!record->editorSlots || column->editorSlot < 0 || size_t(column->editorSlot) >= record->editorSlots->slots.size())
        return nullptr;
    return &record->editorSlots->slots[size_t(column->editorSlot)];
}

bool dropDownShown(const TFReportRecord* record, const TFColumnRecord* column) {
    // The result decides whether the default action of a drop-down item is called open or close. A
    // slot without a window counts as closed.
    const TFEditorSlot* slot = slotOf(record, column);
    return slot && slot->dropDown && IsWindowVisible(slot->dropDown);
}

// The states of drop-down element k (from 1): selected when it is the open list's
// selection, invisible while the list is closed and another entry is selected.
LONG elementState(const TFReportRecord* record, const TFColumnRecord* column, LONG k) {
    const TFEditorSlot* slot = slotOf(record, column);
    if (!slot || !slot->dropDown) return 0;
    // The list counts from 0 and elements from 1, so element 3 is compared with selection 2. A
    // negative selection matches no element, because get_accState lets only k from 1 upwards
    // through.
    const int16_t selected = int16_t(SendMessageW(slot->dropDown, TF_LB_SELECTED, 0, 0));
    const bool shown = IsWindowVisible(slot->dropDown) != 0;
    // The selected entry stays visible when the list is closed, since the item itself still shows
    // it, but it carries the selected state only while the list is open.
    if (selected == k - 1) return shown ? STATE_SYSTEM_SELECTED : 0;
    return shown ? 0 : STATE_SYSTEM_INVISIBLE;
}

std::vector<TFCodeEntry> valueListOf(const TFReportRecord* record, const TFColumnRecord* column) {
    const TFTableBlock* table = record->table;
    // Descriptor 0 is left out: with a descriptorCount of 5, ids 1 to 4 are accepted. Any other
    // id, or a report without a table, gives an empty list, which callers take as a column without
    // entries.
    if (!table || column->columnId < 1 || column->columnId >= table->descriptorCount) return {};
    return tfCodeTableEntries(table->columns[column->columnId].values);
}

// The answer for an accessible name: the attribute when it is not empty, else the
// fallback text, else the object's name.
HRESULT nameAnswer(TFReportRecord* record, int32_t row, TFObjectRecord* object, const std::u16string& fallback,
                   BSTR* out) {
    // For a button without an accessible name whose caption is "&Save", the attribute is empty,
    // the fallback passed in is "Save", and that is the answer. The object's own name is reached
    // only when both are empty.
    std::u16string name = evalText(record, row, trioOf(object).name);
    if (name.empty()) name = fallback;
    if (name.empty() && object->name) name = object->name;
    // S_FALSE leaves *out as it was, so the caller must have set it before.
    if (name.empty()) return S_FALSE;
    *out = SysAllocStringLen(name.data(), uint32_t(name.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

// The marker is removed only when the text has exactly one "&" with a character after it. "E&xit"
// gives "Exit"; "Save&" and "A && B" come back unchanged, because a trailing or repeated "&" marks
// no mnemonic here.
std::u16string tfMnemonicName(const std::u16string& text) {
    const size_t amp = text.find(u'&');
    if (amp == std::u16string::npos || amp + 1 >= text.size() || text.find(u'&', amp + 1) != std::u16string::npos)
        return text;
    return text.substr(0, amp) + text.substr(amp + 1);
}

// Uses the same condition as tfMnemonicName, so a text whose marker is removed from the name is
// also one that yields a shortcut. "E&xit" gives the Alt text followed by "x", with the letter's
// case kept. Change both functions together.
std::u16string tfMnemonicShortcut(const std::u16string& text) {
    const size_t amp = text.find(u'&');
    if (amp == std::u16string::npos || amp + 1 >= text.size() || text.find(u'&', amp + 1) != std::u16string::npos)
        return {};
    char16_t alt[12];
    tfLoadString(kStringAlt, alt, 12);
    return std::u16string(alt) + text[amp + 1];
}

// Announces the child under the window, OBJID_CLIENT and its id. LastRelease sends the matching
// destroy event with the same three values, so window_ and id_ must not change in between. The id
// is also the child's position for the parent in accNavigate.
TFChildAccessible::TFChildAccessible(HWND window, TFObjectRecord* object, int32_t band, int32_t row, int32_t id,
                                     TFTabulaformAccessible* parent)
    : window_(window), object_(object), band_(band), row_(row), id_(id), parent_(parent) {
    NotifyWinEvent(EVENT_OBJECT_CREATE, window_, OBJID_CLIENT, id_);
}

void TFChildAccessible::LastRelease() { NotifyWinEvent(EVENT_OBJECT_DESTROY, window_, OBJID_CLIENT, id_); }

// The dynamic_cast yields null for an accessible object of another class, so callers can pass a
// foreign IAccessible and must test the result.
TFChildAccessible* TFChildAccessible::Of(IAccessible* accessible) {
    return dynamic_cast<TFChildAccessible*>(PFAccessibleObject::Of(accessible));
}

// The record is looked up from the window at each call and not kept, because a client may hold
// this child longer than the report lives. Methods that use the record test it for null first, and
// ask again after an operation that may have closed the report.
TFReportRecord* TFChildAccessible::liveRecord() const {
    return tfAccessibleLiveRecord(window_);
}

// An empty text is no error: S_FALSE tells the client there is nothing to report and leaves *out
// untouched. SysAllocStringLen hands over a string the client must free, and null from it means
// memory ran out.
HRESULT TFChildAccessible::answerText(const std::u16string& text, BSTR* out) {
    if (text.empty()) return S_FALSE;
    *out = SysAllocStringLen(text.data(), uint32_t(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT TFChildAccessible::QueryInterface(REFIID iid, void** out) {
    return pfQueryInterface(face(), iid, out, {&IID_IDispatch, &IID_IAccessible, &IID_IZV_TF_ChildAccessible});
}

HRESULT TFChildAccessible::get_accParent(IDispatch** parent) {
    if (!parent) return E_INVALIDARG;
    *parent = nullptr;
    if (!parent_) return E_FAIL;
    // The caller receives its own reference and must release it, as COM asks of out parameters.
    // Without this AddRef the caller's Release would take away a reference that belongs to someone
    // else.
    parent_->AddRef();
    *parent = pfAsDispatch(parent_->face());
    return S_OK;
}

HRESULT TFChildAccessible::get_accName(VARIANT child, BSTR* name) {
    if (!name) return E_INVALIDARG;
    *name = nullptr;
    if (!isSelf(child)) return S_FALSE;
    if (!liveRecord()) return E_FAIL;
    return answerText(object_->name ? object_->name : u"", name);
}

LONG TFChildAccessible::baseRole() const {
    switch (object_->kind) {
    case TF_OBJ_BITMAP:
    case TF_OBJ_GRAPH: return ROLE_SYSTEM_GRAPHIC;
    case TF_OBJ_COMPUTE: return ROLE_SYSTEM_TEXT;
    case TF_OBJ_TEXT: return ROLE_SYSTEM_STATICTEXT;
    case TF_OBJ_TABLEBLOB:
    case TF_OBJ_REPORT:
    case TF_OBJ_OLE: return ROLE_SYSTEM_WINDOW;
    case TF_OBJ_BUTTON: return ROLE_SYSTEM_PUSHBUTTON;
    case TF_OBJ_GROUPBOX: return ROLE_SYSTEM_GROUPING;
    case TF_OBJ_COLUMN: {
        const uint32_t style = columnOf(object_)->editStyle;
        // The first matching bit decides, so the order counts: a style with both the drop-down
        // list and the edit bit is a combo box, not a text. A column with none of these bits gets
        // 0, which get_accRole turns into S_FALSE.
        if (style & TF_STYLE_DDLB) return ROLE_SYSTEM_COMBOBOX;
        if (style & TF_STYLE_CHECKBOX) return ROLE_SYSTEM_CHECKBUTTON;
        if (style & TF_STYLE_RADIO) return ROLE_SYSTEM_RADIOBUTTON;
        if (style & TF_STYLE_DDTF) return ROLE_SYSTEM_DROPLIST;
        if (style & (TF_STYLE_EDIT | TF_STYLE_EDITMASK | TF_STYLE_INKEDIT)) return ROLE_SYSTEM_TEXT;
        return 0;
    }
    default: return 0;
    }
}

HRESULT TFChildAccessible::get_accRole(VARIANT, VARIANT* role) {
    if (!role) return E_INVALIDARG;
    // Cleared before the report is looked up, so the caller can read and clear the variant after a
    // failure too.
    VariantInit(role);
    if (!liveRecord()) return E_FAIL;
    // The accessible role is a plain number in the record, not an evaluated attribute, so it is
    // the same for each row. Any value but 0 wins over the role derived from the kind.
    int32_t answer = trioOf(object_).role;
    if (!answer) answer = baseRole();
    if (!answer) return S_FALSE;
    *role = pfVariantI4(answer);
    return S_OK;
}

// An object hidden by its attribute is only invisible; one that is shown but scrolled away is
// invisible and off-screen. The view is not examined for a hidden object, so it does not get the
// off-screen state even when it also lies outside the window.
LONG TFChildAccessible::baseState(TFReportRecord* record) {
    LONG state = 0;
    // An object without a visible attribute is visible, as it is everywhere else.
    if (object_->visible && evalLong(record, row_, object_->visible) == 0) {
        state = STATE_SYSTEM_INVISIBLE;
    } else {
        const TFTableBlock* table = record->table;
        // A cheap test by row number that spares the geometry: with visible rows 10 to 20, a
        // detail child in row 9 is out of view at once. Objects in other bands skip it, since
        // their row says nothing about scrolling.
        const bool rowOutOfView =
            band_ == TF_ACC_DETAIL && table && (row_ < table->firstVisibleRow || row_ > table->lastVisibleRow);
        // TestInView also answers S_FALSE when the child has no location, so an object the layout
        // cannot place is reported off-screen.
        if (rowOutOfView || TestInView() == S_FALSE) state = STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
    }
    if (object_->flags & TF_OBJF_RESIZEABLE) state |= STATE_SYSTEM_SIZEABLE;
    return state;
}

HRESULT TFChildAccessible::get_accState(VARIANT, VARIANT* state) {
    if (!state) return E_INVALIDARG;
    *state = pfVariantI4(0);
    TFReportRecord* record = liveRecord();
    if (!record) return E_FAIL;
    state->lVal = baseState(record);
    return S_OK;
}

// An empty variant with S_OK means that nothing here has the focus. Column children override this
// and answer for the current item.
HRESULT TFChildAccessible::get_accFocus(VARIANT* focus) {
    if (!focus) return E_INVALIDARG;
    VariantInit(focus);
    return S_OK;
}

HRESULT TFChildAccessible::get_accSelection(VARIANT* selection) {
    if (selection) VariantInit(selection);
    return S_FALSE;
}

namespace {

// The document top of a group header or trailer band the layout stacked around the
// row; false when it stacked none of that band there.
bool groupBandTop(const TFReportRecord* record, int32_t row, int32_t kind, const TFBandRecord* band, int64_t* top) {
    // A slot is recognised by the address of its band, not by a level number. Its top is a 64-bit
    // document position, which accLocation converts to a client position.
    auto match = [&](const TFGroupBandSlot& slot) {
        if (slot.band != band) return false;
        *top = slot.top;
        return true;
    };
    // Every kind but the group header is taken for a trailer, so the caller must pass one of the
    // two group kinds, as accLocation does.
    return kind == TF_ACC_GROUP_HEADER ? tfWalkGroupHeaders(record, row, tfPaintScale(record), match)
                                       : tfWalkGroupTrailers(record, row, 0, match);
}

}  // namespace

HRESULT TFChildAccessible::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT) {
    PFAccessibleObject::accLocation(left, top, width, height, pfVariantI4(0));
    if (!left || !top || !width || !height) return E_INVALIDARG;
    TFReportRecord* record = liveRecord();
    if (!record) return S_FALSE;
    RECT rect;
    // For detail objects this rectangle is final. For the other bands handled below only its left,
    // right and height are kept, and the vertical position is worked out again from where the band
    // stands.
    if (!tfGetObjectBoxRect(record, &rect, row_, object_, false)) return S_FALSE;
    if (band_ == TF_ACC_HEADER || band_ == TF_ACC_FOOTER || band_ == TF_ACC_SUMMARY) {
        // These bands stand where the view puts them: the headers from the top, the
        // footer at the bottom, the summary below the last row.
        int32_t top = 0;
        if (!bandClientTop(record, &top)) return S_FALSE;
        // The height must be taken before top is replaced. A box from 40 to 60 in a band at 100
        // with an object y of 5 moves to 105 and ends at 125. The local names top and height hide
        // the out parameters inside this block; those are filled at the end.
        const int32_t height = rect.bottom - rect.top;
        rect.top = top + objectY(record);
        rect.bottom = rect.top + height;
    } else if (band_ == TF_ACC_GROUP_HEADER || band_ == TF_ACC_GROUP_TRAILER) {
        // A group band stands where the layout stacked it around the child's row.
        int64_t bandTop = 0;
        if (!groupBandTop(record, row_, band_, object_->band, &bandTop)) return S_FALSE;
        const int32_t height = rect.bottom - rect.top;
        // The object's y is added while the position is still a document position; the sum is then
        // converted to the client area in one step.
        rect.top = tfDetailDocToClientY(record, bandTop + objectY(record));
        rect.bottom = rect.top + height;
    }
    POINT origin{rect.left, rect.top};
    // Accessibility clients expect screen coordinates. Only the corner is converted; width and
    // height come from the client rectangle. Until this point rect is relative to window_, so
    // earlier steps must not mix in screen values.
    ClientToScreen(window_, &origin);
    *left = origin.x, *top = origin.y;
    *width = rect.right - rect.left, *height = rect.bottom - rect.top;
    return S_OK;
}

bool TFChildAccessible::bandClientTop(TFReportRecord* record, int32_t* top) const {
    const TFUnitScale scale = tfPaintScale(record);
    if (band_ == TF_ACC_HEADER) {
        *top = 0;
        // Adds up the header bands in front of the object's own. With bands of 30 and 20 pixels
        // before it the top is 50; in the first band it is 0. Each height is converted to pixels
        // by itself, so any rounding happens per band and not on the sum.
        for (const TFBandRecord* b = record->headerBands; b && b != object_->band; b = b->next)
            *top += tfUnitsToPixelsY(scale, tfGetBandHeight(b));
        return true;
    }
    if (band_ == TF_ACC_FOOTER) {
        *top = record->clientHeight - tfUnitsToPixelsY(scale, tfGetBandHeight(record->footerBand));
        return true;
    }
    // The summary: below the last row, when that row is in view.
    const int32_t rows = tfRowCount(record);
    // Without rows there is no last row to stand below, so the summary follows directly after the
    // header bands.
    if (rows == 0) {
        *top = 0;
        for (const TFBandRecord* b = record->headerBands; b; b = b->next) *top += tfUnitsToPixelsY(scale, tfGetBandHeight(b));
        return true;
    }
    RECT last;
    // Without a rectangle for the last row the summary has no place: accLocation answers S_FALSE,
    // and the state becomes invisible and off-screen through TestInView.
    if (!tfGetRowRect(record, &last, rows - 1)) return false;
    *top = last.bottom;
    return true;
}

int32_t TFChildAccessible::objectY(TFReportRecord* record) const {
    TFObjectBounds bounds;
    // An object without a y attribute starts at the top of its band.
    if (!tfObjectBounds(object_, &bounds) || !bounds.y) return 0;
    EvaluationRow scope(record, row_);
    TFRecordAttrReport attrs(record, row_);
    // The scale must be set before the evaluation, because callers add the result to band
    // positions that already went through the same paint scale.
    attrs.get()->scale = tfPaintScale(record);
    return tfEvalAttrLong(attrs.get(), bounds.y);
}

HRESULT TFChildAccessible::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
    if (start.vt == VT_I4 && start.lVal != 0) return S_FALSE;
    if (!parent_) return E_FAIL;
    // First and last child are passed on with the caller's start, so they name the parent's
    // children, as this child has none to navigate to. The other directions start from this
    // child's id, which lets the parent find the neighbour.
    if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD)
        return parent_->accNavigate(direction, start, end);
    return parent_->accNavigate(direction, pfVariantI4(id_), end);
}

HRESULT TFChildAccessible::accHitTest(LONG x, LONG y, VARIANT* child) {
    if (!child) return E_INVALIDARG;
    VariantInit(child);
    // Goes through TestPoint and so through the virtual accLocation: a radio button is hit only in
    // its own cell, not in the whole item.
    if (TestPoint(x, y) != S_OK) return S_FALSE;
    *child = pfVariantI4(CHILDID_SELF);
    return S_OK;
}

HRESULT TFChildAccessible::TestRectOverlap(const RECT& screen) {
    LONG l, t, w, h;
    if (accLocation(&l, &t, &w, &h, pfVariantI4(0)) != S_OK) return S_FALSE;
    // Touching edges count as overlap: a child from 100 to 150 overlaps a rectangle that starts at
    // 150, but not one that starts at 151.
    if (screen.right < l || l + w < screen.left || screen.bottom < t || t + h < screen.top) return S_FALSE;
    return S_OK;
}

// The buttons of one radio column share object and row, so several children can match the same
// item. A caller that needs one certain button has to look further.
HRESULT TFChildAccessible::TestItem(int32_t row, int32_t columnId) {
    return object_->kind == TF_OBJ_COLUMN && row == row_ && columnOf(object_)->columnId == columnId ? S_OK
                                                                                                     : S_FALSE;
}

HRESULT TFChildAccessible::TestPoint(LONG x, LONG y) {
    LONG l, t, w, h;
    if (accLocation(&l, &t, &w, &h, pfVariantI4(0)) != S_OK) return S_FALSE;
    // The far edges belong to the child: with left 100 and width 50, x 150 is inside and 151 is
    // outside.
    return x < l || x > l + w || y < t || y > t + h ? S_FALSE : S_OK;
}

HRESULT TFChildAccessible::TestInView() {
    TFReportRecord* record = liveRecord();
    LONG l, t, w, h;
    RECT window;
    if (!record || accLocation(&l, &t, &w, &h, pfVariantI4(0)) != S_OK || !GetWindowRect(window_, &window))
        return S_FALSE;
    const TFUnitScale scale = tfPaintScale(record);
    // Header and footer cover the rows that scroll beneath them, so their heights are taken off
    // the window. A child of the header or footer band is not measured against its own band, or it
    // would count as hidden.
    const int32_t header =
        band_ != TF_ACC_HEADER && record->headerBands ? tfUnitsToPixelsY(scale, tfGetBandHeight(record->headerBands)) : 0;
    const int32_t footer =
        band_ != TF_ACC_FOOTER && record->footerBand ? tfUnitsToPixelsY(scale, tfGetBandHeight(record->footerBand)) : 0;
    // Both rectangles are in screen coordinates. With the window's bottom at 400 and a footer of
    // 25, a child whose top is 375 is still in view and one at 376 is not. Partial visibility is
    // enough.
    if (window.right < l || l + w < window.left || window.bottom - footer < t || t + h < window.top + header)
        return S_FALSE;
    return S_OK;
}

namespace {

// Buttons: the caption's mnemonic is the shortcut; the default action presses.
class TFButtonAccessible final : public TFChildAccessible {
public:
    using TFChildAccessible::TFChildAccessible;

    // Name and shortcut are both derived from this one text, evaluated for the child's row:
    // "&Save" gives the name "Save" and the Alt text followed by "S".
    std::u16string caption(TFReportRecord* record) {
        return evalText(record, row_, reinterpret_cast<TFButtonRecord*>(object_)->text);
    }
    HRESULT get_accName(VARIANT child, BSTR* name) override {
        return textProperty(child, name, [&](TFReportRecord* record) -> HRESULT {
            return nameAnswer(record, row_, object_, tfMnemonicName(caption(record)), name);
        });
    }
    HRESULT get_accDescription(VARIANT child, BSTR* text) override {
        return textProperty(child, text, [&](TFReportRecord* record) -> HRESULT {
            return answerText(evalText(record, row_, trioOf(object_).description), text);
        });
    }
    HRESULT get_accFocus(VARIANT* focus) override {
        TFChildAccessible::get_accFocus(focus);
        return S_FALSE;
    }
    HRESULT get_accKeyboardShortcut(VARIANT child, BSTR* text) override {
        return textProperty(child, text, [&](TFReportRecord* record) -> HRESULT {
            return answerText(tfMnemonicShortcut(caption(record)), text);
        });
    }
    HRESULT get_accDefaultAction(VARIANT child, BSTR* text) override {
        if (!text) return E_INVALIDARG;
        *text = nullptr;
        // A button has no elements, so a child id other than 0 is an invalid argument. The
        // action's name does not depend on the report, which is why no live record is asked for.
        if (child.vt == VT_I4 && child.lVal != 0) return E_INVALIDARG;
        return answerText(loadString(kStringPress), text);
    }
    HRESULT accDoDefaultAction(VARIANT) override {
        TFReportRecord* record = liveRecord();
        if (!record) return E_FAIL;
        // Without a control object nothing is pressed and the answer is still S_OK.
        if (record->controlObject) record->controlObject->ButtonAction(object_);
        return S_OK;
    }
};

// Texts and computed fields share their name and description; their values differ.
class TFTextLikeAccessible : public TFChildAccessible {
public:
    using TFChildAccessible::TFChildAccessible;

    HRESULT get_accName(VARIANT child, BSTR* name) override {
        return textProperty(child, name, [&](TFReportRecord* record) -> HRESULT {
            // The empty fallback makes the object's own name follow directly after the accessible
            // name. The shown text is left to get_accValue.
            return nameAnswer(record, row_, object_, u"", name);
        });
    }
    HRESULT get_accDescription(VARIANT child, BSTR* text) override {
        return textProperty(child, text, [&](TFReportRecord* record) -> HRESULT {
            return answerText(evalText(record, row_, trioOf(object_).description), text);
        });
    }
};

class TFComputeAccessible final : public TFTextLikeAccessible {
public:
    using TFTextLikeAccessible::TFTextLikeAccessible;

    HRESULT get_accValue(VARIANT child, BSTR* value) override {
        return textProperty(child, value, [&](TFReportRecord* record) -> HRESULT {
            auto* compute = reinterpret_cast<TFComputeRecord*>(object_);
            EvaluationRow scope(record, row_);
            TFRecordAttrReport attrs(record, row_);
            int status = 0;
            char16_t* text = tfEvalComputeText(attrs.get(), compute->expression, compute->format, &status);
            // The evaluated text comes from the report's heap and is owned here. It must be copied
            // before it is freed, and freed before answering, so that no path leaks it. A null
            // result becomes an empty text and so S_FALSE.
            const std::u16string answer = text ? text : u"";
            if (text) zvshrPoolFree(record->heap, text);
            return answerText(answer, value);
        });
    }
    HRESULT get_accFocus(VARIANT* focus) override {
        TFChildAccessible::get_accFocus(focus);
        return S_FALSE;
    }
};

class TFTextAccessible final : public TFTextLikeAccessible {
public:
    using TFTextLikeAccessible::TFTextLikeAccessible;

    HRESULT get_accValue(VARIANT child, BSTR* value) override {
        return textProperty(child, value, [&](TFReportRecord* record) -> HRESULT {
            // The shown text is the value, without its mnemonic marker, so a client reads "Name"
            // for "&Name".
            return answerText(tfMnemonicName(evalText(record, row_, reinterpret_cast<TFTextRecord*>(object_)->text)),
                              value);
        });
    }
};

// Columns of every edit style: protection, the accelerator and the current item.
class TFColumnAccessible : public TFChildAccessible {
public:
    using TFChildAccessible::TFChildAccessible;

    TFColumnRecord* column() const { return columnOf(object_); }
    // The item's display text for the row.
    std::u16string itemText(TFReportRecord* record) { return tfItemValueText(record, row_, column()); }

    HRESULT get_accName(VARIANT child, BSTR* name) override {
        return textProperty(child, name, [&](TFReportRecord* record) -> HRESULT {
            // Check boxes and radio buttons supply their label through nameFallback; the other
            // styles leave it empty and fall through to the column object's name.
            return nameAnswer(record, row_, object_, nameFallback(record), name);
        });
    }
    HRESULT get_accDescription(VARIANT child, BSTR* text) override {
        return textProperty(child, text, [&](TFReportRecord* record) -> HRESULT {
            return answerText(evalText(record, row_, trioOf(object_).description), text);
        });
    }
    HRESULT get_accRole(VARIANT child, VARIANT* role) override {
        // Elements are refused here because a plain column has none. The drop-down classes answer
        // for their elements before they call this method.
        if (child.vt == VT_I4 && child.lVal != 0) {
            if (role) VariantInit(role);
            return E_INVALIDARG;
        }
        return TFChildAccessible::get_accRole(child, role);
    }
    HRESULT get_accState(VARIANT child, VARIANT* state) override {
        if (!state) return E_INVALIDARG;
        *state = pfVariantI4(0);
        const bool element = child.vt == VT_I4 && child.lVal != 0;
        if (element && !hasElements()) return E_INVALIDARG;
        TFReportRecord* record = liveRecord();
        if (!record) return E_FAIL;
        if (element) {
            LONG count = 0;
            // The virtual count comes from the value list or from the rows of the child report,
            // depending on the class. With 3 entries, ids 1 to 3 pass and 4 is refused; an empty
            // list answers S_FALSE and refuses every id.
            if (get_accChildCount(&count) != S_OK || child.lVal < 1 || child.lVal > count) return E_INVALIDARG;
        }
        LONG answer = baseState(record);
        // Either ground is enough. The pointer is tested first because evalLong needs an
        // attribute, and a column without one is not protected by it.
        if ((column()->protect && evalLong(record, row_, column()->protect) != 0) ||
            column()->tabSequence == kNoTabStop)
            answer |= STATE_SYSTEM_PROTECTED;
        if (readOnlyItem()) answer |= STATE_SYSTEM_READONLY;
        // An element carries the item's own states as well as its own: an entry of a protected,
        // off-screen item is itself protected and off-screen.
        state->lVal = answer | extraState(record) | (element ? elementExtraState(record, child.lVal) : 0);
        return S_OK;
    }
    HRESULT get_accKeyboardShortcut(VARIANT child, BSTR* text) override {
        return textProperty(child, text, [&](TFReportRecord* record) -> HRESULT {
            return answerText(shortcut(record), text);
        });
    }
    HRESULT get_accFocus(VARIANT* focus) override {
        if (!focus) return E_INVALIDARG;
        VariantInit(focus);
        TFReportRecord* record = liveRecord();
        if (!record) return E_FAIL;
        // The answer follows the table's current row and column, not the window that holds the
        // keyboard focus. When another item is current the variant stays empty, still with S_OK.
        if (isCurrentItem(record)) *focus = pfVariantI4(CHILDID_SELF);
        return S_OK;
    }

protected:
    // The hooks of this class default to nothing: no text, no extra states. A derived class
    // overrides those its edit style needs, and the shared methods above combine the results.
    virtual std::u16string nameFallback(TFReportRecord*) { return {}; }
    virtual LONG extraState(TFReportRecord*) { return 0; }
    // The drop-down variants answer for the entries of their list as elements 1, 2 ...
    bool hasElements() const { return (column()->editStyle & (TF_STYLE_DDLB | TF_STYLE_DDTF)) != 0; }
    virtual LONG elementExtraState(TFReportRecord*, LONG) { return 0; }
    // An item the user reads and cannot change: an edit mask's read-only option, the
    // display-only option of the edit and ink edit styles.
    bool readOnlyItem() const {
        const uint32_t style = column()->editStyle;
        // An edit mask is judged by its own option alone. A mask with the display-only bit
        // 0x200000 but without 0x10000000 is not read-only, since the other test is never reached.
        if (style & TF_STYLE_EDITMASK) return (style & kEditMaskReadOnly) != 0;
        return (style & (TF_STYLE_EDIT | TF_STYLE_INKEDIT)) && (style & kDisplayOnly);
    }
    virtual std::u16string shortcut(TFReportRecord*) {
        // A zero accelerator means the column has none, which leaves the client without a shortcut
        // instead of a bare Alt text.
        if (!column()->accelerator) return {};
        char16_t alt[12];
        tfLoadString(kStringAlt, alt, 12);
        return std::u16string(alt) + column()->accelerator;
    }
    bool isCurrentItem(TFReportRecord* record) const {
        const TFTableBlock* table = record->table;
        // editCurrent is an index into editObjects and is checked against editCount before it is
        // used. Both the row and the column must match, as the same column has a child in other
        // rows too.
        return table && table->currentRow == row_ && table->editCurrent < table->editCount &&
               table->editObjects[table->editCurrent] == column();
    }
    // Runs an edit-style operation on this child's item as if it were current: the
    // table's current row and current column are this child's while it runs and are
    // put back afterwards. The painter's operation raises the state-change events of
    // the item's children, this one's among them.
    template <typename Operation>
    HRESULT runAsCurrent(TFReportRecord* record, Operation&& operation) {
        TFTableBlock* table = record->table;
        ITFPaintService* paint = record->reportObject ? record->reportObject->paintService() : nullptr;
        if (!table || !paint) return S_FALSE;
        // The operation needs the column as an index in the table's edit list. A column that is
        // not in the list cannot become current, and nothing has been changed yet when S_FALSE is
        // returned.
        uint32_t index = 0;
        while (index < table->editCount && table->editObjects[index] != column()) ++index;
        if (index == table->editCount) return S_FALSE;
        // The list may be rebuilt while the operation runs: this child stays alive.
        AddRef();
        const int32_t savedRow = table->currentRow;
        const uint32_t savedColumn = table->editCurrent;
        table->currentRow = row_;
        table->editCurrent = index;
        const HRESULT answer = operation(paint, table, index);
        // The operation may close the report, and the table goes with it. The saved position is
        // put back only when the window still belongs to the same record; otherwise writing
        // through table would touch freed memory.
        if (tfAccessibleLiveRecord(window_) == record) {
            table->currentRow = savedRow;
            table->editCurrent = savedColumn;
        }
        // This may drop the last reference and delete the child, so no member may be used
        // afterwards. The answer is held in a local for that reason.
        Release();
        return answer;
    }
};

class TFColumnEditAccessible final : public TFColumnAccessible {
public:
    using TFColumnAccessible::TFColumnAccessible;

    HRESULT get_accValue(VARIANT child, BSTR* value) override {
        return textProperty(child, value, [&](TFReportRecord* record) -> HRESULT {
            // The child may outlive its row: after rows were deleted, its number can lie past the
            // end, and no text is asked for then.
            if (row_ < 0 || row_ >= tfRowCount(record)) return S_FALSE;
            // The text the item shows: its display format's, empty for a null.
            EvaluationRow scope(record, row_);
            char16_t* shown = tfGetItemDisplayText(record, row_, column());
            const std::u16string answer = shown ? shown : u"";
            // The display text is owned here and belongs to the report's heap, so it is copied
            // into answer first and then given back to that heap.
            if (shown) zvshrPoolFree(record->heap, shown);
            return answerText(answer, value);
        });
    }
};

class TFColumnCheckBoxAccessible final : public TFColumnAccessible {
public:
    using TFColumnAccessible::TFColumnAccessible;

    // The cast relies on tfMakeChildAccessible, which creates this class only for columns with the
    // check box style.
    const TFCheckboxRecord* settings() const { return static_cast<const TFCheckboxRecord*>(column()->editRecord); }
    std::u16string label() const { return settings() && settings()->text ? settings()->text : u""; }
    // Checked means the item's text equals the "on" value exactly. With "Y" as that value, "Y" is
    // checked and "N", "y" or an empty item is not. Without settings or without an "on" value the
    // box counts as unchecked.
    bool checked(TFReportRecord* record) {
        return settings() && settings()->on && itemText(record) == settings()->on;
    }

    HRESULT get_accDefaultAction(VARIANT child, BSTR* text) override {
        return textProperty(child, text, [&](TFReportRecord* record) -> HRESULT {
            // Names what the action would do next, not the present state: a checked box offers
            // uncheck.
            return answerText(loadString(checked(record) ? kStringUncheck : kStringCheck), text);
        });
    }
    HRESULT accDoDefaultAction(VARIANT child) override {
        if (child.vt == VT_I4 && child.lVal != 0) return E_INVALIDARG;
        TFReportRecord* record = liveRecord();
        if (!record) return E_FAIL;
        // The toggle takes no row or column of this child, which is why it runs inside
        // runAsCurrent.
        return runAsCurrent(record, [](ITFPaintService* p, TFTableBlock*, uint32_t) {
            p->ToggleCheckBox(-1, -1);
            return S_OK;
        });
    }

protected:
    // One label serves twice: "&Active" gives the name "Active" here and the Alt text followed by
    // "A" in shortcut below.
    std::u16string nameFallback(TFReportRecord*) override { return tfMnemonicName(label()); }
    LONG extraState(TFReportRecord* record) override { return checked(record) ? STATE_SYSTEM_CHECKED : 0; }
    std::u16string shortcut(TFReportRecord*) override { return tfMnemonicShortcut(label()); }
};

class TFColumnRadioButtonAccessible final : public TFColumnAccessible {
public:
    // One child stands for one button of the item. The button number counts from 0 and is the
    // index into the column's value list; the buttons of an item differ only by it and by their
    // id.
    TFColumnRadioButtonAccessible(HWND window, TFObjectRecord* object, int32_t band, int32_t row, int32_t id,
                                  TFTabulaformAccessible* parent, int32_t button)
        : TFColumnAccessible(window, object, band, row, id, parent), button_(button) {}

    // The list is read again at each call, so a value list that became shorter leaves this button
    // with an empty entry instead of an access past the end. Its name then falls back to the
    // object's name.
    TFCodeEntry entry(TFReportRecord* record) const {
        const std::vector<TFCodeEntry> values = valueListOf(record, column());
        return button_ < int32_t(values.size()) ? values[size_t(button_)] : TFCodeEntry{};
    }
    // The item holds the entry's data, not the text shown beside the button. The display text
    // serves for the name and the shortcut.
    bool checked(TFReportRecord* record) { return itemText(record) == entry(record).data; }

    HRESULT get_accFocus(VARIANT* focus) override {
        const HRESULT hr = TFColumnAccessible::get_accFocus(focus);
        TFReportRecord* record = liveRecord();
        // The base answers "self" for each button of the current item, so the focus is taken back
        // from those not checked. If the second of three buttons matches the item, only its child
        // keeps the focus; if none matches, none has it.
        if (hr == S_OK && focus->vt == VT_I4 && record && !checked(record)) VariantInit(focus);
        return hr;
    }
    HRESULT get_accDefaultAction(VARIANT child, BSTR* text) override {
        if (!text) return E_INVALIDARG;
        *text = nullptr;
        if (child.vt == VT_I4 && child.lVal != 0) return E_INVALIDARG;
        return answerText(loadString(kStringCheck), text);
    }
    HRESULT accDoDefaultAction(VARIANT child) override {
        if (child.vt == VT_I4 && child.lVal != 0) return E_INVALIDARG;
        TFReportRecord* record = liveRecord();
        if (!record) return E_FAIL;
        // The lambda uses this child's button_ while the report may rebuild its children. The
        // reference runAsCurrent holds keeps that member valid.
        return runAsCurrent(record, [this](ITFPaintService* p, TFTableBlock*, uint32_t) {
            p->SelectRadioButton(-3, button_);
            return S_OK;
        });
    }
    // The button's cell in the column's grid of buttons (filled column by column).
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        const HRESULT hr = TFColumnAccessible::accLocation(left, top, width, height, child);
        TFReportRecord* record = liveRecord();
        if (hr != S_OK || !record) return hr;
        // The item's rectangle is already in screen coordinates here, so the cell cut out of it is
        // too and needs no further conversion.
        const RECT item{*left, *top, *left + *width, *top + *height};
        const TFRadioLayout layout(int32_t(valueListOf(record, column()).size()), int16_t(column()->limit), item);
        const RECT cell = layout.Cell(button_);
        *left = cell.left, *top = cell.top, *width = cell.right - cell.left, *height = cell.bottom - cell.top;
        return S_OK;
    }

protected:
    std::u16string nameFallback(TFReportRecord* record) override { return tfMnemonicName(entry(record).display); }
    LONG extraState(TFReportRecord* record) override { return checked(record) ? STATE_SYSTEM_CHECKED : 0; }
    std::u16string shortcut(TFReportRecord* record) override { return tfMnemonicShortcut(entry(record).display); }

private:
    int32_t button_;
};

// The two drop-down styles: the entries of the list are elements 1, 2, 3 ..., list
// items without a shortcut, selected where the open list selects them; the item
// opens or closes the list.
class TFColumnDropDownAccessible : public TFColumnAccessible {
public:
    using TFColumnAccessible::TFColumnAccessible;

    HRESULT get_accRole(VARIANT child, VARIANT* role) override {
        // A variant of another type than VT_I4 counts as the item itself. Elements get their role
        // without a check of the number against the list.
        if (child.vt != VT_I4 || child.lVal == 0) return TFColumnAccessible::get_accRole(child, role);
        if (!role) return E_INVALIDARG;
        *role = pfVariantI4(ROLE_SYSTEM_LISTITEM);
        return S_OK;
    }
    HRESULT get_accKeyboardShortcut(VARIANT child, BSTR* text) override {
        if (child.vt != VT_I4 || child.lVal == 0) return TFColumnAccessible::get_accKeyboardShortcut(child, text);
        if (text) *text = nullptr;
        return S_FALSE;
    }
    HRESULT get_accDefaultAction(VARIANT child, BSTR* text) override {
        if (!text) return E_INVALIDARG;
        *text = nullptr;
        // Elements offer the select action whether the list is open or not; only the item's own
        // action depends on the list's visibility.
        if (child.vt == VT_I4 && child.lVal != 0) return answerText(loadString(kStringSelect), text);
        TFReportRecord* record = liveRecord();
        if (!record) return E_FAIL;
        return answerText(loadString(dropDownShown(record, column()) ? kStringClose : kStringOpen), text);
    }

protected:
    LONG elementExtraState(TFReportRecord* record, LONG k) override { return elementState(record, column(), k); }
    // The click that opens a drop-down item's list (or closes it), given on the item
    // of this child's row made current for it; the current item is put back after.
    HRESULT pressItem(TFReportRecord* record) {
        // The press is sent to the report's window as a mouse message, so a report without one
        // cannot be pressed.
        if (!record->window) return S_FALSE;
        return runAsCurrent(record, [&](ITFPaintService* paint, TFTableBlock* table, uint32_t index) -> HRESULT {
            RECT rect{};
            {
                // The braces end the evaluation scope before a message is sent. Otherwise the
                // click would be handled with a foreign evaluation row, and the destructor could
                // write into a record the click has destroyed.
                EvaluationRow scope(record, row_);
                if (!tfGetObjectRect(record, &rect, row_, object_, false)) return S_FALSE;
            }
            if (!record->hasFocus) {
                record->hasFocus = true;
                InvalidateRect(record->window, nullptr, FALSE);
            }
            const TFEditorSlot* slot = slotOf(record, column());
            const HWND list = slot ? slot->dropDown : nullptr;
            // Taken before the press so that a change can be recognised afterwards. If the list
            // was closed and is now open, the press did the work; if it is still closed,
            // OpenDropDown is called below. An open list is closed by the same rule.
            const bool wasShown = list && IsWindowVisible(list);
            const LPARAM at = MAKELPARAM(rect.left, rect.top);
            SendMessageW(record->window, WM_LBUTTONDOWN, MK_LBUTTON, at);
            // SendMessageW returns after the click has been handled, and the handler may have
            // closed the report. From then on neither record nor table may be touched.
            if (tfAccessibleLiveRecord(window_) != record) return S_OK;
            // The press may have opened the list itself: it is not toggled a second time.
            if (list && IsWindow(list) && (IsWindowVisible(list) != 0) == wasShown) {
                // Handling the press may have moved the current row or column, so this child's
                // position is set again for OpenDropDown, which is given coordinates but no item.
                table->currentRow = row_;
                table->editCurrent = index;
                paint->OpenDropDown(rect.left, rect.top);
            }
            // The release completes the press, so the window does not stay in a pressed state. It
            // is skipped when the report is gone, because record->window could not be read any
            // more.
            if (tfAccessibleLiveRecord(window_) == record) SendMessageW(record->window, WM_LBUTTONUP, MK_LBUTTON, at);
            return S_OK;
        });
    }
};

// The drop-down list: its value list's entries are the elements.
class TFColumnComboBoxAccessible final : public TFColumnDropDownAccessible {
public:
    using TFColumnDropDownAccessible::TFColumnDropDownAccessible;

    HRESULT get_accChildCount(LONG* count) override {
        if (!count) return E_INVALIDARG;
        *count = 0;
        TFReportRecord* record = liveRecord();
        if (!record) return E_FAIL;
        *count = LONG(valueListOf(record, column()).size());
        // S_FALSE for an empty list matters to get_accState, which accepts an element only after
        // S_OK.
        return *count ? S_OK : S_FALSE;
    }
    HRESULT get_accName(VARIANT child, BSTR* name) override {
        if (child.vt != VT_I4 || child.lVal == 0) return TFColumnDropDownAccessible::get_accName(child, name);
        if (!name) return E_INVALIDARG;
        *name = nullptr;
        TFReportRecord* record = liveRecord();
        if (!record) return E_FAIL;
        const std::vector<TFCodeEntry> values = valueListOf(record, column());
        // Elements count from 1 and the list from 0: element 2 is values[1]. A number outside the
        // list answers S_FALSE with a null name.
        if (child.lVal < 1 || child.lVal > LONG(values.size())) return S_FALSE;
        return answerText(values[size_t(child.lVal - 1)].display, name);
    }
    // For itself: the list opens (or closes) as a click on the item does; for an
    // element: the open list selects it.
    HRESULT accDoDefaultAction(VARIANT child) override {
        TFReportRecord* record = liveRecord();
        if (!record) return E_FAIL;
        if (child.vt == VT_I4 && child.lVal != 0) {
            const TFEditorSlot* slot = slotOf(record, column());
            // An element can be selected only in an open list. With the list closed nothing is
            // changed, and the client has to perform the item's own action first.
            if (!slot || !slot->dropDown || !IsWindowVisible(slot->dropDown)) return S_FALSE;
            SendMessageW(slot->dropDown, TF_LB_SELECT, WPARAM(child.lVal - 1), 0);
            return S_OK;
        }
        return pressItem(record);
    }
};

// The drop-down child report: its rows are the elements.
class TFColumnDDTFAccessible final : public TFColumnDropDownAccessible {
public:
    using TFColumnDropDownAccessible::TFColumnDropDownAccessible;

    TFReportRecord* childReport(TFReportRecord* record) const {
        const TFEditorSlot* slot = slotOf(record, column());
        // Null when the column has no slot or the slot no child report; callers then report no
        // elements.
        return slot ? slot->dropDownReport : nullptr;
    }
    HRESULT get_accChildCount(LONG* count) override {
        if (!count) return E_INVALIDARG;
        *count = 0;
        TFReportRecord* record = liveRecord();
        if (!record) return E_FAIL;
        TFReportRecord* child = childReport(record);
        *count = child ? tfRowCount(child) : 0;
        return *count > 0 ? S_OK : S_FALSE;
    }
    HRESULT accDoDefaultAction(VARIANT) override { return S_FALSE; }
    // Element k: the child report's display column in row k, in this column's format.
    HRESULT get_accName(VARIANT child, BSTR* name) override {
        if (child.vt != VT_I4 || child.lVal == 0) return TFColumnDropDownAccessible::get_accName(child, name);
        if (!name) return E_INVALIDARG;
        *name = nullptr;
        TFReportRecord* record = liveRecord();
        if (!record) return E_FAIL;
        TFReportRecord* report = childReport(record);
        const auto* settings = static_cast<const TFDdtfRecord*>(column()->editRecord);
        if (!report || !settings || child.lVal < 1 || child.lVal > tfRowCount(report)) return S_FALSE;
        // The scope is set on the report that holds this column, not on the child report whose
        // rows are the elements.
        EvaluationRow scope(record, row_);
        return answerText(tfChildItemText(report, settings->displayColumn, child.lVal), name);
    }
};

}  // namespace

// A radio column counts one child per entry of its value list, so 4 entries give 4. A drop-down
// counts once, as its entries are elements of that child and not children. The record is read only
// for radio columns.
int32_t tfAccessibleChildCount(TFReportRecord* record, TFObjectRecord* object) {
    switch (object->kind) {
    case TF_OBJ_BITMAP: case TF_OBJ_TABLEBLOB: case TF_OBJ_GRAPH: case TF_OBJ_CROSSTAB: case TF_OBJ_REPORT:
    case TF_OBJ_OLE: case TF_OBJ_GROUPBOX: case TF_OBJ_COMPUTE: case TF_OBJ_TEXT: case TF_OBJ_BUTTON: return 1;
    case TF_OBJ_COLUMN: {
        const uint32_t style = columnOf(object)->editStyle;
        if (style & (TF_STYLE_EDIT | TF_STYLE_EDITMASK | TF_STYLE_INKEDIT | TF_STYLE_DDLB | TF_STYLE_CHECKBOX))
            return 1;
        if (style & TF_STYLE_RADIO) return int32_t(valueListOf(record, columnOf(object)).size());
        return style & TF_STYLE_DDTF ? 1 : 0;
    }
    default: return 0;
    }
}

TFChildAccessible* tfMakeChildAccessible(HWND window, TFObjectRecord* object, int32_t band, int32_t row, int32_t id,
                                         TFTabulaformAccessible* parent, int32_t button) {
    switch (object->kind) {
    case TF_OBJ_COMPUTE: return new TFComputeAccessible(window, object, band, row, id, parent);
    case TF_OBJ_TEXT: return new TFTextAccessible(window, object, band, row, id, parent);
    case TF_OBJ_BUTTON: return new TFButtonAccessible(window, object, band, row, id, parent);
    case TF_OBJ_COLUMN: {
        // The styles are tested in an order that agrees with tfAccessibleChildCount, so a counted
        // child can also be made. A new edit style has to be added in both places. The button
        // number matters only to the radio class.
        const uint32_t style = columnOf(object)->editStyle;
        if (style & (TF_STYLE_EDIT | TF_STYLE_EDITMASK | TF_STYLE_INKEDIT))
            return new TFColumnEditAccessible(window, object, band, row, id, parent);
        if (style & TF_STYLE_DDLB) return new TFColumnComboBoxAccessible(window, object, band, row, id, parent);
        if (style & TF_STYLE_CHECKBOX) return new TFColumnCheckBoxAccessible(window, object, band, row, id, parent);
        if (style & TF_STYLE_RADIO)
            return new TFColumnRadioButtonAccessible(window, object, band, row, id, parent, button);
        if (style & TF_STYLE_DDTF) return new TFColumnDDTFAccessible(window, object, band, row, id, parent);
        return nullptr;
    }
    default:
        // The null record is allowed because columns have their own case above, and for the other
        // kinds the count does not read it. Kinds that count as one child but have no class of
        // their own get the base class; the rest get null.
        return tfAccessibleChildCount(nullptr, object) ? new TFChildAccessible(window, object, band, row, id, parent)
                                                       : nullptr;
    }
}
