/*
 * Hands the host settings to the platform layer's system profile, so that
 * what the engine reads with GetProfileStringW (the "devices" section of the
 * printers, among others) comes from the host settings file. Installed when
 * the host library is loaded.
 */
#include "host/shr/settings.h"
#include "platform/profile.h"

namespace {

bool installReader() {
    pfSetProfileReader([](const char16_t* section) { return zvshrGetProfileSection(section); });
    return true;
}

[[maybe_unused]] const bool installed = installReader();

} // namespace
