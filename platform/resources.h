/*
 * Bitmap and cursor resources: a module (an instance handle) registers its
 * pictures and cursors by resource id, and LoadBitmapW / LoadCursorW /
 * LoadImageW hand them out, as the system loads a program's own resources.
 */
#pragma once
#include <cstdint>

#include "platform/kernel.h"
#include "platform/win32_types.h"

enum : UINT { IMAGE_BITMAP = 0, IMAGE_ICON = 1, IMAGE_CURSOR = 2 };
enum : UINT {
    LR_DEFAULTCOLOR = 0, LR_LOADFROMFILE = 0x0010, LR_LOADMAP3DCOLORS = 0x1000,
    LR_CREATEDIBSECTION = 0x2000, LR_SHARED = 0x8000,
};

// Registers (or replaces) picture `id` of `module`: width x height pixels,
// 0x00RRGGBB, rows from the top. FALSE for an empty or missing picture.
BOOL pfRegisterBitmapResource(HINSTANCE module, int id, int width, int height, const uint32_t* pixels);
// Registers (or replaces) an indexed picture of 1, 4 or 8 bits per pixel by
// name (text, or an id made with MAKEINTRESOURCEW): a colour table of
// 0x00RRGGBB entries and one index byte per pixel, rows from the top. FALSE
// for an empty picture or an index beyond the table.
BOOL pfRegisterIndexedBitmapResource(HINSTANCE module, const char16_t* name, int width, int height, int bitCount,
                                     const uint32_t* colors, int colorCount, const uint8_t* indexes);
// Registers (or replaces, in place for the handles given out) cursor `id` of
// `module`: width x height pixels (0x00RRGGBB, rows from the top; at most 256
// a side), an AND mask of one byte per pixel (nonzero: the screen shows
// through) and the hot spot, which lies inside the image. FALSE otherwise.
// LoadCursorW(module, MAKEINTRESOURCEW(id)) then answers the cursor's one
// shared handle, which DestroyCursor leaves alone.
BOOL pfRegisterCursorResource(HINSTANCE module, int id, int width, int height, const uint32_t* pixels,
                              const uint8_t* mask, int hotX, int hotY);
// Registers (or replaces, in place) icon `id` of `module` in the same way, without
// a hot spot. LoadIconW(module, MAKEINTRESOURCEW(id)) answers its one shared
// handle, which DestroyIcon leaves alone.
BOOL pfRegisterIconResource(HINSTANCE module, int id, int width, int height, const uint32_t* pixels,
                            const uint8_t* mask);
HICON LoadIconW(HINSTANCE module, const char16_t* name);
// Sets the function that registers `module`'s pictures, called once just before the
// first picture of that module is looked up or registered: a module with many pictures
// decodes them only in a process that uses one, and what is registered later still
// replaces them.
void pfSetBitmapResourceLoader(HINSTANCE module, void (*load)());
// A new bitmap of the resource (the caller deletes it); null when the module
// has no such picture. Names are ids (MAKEINTRESOURCEW) or texts, matched
// without regard to case.
HBITMAP LoadBitmapW(HINSTANCE module, const char16_t* name);
// IMAGE_BITMAP: cx, cy of 0 keep the picture's own size, others stretch
// it. LR_LOADMAP3DCOLORS maps the greys 128, 192 and 223 to the 3-D system
// colours. LR_CREATEDIBSECTION gives a bottom-up DIB section (dib.h) of the
// picture's own depth and colour table, 24 bits for a picture of colours.
// IMAGE_CURSOR: a module's cursor resource; with LR_SHARED its shared handle
// (the size is not changed), otherwise a new cursor the caller destroys, at
// cx x cy (0: its own size, hot spot moved along; at most 256). IMAGE_ICON: a
// module's icon resource in the same way. Null for an unknown id. Files (LR_LOADFROMFILE) are not loaded here: null.
HANDLE LoadImageW(HINSTANCE module, const char16_t* name, UINT type, int cx, int cy, UINT flags);

// Data resources (a module's texts and templates by type and name, as FindResourceW
// finds them): registers (or replaces) resource `name` of `type` of `module` over
// bytes that live as long as the process. Types and names are ids (MAKEINTRESOURCEW)
// or texts, matched without regard to case. FALSE for a null type or name.
struct HRSRC__;
using HRSRC = HRSRC__*;
BOOL pfRegisterDataResource(HINSTANCE module, const char16_t* type, const char16_t* name, const void* data,
                            DWORD size);
// The resource, or null with ERROR_RESOURCE_NAME_NOT_FOUND.
HRSRC FindResourceW(HINSTANCE module, const char16_t* name, const char16_t* type);
// The loaded resource (nothing to free); null for a null handle.
HGLOBAL LoadResource(HINSTANCE module, HRSRC resource);
// The first byte of a loaded resource.
void* LockResource(HGLOBAL loaded);
// Its size in bytes; 0 for a null handle.
DWORD SizeofResource(HINSTANCE module, HRSRC resource);
