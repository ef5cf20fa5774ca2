/*
 * The calls of the definition language for the layers below it (definition_hooks.h):
 * the report object's definition text and Describe answer through their placed
 * calls.
 */
#include "model/definition_hooks.h"

#include "base/missing_layer.h"
#include "model/report_object.h"

namespace {

TFDefinitionHooks placed{};

constexpr const char* kDefinition = "the definition language";

} // namespace

TFDefinitionHooks& tfPlacedDefinitionHooks() { return placed; }

void TFTabulaform::WriteSyntax(TFTextBuffer& out) const {
    tfPlacedCall(placed.writeDefinition, kDefinition)(*this, out);
}

char16_t* TFTabulaform::DescribeRequest(const char16_t* request) {
    return tfPlacedCall(placed.describe, kDefinition)(record_, request);
}
