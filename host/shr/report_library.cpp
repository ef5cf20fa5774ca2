/*
 * Report libraries over SQLite (see report_library.h). Every value reaches SQL
 * bound; the statements are fixed texts. An entry opened for reading holds a copy
 * of its bytes; one opened for writing collects them and hands them to SQLite in
 * one upsert when it is closed, so a library never holds half an entry.
 */
#include "host/shr/report_library.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "host/shr/wstr.h"

struct ZVLibEntry {
    ZVLibrary* library;
    bool writing;
    std::u16string name;
    std::vector<uint8_t> bytes;
    size_t position = 0;
    TFDateTime modified;
    std::u16string comment;
    bool ownComment = false;    // a writing entry's comment was set, not inherited
};

// One line of a listing, kept by the library until the next listing call.
struct ZVLibListed {
    std::u16string name;
    uint32_t size;
    TFDateTime modified;
    std::u16string comment;
};

struct ZVLibrary {
    sqlite3* db;
    bool writable;
    std::vector<ZVLibEntry*> entries;
    std::vector<ZVLibListed> listing;
    size_t listed = 0;
};

namespace {

// One prepared statement, finalized when it goes.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { ok_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) == SQLITE_OK; }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return ok_; }
    Statement& text(int index, std::u16string_view value) {
        const std::string utf8 = zvshrUtf16ToUtf8(value);
        ok_ = ok_ && sqlite3_bind_text(statement_, index, utf8.data(), int(utf8.size()), SQLITE_TRANSIENT) == SQLITE_OK;
        return *this;
    }
    Statement& textOrNull(int index, const std::u16string& value) {
        if (!value.empty()) return text(index, value);
        ok_ = ok_ && sqlite3_bind_null(statement_, index) == SQLITE_OK;
        return *this;
    }
    Statement& blob(int index, const std::vector<uint8_t>& value) {
        // A zero-length blob, not a null one, for an empty entry.
        ok_ = ok_ && sqlite3_bind_blob64(statement_, index, value.empty() ? "" : static_cast<const void*>(value.data()),
                                         value.size(), SQLITE_STATIC) == SQLITE_OK;
        return *this;
    }
    Statement& integer(int index, int64_t value) {
        ok_ = ok_ && sqlite3_bind_int64(statement_, index, value) == SQLITE_OK;
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return ok_ ? sqlite3_step(statement_) : SQLITE_ERROR; }

    std::u16string columnText(int index) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
        return text ? zvshrUtf8ToUtf16(std::string_view(text, size_t(sqlite3_column_bytes(statement_, index))))
                    : std::u16string();
    }
    std::vector<uint8_t> columnBlob(int index) {
        const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(statement_, index));
        return data ? std::vector<uint8_t>(data, data + sqlite3_column_bytes(statement_, index)) : std::vector<uint8_t>();
    }
    int64_t columnInteger(int index) { return sqlite3_column_int64(statement_, index); }
    bool columnIsNull(int index) { return sqlite3_column_type(statement_, index) == SQLITE_NULL; }

private:
    sqlite3_stmt* statement_ = nullptr;
    bool ok_;
};

constexpr int64_t secondsPerDay = 86400;

TFDateTime epoch() {
    TFDateTime start;
    zvshrDateTimeMake(&start, 1970, 1, 1, 0, 0, 0, 0);
    return start;
}

// The stored time of a wall-clock moment, and back.
int64_t storedTime(const TFDateTime& moment) {
    const TFDateTime start = epoch();
    return int64_t(zvshrDaysAfter(&moment, &start)) * secondsPerDay + moment.hour * 3600 + moment.minute * 60 +
           moment.second;
}

TFDateTime wallClock(int64_t stored) {
    int64_t days = stored / secondsPerDay, seconds = stored % secondsPerDay;
    if (seconds < 0) {
        seconds += secondsPerDay;
        --days;
    }
    const TFDateTime start = epoch();
    TFDateTime moment;
    if (days < INT32_MIN || days > INT32_MAX || zvshrAddDays(&moment, &start, int32_t(days)) != 0)
        return tfNullDateTime();
    moment.hour = uint8_t(seconds / 3600);
    moment.minute = uint8_t(seconds / 60 % 60);
    moment.second = uint8_t(seconds % 60);
    return moment;
}

