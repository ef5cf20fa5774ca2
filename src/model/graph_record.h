/*
 * The record of a graph object (kind 9): its presentation attributes (type, colours,
 * 3D view, title, legend, three axes, the display blocks of nine graph texts), its
 * data definition (the series, category and values lists with their sorts and the
 * range of rows) and, at run time, the engine graph made from the report's rows.
 *
 * Every attribute is a value that may carry an expression. The compiled image keeps
 * the attributes, range, flags and accessibility through the field tables of the
 * image (definition/image_layout.cpp); the engine graph and the state word are run
 * time only. The offset beside a member is its place in the image.
 */
#pragma once
#include <cstdint>

#include "model/object_record.h"

struct BGRGraph;

// The attributes of one axis, in the order of its block (and of its keywords).
enum TFGraphAxisAttr : uint16_t {
    TF_AXIS_AUTOSCALE, TF_AXIS_DISPLAYEVERYNLABELS, TF_AXIS_DROPLINES, TF_AXIS_FRAME, TF_AXIS_LABEL,
    TF_AXIS_MAJORDIVISIONS, TF_AXIS_MAJORGRIDLINE, TF_AXIS_MAJORTIC, TF_AXIS_MAXIMUMVALUE, TF_AXIS_MINIMUMVALUE,
    TF_AXIS_MAXVALDATETIME, TF_AXIS_MINVALDATETIME, TF_AXIS_MINORDIVISIONS, TF_AXIS_MINORGRIDLINE, TF_AXIS_MINORTIC,
    TF_AXIS_ORIGINLINE, TF_AXIS_PRIMARYLINE, TF_AXIS_ROUNDTO, TF_AXIS_ROUNDTOUNIT, TF_AXIS_SCALETYPE,
    TF_AXIS_SCALEVALUE, TF_AXIS_SECONDARYLINE, TF_AXIS_SHADEBACKEDGE, TF_AXIS_ATTRS,
};

// The three axes; the engine numbers them the same way.
enum TFGraphAxis : uint16_t { TF_GRAPH_SERIES_AXIS, TF_GRAPH_CATEGORY_AXIS, TF_GRAPH_VALUES_AXIS };

struct TFGraphAxisBlock {
    TFAttrValue* values[TF_AXIS_ATTRS];   // 0..88 by TFGraphAxisAttr
};

// The display attributes of one graph text (84 bytes in the image): the twelve font
// attributes in the order of a font record, twelve reserved bytes, then the rest.
struct TFGraphDispBlock {
    TFAttrValue* font[TF_FONT_SLOTS];     // 0..44 by TFFontSlot
    TFAttrValue* backColor;               // 60
    TFAttrValue* textColor;               // 64
    TFAttrValue* alignment;               // 68
    TFAttrValue* format;                  // 72
    TFAttrValue* autosize;                // 76
    TFAttrValue* displayExpression;       // 80
};

// The nine display blocks, in the order the graph object makes its display objects
// (and in which the definition reader tries their prefixes).
enum TFGraphDispKind : uint16_t {
    TF_DISP_CATEGORY_TEXT, TF_DISP_CATEGORY_LABEL, TF_DISP_VALUES_TEXT, TF_DISP_VALUES_LABEL, TF_DISP_SERIES_TEXT,
    TF_DISP_SERIES_LABEL, TF_DISP_TITLE, TF_DISP_LEGEND, TF_DISP_PIE, TF_DISP_KINDS,
};

// The one engine graph a graph object holds: a word that is always 0, and the graph.
struct TFGraphEntry {
    uint32_t word;
    BGRGraph* graph;
};

// Bit of the state word: the engine graph's font heights were last set for the
// printer or the print preview. (The drawing-in-progress mark is the header's TF_OBJF_DRAWING.)
constexpr uint16_t TF_GRAPH_PRINTER_FONTS = 0x8000;
// Bit of the output flags: the object's height gives the height of the report's
// metafile output. No definition keyword sets it.
constexpr uint8_t TF_GRAPH_GIVES_OUTPUT_HEIGHT = 0x04;

struct TFGraphRecord {
    TFObjectRecord header;                //    0
    TFAttrValue* graphType;               //   36
    TFAttrValue* x;                       //   40 unit 1
    TFAttrValue* y;                       //   44 unit 2
    TFAttrValue* height;                  //   48 unit 2
    TFAttrValue* width;                   //   52 unit 1
    TFAttrValue* color;                   //   56
    TFAttrValue* backColor;               //   60
    TFAttrValue* shadeColor;              //   64
    TFAttrValue* series;                  //   68 a list
    TFAttrValue* seriesSort;              //   72
    TFAttrValue* category;                //   76 a list
    TFAttrValue* categorySort;            //   80
    TFAttrValue* values;                  //   84 a list
    TFAttrValue* title;                   //   88
    TFAttrValue* plotNullData;            //   92
    TFGraphDispBlock titleDisp;           //   96
    TFGraphDispBlock pieDisp;             //  180
    TFAttrValue* border;                  //  264
    TFGraphAxisBlock categoryAxis;        //  268
    TFGraphDispBlock categoryText;        //  360
    TFGraphDispBlock categoryLabel;       //  444
    TFGraphAxisBlock seriesAxis;          //  528
    TFGraphDispBlock seriesText;          //  620
    TFGraphDispBlock seriesLabel;         //  704
    TFGraphAxisBlock valuesAxis;          //  788
    TFGraphDispBlock valuesText;          //  880
    TFGraphDispBlock valuesLabel;         //  964
    TFAttrValue* perspective;             // 1048
    TFAttrValue* rotation;                // 1052
    TFAttrValue* elevation;               // 1056
    TFAttrValue* depth;                   // 1060
    TFAttrValue* spacing;                 // 1064
    TFAttrValue* overlapPercent;          // 1068
    TFAttrValue* legend;                  // 1072
    TFGraphDispBlock legendDisp;          // 1076
    uint32_t graphCount;                  // 1168 run time: 0 or 1
    TFGraphEntry* graphs;                 // 1172 run time: graphCount entries
    int16_t range;                        // 1176
    uint16_t state;                       // 1178 run time: TF_GRAPH_*
    TFAttrValue* accessibleName;          // 1180
    TFAttrValue* accessibleDescription;   // 1184
    int32_t accessibleRole;               // 1188
    // Run time: a graph a rebuild replaced while the object was being painted, which
    // goes once the paint ends.
    BGRGraph* replaced;
    uint8_t outputFlags;                  // TF_GRAPH_GIVES_OUTPUT_HEIGHT
};

// The record of a graph object, or null for another kind.
inline TFGraphRecord* tfGraphRecordOf(TFObjectRecord* object) {
    return object && object->kind == TF_OBJ_GRAPH ? reinterpret_cast<TFGraphRecord*>(object) : nullptr;
}

// The axis block, the axis text block and the axis label block of an axis.
TFGraphAxisBlock& tfGraphAxisBlock(TFGraphRecord* r, TFGraphAxis axis);
TFGraphDispBlock& tfGraphDispBlock(TFGraphRecord* r, TFGraphDispKind kind);
// The data list that feeds an axis: series, category or values.
TFAttrValue* tfGraphAxisList(const TFGraphRecord* r, TFGraphAxis axis);
// The held engine graph, or null.
inline BGRGraph* tfHeldGraph(const TFGraphRecord* r) {
    return r && r->graphCount > 0 && r->graphs ? r->graphs[0].graph : nullptr;
}
