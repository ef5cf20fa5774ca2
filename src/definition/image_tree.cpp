/*
 * The tree settings in the compiled definition image: the 44-byte settings block, one
 * 32-byte block per level (its four attribute values, then the next and previous
 * level) and the 32-byte block of the two later switches. Loading follows the level
 * chain through its next links; each previous link must name the level before it.
 */
#include <vector>

#include "definition/image_load.h"
#include "definition/image_save.h"
#include "expr/attr_value.h"
#include "model/report_record.h"
#include "model/tree_definition.h"

namespace {

constexpr uint32_t kTreeSize = 44;
constexpr uint32_t kLevelSize = 32;
constexpr uint32_t kExtensionSize = 32;

// Icon names are texts, transparent colours whole numbers.
TFAttrClass classOfLevelValue(int i) { return i <= TF_TREE_COLLAPSED_ICON ? TF_AC_TEXT : TF_AC_WHOLE; }

// The level chain from its first level into the tree's bytes: the numbers of the first
// and the last level block (0 for none).
void saveLevels(TFImageSaveContext& ctx, const TFTreeLevelDef* first, uint8_t* treeBytes) {
    std::vector<TFImageSaveContext::Registered> saved;
    for (const TFTreeLevelDef* level = first; level; level = level->next) {
        TFImageSaveContext::Registered r = ctx.registerBlock(level, TF_IMAGE_TREELEVEL, kLevelSize);
        if (r.existed) throw TFImageUnsavable{};   // a chain that runs into itself
        for (int i = 0; i < 4; ++i) TFImageSaveContext::putU32(r.bytes, 4 * i, ctx.saveNode(level->values[i]));
        saved.push_back(r);
    }
    for (size_t i = 0; i < saved.size(); ++i) {
        TFImageSaveContext::putU32(saved[i].bytes, 16, i + 1 < saved.size() ? saved[i + 1].number : 0);
        TFImageSaveContext::putU32(saved[i].bytes, 20, i ? saved[i - 1].number : 0);
    }
    TFImageSaveContext::putU32(treeBytes, 20, saved.empty() ? 0 : saved.front().number);
    TFImageSaveContext::putU32(treeBytes, 24, saved.empty() ? 0 : saved.back().number);
}

}  // namespace

uint32_t tfImageSaveTree(TFImageSaveContext& ctx, const TFReportRecord* record) {
    const auto* tree = static_cast<const TFTreeDef*>(record->treeRecord);
    if (!tree) return 0;
    TFImageSaveContext::Registered r = ctx.registerBlock(tree, TF_IMAGE_TREE, kTreeSize);
    if (r.existed) throw TFImageUnsavable{};
    ctx.writeFields(tfImageTreeLayout, tree, r.bytes);
    saveLevels(ctx, tree->firstLevel, r.bytes);
    if (tree->extension) {
        TFImageSaveContext::Registered e = ctx.registerBlock(tree->extension, TF_IMAGE_TREEEXTENSION, kExtensionSize);
        ctx.writeFields(tfImageTreeExtensionLayout, tree->extension, e.bytes);
        TFImageSaveContext::putU32(r.bytes, 32, e.number);
    }
    return r.number;
}

void tfImageLoadTree(TFImageLoadContext& ctx, uint32_t number, TFReportRecord* record) {
    TFImageLoadContext::Block* b = ctx.ownBlock(number, TF_IMAGE_TREE);
    if (!b) return;
    b->state = 1;
    const uint8_t* bytes = b->bytes;
    auto* tree = ctx.make<TFTreeDef>();
    ctx.readFields(tfImageTreeLayout, bytes, tree);
    uint32_t count = 0;
    uint32_t previousNumber = 0;
    for (uint32_t n = ctx.u32(bytes, 20); n; ) {
        TFImageLoadContext::Block* lb = ctx.ownBlock(n, TF_IMAGE_TREELEVEL);
        lb->state = 1;
        if (ctx.u32(lb->bytes, 20) != previousNumber) TFImageLoadContext::refuse();
        auto* level = ctx.make<TFTreeLevelDef>();
        for (int i = 0; i < 4; ++i) level->values[i] = ctx.loadAttr(ctx.u32(lb->bytes, 4 * i), classOfLevelValue(i));
        level->previous = tree->lastLevel;
        (tree->lastLevel ? tree->lastLevel->next : tree->firstLevel) = level;
        tree->lastLevel = level;
        ++count;
        lb->state = 2;
        lb->loaded = level;
        previousNumber = n;
        n = ctx.u32(lb->bytes, 16);
    }
    // The stored last level and count must be those of the chain.
    if (ctx.u32(bytes, 24) != previousNumber || count != tree->levelCount) TFImageLoadContext::refuse();
    if (TFImageLoadContext::Block* eb = ctx.ownBlock(ctx.u32(bytes, 32), TF_IMAGE_TREEEXTENSION)) {
        tree->extension = ctx.make<TFTreeExtension>();
        ctx.readFields(tfImageTreeExtensionLayout, eb->bytes, tree->extension);
        eb->state = 2;
        eb->loaded = tree->extension;
    }
    if (tree->defaultExpansion < 0) tree->defaultExpansion = 0;
    record->treeRecord = tree;
    b->state = 2;
    b->loaded = tree;
}
