// The external table's slots with logic of their own: library listings and function
// lists, window preparation, presentation styles, decimal texts, the designer's
// checks, band heights, the empty layout, marked fields and rows added to the delete
// and filter buffers.
#include <filesystem>
#include <string>
#include <vector>

#include "base/message_lookup.h"
#include "control/report_entries.h"
#include "expr/expr_parser.h"
#include "host/shr/decimal.h"
#include "host/shr/heap.h"
#include "host/shr/report_library.h"
#include "host/shr/wstr.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "objects/object_lookup.h"
#include "model/table_block.h"
#include "platform/clock.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/table_rows.h"
#include "tests/api/api_fixture.h"
#include "tf_window.h"

namespace apitest {
namespace {

// Fixture for slot tests that need library files on disk. library() writes them and records each
// path in made_. TearDown then removes the files and the fixed clock, so neither reaches the next
// test.
class ExternalSlots : public ApiTest {
protected:
    void TearDown() override {
        // library() fixes the clock for the whole process, so an empty source is set here to drop
        // it, also for tests that never called library().
        pfSetClockSource({});
        for (const auto& path : made_) std::filesystem::remove(path);
        ApiTest::TearDown();
    }
    // A library file of the entries {name, comment}, written at the fixed clock.
    std::u16string library(const std::string& file, const std::vector<std::pair<std::u16string, std::u16string>>& entries) {
        // The entries take this time, and the directory test spells it out as 03/04/2026 05:06:07,
        // month before day. With the running clock that expected text could not be written down.
        pfSetFixedClock(2026, 3, 4, 5, 6, 7, 0);
        const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / file;
        // A file left by an interrupted run would otherwise be opened with its old entries.
        // Removing a path that does not exist is no error. The path is recorded before the library
        // is opened, so a failure further down still gets cleaned up.
        std::filesystem::remove(path);
        made_.push_back(path);
        const std::u16string name = zvshrUtf8ToUtf16(path.string());
        // The library is opened on this heap, so the heap must outlive it: close the library
        // first, then destroy the heap.
        ZVHeap* heap = zvshrHeapCreate(0);
        ZVLibrary* lib = zvshrLibOpen(heap, name.c_str(), ZV_LIB_WRITE, 8192);
        EXPECT_TRUE(lib);
        for (const auto& [entry, comment] : entries) {
            ZVLibEntry* e = nullptr;
            EXPECT_EQ(zvshrLibEntryOpen(lib, entry.c_str(), ZV_LIB_WRITE, &e), ZV_LIB_OK);
            // One byte is enough content. The listings tested here depend on an entry's name, time
            // and comment, so an entry called .tfo need not hold anything compiled.
            zvshrLibEntryWrite(e, "x", 1);
            zvshrLibEntrySetComment(e, comment.c_str());
            EXPECT_EQ(zvshrLibEntryClose(e, true), ZV_LIB_OK);
        }
        // The slots under test open the file by its path on their own, so the writer has to be
        // closed before the name is returned.
        zvshrLibClose(lib);
        zvshrHeapDestroy(heap);
        return name;
    }
    std::vector<std::filesystem::path> made_;
};

// Only the .tfo entry is listed, and without its extension: a.tfo and b.tfs give "a", which is why
// the length is 1.
TEST_F(ExternalSlots, LibraryEntryListsNameTheCompiledEntries) {
    auto* t = external->table;
    const std::u16string ab = library("list_ab.zvd", {{u"a.tfo", u""}, {u"b.tfs", u""}});
    // Outs start at -1 throughout these tests, a value no expected result uses, so a slot that
    // leaves its out alone is noticed.
    int32_t length = -1;
    EXPECT_EQ(t->LibraryEntryListLength(external, ab.c_str(), &length), 1);
    EXPECT_EQ(length, 1);
    char16_t buffer[16] = {};
    EXPECT_EQ(t->LibraryEntryList(external, ab.c_str(), buffer, 16), 1);
    EXPECT_EQ(std::u16string(buffer), u"a");

    // Cut to size - 1 and terminated.
    const std::u16string two = library("list_two.zvd", {{u"abc.tfo", u""}, {u"de.tfo", u""}});
    EXPECT_EQ(t->LibraryEntryListLength(external, two.c_str(), &length), 1);
    // "abc" and "de" with one separator between them make 3 + 1 + 2 = 6. The terminator is not
    // counted, so a caller needs length + 1 characters of room.
    EXPECT_EQ(length, 6);
    // The array has four characters but the slot is told three. It may write "ab" and a
    // terminator, and the fourth must still be '#', which shows that nothing is written past the
    // size given.
    char16_t three[4] = {u'#', u'#', u'#', u'#'};
    EXPECT_EQ(t->LibraryEntryList(external, two.c_str(), three, 3), 1);
    EXPECT_EQ(std::u16string(three), u"ab");
    EXPECT_EQ(three[3], u'#');

    // A library that cannot be opened answers 0; without a path or an out, 1.
    const std::u16string missing = zvshrUtf8ToUtf16(::testing::TempDir() + "/no/such.zvd");
    EXPECT_EQ(t->LibraryEntryListLength(external, missing.c_str(), &length), 0);
    EXPECT_EQ(t->LibraryEntryListLength(external, nullptr, &length), 1);
}

// A .zvl library is listed by its .tfs entries, the reverse of the other listings, and the
// extension is recognised in capitals too. Each row holds name, time and comment.
TEST_F(ExternalSlots, TheDirectoryOfAZvlLibraryListsItsDefinitions) {
    auto* t = external->table;
    // The first comment carries a carriage return, a line feed and a tab, the characters the
    // listing itself uses between rows and columns. Each comes back as one space, so "\r\n" turns
    // into two spaces and the rows can still be split.
    const std::u16string lib = library("DIR.ZVL", {{u"first.tfs", u"line one\r\nline\ttwo"},
                                                   {u"skip.tfo", u"compiled"},
                                                   {u"second.tfs", u""}});
    // Rows are separated by "\r\n" with none after the last one. An empty comment still keeps the
    // tab before it, so the second row ends in a tab.
    const std::u16string want =
        u"first\t03/04/2026 05:06:07\tline one  line two\r\nsecond\t03/04/2026 05:06:07\t";
    int32_t length = 0;
    EXPECT_EQ(t->LibraryDirectoryLength(external, lib.c_str(), &length), 1);
    EXPECT_EQ(length, int32_t(want.size()));
    // One more than the length reported, for the terminator. This is the smallest buffer that
    // takes the whole listing.
    std::vector<char16_t> buffer(want.size() + 1);
    EXPECT_EQ(t->LibraryDirectory(external, lib.c_str(), buffer.data(), int32_t(buffer.size())), 1);
    EXPECT_EQ(std::u16string(buffer.data()), want);

    // Any other library lists its compiled entries.
    const std::u16string other = library("dir.zvd", {{u"first.tfs", u""}, {u"skip.tfo", u"c"}});
    std::vector<char16_t> out(64);
    EXPECT_EQ(t->LibraryDirectory(external, other.c_str(), out.data(), 64), 1);
    EXPECT_EQ(std::u16string(out.data()), u"skip\t03/04/2026 05:06:07\tc");
}

TEST_F(ExternalSlots, FunctionListsStopWhereTheBufferEnds) {
    auto* t = external->table;
    int32_t length = 0;
    // The length is asked with -3 and the list further down with 0. The two are compared with each
    // other, so this argument must make no difference to what is listed.
    EXPECT_EQ(t->FunctionListLength(external, -3, &length), 1);
    // Indexes 0 and 1 are read next, so the test must stop here if they do not exist. A third
    // function makes sure that the full list goes on after the two names compared.
    ASSERT_GT(tfFunctionCount(), 2u);
    std::u16string first(tfFunctionNameAt(0)), second(tfFunctionNameAt(1));
    // The list holds lower-case names while the function table may not, so the expected names are
    // lowered before comparing.
    for (char16_t& c : first) c = zvshrCharToLower(c);
    for (char16_t& c : second) c = zvshrCharToLower(c);
    std::vector<char16_t> all(size_t(length) + 1);
    EXPECT_EQ(t->FunctionList(external, 0, all.data(), int32_t(all.size())), 1);
    EXPECT_EQ(std::u16string(all.data()).substr(0, first.size() + 1 + second.size()), first + u"\t" + second);
    EXPECT_EQ(int32_t(wcslen(all.data())), length);
    // Room for the first name only: the listing stops after it.
    for (size_t room : {first.size() + 1, first.size() + 2 + second.size() - 1}) {
        // The first room fits the first name and its terminator exactly. The second is one
        // character short of both names: with names of 3 and 4 characters, both need 3 + 1 + 4 + 1
        // = 9 and the room is 8. In both cases the second name is dropped whole, and no separator
        // is left behind the first.
        std::vector<char16_t> buffer(room, u'#');
        EXPECT_EQ(t->FunctionList(external, 0, buffer.data(), int32_t(room)), 1);
        EXPECT_EQ(std::u16string(buffer.data()), first);
    }
    EXPECT_EQ(t->FunctionList(external, 0, nullptr, 4), 0);
}

// The slot rewrites the creation block before a window is made: class name, style bits, extended
// style bits and the parameter handed to the window. What it adds depends on the record's
// processing and on the style bits already there.
TEST_F(ExternalSlots, WindowCreationIsPreparedByStyle) {
    TFReportRecord* ds = dataStore();
    auto* t = external->table;
    struct Case {
        uint16_t processing;
        uint32_t style;
        uint32_t exStyle;
        const char16_t* className;
        uint32_t wantStyle;
        uint32_t wantExStyle;
    };
    // In these rows 0x1000 is added throughout, and 0x6000000 for the class zvtf110. Style 0x800
    // brings in 0x7000 for processing 0, whereas processing 8 loses 0x7000 and gets 0x400000
    // instead. Style 0x1 brings in 0x100000. Processing 7 takes its own class and gets nothing but
    // 0x1000, even though its style has both 0x800 and 0x1.
    const Case cases[] = {
        {8, 0x800, 0x7000, u"zvtf110", 0x6001800, 0x400000},
        {0, 0x800, 0, u"zvtf110", 0x6001800, 0x7000},
        {0, 0x1, 0, u"zvtf110", 0x6101001, 0},
        {7, 0x801, 0x10, u"ZVRTC110TF", 0x1801, 0x10},
    };
    for (const Case& c : cases) {
        ds->processing = c.processing;
        // The block starts with a foreign class name and non-zero reserved words, so that
        // replacing the one and clearing the other can be seen.
        TFWindowCreation creation{u"other", c.style, c.exStyle, 0, {1, 2}};
        EXPECT_EQ(t->PrepareCreateWindow(external, ds, &creation), 1);
        EXPECT_EQ(std::u16string(creation.className), c.className);
        EXPECT_EQ(creation.style, c.wantStyle) << c.processing;
        EXPECT_EQ(creation.exStyle, c.wantExStyle) << c.processing;
        EXPECT_EQ(creation.reserved[0], 0u);
        // The window receives its record through this parameter. Processing 7 gets 0 instead, so
        // code that reads it must not expect a record there.
        EXPECT_EQ(creation.param, c.processing == 7 ? 0u : reinterpret_cast<uintptr_t>(ds));
    }
    ds->processing = 0;
    TFWindowCreation bare{u"other", 0, 0, 0, {}};
    // Without a record the slot still answers 1. The class is set and the style gets 0x1000 alone,
    // without the 0x6000000 that a record of processing 0 brings.
    EXPECT_EQ(t->PrepareCreateWindow(external, nullptr, &bare), 1);
    EXPECT_EQ(std::u16string(bare.className), u"zvtf110");
    EXPECT_EQ(bare.style, 0x1000u);
}

TEST_F(ExternalSlots, RichTextSettingsOnlyForARichTextReport) {
    TFReportRecord* ds = dataStore();
    uint8_t settings[156];
    // A filler other than zero makes two things visible: a refused call leaves the block alone,
    // and the zeros expected later at 0 and 152 were really written.
    std::fill(std::begin(settings), std::end(settings), uint8_t(0xEE));
    EXPECT_EQ(external->table->GetRichTextSettings(external, ds, settings), 0);
    EXPECT_EQ(settings[0], 0xEE);
    ds->processing = 7;
    // Four different margins, so that a swap shows. The record keeps left, right, top, bottom, but
    // the block wants left, top, right, bottom: 11, 33, 22, 44 at the offsets 124 to 136.
    ds->printMargins[0] = 11;   // left, right, top, bottom
    ds->printMargins[1] = 22;
    ds->printMargins[2] = 33;
    ds->printMargins[3] = 44;
    ds->paperSize = 9;
    ds->printOrientation = 2;
    EXPECT_EQ(external->table->GetRichTextSettings(external, ds, settings), 1);
    // The block is filled by now, so the record can go back to its processing before the checks
    // run.
    ds->processing = 0;
    // Puts a 32-bit word together from four bytes, lowest first, so that any offset of the byte
    // array can be read without a cast to a wider pointer. The bytes are widened before shifting,
    // because a top byte shifted as a signed int could overflow.
    auto word = [&](size_t at) {
        return uint32_t(settings[at]) | uint32_t(settings[at + 1]) << 8 | uint32_t(settings[at + 2]) << 16 |
               uint32_t(settings[at + 3]) << 24;
    };
    EXPECT_EQ(word(0), 0u);
    EXPECT_EQ(word(112), 1u);
    EXPECT_EQ(word(124), 11u);
    EXPECT_EQ(word(128), 33u);
    EXPECT_EQ(word(132), 22u);
    EXPECT_EQ(word(136), 44u);
    EXPECT_EQ(word(144), 9u);
    EXPECT_EQ(word(148), 2u);
    EXPECT_EQ(word(152), 0u);
}

TEST_F(ExternalSlots, PresentationStylesByProcessingAndRowsAcross) {
    TFReportRecord* ds = dataStore();
    // Each row is processing, rows across, expected style. The rows across matter for processing 0
    // in this table: one row gives style 1, two give style 7. Processing 6 answers style 0, yet
    // the call itself still returns 1.
    const std::tuple<uint16_t, int32_t, int32_t> cases[] = {
        {2, 2, 6}, {0, 2, 7}, {0, 1, 1}, {1, 1, 2}, {3, 1, 4}, {4, 1, 8}, {5, 1, 9}, {8, 1, 10}, {9, 1, 11}, {6, 1, 0}};
    for (const auto& [processing, across, want] : cases) {
        ds->processing = processing;
        ds->rowsPerDetail = across;
        int32_t style = -1;
        EXPECT_EQ(external->table->GetPresentationStyle(external, ds, &style), 1);
        EXPECT_EQ(style, want) << processing << " " << across;
    }
    // Both words go back to the plain values, as the loop leaves the record at the last row of the
    // table.
    ds->processing = 0;
    ds->rowsPerDetail = 1;
}

TEST_F(ExternalSlots, ADecimalTextComparesWithItsDecimal) {
    // Thirty digits after the point are more than the decimal keeps, so the value no longer agrees
    // with its text and the flag is 0.
    const std::u16string thirty = u"0." + std::u16string(30, u'3');
    const std::pair<std::u16string, int32_t> cases[] = {
        {u"1.25", 1}, {thirty, 0}, {u"x", 0}, {u"7", 1}, {u"1.250", 1}, {u"-0.5", 1}};
    for (const auto& [text, want] : cases) {
        TFDecimal d{};
        int32_t flag = -1;
        // The return value tells that the comparison was made, the flag how it came out. A text
        // that is no number, such as "x", is therefore a 1 with a flag of 0. "1.250" agrees in
        // spite of its last zero.
        EXPECT_EQ(external->table->CompareDecimalText(external, text.c_str(), &d, &flag), 1);
        EXPECT_EQ(flag, want) << zvshrUtf16ToUtf8(text);
    }
    int32_t flag = -1;
    // Without a text and a decimal the slot answers 0 and does not touch the flag, which keeps its
    // -1.
    EXPECT_EQ(external->table->CompareDecimalText(external, nullptr, nullptr, &flag), 0);
    EXPECT_EQ(flag, -1);
    // And back to text, into the caller's room.
    TFDecimal d{};
    zvshrDecimalFromText(&d, u"12.5");
    char16_t text[ZV_DECIMAL_TEXT_CAPACITY] = {};
    EXPECT_EQ(external->table->DecimalToTextCheck(external, text, ZV_DECIMAL_TEXT_CAPACITY, &d, &flag), 1);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(std::u16string(text), u"12.5");
}

// Both checks answer 1 once they have run, also for a bad expression. The verdict comes back in
// the out, and the error text is filled exactly when the verdict is 0.
TEST_F(ExternalSlots, TheDesignersChecksCompileForTheKindAsked) {
    TFReportRecord* ds = dataStore();
    auto* t = external->table;
    struct Case {
        const char16_t* text;
        int32_t kind;
        int32_t valid;
    };
    // Kind 0 is a true/false attribute, 2 a number, 4 a text, 11 and beyond any type.
    const Case cases[] = {{u"id > 1", 0, 1},  {u"'abc'", 0, 0},      {u"id * 2", 2, 1}, {u"'abc'", 2, 0},
                          {u"'abc'", 4, 1},   {u"id +", 4, 0},       {u"'abc'", 11, 1}, {u"id", 25, 1}};
    // The text 'abc' is tried with four kinds, so its verdict depends on the type asked alone,
    // while "id +" fails because it does not parse. The error buffer is cleared for each case, so
    // a text from the case before cannot count.
    for (const Case& c : cases) {
        int32_t valid = -1;
        char16_t error[64] = {};
        EXPECT_EQ(t->VerifyExpression(external, ds, c.text, c.kind, &valid, error, 64), 1);
        EXPECT_EQ(valid, c.valid) << zvshrUtf16ToUtf8(c.text) << " kind " << c.kind;
        EXPECT_EQ(error[0] != 0, c.valid == 0) << zvshrUtf16ToUtf8(error);
    }
    // The compiler's text, cut to the size.
    int32_t valid = -1;
    // Six characters, of which the slot is told five: four of the message, a terminator, and a
    // last '#' that must survive.
    char16_t small[6];
    std::fill(std::begin(small), std::end(small), u'#');
    EXPECT_EQ(t->VerifyExpression(external, ds, u"id +", 4, &valid, small, 5), 1);
    EXPECT_EQ(wcslen(small), 4u);
    EXPECT_EQ(small[5], u'#');
    // A missing verdict out is refused with 0, unlike a bad expression, which answers 1.
    EXPECT_EQ(t->VerifyExpression(external, ds, u"id", 0, nullptr, small, 5), 0);

    // Filters: an aggregate is refused with message 9.
    char16_t nine[128] = {};
    // The expected message is loaded rather than spelled out, so its wording may change. It is
    // read into as many characters as the slot gets, so both would be cut alike. An empty message
    // has to stop the test, as it could not be told from no error.
    tfLoadString(9, nine, 128);
    ASSERT_NE(nine[0], 0);
    // The third value is the exact error text expected. nullptr stands for a message from the
    // compiler, of which only the presence is checked.
    const std::tuple<const char16_t*, int32_t, const char16_t*> filters[] = {
        {u"id > 1", 1, u""}, {u"sum(id for all) > 2", 0, nine}, {u"id >", 0, nullptr}};
    for (const auto& [text, want, message] : filters) {
        char16_t error[128] = {};
        EXPECT_EQ(t->VerifyFilter(external, ds, text, &valid, error, 128), 1);
        EXPECT_EQ(valid, want) << zvshrUtf16ToUtf8(text);
        if (message) EXPECT_EQ(std::u16string(error), message);
        else EXPECT_NE(error[0], 0);
    }
}

// Band names are read without regard to case. A level that has no group, a level that is not a
// number and an unknown band all answer 1 with a height of 0, so a caller cannot tell them from a
// band of height 0.
TEST_F(ExternalSlots, BandHeightsByName) {
    TFReportRecord* ds = dataStore();
    const std::pair<const char16_t*, int32_t> cases[] = {
        {u"HEADER", 30}, {u"footer", 8}, {u"Summary", 12}, {u"header.1", 14}, {u"trailer.1", 6},
        {u"trailer.2", 0}, {u"header.x", 0}, {u"body", 0}};
    for (const auto& [band, want] : cases) {
        int32_t height = -1;
        EXPECT_EQ(external->table->GetBandHeight(external, ds, band, 1, &height), 1);
        EXPECT_EQ(height, want) << zvshrUtf16ToUtf8(band);
    }
    int32_t detail = -1;
    EXPECT_EQ(external->table->GetBandHeight(external, ds, u"detail", 1, &detail), 1);
    EXPECT_GT(detail, 0);
}

// "header.N" and "trailer.N" read alike wherever a group band is named: by the band
// height slot, in a Describe path and as the band of an object Modify creates. The
// slot refused a level of more than six digits that the others took.
TEST_F(ExternalSlots, GroupBandNamesReadAlikeOnEveryRoad) {
    TFReportRecord* ds = dataStore();
    // The level may have leading zeros, so the seven digits of "HEADER.0000001" are level 1.
    // Levels 0 and 2 have no group here, and a sign, a space, a trailing letter or nothing at all
    // does not read as a level.
    const struct {
        const char16_t* name;
        int32_t height;   // 0: no band of that name
    } cases[] = {
        {u"header.1", 14}, {u"Trailer.1", 6}, {u"HEADER.0000001", 14}, {u"trailer.01", 6}, {u"header.0", 0},
        {u"header.2", 0},  {u"header.1x", 0}, {u"header.+1", 0},       {u"header.", 0},     {u"header. 1", 0},
    };
    // Counts every attempt, also the refused ones, so that each Modify uses an object name of its
    // own and cannot fail on a name already taken.
    int created = 0;
    for (const auto& c : cases) {
        const std::u16string name = c.name;
        SCOPED_TRACE(zvshrUtf16ToUtf8(name));
        int32_t height = -1;
        EXPECT_EQ(external->table->GetBandHeight(external, ds, c.name, 1, &height), 1);
        EXPECT_EQ(height, c.height);
        // The same height is asked as a Describe path. A band that does not exist answers "!"
        // here, where the slot above answers 0.
        char16_t* answer = tfDescribeReport(ds, (u"tabulaform." + name + u".height").c_str());
        EXPECT_EQ(std::u16string(answer), c.height ? zvshrUtf8ToUtf16(std::to_string(c.height)) : u"!");
        tfReportTextFree(ds, answer);
        const std::u16string object = u"made" + zvshrUtf8ToUtf16(std::to_string(++created));
        // Modify returns null when the object was created and an error text otherwise, so null is
        // expected exactly for the bands that have a height.
        char16_t* error = tfModifyReport(ds, (u"create text(band=" + name + u" name=" + object +
                                              u" text=\"t\" x=\"0\" y=\"0\" height=\"4\" width=\"4\")").c_str());
        EXPECT_EQ(error == nullptr, c.height != 0) << (error ? zvshrUtf16ToUtf8(error) : "");
        // Frees the error text through the report it came from. After a successful create this is
        // called with null.
        tfReportTextFree(ds, error);
    }
}

TEST_F(ExternalSlots, TheEmptyLayoutNeedsExactlyOneEmptyGroup) {
    int32_t empty = -1;
    // Without groups (the reading of a first group that is not there is not made).
    TFReportRecord* none = dataStore(u"release 11;\r\ndetail(height=20)\r\n"
                                     u"table(column=(type=long name=id dbname=\"id\"))\r\n");
    EXPECT_EQ(external->table->IsEmptyLayout(external, none, &empty), 1);
    EXPECT_EQ(empty, 0);
    // One group whose header and trailer hold no objects, above a detail band that is empty too:
    // the one layout of the three that counts as empty.
    TFReportRecord* one = dataStore(u"release 11;\r\ndetail(height=20)\r\n"
                                    u"table(column=(type=long name=id dbname=\"id\"))\r\n"
                                    u"group(level=1 header.height=4 trailer.height=4 by=(\"id\"))\r\n");
    EXPECT_EQ(external->table->IsEmptyLayout(external, one, &empty), 1);
    EXPECT_EQ(empty, 1);
    // The variable still holds 1 from the layout before, so the 0 has to be written by this call.
    EXPECT_EQ(external->table->IsEmptyLayout(external, dataStore(), &empty), 1);
    EXPECT_EQ(empty, 0);   // objects in the detail band
}

TEST_F(ExternalSlots, MarkedFieldsKeepTheirOrder) {
    TFReportRecord* ds = dataStore();
    auto* t = external->table;
    // The list stays sorted and keeps duplicates: 5, then 3 5, then 3 5 9, then 3 5 5 9.
    for (int32_t field : {5, 3, 9, 5}) EXPECT_EQ(t->AddMarkedField(external, ds, field), 1);
    EXPECT_EQ(ds->reportObject->hostWords().markedFields, (std::vector<int32_t>{3, 5, 5, 9}));
    // Removing takes out one occurrence, so one of the two fives stays. Removing 4, which is not
    // in the list, changes nothing and still answers 1.
    EXPECT_EQ(t->RemoveMarkedField(external, ds, 5), 1);
    EXPECT_EQ(t->RemoveMarkedField(external, ds, 4), 1);
    EXPECT_EQ(ds->reportObject->hostWords().markedFields, (std::vector<int32_t>{3, 5, 9}));
    EXPECT_EQ(t->SetMarkedFieldText(external, ds, u"marked"), 1);
    EXPECT_EQ(std::u16string(ds->reportObject->hostWords().markedText), u"marked");
    EXPECT_EQ(t->SetMarkedFieldText(external, ds, u""), 1);
    // An empty text is held as a null pointer, not as a text of length 0, so readers of markedText
    // must expect null.
    EXPECT_EQ(ds->reportObject->hostWords().markedText, nullptr);
}

TEST_F(ExternalSlots, BufferRowsAreAddedUpToTheCount) {
    TFReportRecord* ds = dataStore();
    auto* t = external->table;
    TFTableRows* rows = tfTableRowsOf(ds);
    ASSERT_TRUE(rows);
    // 1 names the delete buffer and 2 the filter buffer. Both go through the same steps, and the
    // casts give the two branches one common type.
    for (int32_t buffer : {1, 2}) {
        SCOPED_TRACE(buffer);
        TFDataBuffer* b = buffer == 1 ? static_cast<TFDataBuffer*>(tfDeleteBufferOf(ds->table))
                                      : static_cast<TFDataBuffer*>(rows->filter);
        ASSERT_TRUE(b);
        // Cleared first, so that finding it set further down proves that adding the rows marked
        // the table as changed.
        ds->table->tableFlags &= ~TF_TABLE_ROWS_CHANGED;
        EXPECT_EQ(t->EnsureBufferRows(external, ds, buffer, 0), 1);
        EXPECT_EQ(t->EnsureBufferRows(external, ds, buffer, 150), 1);
        // The loop below reads 150 rows by index, so a smaller count has to stop the test here.
        ASSERT_EQ(b->rowCount(), 150u);
        EXPECT_GE(b->capacity(), 150u);
        // Added rows carry 0x80 in their status, those of the delete buffer 0x20 as well, which
        // makes 0xA0. Other bits may be set too, as only these are compared.
        const uint16_t flags = buffer == 1 ? 0x80 | 0x20 : 0x80;
        for (uint32_t i = 0; i < 150; ++i) ASSERT_EQ(b->row(i)->trailer.status & flags, flags) << i;
        EXPECT_TRUE(ds->table->tableFlags & TF_TABLE_ROWS_CHANGED);
        // A count below the rows there adds nothing.
        EXPECT_EQ(t->EnsureBufferRows(external, ds, buffer, 20), 1);
        EXPECT_EQ(b->rowCount(), 150u);
        // A count no buffer can hold adds nothing and answers 0.
        const uint32_t capacity = b->capacity();
        for (int32_t huge : {0x7FFFFFFF, -1, (1 << 28) + 1}) {
            EXPECT_EQ(t->EnsureBufferRows(external, ds, buffer, huge), 0);
            EXPECT_EQ(b->rowCount(), 150u);
            // The capacity is unchanged as well, so the count is refused before the buffer starts
            // to grow.
            EXPECT_EQ(b->capacity(), capacity);
        }
    }
    // Buffer 0 is not accepted. The three rows of the table itself are still there afterwards, so
    // filling the other two buffers did not disturb them.
    EXPECT_EQ(t->EnsureBufferRows(external, ds, 0, 5), 0);
    int32_t rowsLeft = -1;
    EXPECT_EQ(semantic->table->RowCount(semantic, ds, &rowsLeft), 1);
    EXPECT_EQ(rowsLeft, 3);
}

TEST_F(ExternalSlots, RightToLeftReachesEveryObject) {
    TFReportRecord* ds = dataStore();
    auto* t = external->table;
    const char16_t* names[] = {u"id_obj", u"name_obj", u"twice", u"id_t"};
    // On first and then off, because the slot must also clear the bit again in the record's style
    // word and in the objects.
    for (uint8_t on : {uint8_t(1), uint8_t(0)}) {
        EXPECT_EQ(t->SetRightToLeft(external, ds, on), 1);
        EXPECT_EQ((ds->styleWord & TF_STYLE_RIGHT_TO_LEFT) != 0, on != 0);
        for (const char16_t* name : names) {
            TFObjectRecord* object = tfFindLayoutObject(ds, name);
            ASSERT_TRUE(object);
            EXPECT_EQ((object->flags & TF_OBJF_RIGHTTOLEFT) != 0, on != 0) << zvshrUtf16ToUtf8(name);
        }
    }
}

// Short checks of slots that read or set one word of the record. Some give their answer through
// the out, others, such as HasGraphObject, as the return value itself.
TEST_F(ExternalSlots, RecordWordsAndColumns) {
    TFReportRecord* ds = dataStore();
    auto* t = external->table;
    int16_t column = -1;
    EXPECT_EQ(t->GetColumnNumber(external, ds, u"NAME", &column), 1);
    EXPECT_EQ(column, 2);
    int32_t r = -1;
    EXPECT_EQ(t->GetLastColumn(external, ds, &column, &r), 1);
    EXPECT_EQ(column, 3);
    EXPECT_EQ(t->GetDataSourceCode(external, ds, &r), 1);
    EXPECT_EQ(r, 2);
    intptr_t name = 0;
    EXPECT_EQ(t->GetColumnName(external, ds, 3, &name, 0), 1);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(name)), u"salary");
    name = 0;
    // Column 4 is one past the last. The call still answers 1, so a caller has to test the pointer
    // for null before reading it as text.
    EXPECT_EQ(t->GetColumnName(external, ds, 4, &name, 0), 1);
    EXPECT_EQ(name, 0);
    int32_t kind = -1;
    EXPECT_EQ(t->GetWindowKind(external, ds, &kind), 1);
    EXPECT_EQ(kind, 0);
    int32_t option = -1;
    EXPECT_EQ(t->SetRecordOption8000000(external, ds, 1), 1);
    EXPECT_EQ(t->GetRecordOption8000000(external, ds, &option), 1);
    EXPECT_EQ(option, 1);
    // Setting 2 after 1 makes the option read 0, so it is not enough for the value to be non-zero.
    EXPECT_EQ(t->SetRecordOption8000000(external, ds, 2), 1);
    EXPECT_EQ(t->GetRecordOption8000000(external, ds, &option), 1);
    EXPECT_EQ(option, 0);
    int32_t has = -1;
    EXPECT_EQ(t->HasUpdateTable(external, ds, &has), 1);
    EXPECT_EQ(has, 1);
    EXPECT_EQ(t->HasGraphObject(external, ds), 0);
    int16_t length = -1;
    EXPECT_EQ(t->GetDBVendorLength(external, ds, &length), 1);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(t->GetItemStringLength(external, ds, 2, 2, 0, 0, &r), 0);   // the status of the text
    EXPECT_EQ(r, 3);   // "Bob"
    // The formatted length depends on the column's display format, so it is only checked to be
    // above 0.
    EXPECT_EQ(t->GetItemFormattedLength(external, ds, 1, 3, 0, 0, &r), 1);
    EXPECT_GT(r, 0);
    EXPECT_EQ(t->SetReportText(external, ds, u"kept"), 1);
    EXPECT_EQ(std::u16string(ds->reportObject->hostWords().reportText), u"kept");
}

}  // namespace
}  // namespace apitest
