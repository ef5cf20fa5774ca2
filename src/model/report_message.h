/*
 * A message of the string table shown to the person at a report: a task-modal box
 * with the exclamation icon under the report's own message title (the error title
 * when it has none), owned by the report's window. Nothing shows when the report
 * forbids prompts.
 */
#pragma once
#include <cstdint>
#include <initializer_list>

#include "base/format_message.h"

struct TFReportRecord;

void tfShowReportMessage(TFReportRecord* record, int16_t id, std::initializer_list<TFMessageArg> values = {});
