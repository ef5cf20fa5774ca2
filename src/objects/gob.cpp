/*
 * The factory of layout object classes by record kind, the record sizes of the kinds
 * and the geometry every boxed object shares.
 */
#include "objects/gob.h"

#include "expr/attr_eval.h"
#include "model/object_record.h"
#include "objects/button_object.h"
#include "objects/bitmap_object.h"
#include "objects/column_object.h"
#include "objects/compute_object.h"
#include "objects/crosstab_object.h"
#include "objects/graph_object.h"
#include "objects/groupbox_object.h"
#include "objects/inkpic_object.h"
#include "objects/line_object.h"
#include "objects/nested_report_object.h"
#include "objects/object_lookup.h"
#include "objects/shape_objects.h"
#include "objects/slide_service.h"
#include "objects/tableblob_object.h"
#include "objects/text_object.h"

// Makes the class object that fits a record's kind, gives the record size of each kind, and works
// out where a boxed object stands. The position getters hold no numbers of their own: they
// evaluate the attributes that the kind's placement() hands over, so a kind needs only that one
// override to get them all. The row getters turn to the slide service when the object's flags ask
// for it and otherwise fall back on the plain getters.
uint32_t tfObjectRecordSize(uint16_t kind) {
    static const uint32_t kSizes[] = {104, 176, 124, 96, 80, 96, 104, 104, 116, 1192, 76, 88, 164, 128, 92, 188};
    // Kinds 0 to 15 index the table; kind 16 and above take 1192, the same size as entry 9.
    return kind < sizeof(kSizes) / sizeof(kSizes[0]) ? kSizes[kind] : 1192;
}

// The caller owns the new wrapper, as tfInvalidateGobExpressions does with its unique_ptr, and
// must test for null.
TFGob* tfCreateGob(TFReportRecord* report, TFObjectRecord* record) {
    switch (record->kind) {
    case TF_OBJ_TEXT: return new TFTextGob(report, record);
    case TF_OBJ_COMPUTE: return new TFComputeGob(report, record);
    case TF_OBJ_COLUMN: return new TFColumnGob(report, record);
    case TF_OBJ_RECTANGLE: return new TFRectGob(report, record);
    case TF_OBJ_ELLIPSE: return new TFEllipseGob(report, record);
    case TF_OBJ_ROUNDRECTANGLE: return new TFRoundRectGob(report, record);
    case TF_OBJ_LINE: return new TFLineGob(report, record);
    case TF_OBJ_GROUPBOX: return new TFGroupBoxGob(report, record);
    case TF_OBJ_BUTTON: return new TFButtonGob(report, record);
    case TF_OBJ_BITMAP: return new TFBitmapGob(report, record);
    case TF_OBJ_REPORT: return new TFReportGob(report, record);
    case TF_OBJ_CROSSTAB: return new TFCrosstabGob(report, record);
    case TF_OBJ_GRAPH: return new TFGraphGob(report, record);
    case TF_OBJ_TABLEBLOB: return new TFTableBlobGob(report, record);
    case TF_OBJ_INKPIC: return new TFInkPicGob(report, record);
    default: return nullptr;
    }
}

// A kind that holds more overrides this and calls it last, as TFGraphGob does.
void TFGob::Remove() { tfUnlinkLayoutObject(report_, record_); }

uint32_t TFGob::GetRecordSize() const { return tfObjectRecordSize(record_->kind); }

int32_t TFGob::GetX(TFAttrReport* report) { return tfEvalAttrLong(report, placement().x); }

int32_t TFGob::GetY(TFAttrReport* report) { return tfEvalAttrLong(report, placement().y); }

int32_t TFGob::GetWidth(TFAttrReport* report) { return tfEvalAttrLong(report, placement().width); }

int32_t TFGob::GetHeightForRow(TFAttrReport* report) { return tfEvalAttrLong(report, placement().height); }

int32_t TFGob::GetXForRow(TFAttrReport* report, TFSlideService* slide, int32_t row) {
    // Without a slide service or the flag the row plays no part, and the virtual GetX answers, so
    // a kind's own override still counts.
    if (slide && (record_->flags & TF_OBJF_SLIDELEFT)) return slide->SlideLeftX(record_, row);
    return GetX(report);
}

int32_t TFGob::GetYForRow(TFAttrReport* report, TFSlideService* slide, int32_t row) {
    // Either of the two slide-up flags is enough.
    if (slide && (record_->flags & (TF_OBJF_SLIDEUP_ALL | TF_OBJF_SLIDEUP_DIRECTLY)))
        return slide->SlideUpY(record_, row);
    return GetY(report);
}

int32_t TFGob::GetDesignX(const TFAttrReport* report) {
    TFAttrValue* x = placement().x;
    // An object without x counts as standing at 0.
    return x ? tfAttrConstPixels(report, x) : 0;
}

int32_t TFGob::GetDesignWidth(const TFAttrReport* report) {
    TFAttrValue* width = placement().width;
    return width ? tfAttrConstPixels(report, width) : 0;
}

void TFGob::GetRect(TFAttrReport* report, int32_t rect[4]) {
    rect[0] = GetX(report);
    rect[1] = GetY(report);
    // The third entry is an edge but the fourth a size: x 10, y 20, width 100, height 30 give 10,
    // 20, 110, 30.
    rect[2] = rect[0] + GetWidth(report);
    rect[3] = GetHeightForRow(report);
}
