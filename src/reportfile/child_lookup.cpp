/*
 * The lookup table of a report file's child definitions (see child_lookup.h).
 */
#include "reportfile/child_lookup.h"

#include "host/shr/wstr.h"

const TFChildLookup::Entry* TFChildLookup::find(const std::u16string& name) const {
    for (const Entry& entry : entries_)
        if (_wcsicmp(entry.name.c_str(), name.c_str()) == 0) return &entry;
    return nullptr;
}
