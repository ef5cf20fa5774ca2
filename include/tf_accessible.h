/*
 * The accessibility object of a control window, as the host's window code asks for
 * it when a client wants the control's accessible object.
 */
#pragma once
#include <cstddef>
#include <cstdint>

#include "tf_export.h"

struct HWND__;
struct IAccessible;

// The host's record of a control, the value of the window property "CTLDATA" (its
// atom is found in the global atom table). The engine reads the script object word,
// the caption and the script object's class block; the rest is the host's. Fixed
// layout on this 64-bit build: the offsets below hold.
struct TFHostControlData {
    uint32_t reserved0;
    uint32_t scriptObject;          //   4 the control's script object, 0 for none
    uint8_t reserved8[96];
    const char16_t* caption;        // 104 the caption, possibly with an "&" mnemonic
    uint8_t reserved112[112];
    const uint32_t* classBlock;     // 224 its second word: the script object's class
};
static_assert(offsetof(TFHostControlData, scriptObject) == 4 && offsetof(TFHostControlData, caption) == 104 &&
                  offsetof(TFHostControlData, classBlock) == 224,
              "the host control record keeps its offsets");

// Puts the control's accessibility object into *slot, made on the first request and
// the same object afterwards; the caller owns one reference to it and releases it.
// An object already in the slot that is not the control's is released first. 0; 0
// with the slot unchanged for a window that shows no report; E_OUTOFMEMORY
// (0x8007000E) with a null slot when the object cannot be made.
TF_EXPORT int32_t ZV_CreateTabulaformAccessible(HWND__* window, IAccessible** slot);
