/*
 * The report object of the rich-text style (processing 7). Its field-name binding
 * comes with the rich-text style; until then it behaves as the base report.
 */
#pragma once
#include "model/report_object.h"

class TFRichTextTF : public TFTabulaform {
public:
    using TFTabulaform::TFTabulaform;
};
