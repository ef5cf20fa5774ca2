/*
 * The crosstab data texts, written and read (see crosstab_headings.h).
 */
#include "crosstab/crosstab_headings.h"

#include <string>

#include "crosstab/crosstab_model.h"
#include "host/shr/lexer.h"
#include "model/table_block.h"

namespace {

std::u16string number(uint32_t n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

// Empty parts are kept, so "a", two tabs and "b" give three parts, and an empty text gives one.
// The parts are views into the text, which must outlive them.
std::vector<std::u16string_view> split(std::u16string_view text, char16_t at) {
    std::vector<std::u16string_view> parts;
    for (;;) {
        const size_t end = text.find(at);
        parts.push_back(text.substr(0, end));
        if (end == std::u16string_view::npos) return parts;
        text.remove_prefix(end + 1);
    }
}

} // namespace

std::u16string tfCrosstabEscape(std::u16string_view text) { return zvshrLexEscaped(text); }

std::u16string tfCrosstabDataClauses(const TFCrosstabModel& model) {
    const size_t R = model.rowKeyCount;
    const size_t N = model.columns.size();
    const uint16_t K = model.columnLevels;
    std::u16string out = u"\r\n\ttabulaform.table.crosstabdata=\"";
    for (size_t i = R; i < N; ++i) {
        if (i > R) out.push_back(u'\t');
        out += tfCrosstabEscape(model.columns[i].name);
    }
    out += u"\" ";
    // Key levels are stored outermost first while n counts outwards from the innermost, hence the
    // index K - 1 - n. With a single level no outer clause is written.
    for (uint16_t n = 1; n < K; ++n) {
        out += u"\r\n\ttabulaform.table.crosstabdata(" + number(n) + u")=\"";
        uint32_t skipped = 0;
        bool any = false;
        for (size_t i = R; i < N; ++i) {
            const TFCrosstabModelColumn& c = model.columns[i];
            // Columns that end no run are counted, and the item is written at the column that
            // does: if the second and fourth of four value columns end runs, the spans are 2 and
            // 2. The last column must end a run, or the columns counted since the previous item
            // are left out and the reader refuses the text.
            if (c.upperLevelsEnded == 0 || c.upperLevelsEnded < n - 1u) {
                ++skipped;
                continue;
            }
            if (any) out.push_back(u'\t');
            out += tfCrosstabEscape(c.keyLevels[size_t(K - 1 - n)]) + u" " + number(skipped + 1);
            skipped = 0;
            any = true;
        }
        out += u"\" ";
    }
    return out;
}

bool tfCrosstabReadHeadings(const TFTableBlock* table, uint16_t rowKeyCount, uint16_t levels,
                            std::vector<std::vector<std::u16string>>& keys) {
    const uint32_t count = table->descriptorCount;
    // The result is sized before any check, so after a failure it still has an entry per table
    // column, perhaps partly filled.
    keys.assign(count, std::vector<std::u16string>(levels));
    if (count <= uint32_t(rowKeyCount) + 1u || levels == 0 || table->crosstabDataCount < levels) return false;
    // Table columns count from 1, model columns from 0. Two row keys and a descriptor count of 8
    // put the five value columns at 3 to 7.
    const uint32_t first = uint32_t(rowKeyCount) + 1;
    const uint32_t values = count - first;
    const char16_t* innermost = table->crosstabData[0];
    if (innermost == nullptr) return false;
    const std::vector<std::u16string_view> inner = split(innermost, u'\t');
    if (inner.size() != values) return false;
    for (uint32_t i = 0; i < values; ++i) keys[first + i][levels - 1u] = std::u16string(inner[i]);
    for (uint16_t n = 1; n < levels; ++n) {
        const char16_t* line = table->crosstabData[n];
        if (line == nullptr) return false;
        uint32_t at = 0;
        for (std::u16string_view item : split(line, u'\t')) {
            // The last blank splits the item, so a key may hold blanks itself: "New York 2" gives
            // "New York" to two columns.
            const size_t blank = item.rfind(u' ');
            if (blank == std::u16string_view::npos) continue;
            const std::u16string_view digits = item.substr(blank + 1);
            // Nine digits at most keep the span from overflowing 32 bits.
            if (digits.empty() || digits.size() > 9) return false;
            uint32_t span = 0;
            for (char16_t d : digits) {
                if (d < u'0' || d > u'9') return false;
                span = span * 10 + uint32_t(d - u'0');
            }
            if (span > values || at + span > values) return false;
            for (uint32_t k = 0; k < span; ++k) keys[first + at + k][levels - 1u - n] = std::u16string(item.substr(0, blank));
            at += span;
        }
        // Spans that fall short leave columns without a key; an empty line ends here too.
        if (at != values) return false;
    }
    return true;
}
