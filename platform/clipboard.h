/*
 * The layer's clipboard: the text the edits cut and copy and what they paste,
 * kept for the process (controls built over an edit, the host's mask edit, read
 * it to paste through their own rules, and tests set it); and the clipboard of
 * bitmaps, opened by one owner at a time, which owns the bitmap put on it.
 */
#pragma once
#include <string>

#include "platform/win32_types.h"

// The text last cut or copied (empty at first).
const std::u16string& pfClipboardText();
void pfSetClipboardText(const std::u16string& text);

// The bitmap format; the only format SetClipboardData and GetClipboardData take.
constexpr UINT CF_BITMAP = 2;

// Opens the clipboard for `owner` (null: the process itself). Fails (FALSE)
// while another owner holds it open; the owner holding it may open it again.
BOOL OpenClipboard(HWND owner);
// The owner holding the clipboard open, or null.
HWND GetOpenClipboardWindow();
// Only while the clipboard is open. EmptyClipboard deletes the bitmap held.
BOOL EmptyClipboard();
// Puts a bitmap on the clipboard, which owns it from then on (and deletes one it
// held before): answers the bitmap, or null when the clipboard is not open, the
// format is not CF_BITMAP or `data` is no bitmap.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The bitmap held (owned by the clipboard still), or null when the clipboard is
// not open, holds none or the format is not CF_BITMAP.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
BOOL CloseClipboard();
