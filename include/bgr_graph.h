/*
 * The graph engine's C interface: graphs with their series, categories and items,
 * values, axes, texts and colours, made, copied and destroyed on a host heap.
 *
 * A graph handle is trusted: only BGR_DestroyGraph, BGR_DumpStorage and
 * BGR_ValidItemDataType test it for null. Answers are 0 for success, 1 when nothing
 * changed (the value was the current one or was clamped), -1 for a refused argument
 * or a missing object, other negative codes as noted. Texts are UTF-16. Colours are
 * graph colour values: the low 24 bits an RGB reference (0x00BBGGRR), bit 29 a
 * transparent colour, bits 25 to 28 and 30 and 31 system colours; getters answer
 * them resolved, the flag byte kept.
 *
 * Series and items count from 1; item i belongs to category i except in scatter
 * graphs. Axis numbers: 0 the series axis, 1 the category axis, 2 the value axis;
 * another number is refused: setters and the getters that answer a status with -1,
 * the getters of a value with 0 or null. Data types: 1 string, 2 number, 3 datetime,
 * 4 date, 5 time.
 *
 * This header is plain C as well as C++; the records are packed, with the offsets
 * written beside their fields.
 */
#ifndef BGR_GRAPH_H
#define BGR_GRAPH_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#include "tf_export.h"
#define BGR_STATIC_ASSERT(c, m) static_assert(c, m)
#else
#define TF_EXPORT extern
#define BGR_STATIC_ASSERT(c, m) _Static_assert(c, m)
#endif

#ifdef __cplusplus
typedef char16_t BGRChar;
#else
typedef uint16_t BGRChar;
#endif

struct HWND__;
struct HINSTANCE__;
struct ZVHeap;
typedef struct BGRGraph BGRGraph;
typedef struct BGRSeries BGRSeries;

#pragma pack(push, 1)

/* The host's date-time record: microseconds, year - 1900 (0x8001: no date), month
 * 0 to 11, day, hour (255: no time), minute, second, one spare byte. */
typedef struct BGRDateTime {
    uint32_t microseconds;
    int16_t year;
    uint8_t month, day, hour, minute, second, extra;
} BGRDateTime;

/* A host value as the host's machine passes it: the value, or a pointer to it; the
 * flags (bit 0: null); the host type (1, 2 integers, 3 float, 4 double, 5 decimal,
 * 6 text, 9, 10 unsigned integers, 12 date, 13 time, 14 datetime). */
typedef struct BGRHostValue {
    intptr_t value;
    uint16_t flags;
    uint16_t type;
    uint32_t reserved;
} BGRHostValue;

/* The system's logical font (92 bytes). */
typedef struct BGRLogFont {
    int32_t lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight;
    uint8_t lfItalic, lfUnderline, lfStrikeOut, lfCharSet, lfOutPrecision, lfClipPrecision, lfQuality,
        lfPitchAndFamily;
    BGRChar lfFaceName[32];
} BGRLogFont;

/* The display attributes of a graph text. */
typedef struct BGRDisplayAttributes {
    uint8_t reserved[8];          /*   0 */
    int32_t colour;               /*   8 text colour */
    int32_t backgroundColour;     /*  12 (bit 29: transparent) */
    int16_t fillPattern;          /*  16 */
    int32_t autosize;             /*  18 */
    int32_t horizontalAlignment;  /*  22 0 left, 1 centre, 2 right */
    BGRLogFont font;              /*  26 height 0 when autosize is on */
    const BGRChar* format;       /* 118 display format */
    const BGRChar* expression;   /* 126 display expression */
} BGRDisplayAttributes;           /* 134 bytes */

/* Every setting of an axis. */
typedef struct BGRAxisValues {
    const BGRChar* label;        /*   0 */
    int32_t autoscale;            /*   8 */
    double minimum;               /*  12 */
    double maximum;               /*  20 */
    double roundTo;               /*  28 */
    int16_t majorDivisions;       /*  36 */
    int16_t minorDivisions;       /*  38 */
    int32_t valueType;            /*  40 */
    int32_t scaleType;            /*  44 */
    int32_t frame;                /*  48 */
    int32_t primaryLine;          /*  52 */
    int32_t secondaryLine;        /*  56 */
    int32_t majorGridLine;        /*  60 */
    int32_t minorGridLine;        /*  64 */
    int32_t dropLines;            /*  68 */
    int32_t originLine;           /*  72 */
    int32_t majorTic;             /*  76 */
    int32_t minorTic;             /*  80 */
    int32_t shadeBackEdge;        /*  84 */
    BGRDisplayAttributes text;    /*  88 the tick labels */
    BGRDisplayAttributes labelText; /* 222 the axis title */
    int32_t dataType;             /* 356 */
    int32_t roundToUnit;          /* 360 */
    int16_t labelEveryN;          /* 364 */
    BGRDateTime minimumDateTime;  /* 366 */
    BGRDateTime maximumDateTime;  /* 378 */
} BGRAxisValues;                  /* 390 bytes */

/* What BGR_ReCreateGraph builds a graph from. With `defaults` not 0 only the window,
 * size, type and colours are read (the shade colour is then the background halved)
 * and the rest are the initial settings. */
typedef struct BGRGraphDefinition {
    int32_t defaults;             /*    0 */
    struct HWND__* window;        /*    4 */
    int32_t graphType;            /*   12 */
    int32_t width;                /*   16 */
    int32_t height;               /*   20 */
    const BGRChar* title;        /*   24 null or empty: no title */
    int32_t colour;               /*   32 */
    int32_t shadeColour;          /*   36 */
    int32_t backgroundColour;     /*   40 */
    uint8_t reserved1[12];        /*   44 */
    int32_t border;               /*   56 */
    int32_t nullDataPlotOption;   /*   60 */
    int16_t overlapPercent;       /*   64 */
    int16_t gapPercent;           /*   66 */
    int16_t elevation;            /*   68 */
    int16_t rotation;             /*   70 */
    int16_t perspective;          /*   72 */
    int16_t depthPercent;         /*   74 */
    BGRAxisValues seriesAxis;     /*   76 */
    BGRAxisValues categoryAxis;   /*  466 */
    BGRAxisValues valueAxis;      /*  856 */
    uint8_t reserved2[126];       /* 1246 */
    BGRDisplayAttributes title_;  /* 1372 the title's display attributes */
    uint8_t reserved3[2];         /* 1506 */
    int32_t legendPosition;       /* 1508 */
    BGRDisplayAttributes text;    /* 1512 the default text, also the legend's */
    int32_t seriesSort;           /* 1646 */
    int32_t categorySort;         /* 1650 */
    BGRDisplayAttributes pieLabels; /* 1654 */
} BGRGraphDefinition;             /* 1788 bytes */

