/*
 * The one sender of every event of a report to its owner. Senders ask the mask
 * first (tfEventWanted), fill the argument words, send, and act on the answer.
 *
 * An owner may destroy the report while it handles the event. The sender notices
 * (through the registry of live records) and touches nothing of the report
 * afterwards: with a jump frame armed it lands there (a TFJump carrying the event
 * code), otherwise it answers -1.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// Whether the owner asked for the events of that bit of mask word 0 or 1.
bool tfEventWanted(const TFReportRecord* record, int word, uint32_t bit);

// The argument words of the next event.
void tfSetEventArg(TFReportRecord* record, int index, uintptr_t value);

// Sends the event: the owner's return code; 0 when there is nobody to tell; -1 when
// the report died during the event and no frame was armed.
int32_t tfNotifyOwner(TFReportRecord* record, uint16_t code);
