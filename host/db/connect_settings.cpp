/*
 * Reading connection settings into a ZVDbiConnectSpec (see connect_settings.h).
 */
#include "host/db/connect_settings.h"

#include <cstdlib>

#include "host/db/value_convert.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Folds only A to Z, whatever the locale, so "SQLite" and "SQLITE" name the same back end; bytes
// outside ASCII must match exactly.
bool sameAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x + 32);
        if (y >= 'A' && y <= 'Z') y = char(y + 32);
        if (x != y) return false;
    }
    return true;
}

// Moves the layer's own options from the keyword list into their fields of the connection record.
bool takeOptions(ZVDbiConnectSpec& spec, std::string& error) {
    // Pairs that are not options of this layer are collected here and become the new keyword list,
    // in their old order. After a false return some pairs may have been moved out already, so the
    // list in spec is no longer usable.
    std::vector<std::pair<std::string, std::string>> rest;
    for (auto& [k, v] : spec.keywords) {
        if (k == "bind") {
            if (v != "yes" && v != "no") { error = "The option bind takes yes or no."; return false; }
            spec.bind = v == "yes";
        } else if (k == "create") {
            if (v != "yes" && v != "no") { error = "The option create takes yes or no."; return false; }
            spec.create = v == "yes";
        } else if (k == "busy_timeout") {
            char* end = nullptr;
            const long ms = std::strtol(v.c_str(), &end, 10);
            // The text must be a number to its last character: "500" passes, "500ms" stops at the
            // m and is refused, and so is an empty text, for which strtol would give 0. The upper
            // bound, one hour, also keeps the value within int.
            if (v.empty() || *end != 0 || ms < 0 || ms > 3600000) {
                error = "The option busy_timeout takes milliseconds.";
                return false;
            }
            spec.busyTimeoutMs = int(ms);
        } else {
            // The password is copied before v is moved away. It stays in the keyword list for the
            // connection, and the copy lets zvdbiSetError blot it out of error texts.
            if (k == "password") spec.password = v;
            rest.emplace_back(std::move(k), std::move(v));
        }
    }
    spec.keywords = std::move(rest);
    return true;
}

// A null or empty setting changes nothing, so a value from the option text stays; otherwise the
// setting replaces it.
void addKeyword(ZVDbiConnectSpec& spec, const char* key, const char16_t* value) {
    if (value == nullptr || *value == 0) return;
    for (auto& [k, v] : spec.keywords)
        if (k == key) { v = zvdbiUtf8(value); return; }
    spec.keywords.emplace_back(key, zvdbiUtf8(value));
}

}  // namespace

bool zvdbiParseKeywords(std::string_view s, std::vector<std::pair<std::string, std::string>>& out,
                        std::string& error) {
    out.clear();
    size_t i = 0;
    while (true) {
        while (i < s.size() && isBlank(s[i])) ++i;
        if (i >= s.size()) return true;
        std::string key;
        while (i < s.size() && !isBlank(s[i]) && s[i] != '=') key.push_back(s[i++]);
        while (i < s.size() && isBlank(s[i])) ++i;
        if (key.empty() || i >= s.size() || s[i] != '=') {
            error = "A connection setting is not of the form keyword=value.";
            return false;
        }
        ++i;
        while (i < s.size() && isBlank(s[i])) ++i;
        // Blanks after the sign have been skipped, so "host= dbname=x" gives host the value
        // "dbname=x"; an empty value has to be written as ''.
        std::string value;
        if (i < s.size() && s[i] == '\'') {
            ++i;
            bool closed = false;
            while (i < s.size()) {
                // A backslash takes the next character as it is, so \' does not end the value:
                // 'it\'s' reads as it's. A backslash at the very end of the text is kept, and the
                // value then counts as not closed.
                if (s[i] == '\\' && i + 1 < s.size()) { value.push_back(s[i + 1]); i += 2; continue; }
                if (s[i] == '\'') { closed = true; ++i; break; }
                value.push_back(s[i++]);
            }
            if (!closed) {
                error = "A quoted value of the connection settings is not closed (setting " + key + ").";
                return false;
            }
        } else {
            while (i < s.size() && !isBlank(s[i])) {
                if (s[i] == '\\' && i + 1 < s.size()) ++i;
                value.push_back(s[i++]);
            }
        }
        out.emplace_back(std::move(key), std::move(value));
    }
}

bool zvdbiSpecFromText(std::string_view text, ZVDbiConnectSpec& out, std::string& error) {
    out = ZVDbiConnectSpec{};
    // Only the first colon divides, so a path may hold more of them: "sqlite:C:/a.db" gives the
    // path C:/a.db.
    const size_t colon = text.find(':');
    const std::string_view kind = text.substr(0, colon);
    const std::string_view rest = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
    if (colon != std::string_view::npos && sameAscii(kind, "sqlite")) {
        out.kind = ZVDbiBackendKind::SQLite;
        out.path = std::string(rest);
        if (out.path.empty()) { error = "The SQLite database path is missing."; return false; }
        return true;
    }
    if (colon != std::string_view::npos && (sameAscii(kind, "postgresql") || sameAscii(kind, "postgres"))) {
        out.kind = ZVDbiBackendKind::PostgreSQL;
        return zvdbiParseKeywords(rest, out.keywords, error) && takeOptions(out, error);
    }
    error = "The database is not given as sqlite:PATH or postgresql:CONNINFO.";
    return false;
}

bool zvdbiSpecFromSettings(const char16_t* const settings[ZV_DBI_SETTING_COUNT], ZVDbiConnectSpec& out,
                           std::string& error) {
    out = ZVDbiConnectSpec{};
    for (int i = 0; i < 7; ++i)
        if (settings[i] == nullptr) { error = "The connection settings are incomplete."; return false; }
    const std::string dbms = zvdbiUtf8(settings[0]);
    const char16_t* options = settings[7] ? settings[7] : u"";
    // Read before the other settings are added, so that those overwrite a value given here. A
    // malformed option text is thus reported ahead of an unknown DBMS.
    if (!zvdbiParseKeywords(zvdbiUtf8(options), out.keywords, error)) return false;
    if (sameAscii(dbms, "sqlite")) {
        out.kind = ZVDbiBackendKind::SQLite;
        out.path = zvdbiUtf8(settings[1]);
        if (out.path.empty()) { error = "The SQLite database path is missing."; return false; }
        if (!takeOptions(out, error)) return false;
        // takeOptions has removed bind, create and busy_timeout, so whatever is left has no use
        // for SQLite. The message names the keyword alone, since its value may be a password.
        if (!out.keywords.empty()) {
            error = "The SQLite connection takes no setting " + out.keywords.front().first + ".";
            return false;
        }
        return true;
    }
    if (!sameAscii(dbms, "postgresql") && !sameAscii(dbms, "postgres")) {
        error = "The DBMS " + dbms + " is not known; use SQLite or PostgreSQL.";
        return false;
    }
    out.kind = ZVDbiBackendKind::PostgreSQL;
    // The order matters: addKeyword replaces an earlier value, so the later user and password win
    // over the earlier ones, and takeOptions runs last so that spec.password gets the password
    // added here.
    addKeyword(out, "dbname", settings[1]);
    addKeyword(out, "user", settings[2]);
    addKeyword(out, "password", settings[3]);
    addKeyword(out, "user", settings[4]);       // the login user wins when given
    addKeyword(out, "password", settings[5]);
    addKeyword(out, "host", settings[6]);
    return takeOptions(out, error);
}
