/*
 * The control's accessibility object: its child list in band order, the questions
 * for the control itself and those it passes to a child, focus, hit test and
 * navigation in tab order, and the exported call that hands it out.
 */
#include "com/tabulaform_accessible.h"

#include <cstring>
#include <new>
#include <string>

#include "com/child_accessible.h"
#include "host/shr/live_registry.h"
#include "host/vm/object_texts.h"
#include "model/accessibility_hooks.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "paint/layout/layout_scale.h"
#include "paint/view_geometry.h"
#include "platform/input.h"
#include "platform/recorded_stubs.h"
#include "platform/window.h"
#include "rows/row.h"
#include "rows/row_operations.h"
#include "tf_accessible.h"

// Answers accessibility clients for the control's window and presents its items as one flat,
// numbered list of children. Methods that need the report look it up again through
// tfAccessibleLiveRecord, since a client can hold the object longer than the control exists.
// Questions about a child go through Lookup, which rebuilds the list when rows have changed, and
// then to the child's own object; those about the control are answered from its script object,
// host data or window. Object and record are tied together from the constructor to LastRelease,
// and ZV_CreateTabulaformAccessible hands out the existing object while there is one.
const IID IID_IZV_TF_Accessible = {0x402E343C, 0x9E36, 0x47F6, {0x8A, 0x34, 0xE9, 0x45, 0xF4, 0x0C, 0x55, 0x59}};

