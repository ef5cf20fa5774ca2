/*
 * Names of an expression replaced for a column key group (see crosstab_group_names.h).
 * The text is read token by token with the definition language's lexer, so strings,
 * numbers and operators are recognised as the compile recognises them.
 */
#include "crosstab/crosstab_group_names.h"

#include "host/shr/heap.h"
#include "host/shr/lexer.h"
#include "host/shr/refstring.h"
#include "host/shr/wstr.h"

std::u16string tfCrosstabRenameForGroup(ZVHeap* heap, const std::u16string& text, const TFCrosstabGroupNames& names) {
    if (names.empty() || text.empty()) return text;
    const ZVGroup group = zvshrPoolNewGroup(heap);
    ZVLexer* lexer = zvshrLexCreate(heap, group, text.c_str());
    std::u16string out;
    size_t copied = 0;
    while (lexer != nullptr) {
        const int kind = zvshrLexPeekClass(lexer);
        if (kind == ZV_TOKEN_END || kind == ZV_TOKEN_INVALID) break;
        ZVRefString* token = zvshrLexNextToken(lexer, kind);
        if (token == nullptr) break;
        const size_t end = size_t(zvshrLexRemaining(lexer) - text.c_str());
        // A word before "(" names a function.
        if (kind == ZV_TOKEN_WORD && zvshrLexPeekClass(lexer) != ZV_TOKEN_OPEN) {
            const size_t length = std::char_traits<char16_t>::length(token->text);
            for (const auto& [from, to] : names) {
                if (from.size() != length || _wcsicmp(from.c_str(), token->text) != 0) continue;
                out.append(text, copied, end - length - copied);
                out += to;
                copied = end;
                break;
            }
        }
        zvshrRefStringRelease(heap, token);
    }
    if (lexer != nullptr) zvshrLexDestroy(lexer);
    zvshrPoolFreeGroup(heap, group);
    out.append(text, copied, std::u16string::npos);
    return out;
}