bool nameFits(const char16_t* name) {
    if (!name || !*name) return false;
    size_t length = 0;
    while (name[length] && length <= ZV_LIB_NAME_MAX) ++length;
    return length <= ZV_LIB_NAME_MAX;
}

// The table must be there with the four columns, whatever else the file holds.
bool hasEntriesTable(sqlite3* db) {
    Statement probe(db, "SELECT name, bytes, modified, comment FROM entries LIMIT 0");
    return probe.ok() && probe.step() == SQLITE_DONE;
}

ZVLibEntryInfo infoOf(const ZVLibEntry& entry) {
    return ZVLibEntryInfo{uint32_t(entry.bytes.size()), entry.modified, entry.comment.c_str()};
}

void freeEntry(ZVLibEntry* entry) {
    auto& open = entry->library->entries;
    open.erase(std::remove(open.begin(), open.end(), entry), open.end());
    delete entry;
}

int32_t storeEntry(ZVLibEntry& entry) {
    TFDateTime now;
    zvshrCurrentDateTime(&now);
    Statement upsert(entry.library->db,
                     "INSERT INTO entries(name, bytes, modified, comment) VALUES (?1, ?2, ?3, ?4) "
                     "ON CONFLICT(name) DO UPDATE SET bytes = excluded.bytes, modified = excluded.modified, "
                     "comment = CASE WHEN ?5 THEN excluded.comment ELSE entries.comment END");
    upsert.text(1, entry.name).blob(2, entry.bytes).integer(3, storedTime(now)).textOrNull(4, entry.comment);
    upsert.integer(5, entry.ownComment ? 1 : 0);
    return upsert.step() == SQLITE_DONE ? ZV_LIB_OK : ZV_LIB_FAILED;
}

int32_t openForReading(ZVLibrary* library, const char16_t* name, ZVLibEntry*& entry) {
    Statement select(library->db, "SELECT bytes, modified, comment FROM entries WHERE name = ?1");
    const int step = select.text(1, name).step();
    if (step == SQLITE_DONE) return ZV_LIB_NOT_FOUND;
    if (step != SQLITE_ROW) return ZV_LIB_FAILED;
    entry = new ZVLibEntry{library, false, name, select.columnBlob(0), 0, tfNullDateTime(), select.columnText(2)};
    if (!select.columnIsNull(1)) entry->modified = wallClock(select.columnInteger(1));
    return ZV_LIB_OK;
}

int32_t openForWriting(ZVLibrary* library, const char16_t* name, ZVLibEntry*& entry) {
    if (!library->writable) return ZV_LIB_REFUSED;
    Statement select(library->db, "SELECT comment FROM entries WHERE name = ?1");
    const int step = select.text(1, name).step();
    if (step != SQLITE_ROW && step != SQLITE_DONE) return ZV_LIB_FAILED;
    entry = new ZVLibEntry{library, true, name, {}, 0, tfNullDateTime(), step == SQLITE_ROW ? select.columnText(0) : u""};
    return ZV_LIB_OK;
}

bool listItem(ZVLibrary* library, ZVLibListItem* out) {
    if (!out || library->listed >= library->listing.size()) return false;
    const ZVLibListed& line = library->listing[library->listed++];
    out->name = line.name.c_str();
    out->info = ZVLibEntryInfo{line.size, line.modified, line.comment.c_str()};
    return true;
}

}  // namespace

ZVLibrary* zvshrLibOpen(ZVHeap*, const char16_t* path, int32_t mode, uint32_t) {
    if (!path || !*path || (mode != ZV_LIB_READ && mode != ZV_LIB_WRITE)) return nullptr;
    std::string file = zvshrUtf16ToUtf8(path);
    // SQLite keeps this one name for a database in memory; a library is a file.
    if (file == ":memory:") file = "./:memory:";
    const int flags = mode == ZV_LIB_WRITE ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    if (mode == ZV_LIB_WRITE)
        sqlite3_exec(db,
                     "CREATE TABLE IF NOT EXISTS entries(name TEXT COLLATE NOCASE PRIMARY KEY, bytes BLOB, "
                     "modified INTEGER, comment TEXT)",
                     nullptr, nullptr, nullptr);
    if (!hasEntriesTable(db)) {
        sqlite3_close(db);
        return nullptr;
    }
    return new ZVLibrary{db, mode == ZV_LIB_WRITE, {}, {}, 0};
}