/* What BGR_Import reads. The kind word's low byte is the source (0x01 the
 * clipboard, 0x02 the text, 0x04 a file of the format its extension names, 0x08 a
 * file of the format given), its high byte the format (0x01 tab-separated text,
 * 0x02 dBase, 0x04 XML, 0x08 comma-separated values). A first row below 1 is 1; a
 * last row of 0 or less reads every row. The import sets the last column (the
 * first column + 2, or 3) and `set` to 1. */
typedef struct BGRImportDescriptor {
    const BGRChar* text;          /*  0 the file name, or the text to import */
    uint16_t kind;                /*  8 */
    int32_t firstRow;             /* 10 */
    int32_t lastRow;              /* 14 */
    int16_t firstColumn;          /* 18 */
    int16_t lastColumn;           /* 20 */
    int16_t set;                  /* 22 */
} BGRImportDescriptor;
#pragma pack(pop)

BGR_STATIC_ASSERT(sizeof(BGRDateTime) == 12, "BGRDateTime");
BGR_STATIC_ASSERT(sizeof(BGRHostValue) == 16, "BGRHostValue");
BGR_STATIC_ASSERT(sizeof(BGRLogFont) == 92, "BGRLogFont");
BGR_STATIC_ASSERT(offsetof(BGRDisplayAttributes, colour) == 8, "colour");
BGR_STATIC_ASSERT(offsetof(BGRDisplayAttributes, fillPattern) == 16, "fillPattern");
BGR_STATIC_ASSERT(offsetof(BGRDisplayAttributes, autosize) == 18, "autosize");
BGR_STATIC_ASSERT(offsetof(BGRDisplayAttributes, horizontalAlignment) == 22, "horizontalAlignment");
BGR_STATIC_ASSERT(offsetof(BGRDisplayAttributes, font) == 26, "font");
BGR_STATIC_ASSERT(offsetof(BGRDisplayAttributes, format) == 118, "format");
BGR_STATIC_ASSERT(offsetof(BGRDisplayAttributes, expression) == 126, "expression");
BGR_STATIC_ASSERT(sizeof(BGRDisplayAttributes) == 134, "BGRDisplayAttributes");
BGR_STATIC_ASSERT(offsetof(BGRAxisValues, autoscale) == 8, "autoscale");
BGR_STATIC_ASSERT(offsetof(BGRAxisValues, minimum) == 12, "minimum");
BGR_STATIC_ASSERT(offsetof(BGRAxisValues, majorDivisions) == 36, "majorDivisions");
BGR_STATIC_ASSERT(offsetof(BGRAxisValues, valueType) == 40, "valueType");
BGR_STATIC_ASSERT(offsetof(BGRAxisValues, shadeBackEdge) == 84, "shadeBackEdge");
BGR_STATIC_ASSERT(offsetof(BGRAxisValues, text) == 88, "text");
BGR_STATIC_ASSERT(offsetof(BGRAxisValues, labelText) == 222, "labelText");
BGR_STATIC_ASSERT(offsetof(BGRAxisValues, dataType) == 356, "dataType");
BGR_STATIC_ASSERT(offsetof(BGRAxisValues, labelEveryN) == 364, "labelEveryN");
BGR_STATIC_ASSERT(offsetof(BGRAxisValues, minimumDateTime) == 366, "minimumDateTime");
BGR_STATIC_ASSERT(sizeof(BGRAxisValues) == 390, "BGRAxisValues");
BGR_STATIC_ASSERT(offsetof(BGRGraphDefinition, window) == 4, "window");
BGR_STATIC_ASSERT(offsetof(BGRGraphDefinition, graphType) == 12, "graphType");
BGR_STATIC_ASSERT(offsetof(BGRGraphDefinition, title) == 24, "title");
BGR_STATIC_ASSERT(offsetof(BGRGraphDefinition, backgroundColour) == 40, "backgroundColour");
BGR_STATIC_ASSERT(offsetof(BGRGraphDefinition, border) == 56, "border");
BGR_STATIC_ASSERT(offsetof(BGRGraphDefinition, depthPercent) == 74, "depthPercent");
BGR_STATIC_ASSERT(offsetof(BGRGraphDefinition, seriesAxis) == 76, "seriesAxis");
BGR_STATIC_ASSERT(offsetof(BGRGraphDefinition, categoryAxis) == 466, "categoryAxis");
BGR_STATIC_ASSERT(offsetof(BGRGraphDefinition, valueAxis) == 856, "valueAxis");
BGR_STATIC_ASSERT(offsetof(BGRGraphDefinition, title_) == 1372, "title_");
BGR_STATIC_ASSERT(offsetof(BGRGraphDefinition, legendPosition) == 1508, "legendPosition");
BGR_STATIC_ASSERT(offsetof(BGRGraphDefinition, text) == 1512, "text");
BGR_STATIC_ASSERT(offsetof(BGRGraphDefinition, seriesSort) == 1646, "seriesSort");
BGR_STATIC_ASSERT(offsetof(BGRGraphDefinition, categorySort) == 1650, "categorySort");
BGR_STATIC_ASSERT(offsetof(BGRGraphDefinition, pieLabels) == 1654, "pieLabels");
BGR_STATIC_ASSERT(sizeof(BGRGraphDefinition) == 1788, "BGRGraphDefinition");
BGR_STATIC_ASSERT(offsetof(BGRImportDescriptor, kind) == 8, "kind");
BGR_STATIC_ASSERT(offsetof(BGRImportDescriptor, firstColumn) == 18, "firstColumn");
BGR_STATIC_ASSERT(sizeof(BGRImportDescriptor) == 24, "BGRImportDescriptor");

