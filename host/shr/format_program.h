/*
 * The inside of a compiled display format, shared by the compiler and the formatters
 * (nothing outside host/shr reads it). A compiled block is a run of 16-bit units:
 *
 *   header (kHeaderUnits): magic, total units, kind, mode, flags, section count, the
 *   offsets of up to four sections, the decimal and thousands separators, the
 *   regional-settings context (a pointer in four units), the compile options, and
 *   the offset and length of the kept source text (only for blocks that are compiled
 *   again at every use).
 *
 *   section (kSectionUnits, then two units per element): kind of section, colour,
 *   element count, the number layout (integer, fraction and exponent placeholders,
 *   percent signs, flags) and, for the "[GENERAL]" of a date-time, the offsets of its
 *   three sub-sections (date and time, date alone, time alone).
 */
#pragma once
#include <cstdint>
#include <vector>

#include "host/shr/display_format.h"
#include "host/shr/format_output.h"

struct ZVRegionalSettings;

namespace zvfmt {

constexpr uint16_t kMagic = 0x7A46;

enum Header : uint16_t {
    H_MAGIC, H_TOTAL, H_KIND, H_MODE, H_FLAGS, H_SECTIONS,
    H_SECTION0, H_SECTION1, H_SECTION2, H_SECTION3,
    H_DECIMAL, H_THOUSAND, H_REGIONAL0, H_REGIONAL1, H_REGIONAL2, H_REGIONAL3,
    H_OPTIONS, H_SOURCE, H_SOURCE_LENGTH,
    kHeaderUnits
};

enum HeaderFlag : uint16_t {
    HF_RECOMPILE = 0x1,            // uses regional keywords: compiled again at each use
    HF_REGIONAL_SEPARATORS = 0x2,  // separators read from the regional settings at use
};

enum Section : uint16_t {
    S_TYPE, S_COLOUR_SET, S_COLOUR_LO, S_COLOUR_HI, S_COUNT,
    S_INT, S_FRAC, S_FRAC_MIN, S_FLAGS, S_PERCENT, S_EXP_MIN,
    S_SUB_DATETIME, S_SUB_DATE, S_SUB_TIME,
    kSectionUnits
};

enum SectionType : uint16_t { ST_PLAIN = 0, ST_GENERAL_DATETIME = 1 };

enum SectionFlag : uint16_t {
    SF_GROUPING = 0x1,
    SF_POINT = 0x2,
    SF_EXPONENT = 0x4,
    SF_TWELVE_HOUR = 0x8,
};

// Element opcodes; the second unit is the argument.
enum Op : uint16_t {
    OP_LITERAL,       // arg: the code unit
    OP_GENERAL,       // the value in its general form
    OP_DIGIT_ZERO,    // "0": a digit, zero when there is none
    OP_DIGIT_HASH,    // "#": a digit only where there is one
    OP_DIGIT_SPACE,   // "?": a digit, a blank when there is none
    OP_POINT,         // the decimal separator
    OP_PERCENT,       // "%" (the value is shown times 100)
    OP_EXPONENT,      // arg: the letter ('E' or 'e') | 0x100 when "+" always shows
    OP_TEXT_CHAR,     // "@": one character of the text (the last takes the rest)
    OP_DAY,           // arg 1..4: d dd ddd dddd
    OP_MONTH,         // arg 1..4: m mm mmm mmmm
    OP_YEAR,          // arg 2 or 4
    OP_HOUR,          // arg 1 or 2
    OP_MINUTE,        // arg 1 or 2
    OP_SECOND,        // arg 1 or 2
    OP_FRACTION,      // arg 1..6: leading digits of the microseconds
    OP_AMPM,          // arg: 0 "AM/PM", 1 "am/pm", 2 "A/P", 3 "a/p"
    OP_MASK_DIGIT,    // "#"
    OP_MASK_ALNUM,    // "a"
    OP_MASK_ANY,      // "x"
    OP_MASK_UPPER,    // "!"
    OP_MASK_LOWER,    // "^"
};

// The compiled block behind `format` ready for use: `format` itself, or a block
// compiled again into `scratch` when it follows regional keywords. Null when `format`
// is not a compiled block (or no longer compiles).
const uint16_t* resolveFormat(const char16_t* format, std::vector<char16_t>& scratch);

// The section of `program` at `index` (0-based), or null when there is none.
inline const uint16_t* sectionAt(const uint16_t* program, unsigned index) {
    if (index >= program[H_SECTIONS]) return nullptr;
    return program + program[H_SECTION0 + index];
}

inline uint32_t sectionColour(const uint16_t* section) {
    return uint32_t(section[S_COLOUR_LO]) | (uint32_t(section[S_COLOUR_HI]) << 16);
}

// The separators to print with `program`: the compiled ones, or the regional ones when
// the block asks for them or `regionalOverride` is set.
void programSeparators(const uint16_t* program, bool regionalOverride, char16_t* decimal,
                       char16_t* thousand);

// Applies a format to an output buffer: resolves the compiled block, writes an empty
// text and answers the refused status for a missing buffer or a block that is not
// one, and otherwise lets `render` (output, program) write the text and answer the
// colour. The status (0, cut, refused) goes to `status` when it is not null.
template <class Render>
uint32_t applyFormat(char16_t* out, uint32_t capacity, const char16_t* format, int* status, Render render) {
    int ignored = 0;
    if (!status) status = &ignored;
    if (!out) {
        *status = ZV_FORMAT_REFUSED;
        return 0;
    }
    FormatOutput output(out, capacity);
    std::vector<char16_t> scratch;
    const uint16_t* program = resolveFormat(format, scratch);
    if (!program) {
        output.finish();
        *status = ZV_FORMAT_REFUSED;
        return 0;
    }
    uint32_t colour = render(output, program);
    *status = output.finish();
    return colour;
}

}  // namespace zvfmt
