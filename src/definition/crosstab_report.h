/*
 * The report object of the crosstab style (processing 4). The factory makes it for
 * that style; its operations are the crosstab subsystem's (src/crosstab), which
 * builds the crosstab's rows from its source after each retrieve and answers the
 * crosstab functions of the expression language.
 */
#pragma once
#include "model/report_object.h"

class TFCrosstabTF : public TFTabulaform {
public:
    using TFTabulaform::TFTabulaform;
    ~TFCrosstabTF() override;
    // A dynamic crosstab writes the definition its rebuilds start from, not the
    // copies a rebuild made.
    void WriteSyntax(TFTextBuffer& out) const override;
    void CalcCrosstabData(void* table) override;
    int32_t IsColumnOfKind(int32_t column, int32_t valueIndex) override;
    int32_t MatchColumnValue(int32_t column, int32_t valueIndex, int32_t level, const char16_t* text) override;
    char16_t* ExpandAtPlaceholders(const char16_t* name, const char16_t* text) override;
    TFTableBlock* BuildSourceTable() override;
    void LoadCrosstabMessage(int16_t id) override;
};
