/*
 * The state of one definition read. The compile entry makes it zero-filled, fills it,
 * hands it to the readers of every block and frees its compile group at the end; the
 * Modify of a "create" clause embeds one. The value readers (definition_readers.h)
 * use the heap, the lexer and the error text; the object-tree build and the
 * end-of-definition pass add what they need below.
 */
#pragma once
#include <cstdint>

#include "host/shr/heap.h"

struct ZVLexer;
struct ZVHash;
struct ZVList;
struct TFExprContext;
struct TFExprShareTable;
struct TFDeferredAttrs;
struct TFReportRecord;
struct TFBandRecord;
struct TFGroupRecord;

// Error texts keep at most this many characters, plus the terminator.
constexpr uint32_t TF_ERROR_TEXT_LIMIT = 255;

struct TFParseContext {
    ZVHeap* heap;                 // the report heap
    ZVGroup group;                // compile group: lexer, tokens, the tables below
    ZVGroup recordGroup;          // group of what the readers copy for the record (0)
    ZVLexer* lexer;               // over the definition text, on `heap` in `group`
    TFReportRecord* record;       // the record being built (opaque here)
    char16_t errorText[TF_ERROR_TEXT_LIMIT + 1];   // first character nonzero: failed
    TFExprContext* exprContext;   // the report's expression compile context
    TFExprShareTable* exprSharing;   // compiled attribute values shared by their text
    ZVList* pendingObjects;       // the first host list of the compile group
    TFDeferredAttrs* deferredAttrs;  // {attribute value, kind} compiled at the end
    uint16_t pendingDeferred;     // 1 until the first deferred pass
    uint16_t compiling;           // 1: group levels in "header.N" count from 1
    uint16_t selectedMouseGiven;  // the report block wrote selected.mouse
    TFBandRecord* lastHeader;     // the last of the header bands read so far
    TFGroupRecord* lastGroup;     // the last of the groups read so far
};

// Nonzero once an error was recorded.
inline bool tfParseFailed(const TFParseContext* ctx) { return ctx->errorText[0] != 0; }
