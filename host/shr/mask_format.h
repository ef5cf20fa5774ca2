/*
 * Formatting a typed value through an edit mask, as an edit-mask control would
 * show it, for cells that are painted or exported without a live control:
 *
 * - zvshrMaskFormat formats through a mask state (host/shr/mask_state.h), the one a
 *   column's control or window-less mask object keeps;
 * - the mask formatter (ZVMaskFormatter) is the cached, window-less form a
 *   report without a window keeps per column: it holds a mask, its kind and a
 *   locale word, and zvshrMaskFormatterApply answers a result block on the
 *   report's heap.
 *
 * Values are ZVMaskValue records (declared with the control, host/shr/mask_edit.h):
 * the member read follows the mask kind. Number, date and decimal masks read the
 * display-format language in edit mode; "[date]", "[time]" and "[datetime]" are
 * the regional default forms and follow a change of the regional settings at
 * once. Text masks fill their placeholders as typing would.
 */
#pragma once
#include <cstdint>

struct ZVHeap;
struct ZVMaskState;
struct ZVMaskValue;
struct ZVMaskFormatter;

// Formats `value` through the state's mask and kind into `out`, which holds
// `size` units: the text is cut to size - 1 characters (never inside a
// surrogate pair) and always terminated when size > 0. A null value gives the
// mask's null section, or the empty text when it has none; without a mask a
// number, decimal or date gives its shortest canonical text and a string
// itself. Answers ZV_FORMAT_OK (display_format.h), ZV_FORMAT_TOO_SMALL when
// the text was cut, or ZV_FORMAT_REFUSED for a null state, value or out
// (out[0] = 0 when out is given). The state is not changed.
int zvshrMaskFormat(const ZVMaskState* state, const ZVMaskValue* value, char16_t* out, uint32_t size);

// Option flags of the descriptor (the same bits as the mask object's creation
// block). Only the code table changes what is formatted: with it, a value
// that is the data value of an entry of the values list (host/shr/mask_code_table.h)
// shows that entry's display text instead of the masked value.
enum : uint32_t {
    ZV_MASK_OPTION_AUTOSKIP = 0x1,
    ZV_MASK_OPTION_SPIN = 0x2,
    ZV_MASK_OPTION_READONLY = 0x4,
    ZV_MASK_OPTION_CODETABLE = 0x8,
    ZV_MASK_OPTION_CALENDAR = 0x20,
};

// The descriptor of zvshrMaskFormatterApply: the engine's sixteen words, in
// their order, as named fields. Words that hold pointers (heap, mask source,
// values list) are pointer-sized here; the others stay 32-bit. Fields the
// engine leaves 0 are kept as reserved.
struct ZVMaskFormatDescriptor {
    ZVHeap* heap;                  // 0: the heap the result lives on (required)
    uint32_t group;                // 1: its allocation group
    uint32_t reserved2;
    const char16_t* maskSource;    // 3: the mask a new formatter starts with (null: none)
    uint32_t kind;                 // 4: the mask kind a new formatter starts with
    uint32_t reserved5;
    uint32_t editStyleItem;        // 6: the edit-style record's second item (kept, not read)
    uint32_t editStyleValue;       // 7: its 16-bit value (kept, not read)
    const char16_t* values;        // 8: the column's values list (null: none)
    uint32_t reserved9[6];         // 9 .. 14
    uint32_t options;              // 15: ZV_MASK_OPTION_* flags
};

// The answer of zvshrMaskFormatterApply, allocated on the descriptor's heap and
// group. The caller copies the text, then frees `text` and the block with
// zvshrPoolFree on that heap, and keeps `formatter` (which it owns) for the
// next call.
struct ZVMaskFormatResult {
    char16_t* text;                // the formatted text, terminated
    uint32_t length;               // its characters, terminator excluded
    ZVMaskFormatter* formatter;    // the formatter used: the given one, or the one made
};

// A formatter with the empty string mask and the locale word. Owned by the
// caller; freed with zvshrMaskFormatterDestroy (null is accepted). A caller
// that keeps a formatter per column makes it with this before its first
// SetLocale/SetMask/Apply round: a formatter that Apply makes from a null one
// starts from the descriptor's mask source with locale word 0, so only a
// formatter that exists before the round gets the locale word and mask of that
// very first round.
ZVMaskFormatter* zvshrMaskFormatterCreate(int localeWord);
void zvshrMaskFormatterDestroy(ZVMaskFormatter* formatter);

// Sets the locale word: 0 prints numbers with the locale-free "." and ",",
// any other word with the regional decimal and thousands separators. Does
// nothing for a null formatter.
void zvshrMaskFormatterSetLocale(int localeWord, ZVMaskFormatter* formatter);

// Sets the mask and its kind (mask_state.h). "[date]", "[time]" and
// "[datetime]" (any case) stand for the regional short date, time and date with
// time. Answers nonzero on success; a null formatter or mask, an unknown kind
// or a mask the display formats refuse answers 0 and changes nothing.
int zvshrMaskFormatterSetMask(ZVMaskFormatter* formatter, const char16_t* mask, int kind);

// Formats `value` with the formatter's mask and kind (or, with the code-table
// option and a values list, as the display text of its entry). A null formatter is made
// first from the descriptor's mask source and kind (locale word 0) and handed
// back in the result. Answers the result block, or null when there is no
// result: a null value or descriptor, no heap, or (for a formatter to be made)
// a refused mask or kind, in which case nothing is made and nothing leaks.
ZVMaskFormatResult* zvshrMaskFormatterApply(ZVMaskFormatter* formatter, const ZVMaskValue* value,
                                            const ZVMaskFormatDescriptor* descriptor);