namespace {

bool isSelf(const VARIANT& v) { return v.vt == VT_I4 && v.lVal == CHILDID_SELF; }
// Any id but 0 counts as a child here, negative ones too; Lookup does the range check.
bool isChild(const VARIANT& v) { return v.vt == VT_I4 && v.lVal != CHILDID_SELF; }

// An empty text leaves `out` untouched, so callers set it to null beforehand.
HRESULT answerText(const std::u16string& text, BSTR* out) {
    if (text.empty()) return S_FALSE;
    *out = SysAllocStringLen(text.data(), uint32_t(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// The added reference belongs to whoever receives the VARIANT and is released when they clear it.
VARIANT dispatchOf(TFChildAccessible* child) {
    VARIANT v{};
    child->AddRef();
    v.vt = VT_DISPATCH;
    v.pdispVal = pfAsDispatch(child->face());
    return v;
}

}  // namespace

TFReportRecord* tfAccessibleLiveRecord(HWND window) {
    if (!window || !IsWindow(window)) return nullptr;
    auto* record = reinterpret_cast<TFReportRecord*>(GetWindowLongPtrW(window, 0));
    // The order matters: the pointer from the window may be stale, so the registry must confirm it
    // before the tag is read through it.
    if (!record || !zvshrLiveContains(record) || std::memcmp(record->tag, TF_REPORT_TAG, 4) != 0) return nullptr;
    return record;
}

TFTabulaformAccessible::TFTabulaformAccessible(HWND window) : window_(window) {
    TFReportRecord* record = tfAccessibleLiveRecord(window);
    if (record) {
        if (record->table) record->table->tableFlags |= TF_TABLE_ACCESSIBLE;
        record->accessible = this;
    }
    void* standard = nullptr;
    // The system's own object for the window is kept to answer get_accParent. If it cannot be
    // made, the rest still works and only that question fails.
    if (SUCCEEDED(CreateStdAccessibleObject(window, OBJID_WINDOW, IID_IAccessible, &standard)))
        standard_ = static_cast<IAccessible*>(standard);
    // The children are built before the event goes out, so a client that reacts to it finds the
    // list filled.
    if (record) Build(record);
    NotifyWinEvent(EVENT_OBJECT_CREATE, window_, OBJID_CLIENT, CHILDID_SELF);
}

TFTabulaformAccessible* TFTabulaformAccessible::Of(IAccessible* accessible) {
    return dynamic_cast<TFTabulaformAccessible*>(PFAccessibleObject::Of(accessible));
}

// The control may already be gone, so the standard object and the children are released without
// needing the record. The record's pointer is cleared only if it still names this object, which
// keeps a successor's entry intact.
void TFTabulaformAccessible::LastRelease() {
    if (standard_) standard_->lpVtbl->Release(standard_);
    standard_ = nullptr;
    ReleaseChildren();
    TFReportRecord* record = tfAccessibleLiveRecord(window_);
    if (record && record->accessible == this) {
        if (record->table) record->table->tableFlags &= ~TF_TABLE_ACCESSIBLE;
        record->accessible = nullptr;
    }
    if (record) NotifyWinEvent(EVENT_OBJECT_DESTROY, window_, OBJID_CLIENT, CHILDID_SELF);
}

void TFTabulaformAccessible::ReleaseChildren() {
    for (TFChildAccessible* child : children_) {
        // A client may hold its own reference, so Release need not end the child. It was made with
        // a pointer to this object and is therefore told first that the parent is letting go.
        child->Orphan();
        child->Release();
    }
    children_.clear();
}

// Fills the list from front to back: foreground, headers, then for each row its group headers,
// detail and trailers, then summary, footer and background. accHitTest takes the first match, so
// this order also decides which of two overlapping items is hit. Bands outside the rows are given
// row 0.
void TFTabulaformAccessible::Build(TFReportRecord* record) {
    auto addBand = [&](const TFBandRecord* band, int32_t kind, int32_t row) {
        if (!band) return;
        for (TFObjectRecord* object = band->firstObject; object; object = object->next) {
            // One object can yield several children, told apart by the button index, or none when
            // the count is 0.
            const int32_t count = tfAccessibleChildCount(record, object);
            for (int32_t button = 0; button < count; ++button) {
                // Ids are list positions plus one, because 0 means the control itself. With two
                // foreground items and three header items, the ids are 1 to 2 and 3 to 5. A child
                // that cannot be made ends its band without leaving a gap in the numbers.
                const int32_t id = int32_t(children_.size()) + 1;
                TFChildAccessible* child = tfMakeChildAccessible(window_, object, kind, row, id, this, button);
                if (!child) return;
                children_.push_back(child);
            }
        }
    };
    addBand(record->foregroundBand, TF_ACC_FOREGROUND, 0);
    for (const TFBandRecord* band = record->headerBands; band; band = band->next) addBand(band, TF_ACC_HEADER, 0);
    const int32_t rows = tfRowCount(record);
    const TFUnitScale scale = tfPaintScale(record);
    for (int32_t row = 0; row < rows; ++row) {
        // The group headers the layout stacked above the row, the row, the trailers below it.
        tfWalkGroupHeaders(record, row, scale, [&](const TFGroupBandSlot& slot) {
            addBand(slot.band, TF_ACC_GROUP_HEADER, row);
            return false;
        });
        addBand(record->detailBand, TF_ACC_DETAIL, row);
        tfWalkGroupTrailers(record, row, 0, [&](const TFGroupBandSlot& slot) {
            addBand(slot.band, TF_ACC_GROUP_TRAILER, row);
            return false;
        });
    }
    addBand(record->summaryBand, TF_ACC_SUMMARY, 0);
    addBand(record->footerBand, TF_ACC_FOOTER, 0);
    addBand(record->backgroundBand, TF_ACC_BACKGROUND, 0);
}

// Rows changing only sets a flag; the list is rebuilt at the next question that calls this.
// Borrowed child pointers do not survive the call and an id may then mean another item, so it must
// run before a loop over the children, not inside one.
void TFTabulaformAccessible::RefreshIfStale() {
    TFReportRecord* record = tfAccessibleLiveRecord(window_);
    if (!record || !record->table || !(record->table->tableFlags & TF_TABLE_ROWS_CHANGED)) return;
    record->table->tableFlags &= ~TF_TABLE_ROWS_CHANGED;
    ReleaseChildren();
    Build(record);
}

// Lends the child without adding a reference, so a caller that passes it on must add one. With
// five children the ids 1 to 5 are accepted, while 0 and 6 give E_INVALIDARG.
HRESULT TFTabulaformAccessible::Lookup(const VARIANT& child, TFChildAccessible** out) {
    *out = nullptr;
    if (!tfAccessibleLiveRecord(window_)) return E_FAIL;
    RefreshIfStale();
    // Checked after the refresh, because the rebuilt list may be shorter or longer than the one
    // the client knew.
    if (child.vt != VT_I4 || child.lVal < 1 || size_t(child.lVal) > children_.size()) return E_INVALIDARG;
    *out = children_[size_t(child.lVal - 1)];
    return *out ? S_OK : E_FAIL;
}

const TFHostControlData* TFTabulaformAccessible::hostData() const {
    // A named window property needs a global atom of that name, so without the atom there is
    // nothing to fetch.
    if (!GlobalFindAtomW(u"CTLDATA")) return nullptr;
    return static_cast<const TFHostControlData*>(GetPropW(window_, u"CTLDATA"));
}

bool TFTabulaformAccessible::hasScriptObject() const {
    const TFHostControlData* data = hostData();
    return data && data->scriptObject != 0;
}

// What the host keeps of the control's script object, by the class its record names.
std::u16string TFTabulaformAccessible::scriptText(int32_t kind) const {
    const TFHostControlData* data = hostData();
    if (!data || !data->scriptObject) return {};
    return zvvmGetObjectText(data->classBlock ? data->classBlock[1] : 0, data->scriptObject, kind);
}

// Gives 0 when there is no script object, which get_accRole reads as no role given.
int32_t TFTabulaformAccessible::scriptLong(int32_t kind) const {
    const TFHostControlData* data = hostData();
    if (!data || !data->scriptObject) return 0;
    return zvvmGetObjectLong(data->classBlock ? data->classBlock[1] : 0, data->scriptObject, kind);
}

HRESULT TFTabulaformAccessible::QueryInterface(REFIID iid, void** out) {
    return pfQueryInterface(face(), iid, out, {&IID_IDispatch, &IID_IAccessible, &IID_IZV_TF_Accessible});
}

HRESULT TFTabulaformAccessible::get_accParent(IDispatch** parent) {
    if (!parent) return E_INVALIDARG;
    *parent = nullptr;
    if (!tfAccessibleLiveRecord(window_) || !standard_) return E_FAIL;
    return standard_->lpVtbl->get_accParent(standard_, parent);
}

HRESULT TFTabulaformAccessible::get_accChildCount(LONG* count) {
    if (!count) return E_INVALIDARG;
    *count = 0;
    if (!tfAccessibleLiveRecord(window_)) return E_FAIL;
    *count = LONG(children_.size());
    return S_OK;
}

// The control itself is not a valid answer here, so id 0 is refused along with other variant
// types.
HRESULT TFTabulaformAccessible::get_accChild(VARIANT child, IDispatch** out) {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    if (!isChild(child) || !hasScriptObject()) return E_INVALIDARG;
    TFChildAccessible* found;
    const HRESULT hr = Lookup(child, &found);
    if (hr != S_OK) return hr;
    // Lookup only lends the child; this reference is the one the client will release.
    found->AddRef();
    *out = pfAsDispatch(found->face());
    return S_OK;
}

HRESULT TFTabulaformAccessible::get_accName(VARIANT child, BSTR* name) {
    if (!name) return E_INVALIDARG;
    *name = nullptr;
    if (child.vt != VT_I4) return E_INVALIDARG;
    if (!tfAccessibleLiveRecord(window_)) return E_FAIL;
    if (!hasScriptObject()) return S_FALSE;
    if (isChild(child)) {
        TFChildAccessible* found;
        const HRESULT hr = Lookup(child, &found);
        // The child is asked about itself, so the id passed on is 0 and not its number in this
        // list.
        return hr == S_OK ? found->get_accName(pfVariantI4(0), name) : hr;
    }
    // The script object's accessible name, else its text without the mnemonic.
    const std::u16string given = scriptText(ZVVM_OBJECT_ACCESSIBLE_NAME);
    return answerText(given.empty() ? tfMnemonicName(scriptText(ZVVM_OBJECT_TEXT)) : given, name);
}

HRESULT TFTabulaformAccessible::get_accValue(VARIANT child, BSTR* value) {
    if (!value) return E_INVALIDARG;
    *value = nullptr;
    // The control has no value of its own; only children do.
    if (!isChild(child) || !hasScriptObject()) return S_FALSE;
    TFChildAccessible* found;
    const HRESULT hr = Lookup(child, &found);
    return hr == S_OK ? found->get_accValue(pfVariantI4(0), value) : hr;
}

HRESULT TFTabulaformAccessible::get_accDescription(VARIANT child, BSTR* description) {
    if (!description) return E_INVALIDARG;
    *description = nullptr;
    if (child.vt != VT_I4 || !hasScriptObject()) return E_INVALIDARG;
    if (isSelf(child)) return answerText(scriptText(ZVVM_OBJECT_ACCESSIBLE_DESCRIPTION), description);
    TFChildAccessible* found;
    const HRESULT hr = Lookup(child, &found);
    return hr == S_OK ? found->get_accDescription(pfVariantI4(0), description) : hr;
}

HRESULT TFTabulaformAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (!role) return E_INVALIDARG;
    VariantInit(role);
    if (child.vt != VT_I4 || !hasScriptObject()) return E_INVALIDARG;
    if (isSelf(child)) {
        // A role set on the script object wins; 0 counts as unset and gives the client role.
        const int32_t given = scriptLong(ZVVM_OBJECT_ACCESSIBLE_ROLE);
        *role = pfVariantI4(given ? given : ROLE_SYSTEM_CLIENT);
        return S_OK;
    }
    TFChildAccessible* found;
    const HRESULT hr = Lookup(child, &found);
    return hr == S_OK ? found->get_accRole(pfVariantI4(0), role) : hr;
}

HRESULT TFTabulaformAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (!state) return E_INVALIDARG;
    *state = pfVariantI4(0);
    if (child.vt != VT_I4) return E_INVALIDARG;
    if (!tfAccessibleLiveRecord(window_)) return E_FAIL;
    if (isSelf(child)) {
        if (!IsWindowVisible(window_)) state->lVal = STATE_SYSTEM_INVISIBLE;
        return S_OK;
    }
    if (!hasScriptObject()) return E_INVALIDARG;
    TFChildAccessible* found;
    const HRESULT hr = Lookup(child, &found);
    return hr == S_OK ? found->get_accState(pfVariantI4(0), state) : hr;
}

HRESULT TFTabulaformAccessible::get_accHelp(VARIANT, BSTR* help) {
    if (help) *help = nullptr;
    return S_FALSE;
}

HRESULT TFTabulaformAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    if (!shortcut || child.vt != VT_I4) return E_INVALIDARG;
    *shortcut = nullptr;
    if (!tfAccessibleLiveRecord(window_)) return E_FAIL;
    if (isChild(child)) {
        if (!hasScriptObject()) return S_FALSE;
        TFChildAccessible* found;
        const HRESULT hr = Lookup(child, &found);
        return hr == S_OK ? found->get_accKeyboardShortcut(pfVariantI4(0), shortcut) : hr;
    }
    const TFHostControlData* data = hostData();
    // The control's shortcut comes from the mnemonic in the host's caption, not from the script
    // text that get_accName uses. No caption is treated as an empty one.
    return answerText(tfMnemonicShortcut(data && data->caption ? data->caption : u""), shortcut);
}

