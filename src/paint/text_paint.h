/*
 * The painters of the objects that show text: text objects, computed fields, columns
 * (their values formatted by type and edit style, the edit-style painters for check
 * boxes, radio buttons and drop-downs) and buttons. Each paints its object for the
 * report's current row into the service's context and answers the visit's answer.
 */
#pragma once

class TFButtonGob;
class TFColumnGob;
class TFComputeGob;
class TFPaintService;
class TFTextGob;

int tfPaintText(TFPaintService& service, TFTextGob& gob);
int tfPaintCompute(TFPaintService& service, TFComputeGob& gob);
int tfPaintColumn(TFPaintService& service, TFColumnGob& gob);
int tfPaintButton(TFPaintService& service, TFButtonGob& gob);