/* Life and storage. */
TF_EXPORT int32_t BGR_Init(struct HINSTANCE__* module);
TF_EXPORT BGRGraph* BGR_CreateGraph(void* hostContext, struct ZVHeap* heap, struct HWND__* window, int32_t width,
                                    int32_t height);
TF_EXPORT BGRGraph* BGR_CopyGraph(BGRGraph* graph);
/* hostContext null keeps the source's. */
TF_EXPORT BGRGraph* BGR_CopyGraphAcrossStorage(BGRGraph* graph, void* hostContext, struct ZVHeap* heap);
TF_EXPORT BGRGraph* BGR_ReCreateGraph(void* hostContext, struct ZVHeap* heap, const BGRGraphDefinition* definition);
TF_EXPORT int32_t BGR_DestroyGraph(BGRGraph* graph);
TF_EXPORT BGRGraph* BGR_GetLastGraph(void);
TF_EXPORT int32_t BGR_GetHWND(BGRGraph* graph, struct HWND__** window);
TF_EXPORT int32_t BGR_SetHWND(BGRGraph* graph, struct HWND__* window);
/* Writes the graph's live blocks to standard error (each block's size with flag 1)
 * and answers their count, 16 bits wide. */
TF_EXPORT int32_t BGR_DumpStorage(BGRGraph* graph, int32_t flag);
TF_EXPORT int32_t BGR_ForceNoCoprocessor(int32_t flag);
/* Mode 0 empties everything, 1 removes the series, 2 the items and categories, 3 the
 * items only; -1 for another mode. */
TF_EXPORT int32_t BGR_Reset(BGRGraph* graph, int32_t mode);

/* Type, layout switches and 3D view. Types 0 to 16; another answers -1. */
TF_EXPORT int32_t BGR_GetGraphType(BGRGraph* graph);
TF_EXPORT int32_t BGR_SetGraphType(BGRGraph* graph, int32_t type);
TF_EXPORT int32_t BGR_Get3D(BGRGraph* graph);
TF_EXPORT int32_t BGR_Set3D(BGRGraph* graph, int32_t flag);
TF_EXPORT int32_t BGR_Get3DObjects(BGRGraph* graph);
TF_EXPORT int32_t BGR_Set3DObjects(BGRGraph* graph, int32_t flag);
TF_EXPORT int32_t BGR_GetStacked(BGRGraph* graph);
TF_EXPORT int32_t BGR_SetStacked(BGRGraph* graph, int32_t flag);
TF_EXPORT int32_t BGR_GetBorder(BGRGraph* graph);
TF_EXPORT int32_t BGR_SetBorder(BGRGraph* graph, int32_t flag);
TF_EXPORT int32_t BGR_GetLegend(BGRGraph* graph);
TF_EXPORT int32_t BGR_SetLegend(BGRGraph* graph, int32_t position);
TF_EXPORT int32_t BGR_GetXisString(BGRGraph* graph);
TF_EXPORT int32_t BGR_SetXisString(BGRGraph* graph, int32_t flag);
TF_EXPORT int32_t BGR_GetOverlap(BGRGraph* graph);
TF_EXPORT int32_t BGR_SetOverlap(BGRGraph* graph, int32_t percent);
TF_EXPORT int32_t BGR_GetGap(BGRGraph* graph);
TF_EXPORT int32_t BGR_SetGap(BGRGraph* graph, int32_t percent);
TF_EXPORT int32_t BGR_GetElevation(BGRGraph* graph);
TF_EXPORT int32_t BGR_SetElevation(BGRGraph* graph, int32_t degrees);
TF_EXPORT int32_t BGR_GetRotation(BGRGraph* graph);
TF_EXPORT int32_t BGR_SetRotation(BGRGraph* graph, int32_t degrees);
TF_EXPORT int32_t BGR_GetPerspective(BGRGraph* graph);
TF_EXPORT int32_t BGR_SetPerspective(BGRGraph* graph, int32_t value);
TF_EXPORT int32_t BGR_GetDepth(BGRGraph* graph);
TF_EXPORT int32_t BGR_SetDepth(BGRGraph* graph, int32_t percent);
TF_EXPORT int16_t BGR_GetNullDataPlotOption(BGRGraph* graph);
TF_EXPORT int32_t BGR_SetNullDataPlotOption(BGRGraph* graph, int32_t option);

/* The graph's colours and fill pattern (0 solid, 1 to 6 hatches). */
TF_EXPORT int32_t BGR_GetColor(BGRGraph* graph);
TF_EXPORT int32_t BGR_GetBkColor(BGRGraph* graph);
TF_EXPORT int32_t BGR_GetShadeColor(BGRGraph* graph);
TF_EXPORT int32_t BGR_SetColor(BGRGraph* graph, int32_t colour);
TF_EXPORT int32_t BGR_SetBkColor(BGRGraph* graph, int32_t colour);
TF_EXPORT int32_t BGR_SetShadeColor(BGRGraph* graph, int32_t colour);
TF_EXPORT int32_t BGR_SetAllColors(BGRGraph* graph, int32_t colour);
TF_EXPORT int32_t BGR_SetAllBkColors(BGRGraph* graph, int32_t colour);
TF_EXPORT int32_t BGR_GetFill(BGRGraph* graph);
TF_EXPORT int32_t BGR_SetFill(BGRGraph* graph, int32_t pattern);

/* Texts by index: 0 and 8 the legend, 1 the title, 2 to 4 the axis titles, 5 to 7
 * the tick labels of the series, category and value axis, 9 the pie labels. */
TF_EXPORT const BGRChar* BGR_GetTitle(BGRGraph* graph);
TF_EXPORT int32_t BGR_SetTitle(BGRGraph* graph, const BGRChar* title);
TF_EXPORT int32_t BGR_GetDisplayAttributes(BGRGraph* graph, int32_t index, BGRDisplayAttributes* record);
TF_EXPORT int32_t BGR_SetDisplayAttributes(BGRGraph* graph, int32_t index, const BGRDisplayAttributes* record);
TF_EXPORT int16_t BGR_GetFontHeight(BGRGraph* graph, int32_t index);
TF_EXPORT int32_t BGR_SetFontHeight(BGRGraph* graph, int32_t index, int16_t height);
/* The name of a clicked-object kind, in one buffer the next call overwrites. */
TF_EXPORT const BGRChar* BGR_GetClickedObjectTypeName(int32_t kind);