HRESULT TFTabulaformAccessible::get_accFocus(VARIANT* focus) {
    if (!focus) return E_INVALIDARG;
    VariantInit(focus);
    if (!tfAccessibleLiveRecord(window_)) return E_FAIL;
    // GetFocus sees only windows of the calling thread's input queue, so focus elsewhere ends in
    // S_FALSE.
    HWND focused = GetFocus();
    if (!focused) return S_FALSE;
    TFChildAccessible* child = nullptr;
    if (focused == window_) {
        // With the focus on the control's own window, the current edit cell stands for it; without
        // one the control reports itself.
        if (FindCurrentChild(&child) == S_OK) *focus = dispatchOf(child);
        else *focus = pfVariantI4(CHILDID_SELF);
        return S_OK;
    }
    if (IsChild(window_, focused)) {
        // A focused child window is matched by its position: the first item whose rectangle
        // overlaps it is reported, or the control if none does.
        if (FindChildOfWindow(focused, &child) == S_OK) *focus = dispatchOf(child);
        else *focus = pfVariantI4(CHILDID_SELF);
        return S_OK;
    }
    return S_FALSE;
}

HRESULT TFTabulaformAccessible::get_accSelection(VARIANT* selection) {
    if (selection) VariantInit(selection);
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT TFTabulaformAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (!action || child.vt != VT_I4) return E_INVALIDARG;
    *action = nullptr;
    if (isSelf(child) || !hasScriptObject()) return S_FALSE;
    TFChildAccessible* found;
    const HRESULT hr = Lookup(child, &found);
    return hr == S_OK ? found->get_accDefaultAction(pfVariantI4(0), action) : hr;
}

