/*
 * An IEnumSTATSTG over a snapshot of statistics records: what a storage's
 * EnumElements hands out. The snapshot is taken when the enumerator is made, so
 * later changes of the storage do not show in it.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/storage.h"

// One element: its name and its record (the record's name pointer is unused; each
// Next hands out a new copy of the name from the task allocator).
struct PFStatItem {
    std::u16string name;
    STATSTG record;
};

// A new enumerator with one reference, at the first item.
IEnumSTATSTG* pfStatEnumerator(std::vector<PFStatItem> items);
