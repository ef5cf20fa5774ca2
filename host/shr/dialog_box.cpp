/*
 * The host's modal dialog (see dialog_box.h): a dialog id is the template's
 * integer resource name on the platform's dialog manager.
 */
#include "host/shr/dialog_box.h"

#include <cstdint>

INT_PTR zvshrDialogBox(HINSTANCE instance, int id, HWND owner, DLGPROC proc, LPARAM param) {
    const auto* name = reinterpret_cast<const char16_t*>(static_cast<uintptr_t>(static_cast<WORD>(id)));
    return DialogBoxParamW(instance, name, owner, proc, param);
}
