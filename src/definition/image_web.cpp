/*
 * The web settings blocks in the compiled definition image: one block per settings
 * record with a value per keyword slot, the style sheet and link-argument texts, the
 * paging method and the self-link switch, then the parsed link arguments as pairs of
 * texts. htmlgen's run-time switches are never saved; a loaded htmlgen gets a new
 * run-time record.
 */
#include <cstring>

#include "definition/image_load.h"
#include "definition/image_save.h"
#include "definition/web_blocks.h"
#include "expr/attr_value.h"
#include "model/report_record.h"

namespace {

// The link-argument pairs start here, 8 bytes each: pair 0 at 0xe0, pair 1 at 0xe8. The slot
// values lie before the text number at 0xd0, which leaves room for at most 52 of them.
constexpr uint32_t kFixedSize = 0xe0;

// Where the report's bytes hold the block number of a kind. The HTML table has a place of its own;
// the others follow their enum value, so kind 2 is at 860. Renumbering the enum would move them.
uint32_t offsetOf(TFWebBlockKind kind) { return kind == TF_WEB_HTMLTABLE ? 840 : 852 + 4 * uint32_t(kind); }

}  // namespace

void tfImageSaveWebBlocks(TFImageSaveContext& ctx, const TFReportRecord* record, uint8_t* reportBytes) {
    for (int k = 0; k < TF_WEB_BLOCK_COUNT; ++k) {
        auto kind = TFWebBlockKind(k);
        // The lookup takes a record that is not const; the save only reads through the result.
        const TFWebBlockRecord* r = tfWebBlockRecord(const_cast<TFReportRecord*>(record), kind);
        // Nothing is written for a kind without settings.
        if (r == nullptr) continue;
        TFImageSaveContext::Registered b =
            ctx.registerBlock(r, TF_IMAGE_WEBBLOCK, kFixedSize + 8u * r->linkArgCount);
        // Each settings record belongs to one kind, so meeting one twice ends the save.
        if (b.existed) throw TFImageUnsavable{};
        for (int i = 0; i < TF_WEB_SLOTS; ++i) TFImageSaveContext::putU32(b.bytes, 4 * i, ctx.saveNode(r->values[i]));
        TFImageSaveContext::putU32(b.bytes, 0xd0, ctx.saveString(r->styleSheet));
        TFImageSaveContext::putU32(b.bytes, 0xd4, ctx.saveString(r->selfLinkArgs));
        TFImageSaveContext::putU16(b.bytes, 0xd8, r->pagingMethod);
        TFImageSaveContext::putU16(b.bytes, 0xda, r->hasSelfLink);
        TFImageSaveContext::putU16(b.bytes, 0xdc, r->linkArgCount);
        for (uint16_t i = 0; i < r->linkArgCount; ++i) {
            TFImageSaveContext::putU32(b.bytes, kFixedSize + 8u * i, ctx.saveString(r->linkArgs[i].name));
            TFImageSaveContext::putU32(b.bytes, kFixedSize + 8u * i + 4, ctx.saveString(r->linkArgs[i].expression));
        }
        TFImageSaveContext::putU32(reportBytes, offsetOf(kind), b.number);
    }
}

void tfImageLoadWebBlocks(TFImageLoadContext& ctx, const uint8_t* reportBytes, TFReportRecord* record) {
    for (int k = 0; k < TF_WEB_BLOCK_COUNT; ++k) {
        auto kind = TFWebBlockKind(k);
        TFImageLoadContext::Block* b = ctx.ownBlock(ctx.u32(reportBytes, offsetOf(kind)), TF_IMAGE_WEBBLOCK);
        if (b == nullptr) continue;
        b->state = 1;
        const uint8_t* bytes = b->bytes;
        auto* r = ctx.make<TFWebBlockRecord>();
        // Must come before the run-time record is attached, which it would wipe out. It also
        // leaves runtime null for the other kinds and linkArgs null when the count is 0.
        std::memset(r, 0, sizeof *r);
        if (kind == TF_WEB_HTMLGEN) {
            r->runtime = ctx.make<TFHtmlGenRuntime>();
            tfResetHtmlGenRuntime(r->runtime);
        }
        (kind == TF_WEB_HTMLTABLE ? record->htmlTable : record->generationRecords[kind]) = r;
        for (int i = 0; i < TF_WEB_SLOTS; ++i) r->values[i] = ctx.loadAttr(ctx.u32(bytes, 4 * i), TF_AC_ANY);
        r->styleSheet = ctx.loadString(ctx.u32(bytes, 0xd0));
        r->selfLinkArgs = ctx.loadString(ctx.u32(bytes, 0xd4));
        r->pagingMethod = ctx.u16(bytes, 0xd8);
        // Stored as a 16-bit word; any value other than 0 counts as set.
        r->hasSelfLink = ctx.u16(bytes, 0xda) != 0;
        r->linkArgCount = ctx.u16(bytes, 0xdc);
        if (r->linkArgCount > 0) {
            r->linkArgs = ctx.make<TFLinkArg>(r->linkArgCount);
            for (uint16_t i = 0; i < r->linkArgCount; ++i) {
                r->linkArgs[i].name = ctx.loadString(ctx.u32(bytes, kFixedSize + 8u * i));
                r->linkArgs[i].expression = ctx.loadString(ctx.u32(bytes, kFixedSize + 8u * i + 4));
                // A pair needs both texts, so code walking linkArgs finds no null name or
                // expression.
                if (r->linkArgs[i].name == nullptr || r->linkArgs[i].expression == nullptr)
                    TFImageLoadContext::refuse();
            }
        }
        b->state = 2;
        b->loaded = r;
    }
}
