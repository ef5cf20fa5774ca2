/*
 * What the definition language does for the layers below it: the report object's
 * definition text (TFTabulaform::WriteSyntax, by the whole-definition writer) and
 * the answer of a whole Describe request (TFTabulaform::DescribeRequest, by the
 * Describe engine). The definition files place their calls when the engine is
 * loaded.
 */
#pragma once

class TFTabulaform;
struct TFTextBuffer;
struct TFReportRecord;

struct TFDefinitionHooks {
    void (*writeDefinition)(const TFTabulaform& report, TFTextBuffer& out);
    char16_t* (*describe)(TFReportRecord* record, const char16_t* request);
};

// The calls in place, for the definition language to fill when the engine is loaded.
TFDefinitionHooks& tfPlacedDefinitionHooks();
