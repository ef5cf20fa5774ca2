/*
 * Dialogs of the platform layer: templates written in code and registered
 * under a module and a resource id, modal and modeless dialogs, the dialog
 * manager's keyboard (Tab, arrows in radio groups, Enter, Esc, mnemonics) and
 * the GetDlgItem family.
 *
 * A modal dialog never waits for a person. Whenever its loop has nothing left
 * to do and it is still open it goes through pfPrompt (kind Dialog, `window`
 * the dialog): the handler, a test's dialog driver, reads and sets controls,
 * types and presses buttons. What it leaves waiting is handled; when the
 * dialog is still open, the handler's answer is taken as the press of that
 * button (WM_COMMAND with the id). When the procedure takes the press (answers
 * TRUE) but the dialog stays open, it refused it and the handler is asked
 * again; a press the procedure does not take ends the dialog with the answer.
 * A negative answer, as the default handler gives (the handler has nothing
 * more), ends the dialog unanswered: DialogBoxParamW answers -1.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/cursor.h"
#include "platform/message_loop.h"
#include "platform/win32_types.h"

constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_CENTER = 0x800;
constexpr DWORD DS_CONTROL = 0x400;
constexpr DWORD WS_GROUP = 0x00020000;
enum : UINT {
    WM_INITDIALOG = 0x0110, WM_NEXTDLGCTL = 0x0028, WM_ENTERIDLE = 0x0121,
    DM_GETDEFID = WM_USER + 0, DM_SETDEFID = WM_USER + 1,
};
constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;
enum : int { DC_HASDEFID = 0x534B };
enum : int { DWLP_MSGRESULT = 0, DWLP_DLGPROC = 8, DWLP_USER = 16, DLGWINDOWEXTRA = 30 };

using INT_PTR = intptr_t;
using DLGPROC = LONG_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// One control of a template: rectangle in dialog units.
struct PFDialogItem {
    std::u16string className;   // "button", "edit", "STATIC", "listbox", "combobox", "SCROLLBAR" ...
    std::u16string text;
    int id = 0;
    DWORD style = 0;            // WS_CHILD | WS_VISIBLE are always added
    DWORD exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
};

struct PFDialogTemplate {
    std::u16string caption;
    std::u16string fontFace = u"MS Shell Dlg";
    int pointSize = 8;
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    DWORD exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;   // dialog units
    std::vector<PFDialogItem> items;
};

// Registers (or replaces) the template of dialog `id` of a module.
void pfRegisterDialogTemplate(HINSTANCE module, int id, const PFDialogTemplate& dialog);
void pfUnregisterDialogTemplate(HINSTANCE module, int id);
// The template registered as dialog `name` (an id made with MAKEINTRESOURCEW) of
// the module; null when there is none.
const PFDialogTemplate* pfFindDialogTemplate(HINSTANCE module, const char16_t* name);

// Runs the dialog modally: the owner (its top-level window) is disabled for the
// loop and enabled again after. Answers the EndDialog value, or -1 when the
// template is missing, creation fails or no handler drives the dialog.
INT_PTR DialogBoxParamW(HINSTANCE module, const char16_t* name, HWND owner, DLGPROC proc, LPARAM param);
INT_PTR DialogBoxIndirectParamW(const PFDialogTemplate& dialog, HWND owner, DLGPROC proc, LPARAM param);
// A modeless dialog; null on failure.
HWND CreateDialogParamW(HINSTANCE module, const char16_t* name, HWND owner, DLGPROC proc, LPARAM param);
HWND CreateDialogIndirectParamW(const PFDialogTemplate& dialog, HWND owner, DLGPROC proc, LPARAM param);
// Ends a modal dialog (its loop ends and it is destroyed) or hides a modeless one.
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The dialog manager's keyboard: answers TRUE when the message was for the
// dialog (or one of its controls) and has been handled.
BOOL IsDialogMessageW(HWND dialog, MSG* msg);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Dialog units to pixels with the dialog's base units.
BOOL MapDialogRect(HWND dialog, RECT* rc);
LONG GetDialogBaseUnits();

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemTextW(HWND dialog, int id, const char16_t* text);
UINT GetDlgItemTextW(HWND dialog, int id, char16_t* buffer, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// Leading blanks, an optional minus when signed, digits only; *ok tells.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* ok, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);

// The text of a control, for drivers and tests.
std::u16string pfWindowText(HWND hwnd);
// The whole text of a combo box's entry; empty for an entry it does not hold.
std::u16string pfComboItemText(HWND box, int index);
// The dialogs that run modally now, innermost last.
const std::vector<HWND>& pfModalDialogs();
// True when `dialog` is a modal dialog whose EndDialog has been called (its
// loop is about to end), or is no dialog at all any more.
bool pfDialogEnded(HWND dialog);
