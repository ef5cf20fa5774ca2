/*
 * The cell attribute record (see cell_style.h).
 */
#include "web/cell_style.h"

#include <cstring>

#include "host/shr/unique_id.h"

// Sets the starting values of a cell attribute record and turns its look into a text key. The key
// leaves out position, size and class number, so two cells that differ only in these get the same
// key.
TFCellStyle* tfInitCellRecord(TFCellStyle* cell) {
    // Zeroes only the plain base part, because overwriting the string member's bytes would corrupt
    // it. It must come first, as it would wipe the values set below.
    std::memset(static_cast<TFCellFields*>(cell), 0, sizeof(TFCellFields));
    cell->fontText.clear();
    cell->classNumber = zvshrUniqueId();
    cell->left = cell->top = cell->width = cell->height = -1;
    cell->fontHeight = cell->averageCharWidth = cell->borderPixels = -1;
    cell->borderKeyword = 3;
    cell->borderColor = -1;
    cell->codePage = 1252;
    cell->tabIndex = cell->borderStyle = cell->lineCount = 0xFFFF;
    cell->absolute = cell->enabled = 1;
    cell->overflow = 4;
    cell->wordBreak = 3;
    cell->verticalAlignment = 4;
    return cell;
}

// Digits are collected lowest first and written back in reverse. The width is a minimum: 0x2BC at
// width 4 gets one pad character, and 0 still gives one digit.
void tfAppendHex(std::u16string& out, uint32_t value, int width, char16_t pad) {
    char16_t digits[8];
    int count = 0;
    do {
        digits[count++] = u"0123456789ABCDEF"[value & 0xF];
        value >>= 4;
    } while (value);
    for (int i = count; i < width; ++i) out += pad;
    while (count) out += digits[--count];
}

std::u16string tfCellStyleKey(const TFCellStyle* cell) {
    std::u16string key;
    // Up to 47 characters follow the font text while the weight fits four digits, so the key is
    // built without growing.
    key.reserve(cell->fontText.size() + 48);
    key += cell->fontText;
    key += cell->italic ? u'I' : u'N';
    key += cell->underline ? u'U' : u'N';
    key += cell->strikeOut ? u'S' : u'N';
    key += cell->transparent ? u'T' : u'O';
    key += cell->hidden ? u'H' : u'V';
    // Each value becomes exactly one character, which keeps the positions fixed. 3 gives the digit
    // 3, and the initial border style 0xFFFF wraps round to a slash.
    for (int32_t value : {int32_t(cell->alignment), int32_t(cell->borderStyle), cell->borderKeyword, cell->overflow,
                          cell->wordBreak})
        key += char16_t(u'0' + value);
    tfAppendHex(key, cell->fontWeight, 4);
    // Negative values convert to unsigned, so the initial border width of -1 fills all eight
    // places with F.
    for (int32_t value : {cell->textColor, cell->backgroundColor, cell->borderPixels}) tfAppendHex(key, value, 8);
    key += char16_t(u'0' + cell->cursor);
    tfAppendHex(key, cell->borderColor, 8);
    return key;
}

// Only these exact values have a name; for any other colour the caller gets null and must handle
// it.
const char16_t* tfSystemColourName(uint32_t colour) {
    switch (colour) {
    case 0x2000000: return u"windowtext";
    case 0x4000000: return u"buttonface";
    case 0x8000000: return u"scrollbar";
    case 0x8000004: return u"menu";
    case 0x8000006: return u"windowframe";
    case 0x8000007: return u"menutext";
    case 0x800000A: return u"activeborder";
    case 0x800000B: return u"inactiveborder";
    case 0x800000D: return u"highlight";
    case 0x800000E: return u"highlighttext";
    case 0x8000010: return u"buttonshadow";
    case 0x8000012: return u"buttontext";
    case 0x8000014: return u"buttonhighlight";
    case 0x10000000: return u"appworkspace";
    case 0x40000000: return u"window";
    default: return nullptr;
    }
}
