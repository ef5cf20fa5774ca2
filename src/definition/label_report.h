/*
 * The report object of the label style (processing 2). Its label operations (row
 * visibility, row shapes, label layout) come with the label style; until then it
 * behaves as the base report.
 */
#pragma once
#include "model/report_object.h"

class TFLabelTF : public TFTabulaform {
public:
    using TFTabulaform::TFTabulaform;
};