HRESULT TFTabulaformAccessible::accSelect(LONG, VARIANT child) { return child.vt == VT_I4 ? S_FALSE : E_INVALIDARG; }

HRESULT TFTabulaformAccessible::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) {
    PFAccessibleObject::accLocation(left, top, width, height, child);
    if (!left || !top || !width || !height || child.vt != VT_I4) return E_INVALIDARG;
    if (!tfAccessibleLiveRecord(window_)) return E_FAIL;
    if (isChild(child)) {
        TFChildAccessible* found;
        const HRESULT hr = Lookup(child, &found);
        return hr == S_OK ? found->accLocation(left, top, width, height, pfVariantI4(0)) : hr;
    }
    RECT r;
    // Windows gives edges and the client wants a size: left 100 and right 500 become left 100 and
    // width 400.
    if (!GetWindowRect(window_, &r)) return E_FAIL;
    *left = r.left, *top = r.top, *width = r.right - r.left, *height = r.bottom - r.top;
    return S_OK;
}

// Moves through the tab stops by choosing the best candidate in a single pass over the children,
// so the list needs no sorting. Nothing is found when starting from the control itself, and the
// spatial directions are refused.
HRESULT TFTabulaformAccessible::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
    if (!end) return E_INVALIDARG;
    VariantInit(end);
    if (!tfAccessibleLiveRecord(window_)) return E_FAIL;
    if (start.vt == VT_I4 && start.lVal == CHILDID_SELF) return S_FALSE;
    RefreshIfStale();
    if (direction < NAVDIR_NEXT || direction > NAVDIR_LASTCHILD) return S_FALSE;
    // The tab stops: column children with a tab sequence, by row, then sequence.
    auto sequenceOf = [](const TFChildAccessible* child) {
        const TFObjectRecord* object = child->GetObjectRecord();
        // The kind is tested before the cast, as only column records hold a tab sequence. A 0
        // marks an item that is no tab stop, and both the start and the candidates are rejected by
        // it.
        return object->kind == TF_OBJ_COLUMN ? reinterpret_cast<const TFColumnRecord*>(object)->tabSequence : 0;
    };
    auto before = [&](const TFChildAccessible* a, const TFChildAccessible* b) {
        return a->GetRow() != b->GetRow() ? a->GetRow() < b->GetRow() : sequenceOf(a) < sequenceOf(b);
    };
    const TFChildAccessible* from = nullptr;
    if (direction == NAVDIR_NEXT || direction == NAVDIR_PREVIOUS) {
        // First and last child need no starting point, so the start id is checked for next and
        // previous alone.
        if (start.vt != VT_I4 || start.lVal < 1 || size_t(start.lVal) > children_.size()) return S_FALSE;
        from = children_[size_t(start.lVal - 1)];
        if (!from || sequenceOf(from) == 0) return S_FALSE;
    }
    TFChildAccessible* best = nullptr;
    for (TFChildAccessible* child : children_) {
        if (!child || sequenceOf(child) == 0) continue;
        bool candidate = true;
        if (direction == NAVDIR_NEXT)
            candidate = child->GetRow() >= from->GetRow() && sequenceOf(child) > sequenceOf(from);
        else if (direction == NAVDIR_PREVIOUS)
            candidate = child->GetRow() <= from->GetRow() && sequenceOf(child) < sequenceOf(from);
        if (!candidate) continue;
        const bool forward = direction == NAVDIR_NEXT || direction == NAVDIR_FIRSTCHILD;
        // Forward keeps the earliest candidate and backward the latest. Going next from row 2,
        // sequence 10, with stops at (2, 20), (2, 30) and (3, 20), picks (2, 20). Both comparisons
        // are strict, so of equal stops the first in the list stays.
        if (!best || (forward ? before(child, best) : before(best, child))) best = child;
    }
    if (!best) return S_FALSE;
    *end = dispatchOf(best);
    return S_OK;
}

