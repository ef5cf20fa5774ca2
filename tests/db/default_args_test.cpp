/*
 * Statements with defaults for their retrieval arguments, on both back ends: the
 * replaced references, what stays as written, the unused-argument index, the date
 * literals (run on the database, which must read them as 14 July 1990) and the raised
 * row limit.
 */
#include "db_backends.h"
#include "host/shr/heap.h"
#include "tf_default_args.h"
#include "tf_external_functions.h"

#include <optional>

namespace {

// One retrieval argument by name and type code. The tests also pass a code plus 1, which gets the
// same default as the plain code, and 0, which gets an empty default.
struct Argument {
    const char16_t* name;
    uint8_t type;
};

// A retrieval-argument block of the arguments, as the designer hands it over.
std::vector<uint8_t> blockOf(const std::vector<Argument>& arguments) {
    // The vector owns the block and starts zeroed, sized for the header and its entries together.
    // A pointer into it holds only as long as the vector lives.
    std::vector<uint8_t> bytes(tfArgumentBlockBytes(arguments.size()), 0);
    auto* block = reinterpret_cast<TFArgumentBlock*>(bytes.data());
    block->count = block->countCopy = uint16_t(arguments.size());
    for (size_t a = 0; a < arguments.size(); ++a)
        tfSetArgumentEntry(tfArgumentEntryAt(block, a), arguments[a].name, arguments[a].type);
    return bytes;
}

template <typename B>
class DefaultArgsTest : public ::testing::Test {
protected:
    // An unreachable back end leaves both pointers null without a failure here; ZV_REQUIRE_BACKEND
    // at the head of each test reports it.
    void SetUp() override {
        if (!B::available()) return;
        heap = zvshrHeapCreate(0);
        transaction = zvtConnect(B::spec());
    }
    // Runs after a skipped set-up too, hence the null checks. The transaction goes before cleanUp
    // removes the SQLite file it was connected to.
    void TearDown() override {
        if (transaction) zvshrDbiFreeStatement(transaction);
        if (heap) zvshrHeapDestroy(heap);
        B::cleanUp();
    }
    // The defaulted text (nothing for a failed call) and its index.
    std::optional<std::u16string> run(const char16_t* statement, const std::vector<Argument>* arguments,
                                      int16_t& index) {
        // A null argument pointer passes no block at all, while an empty vector passes a real
        // block with a count of 0. The local vector keeps the block alive through the call.
        const std::vector<uint8_t> block = arguments ? blockOf(*arguments) : std::vector<uint8_t>{};
        char16_t* text = tfDefaultArgs(heap, statement, transaction,
                                       arguments ? reinterpret_cast<const TFArgumentBlock*>(block.data()) : nullptr,
                                       &index);
        if (!text) return std::nullopt;
        std::u16string copy(text);
        // The text belongs to the heap, so it is copied first and then given back.
        tfDefaultArgsFree(heap, text);
        return copy;
    }
    ZVHeap* heap = nullptr;
    ZVDbiTransaction* transaction = nullptr;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
TYPED_TEST_SUITE(DefaultArgsTest, Backends);

TYPED_TEST(DefaultArgsTest, ReferencesBecomeDefaultsAndQuotedTextStays) {
    ZV_REQUIRE_BACKEND(TypeParam);
    // The order matters, because the index reported is the 0-based position of the first argument
    // that no reference uses. With only n used it is 1, with n and s used it is 2, with all four
    // used -1; a failed call gives -2.
    const std::vector<Argument> args = {{u"n", TF_ARGCODE_NUMBER}, {u"s", TF_ARGCODE_STRING + 1},
                                        {u"Dec_1$", TF_ARGCODE_DECIMAL}, {u"odd", 0}};
    // A number defaults to 0, but directly after TOP to 1, even across line breaks. Names match
    // without regard to case (:S is s) and as a whole, so :n0 is not n and fails. A reference such
    // as :1 stays as written, and text in quotes or comments neither changes nor counts as a use:
    // with ":n" only there, the index is 0.
    struct Case {
        const char16_t* statement;
        const char16_t* expected;   // null: the call fails
        int16_t index;
    } cases[] = {
        {u"select top :n * from t", u"select top 1 * from t", 1},
        {u"SELECT TOP\r\n\t:n * FROM t where v = :s", u"SELECT TOP\r\n\t1 * FROM t where v = '0'", 2},
        {u"select a from t where a = ':n' and b = 'it''s :n' /* :n ' */ and c = :S", 
         u"select a from t where a = ':n' and b = 'it''s :n' /* :n ' */ and c = '0'", 0},
        {u"select \":n\", :DEC_1$+1, :odd from t where x = :1 and :n = :s",
         u"select \":n\", 0+1,  from t where x = :1 and 0 = '0'", -1},
        // Casts, line comments and quoted names hold no references, as on the retrieve road.
        {u"select a::text, \"x:\"\"s\" -- :missing ':\r\nfrom t where b = :n::int",
         u"select a::text, \"x:\"\"s\" -- :missing ':\r\nfrom t where b = 0::int", 1},
        {u"select top :n0 from t", nullptr, -2},
        {u"select desktop, top 0 from t where a = :n", u"select desktop, top 0 from t where a = 0", 1},
        {u"select * from t order by topic 0 ", u"select * from t order by topic 0 ", 0},
        {u"select top 0", u"select top 0", 0},
        {u"update t set a = 1 top 0 ", u"update t set a = 1 top 0 ", 0},
        {u"", u"", 0},
        {u"select :n from t where a = :missing", nullptr, -2},
    };
    for (const Case& c : cases) {
        // No case expects 99, so a call that leaves the index untouched shows up.
        int16_t index = 99;
        const std::optional<std::u16string> text = this->run(c.statement, &args, index);
        const std::string what = zvshrUtf16ToUtf8(c.statement);
        if (!c.expected) {
            EXPECT_FALSE(text) << what;
        } else {
            // ASSERT, because the next line dereferences the optional.
            ASSERT_TRUE(text) << what;
            EXPECT_EQ(zvshrUtf16ToUtf8(*text), zvshrUtf16ToUtf8(c.expected)) << what;
        }
        EXPECT_EQ(index, c.index) << what;
    }
}

TYPED_TEST(DefaultArgsTest, WithoutBlockOnlyReferencesFail) {
    ZV_REQUIRE_BACKEND(TypeParam);
    int16_t index = 99;
    // Neither the quoted :a nor the numeric :1 asks for an argument, so the statement passes
    // unchanged even without a block.
    EXPECT_EQ(this->run(u"select ':a' from t where x = :1", nullptr, index), u"select ':a' from t where x = :1");
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(this->run(u"select :a from t", nullptr, index));
    EXPECT_EQ(index, -2);
    // An empty block is a block: every argument (none) is used.
    const std::vector<Argument> none;
    EXPECT_EQ(this->run(u"select 1", &none, index), u"select 1");
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(this->run(u"select :a", &none, index));
    // No heap or no statement: nothing is made.
    index = 99;
    // The index was set back to 99 above, so -2 here proves that the early refusal writes it as
    // well.
    EXPECT_EQ(tfDefaultArgs(nullptr, u"select 1", this->transaction, nullptr, &index), nullptr);
    EXPECT_EQ(index, -2);
    EXPECT_EQ(tfDefaultArgs(this->heap, nullptr, this->transaction, nullptr, &index), nullptr);
    // Freeing a null text has to be harmless.
    tfDefaultArgsFree(this->heap, nullptr);
}

TYPED_TEST(DefaultArgsTest, DateDefaultsAreTheDatabasesOwnLiterals) {
    ZV_REQUIRE_BACKEND(TypeParam);
    const std::vector<Argument> args = {{u"d", TF_ARGCODE_DATE}, {u"dl", TF_ARGCODE_DATE + 1},
                                        {u"dt", TF_ARGCODE_DATETIME}, {u"tm", TF_ARGCODE_TIME + 1}};
    int16_t index = 99;
    const std::optional<std::u16string> text =
        this->run(u"select :d as d, :dl as dl, :dt as dt, :tm as tm", &args, index);
    ASSERT_TRUE(text);
    EXPECT_EQ(index, -1);
    // PostgreSQL's literals carry a type keyword, SQLite's are plain quoted texts, so the expected
    // statement depends on the back end.
    const bool pg = TypeParam::postgres;
    EXPECT_EQ(zvshrUtf16ToUtf8(*text),
              pg ? "select DATE '1990-07-14' as d, DATE '1990-07-14' as dl, TIMESTAMP '1990-07-14 00:00:00' as dt, "
                   "TIME '00:00:00' as tm"
                 : "select '1990-07-14' as d, '1990-07-14' as dl, '1990-07-14 00:00:00' as dt, '00:00:00' as tm");
    // The database reads the statement as it stands.
    const auto rows = zvtRows(this->transaction, zvshrUtf16ToUtf8(*text));
    // Stops here when no row came back, since the checks below index rows[0].
    ASSERT_EQ(rows.size(), 1u) << zvtError(this->transaction);
    // Only the leading characters are compared, so anything a back end's value text adds after the
    // date or time does not matter.
    EXPECT_EQ(rows[0][0].substr(0, 10), "1990-07-14");
    EXPECT_EQ(rows[0][2].substr(0, 19), "1990-07-14 00:00:00");
    EXPECT_EQ(rows[0][3].substr(0, 8), "00:00:00");

    // The external table's slot hands out the same text, and refuses a date without
    // a transaction to write it.
    IZV_TF_ExternalFunctions* table = CreateExternalFunctions();
    // Has to stay in scope until the last DefaultArgs call below, as arguments points into it.
    const std::vector<uint8_t> block = blockOf(args);
    const auto* arguments = reinterpret_cast<const TFArgumentBlock*>(block.data());
    intptr_t result = 0;
    // The slot takes its own table first, answers 1 for success and hands the text's address out
    // through result as an integer.
    ASSERT_EQ(table->table->DefaultArgs(table, this->heap, u"select :d", this->transaction, arguments, &index,
                                         &result), 1);
    EXPECT_EQ(zvshrUtf16ToUtf8(reinterpret_cast<char16_t*>(result)), pg ? "select DATE '1990-07-14'" : "select '1990-07-14'");
    tfDefaultArgsFree(this->heap, reinterpret_cast<char16_t*>(result));
    // result still holds the address just freed, so the 0 checked next shows that a failed call
    // clears it.
    EXPECT_EQ(table->table->DefaultArgs(table, this->heap, u"select :d", nullptr, arguments, &index, &result), 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(index, -2);
    table->table->Release(table);
}

}  // namespace
