/*
 * The rich-text settings in the compiled definition image: the 58-byte settings block
 * with its initial file and its two field lists (the computed input fields, then the
 * column input fields), each a chain of object blocks outside the bands. The fields
 * come back as the compile leaves them: in their lists, in no band, until the report
 * object binds them.
 */
#include "definition/image_load.h"
#include "definition/image_save.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/rich_text_settings.h"

namespace {

constexpr uint32_t kRichTextSize = 58;
// The three texts at 12, 16 and 20 that this engine never keeps.
constexpr uint32_t kUnkeptTexts[] = {12, 16, 20};

}  // namespace

uint32_t tfImageSaveRichText(TFImageSaveContext& ctx, const TFReportRecord* record) {
    const TFRichTextSettings* settings = tfRichTextSettingsOf(record);
    if (!settings) return 0;
    TFImageSaveContext::Registered r = ctx.registerBlock(settings, TF_IMAGE_RICHTEXT, kRichTextSize);
    if (r.existed) throw TFImageUnsavable{};
    ctx.writeFields(tfImageRichTextLayout, settings, r.bytes);
    uint32_t last = 0;
    TFImageSaveContext::putU32(r.bytes, 32, tfImageSaveObjects(ctx, settings->computeFields, 0, &last));
    TFImageSaveContext::putU32(r.bytes, 36, tfImageSaveObjects(ctx, settings->columnFields, 0, &last));
    return r.number;
}

void tfImageLoadRichText(TFImageLoadContext& ctx, uint32_t number, TFReportRecord* record) {
    TFImageLoadContext::Block* b = ctx.ownBlock(number, TF_IMAGE_RICHTEXT);
    if (!b) return;
    b->state = 1;
    const uint8_t* bytes = b->bytes;
    // Texts the settings have no place for would be lost: such an image is refused.
    for (uint32_t offset : kUnkeptTexts)
        if (ctx.u32(bytes, offset)) TFImageLoadContext::refuse();
    auto* settings = ctx.make<TFRichTextSettings>();
    ctx.readFields(tfImageRichTextLayout, bytes, settings);
    settings->computeFields = tfImageLoadObjectList(ctx, ctx.u32(bytes, 32));
    settings->columnFields = tfImageLoadObjectList(ctx, ctx.u32(bytes, 36));
    for (TFObjectRecord* list : {settings->computeFields, settings->columnFields})
        for (const TFObjectRecord* field = list; field; field = field->next)
            if ((field->kind == TF_OBJ_COMPUTE) != (list == settings->computeFields) ||
                (field->kind != TF_OBJ_COMPUTE && field->kind != TF_OBJ_COLUMN))
                TFImageLoadContext::refuse();
    record->richText = settings;
    b->state = 2;
    b->loaded = settings;
}
