/*
 * The report object of the crosstab style (processing 4). Its crosstab operations
 * come with the crosstab subsystem; until then it behaves as the base report.
 */
#pragma once
#include "model/report_object.h"

class TFCrosstabTF : public TFTabulaform {
public:
    using TFTabulaform::TFTabulaform;
};
