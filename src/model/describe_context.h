/*
 * The Describe context: the record whose report answers and the answer buffer on its
 * heap, as the object-level Describe operations see it, and the state of the request
 * engine around one whole request (its group and lexer, the record that asked when
 * the request was sent on, the object being described).
 */
#pragma once
#include <cstdint>

#include "base/text_buffer.h"
#include "host/shr/heap.h"

struct TFReportRecord;
struct TFObjectRecord;
struct ZVLexer;

struct TFDescribeContext {
    TFReportRecord* record;       // the report that answers (the target)
    TFTextBuffer answer;          // answers of one request, separated by line feeds
    ZVHeap* heap = nullptr;       // the target's heap
    ZVGroup group = 0;            // the request's own group: lexer and tokens
    ZVLexer* lexer = nullptr;     // over the request text
    TFReportRecord* original = nullptr;   // the record that asked when the request was sent on
    TFObjectRecord* object = nullptr;     // the layout object being described, or null
    int32_t columnNumber = 0;     // its column (1-based), 0 for none
};
