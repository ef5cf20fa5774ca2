/*
 * The exported definition generators (see include/tf_syntax.h).
 */
#include "control/export_guard.h"
#include "definition/generate/syntax_generate.h"
#include "tf_syntax.h"

// Builds definition text from a ready description or from SQL run on a transaction. Both functions
// empty the error buffer before testing their inputs, so a call refused for a null heap leaves an
// empty message, not stale text. The generator then runs inside the export boundary, with null as
// the fallback answer.
char16_t* tfSyntaxFromDesc(ZVHeap* heap, uint32_t group, TFSyntaxDesc* desc, const char16_t* sql,
                           const TFSyntaxArgList* args, const char16_t* style, char16_t* errorBuffer) {
    if (errorBuffer != nullptr) errorBuffer[0] = 0;
    if (heap == nullptr || desc == nullptr) return nullptr;
    return tfExportBoundary(nullptr, static_cast<char16_t*>(nullptr),
                            [&] { return tfGenerateFromDesc(heap, group, desc, sql, args, style, errorBuffer); });
}

char16_t* tfSyntaxFromSQL(ZVHeap* heap, uint32_t group, ZVDbiTransaction* transaction, const char16_t* sql,
                          const TFSyntaxArgList* args, const char16_t* style, char16_t* errorBuffer) {
    if (errorBuffer != nullptr) errorBuffer[0] = 0;
    // Only the heap and the transaction are tested here; a null sql goes on to the generator.
    if (heap == nullptr || transaction == nullptr) return nullptr;
    return tfExportBoundary(nullptr, static_cast<char16_t*>(nullptr), [&] {
        return tfGenerateFromSql(heap, group, transaction, sql, args, style, errorBuffer);
    });
}
