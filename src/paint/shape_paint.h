/*
 * The painters of the drawn objects: rectangles, rounded rectangles, ellipses, lines,
 * group boxes and pictures. Each paints its object for the report's current row into
 * the service's context and answers the visit's answer.
 */
#pragma once

class TFBitmapGob;
class TFEllipseGob;
class TFGroupBoxGob;
class TFLineGob;
class TFPaintService;
class TFRectGob;
class TFRoundRectGob;

int tfPaintRect(TFPaintService& service, TFRectGob& gob);
int tfPaintRoundRect(TFPaintService& service, TFRoundRectGob& gob);
int tfPaintEllipse(TFPaintService& service, TFEllipseGob& gob);
int tfPaintLine(TFPaintService& service, TFLineGob& gob);
int tfPaintGroupBox(TFPaintService& service, TFGroupBoxGob& gob);
int tfPaintBitmap(TFPaintService& service, TFBitmapGob& gob);
