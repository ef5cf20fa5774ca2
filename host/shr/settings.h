/*
 * Settings files: INI-style text files of "[section]" lines and "key=value" lines,
 * read the way the engine reads its host's profile.
 *
 * The host settings file is found through the environment variable ZV_SETTINGS_FILE
 * (a path); without it, tabulaform/tabulaform.ini in $XDG_CONFIG_HOME, else in
 * $HOME/.config. It is read once and kept; zvshrReloadSettings reads it again. A
 * missing or unreadable file, and anything but a regular file of at most 16 MiB, is
 * an empty one. Values set in the process
 * (zvshrSetProfileString) win over the file and are never written to it.
 *
 * Sections and keys match ignoring case; the first occurrence of a key in a section
 * wins; blanks around keys and values are dropped, and so is one pair of matching
 * quotes (' or ") around a value. Lines starting with ";" or "#" are comments. The
 * file is UTF-8 (with or without a byte-order mark) or UTF-16 with a byte-order mark.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The longest value a read gives back, in characters.
constexpr size_t ZV_PROFILE_VALUE_MAX = 255;

// Copies a settings value (or the default when there is none; a null default is
// empty) as every settings read copies: cut to 255 characters and to capacity - 1,
// terminated when capacity is not 0. Answers the number of characters copied.
size_t zvshrCopyProfileValue(const std::u16string* value, const char16_t* defaultValue, char16_t* buffer,
                             size_t capacity);

// The host settings file's path as the lookup above gives it; empty when neither
// variable names a folder.
std::string zvshrSettingsFilePath();

// Copies the value of section/key of the host settings, or the default when the key
// is missing (a null default is empty), cut to 255 characters and to capacity - 1,
// always terminated when capacity is not 0. A null section or key reads as missing.
// Answers the number of characters copied.
size_t zvshrGetProfileString(const char16_t* section, const char16_t* key, const char16_t* defaultValue,
                             char16_t* buffer, size_t capacity);
// The value read as an optionally signed decimal integer (saturating; a value that
// does not start with one reads as 0), or the default when the key is missing.
int zvshrGetProfileInt(const char16_t* section, const char16_t* key, int defaultValue);

// The same reads of any settings file, named by its path; the file is read afresh at
// every call. A file that cannot be read answers the default.
size_t zvshrGetPrivateProfileString(const char16_t* section, const char16_t* key, const char16_t* defaultValue,
                                    char16_t* buffer, size_t capacity, const char16_t* fileName);
int zvshrGetPrivateProfileInt(const char16_t* section, const char16_t* key, int defaultValue,
                              const char16_t* fileName);

// Every key of a section of the host settings with its value (uncut): those the
// process set first, then the file's others in the order of the file.
std::vector<std::pair<std::u16string, std::u16string>> zvshrGetProfileSection(const char16_t* section);

// Whether a settings text means on: "YES", "1" or "TRUE" in any case.
bool zvshrProfileIsOn(const char16_t* text);

// Sets section/key of the host settings for this process; a null value removes what
// the process set, so the file's value shows again.
void zvshrSetProfileString(const char16_t* section, const char16_t* key, const char16_t* value);
// Removes every value the process set.
void zvshrClearProfileStrings();

// Reads the host settings file again (its path too is looked up again).
void zvshrReloadSettings();

// Grows whenever what the host settings answer may have changed (reload, set, clear),
// so that holders of derived values know to derive them again.
uint64_t zvshrSettingsGeneration();
