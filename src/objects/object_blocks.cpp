/*
 * Reading and writing the object blocks (see object_blocks.h). The writer makes a
 * class object for each record to write it and destroys it again.
 */
#include "objects/object_blocks.h"

#include "model/object_record.h"
#include "objects/bitmap_object.h"
#include "objects/button_object.h"
#include "objects/column_object.h"
#include "objects/common_attrs.h"
#include "objects/compute_object.h"
#include "objects/crosstab_object.h"
#include "objects/gob.h"
#include "objects/graph_object.h"
#include "objects/groupbox_object.h"
#include "objects/inkpic_object.h"
#include "objects/line_object.h"
#include "objects/nested_report_object.h"
#include "objects/shape_objects.h"
#include "objects/tableblob_object.h"
#include "objects/text_object.h"

// Each reader gets a null out pointer because the caller needs no record back: the compile
// function links the new object into its band itself. The reader's status is passed on unchanged,
// and the closing ")" is left for the caller.
int tfParseObjectBlock(TFParseContext* ctx, TFObjectBlock block) {
    switch (block) {
    case TF_BLOCK_TEXT_OBJECT: return tfCompileTextObject(ctx, nullptr);
    case TF_BLOCK_COLUMN_OBJECT: return tfCompileColumnObject(ctx, nullptr);
    case TF_BLOCK_COMPUTE_OBJECT: return tfCompileComputeObject(ctx, nullptr);
    case TF_BLOCK_RECT_OBJECT: return tfCompileRectObject(ctx, nullptr);
    case TF_BLOCK_ROUNDRECT_OBJECT: return tfCompileRoundRectObject(ctx, nullptr);
    case TF_BLOCK_ELLIPSE_OBJECT: return tfCompileEllipseObject(ctx, nullptr);
    case TF_BLOCK_LINE_OBJECT: return tfCompileLineObject(ctx, nullptr);
    case TF_BLOCK_GROUPBOX_OBJECT: return tfCompileGroupBoxObject(ctx, nullptr);
    case TF_BLOCK_BUTTON_OBJECT: return tfCompileButtonObject(ctx, nullptr);
    case TF_BLOCK_BITMAP_OBJECT: return tfCompileBitmapObject(ctx, nullptr);
    case TF_BLOCK_REPORT_OBJECT: return tfCompileReportObject(ctx, nullptr);
    case TF_BLOCK_CROSSTAB_OBJECT: return tfCompileCrosstabObject(ctx, nullptr);
    case TF_BLOCK_TABLEBLOB_OBJECT: return tfCompileTableBlobObject(ctx, nullptr);
    case TF_BLOCK_INKPIC_OBJECT: return tfCompileInkPicObject(ctx, nullptr);
    case TF_BLOCK_GRAPH_OBJECT: return tfCompileGraphObject(ctx, nullptr);
    }
    // Each enumerator has a case that returns, so this is reached only by a value outside the
    // enum, which is answered like a failed read.
    return 1;
}

namespace {

// tfForEachObject hands its callback one untyped pointer, so the buffer and the report travel
// together in this struct.
struct WriteArgs {
    TFTextBuffer* out;
    TFReportRecord* record;
};

void writeOne(TFObjectRecord* object, void* arg) {
    auto* args = static_cast<WriteArgs*>(arg);
    TFGob* gob = tfCreateGob(args->record, object);
    // A record for which no class object can be made writes nothing, and the walk goes on with the
    // next one.
    if (!gob) return;
    gob->WriteSyntax(*args->out);
    delete gob;
}

} // namespace

// The order of the text is the order of tfForEachObject; nothing is sorted here. args lives on
// this stack frame, which is enough because it is used only during the walk.
void tfWriteObjectList(TFTextBuffer* out, TFReportRecord* record) {
    WriteArgs args{out, record};
    tfForEachObject(record, writeOne, &args);
}