/* Data types and sorting (sort 0 none, 1 ascending, 2 descending). */
TF_EXPORT int32_t BGR_GetSeriesDataType(BGRGraph* graph, int32_t* type);
TF_EXPORT int32_t BGR_GetCategoryDataType(BGRGraph* graph, int32_t* type);
TF_EXPORT int32_t BGR_GetValueDataType(BGRGraph* graph, int32_t* type);
TF_EXPORT int32_t BGR_SetSeriesDataType(BGRGraph* graph, int32_t type);
TF_EXPORT int32_t BGR_SetCategoryDataType(BGRGraph* graph, int32_t type);
TF_EXPORT int32_t BGR_SetValueDataType(BGRGraph* graph, int32_t type);
TF_EXPORT int32_t BGR_SetAllowDataTypeChange(BGRGraph* graph, int32_t flag);
/* Kind 0 series, 1 categories, 2 values: 1 when data of the type may be loaded (the
 * axis takes the type), 0 when refused, -1 for no graph. */
TF_EXPORT int32_t BGR_ValidItemDataType(BGRGraph* graph, int32_t kind, int32_t type);
TF_EXPORT int32_t BGR_GetSeriesSort(BGRGraph* graph, int32_t* sort);
TF_EXPORT int32_t BGR_SetSeriesSort(BGRGraph* graph, int32_t sort);
TF_EXPORT int32_t BGR_GetCategorySort(BGRGraph* graph, int32_t* sort);
TF_EXPORT int32_t BGR_SetCategorySort(BGRGraph* graph, int32_t sort);

/* Copies the graph's picture (painted first when it changed) to the clipboard of
 * the graph's window as a bitmap of the graph's size: 0, -1 when the picture
 * cannot be painted, -2 when the clipboard cannot be opened. */
TF_EXPORT int32_t BGR_Clipboard(BGRGraph* graph);

/* Data exchange. BGR_Import adds the rows (series, category, value) of a file, a
 * text or the clipboard to the graph: the number of rows placed, or -3 for a kind
 * without importer, -8 for a file whose extension names no format, -2 for a value
 * that cannot be made or that its axis refuses, -4 for a series or item that cannot
 * be placed, or the importer's negative answer. Rows placed before a failure stay;
 * a series field that starts with 0x1A ends the rows.
 * BGR_SaveAs writes the graph's data, one row an item (series label, category or x
 * value, value), in a file type of the host's table writers (1 Excel, 2 text, 3
 * CSV, 4 SYLK, 5 WKS, 6 WK1, 7 DIF, 8 dBase 2, 9 dBase 3, 10 SQL, 11 Excel 5, 12
 * XML, 13 Excel 8, 15 the clipboard as text); bit 0x8000 of `headings` heads the
 * columns with the axis labels; the encoding 2 ANSI, 4 UTF-8, 8 UTF-16 little-endian,
 * 9 UTF-16 big-endian. Without a name (but for type 15) the graph's save dialog asks
 * for one. 1 when saved or the dialog was cancelled, -1 when the save failed
 * (nothing is written; an old file stays). Missing and null items are left out. */
TF_EXPORT int32_t BGR_Import(BGRGraph* graph, BGRImportDescriptor* descriptor);
TF_EXPORT int32_t BGR_SaveAs(BGRGraph* graph, const BGRChar* name, int32_t type, int32_t headings,
                             int32_t encoding);
/* Drawing. A point of the graph, in its pixels. */
typedef struct BGRPoint {
    int32_t x;
    int32_t y;
} BGRPoint;
struct HDC__;
/* Paints the graph into its cached picture, made compatible with `dc` when there is
 * none: 0, or -1 (the graph left marked changed) when no picture can be made. */
TF_EXPORT int32_t BGR_UpdateGraph(BGRGraph* graph, struct HDC__* dc);
/* Sizes the graph to width x height and copies its cached picture to (x, y) of
 * `dc`, painting the picture first when there is none or the graph changed; draws
 * directly when no picture can be made. A width or height below 1 draws nothing
 * and keeps the graph's size. Answers 0. */
TF_EXPORT int32_t BGR_ShowGraph(BGRGraph* graph, struct HDC__* dc, int32_t x, int32_t y, int32_t width,
                                int32_t height);
/* Sizes the graph and paints it straight into `drawing` at (x, y), measuring with
 * `target` (a printer's or a metafile's reference context). Answers 0; a width or
 * height below 1 draws nothing. */
TF_EXPORT int32_t BGR_ShowGraphDirect(BGRGraph* graph, struct HDC__* target, struct HDC__* drawing, int32_t x,
                                      int32_t y, int32_t width, int32_t height);
/* What the last drawing shows at a point: the clicked-object kind (written only on
 * a hit or by the strips of the axes; callers put 0 there first), the 1-based
 * series and item (or category) numbers, 0 for none. Answers 0. */
TF_EXPORT int32_t BGR_GetClickedObject(BGRGraph* graph, BGRPoint point, int32_t* kind, int32_t* series,
                                       int32_t* item);
/* As BGR_GetClickedObject, the painter code of the part hit. */
TF_EXPORT int32_t BGR_GetPainterObject(BGRGraph* graph, BGRPoint point, int32_t* code);
/* Inverts the area of a clicked-object kind in the window, moved by (dx, dy): 0,
 * 0 for kind 12 (nothing to invert), -1 for another kind or without a region. */
TF_EXPORT int32_t BGR_InvertPainterObject(BGRGraph* graph, struct HWND__* window, int32_t dx, int32_t dy,
                                          int32_t kind);

/* The expression anchor: the window of the graph's hidden expression report, whose
 * computed fields evaluate the display expressions of the texts. Get: the anchor,
 * made when missing (0, or -1 with a null window). Set (Ex: made for one text
 * index, 0 every column): made when missing, a child of `parent`, and the caller's
 * from then on (0, or -1). Release gives it back to the graph (0). Destroy: 1 and
 * nothing done while a caller owns it, else the window goes (0). The computed
 * column of a text index 1 to 9 is its field's column number in the report. */
