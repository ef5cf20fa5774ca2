// Keyword tables: lookup ignores case, unknown words answer 0xFFFF, and every table
// is sorted in the order the binary search relies on.
#include <gtest/gtest.h>

#include "host/shr/wstr.h"
#include "model/definition_keywords.h"
#include "model/keyword_table.h"

namespace {

struct Table {
    const char* name;
    const TFKeyword* entries;
    uint16_t count;
};

const Table kTables[] = {
    {"boolean", tfBooleanKeywords, tfBooleanKeywordCount},
    {"modify clauses", tfModifyClauseKeywords, tfModifyClauseKeywordCount},
    {"band", tfBandKeywords, tfBandKeywordCount},
};

TEST(KeywordTable, EveryTableIsSortedUpperCaseAndFoundByEachName) {
    for (const Table& t : kTables) {
        ASSERT_GT(t.count, 0) << t.name;
        for (uint16_t i = 0; i < t.count; ++i) {
            const char16_t* name = t.entries[i].name;
            for (const char16_t* p = name; *p; ++p) EXPECT_EQ(*p, zvshrCharToUpper(*p)) << t.name << " " << i;
            if (i > 0) {
                EXPECT_LT(_wcsicmp(t.entries[i - 1].name, name), 0) << t.name << " entry " << i;
            }
            EXPECT_EQ(tfLookupKeyword(name, t.entries, t.count), t.entries[i].id & 0xFFFF) << t.name << " " << i;
        }
    }
}

TEST(KeywordTable, LookupIgnoresCaseAndAnswersUnknown) {
    EXPECT_EQ(tfLookupKeyword(u"Height.AutoSize", tfBandKeywords, tfBandKeywordCount), TF_BAND_HEIGHT_AUTOSIZE);
    EXPECT_EQ(tfLookupKeyword(u"height", tfBandKeywords, tfBandKeywordCount), TF_BAND_HEIGHT);
    EXPECT_EQ(tfLookupKeyword(u"yes", tfBooleanKeywords, tfBooleanKeywordCount), 1);
    EXPECT_EQ(tfLookupKeyword(u"No", tfBooleanKeywords, tfBooleanKeywordCount), 0);
    EXPECT_EQ(tfLookupKeyword(u"destroy", tfModifyClauseKeywords, tfModifyClauseKeywordCount), TF_MODIFY_DESTROY);

    for (const char16_t* word : {u"heigh", u"height.", u"heightx", u"", u"zzz", u"a"})
        EXPECT_EQ(tfLookupKeyword(word, tfBandKeywords, tfBandKeywordCount), TF_KEYWORD_UNKNOWN);
    EXPECT_EQ(tfLookupKeyword(u"HEIGHT", tfBandKeywords, 0), TF_KEYWORD_UNKNOWN);
    EXPECT_EQ(tfLookupKeyword(nullptr, tfBandKeywords, tfBandKeywordCount), TF_KEYWORD_UNKNOWN);

}

} // namespace
