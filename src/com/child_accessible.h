/*
 * The accessible children of a control: one object per accessible layout object in
 * each row (band) it is shown in, answering name, value, description, role, state,
 * location, shortcut, default action and hit test from the object's attributes
 * evaluated for its row, the row's items and the window's geometry. The classes
 * differ by object kind and, for columns, by edit style; the control's object
 * (tabulaform_accessible.h) decides which class an object gets and numbers them.
 *
 * Every call looks its report up again through the window: once the window or its
 * report is gone, a child answers E_FAIL.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/accessible.h"

struct TFObjectRecord;
struct TFReportRecord;
class TFTabulaformAccessible;

// Where a child is shown: the band kind it is stored with.
enum TFAccessibleBand : int32_t {
    TF_ACC_FOREGROUND = 0, TF_ACC_HEADER = 1, TF_ACC_DETAIL = 2, TF_ACC_GROUP_HEADER = 3,
    TF_ACC_GROUP_TRAILER = 4, TF_ACC_FOOTER = 5, TF_ACC_SUMMARY = 6, TF_ACC_BACKGROUND = 7,
};

extern const IID IID_IZV_TF_ChildAccessible;

class TFChildAccessible : public PFAccessibleObject {
public:
    TFChildAccessible(HWND window, TFObjectRecord* object, int32_t band, int32_t row, int32_t id,
                      TFTabulaformAccessible* parent);
    // The child behind an interface pointer, or null for another object.
    static TFChildAccessible* Of(IAccessible* accessible);

    int32_t GetChildId() const { return id_; }
    TFObjectRecord* GetObjectRecord() const { return object_; }
    int32_t GetRow() const { return row_; }
    int32_t band() const { return band_; }
    // The parent is going: the child answers without it from now on.
    void Orphan() { parent_ = nullptr; }
    // S_OK when the child's location overlaps the screen rectangle, else S_FALSE.
    HRESULT TestRectOverlap(const RECT& screen);
    // S_OK when the child shows the item at the row and table column.
    HRESULT TestItem(int32_t row, int32_t columnId);
    // S_OK when the screen point lies in the child's location (bounds inclusive).
    HRESULT TestPoint(LONG x, LONG y);
    // S_OK when the location lies in the window between its header and footer.
    HRESULT TestInView();

    HRESULT QueryInterface(REFIID iid, void** out) override;
    HRESULT get_accParent(IDispatch** parent) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accFocus(VARIANT* focus) override;
    HRESULT get_accSelection(VARIANT* selection) override;
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override;
    HRESULT accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT accHitTest(LONG x, LONG y, VARIANT* child) override;

protected:
    void LastRelease() override;
    // The report while its window lives and still holds it; else null.
    TFReportRecord* liveRecord() const;
    // A text property of the child itself: refused for a missing out pointer or
    // another child id, E_FAIL once the report is gone, else what `answer` gives for
    // the live report.
    template <class Answer>
    HRESULT textProperty(VARIANT child, BSTR* out, Answer&& answer) const {
        if (!out) return E_INVALIDARG;
        *out = nullptr;
        if (child.vt == VT_I4 && child.lVal != 0) return E_INVALIDARG;
        TFReportRecord* record = liveRecord();
        if (!record) return E_FAIL;
        return answer(record);
    }
    // The answer of a text operation: the text as a new string (S_OK), or S_FALSE for
    // an empty one.
    static HRESULT answerText(const std::u16string& text, BSTR* out);
    // The role by the object's kind (and a column's edit style); 0 for none.
    LONG baseRole() const;
    // The state of the base: visibility, view and size.
    LONG baseState(TFReportRecord* record);
    // The client top of a header, footer or summary band; false when it is not shown.
    bool bandClientTop(TFReportRecord* record, int32_t* top) const;
    // The object's y in its band, in pixels, for the child's row.
    int32_t objectY(TFReportRecord* record) const;

    HWND window_;
    TFObjectRecord* object_;
    int32_t band_;
    int32_t row_;
    int32_t id_;
    TFTabulaformAccessible* parent_;
};

// The child for a layout object shown in a band and row: its class by kind and edit
// style (radio buttons take `button`, the index of their value); null for a kind
// that has none.
TFChildAccessible* tfMakeChildAccessible(HWND window, TFObjectRecord* object, int32_t band, int32_t row, int32_t id,
                                         TFTabulaformAccessible* parent, int32_t button);
// The number of children an object adds for a row: 0, 1, or for radio buttons one per
// value of the column's value list.
int32_t tfAccessibleChildCount(TFReportRecord* record, TFObjectRecord* object);

// A text with its one mnemonic "&" removed (a single "&" followed by a character and
// no further "&"); otherwise the text unchanged.
std::u16string tfMnemonicName(const std::u16string& text);
// "Alt+" and the mnemonic character, or empty when the text has no single mnemonic.
std::u16string tfMnemonicShortcut(const std::u16string& text);
