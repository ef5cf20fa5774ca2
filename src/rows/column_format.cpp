/*
 * Display formats applied to item texts (see column_format.h).
 */
#include "rows/column_format.h"

#include <vector>

#include "rows/row_hooks.h"
#include "shr/display_format.h"
#include "shr/wstr.h"

void tfFormatColumnText(TFReportRecord* record, uint32_t column, const char16_t* text, bool isNull, char16_t* out,
                        uint32_t capacity) {
    out[0] = 0;
    const char16_t* pattern = tfColumnDisplayFormat(record, column);
    if (pattern) {
        std::vector<char16_t> compiled(256);
        int rc = ZV_FORMAT_TOO_SMALL;
        while (rc == ZV_FORMAT_TOO_SMALL && compiled.size() <= 65536) {
            rc = zvshrFormatCompileString(compiled.data(), pattern, uint32_t(compiled.size()));
            if (rc == ZV_FORMAT_TOO_SMALL) compiled.resize(compiled.size() * 2);
        }
        if (rc == ZV_FORMAT_OK) {
            zvshrFormatString(out, capacity, compiled.data(), text ? text : u"", isNull ? ZV_FORMAT_NULL : 0,
                              nullptr);
            return;
        }
    }
    if (isNull || !text) return;
    wcsncpy(out, text, capacity);
    out[capacity] = 0;
}
