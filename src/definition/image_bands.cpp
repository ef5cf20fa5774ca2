/*
 * Bands and groups in the compiled definition image. A band is a 64-byte block with
 * its neighbours, colour and pointer values and its first and last object; a group is
 * 40 bytes and one value per "by" item, with its header and trailer bands, and the
 * column of each "by" item in a block of words. Lists are saved and loaded along
 * their next links; a previous link that disagrees, a band or group in two places or
 * a list that loops refuses the image.
 */
#include "definition/image_load.h"
#include "definition/image_save.h"
#include "expr/attr_value.h"
#include "model/band_record.h"
#include "model/group_record.h"

namespace {

// Turns linked band and group records into numbered image blocks and back. Saving registers a
// whole list first, then fills each block, going down from a group to its bands, their objects and
// the "by" values, and returns the number of the first block. Loading starts from that number,
// rebuilds the links and checks each block before it moves to the next. Number 0 stands for no
// record in both directions, so an empty list saves as 0 and loads as null. The constant is where
// a group's "by" value numbers begin, after its fixed fields.
constexpr uint32_t kGroupByOffset = 40;

// Registers every record of a list before any is written, so that each knows its
// neighbours' numbers.
template <class Record>
std::vector<TFImageSaveContext::Registered> registerList(TFImageSaveContext& ctx, const Record* first,
                                                         TFImageBlockKind kind, uint32_t (*size)(const Record*)) {
    std::vector<TFImageSaveContext::Registered> list;
    for (const Record* r = first; r; r = r->next) {
        TFImageSaveContext::Registered block = ctx.registerBlock(r, kind, size(r));
        if (block.existed) throw TFImageUnsavable{};   // in two places, or a list that loops
        list.push_back(block);
    }
    return list;
}

// A missing neighbour is stored as 0. In a list numbered 5, 6, 7 the middle block gets 7 at offset
// 0 and 5 at offset 4.
void putNeighbours(const std::vector<TFImageSaveContext::Registered>& list, size_t i) {
    TFImageSaveContext::putU32(list[i].bytes, 0, i + 1 < list.size() ? list[i + 1].number : 0);
    TFImageSaveContext::putU32(list[i].bytes, 4, i > 0 ? list[i - 1].number : 0);
}

uint32_t bandSize(const TFBandRecord*) { return tfImageBandLayout.size; }
// Three "by" items give 40 + 4 * 3 = 52 bytes.
uint32_t groupSize(const TFGroupRecord* g) { return kGroupByOffset + 4u * g->byCount; }

// The count comes first so that the loader can compare it with the group's own. For three items
// the block takes 2 + 6 = 8 bytes, with the columns at offsets 2, 4 and 6.
uint32_t saveByColumns(TFImageSaveContext& ctx, const TFGroupRecord* group) {
    TFImageSaveContext::Registered r = ctx.registerBlock(nullptr, TF_IMAGE_WORDS, 2 + 2u * group->byCount);
    TFImageSaveContext::putU16(r.bytes, 0, group->byCount);
    for (uint16_t i = 0; i < group->byCount; ++i) TFImageSaveContext::putU16(r.bytes, 2 + 2 * i, group->by[i].column);
    return r.number;
}

}  // namespace

uint32_t tfImageSaveBands(TFImageSaveContext& ctx, const TFBandRecord* first) {
    std::vector<TFImageSaveContext::Registered> list = registerList(ctx, first, TF_IMAGE_BAND, bandSize);
    size_t i = 0;
    // Runs in step with the registered list, and must end because registering has already refused
    // a list that loops.
    for (const TFBandRecord* band = first; band; band = band->next, ++i) {
        uint8_t* bytes = list[i].bytes;
        ctx.writeFields(tfImageBandLayout, band, bytes);
        putNeighbours(list, i);
        uint32_t last = 0;
        // The call also fills last, so offset 24 can be written only after it.
        TFImageSaveContext::putU32(bytes, 20, tfImageSaveObjects(ctx, band->firstObject, list[i].number, &last));
        TFImageSaveContext::putU32(bytes, 24, last);
    }
    return list.empty() ? 0 : list.front().number;
}

