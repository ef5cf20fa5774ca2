/*
 * Attribute evaluation per row: the value of one attribute of an object for the
 * report's current row, with the constant as the fallback of a null, the result kept
 * in the attribute's cache, lengths converted from report units to pixels, display
 * formats compiled and kept, mouse cursors looked up by name, and values as display
 * text.
 *
 * After an evaluation the stale flag is cleared when the attribute has no expression,
 * so that callers may take the cached value without evaluating again; with an
 * expression it stays set. A null attribute gives 0, 0.0, no text, the null date-time
 * or the window class's cursor.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/units.h"
#include "expr/attr_value.h"
#include "expr/eval_context.h"
#include "host/shr/datetime.h"

class TFItemSource;

// Mouse cursors as the pointer attribute names them.
enum TFSystemCursor : int16_t {
    TF_CURSOR_ARROW = 1,
    TF_CURSOR_IBEAM = 2,
    TF_CURSOR_WAIT = 3,
    TF_CURSOR_CROSS = 4,
    TF_CURSOR_UPARROW = 5,
    TF_CURSOR_SIZEALL = 6,
    TF_CURSOR_SIZENWSE = 8,
    TF_CURSOR_SIZENESW = 9,
    TF_CURSOR_SIZEWE = 10,
    TF_CURSOR_SIZENS = 11,
    TF_CURSOR_NO = 12,
    TF_CURSOR_APPSTARTING = 13,
    TF_CURSOR_HELP = 14,
    TF_CURSOR_HYPERLINK = 15,   // the library's own cursor
};

// Where cursors come from: the window's, the system's and cursor files. Handles are
// opaque; 0 is "none".
class TFCursorLoader {
public:
    virtual ~TFCursorLoader() = default;
    virtual uintptr_t classCursor() = 0;
    virtual uintptr_t systemCursor(TFSystemCursor cursor) = 0;
    // 0 when the file cannot be loaded as a cursor.
    virtual uintptr_t loadFile(const char16_t* name) = 0;
};

// The report's cursors in use, one entry per distinct name.
struct TFCursorEntry {
    std::u16string name;
    uint32_t useCount = 0;
    uintptr_t handle = 0;
};
using TFCursorCache = std::vector<TFCursorEntry*>;

// What attribute evaluation needs of the report.
struct TFAttrReport {
    TFEvalReport eval;
    const TFItemSource* items = nullptr;
    int32_t currentRow = 0;
    TFUnitScale scale;
    TFCursorLoader* cursors = nullptr;
    TFCursorCache cursorCache;   // entries owned; released by tfFreeCursorCache
};

// Whole numbers (kind 36): truncated toward zero, in pixels for horizontal and
// vertical lengths.
int32_t tfEvalAttrLong(TFAttrReport* report, TFAttrValue* attr);
// Numbers: the value for the current row (the constant for a null), the null number
// without an attribute.
double tfEvalAttrDouble(TFAttrReport* report, TFAttrValue* attr);
// Date-times: the value for the current row (the constant for a null), the null
// date-time without an attribute.
TFDateTime tfEvalAttrDateTime(TFAttrReport* report, TFAttrValue* attr);
// The constant converted by the unit kind; nothing evaluated or cached.
int32_t tfAttrConstPixels(const TFAttrReport* report, const TFAttrValue* attr);
// Texts (kind 37): the cached text, owned by the attribute; null for none.
const char16_t* tfEvalAttrString(TFAttrReport* report, TFAttrValue* attr);
// Display formats (kind 38): the cached compiled format, owned by the attribute; null
// when the text does not compile. "[currency]", "[shortdate]" and "[longdate]" stay
// stale so that they follow changes of the regional settings.
const char16_t* tfEvalAttrFormat(TFAttrReport* report, TFAttrValue* attr);
// The format's text for the current row, as it reads before it is compiled.
std::u16string tfEvalAttrFormatText(TFAttrReport* report, TFAttrValue* attr);
// The same text compiled as an edit mask, owned by the caller (release with
// zvshrPoolFree on the report heap).
char16_t* tfEvalAttrEditMask(TFAttrReport* report, TFAttrValue* attr);
// Pointers (kind 43): the cursor the name gives, the class cursor when it cannot load.
uintptr_t tfEvalAttrPointer(TFAttrReport* report, TFAttrValue* attr);
// Releases the report's cursor entries.
void tfFreeCursorCache(TFAttrReport* report);
// The display text of a computed field: its value attribute formatted with its
// format attribute (null: the report's default formats), numbers and decimals with
// the format compiled as an edit mask. On the report heap, owned by the caller; the
// formatting status (display_format.h) goes to `status`, the colour of the format's
// section used (0 for none) to `color` when given. The current row is limited to the
// last row of the buffer.
char16_t* tfEvalComputeText(TFAttrReport* report, TFAttrValue* value, TFAttrValue* format, int* status,
                            uint32_t* color = nullptr);
