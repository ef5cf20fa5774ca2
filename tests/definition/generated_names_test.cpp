// Generated names: column names from descriptions, validation, unique variants and
// object names.
#include <gtest/gtest.h>

#include <string>

#include "base/generated_names.h"
#include "host/shr/hash.h"
#include "tf_names.h"

namespace {

// Checks the functions that build names, all of which allocate from the heap the fixture creates
// for each test. Column names are derived from a description, a validator turns arbitrary text
// into a usable name, and two generators count upwards until a name is free. The helper text()
// turns an answer into a string and makes a null visible as "(null)", so a null answer fails a
// comparison instead of crashing it.
class GeneratedNames : public ::testing::Test {
protected:
    void SetUp() override { heap = zvshrHeapCreate(0); }
    void TearDown() override { zvshrHeapDestroy(heap); }
    static std::u16string text(const char16_t* s) { return s != nullptr ? std::u16string(s) : u"(null)"; }
    ZVHeap* heap = nullptr;
};

TEST_F(GeneratedNames, ColumnNamesFromDescriptions) {
    TFGenColumnDesc id{u"dbo.orders.id", u"orders", 0, 0};
    TFGenColumnDesc computed{u"sum(x)", nullptr, 1, 0};
    TFGenColumnDesc computedOnBase{u"total", nullptr, 1, 1};
    TFGenColumnDesc unnamed{nullptr, u"orders", 0, 0};
    TFGenColumnDesc empty{u"", nullptr, 0, 0};
    TFGenColumnDesc noTable{u"Order Date", u"", 0, 0};
    // The last part of a dotted name is used, and with two tables the table name goes in front:
    // orders_id. An index of 2 among 3 gives the ending _3, while -1 gives none. The number is
    // padded to four digits, so 7 becomes 0007 and 12345 stays whole.
    const struct {
        const TFGenColumnDesc* column;
        int32_t tFlag, index, count, tables, number;
        const char16_t* name;
    } cases[] = {
        {&id, 0, 0, 1, 1, 1, u"id"},
        {&id, 0, 0, 1, 0, 1, u"id"},
        {&id, 0, 0, 1, 2, 1, u"orders_id"},
        {&id, 1, 2, 3, 1, 1, u"id_t_3"},
        {&id, 0, -1, 3, 1, 1, u"id"},
        {&computed, 0, 0, 1, 1, 7, u"compute_0007"},
        {&computedOnBase, 0, 0, 1, 1, 7, u"total"},
        {&unnamed, 1, 0, 1, 2, 12, u"column_0012_t"},
        {&empty, 0, 0, 1, 1, 12345, u"column_12345"},
        {&noTable, 0, 0, 1, 2, 1, u"order_date"},
    };
    for (const auto& c : cases) {
        char16_t* name = tfGenTableName(heap, 0, c.tFlag, c.index, c.count, c.column, c.tables, 0, c.number);
        EXPECT_EQ(text(name), c.name);
    }
    EXPECT_EQ(tfGenTableName(heap, 0, 0, 0, 1, nullptr, 1, 0, 1), nullptr);
    // This variant keeps the whole dotted name, with underscores for the dots; index 1 of 2 adds
    // _2.
    EXPECT_EQ(text(tfGenXTableName(heap, 0, 0, 1, 2, u"dbo.orders.id", 0, 3)), u"dbo_orders_id_2");
    EXPECT_EQ(text(tfGenXTableName(heap, 0, 1, 0, 1, nullptr, 0, 3)), u"column_0003_t");
}

TEST_F(GeneratedNames, ValidationRepairsEveryName) {
    // A first character that is no letter is replaced by c, so "9lives" becomes "clives". The word
    // column in any case gets the ending _c, but "columns" is left alone.
    const struct {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"9lives", u"clives"},
        {u"order date", u"order_date"},
        {u"Column", u"column_c"},
        {u"COLUMN", u"column_c"},
        {u"columns", u"columns"},
        {u"Price$", u"price$"},
        {u"_x", u"cx"},
        {u"a.b-c", u"a_b_c"},
        {u"\u00C9t\u00E9", u"\u00E9t\u00E9"},   // letters beyond ASCII stay letters
        {u"", u"c"},
    };
    for (const auto& c : cases) EXPECT_EQ(text(tfMakeValidName(heap, 0, c.in)), c.out) << text(c.in).size();
    EXPECT_EQ(tfMakeValidName(heap, 0, nullptr), nullptr);
    // Names are cut at 390 characters.
    std::u16string longName(500, u'a');
    EXPECT_EQ(text(tfMakeValidName(heap, 0, longName.c_str())).size(), 390u);
}

TEST_F(GeneratedNames, UniqueNamesSkipTakenOnes) {
    ZVHash* names = zvshrHashCreate(17, nullptr, 0, heap, 0);
    int dummy = 0;
    // Only the key matters here: it marks name_1 as taken, so the count moves on to 2. With the _t
    // ending name_1_t is another key and still free.
    zvshrHashInsert(names, u"name_1", &dummy);
    EXPECT_EQ(text(tfGenUniqueName(heap, names, 0, u"name", false)), u"name_2");
    EXPECT_EQ(text(tfGenUniqueName(heap, names, 0, u"name", true)), u"name_1_t");
    EXPECT_EQ(text(tfGenUniqueName(heap, names, 0, u"Other", false)), u"other_1");

    // A base of 390 characters is cut until the suffix fits.
    std::u16string base(390, u'b');
    // The suffix _1 takes two characters, so 388 of the 390 remain.
    std::u16string unique = text(tfGenUniqueName(heap, names, 0, base.c_str(), false));
    EXPECT_EQ(unique, std::u16string(388, u'b') + u"_1");
    EXPECT_EQ(tfGenUniqueName(heap, names, 0, nullptr, false), nullptr);
    zvshrHashDestroy(names);
}

TEST_F(GeneratedNames, ObjectNamesCountPastTakenOnes) {
    // The numbers 41 and 42 are refused and 43 is accepted. The counter is left at 44, the next
    // number to try, so the second call succeeds at once.
    uint32_t counter = 41;
    auto taken = [](const char16_t* name) { return std::u16string(name) == u"obj_41" || std::u16string(name) == u"obj_42"; };
    EXPECT_EQ(text(tfGenObjectName(heap, 0, &counter, taken)), u"obj_43");
    EXPECT_EQ(counter, 44u);
    EXPECT_EQ(text(tfGenObjectName(heap, 0, &counter, taken)), u"obj_44");
    EXPECT_EQ(counter, 45u);
}

} // namespace
