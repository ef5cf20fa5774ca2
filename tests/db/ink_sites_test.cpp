/*
 * The ink pictures of a report's rows on both back ends: each row's ink fetched by
 * its key clause into an item (in memory up to 10,240 bytes, past that in a private
 * file) with its background picture, one container shared by the rows and given
 * the object's settings, changed ink written back alone (a reset as an empty value,
 * an ink file that cannot be read failing its row), a paint taking file-kept ink
 * into memory, and every file gone with its item.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "base/temp_file.h"
#include "control/report_entries.h"
#include "db/update_rows.h"
#include "host/vm/ole_container.h"
#include "model/ink_item.h"
#include "model/ink_site_hooks.h"
#include "platform/gdi.h"
#include "tabulaform.h"
#include "tf_semantic_functions.h"
#include "update_fixture.h"

namespace fs = std::filesystem;

namespace {

// Exactly the largest size kept in memory.
const std::string kSmall(TF_INK_IN_MEMORY, 'a');
// One byte past the limit. The last byte differs from the rest, so a tail lost on the way to or
// from the file would show.
const std::string kLarge = std::string(TF_INK_IN_MEMORY, 'b') + "c";
const std::string kBackdrop = "a background picture";

// Extra attributes go in just before the closing bracket. The id=5 is the column number that
// itemOf and the paint test use to reach the ink.
std::string inkPicture(const std::string& attributes = "") {
    return "inkpic(name=ink band=detail id=5 x=\"0\" y=\"0\" height=\"18\" width=\"40\" table=\"t\" "
           "keyclause=\"id = :id\" backimage=\"backdrop\" " + attributes + ")\r\n";
}
const std::string kInkColumns =
    "column=(type=blob name=sketch dbname=\"t.sketch\") column=(type=blob name=backdrop dbname=\"t.backdrop\") ";

// Keeps the text of the failed statement, which a test checks, and leaves the answer to the base
// class.
class InkUpdateSite : public UpdateTestSite {
public:
    bool dbError(int32_t code, const char16_t* message, const char16_t* sql, int buffer, uint32_t row,
                 int* answer) override {
        // The SQL may come as null, which is recorded as an empty string.
        failedStatement = zvshrUtf16ToUtf8(sql ? sql : u"");
        return UpdateTestSite::dbError(code, message, sql, buffer, row, answer);
    }
    std::string failedStatement;
};

size_t filesInPrivateFolder() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(zvshrUtf16ToUtf8(tfPrivateTempFolder()))) ++n;
    return n;
}

// Gives the error text, or an empty string when the change was accepted. The text is converted
// before it is released, and it is released through the same record that produced it.
std::string modify(TFReportRecord* record, const char16_t* request) {
    char16_t* error = tfModifyReport(record, request);
    std::string text = error ? zvshrUtf16ToUtf8(error) : "";
    tfReportTextFree(record, error);
    return text;
}

// Works for ink in memory and in a file alike, so tests can compare contents before and after a
// move. A failed read is reported with EXPECT because ASSERT cannot be used in a function that
// returns a value.
std::string bytesOf(const TFInkItem* item) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(tfInkItemBytes(item, &bytes));
    return std::string(bytes.begin(), bytes.end());
}

template <typename B>
class InkSites : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(B);
        host = zvtConnect(B::spec());
        zvtExec(host, "DROP TABLE IF EXISTS t");
        const std::string blob = B::postgres ? "BYTEA" : "BLOB";
        ASSERT_EQ(zvtExec(host, "CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(20), salary REAL, qty INTEGER, "
                                "sketch " + blob + ", backdrop " + blob + ")"),
                  0)
            << zvtError(host);
        // The three rows cover the storage cases: row 1 has ink at the limit and a background, row
        // 2 has ink one byte over it and no background, and row 3 has neither.
        ASSERT_EQ(zvtExec(host, "INSERT INTO t VALUES (1, 'a', 1, 1, " + literal(kSmall) + ", " + literal(kBackdrop) +
                                    ")"),
                  0)
            << zvtError(host);
        ASSERT_EQ(zvtExec(host, "INSERT INTO t VALUES (2, 'b', 1, 1, " + literal(kLarge) + ", NULL)"), 0);
        ASSERT_EQ(zvtExec(host, "INSERT INTO t VALUES (3, 'c', 1, 1, NULL, NULL)"), 0);
        // stored() reads through a second connection, which sees only committed rows.
        ASSERT_EQ(zvshrDbiCommit(host), 0);
        // Updates run on the test's own connection, so the test decides with a commit or rollback
        // whether they last.
        site.host = host;
        containersBefore = zvvmOleContainers().size();
    }
    void TearDown() override {
        // TearDown also runs when SetUp ended early, and host is then still null.
        if (host) zvshrDbiFreeStatement(host);
        B::cleanUp();
    }
    static std::string hex(const std::string& bytes) {
        static const char* digits = "0123456789ABCDEF";
        std::string out;
        for (unsigned char c : bytes) out += {digits[c >> 4], digits[c & 15]};
        return out;
    }
    static std::string literal(const std::string& bytes) {
        return B::postgres ? "decode('" + hex(bytes) + "', 'hex')" : "X'" + hex(bytes) + "'";
    }
    // The column's values of t in id order, as hex (empty for null).
    std::vector<std::string> stored(const std::string& column) {
        // Reads on a separate connection, so a test has to commit or roll back its update before
        // calling this.
        ZVDbiTransaction* other = zvtConnect(B::sameSpec());
        std::vector<std::string> out;
        const std::string sql = B::postgres ? "SELECT upper(encode(" + column + ", 'hex')) FROM t ORDER BY id"
                                            : "SELECT hex(" + column + ") FROM t ORDER BY id";
        // Null and empty values both come out as "", so a test that must tell them apart needs a
        // query of its own.
        for (const auto& row : zvtRows(other, sql)) out.push_back(row[0] == "NULL" ? "" : row[0]);
        zvshrDbiFreeStatement(other);
        return out;
    }
    // Loading brings the rows only; the ink is fetched afterwards, row by row. Row numbers count
    // from 0 here.
    void retrieve(UpdateReport& r) {
        r.load(host);
        for (uint32_t row = 0; row < r.buffer(TF_BUFFER_PRIMARY)->rowCount(); ++row)
            ASSERT_EQ(tfInkFetchRow(r.get(), host, row, 0), 1);
    }
    // The buffer hands out a const item, and the cast is there because some tests change the
    // item's flags or ink directly.
    static TFInkItem* itemOf(UpdateReport& r, uint32_t row) {
        return const_cast<TFInkItem*>(static_cast<const TFInkItem*>(r.buffer(TF_BUFFER_PRIMARY)->GetItem(row, 5)));
    }
    // Plays the container's part: it reports new data for the item's own row and column, the way
    // an edit on screen would arrive.
    static void newInk(TFInkItem* item, const std::string& bytes) {
        ASSERT_EQ(zvvmInkSiteDataChanged(item->container, item->row, item->column, blockOf(bytes).data()), 0);
    }
    // Lays out a four-byte length in the machine's byte order followed by the bytes. "0,0 5,5" is
    // 7 characters long, so its block takes 11 bytes.
    static std::vector<uint8_t> blockOf(const std::string& bytes) {
        std::vector<uint8_t> block(4 + bytes.size());
        const auto n = uint32_t(bytes.size());
        std::memcpy(block.data(), &n, 4);
        std::memcpy(block.data() + 4, bytes.data(), n);
        return block;
    }

    ZVDbiTransaction* host = nullptr;
    InkUpdateSite site;
    size_t containersBefore = 0;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
TYPED_TEST_SUITE(InkSites, Backends);

TYPED_TEST(InkSites, RowsShareOneContainerAndKeepLargeInkInAPrivateFile) {
    {
        // The report lives in an inner block so that its end, and the release of files and
        // container that goes with it, happens before the checks below the block.
        UpdateReport r("update=\"t\"", "", inkPicture(), kInkColumns);
        this->retrieve(r);
        const TFInkItem* items[] = {this->itemOf(r, 0), this->itemOf(r, 1), this->itemOf(r, 2)};
        for (const TFInkItem* item : items) ASSERT_NE(item, nullptr);
        // 10,240 bytes stay in memory, one more goes to a file.
        EXPECT_FALSE(items[0]->dataInFile);
        EXPECT_EQ(bytesOf(items[0]), kSmall);
        EXPECT_TRUE(items[1]->dataInFile);
        ASSERT_NE(items[1]->dataFile, nullptr);
        EXPECT_EQ(items[1]->inkData, nullptr);
        EXPECT_EQ(bytesOf(items[1]), kLarge);
        // The file may be read and written by its owner and by nobody else.
        EXPECT_EQ((fs::status(zvshrUtf16ToUtf8(items[1]->dataFile)).permissions() & fs::perms::all),
                  fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(items[2]->inkData, nullptr) << "a null ink is an item without ink";
        // The background comes from the column backimage names, into a file.
        std::vector<uint8_t> background;
        ASSERT_TRUE(tfInkBackgroundBytes(items[0], &background));
        EXPECT_EQ(std::string(background.begin(), background.end()), kBackdrop);
        // Row 2's backdrop is null, so no file is made for it.
        EXPECT_EQ(items[1]->backgroundFile, nullptr);
        // One container, the first row's, for every row.
        EXPECT_NE(items[0]->container, 0u);
        EXPECT_EQ(items[1]->container, items[0]->container);
        EXPECT_EQ(items[2]->container, items[0]->container);
        EXPECT_EQ(zvvmOleContainers().size(), this->containersBefore + 1);
        // One file for row 2's large ink and one for row 1's background.
        EXPECT_EQ(filesInPrivateFolder(), 2u);
    }
    EXPECT_EQ(filesInPrivateFolder(), 0u) << "the items' files go with the report";
    EXPECT_EQ(zvvmOleContainers().size(), this->containersBefore) << "and so does the container";
}

TYPED_TEST(InkSites, TheContainerTakesTheObjectsSettingsAndEachChangeOnce) {
    // At creation only settings off the container's defaults are sent (antialiasing,
    // off in the definition's default, is the container's), in the container's order.
    const struct {
        // Each pair is a property number and its value. With no attributes only 36 is sent, as 0,
        // and antialiased=yes stops that. An eraser width of 212 equals the container's default
        // and sends nothing, while 100 sends 29. The last case writes transparency first but
        // expects 31, 36, 44, so the order of the attributes does not matter.
        std::string attributes;
        std::vector<std::pair<uint32_t, int32_t>> sent;
    } cases[] = {
        {"", {{36, 0}}},
        {"inkpic.eraserwidth=212 ink.antialiased=yes", {}},
        {"inkpic.eraserwidth=100 ink.antialiased=yes", {{29, 100}}},
        {"ink.transparency=-3 inkpic.inkenabled=no", {{31, 0}, {36, 0}, {44, -3}}},
    };
    for (const auto& c : cases) {
        UpdateReport r("update=\"t\"", "", inkPicture(c.attributes), kInkColumns);
        this->retrieve(r);
        // The whole list is compared, so an extra or repeated setting fails as well as a missing
        // one.
        EXPECT_EQ(zvvmInkSiteState(this->itemOf(r, 0)->container).properties, c.sent) << c.attributes;
    }
    // With antialiasing on nothing is sent at creation, so the list starts empty and the colour
    // below must be its only entry.
    UpdateReport r("update=\"t\"", "", inkPicture("ink.antialiased=yes"), kInkColumns);
    this->retrieve(r);
    const uint32_t container = this->itemOf(r, 0)->container;
    // The first "ink" names the control and "ink.color" is its attribute.
    EXPECT_EQ(modify(r.get(), u"ink.ink.color=255"), "");
    EXPECT_EQ(zvvmInkSiteState(container).properties, (std::vector<std::pair<uint32_t, int32_t>>{{39, 255}}));
    // A pointer reaches the container as its code, whatever the case of its name.
    const struct {
        const char16_t* modify;
        // An unknown pointer name is accepted without an error and sent as code 0.
        int32_t code;
    } pointers[] = {{u"ink.pointer='icon!'", 1}, {u"ink.pointer='ARROW!'", 1}, {u"ink.pointer='nonsense'", 0}};
    for (const auto& p : pointers) {
        EXPECT_EQ(modify(r.get(), p.modify), "");
        const auto sent = zvvmInkSiteState(container).properties;
        ASSERT_FALSE(sent.empty());
        // The container's list keeps growing from one change to the next, so only its last entry
        // belongs to this change.
        EXPECT_EQ(sent.back(), (std::pair<uint32_t, int32_t>{34, p.code})) << zvshrUtf16ToUtf8(p.modify);
    }
}

TYPED_TEST(InkSites, NewInkIsWrittenAloneAndAResetAsAnEmptyValue) {
    UpdateReport r("update=\"t\"", "", inkPicture(), kInkColumns);
    this->retrieve(r);
    this->newInk(this->itemOf(r, 1), "0,0 5,5");
    // The container's report alone marks the row as modified, which is how the update finds it.
    EXPECT_NE(r.buffer(TF_BUFFER_PRIMARY)->row(1)->trailer.status & TF_ROW_MODIFIED, 0);
    // Two files existed after the retrieve; the one left is row 1's background, as the short new
    // ink fits in memory.
    EXPECT_EQ(filesInPrivateFolder(), 1u) << "the replaced ink's file went with it";
    ASSERT_EQ(tfUpdateRows(&this->site, r.get(), false, true), TF_UPDATE_DONE) << this->site.errorMessage;
    zvshrDbiCommit(this->host);
    EXPECT_EQ(this->stored("sketch"), (std::vector<std::string>{this->hex(kSmall), this->hex("0,0 5,5"), ""}));
    EXPECT_EQ(this->stored("backdrop"), (std::vector<std::string>{this->hex(kBackdrop), "", ""}));

    // Null data means a reset, not an error, and returns 1.
    ASSERT_EQ(tfInkSetItemData(this->itemOf(r, 0), nullptr), 1);
    ASSERT_EQ(tfUpdateRows(&this->site, r.get(), false, true), TF_UPDATE_DONE) << this->site.errorMessage;
    zvshrDbiCommit(this->host);
    const std::vector<std::string> afterReset = this->stored("sketch");
    EXPECT_EQ(afterReset[0], "");
    ZVDbiTransaction* other = zvtConnect(TypeParam::sameSpec());
    // stored() shows "" for null too, so the row is counted with IS NOT NULL to prove that an
    // empty value was written.
    EXPECT_EQ(zvtRows(other, "SELECT count(*) FROM t WHERE sketch IS NOT NULL AND id = 1")[0][0], "1")
        << "an empty value, not null";
    zvshrDbiFreeStatement(other);
    EXPECT_EQ(this->stored("backdrop")[0], this->hex(kBackdrop));
}

TYPED_TEST(InkSites, AnInkFileThatCannotBeReadFailsTheRowAndKeepsTheStoredInk) {
    UpdateReport r("update=\"t\"", "", inkPicture(), kInkColumns);
    this->retrieve(r);
    TFInkItem* item = this->itemOf(r, 1);
    ASSERT_TRUE(item->dataInFile);
    // Item and row are marked changed by hand, because giving the item new ink would replace the
    // very file this test needs to lose. Both marks are set, as they would be after a real change.
    item->flags |= TF_INKF_CHANGED;
    r.buffer(TF_BUFFER_PRIMARY)->row(1)->trailer.status |= TF_ROW_MODIFIED;
    // The path is copied first, since it is needed again to check the error message.
    const std::string file = zvshrUtf16ToUtf8(item->dataFile);
    fs::remove(file);
    EXPECT_EQ(tfUpdateRows(&this->site, r.get(), false, true), TF_UPDATE_FAILED);
    EXPECT_EQ(this->site.errorCode, -4);
    EXPECT_NE(this->site.errorMessage.find(file), std::string::npos) << this->site.errorMessage;
    // rfind with position 0 asks whether the text starts with this. The key clause appears with
    // the row's value, 2, in place of :id.
    EXPECT_EQ(this->site.failedStatement.rfind("UPDATEBLOB  FROM t WHERE id = 2", 0), 0u) << this->site.failedStatement;
    // The failed update's transaction is ended before the stored ink is read back.
    zvshrDbiRollback(this->host);
    EXPECT_EQ(this->stored("sketch")[1], this->hex(kLarge));
}

TYPED_TEST(InkSites, APaintTakesInkKeptInAFileIntoMemory) {
    UpdateReport r("update=\"t\"", "", inkPicture(), kInkColumns);
    this->retrieve(r);
    TFInkItem* item = this->itemOf(r, 1);
    ASSERT_TRUE(item->dataInFile);
    HDC dc = CreateCompatibleDC(nullptr);
    // As wide and high as the ink picture in the definition.
    const RECT rect{0, 0, 40, 18};
    // The final 1 is the row, counted from 0, so it is the second row, whose ink starts out in a
    // file.
    tfInkPaintObject(r.get(), reinterpret_cast<TFInkPicRecord*>(r.table()->columns[5].presenter), dc, &rect, nullptr,
                     1);
    // Released before the checks, so a failed assertion does not leave the device context behind.
    DeleteDC(dc);
    EXPECT_FALSE(item->dataInFile);
    ASSERT_NE(item->inkData, nullptr);
    EXPECT_EQ(bytesOf(item), kLarge);
    const ZVVMInkState drawn = zvvmInkSiteState(item->container);
    ASSERT_EQ(drawn.drawnInk.size(), 1u);
    // The container received the full ink, one byte over the memory limit, and not a shortened
    // copy.
    EXPECT_EQ(std::string(drawn.drawnInk[0].begin(), drawn.drawnInk[0].end()), kLarge);
    EXPECT_EQ(drawn.draws[0].row, 1);
}

// The script ink slots place the column's container over the row first (98, or 1
// for the redrawing one) and hand the three values to the host's two operations.
TYPED_TEST(InkSites, TheScriptSlotsPlaceTheContainerAndRunTheHostsOperations) {
    UpdateReport r("update=\"t\"", "", inkPicture("inkpic.editmode=2"), kInkColumns);
    this->retrieve(r);
    const uint32_t container = this->itemOf(r, 0)->container;
    zvvmInkSetScript(container, ZVVMInkScript{0x20000, 5, 6});
    IZV_TF_SemanticFunctions* semantic = CreateSemanticFunctions();
    int32_t result = 0;
    // The script slots count rows from 1 and the container from 0: row 2 here arrives as row 1,
    // and row 3 in the redrawing call as row 2.
    EXPECT_EQ(semantic->table->InkItemExchange(semantic, r.get(), u"ink", 2, 7, 8, 9, &result), 1);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(semantic->table->InkItemExchangeRedraw(semantic, r.get(), u"ink", 3, 1, 2, 3, &result), 1);
    EXPECT_EQ(result, 1);
    // Cleared first, so that the -5 below can only come from the refused call.
    result = 0;
    EXPECT_EQ(semantic->table->InkItemExchange(semantic, r.get(), u"ink", 4, 7, 8, 9, &result), 0);
    EXPECT_EQ(result, -5) << "a row past the rows";
    semantic->table->Release(semantic);
    const ZVVMInkState state = zvvmInkSiteState(container);
    // The first number tells the plain operation (0) from the redrawing one (1), and the script's
    // three values follow unchanged. The refused call for row 4 leaves no entry.
    EXPECT_EQ(state.operations, (std::vector<std::array<intptr_t, 4>>{{0, 7, 8, 9}, {1, 1, 2, 3}}));
    // Each operation's placement, the redrawing one's close after it.
    ASSERT_EQ(state.requests.size(), 3u);
    EXPECT_EQ(int32_t(state.requests[0].code), 98);
    EXPECT_EQ(int32_t(state.requests[0].row), 1);
    EXPECT_EQ(int32_t(state.requests[1].code), 1);
    EXPECT_EQ(int32_t(state.requests[1].row), 2);
    EXPECT_EQ(int32_t(state.requests[2].code), 2);
    // The container asked for the edit mode after each placement.
    std::vector<std::pair<uint32_t, int32_t>> editModes;
    // The list also holds settings sent when the container was made, such as 36, so only property
    // 26 is picked out.
    for (const auto& p : state.properties)
        if (p.first == 26) editModes.push_back(p);
    // Two entries match the two accepted calls; the refused one placed nothing and so asked for no
    // edit mode.
    EXPECT_EQ(editModes, (std::vector<std::pair<uint32_t, int32_t>>{{26, 2}, {26, 2}}));
}

}  // namespace
