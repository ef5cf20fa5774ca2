/*
 * What an object that left the report gives back: its attribute values, found by the
 * fields its kind keeps in the compiled image. The record itself stays on the report
 * heap, so that a pointer to it kept elsewhere (the pressed button, the object under
 * the mouse) still reads a record, with nothing left to evaluate.
 */
#pragma once

struct TFObjectRecord;
struct TFReportRecord;

// Frees the object's attribute values and leaves their fields null. Fonts are shared
// by the report's objects and stay.
void tfFreeRemovedObjectValues(TFReportRecord* record, TFObjectRecord* object);
