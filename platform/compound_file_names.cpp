/*
 * Element names of compound files: which names an element may have, and the
 * order in which the directory keeps siblings, which is also how names are told
 * apart (case ignored by the simple upper-case mapping of each unit).
 */
#include <unicode/uchar.h>

#include "platform/compound_file.h"

namespace pf {

HRESULT cfCheckName(const OLECHAR* name) {
    if (!name) return STG_E_INVALIDPOINTER;
    size_t length = 0;
    for (; name[length]; ++length) {
        if (length == cfMaxNameUnits) return STG_E_INVALIDNAME;
        const char16_t c = name[length];
        if (c == u'/' || c == u'\\' || c == u':' || c == u'!') return STG_E_INVALIDNAME;
    }
    return length ? S_OK : STG_E_INVALIDNAME;
}

int cfCompareNames(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = 0; i < a.size(); ++i) {
        // A surrogate unit has no case of its own and is compared as it is.
        const UChar32 x = u_toupper(a[i]);
        const UChar32 y = u_toupper(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

}  // namespace pf
