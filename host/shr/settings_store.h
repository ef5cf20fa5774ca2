/*
 * The host's writable settings store: keys holding named text values, kept in a
 * UTF-8 file beside the host settings file ("tabulaform-store.ini" there, or the
 * path in ZV_STORE_FILE). The engine remembers what a person typed into its
 * dialogs here (the retrieval arguments of a report, under "RetrieveArg\" and
 * the report's title).
 *
 * The store is the process's once a host attaches it; without one every call
 * fails and the engine simply does not remember. The file is read afresh by
 * every call and written whole through the file-replace call, so a failed write
 * leaves the old file as it was. Keys, names and values may hold any character:
 * in the file "%", "=", "[", "]" and control characters are written as "%XX"
 * bytes of their UTF-8 form, so every text reads back as it was written.
 */
#pragma once
#include <optional>
#include <string>

// The store file's path: ZV_STORE_FILE, else "tabulaform-store.ini" in the folder
// of the host settings file; empty when there is neither.
std::string zvshrSettingsStorePath();
// Attaches the store kept in `path` (UTF-8); an empty path detaches it.
void zvshrSettingsStoreAttach(const std::string& path);
// Whether a store is attached.
bool zvshrSettingsStoreAttached();

// Whether `key` exists; with `create` a missing key is made (and written). False
// without a store or when the file cannot be read or written.
bool zvshrStoreOpenKey(const std::u16string& key, bool create);
// The value `name` of `key`, or nothing.
std::optional<std::u16string> zvshrStoreRead(const std::u16string& key, const std::u16string& name);
// Sets the value `name` of `key` (making the key); true when the file holds it.
bool zvshrStoreWrite(const std::u16string& key, const std::u16string& name, const std::u16string& value);
// Removes `key` with its values; true when the file no longer holds it (a key
// that was not there counts).
bool zvshrStoreDeleteKey(const std::u16string& key);
