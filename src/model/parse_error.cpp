/*
 * The first error of a definition read (see parse_error.h).
 */
#include "model/parse_error.h"

#include "model/parse_context.h"

// Formats the message on the context's heap and copies at most 255 characters, since a nonzero
// first character marks the read as failed and turns later calls away.
void tfSetParseError(TFParseContext* ctx, int16_t id, std::initializer_list<TFMessageArg> values) {
    if (tfParseFailed(ctx)) return;
    char16_t* message = tfFormatMessage(ctx->heap, ctx->group, id, values);
    size_t n = 0;
    for (; message && message[n] && n < TF_ERROR_TEXT_LIMIT; ++n) ctx->errorText[n] = message[n];
    ctx->errorText[n] = 0;
    zvshrPoolFree(ctx->heap, message);
}
