// Report libraries: entries written and read back through the library calls and
// seen as they are by SQLite itself, names told apart ignoring ASCII case, an
// entry replaced whole or not at all, the modes of libraries and entries, and the
// listing in name order with times from the fixed clock and comments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "host/shr/report_library.h"
#include "host/shr/wstr.h"
#include "platform/clock.h"

namespace {

namespace fs = std::filesystem;

// Copies the characters without a terminator, so the sizes stored are the visible lengths.
std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Every test gets its own directory and a stopped clock, so files cannot clash between tests and
// stored times can be compared exactly.
class ReportLibrary : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        // mkdtemp replaces the six X characters in place and creates the directory, so it needs
        // the string's own writable buffer, and `dir` is taken from it afterwards.
        std::string templ = (fs::temp_directory_path() / "tflibXXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
        pfSetFixedClock(2024, 3, 5, 14, 30, 15, 250000);
    }
    void TearDown() override {
        pfSetClockSource(nullptr);
        fs::remove_all(dir);
    }
    std::u16string path(const std::string& name) { return zvshrUtf8ToUtf16((dir / name).string()); }

    // Writes an entry whole; answers the close's code.
    int32_t put(ZVLibrary* library, const std::u16string& name, const std::vector<uint8_t>& bytes,
                const char16_t* comment = nullptr) {
        ZVLibEntry* entry = nullptr;
        const int32_t opened = zvshrLibEntryOpen(library, name.c_str(), ZV_LIB_WRITE, &entry);
        // A refused open is answered as it is, so a bad name shows up through put() with its own
        // code and nothing is written.
        if (opened != ZV_LIB_OK) return opened;
        EXPECT_EQ(zvshrLibEntryWrite(entry, bytes.data(), uint32_t(bytes.size())), bytes.size());
        if (comment) {
            EXPECT_EQ(zvshrLibEntrySetComment(entry, comment), ZV_LIB_OK);
        }
        // True marks the entry as complete. The close is what stores it, so its code tells whether
        // the database took the bytes.
        return zvshrLibEntryClose(entry, true);
    }
    // The entry's bytes, read whole; `result` gets the open's code.
    std::vector<uint8_t> get(ZVLibrary* library, const std::u16string& name, int32_t* result = nullptr) {
        ZVLibEntry* entry = nullptr;
        const int32_t opened = zvshrLibEntryOpen(library, name.c_str(), ZV_LIB_READ, &entry);
        if (result) *result = opened;
        if (opened != ZV_LIB_OK) {
            // A failed open has to leave the entry pointer null, which every failing get() checks
            // in passing.
            EXPECT_EQ(entry, nullptr);
            return {};
        }
        ZVLibEntryInfo info;
        EXPECT_EQ(zvshrLibEntryInfo(entry, &info), ZV_LIB_OK);
        // The size from the info call sets the buffer, so a single read must bring the whole
        // entry.
        std::vector<uint8_t> bytes(info.size);
        EXPECT_EQ(zvshrLibEntryRead(entry, bytes.data(), info.size), info.size);
        EXPECT_EQ(zvshrLibEntryClose(entry, true), ZV_LIB_OK);
        return bytes;
    }
    // A query of the library file through SQLite itself; the first column of each row as text.
    std::vector<std::string> query(const std::string& file, const std::string& sql) {
        sqlite3* db = nullptr;
        std::vector<std::string> rows;
        // This is a second connection beside the library's own. It may write, so a test can also
        // add a trigger, but without the create flag a missing file is an error.
        EXPECT_EQ(sqlite3_open_v2((dir / file).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        // A statement such as CREATE TRIGGER runs in the first step and gives no row, so the
        // result is then empty. The text is copied into `rows` because SQLite's pointer is valid
        // until the next step.
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            rows.push_back(text ? text : "(null)");
        }
        // The statement goes first, as sqlite3_close refuses a connection that still has one.
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return rows;
    }
};

TEST_F(ReportLibrary, AnEntryIsWrittenInPiecesAndReadBackAsSQLiteKeepsIt) {
    // Opening for writing creates the library, since the test directory starts empty.
    ZVLibrary* library = zvshrLibOpen(nullptr, path("reports.tfl").c_str(), ZV_LIB_WRITE, 0);
    ASSERT_NE(library, nullptr);
    ZVLibEntry* entry = nullptr;
    ASSERT_EQ(zvshrLibEntryOpen(library, u"staff.tfo", ZV_LIB_WRITE, &entry), ZV_LIB_OK);
    EXPECT_EQ(zvshrLibEntryWrite(entry, "ZTF1100", 7), 7u);
    const uint8_t rest[] = {0, 2, 0, 0, 0, 0xFF};
    // The pieces are joined: 7 bytes and then 6 make the 13 reported below. The zeros among them
    // check that the bytes are not treated as text.
    EXPECT_EQ(zvshrLibEntryWrite(entry, rest, sizeof rest), sizeof rest);
    uint8_t none[4];
    EXPECT_EQ(zvshrLibEntryRead(entry, none, 4), 0u) << "a writing entry is not read";
    ASSERT_EQ(zvshrLibEntryClose(entry, true), ZV_LIB_OK);

    ASSERT_EQ(zvshrLibEntryOpen(library, u"staff.tfo", ZV_LIB_READ, &entry), ZV_LIB_OK);
    ZVLibEntryInfo info;
    ASSERT_EQ(zvshrLibEntryInfo(entry, &info), ZV_LIB_OK);
    EXPECT_EQ(info.size, 13u);
    EXPECT_EQ(std::u16string(info.comment), u"");
    // Years count from 1900 and months from 0, as in the C library's tm, so March is stored as 2.
    EXPECT_EQ(info.modified.year + 1900, 2024);
    EXPECT_EQ(info.modified.month + 1, 3);
    EXPECT_EQ(info.modified.day, 5);
    EXPECT_EQ(info.modified.hour, 14);
    EXPECT_EQ(info.modified.minute, 30);
    EXPECT_EQ(info.modified.second, 15);
    uint8_t head[8], tail[10];
    EXPECT_EQ(zvshrLibEntryRead(entry, head, 8), 8u);
    // The length is given because the eighth byte is a zero, the first byte of the second piece; a
    // plain literal would stop before it.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head), 8), std::string("ZTF1100\0", 8));
    // 13 bytes less the 8 already read leave 5, so tail[4] is the entry's last byte. The next read
    // is at the end and answers 0.
    EXPECT_EQ(zvshrLibEntryRead(entry, tail, 10), 5u) << "an over-long read gives the rest";
    EXPECT_EQ(tail[4], 0xFF);
    EXPECT_EQ(zvshrLibEntryRead(entry, tail, 10), 0u);
    EXPECT_EQ(zvshrLibEntryWrite(entry, "x", 1), 0u) << "a reading entry is not written";
    EXPECT_EQ(zvshrLibEntryClose(entry, true), ZV_LIB_OK);
    zvshrLibClose(library);

    // SQLite itself sees the declared table, the bytes, and the wall-clock seconds.
    EXPECT_EQ(query("reports.tfl", "SELECT sql FROM sqlite_master WHERE name = 'entries'"),
              std::vector<std::string>{"CREATE TABLE entries(name TEXT COLLATE NOCASE PRIMARY KEY, bytes BLOB, "
                                       "modified INTEGER, comment TEXT)"});
    // hex() spells out the zero bytes that plain text would hide. SQLite reads the given time as
    // UTC, so the stored number is the clock's wall time counted without a time zone, and the
    // trailing 1 means the two are equal.
    EXPECT_EQ(query("reports.tfl", "SELECT name || ' ' || hex(bytes) || ' ' || (modified = "
                                   "strftime('%s', '2024-03-05 14:30:15')) FROM entries"),
              std::vector<std::string>{"staff.tfo 5A5446313130300002000000FF 1"});
}

TEST_F(ReportLibrary, NamesAreToldApartIgnoringAsciiCaseOnly) {
    ZVLibrary* library = zvshrLibOpen(nullptr, path("names.tfl").c_str(), ZV_LIB_WRITE, 0);
    ASSERT_NE(library, nullptr);
    ASSERT_EQ(put(library, u"staff.tfo", bytesOf("old")), ZV_LIB_OK);
    EXPECT_EQ(get(library, u"STAFF.TFO"), bytesOf("old"));
    // The name differs from the first in case alone, so this replaces the entry instead of adding
    // one, and the old spelling finds the new bytes.
    ASSERT_EQ(put(library, u"Staff.Tfo", bytesOf("new")), ZV_LIB_OK);
    EXPECT_EQ(get(library, u"staff.tfo"), bytesOf("new"));

    // Case beyond ASCII makes another name; quotes and SQL in a name are only a name.
    ASSERT_EQ(put(library, u"\u00e9t\u00e9", bytesOf("lower")), ZV_LIB_OK);
    ASSERT_EQ(put(library, u"\u00c9T\u00c9", bytesOf("upper")), ZV_LIB_OK);
    const std::u16string hostile = u"x'); DROP TABLE entries; --";
    ASSERT_EQ(put(library, hostile, bytesOf("sql")), ZV_LIB_OK);
    EXPECT_EQ(get(library, hostile), bytesOf("sql"));
    EXPECT_EQ(get(library, u"\u00e9t\u00e9"), bytesOf("lower"));

    // A name may have 255 units; one more is refused, and so is an empty name.
    struct { std::u16string name; int32_t result; } cases[] = {
        {std::u16string(255, u'n'), ZV_LIB_OK},
        {std::u16string(256, u'n'), ZV_LIB_BAD_NAME},
        {u"", ZV_LIB_BAD_NAME},
    };
    for (const auto& c : cases) EXPECT_EQ(put(library, c.name, bytesOf("n")), c.result) << c.name.size();
    // The pointer starts out as something other than null, so the check below proves that the
    // failing open cleared it.
    ZVLibEntry* entry = reinterpret_cast<ZVLibEntry*>(&library);
    EXPECT_EQ(zvshrLibEntryOpen(library, nullptr, ZV_LIB_READ, &entry), ZV_LIB_BAD_NAME);
    EXPECT_EQ(entry, nullptr);
    zvshrLibClose(library);

    // LIKE also ignores ASCII case, so a second row spelled "Staff.Tfo" would show up here.
    EXPECT_EQ(query("names.tfl", "SELECT name FROM entries WHERE name LIKE 's%'"), std::vector<std::string>{"staff.tfo"})
        << "the replaced entry keeps its first spelling";
    // The five are the staff entry, the two accented names, the one with SQL in it and the
    // 255-unit one.
    EXPECT_EQ(query("names.tfl", "SELECT count(*) FROM entries"), std::vector<std::string>{"5"});
}

TEST_F(ReportLibrary, AnEntryIsReplacedWholeOrNotAtAll) {
    ZVLibrary* library = zvshrLibOpen(nullptr, path("keep.tfl").c_str(), ZV_LIB_WRITE, 0);
    ASSERT_NE(library, nullptr);
    ASSERT_EQ(put(library, u"a.tfo", bytesOf("the good entry")), ZV_LIB_OK);

    // A save that stops half-way closes its entry as not complete.
    ZVLibEntry* entry = nullptr;
    ASSERT_EQ(zvshrLibEntryOpen(library, u"a.tfo", ZV_LIB_WRITE, &entry), ZV_LIB_OK);
    EXPECT_EQ(zvshrLibEntryWrite(entry, "trunc", 5), 5u);
    // Dropping the bytes is what was asked for, so closing as not complete answers OK and not a
    // failure.
    EXPECT_EQ(zvshrLibEntryClose(entry, false), ZV_LIB_OK);
    EXPECT_EQ(get(library, u"a.tfo"), bytesOf("the good entry"));

    // The database refuses the replacement: the old entry stays.
    query("keep.tfl", "CREATE TRIGGER refuse BEFORE UPDATE ON entries BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Opening and writing still succeed, because the pieces are held back until the close. The
    // close then runs the UPDATE that the trigger aborts, and reports it.
    ASSERT_EQ(zvshrLibEntryOpen(library, u"A.TFO", ZV_LIB_WRITE, &entry), ZV_LIB_OK);
    EXPECT_EQ(zvshrLibEntryWrite(entry, "new bytes", 9), 9u);
    EXPECT_EQ(zvshrLibEntrySetComment(entry, u"new comment"), ZV_LIB_OK);
    EXPECT_EQ(zvshrLibEntryClose(entry, true), ZV_LIB_FAILED);
    EXPECT_EQ(get(library, u"a.tfo"), bytesOf("the good entry"));

    // An entry still open when its library closes is dropped with it.
    ASSERT_EQ(zvshrLibEntryOpen(library, u"b.tfo", ZV_LIB_WRITE, &entry), ZV_LIB_OK);
    EXPECT_EQ(zvshrLibEntryWrite(entry, "unfinished", 10), 10u);
    zvshrLibClose(library);
    // One row is left, so the unfinished b.tfo never reached the table. The "-" stands for a null
    // comment: the refused close stored neither the new bytes nor the new comment.
    EXPECT_EQ(query("keep.tfl", "SELECT name || ':' || bytes || ':' || ifnull(comment, '-') FROM entries"),
              std::vector<std::string>{"a.tfo:the good entry:-"});
}

TEST_F(ReportLibrary, LibrariesOpenByTheirMode) {
    // The stream is a temporary that closes at once, so the text is on file before any library
    // call.
    std::ofstream(dir / "text.tfl") << "no database at all, just text";
    {
        // This one is a valid SQLite file, so its refusal must come from the missing table and not
        // from the file format.
        sqlite3* db = nullptr;
        sqlite3_open((dir / "other.db").c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE t(x)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    struct { const char* what; std::string file; int32_t mode; } refused[] = {
        {"a missing file", "missing.tfl", ZV_LIB_READ},
        {"a file that is no database", "text.tfl", ZV_LIB_READ},
        {"a database without the entries table", "other.db", ZV_LIB_READ},
        {"a file that is no database, to write", "text.tfl", ZV_LIB_WRITE},
        {"an unknown mode", "text.tfl", 2},
    };
    for (const auto& c : refused) EXPECT_EQ(zvshrLibOpen(nullptr, path(c.file).c_str(), c.mode, 0), nullptr) << c.what;
    // Opening for reading must not leave an empty database behind, which SQLite would do if it
    // were allowed to create files.
    EXPECT_FALSE(fs::exists(dir / "missing.tfl"));
    std::ifstream text(dir / "text.tfl");
    // The refused open for writing must not have touched the file either.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(text), {}), "no database at all, just text");

    ZVLibrary* writing = zvshrLibOpen(nullptr, path("lib.tfl").c_str(), ZV_LIB_WRITE, 0);
    ASSERT_NE(writing, nullptr);
    ASSERT_EQ(put(writing, u"r.tfo", bytesOf("r")), ZV_LIB_OK);
    zvshrLibClose(writing);

    ZVLibrary* reading = zvshrLibOpen(nullptr, path("lib.tfl").c_str(), ZV_LIB_READ, 8192);
    ASSERT_NE(reading, nullptr);
    EXPECT_EQ(get(reading, u"r.tfo"), bytesOf("r"));
    int32_t result;
    get(reading, u"missing.tfo", &result);
    // The library is open and readable, so a missing entry has a code of its own, apart from the
    // refusals that follow.
    EXPECT_EQ(result, ZV_LIB_NOT_FOUND);
    ZVLibEntry* entry = nullptr;
    // The library's mode limits its entries: one opened for reading gives out no entry for
    // writing. The mode 2 in the next call is neither of the two and is refused as well.
    EXPECT_EQ(zvshrLibEntryOpen(reading, u"w.tfo", ZV_LIB_WRITE, &entry), ZV_LIB_REFUSED);
    EXPECT_EQ(zvshrLibEntryOpen(reading, u"r.tfo", 2, &entry), ZV_LIB_REFUSED);
    ASSERT_EQ(zvshrLibEntryOpen(reading, u"r.tfo", ZV_LIB_READ, &entry), ZV_LIB_OK);
    // Setting a comment on a read entry writes to the database, so a library opened for reading
    // refuses it.
    EXPECT_EQ(zvshrLibEntrySetComment(entry, u"no"), ZV_LIB_REFUSED);
    EXPECT_EQ(zvshrLibEntryClose(entry, true), ZV_LIB_OK);
    zvshrLibClose(reading);
}

TEST_F(ReportLibrary, EntriesAreListedInNameOrderWithTheirTimesAndComments) {
    ZVLibrary* library = zvshrLibOpen(nullptr, path("list.tfl").c_str(), ZV_LIB_WRITE, 0);
    ASSERT_NE(library, nullptr);
    ASSERT_EQ(put(library, u"c.bin", bytesOf("123")), ZV_LIB_OK);
    // The clock goes back after the first write, so c.bin has a 2024 time until it is written
    // again below. Its 2023 time in the listing shows that a rewrite renews the time.
    pfSetFixedClock(2023, 12, 31, 23, 59, 59, 0);
    ASSERT_EQ(put(library, u"B.tfo", bytesOf("12"), u"second\tline"), ZV_LIB_OK);
    // An entry of no bytes is still an entry; the write gets length 0 and is listed with size 0.
    ASSERT_EQ(put(library, u"a.tfo", {}), ZV_LIB_OK);

    // A comment set on a read entry is stored at once; a later write keeps it, and
    // a write with a comment of its own replaces it.
    ZVLibEntry* entry = nullptr;
    ASSERT_EQ(zvshrLibEntryOpen(library, u"c.BIN", ZV_LIB_READ, &entry), ZV_LIB_OK);
    EXPECT_EQ(zvshrLibEntrySetComment(entry, u"kept"), ZV_LIB_OK);
    ZVLibEntryInfo info;
    ASSERT_EQ(zvshrLibEntryInfo(entry, &info), ZV_LIB_OK);
    EXPECT_EQ(std::u16string(info.comment), u"kept");
    EXPECT_EQ(zvshrLibEntryClose(entry, true), ZV_LIB_OK);
    // No comment is passed, so put() sets none and the stored "kept" must survive the new bytes.
    ASSERT_EQ(put(library, u"c.bin", bytesOf("1234")), ZV_LIB_OK);
    ASSERT_EQ(put(library, u"B.tfo", bytesOf("12"), u"replaced"), ZV_LIB_OK);

    std::vector<std::u16string> lines;
    ZVLibListItem item;
    // The first call answers false for an empty library, so the loop needs no separate check.
    // `item` is filled anew at each step, which is why its parts are copied into `lines`.
    for (bool more = zvshrLibListFirst(library, &item); more; more = zvshrLibListNext(library, &item)) {
        char16_t when[40];
        ASSERT_GT(zvshrDateTimeToText(&item.info.modified, when, 40), 0);
        lines.push_back(std::u16string(item.name) + u" " + zvshrUtf8ToUtf16(std::to_string(item.info.size)) + u" " + when +
                        u" " + item.info.comment);
    }
    // The order ignores case: by plain character codes "B.tfo" would come before "a.tfo".
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"a.tfo 0 2023-12-31 23:59:59 ", u"B.tfo 2 2023-12-31 23:59:59 replaced",
                                                  u"c.bin 4 2023-12-31 23:59:59 kept"}));
    // Asking again after the end must answer false again and not start over.
    EXPECT_FALSE(zvshrLibListNext(library, &item));
    zvshrLibClose(library);
}

}  // namespace