TF_EXPORT int32_t BGR_GetExpressionAnchor(BGRGraph* graph, struct HWND__** window);
TF_EXPORT int32_t BGR_SetExpressionAnchor(BGRGraph* graph, struct HWND__* parent, struct HWND__** window);
TF_EXPORT int32_t BGR_SetExpressionAnchorEx(BGRGraph* graph, struct HWND__* parent, struct HWND__** window,
                                            int32_t textIndex);
TF_EXPORT int32_t BGR_ReleaseExpressionAnchor(BGRGraph* graph);
TF_EXPORT int32_t BGR_DestroyExpressionAnchor(BGRGraph* graph);
TF_EXPORT int16_t BGR_GetExpressionComputeColumnNumber(BGRGraph* graph, int32_t textIndex);

/* Sample and test data. */
TF_EXPORT int32_t BGR_CreateSampleData(BGRGraph* graph, int32_t several);
TF_EXPORT int32_t BGR_CreateTestData(BGRGraph* graph);

/* Series. A name beginning with "@OVERLAY" and a tab (any case) makes an overlay
 * series. */
TF_EXPORT int32_t BGR_GetSeriesCount(BGRGraph* graph);
TF_EXPORT BGRSeries* BGR_GetSeriesBySequence(BGRGraph* graph, int32_t series);
TF_EXPORT int32_t BGR_GetSeriesByName(BGRGraph* graph, const BGRChar* name);
TF_EXPORT int32_t BGR_CreateSeries(BGRGraph* graph, const BGRChar* name, int32_t series);
TF_EXPORT int32_t BGR_DestroySeries(BGRGraph* graph, int32_t series);
TF_EXPORT const BGRChar* BGR_GetSeriesName(BGRGraph* graph, int32_t series);
TF_EXPORT int32_t BGR_SetSeriesName(BGRGraph* graph, int32_t series, const BGRChar* name);
TF_EXPORT int32_t BGR_SetSeriesLabel(BGRGraph* graph, int32_t series, const BGRChar* label);
TF_EXPORT int32_t BGR_GetSeriesOverlay(BGRGraph* graph, int32_t series, int32_t* flag);
TF_EXPORT int32_t BGR_SetSeriesOverlay(BGRGraph* graph, int32_t series, int32_t flag);
TF_EXPORT int32_t BGR_GetSeriesBitmapEnum(BGRGraph* graph, int32_t series, int32_t* symbol);
TF_EXPORT int32_t BGR_SetSeriesBitmapEnum(BGRGraph* graph, int32_t series, int32_t symbol);
/* Line style words: the style (0 to 5) in the low byte, the width above it. */
TF_EXPORT int32_t BGR_GetSeriesLineType(BGRGraph* graph, int32_t series, int16_t* style);
TF_EXPORT int32_t BGR_GetSeriesLineTypeEx(BGRGraph* graph, int32_t series, int16_t* style, int16_t* width);
TF_EXPORT int32_t BGR_SetSeriesLineType(BGRGraph* graph, int32_t series, int32_t styleWord);
TF_EXPORT int32_t BGR_SetSeriesLineTypeEx(BGRGraph* graph, int32_t series, int16_t style, int16_t width);
TF_EXPORT int32_t BGR_GetSeriesLineColor(BGRGraph* graph, int32_t series, int32_t* colour);
TF_EXPORT int32_t BGR_SetSeriesLineColor(BGRGraph* graph, int32_t series, int32_t colour);
TF_EXPORT int32_t BGR_GetSeriesColor(BGRGraph* graph, int32_t series, int32_t* colour);
TF_EXPORT int32_t BGR_GetSeriesBkColor(BGRGraph* graph, int32_t series, int32_t* colour);
TF_EXPORT int32_t BGR_GetSeriesShadeColor(BGRGraph* graph, int32_t series, int32_t* colour);
TF_EXPORT int32_t BGR_SetSeriesColor(BGRGraph* graph, int32_t series, int32_t colour);
TF_EXPORT int32_t BGR_SetSeriesBkColor(BGRGraph* graph, int32_t series, int32_t colour);
TF_EXPORT int32_t BGR_SetSeriesShadeColor(BGRGraph* graph, int32_t series, int32_t colour);
TF_EXPORT int32_t BGR_GetSeriesFill(BGRGraph* graph, int32_t series, int16_t* pattern);
TF_EXPORT int32_t BGR_SetSeriesFill(BGRGraph* graph, int32_t series, int32_t pattern);

/* Categories. A label matches string categories only; the ObData forms take a host
 * value. BGR_GetCategoryLabel formats a category that is not a string into one
 * buffer the next call overwrites. */
TF_EXPORT int32_t BGR_GetCategoryCount(BGRGraph* graph);
TF_EXPORT const BGRChar* BGR_GetCategoryLabel(BGRGraph* graph, int32_t category);
TF_EXPORT int32_t BGR_FindCategory(BGRGraph* graph, const BGRChar* label);
TF_EXPORT int32_t BGR_InsertCategory(BGRGraph* graph, int32_t category, const BGRChar* label);
TF_EXPORT int32_t BGR_SetCategoryLabel(BGRGraph* graph, int32_t category, const BGRChar* label);
TF_EXPORT int32_t BGR_DeleteCategory(BGRGraph* graph, const BGRChar* label);
TF_EXPORT int16_t BGR_FindCategoryObData(BGRGraph* graph, const BGRHostValue* value);
TF_EXPORT int32_t BGR_InsertCategoryObData(BGRGraph* graph, int32_t category, const BGRHostValue* value);
TF_EXPORT int32_t BGR_DeleteCategoryObData(BGRGraph* graph, const BGRHostValue* value);

/* Items. Axis selector of the getters: 0 the category or x value, 1 the value, 2 the
 * series. */
TF_EXPORT int32_t BGR_GetItemCount(BGRGraph* graph, int32_t series);
TF_EXPORT int32_t BGR_ItemIsNull(BGRGraph* graph, int32_t series, int32_t item);
TF_EXPORT int32_t BGR_SetItemNull(BGRGraph* graph, int32_t series, int32_t item);
TF_EXPORT int32_t BGR_DeleteItem(BGRGraph* graph, int32_t series, int32_t item);
TF_EXPORT int32_t BGR_SetItem(BGRGraph* graph, int32_t series, int32_t item, double value, const BGRChar* category);
TF_EXPORT int32_t BGR_InsertItem(BGRGraph* graph, int32_t series, int32_t item, double value,
                                 const BGRChar* category);
