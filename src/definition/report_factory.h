/*
 * The factory of report objects: the class follows the record's processing style.
 * The label and crosstab styles' classes do their work in the layers above (paint
 * and crosstab), which place their makers here when the engine is loaded.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;
class TFTabulaform;

using TFReportMaker = TFTabulaform* (*)(TFReportRecord* record);

// Places the maker of the report class of processing style 2 (label) or 4 (crosstab).
void tfPlaceReportMaker(uint16_t processing, TFReportMaker make);

// Makes the report object for the record's processing style: 1 with the object
// (TFLabelTF for 2, TFCrosstabTF for 4, TFRichTextTF for 7, TFTabulaform for the
// others), or 0 and null for a null record.
int tfCreateReportObject(TFReportRecord* record, TFTabulaform** reportObject);
