/*
 * The factory of layout object classes by record kind.
 */
#include "objects/gob.h"

#include "model/object_record.h"
#include "objects/column_object.h"
#include "objects/compute_object.h"
#include "objects/text_object.h"

TFGob* tfCreateGob(TFReportRecord* report, TFObjectRecord* record) {
    switch (record->kind) {
    case TF_OBJ_TEXT: return new TFTextGob(report, record);
    case TF_OBJ_COMPUTE: return new TFComputeGob(report, record);
    case TF_OBJ_COLUMN: return new TFColumnGob(report, record);
    default: return nullptr;
    }
}