/* Elements 1 and 2: x and value; count 2 or 3 (a third element is not used). */
TF_EXPORT int32_t BGR_SetItemDouble(BGRGraph* graph, int32_t series, int32_t item, const double* values,
                                    int32_t count);
/* Count 2; 3 answers -3, another -2. */
TF_EXPORT int32_t BGR_InsertItemDouble(BGRGraph* graph, int32_t series, int32_t item, const double* values,
                                       int32_t count);
/* Count 1: the value; 2: the category (x) value, then the value. -2 for another
 * count, -3 and -4 when a value cannot be made, -5 when the axes refuse its type. */
TF_EXPORT int32_t BGR_SetItemObData(BGRGraph* graph, int32_t series, int32_t item, const BGRHostValue* values,
                                    int32_t count);
TF_EXPORT int32_t BGR_InsertItemObData(BGRGraph* graph, int32_t series, int32_t item, const BGRHostValue* values,
                                       int32_t count);
TF_EXPORT double BGR_GetItemNumber(BGRGraph* graph, int32_t series, int32_t item, int32_t axis);
TF_EXPORT const BGRChar* BGR_GetItemString(BGRGraph* graph, int32_t series, int32_t item, int32_t axis);
/* *value receives a pointer to the value's own record. */
TF_EXPORT int32_t BGR_GetItemDateTime(BGRGraph* graph, int32_t series, int32_t item, int32_t axis,
                                      const BGRDateTime** value);
TF_EXPORT int32_t BGR_GetItemColor(BGRGraph* graph, int32_t series, int32_t item, int32_t* colour);
TF_EXPORT int32_t BGR_GetItemShadeColor(BGRGraph* graph, int32_t series, int32_t item, int32_t* colour);
TF_EXPORT int32_t BGR_GetItemBkColor(BGRGraph* graph, int32_t series, int32_t item, int32_t* colour);
TF_EXPORT int32_t BGR_SetItemColor(BGRGraph* graph, int32_t series, int32_t item, int32_t colour);
TF_EXPORT int32_t BGR_SetItemBkColor(BGRGraph* graph, int32_t series, int32_t item, int32_t colour);
TF_EXPORT int32_t BGR_SetItemShadeColor(BGRGraph* graph, int32_t series, int32_t item, int32_t colour);
TF_EXPORT int32_t BGR_GetItemFill(BGRGraph* graph, int32_t series, int32_t item, int16_t* pattern);
TF_EXPORT int32_t BGR_SetItemFill(BGRGraph* graph, int32_t series, int32_t item, int32_t pattern);
TF_EXPORT int32_t BGR_ResetItemColors(BGRGraph* graph, int32_t series, int32_t item);
TF_EXPORT int32_t BGR_GetItemBitmapEnum(BGRGraph* graph, int32_t series, int32_t item, int32_t* symbol);
TF_EXPORT int32_t BGR_SetItemBitmapEnum(BGRGraph* graph, int32_t series, int32_t item, int32_t symbol);
TF_EXPORT int32_t BGR_GetItemLineType(BGRGraph* graph, int32_t series, int32_t item, int16_t* style);
TF_EXPORT int32_t BGR_GetItemLineTypeEx(BGRGraph* graph, int32_t series, int32_t item, int16_t* style,
                                        int16_t* width);
TF_EXPORT int32_t BGR_SetItemLineType(BGRGraph* graph, int32_t series, int32_t item, int32_t styleWord);
TF_EXPORT int32_t BGR_SetItemLineTypeEx(BGRGraph* graph, int32_t series, int32_t item, int16_t style,
                                        int16_t width);
TF_EXPORT int32_t BGR_GetItemLineColor(BGRGraph* graph, int32_t series, int32_t item, int32_t* colour);
TF_EXPORT int32_t BGR_SetItemLineColor(BGRGraph* graph, int32_t series, int32_t item, int32_t colour);
TF_EXPORT int32_t BGR_GetItemPieExplodePercent(BGRGraph* graph, int32_t series, int32_t item, int32_t* percent);
TF_EXPORT int32_t BGR_SetItemPieExplodePercent(BGRGraph* graph, int32_t series, int32_t item, int32_t percent);

