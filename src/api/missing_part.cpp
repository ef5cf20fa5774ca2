/*
 * The failure of a slot whose operation belongs to a part the engine does not hold
 * (see slot_call.h): the report's message text says which.
 */
#include <string>

#include "api/slot_call.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"

int32_t tfMissingPart(TFReportRecord* record, const char16_t* slot, const char16_t* part) {
    const std::u16string text = std::u16string(slot) + u": " + part + u" are not part of this engine";
    if (record->messageText) zvshrPoolFree(record->heap, record->messageText);
    record->messageText = zvshrPoolStrDup(record->heap, text.c_str(), 0);
    return -1;
}
