/*
 * Formatted texts kept whole (see whole_format_text.h).
 */
#include "expr/whole_format_text.h"

#include <vector>

#include "host/shr/display_format.h"
#include "host/shr/wstr.h"

TFFormattedText tfFormatWhole(const TFFormatInto& format, uint32_t firstCapacity) {
    // The extra element is for the terminator: the default 255 gives 256 elements, and one retry
    // gives 512 with a capacity of 511.
    std::vector<char16_t> room(size_t(firstCapacity < 16 ? 16 : firstCapacity) + 1);
    TFFormattedText made;
    for (;;) {
        room[0] = 0;
        made.status = 0;
        made.color = format(room.data(), uint32_t(room.size() - 1), &made.status);
        // Any other status, failures included, ends the loop and reaches the caller with whatever
        // text was written.
        if (made.status != ZV_FORMAT_TOO_SMALL) break;
        room.assign(room.size() * 2, u'\0');
    }
    made.text.assign(room.data(), wcslen(room.data()));
    return made;
}
