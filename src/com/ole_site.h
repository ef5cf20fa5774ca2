/*
 * The report's side of an OLE object's container: the container made with the
 * object's control site and the notification callback, through which the
 * container asks for the control's windows and the object's rectangles, asks for
 * border space, and tells of views changed and of in-place activation; and the
 * report's in-place block, made when first needed.
 */
#pragma once
#include <cstdint>

struct TFOleControlInfo;
struct TFOleRecord;
struct TFReportRecord;

// The report's in-place block, made zero-filled on the report heap when missing.
TFOleControlInfo* tfOleEnsureControlInfo(TFReportRecord* record);

// A container for the object with its site and settings: the handle, or 0 when
// none could be made.
uint32_t tfOleCreateSite(TFReportRecord* record, TFOleRecord* ole);

// What a site slot does (3 to 60), for the site and for the notification callback
// that answers the same questions. `argument` points at the slot's value.
int32_t tfOleSiteSlot(TFReportRecord* record, TFOleRecord* ole, uint32_t slot, void* argument, uint32_t* status);
