/*
 * The text formatter. In the display form each "@" shows the next character of the
 * text and the last "@" shows all that remains; literals always show. In the edit-mask
 * form each mask character takes the next character of the text that fits it (others
 * are skipped); a literal shows only when a mask character after it is filled, or when
 * every mask character was filled, so a short text never ends in dangling literals.
 */
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <string>
#include <vector>

#include "host/shr/display_format.h"
#include "host/shr/format_output.h"
#include "host/shr/format_program.h"
#include "host/shr/wstr.h"

namespace zvfmt {
namespace {

// Reads the code point at text[*at] and advances past it.
UChar32 nextCodePoint(const char16_t* text, size_t length, size_t* at) {
    UChar32 c = 0;
    U16_NEXT(text, *at, length, c);
    return c;
}

void putCodePoint(FormatOutput& out, UChar32 c) {
    if (U_IS_BMP(c)) {
        out.put(char16_t(c));
        return;
    }
    out.put(char16_t(U16_LEAD(c)));
    out.put(char16_t(U16_TRAIL(c)));
}

bool isPlaceholder(uint16_t op) {
    return op == OP_TEXT_CHAR || (op >= OP_MASK_DIGIT && op <= OP_MASK_LOWER);
}

void renderDisplay(FormatOutput& out, const uint16_t* section, const char16_t* text, size_t length) {
    const uint16_t* e = section + kSectionUnits;
    unsigned placeholders = 0;
    for (unsigned i = 0; i < section[S_COUNT]; ++i) placeholders += e[2 * i] == OP_TEXT_CHAR ? 1 : 0;
    size_t at = 0;
    for (unsigned i = 0; i < section[S_COUNT]; ++i) {
        uint16_t op = e[2 * i];
        if (op == OP_LITERAL) {
            out.put(char16_t(e[2 * i + 1]));
        } else if (op == OP_GENERAL) {
            out.put(std::u16string_view(text + at, length - at));
            at = length;
        } else if (op == OP_TEXT_CHAR) {
            if (--placeholders == 0) {
                out.put(std::u16string_view(text + at, length - at));
                at = length;
            } else if (at < length) {
                putCodePoint(out, nextCodePoint(text, length, &at));
            }
        }
    }
}

bool fits(uint16_t op, UChar32 c) {
    switch (op) {
        case OP_MASK_DIGIT: return u_isdigit(c);
        case OP_MASK_ALNUM: return u_isalnum(c);
        default: return true;
    }
}

void renderMask(FormatOutput& out, const uint16_t* section, const char16_t* text, size_t length) {
    const uint16_t* e = section + kSectionUnits;
    std::u16string pending;
    size_t at = 0;
    for (unsigned i = 0; i < section[S_COUNT]; ++i) {
        uint16_t op = e[2 * i];
        if (op == OP_LITERAL) {
            pending += char16_t(e[2 * i + 1]);
            continue;
        }
        if (op == OP_GENERAL) {
            out.put(pending);
            pending.clear();
            out.put(std::u16string_view(text + at, length - at));
            at = length;
            continue;
        }
        if (!isPlaceholder(op)) continue;
        UChar32 c = 0;
        bool found = false;
        while (at < length && !found) {
            c = nextCodePoint(text, length, &at);
            found = fits(op, c);
        }
        if (!found) return;
        out.put(pending);
        pending.clear();
        if (op == OP_MASK_UPPER) c = u_toupper(c);
        else if (op == OP_MASK_LOWER) c = u_tolower(c);
        putCodePoint(out, c);
    }
    out.put(pending);
}

}  // namespace
}  // namespace zvfmt

uint32_t zvshrFormatString(char16_t* out, uint32_t capacity, const char16_t* format,
                           const char16_t* value, int nullFlag, int* status) {
    using namespace zvfmt;
    return applyFormat(out, capacity, format, status, [&](FormatOutput& output, const uint16_t* program) {
        const bool isNull = (nullFlag & ZV_FORMAT_NULL) != 0 || !value;
        const uint16_t* section = sectionAt(program, isNull ? 1 : 0);
        if (!section) return uint32_t(0);
        const char16_t* text = isNull ? u"" : value;
        size_t length = wcslen(text);
        if (program[H_MODE] == ZV_FORMAT_MODE_EDIT) renderMask(output, section, text, length);
        else renderDisplay(output, section, text, length);
        return section[S_COLOUR_SET] ? sectionColour(section) : uint32_t(0);
    });
}