/* Axes. */
TF_EXPORT int32_t BGR_GetAxisAutoScale(BGRGraph* graph, int32_t axis);
TF_EXPORT int32_t BGR_GetAxisDropLines(BGRGraph* graph, int32_t axis);
TF_EXPORT int32_t BGR_GetAxisFrame(BGRGraph* graph, int32_t axis);
TF_EXPORT const BGRChar* BGR_GetAxisLabel(BGRGraph* graph, int32_t axis);
TF_EXPORT int32_t BGR_GetAxisLabelEveryN(BGRGraph* graph, int32_t axis, int16_t* count);
TF_EXPORT int16_t BGR_GetAxisMajorDivs(BGRGraph* graph, int32_t axis);
TF_EXPORT int32_t BGR_GetAxisMajorGridLine(BGRGraph* graph, int32_t axis);
TF_EXPORT int32_t BGR_GetAxisMajorTic(BGRGraph* graph, int32_t axis);
TF_EXPORT double BGR_GetAxisMaxVal(BGRGraph* graph, int32_t axis);
TF_EXPORT int32_t BGR_GetAxisMaxValDateTime(BGRGraph* graph, int32_t axis, BGRDateTime* value);
TF_EXPORT BGRChar* BGR_GetAxisMaxValString(BGRGraph* graph, int32_t axis, BGRChar* buffer, int32_t size);
TF_EXPORT int16_t BGR_GetAxisMinorDivs(BGRGraph* graph, int32_t axis);
TF_EXPORT int32_t BGR_GetAxisMinorGridLine(BGRGraph* graph, int32_t axis);
TF_EXPORT int32_t BGR_GetAxisMinorTic(BGRGraph* graph, int32_t axis);
TF_EXPORT double BGR_GetAxisMinVal(BGRGraph* graph, int32_t axis);
TF_EXPORT int32_t BGR_GetAxisMinValDateTime(BGRGraph* graph, int32_t axis, BGRDateTime* value);
TF_EXPORT BGRChar* BGR_GetAxisMinValString(BGRGraph* graph, int32_t axis, BGRChar* buffer, int32_t size);
TF_EXPORT int32_t BGR_GetAxisOriginLine(BGRGraph* graph, int32_t axis);
TF_EXPORT int32_t BGR_GetAxisPrimaryLine(BGRGraph* graph, int32_t axis);
TF_EXPORT double BGR_GetAxisRoundTo(BGRGraph* graph, int32_t axis);
TF_EXPORT int32_t BGR_GetAxisRoundToUnit(BGRGraph* graph, int32_t axis, int32_t* unit);
TF_EXPORT int32_t BGR_GetAxisScaleType(BGRGraph* graph, int32_t axis);
TF_EXPORT int32_t BGR_GetAxisSecondaryLine(BGRGraph* graph, int32_t axis);
TF_EXPORT int32_t BGR_GetAxisShadeBackEdge(BGRGraph* graph, int32_t axis);
TF_EXPORT int32_t BGR_GetAxisValues(BGRGraph* graph, int32_t axis, BGRAxisValues* record);
TF_EXPORT int32_t BGR_GetAxisValueType(BGRGraph* graph, int32_t axis);
TF_EXPORT int32_t BGR_SetAxisAutoScale(BGRGraph* graph, int32_t axis, int32_t flag);
TF_EXPORT int32_t BGR_SetAxisDropLines(BGRGraph* graph, int32_t axis, int32_t style);
TF_EXPORT int32_t BGR_SetAxisFrame(BGRGraph* graph, int32_t axis, int32_t style);
TF_EXPORT int32_t BGR_SetAxisLabel(BGRGraph* graph, int32_t axis, const BGRChar* label);
TF_EXPORT int32_t BGR_SetAxisLabelEveryN(BGRGraph* graph, int32_t axis, int16_t count);
TF_EXPORT int32_t BGR_SetAxisMajorDivs(BGRGraph* graph, int32_t axis, int16_t count);
TF_EXPORT int32_t BGR_SetAxisMajorGridLine(BGRGraph* graph, int32_t axis, int32_t style);
TF_EXPORT int32_t BGR_SetAxisMajorTic(BGRGraph* graph, int32_t axis, int32_t kind);
TF_EXPORT int32_t BGR_SetAxisMaxVal(BGRGraph* graph, int32_t axis, const double* value);
TF_EXPORT int32_t BGR_SetAxisMaxValDateTime(BGRGraph* graph, int32_t axis, const BGRDateTime* value);
TF_EXPORT int32_t BGR_SetAxisMinMaxVal(BGRGraph* graph, int32_t axis, const double* minimum, const double* maximum);
TF_EXPORT int32_t BGR_SetAxisMinMaxValDateTime(BGRGraph* graph, int32_t axis, const BGRDateTime* minimum,
                                               const BGRDateTime* maximum);
TF_EXPORT int32_t BGR_SetAxisMinMaxValString(BGRGraph* graph, int32_t axis, const BGRChar* minimum,
                                             const BGRChar* maximum);
TF_EXPORT int32_t BGR_SetAxisMinorDivs(BGRGraph* graph, int32_t axis, int16_t count);
TF_EXPORT int32_t BGR_SetAxisMinorGridLine(BGRGraph* graph, int32_t axis, int32_t style);
TF_EXPORT int32_t BGR_SetAxisMinorTic(BGRGraph* graph, int32_t axis, int32_t kind);
TF_EXPORT int32_t BGR_SetAxisMinVal(BGRGraph* graph, int32_t axis, const double* value);
TF_EXPORT int32_t BGR_SetAxisMinValDateTime(BGRGraph* graph, int32_t axis, const BGRDateTime* value);
TF_EXPORT int32_t BGR_SetAxisOriginLine(BGRGraph* graph, int32_t axis, int32_t style);
TF_EXPORT int32_t BGR_SetAxisPrimaryLine(BGRGraph* graph, int32_t axis, int32_t style);
TF_EXPORT int32_t BGR_SetAxisRoundTo(BGRGraph* graph, int32_t axis, double value);
TF_EXPORT int32_t BGR_SetAxisRoundToUnit(BGRGraph* graph, int32_t axis, int32_t unit);
TF_EXPORT int32_t BGR_SetAxisScaleType(BGRGraph* graph, int32_t axis, int32_t scale);
TF_EXPORT int32_t BGR_SetAxisSecondaryLine(BGRGraph* graph, int32_t axis, int32_t style);
TF_EXPORT int32_t BGR_SetAxisShadeBackEdge(BGRGraph* graph, int32_t axis, int32_t flag);
TF_EXPORT int32_t BGR_SetAxisValues(BGRGraph* graph, int32_t axis, const BGRAxisValues* record);
TF_EXPORT int32_t BGR_SetAxisValueType(BGRGraph* graph, int32_t axis, int32_t type);

/* The record of the graph's save dialog: the caller fills it, the dialog
   completes it. The file name holds a whole path of the platform (the
   terminating zero included): on entry the proposed name, on return the
   chosen path. The file type is the 1-based entry of the chosen filter, the
   headers flag tells whether the saved data gets column headings, the encoding
   is the code of the chosen encoding (2 ANSI/DBCS, 8 UTF-16 LE, 9 UTF-16 BE,
   4 UTF-8). Pointers are 8 bytes. */
#define BGR_SAVE_AS_PATH_CHARS 4097
typedef struct BGRSaveAsRecord {
    struct ZVHeap* heap;                       /*    0 */
    uint32_t group;                            /*    8 */
    BGRChar fileName[BGR_SAVE_AS_PATH_CHARS];  /*   12 */
    int32_t fileType;                          /* 8208 */
    int32_t headers;                           /* 8212 */
    int32_t encoding;                          /* 8216 */
} BGRSaveAsRecord;
BGR_STATIC_ASSERT(sizeof(void*) == 8, "the records hold 8-byte pointers");
BGR_STATIC_ASSERT(offsetof(BGRSaveAsRecord, group) == 8, "group");
BGR_STATIC_ASSERT(offsetof(BGRSaveAsRecord, fileName) == 12, "fileName");
BGR_STATIC_ASSERT(offsetof(BGRSaveAsRecord, fileType) == 8208, "fileType");
BGR_STATIC_ASSERT(offsetof(BGRSaveAsRecord, headers) == 8212, "headers");
BGR_STATIC_ASSERT(offsetof(BGRSaveAsRecord, encoding) == 8216, "encoding");
BGR_STATIC_ASSERT(sizeof(BGRSaveAsRecord) == 8224, "BGRSaveAsRecord");

