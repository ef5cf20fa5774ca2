/*
 * The printers a test lists in the profile: its "devices" section holds them (name,
 * then "driver,port"), every other section nothing.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/profile.h"

namespace pftest {

using Printers = std::vector<std::pair<std::u16string, std::u16string>>;

// The record driver's printer: every page it prints is kept for the test to read.
inline Printers recorder() { return {{u"Recorder", u"record,none"}}; }

// Lists the printers (none: the machine has no printer) and answers the reader it
// replaced, for the test to put back.
inline PFProfileReader listPrinters(Printers printers = recorder()) {
    return pfSetProfileReader([printers](const char16_t* section) {
        return std::u16string(section) == u"devices" ? printers : Printers{};
    });
}

}  // namespace pftest
