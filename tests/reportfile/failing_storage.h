// A storage that fails on demand, for tests of what writers answer when a storage
// refuses them: every element is forwarded to a real storage, except that the element
// of one name cannot be made, or (for a stream) takes no bytes. Storages made or opened
// through it fail the same way for their own elements.
#pragma once
#include <string>

#include "platform/storage.h"

enum class FailWith { Create, Write };

// A new reference to a storage over `inner` (which gains a reference) failing on the
// element `name`.
IStorage* newFailingStorage(IStorage* inner, const std::u16string& name, FailWith how);
