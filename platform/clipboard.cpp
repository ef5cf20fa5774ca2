/*
 * The clipboard (see clipboard.h): one process-wide text, and the bitmap with
 * the owner that holds the clipboard open.
 */
#include "platform/clipboard.h"

#include "platform/gdi.h"
#include "platform/gdi_store.h"

namespace {

// Keeps two independent process-wide states in function-local statics, created on first use: a
// plain text, and a bitmap guarded by an open flag and an owner. The bitmap is set, fetched or
// emptied only between OpenClipboard and CloseClipboard, while the text needs no opening.
std::u16string& text() {
    static std::u16string t;
    return t;
}

struct BitmapClipboard {
    // Kept apart from owner, because a null owner may also hold the clipboard open.
    bool open = false;
    HWND owner = nullptr;
    HBITMAP bitmap = nullptr;
};

BitmapClipboard& board() {
    static BitmapClipboard b;
    return b;
}

void dropBitmap() {
    if (board().bitmap) DeleteObject(board().bitmap);
    board().bitmap = nullptr;
}

} // namespace

const std::u16string& pfClipboardText() { return text(); }

void pfSetClipboardText(const std::u16string& t) { text() = t; }

BOOL OpenClipboard(HWND owner) {
    BitmapClipboard& b = board();
    if (b.open && b.owner != owner) return FALSE;
    b.open = true;
    b.owner = owner;
    return TRUE;
}

HWND GetOpenClipboardWindow() { return board().open ? board().owner : nullptr; }

BOOL EmptyClipboard() {
    if (!board().open) return FALSE;
    dropBitmap();
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    if (!board().open || format != CF_BITMAP) return nullptr;
    if (!pf::findObject(static_cast<HGDIOBJ>(data), pf::GdiKind::Bitmap)) return nullptr;
    // Putting the held bitmap back must not delete it, or the clipboard would keep a dead handle.
    if (board().bitmap != data) dropBitmap();
    board().bitmap = static_cast<HBITMAP>(data);
    return data;
}

HANDLE GetClipboardData(UINT format) {
    if (!board().open || format != CF_BITMAP) return nullptr;
    return board().bitmap;
}

BOOL IsClipboardFormatAvailable(UINT format) { return format == CF_BITMAP && board().bitmap != nullptr; }

BOOL CloseClipboard() {
    if (!board().open) return FALSE;
    // The bitmap stays held after closing, for the next opener to fetch.
    board().open = false;
    board().owner = nullptr;
    return TRUE;
}
