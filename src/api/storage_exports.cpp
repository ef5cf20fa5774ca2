/*
 * The exported roots of the engine's own structured storage (tf_storage.h).
 */
#include "tf_storage.h"

#include "control/export_guard.h"
#include "storage/stg_roots.h"

// Both roots clear the caller's result pointer before anything else, so a failed call leaves null
// behind, then run the storage call inside the export boundary with E_FAIL as fallback answer. The
// create call ignores its unnamed third parameter.
TF_EXPORT HRESULT ZVStgCreateDocfile(const OLECHAR* name, DWORD mode, DWORD, IStorage** out) {
    if (out) *out = nullptr;
    return tfExportBoundary(nullptr, E_FAIL, [&] { return tfStgCreateFileRoot(name, mode, out); });
}

TF_EXPORT HRESULT ZVStgOpenStorage(const OLECHAR* name, IStorage* priority, DWORD mode, SNB exclude, DWORD reserved,
                                   IStorage** out) {
    if (out) *out = nullptr;
    return tfExportBoundary(nullptr, E_FAIL,
                            [&] { return tfStgOpenFile(name, priority, mode, exclude, reserved, out); });
}
