/*
 * Storages and streams held for the length of an operation (see held_elements.h).
 */
#include "reportfile/held_elements.h"

#include "reportfile/tlr_file.h"
#include "storage/stg_roots.h"

// Makes, opens or wraps storages and streams and returns them in holders that release them at the
// end of their scope. A null storage or a failed call gives a null holder, so callers can chain
// the calls and test just the last result. tfBorrowStorage and tfNewMemoryStorage turn a raw
// interface into a wrapper; the others work on a wrapper that exists already.
TFHeldStream tfMakeStream(TFStorage* storage, const char16_t* name) {
    TFStream* stream = nullptr;
    if (!storage || storage->CreateStream(name, TF_TLR_CREATE_MODE, 0, 0, &stream) != S_OK) return nullptr;
    return TFHeldStream(stream);
}

TFHeldStream tfOpenStream(TFStorage* storage, const char16_t* name) {
    TFStream* stream = nullptr;
    if (!storage || storage->OpenStream(name, nullptr, TF_TLR_OPEN_MODE, 0, &stream) != S_OK) return nullptr;
    return TFHeldStream(stream);
}

TFHeldStorage tfMakeStorage(TFStorage* storage, const char16_t* name) {
    TFStorage* made = nullptr;
    if (!storage || storage->CreateStorage(name, TF_TLR_CREATE_MODE, 0, 0, &made) != S_OK) return nullptr;
    return TFHeldStorage(made);
}

TFHeldStorage tfOpenSubStorage(TFStorage* storage, const char16_t* name) {
    TFStorage* opened = nullptr;
    if (!storage || storage->OpenStorage(name, nullptr, TF_TLR_OPEN_MODE, nullptr, 0, &opened) != S_OK)
        return nullptr;
    return TFHeldStorage(opened);
}

// The false passed on leaves the caller's own reference with the caller, who must keep the
// interface alive while the holder is used.
TFHeldStorage tfBorrowStorage(IStorage* storage) {
    TFStorage* wrapper = nullptr;
    if (!storage || tfWrapStorage(storage, false, &wrapper) != S_OK) return nullptr;
    return TFHeldStorage(wrapper);
}

TFHeldStorage tfNewMemoryStorage() {
    IStorage* raw = nullptr;
    if (tfCreateTempStorage(nullptr, TF_TLR_CREATE_MODE, 0, &raw) != S_OK || !raw) return nullptr;
    TFStorage* wrapper = nullptr;
    // With true the wrapper takes over the reference to the raw storage. When wrapping fails
    // nobody has taken it, so it is released here.
    if (tfWrapStorage(raw, true, &wrapper) != S_OK) {
        raw->lpVtbl->Release(raw);
        return nullptr;
    }
    return TFHeldStorage(wrapper);
}
