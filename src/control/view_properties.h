/*
 * The hooks through which the report's properties and layout reach the control's
 * view (model/view_hooks.h).
 */
#pragma once

struct TFReportRecord;

// Gives the record the view's hooks; the control does it when it makes its view.
void tfAttachViewHooks(TFReportRecord* record);
