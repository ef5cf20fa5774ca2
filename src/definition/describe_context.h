/*
 * The Describe context as the object-level Describe operations see it: the record
 * whose report answers and the answer buffer on its heap. The request engine builds
 * it around a whole request and keeps its own state beside these members.
 */
#pragma once
#include "definition/text_buffer.h"

struct TFReportRecord;

struct TFDescribeContext {
    TFReportRecord* record;       // the report that answers
    TFTextBuffer answer;          // answers of one request, separated by line feeds
};
