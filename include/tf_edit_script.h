/*
 * The edit functions of host scripts on a report control: each works on the edit
 * window of the control's current item (the control answers it to message 0x549)
 * through the standard edit messages, and hands its answer to the script as the
 * call's return value. Every function takes the script machine's call record and the
 * argument count (not read) and answers 1.
 *
 * A null target or argument gives a null result. Without a control window or an edit
 * window the result is the function's failure value: -1 for numbers, false for
 * TF_CanUndo, an empty text for the text functions. Positions count from 1; a number
 * that does not fit 16 bits (a position past 32767) is answered as -1.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct ZVVMCallRecord;

TF_EXPORT int32_t TF_Clear(ZVVMCallRecord* call, int32_t argumentCount);          // the length cleared
TF_EXPORT int32_t TF_Copy(ZVVMCallRecord* call, int32_t argumentCount);           // the length copied
TF_EXPORT int32_t TF_Cut(ZVVMCallRecord* call, int32_t argumentCount);            // the length cut
TF_EXPORT int32_t TF_Paste(ZVVMCallRecord* call, int32_t argumentCount);          // characters inserted
TF_EXPORT int32_t TF_ReplaceText(ZVVMCallRecord* call, int32_t argumentCount);    // (text): its length
TF_EXPORT int32_t TF_Scroll(ZVVMCallRecord* call, int32_t argumentCount);         // (lines): first visible line
TF_EXPORT int32_t TF_SelectText(ZVVMCallRecord* call, int32_t argumentCount);     // (start, length): length
TF_EXPORT int32_t TF_Undo(ZVVMCallRecord* call, int32_t argumentCount);           // 1 when undone
TF_EXPORT int32_t TF_CanUndo(ZVVMCallRecord* call, int32_t argumentCount);        // boolean
TF_EXPORT int32_t TF_LineCount(ZVVMCallRecord* call, int32_t argumentCount);      // 0 for an empty text
TF_EXPORT int32_t TF_Position(ZVVMCallRecord* call, int32_t argumentCount);       // the selection's start
TF_EXPORT int32_t TF_SelectedLength(ZVVMCallRecord* call, int32_t argumentCount);
TF_EXPORT int32_t TF_SelectedLine(ZVVMCallRecord* call, int32_t argumentCount);   // the caret's line
TF_EXPORT int32_t TF_SelectedStart(ZVVMCallRecord* call, int32_t argumentCount);
TF_EXPORT int32_t TF_SelectedText(ZVVMCallRecord* call, int32_t argumentCount);   // text
TF_EXPORT int32_t TF_TextLine(ZVVMCallRecord* call, int32_t argumentCount);       // text: the caret's line