HRESULT TFTabulaformAccessible::accHitTest(LONG x, LONG y, VARIANT* child) {
    if (!child) return E_INVALIDARG;
    VariantInit(child);
    RECT r;
    if (!tfAccessibleLiveRecord(window_) || !GetWindowRect(window_, &r)) return E_FAIL;
    // Points on the right and bottom edges still count as inside. Inside the window but on no
    // item, the control itself is the answer.
    if (x < r.left || x > r.right || y < r.top || y > r.bottom) return S_FALSE;
    RefreshIfStale();
    for (TFChildAccessible* candidate : children_) {
        if (candidate && candidate->TestPoint(x, y) == S_OK) {
            *child = dispatchOf(candidate);
            return S_OK;
        }
    }
    *child = pfVariantI4(CHILDID_SELF);
    return S_OK;
}

HRESULT TFTabulaformAccessible::accDoDefaultAction(VARIANT child) {
    if (child.vt != VT_I4) return E_INVALIDARG;
    if (isSelf(child) || !hasScriptObject()) return DISP_E_MEMBERNOTFOUND;
    TFChildAccessible* found;
    const HRESULT hr = Lookup(child, &found);
    return hr == S_OK ? found->accDoDefaultAction(pfVariantI4(0)) : hr;
}

HRESULT TFTabulaformAccessible::put_accName(VARIANT, BSTR) { return E_NOTIMPL; }

