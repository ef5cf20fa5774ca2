/*
 * The accessibility object of a control window: it answers for the control itself
 * (child id 0) and keeps a flat list of children, one per accessible layout object
 * per row (child_accessible.h), numbered from 1 in band order: foreground, header,
 * each row's detail band, summary, footer, background. A question for a child id is
 * passed to that child. The list is rebuilt as a whole at the first lookup after the
 * rows changed (the table's rows-changed bit).
 *
 * The report is looked up through the window at every call; once the window or its
 * report is gone the object answers E_FAIL, and it lives on only for the references
 * its clients still hold.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/accessible.h"
#include "tf_accessible.h"

struct TFReportRecord;
class TFChildAccessible;

extern const IID IID_IZV_TF_Accessible;

// Bit of the table flag word: the control has an accessibility object.
constexpr uint32_t TF_TABLE_ACCESSIBLE = 0x00800000;

class TFTabulaformAccessible final : public PFAccessibleObject {
public:
    explicit TFTabulaformAccessible(HWND window);
    static TFTabulaformAccessible* Of(IAccessible* accessible);

    // The children as listed now (no rebuild), for the host's listing.
    const std::vector<TFChildAccessible*>& children() const { return children_; }
    // The list rebuilt first when the rows changed since it was built.
    void RefreshIfStale();
    HRESULT FindCurrentChild(TFChildAccessible** child);
    HRESULT FindChildOfWindow(HWND window, TFChildAccessible** child);
    // The id of the current item's child; `id` is left as it was when there is none.
    HRESULT GetCurrentChildId(int32_t* id);

    HRESULT QueryInterface(REFIID iid, void** out) override;
    HRESULT get_accParent(IDispatch** parent) override;
    HRESULT get_accChildCount(LONG* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** out) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accValue(VARIANT child, BSTR* value) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT get_accFocus(VARIANT* focus) override;
    HRESULT get_accSelection(VARIANT* selection) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT accSelect(LONG flags, VARIANT child) override;
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override;
    HRESULT accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT accHitTest(LONG x, LONG y, VARIANT* child) override;
    HRESULT accDoDefaultAction(VARIANT child) override;
    HRESULT put_accName(VARIANT child, BSTR name) override;

private:
    ~TFTabulaformAccessible() override = default;
    void LastRelease() override;
    void Build(TFReportRecord* record);
    void ReleaseChildren();
    // The child of a VT_I4 id after a refresh: S_OK, E_INVALIDARG for no such id,
    // E_FAIL without a live report.
    HRESULT Lookup(const VARIANT& child, TFChildAccessible** out);
    const TFHostControlData* hostData() const;
    bool hasScriptObject() const;
    std::u16string scriptText(int32_t kind) const;
    int32_t scriptLong(int32_t kind) const;

    HWND window_;
    IAccessible* standard_ = nullptr;
    std::vector<TFChildAccessible*> children_;   // each holds one reference
};

// The report of a control window while the window lives, holds it and the report is
// alive; else null.
TFReportRecord* tfAccessibleLiveRecord(HWND window);
