/*
 * Fuzz target of the database layer's text readers and writers: the SQL tokenizer with
 * its placeholder numbering, keyword search and block form of line comments, name
 * quoting, the connection keyword reader and the ISO date-time reader. Placeholder
 * numbering must keep every character outside the placeholders and account for each
 * one it numbers; the block form keeps every placeholder and is its own block form;
 * a quoted name quotes to itself; a date-time read back from its own text is the same
 * record.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/db/connect_settings.h"
#include "host/db/dbi.h"
#include "host/db/sql_tokenizer.h"
#include "host/db/value_convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::u16string text;
    for (unsigned char c : bytes) text.push_back(char16_t(c));
    int count = 0;
    const std::u16string numbered = zvshrSqlNumberPlaceholders(text, &count);
    if (numbered.size() < text.size() - size_t(count)) std::abort();
    const std::u16string blocks = zvshrSqlBlockComments(text);
    int blockCount = 0;
    zvshrSqlNumberPlaceholders(blocks, &blockCount);
    if (blockCount != count || zvshrSqlBlockComments(blocks) != blocks) std::abort();
    static ZVDbiTransaction* names = zvshrDbiCreateTransactionFromSpec(nullptr, u"sqlite:/nonexistent/x.db");
    std::u16string quoted, again;
    if (zvshrDbiQuoteName(names, text.c_str(), quoted) == 0 &&
        (zvshrDbiQuoteName(names, quoted.c_str(), again) != 0 || again != quoted))
        std::abort();
    zvshrSqlFindKeyword(text, u"FROM", 0);
    zvshrSqlIsQuery(text);
    std::vector<std::pair<std::string, std::string>> keywords;
    std::string error;
    zvdbiParseKeywords(bytes, keywords, error);
    for (const ZVDbiTimeKind kind : {ZVDbiTimeKind::Date, ZVDbiTimeKind::Time, ZVDbiTimeKind::DateTime}) {
        TFDateTime v;
        if (!zvdbiParseDateTime(bytes, kind, &v)) continue;
        std::string back;
        if (!zvdbiIsoText(v, kind, back)) std::abort();
        TFDateTime again;
        if (!zvdbiParseDateTime(back, kind, &again) || std::memcmp(&again, &v, sizeof v) != 0) std::abort();
    }
    return 0;
}
