/*
 * The factory of report objects: the class follows the record's processing style.
 */
#pragma once

struct TFReportRecord;
class TFTabulaform;

// Makes the report object for the record's processing style: 1 with the object
// (TFLabelTF for 2, TFCrosstabTF for 4, TFRichTextTF for 7, TFTabulaform for the
// others), or 0 and null for a null record.
int tfCreateReportObject(TFReportRecord* record, TFTabulaform** reportObject);
