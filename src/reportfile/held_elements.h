/*
 * Storages and streams held for the length of an operation: each is released when its
 * holder goes, on every path.
 */
#pragma once
#include <memory>

#include "storage/storage_wrapper.h"

struct TFReleaseElement {
    void operator()(TFStorage* storage) const { storage->Release(); }
    void operator()(TFStream* stream) const { stream->Release(); }
};
using TFHeldStorage = std::unique_ptr<TFStorage, TFReleaseElement>;
using TFHeldStream = std::unique_ptr<TFStream, TFReleaseElement>;

// The element of the storage by name, or null when it cannot be made or opened.
TFHeldStream tfMakeStream(TFStorage* storage, const char16_t* name);
TFHeldStream tfOpenStream(TFStorage* storage, const char16_t* name);
TFHeldStorage tfMakeStorage(TFStorage* storage, const char16_t* name);
TFHeldStorage tfOpenSubStorage(TFStorage* storage, const char16_t* name);
// A new empty storage in memory (null when none can be made).
TFHeldStorage tfNewMemoryStorage();
// A wrapper that borrows the interface (null without one).
TFHeldStorage tfBorrowStorage(IStorage* storage);
