/*
 * The window-less edit-mask object: what a report without a window keeps in
 * place of a "ZVEDIT110" control, so that pending text typed for a date, time
 * or datetime column reads through the same mask. Made from the creation block
 * the engine fills for the control.
 */
#pragma once
#include <cstdint>

#include "host/shr/datetime.h"

// The creation block, field by field in the engine's order. Texts may be null
// (none). The object copies what it keeps.
struct ZVMaskCreateBlock {
    void* heap;                 // the report's heap (the object allocates on its own)
    void* group;
    uint32_t alignment;         // 0x200 right-aligned or right-to-left, 0x100 centred, else 0
    const char16_t* mask;
    uint32_t kind;              // the mask kinds of mask_state.h
    const char16_t* text;       // the initial text
    const char16_t* spinRange;
    const char16_t* spinIncrement;
    const char16_t* values;     // the column's values list
    uint32_t calendarAlignRight;
    uint32_t calendarColors[5]; // text, background, title text, title background, trailing text
    uint32_t options;           // 0x1 autoskip, 0x2 spin, 0x4 read-only, 0x8 code table, 0x20 calendar
};

struct ZVMaskObject;
struct ZVMaskValue;

// Answers the object (the caller frees it with zvshrMaskObjectDestroy), or
// null when the block is null or its mask is refused.
ZVMaskObject* zvshrMaskObjectCreate(const ZVMaskCreateBlock* block);
void zvshrMaskObjectDestroy(ZVMaskObject* object);
// Replaces the text, through the mask.
void zvshrMaskObjectSetText(ZVMaskObject* object, const char16_t* text);
// The text as the mask shows it (owned by the object).
const char16_t* zvshrMaskObjectGetText(ZVMaskObject* object);
// The value of the text for a date, time or datetime mask, read in the
// process's regional order: answers 1 and fills *out, or 0 when the object
// has no value (empty or unreadable text, another kind; *out is untouched).
int zvshrMaskObjectGetValue(ZVMaskObject* object, TFDateTime* out);
// Formats a typed value (host/shr/mask_edit.h) through the object's mask and kind
// into `out` of `size` units, as zvshrMaskFormat (host/shr/mask_format.h) does; the
// object's text is not changed. Answers as zvshrMaskFormat (ZV_FORMAT_REFUSED
// for a null object).
int zvshrMaskObjectFormat(const ZVMaskObject* object, const ZVMaskValue* value, char16_t* out, uint32_t size);
