/*
 * Fuzz target of the structured-select converter and the splices that put query
 * criteria and a query sort into a select. A text the converter takes gives a
 * non-empty select and leaves no error; a refused text gives nothing and says why.
 * Splicing a grouped condition and a sort into a structured select the converter
 * takes must give a text it takes as well.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "db/query_splice.h"
#include "host/db/dbi.h"
#include "host/db/structured_select.h"
#include "host/shr/heap.h"

namespace {

bool converts(ZVHeap* heap, ZVDbiTransaction* t, const std::u16string& text) {
    std::u16string sql = u"x";
    const int rc = zvshrSqlFromStructuredSelect(heap, t, text.c_str(), sql);
    if (rc == 0 && sql.empty()) std::abort();
    if (rc != 0 && (!sql.empty() || t->errorText[0] == 0)) std::abort();
    return rc == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string text;
    for (size_t i = 0; i + 1 < size; i += 2) text.push_back(char16_t(data[i] | (data[i + 1] << 8)));
    if (size % 2) text.push_back(char16_t(data[size - 1]));
    for (char16_t& c : text)
        if (c == 0) c = u' ';
    static ZVDbiTransaction* t = zvshrDbiCreateTransactionFromSpec(nullptr, u"sqlite:/nonexistent/x.db");
    ZVHeap* heap = zvshrHeapCreate(0);
    std::vector<ZVStructuredEntry> entries;
    std::string error;
    zvshrStructuredSelectEntries(heap, text, entries, &error);
    if (converts(heap, t, text) && tfIsStructuredText(text)) {
        std::u16string withCriteria, sorted;
        const char16_t* criteria = u" WHERE(EXP1 = \"((a\" OP = \"=\" EXP2 = \"1)\" LOGIC = \"or\") "
                                   u"WHERE(EXP1 = \"(b\" OP = \"like\" EXP2 = \"'x''y'))\") ";
        if (tfSpliceQueryCriteria(heap, text, criteria, withCriteria) != 0 || !converts(heap, t, withCriteria))
            std::abort();
        if (tfSpliceQuerySort(heap, withCriteria, u"ORDER(NAME = \"1\" ASC = no) ", sorted) != 0 ||
            !converts(heap, t, sorted))
            std::abort();
    }
    zvshrHeapDestroy(heap);
    return 0;
}