HRESULT TFTabulaformAccessible::FindCurrentChild(TFChildAccessible** child) {
    *child = nullptr;
    TFReportRecord* record = tfAccessibleLiveRecord(window_);
    if (!record) return E_FAIL;
    RefreshIfStale();
    const TFTableBlock* table = record->table;
    // There is a current cell only when the edit index lies within the edit list and a row is
    // current; the test also guards the array access below. Without one the answer is S_FALSE,
    // which callers treat differently from a dead control.
    if (!table || table->editCurrent >= table->editCount || table->currentRow < 0) return S_FALSE;
    const int32_t column = table->editObjects[table->editCurrent]->columnId;
    for (TFChildAccessible* candidate : children_) {
        // The cell is identified by row and column id together, since the same column has a child
        // in each row. The match is lent without a reference.
        if (candidate && candidate->TestItem(table->currentRow, column) == S_OK) {
            *child = candidate;
            return S_OK;
        }
    }
    return S_FALSE;
}

HRESULT TFTabulaformAccessible::FindChildOfWindow(HWND window, TFChildAccessible** child) {
    *child = nullptr;
    RECT r;
    // This is the rectangle of the focused window, not of the control, in screen coordinates.
    if (!tfAccessibleLiveRecord(window_) || !GetWindowRect(window, &r)) return E_FAIL;
    RefreshIfStale();
    for (TFChildAccessible* candidate : children_) {
        if (candidate && candidate->TestRectOverlap(r) == S_OK) {
            *child = candidate;
            return S_OK;
        }
    }
    return S_FALSE;
}

// Writes the id only on S_OK, so a caller can preset the value it wants for no current child.
HRESULT TFTabulaformAccessible::GetCurrentChildId(int32_t* id) {
    TFChildAccessible* child;
    const HRESULT hr = FindCurrentChild(&child);
    if (hr != S_OK) return hr;
    *id = child->GetChildId();
    return S_OK;
}

// Without a slot or a live report nothing happens and the result is still S_OK, so callers must
// look at the slot and not at the result alone. A slot that already holds this control's object is
// left as it is, with no further reference added.
int32_t ZV_CreateTabulaformAccessible(HWND__* window, IAccessible** slot) {
    TFReportRecord* record = tfAccessibleLiveRecord(window);
    if (!slot || !record) return S_OK;
    TFTabulaformAccessible* current = record->accessible;
    if (current && *slot == current->face()) return S_OK;
    // A foreign object in the slot is the caller's reference: it is given back.
    if (*slot) (*slot)->lpVtbl->Release(*slot);
    *slot = nullptr;
    if (current) {
        // Every object handed out carries a reference of its caller.
        current->AddRef();
        *slot = current->face();
        return S_OK;
    }
    // The constructor enters the object in the record, so the next call finds it there. The
    // reference it is made with passes to the caller, and this path adds none.
    auto* made = new (std::nothrow) TFTabulaformAccessible(window);
    if (!made) return E_OUTOFMEMORY;
    *slot = made->face();
    return S_OK;
}

namespace {

int32_t currentChildId(TFReportRecord* record) {
    // Stays -1 when there is no accessibility object or no current child.
    int32_t id = -1;
    if (record->accessible) record->accessible->GetCurrentChildId(&id);
    return id;
}

// Exists for its initialiser, which installs the hook during static initialisation, so the model
// can ask for the current child's id without calling this code directly.
const bool placed = [] {
    tfPlacedAccessibilityHooks().currentChildId = currentChildId;
    return true;
}();

}  // namespace