/* The host's request for the graph's property pages (BGR_GetPropertyPages): "in"
   fields the host sets, "out" fields the engine sets. Pointers are 8 bytes. */
typedef void (*BGRApplyCallback)(void* argument);
typedef struct BGRPageRequest {
    BGRGraph* graph;                 /*  0 in: the real graph */
    void* hostContext;               /*  8 in: passed to the host's help and format library */
    int32_t objectKind;              /* 16 in: 1 the graph, 2 an axis, 3 a text */
    int32_t objectNumber;            /* 20 in: axis 0 to 2, or text 1 to 9 */
    int32_t pageCount;               /* 24 out: 5 */
    int32_t startPage;               /* 28 out: 0 to 4, or -1 */
    void* pages;                     /* 32 out: the five page descriptions */
    BGRGraph* workingCopy;           /* 40 out */
    int32_t applied;                 /* 48 out: 1 once a page applied */
    void* pageBlock;                 /* 56 out: the block that owns copy, descriptions, titles and records */
    BGRApplyCallback applyCallback;  /* 64 in, may be null: called after every apply */
    void* callbackArgument;          /* 72 in */
} BGRPageRequest;
BGR_STATIC_ASSERT(offsetof(BGRPageRequest, hostContext) == 8, "hostContext");
BGR_STATIC_ASSERT(offsetof(BGRPageRequest, objectKind) == 16, "objectKind");
BGR_STATIC_ASSERT(offsetof(BGRPageRequest, pages) == 32, "pages");
BGR_STATIC_ASSERT(offsetof(BGRPageRequest, applied) == 48, "applied");
BGR_STATIC_ASSERT(offsetof(BGRPageRequest, pageBlock) == 56, "pageBlock");
BGR_STATIC_ASSERT(offsetof(BGRPageRequest, callbackArgument) == 72, "callbackArgument");
BGR_STATIC_ASSERT(sizeof(BGRPageRequest) == 80, "BGRPageRequest");

/* The host's record for the modal dialogs of the pages. */
typedef struct BGRDialogRequest {
    BGRGraph* graph;                 /*  0 the real graph */
    int32_t axis;                    /*  8 BGR_GraphAXDlg: 0 series, 1 category, 2 value */
    void* hostContext;               /* 16 */
    int32_t text;                    /* 24 BGR_GraphTextDlg: 1 to 9 */
} BGRDialogRequest;
BGR_STATIC_ASSERT(offsetof(BGRDialogRequest, axis) == 8, "axis");
BGR_STATIC_ASSERT(offsetof(BGRDialogRequest, hostContext) == 16, "hostContext");
BGR_STATIC_ASSERT(offsetof(BGRDialogRequest, text) == 24, "text");
BGR_STATIC_ASSERT(sizeof(BGRDialogRequest) == 32, "BGRDialogRequest");

/* The callback of EnumChildWindows the axis page enables and disables its
   controls with: every child but a static is enabled for a nonzero flag and
   disabled otherwise. Always answers 1, so the enumeration goes on. */
TF_EXPORT int32_t BGR_EnableChildWindowProc(struct HWND__* child, intptr_t enable);
/* The window procedure of the graph page's sample: the static it subclasses shows
   the page's working copy, drawn at its client size on every WM_PAINT; every
   message then goes on to the static's own procedure. Without the page's context
   or working copy it answers 0 and does nothing. */
TF_EXPORT intptr_t GraphWindowProc(struct HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

/* The five pages of the graph's property sheet for a host's own sheet: the graph
   page, the series, category and value axis pages and the text page, each editing
   one working copy of the request's graph, which a page's apply copies its part
   of into the graph. Answers 0; -1 without a request, or for a text number
   outside 1 to 9 (the block and copy are left for BGR_FreePropertyPages); -2
   without a graph; -3 to -5 when memory, the copy or a title cannot be had. */
TF_EXPORT int32_t BGR_GetPropertyPages(BGRPageRequest* request);
/* Releases the pages of BGR_GetPropertyPages: the working copy, the titles and the
   page block. A request without a page block is left alone. Answers 0. */
TF_EXPORT int32_t BGR_FreePropertyPages(BGRPageRequest* request);
/* The five pages as a modal sheet owned by `owner`, opened on the graph page, on
   the axis page of the request's axis, or on the text page at its text. Answers
   1 for OK, 0 for Cancel, -1 for an axis or text number out of range or when the
   working copy cannot be made, a building failure minus 10 otherwise. */
TF_EXPORT int32_t BGR_GraphDefDlg(struct HWND__* owner, const BGRDialogRequest* request);
TF_EXPORT int32_t BGR_GraphGalleryDlg(struct HWND__* owner, const BGRDialogRequest* request);
TF_EXPORT int32_t BGR_Graph3DDlg(struct HWND__* owner, const BGRDialogRequest* request);
TF_EXPORT int32_t BGR_GraphAXDlg(struct HWND__* owner, const BGRDialogRequest* request);
TF_EXPORT int32_t BGR_GraphTextDlg(struct HWND__* owner, const BGRDialogRequest* request);
/* The dialog procedures of the graph page (template 1500), the axis pages (1700)
   and the text page (1900). */
TF_EXPORT intptr_t ZVBGraphDefDlgProc(struct HWND__* page, uint32_t message, uintptr_t wParam, intptr_t lParam);
TF_EXPORT intptr_t ZVBGraphAXDlgProc(struct HWND__* page, uint32_t message, uintptr_t wParam, intptr_t lParam);
TF_EXPORT intptr_t ZVBGraphTextDlgProc(struct HWND__* page, uint32_t message, uintptr_t wParam, intptr_t lParam);
/* The window procedure of the text page's sample: the static it subclasses shows
   the current text's value as the graph would draw it with the page's settings;
   every message then goes on to the static's own procedure. Without the page's
   context or working copy it answers 0 and does nothing. */
TF_EXPORT intptr_t BGR_TextSampleWindowProc(struct HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

#endif
