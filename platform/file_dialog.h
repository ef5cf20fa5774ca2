/*
 * The open and save file dialogs: a minimal built-in dialog with a file-name
 * edit, a file-type list from the filter and OK, Cancel and Help, run as a
 * modal dialog (so a test's dialog driver fills it in, and without one it
 * fails at once). A hook procedure (OFN_ENABLEHOOK) gets a child dialog of
 * its own, made from the caller's template with OFN_ENABLETEMPLATE, and the
 * notifications CDN_INITDONE, CDN_TYPECHANGE, CDN_HELP and CDN_FILEOK (where
 * it may refuse the name through DWLP_MSGRESULT). That is the explorer form
 * (OFN_EXPLORER), which callers with a template of their own ask for.
 *
 * Without OFN_EXPLORER a template (OFN_ENABLETEMPLATE) is the old-style dialog:
 * it replaces the built-in layout, and its controls of the standard ids below
 * are the dialog's own (the name edit, the file and folder lists, the current
 * folder, the type and drive boxes, Help and Read Only). Its hook is the
 * dialog's: it gets WM_INITDIALOG with the OPENFILENAMEW as lParam and every
 * message after it first, and a message it answers nonzero goes no further
 * (so a WM_COMMAND of IDOK answered 0 goes on to close). The dialog's user data
 * is the hook's. A hook without a template keeps the explorer form.
 */
#pragma once
#include "platform/dialog.h"
#include "platform/win32_types.h"

using LPOFNHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAMEW {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    const char16_t* lpstrFilter;     // pairs of description and pattern, each terminated, then one more 0
    char16_t* lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;              // from 1
    char16_t* lpstrFile;             // in: the initial name; out: the full path
    DWORD nMaxFile;
    char16_t* lpstrFileTitle;        // out: the name without its folder
    DWORD nMaxFileTitle;
    const char16_t* lpstrInitialDir;
    const char16_t* lpstrTitle;
    DWORD Flags;
    WORD nFileOffset, nFileExtension;
    const char16_t* lpstrDefExt;
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    const char16_t* lpTemplateName;
};

struct OFNOTIFYW {
    NMHDR hdr;
    OPENFILENAMEW* lpOFN;
    char16_t* pszFile;
};

constexpr DWORD OFN_READONLY = 0x1, OFN_OVERWRITEPROMPT = 0x2, OFN_HIDEREADONLY = 0x4, OFN_NOCHANGEDIR = 0x8,
                OFN_SHOWHELP = 0x10, OFN_ENABLEHOOK = 0x20, OFN_ENABLETEMPLATE = 0x40,
                OFN_NOVALIDATE = 0x100, OFN_EXTENSIONDIFFERENT = 0x400, OFN_PATHMUSTEXIST = 0x800,
                OFN_FILEMUSTEXIST = 0x1000, OFN_CREATEPROMPT = 0x2000, OFN_NOREADONLYRETURN = 0x8000,
                OFN_EXPLORER = 0x80000;
enum : int { CDN_INITDONE = -601, CDN_SELCHANGE = -602, CDN_HELP = -605, CDN_FILEOK = -606, CDN_TYPECHANGE = -607 };
// Control ids of the built-in dialog, and the standard ids of an old-style one.
enum : int { pfFileNameEdit = 0x480, pfFileTypeCombo = 0x470, pfFileHelpButton = 0x40E };
enum : int {
    pfOldFileList = 1120, pfOldFolderList = 1121, pfOldDriveCombo = 1137, pfOldFolderText = 1088,
    pfOldTypeLabel = 1089, pfOldNameLabel = 1090, pfOldDriveLabel = 1091, pfOldReadOnlyBox = 1040,
    pfOldHelpButton = 1038,
};
enum : DWORD { FNERR_BUFFERTOOSMALL = 0x3003, CDERR_STRUCTSIZE = 0x0001, CDERR_DIALOGFAILURE = 0xFFFF };

// TRUE when a file was chosen (its path in lpstrFile); FALSE when cancelled or
// failed (CommDlgExtendedError tells which: 0 for cancel).
BOOL GetOpenFileNameW(OPENFILENAMEW* ofn);
BOOL GetSaveFileNameW(OPENFILENAMEW* ofn);
DWORD CommDlgExtendedError();
