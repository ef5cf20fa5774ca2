/*
 * The hosts of ActiveX ink controls inside the report's control window. A
 * container window holds the control: TFInkAxContainer makes the window (of a class
 * its kind names, a copy of "STATIC") and then the control in it; TFAxInkEdit is
 * the container of the platform's ink edit control and is that control to its
 * users, forwarding every setting. Its window class "ZVInkEditContainer" is
 * registered while at least one TFAxInkEdit lives; each one destroys its own
 * window. This build has no pen input panel: the editor works without one.
 */
#pragma once
#include <memory>

#include "platform/ink_edit.h"
#include "platform/win32_types.h"

class TFInkAxContainer {
public:
    explicit TFInkAxContainer(HWND window = nullptr) : window_(window) {}
    virtual ~TFInkAxContainer() = default;
    TFInkAxContainer(const TFInkAxContainer&) = delete;
    TFInkAxContainer& operator=(const TFInkAxContainer&) = delete;

    // The container window at the rectangle (a child of `parent`), then the control
    // in it: whether both were made.
    bool Create(const RECT& rect, HWND parent, DWORD style, DWORD extendedStyle);
    HWND containerWindow() const { return window_; }

protected:
    virtual bool CreateControl() = 0;
    virtual const char16_t* GetWndClassName() const = 0;
    virtual bool PreCreate() { return true; }
    virtual bool PostCreate() { return true; }
    // The class named as a copy of "STATIC" under the engine's module, or gone.
    static bool RegisterWndClass(const char16_t* name);
    static bool UnregisterWndClass(const char16_t* name);

    HWND window_;
    DWORD style_ = 0;
    DWORD extendedStyle_ = 0;
};

class TFAxInkEdit final : public TFInkAxContainer, public PFInkEdit {
public:
    TFAxInkEdit();
    ~TFAxInkEdit() override;

    // Whether a TFAxInkEdit lives (its class is registered then).
    static int Instances();

    HWND hostWindow() const override { return window_; }
    HWND get_hWnd() const override { return control_ ? control_->get_hWnd() : nullptr; }
    void put_Locked(int v) override { control_->put_Locked(v); }
    void put_BackColor(COLORREF v) override { control_->put_BackColor(v); }
    void put_RTL(int v) override { control_->put_RTL(v); }
    void put_RecognitionTimeout(int32_t v) override { control_->put_RecognitionTimeout(v); }
    void put_InkMode(int v) override { control_->put_InkMode(v); }
    void put_Factoid(const char16_t* v) override { control_->put_Factoid(v); }
    void put_InkInsertMode(int v) override { control_->put_InkInsertMode(v); }
    void put_UseMouseForInput(int v) override { control_->put_UseMouseForInput(v); }
    void put_PenTip(int v) override { control_->put_PenTip(v); }
    void put_InkColor(COLORREF v) override { control_->put_InkColor(v); }
    void put_InkHeight(int32_t v) override { control_->put_InkHeight(v); }
    void put_InkWidth(int32_t v) override { control_->put_InkWidth(v); }
    void put_InkTransparency(int v) override { control_->put_InkTransparency(v); }
    void put_InkAntiAliased(int v) override { control_->put_InkAntiAliased(v); }
    void put_IgnorePressure(int v) override { control_->put_IgnorePressure(v); }
    void put_TextColor(COLORREF v) override { control_->put_TextColor(v); }
    void put_TextAlignment(int v) override { control_->put_TextAlignment(v); }

    static constexpr const char16_t* kClassName = u"ZVInkEditContainer";

private:
    bool CreateControl() override;
    const char16_t* GetWndClassName() const override { return kClassName; }

    std::unique_ptr<PFInkEdit> control_;
};

// A new ink edit host with its control, a child of `parent` at the rectangle:
// null (nothing left behind) when the system has no ink edit control.
PFInkEdit* tfCreateAxInkEdit(const RECT& rect, HWND parent, DWORD style);
