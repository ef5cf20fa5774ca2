/*
 * Reading and writing the object blocks (see object_blocks.h). The writer makes a
 * class object for each record to write it and destroys it again.
 */
#include "objects/object_blocks.h"

#include "model/object_record.h"
#include "objects/column_object.h"
#include "objects/common_attrs.h"
#include "objects/compute_object.h"
#include "objects/gob.h"
#include "objects/text_object.h"

int tfParseObjectBlock(TFParseContext* ctx, TFObjectBlock block) {
    switch (block) {
    case TF_BLOCK_TEXT_OBJECT: return tfCompileTextObject(ctx, nullptr);
    case TF_BLOCK_COLUMN_OBJECT: return tfCompileColumnObject(ctx, nullptr);
    case TF_BLOCK_COMPUTE_OBJECT: return tfCompileComputeObject(ctx, nullptr);
    }
    return 1;
}

namespace {

struct WriteArgs {
    TFTextBuffer* out;
    TFReportRecord* record;
};

void writeOne(TFObjectRecord* object, void* arg) {
    auto* args = static_cast<WriteArgs*>(arg);
    TFGob* gob = tfCreateGob(args->record, object);
    if (!gob) return;
    gob->WriteSyntax(*args->out);
    delete gob;
}

} // namespace

void tfWriteObjectList(TFTextBuffer* out, TFReportRecord* record) {
    WriteArgs args{out, record};
    tfForEachObject(record, writeOne, &args);
}
