/*
 * The icons of a tree view's nodes on an XHTML page (see xhtml_renderer.h): the
 * expand and collapse pair beside each group header, and the collapsed and expanded
 * pictures of a level when the tree shows node icons. The icons of one level look
 * alike, so the first node of a level writes their style rule under a class of
 * their own and every later node names that class without a rule of its own.
 */
#include <algorithm>
#include <iterator>
#include <string>

#include "base/decimal_text.h"
#include "base/units.h"
#include "expr/attr_eval.h"
#include "model/report_record.h"
#include "model/tree_definition.h"
#include "web/cell_style.h"
#include "xhtml/xhtml_gen_args.h"
#include "xhtml/xhtml_renderer.h"

namespace {

constexpr uint32_t kRightToLeft = 0x800;
constexpr int32_t kStateIconSize = 16;

const TFTreeDef* treeOf(const TFReportRecord* record) { return static_cast<const TFTreeDef*>(record->treeRecord); }

std::u16string numbered(const std::u16string& stem, const char16_t* kind, int32_t number) {
    return stem + kind + tfDecimalText(number);
}

// Where an icon stands in its band, in the page's lengths: `left` beyond the
// level's indent, and its top when the tree aligns icons at the top, the bottom or
// the middle (alignment 1, 2, anything else).
struct TFIconPlace {
    int32_t left, atTop, fromBottom, belowMiddle;
};

// The icon's cell placed at the level's indent, by the pixel place on a pixel report
// and otherwise by the other place, the indent there scaled by `indentScale`.
void placeIcon(TFCellStyle* cell, const TFReportRecord* record, const TFTreeDef* tree, int32_t level,
               int32_t rowHeight, const TFIconPlace& inPixels, const TFIconPlace& otherwise, double indentScale) {
    const bool pixels = record->units == TF_UNITS_PIXELS;
    const TFIconPlace& place = pixels ? inPixels : otherwise;
    cell->left = (pixels ? tree->indent * level : int32_t(tree->indent * indentScale * level)) + place.left;
    const int16_t alignment = tree->stateIconAlignMode;
    if (alignment == 1) cell->top = place.atTop;
    else if (alignment == 2) cell->top = rowHeight - place.fromBottom;
    else cell->top = rowHeight / 2 - place.belowMiddle;
    if (record->flags & kRightToLeft) cell->rightToLeft = 1;
}

// The level's definition, counted from 0; null beyond the list.
const TFTreeLevelDef* levelOf(const TFTreeDef* tree, int32_t level) {
    const TFTreeLevelDef* at = tree ? tree->firstLevel : nullptr;
    for (int32_t i = 0; at && i < level; ++i) at = at->next;
    return level >= 0 ? at : nullptr;
}

// The first node of a level names its class and writes its rule; later ones only
// name the class.
void nameIconClass(TFCellStyle* cell, const std::u16string& className, bool first) {
    if (!first) {
        cell->noRule = 1;
        return;
    }
    const size_t length = std::min(className.size(), std::size(cell->className) - 1);
    className.copy(cell->className, length);
    cell->className[length] = 0;
    cell->ownClass = 1;
}

}  // namespace

void TFXHTMLRenderer::RenderTreeToggleIcons(int32_t level, int32_t rowHeight) {
    const TFTreeDef* tree = treeOf(record_);
    if (!tree) return;
    TFXHTML10& writer = *args_->writer;
    const std::u16string& name = args_->objectName;
    const std::u16string plusClass = numbered(name, u"_plusicon", level + 1);
    const std::u16string minusClass = numbered(name, u"_minusicon", level + 1);
    TFCellStyle cell;
    tfInitCellRecord(&cell);
    placeIcon(&cell, record_, tree, level, rowHeight, {10, 4, 12, 4}, {100, 45, 135, 45},
              record_->units == 0 ? 2.4 : 1.0);
    const bool first = level > toggleIconLevel_;
    nameIconClass(&cell, plusClass, first);
    writer.WriteImage(plusClass.c_str(), u"{$plusicon}", u"", -1, -1, nullptr, &cell);
    if (first) {
        nameIconClass(&cell, minusClass, true);
        toggleIconLevel_ = level;
    }
    writer.WriteImage(minusClass.c_str(), u"{$minusicon}", u"", -1, -1, nullptr, &cell);
}

void TFXHTMLRenderer::RenderTreeStateIcons(int32_t level, int32_t rowHeight) {
    const TFTreeDef* tree = treeOf(record_);
    if (!tree) return;
    const TFTreeLevelDef* definition = levelOf(tree, level);
    if (!definition) return;
    TFAttrReport* attrs = Attributes(currentRow_);
    const auto picture = [attrs](TFAttrValue* attr) {
        const char16_t* value = attr ? tfEvalAttrString(attrs, attr) : nullptr;
        return std::u16string(value ? value : u"");
    };
    const std::u16string collapsed = picture(definition->values[TF_TREE_COLLAPSED_ICON]);
    const std::u16string expanded = picture(definition->values[TF_TREE_EXPANDED_ICON]);
    TFXHTML10& writer = *args_->writer;
    const std::u16string& name = args_->objectName;
    TFCellStyle cell;
    tfInitCellRecord(&cell);
    placeIcon(&cell, record_, tree, level, rowHeight, {30, 0, 16, 8}, {300, 0, 180, 90}, 2.4);
    const bool first = level > stateIconLevel_;
    const auto write = [&](const std::u16string& source, const char16_t* kind) {
        if (source.empty()) return;
        const std::u16string className = numbered(name, kind, level + 1);
        const std::u16string id = u"id=\"" + className + u"_" + tfDecimalText(currentRow_) + u"\"";
        nameIconClass(&cell, className, first);
        writer.WriteImage(className.c_str(), source.c_str(), u"", kStateIconSize, kStateIconSize, id.c_str(), &cell);
    };
    write(collapsed, u"_clpsdicon");
    write(expanded, u"_expdicon");
    // A level with only one of its pictures has its rule too, so its later nodes
    // reuse it as well.
    if (first && !(collapsed.empty() && expanded.empty())) stateIconLevel_ = level;
}
