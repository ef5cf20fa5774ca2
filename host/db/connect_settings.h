/*
 * Connection settings of the database layer: the libpq keyword form
 * ("host=h dbname='my db' password='it\'s'") read into keyword pairs, the host
 * program's "--db" form, and the eight stored settings of a report, each turned into
 * a ZVDbiConnectSpec. The layer's own options (bind=no, create=yes, busy_timeout=MS)
 * are taken out of the keyword list.
 */
#pragma once
#include <string>
#include <string_view>

#include "host/db/backend.h"

// Reads keyword=value pairs; a value may be single-quoted with \' and \\ inside.
// False with a message (never quoting a value) on a malformed text.
bool zvdbiParseKeywords(std::string_view text, std::vector<std::pair<std::string, std::string>>& out,
                        std::string& error);

// "sqlite:PATH" or "postgresql:CONNINFO".
bool zvdbiSpecFromText(std::string_view text, ZVDbiConnectSpec& out, std::string& error);

// The eight stored settings (see dbi.h); the first seven must be present.
bool zvdbiSpecFromSettings(const char16_t* const settings[ZV_DBI_SETTING_COUNT], ZVDbiConnectSpec& out,
                           std::string& error);