void zvshrLibClose(ZVLibrary* library) {
    if (!library) return;
    while (!library->entries.empty()) freeEntry(library->entries.back());
    sqlite3_close(library->db);
    delete library;
}

int32_t zvshrLibEntryOpen(ZVLibrary* library, const char16_t* name, int32_t mode, ZVLibEntry** out) {
    if (!out) return ZV_LIB_REFUSED;
    *out = nullptr;
    if (!library) return ZV_LIB_REFUSED;
    if (!nameFits(name)) return ZV_LIB_BAD_NAME;
    ZVLibEntry* entry = nullptr;
    int32_t result;
    try {
        if (mode == ZV_LIB_READ) {
            result = openForReading(library, name, entry);
        } else if (mode == ZV_LIB_WRITE) {
            result = openForWriting(library, name, entry);
        } else {
            result = ZV_LIB_REFUSED;
        }
        if (entry) library->entries.push_back(entry);
    } catch (const std::bad_alloc&) {
        delete entry;
        return ZV_LIB_FAILED;
    }
    *out = entry;
    return result;
}

uint32_t zvshrLibEntryRead(ZVLibEntry* entry, void* data, uint32_t count) {
    if (!entry || entry->writing || !data) return 0;
    const size_t n = std::min<size_t>(count, entry->bytes.size() - entry->position);
    if (n) std::memcpy(data, entry->bytes.data() + entry->position, n);
    entry->position += n;
    return uint32_t(n);
}

uint32_t zvshrLibEntryWrite(ZVLibEntry* entry, const void* data, uint32_t count) {
    if (!entry || !entry->writing || (!data && count)) return 0;
    const int64_t limit = sqlite3_limit(entry->library->db, SQLITE_LIMIT_LENGTH, -1);
    if (int64_t(entry->bytes.size()) + count > limit) return 0;
    try {
        const auto* bytes = static_cast<const uint8_t*>(data);
        entry->bytes.insert(entry->bytes.end(), bytes, bytes + count);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return count;
}

int32_t zvshrLibEntryInfo(ZVLibEntry* entry, ZVLibEntryInfo* out) {
    if (!entry || !out) return ZV_LIB_REFUSED;
    *out = infoOf(*entry);
    return ZV_LIB_OK;
}

int32_t zvshrLibEntrySetComment(ZVLibEntry* entry, const char16_t* comment) {
    if (!entry) return ZV_LIB_REFUSED;
    const std::u16string text = comment ? comment : u"";
    if (entry->writing) {
        entry->comment = text;
        entry->ownComment = true;
        return ZV_LIB_OK;
    }
    if (!entry->library->writable) return ZV_LIB_REFUSED;
    Statement update(entry->library->db, "UPDATE entries SET comment = ?1 WHERE name = ?2");
    if (update.textOrNull(1, text).text(2, entry->name).step() != SQLITE_DONE) return ZV_LIB_FAILED;
    if (sqlite3_changes(entry->library->db) == 0) return ZV_LIB_NOT_FOUND;
    entry->comment = text;
    return ZV_LIB_OK;
}

int32_t zvshrLibEntryClose(ZVLibEntry* entry, bool complete) {
    if (!entry) return ZV_LIB_REFUSED;
    int32_t result = ZV_LIB_OK;
    if (entry->writing && complete) {
        try {
            result = storeEntry(*entry);
        } catch (const std::bad_alloc&) {
            result = ZV_LIB_FAILED;
        }
    }
    freeEntry(entry);
    return result;
}

bool zvshrLibListFirst(ZVLibrary* library, ZVLibListItem* out) {
    if (!library) return false;
    library->listing.clear();
    library->listed = 0;
    try {
        Statement select(library->db,
                         "SELECT name, length(bytes), modified, comment FROM entries ORDER BY name COLLATE NOCASE");
        int step;
        while ((step = select.step()) == SQLITE_ROW) {
            const TFDateTime modified = select.columnIsNull(2) ? tfNullDateTime() : wallClock(select.columnInteger(2));
            library->listing.push_back(
                {select.columnText(0), uint32_t(select.columnInteger(1)), modified, select.columnText(3)});
        }
        if (step != SQLITE_DONE) library->listing.clear();
    } catch (const std::bad_alloc&) {
        library->listing.clear();
    }
    return listItem(library, out);
}

bool zvshrLibListNext(ZVLibrary* library, ZVLibListItem* out) { return library && listItem(library, out); }