// With alone set, a band that has a successor is refused; group headers and trailers are loaded
// this way.
TFBandRecord* tfImageLoadBands(TFImageLoadContext& ctx, uint32_t number, bool alone) {
    TFBandRecord* first = nullptr;
    TFBandRecord* previous = nullptr;
    uint32_t previousNumber = 0;
    while (number) {
        TFImageLoadContext::Block* b = ctx.ownBlock(number, TF_IMAGE_BAND);
        // 1 while the block is being read, 2 once its record is complete.
        b->state = 1;
        const uint8_t* bytes = b->bytes;
        auto* band = ctx.make<TFBandRecord>();
        ctx.readFields(tfImageBandLayout, bytes, band);
        const uint32_t next = ctx.u32(bytes, 0);
        // The stored previous number must be that of the block just read: 0 for the first band, 5
        // for the band that follows block 5.
        if (ctx.u32(bytes, 4) != previousNumber || (alone && next)) TFImageLoadContext::refuse();
        band->previous = previous;
        if (previous)
            previous->next = band;
        else
            first = band;
        tfImageLoadObjects(ctx, band, number, ctx.u32(bytes, 20), ctx.u32(bytes, 24));
        b->state = 2;
        b->loaded = band;
        previous = band;
        previousNumber = number;
        number = next;
    }
    return first;
}

uint32_t tfImageSaveGroups(TFImageSaveContext& ctx, const TFGroupRecord* first) {
    std::vector<TFImageSaveContext::Registered> list = registerList(ctx, first, TF_IMAGE_GROUP, groupSize);
    size_t i = 0;
    for (const TFGroupRecord* group = first; group; group = group->next, ++i) {
        uint8_t* bytes = list[i].bytes;
        ctx.writeFields(tfImageGroupLayout, group, bytes);
        putNeighbours(list, i);
        // Header and trailer each go through the list writer as a list of one.
        TFImageSaveContext::putU32(bytes, 8, tfImageSaveBands(ctx, group->header));
        TFImageSaveContext::putU32(bytes, 12, tfImageSaveBands(ctx, group->trailer));
        TFImageSaveContext::putU16(bytes, 22, group->byCount);
        TFImageSaveContext::putU32(bytes, 28, saveByColumns(ctx, group));
        for (uint16_t k = 0; k < group->byCount; ++k)
            TFImageSaveContext::putU32(bytes, kGroupByOffset + 4 * k, ctx.saveNode(group->by[k].value));
    }
    return list.empty() ? 0 : list.front().number;
}

TFGroupRecord* tfImageLoadGroups(TFImageLoadContext& ctx, uint32_t number) {
    TFGroupRecord* first = nullptr;
    TFGroupRecord* previous = nullptr;
    uint32_t previousNumber = 0;
    while (number) {
        TFImageLoadContext::Block* b = ctx.ownBlock(number, TF_IMAGE_GROUP);
        b->state = 1;
        const uint8_t* bytes = b->bytes;
        auto* group = ctx.make<TFGroupRecord>();
        ctx.readFields(tfImageGroupLayout, bytes, group);
        if (ctx.u32(bytes, 4) != previousNumber) TFImageLoadContext::refuse();
        group->previous = previous;
        if (previous)
            previous->next = group;
        else
            first = group;
        group->header = tfImageLoadBands(ctx, ctx.u32(bytes, 8), true);
        group->trailer = tfImageLoadBands(ctx, ctx.u32(bytes, 12), true);
        // A stored 0 loads as null, so a group lacking either band is refused here.
        if (!group->header || !group->trailer) TFImageLoadContext::refuse();
        group->byCount = ctx.u16(bytes, 22);
        group->by = group->byCount ? ctx.make<TFGroupByItem>(group->byCount) : nullptr;
        TFImageLoadContext::Block* columns = ctx.ownBlock(ctx.u32(bytes, 28), TF_IMAGE_WORDS);
        // Equal counts keep the column reads below within the entries the block declares.
        if (columns && ctx.u16(columns->bytes, 0) != group->byCount) TFImageLoadContext::refuse();
        for (uint16_t k = 0; k < group->byCount; ++k) {
            TFGroupByItem& item = group->by[k];
            item.column = columns ? ctx.u16(columns->bytes, 2 + 2 * k) : 0;
            // Column 0 marks an expression, and the descriptor count is one past the highest
            // column: with 5 descriptors, 4 passes and 5 is refused.
            if (item.column >= ctx.descriptorCount) TFImageLoadContext::refuse();
            item.value = ctx.loadAttr(ctx.u32(bytes, kGroupByOffset + 4 * k), TF_AC_ANY);
            if (!item.value) TFImageLoadContext::refuse();   // a "by" item always has its value
        }
        if (columns) columns->state = 2;
        b->state = 2;
        b->loaded = group;
        previous = group;
        // Taken before number moves on, since the next group's previous link is checked against
        // it.
        previousNumber = number;
        number = ctx.u32(bytes, 0);
    }
    return first;
}
