/*
 * The expression slots of a layout object by its image field tables (see
 * object_expressions.h).
 */
#include "definition/object_expressions.h"

#include "definition/image_layout.h"
#include "model/object_record.h"

namespace {

void fields(const TFImageLayout* layout, void* block, const std::function<void(TFExprNode*&)>& visit) {
    if (!layout || !block) return;
    for (size_t i = 0; i < layout->count; ++i) {
        const TFImageField& field = layout->fields[i];
        if (!field.member) continue;
        void* slot = field.member(block);
        switch (field.value) {
        case TF_IV_ATTR:
        case TF_IV_NODE: visit(*static_cast<TFExprNode**>(slot)); break;
        case TF_IV_FONT: fields(&tfImageFontLayout, *static_cast<TFFontRecord**>(slot), visit); break;
        case TF_IV_LINK: fields(&tfImageLinkLayout, *static_cast<TFLinkBlock**>(slot), visit); break;
        default: break;
        }
    }
}

}  // namespace

void tfForEachObjectExpression(TFObjectRecord* object, const std::function<void(TFExprNode*&)>& visit,
                               bool editStyle) {
    if (!object) return;
    fields(tfImageObjectLayout(object->kind), object, visit);
    if (object->kind != TF_OBJ_COLUMN || !editStyle) return;
    auto* column = reinterpret_cast<TFColumnRecord*>(object);
    TFImageBlockKind kind{};
    if (column->editRecord) fields(tfImageEditLayout(column->editStyle, &kind), column->editRecord, visit);
}
