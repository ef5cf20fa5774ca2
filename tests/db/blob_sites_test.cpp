/*
 * The table-blob objects of a report's rows on both back ends: each row's object
 * fetched by its key clause into an item of its own (none for a null), a change the
 * server reports written back by update-blob after the row and only for changed
 * items, the failures of a row that is not in the database and of an item file that
 * cannot be read, the items following their rows through inserts, filters and
 * deletes, their files gone with them, and the opening of an object.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "api/blob_item_activation.h"
#include "base/temp_file.h"
#include "db/update_rows.h"
#include "host/vm/ole_container.h"
#include "model/blob_item.h"
#include "model/blob_site_hooks.h"
#include "rows/row_filter.h"
#include "rows/row_operations.h"
#include "tabulaform.h"
#include "update_fixture.h"

namespace fs = std::filesystem;

namespace {

const std::string kFirst = "Tabulaform.Picture\nfirst";
const std::string kSecond = "Tabulaform.Picture\nsecond";
const std::string kChanged = "Tabulaform.Picture\nchanged";

// The object over photo; its class and client name unless the attributes give them.
std::string tableBlob(const std::string& attributes) {
    // A default is added when its attribute name does not occur in the text. With
    // clientname="name", for instance, the class is still added but the empty client name is not,
    // so no attribute is given twice.
    std::string all = attributes;
    if (all.find("oleclass=") == std::string::npos) all += " oleclass=\"Tabulaform.Picture\"";
    if (all.find("clientname=") == std::string::npos) all += " clientname=\"\"";
    return "tableblob(name=pic band=detail id=5 x=\"0\" y=\"0\" height=\"18\" width=\"40\" table=\"t\" "
           "keyclause=\"id = :id\" " + all + ")\r\n";
}
// The photo is the fifth column of the report, after id, name, salary and qty, and has to stay
// there: the tableblob's id=5 and itemOf() both count on it.
const std::string kPhoto = "column=(type=blob name=photo dbname=\"t.photo\") ";

// The update site that keeps the statement text of the failure too.
class BlobUpdateSite : public UpdateTestSite {
public:
    // Notes the statement and passes the error on, so the base site still records the code and
    // message and decides the answer. A null statement is kept as an empty string.
    bool dbError(int32_t code, const char16_t* message, const char16_t* sql, int buffer, uint32_t row,
                 int* answer) override {
        failedStatement = zvshrUtf16ToUtf8(sql ? sql : u"");
        return UpdateTestSite::dbError(code, message, sql, buffer, row, answer);
    }
    std::string failedStatement;
};

// Directory order is unspecified, so callers should look at the number of names or at emptiness
// and not at positions.
std::vector<std::string> filesInPrivateFolder() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(zvshrUtf16ToUtf8(tfPrivateTempFolder())))
        names.push_back(entry.path().filename().string());
    return names;
}

// Each test starts from three committed rows, two with a picture and one with a null. A test loads
// them with retrieve(), changes objects through serverChanges(), updates through site, and reads
// the outcome back with photos().
template <typename B>
class BlobSites : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(B);
        host = zvtConnect(B::spec());
        zvtExec(host, "DROP TABLE IF EXISTS t");
        ASSERT_EQ(zvtExec(host, std::string("CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(20), salary REAL, "
                                            "qty INTEGER, photo ") +
                                    (B::postgres ? "BYTEA)" : "BLOB)")),
                  0)
            << zvtError(host);
        // insertRow names the rows after their ids, n1 and n2, which the client name test relies
        // on.
        for (const auto& [id, photo] : {std::pair{1, kFirst}, std::pair{2, kSecond}})
            ASSERT_TRUE(insertRow(id, photo)) << zvtError(host);
        ASSERT_EQ(zvtExec(host, "INSERT INTO t VALUES (3, 'Cy', 30, 3, NULL)"), 0) << zvtError(host);
        // Once committed, the rows survive a test's rollback and can be seen by the second
        // connection that photos() opens.
        ASSERT_EQ(zvshrDbiCommit(host), 0);
        site.host = host;
    }
    void TearDown() override {
        // The handle is still null if SetUp ended before it connected.
        if (host) zvshrDbiFreeStatement(host);
        B::cleanUp();
    }
    // Returns whether the insert worked and asserts nothing itself, so that the caller can add the
    // database's error to its message.
    bool insertRow(int id, const std::string& photo) {
        const std::string hex = toHex(photo);
        const std::string literal = B::postgres ? "decode('" + hex + "', 'hex')" : "X'" + hex + "'";
        return zvtExec(host, "INSERT INTO t VALUES (" + std::to_string(id) + ", 'n" + std::to_string(id) +
                                 "', 1, 1, " + literal + ")") == 0;
    }
    static std::string toHex(const std::string& bytes) {
        static const char* digits = "0123456789ABCDEF";
        std::string out;
        // Taken as unsigned, a byte above 0x7F still gives an index from 0 to 15 for both digits.
        for (unsigned char c : bytes) out += {digits[c >> 4], digits[c & 15]};
        return out;
    }
    // The photos of t in id order, through a connection of their own, as hex (empty
    // for null).
    std::vector<std::string> photos() {
        // A separate connection does not see the uncommitted work of host, so a test has to commit
        // before it expects its change here.
        ZVDbiTransaction* other = zvtConnect(B::sameSpec());
        std::vector<std::string> out;
        const std::string sql = B::postgres ? "SELECT upper(encode(photo, 'hex')) FROM t ORDER BY id"
                                            : "SELECT hex(photo) FROM t ORDER BY id";
        // PostgreSQL gives a null for a null photo and SQLite's hex() an empty string; both end up
        // as an empty string.
        for (const auto& row : zvtRows(other, sql)) out.push_back(row[0] == "NULL" ? "" : row[0]);
        zvshrDbiFreeStatement(other);
        return out;
    }
    // The rows loaded as a retrieve leaves them, each row's object fetched.
    void retrieve(UpdateReport& r) {
        // Loads the four plain columns first, since the key clause needs the id of a row to fetch
        // its object. The fetch is expected to return 1 for the row with a null photo too. A
        // failed assertion leaves this helper but not the test that called it.
        r.load(host);
        for (uint32_t row = 0; row < r.buffer(TF_BUFFER_PRIMARY)->rowCount(); ++row)
            ASSERT_EQ(tfBlobFetchRow(r.get(), host, row, 0), 1) << zvtError(host);
    }
    static TFBlobItem* itemOf(UpdateReport& r, int kind, uint32_t row) {
        // The row counts from 0 and the column from 1. The result is null for a row without an
        // object, and the const is cast away because tests change the item's container.
        return const_cast<TFBlobItem*>(static_cast<const TFBlobItem*>(r.buffer(kind)->GetItem(row, 5)));
    }
    // The server of the row's object takes new data and tells of the change, which
    // the report saves as the control does for its message.
    static void serverChanges(UpdateReport& r, uint32_t row, const std::string& data) {
        TFBlobItem* item = itemOf(r, TF_BUFFER_PRIMARY, row);
        ASSERT_NE(item, nullptr);
        // The container takes its data as a four-byte length in the machine's own byte order
        // followed by the bytes. For kChanged that is 26 bytes of data in a block of 30.
        std::vector<uint8_t> block(4 + data.size());
        const auto n = uint32_t(data.size());
        std::memcpy(block.data(), &n, 4);
        std::memcpy(block.data() + 4, data.data(), n);
        ASSERT_EQ(zvvmOleLoadData(item->container, block.data()), 0);
        // Loading changes the container; this call then saves the data for the report, after which
        // the row counts as modified and an update picks the item up.
        tfBlobSaveObjectData(r.get(), item, 1);
    }

    ZVDbiTransaction* host = nullptr;
    BlobUpdateSite site;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
TYPED_TEST_SUITE(BlobSites, Backends);

TYPED_TEST(BlobSites, EachRowWithDataGetsAnItemHoldingItsBytes) {
    const size_t before = zvvmOleContainers().size();
    {
        // The report lives in an inner block so that it is destroyed before the checks on files
        // and containers that follow.
        UpdateReport r("update=\"t\"", "", tableBlob(""), kPhoto);
        this->retrieve(r);
        std::vector<uint8_t> bytes;
        for (const auto& [row, expected] : {std::pair{0u, kFirst}, std::pair{1u, kSecond}}) {
            const TFBlobItem* item = this->itemOf(r, TF_BUFFER_PRIMARY, row);
            ASSERT_NE(item, nullptr) << row;
            ASSERT_TRUE(tfBlobItemBytes(item, &bytes));
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
            EXPECT_EQ(item->row, int32_t(row));
            // The object's clientname is an empty string here, and the container then goes by "No
            // Name".
            EXPECT_EQ(zvvmOleContainerState(item->container).clientName, u"No Name");
            // The item's file can be read and written by its owner and by nobody else.
            EXPECT_EQ((fs::status(zvshrUtf16ToUtf8(item->file)).permissions() & fs::perms::all),
                      fs::perms::owner_read | fs::perms::owner_write);
        }
        EXPECT_EQ(this->itemOf(r, TF_BUFFER_PRIMARY, 2), nullptr) << "a null value gets no item";
        // Two new containers for three rows: the null photo of row 3 made none.
        EXPECT_EQ(zvvmOleContainers().size(), before + 2);
        EXPECT_EQ(filesInPrivateFolder().size(), 2u);
    }
    EXPECT_TRUE(filesInPrivateFolder().empty()) << "the items' files go with the report";
    EXPECT_EQ(zvvmOleContainers().size(), before) << "and so do their containers";
}

TYPED_TEST(BlobSites, TheClientNameIsEvaluatedForTheRow) {
    UpdateReport r("update=\"t\"", "", tableBlob("clientname=\"name\""), kPhoto);
    this->retrieve(r);
    // Row 1 counted from 0 is the row with id 2, whose name is n2, so the expression was evaluated
    // with that row's values and not the first one's.
    EXPECT_EQ(zvvmOleContainerState(this->itemOf(r, TF_BUFFER_PRIMARY, 1)->container).clientName, u"n2");
}

TYPED_TEST(BlobSites, AChangedItemIsWrittenAfterItsRowAndNoOtherIs) {
    UpdateReport r("update=\"t\"", "", tableBlob(""), kPhoto);
    this->retrieve(r);
    // Row 1 changes in the database meanwhile: writing its unchanged item would undo that.
    ASSERT_EQ(zvtExec(this->host, "UPDATE t SET photo = NULL WHERE id = 1"), 0);
    // This is the item of id 2; the item of id 1 stays as it was fetched.
    this->serverChanges(r, 1, kChanged);
    EXPECT_NE(r.buffer(TF_BUFFER_PRIMARY)->row(1)->trailer.status & TF_ROW_MODIFIED, 0);
    ASSERT_EQ(tfUpdateRows(&this->site, r.get(), false, true), TF_UPDATE_DONE) << this->site.errorMessage;
    zvshrDbiCommit(this->host);
    // The first photo is still null, so the old bytes held by the unchanged item were not written
    // back over it.
    EXPECT_EQ(this->photos(), (std::vector<std::string>{"", this->toHex(kChanged), ""}));
}

// A new row whose insert the owner skipped is not in the database: its object has
// no row to go to.
TYPED_TEST(BlobSites, ARowNotInTheDatabaseFailsWithTheBlobMessage) {
    UpdateReport r("update=\"t\"", "", tableBlob(""), kPhoto);
    this->retrieve(r);
    // Row 0 appends, and the new row is number 4 counted from 1. The buffer calls below count from
    // 0 and address the same row as 3.
    ASSERT_EQ(tfInsertRow(r.get(), 0, 0, 0), 4);
    const int32_t id = 9;
    ASSERT_TRUE(r.buffer(TF_BUFFER_PRIMARY)->PutItemTracked(3, 1, &id));
    // The new row has no object yet, so one has to be made before its server can report a change.
    ASSERT_EQ(tfActivateBlobItem(r.get(), 4, 5), 0);
    this->serverChanges(r, 3, kChanged);
    // Answer 2 at the first statement skips the insert. The object's write then looks for id 9,
    // which the table does not hold.
    this->site.answerAt = 1;
    this->site.answer = 2;
    EXPECT_EQ(tfUpdateRows(&this->site, r.get(), false, true), TF_UPDATE_FAILED);
    // The update reports -4 for a failed object write, here for a missing row and in the next test
    // for an unreadable file.
    EXPECT_EQ(this->site.errorCode, -4) << this->site.errorMessage;
    EXPECT_NE(this->site.errorMessage.find("Write of blob failed. Ensure row is inserted before blob is written."),
              std::string::npos)
        << this->site.errorMessage;
    // The host's words for the failed write name the column it was writing.
    EXPECT_EQ(this->site.failedStatement.rfind("UPDATEBLOB photo FROM t WHERE id = 9", 0), 0u)
        << this->site.failedStatement;
}

TYPED_TEST(BlobSites, AnItemFileThatCannotBeReadFailsTheRowAndKeepsTheStoredObject) {
    UpdateReport r("update=\"t\"", "", tableBlob(""), kPhoto);
    this->retrieve(r);
    this->serverChanges(r, 1, kChanged);
    const TFBlobItem* item = this->itemOf(r, TF_BUFFER_PRIMARY, 1);
    // The path is needed twice: to remove the file now and to find it in the error message later.
    const std::string file = zvshrUtf16ToUtf8(item->file);
    ASSERT_TRUE(fs::remove(file));
    EXPECT_EQ(tfUpdateRows(&this->site, r.get(), false, true), TF_UPDATE_FAILED);
    EXPECT_EQ(this->site.errorCode, -4);
    EXPECT_NE(this->site.errorMessage.find(file), std::string::npos) << this->site.errorMessage;
    // Ends the failed update's transaction, so the photo read next is the one that is really
    // stored.
    zvshrDbiRollback(this->host);
    EXPECT_EQ(this->photos()[1], this->toHex(kSecond));
}

TYPED_TEST(BlobSites, ItemsFollowTheirRowsAndGoWithDeletedOnes) {
    UpdateReport r("update=\"t\"", "", tableBlob(""), kPhoto);
    this->retrieve(r);
    // The pointers are taken before the rows move. The checks below read these same items, so they
    // show that an item is kept and its row and buffer numbers are adjusted.
    TFBlobItem* first = this->itemOf(r, TF_BUFFER_PRIMARY, 0);
    TFBlobItem* second = this->itemOf(r, TF_BUFFER_PRIMARY, 1);
    // The row goes in front, which moves the items from rows 0 and 1 to 1 and 2.
    ASSERT_EQ(tfInsertRow(r.get(), 1, 0, 0), 1);
    EXPECT_EQ(first->row, 1);
    EXPECT_EQ(second->row, 2);
    ASSERT_EQ(tfCompileFilter(r.get(), u"id <> 1"), 0);
    ASSERT_EQ(tfApplyFilter(r.get()), 2);   // the new row's null id and id 1
    EXPECT_EQ(first->buffer, TF_BUFFER_FILTER);
    EXPECT_EQ(second->buffer, TF_BUFFER_PRIMARY);
    // Ids 2 and 3 are left in the primary buffer, so the second item moves from row 2 to row 0.
    EXPECT_EQ(second->row, 0);
    // The path is copied because the item goes away with the deletion.
    const std::string file = zvshrUtf16ToUtf8(second->file);
    ASSERT_EQ(tfDeleteRow(r.get(), 1, 0), 1);
    EXPECT_EQ(r.buffer(TF_BUFFER_DELETE)->rowCount(), 1u);
    EXPECT_TRUE(r.buffer(TF_BUFFER_DELETE)->IsItemNull(0, 5, false)) << "a deleted row keeps no item";
    EXPECT_FALSE(fs::exists(file));
}

TYPED_TEST(BlobSites, OpeningAnEmptyRowMakesItsObjectFromTheTemplateElseTheClass) {
    // The template lies beside the private folder and not in it, so it does not count among the
    // items' files. The process id keeps runs at the same time apart.
    const fs::path templateFile = fs::path(zvshrUtf16ToUtf8(tfPrivateTempFolder())).parent_path() /
                                  ("tf_blob_template_" + std::to_string(getpid()));
    std::ofstream(templateFile, std::ios::binary) << "Tabulaform.Text\nhello";
    // In the first case the class comes from the template's first line although the object names
    // Picture; in the second the template is empty and the named class is used.
    const struct {
        std::string attributes;
        std::u16string progId;
    } cases[] = {
        {"template=\"" + templateFile.string() + "\"", u"Tabulaform.Text"},
        {"template=\"\"", u"Tabulaform.Picture"},
    };
    for (const auto& c : cases) {
        UpdateReport r("update=\"t\"", "", tableBlob(c.attributes), kPhoto);
        this->retrieve(r);
        // Row 3 counted from 1 is the row with the null photo, the same one that itemOf() finds at
        // 2.
        EXPECT_EQ(tfActivateBlobItem(r.get(), 3, 5), 0) << c.attributes;
        const TFBlobItem* item = this->itemOf(r, TF_BUFFER_PRIMARY, 2);
        ASSERT_NE(item, nullptr);
        const ZVVMOleState state = zvvmOleContainerState(item->container);
        EXPECT_EQ(state.progId, c.progId);
        // Making the object also opened it, and did so once.
        EXPECT_EQ(state.activations.size(), 1u);
    }
    fs::remove(templateFile);
}

TYPED_TEST(BlobSites, ActivationRefusesWhatItCannotOpen) {
    // Naming a class here keeps tableBlob() from adding its default. The name has 260 characters,
    // one more than the 259 that the report's message gives.
    UpdateReport r("update=\"t\"", "", tableBlob("oleclass=\"" + std::string(260, 'x') + "\""), kPhoto);
    this->retrieve(r);
    EXPECT_EQ(tfActivateBlobItem(r.get(), 4, 5), -1) << "a row past the rows";
    EXPECT_EQ(tfActivateBlobItem(r.get(), 1, 9), -2) << "a column past the columns";
    // Column 2 exists, but the single tableblob shows column 5.
    EXPECT_EQ(tfActivateBlobItem(r.get(), 1, 2), -5) << "a column no object shows";
    const size_t before = zvvmOleContainers().size();
    // Row 3 is used because it has no object yet, so opening it has to go by the class name.
    EXPECT_EQ(tfActivateBlobItem(r.get(), 3, 5), -3) << "a class name of 260 characters is not cut to another";
    // The refusal leaves neither a container nor an item on the row.
    EXPECT_EQ(zvvmOleContainers().size(), before);
    EXPECT_EQ(this->itemOf(r, TF_BUFFER_PRIMARY, 2), nullptr);
    EXPECT_NE(std::u16string(r.get()->messageText).find(u"259"), std::u16string::npos);
}

}  // namespace
