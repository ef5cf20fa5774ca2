/*
 * The load context of the compiled definition image (see image_load.h): the checked
 * access to blocks, the field reader every record loader uses, and the loaders of
 * texts and of the small records that fields point to.
 */
#include "definition/image_load.h"

#include <cstring>

#include "expr/attr_value.h"
#include "host/shr/decimal.h"
#include "host/shr/refstring.h"
#include "host/shr/swap.h"
#include "model/object_record.h"
#include "model/table_block.h"
#include "platform/little_endian.h"

// Turns blocks into records on demand, depth first: a loader claims its block by number and kind,
// readFields copies the plain fields, and each field that holds a block number sends it back into
// the loaders. The state kept in each block ties these calls together: it hands a text that is
// already loaded to its next holder and stops loops and second owners. The context keeps only
// pointers to the image's bytes, so those bytes must stay alive until loading ends.
TFImageLoadContext::TFImageLoadContext(ZVHeap* heap, ZVGroup group, std::vector<TFImageBlockBytes> blocks,
                                       bool swapped)
    : heap_(heap), group_(group), swapped_(swapped) {
    blocks_.resize(blocks.size());
    for (size_t i = 0; i < blocks.size(); ++i) {
        blocks_[i].bytes = blocks[i].bytes;
        blocks_[i].size = blocks[i].size;
    }
}

TFImageLoadContext::Block* TFImageLoadContext::block(uint32_t number, TFImageBlockKind kind) {
    if (number == 0) return nullptr;
    // Numbers count from 1, so with 5 blocks number 5 takes index 4 and number 6 is refused.
    if (number > blocks_.size()) refuse();
    Block& b = blocks_[number - 1];
    // The shape was checked when the kind was first set, so a later request for the same kind
    // skips that work.
    if (b.kind == kind) return &b;
    if (b.kind != TF_IMAGE_UNUSED) refuse();   // a block used as two kinds
    TFImageShape shape;
    uint64_t size = 0;
    // The size must match exactly, not just suffice: loaders read at fixed offsets and rely on
    // this check instead of testing bounds themselves.
    if (!tfImageBlockShape(kind, b.bytes, b.size, swapped_, &shape) ||
        !tfImageShapeSize(shape, b.bytes, b.size, swapped_, &size) || size != b.size)
        refuse();
    b.kind = kind;
    return &b;
}

TFImageLoadContext::Block* TFImageLoadContext::ownBlock(uint32_t number, TFImageBlockKind kind) {
    Block* b = block(number, kind);
    // State 1 is refused as well as 2, so a record that reaches itself through its own fields
    // stops here instead of recursing.
    if (b && b->state != 0) refuse();
    return b;
}

uint16_t TFImageLoadContext::u16(const uint8_t* bytes, uint32_t offset) const {
    const uint16_t v = pfGetU16(bytes + offset);
    // In a swapped image a value read as 0x3412 becomes 0x1234.
    return swapped_ ? zvshrSwap16(v) : v;
}

uint32_t TFImageLoadContext::u32(const uint8_t* bytes, uint32_t offset) const {
    const uint32_t v = pfGetU32(bytes + offset);
    return swapped_ ? zvshrSwap32(v) : v;
}

void* TFImageLoadContext::allocate(size_t size) { return zvshrPoolAlloc(heap_, size, group_); }

void TFImageLoadContext::readFields(const TFImageLayout& layout, const uint8_t* bytes, void* record) {
    for (size_t i = 0; i < layout.count; ++i) {
        const TFImageField& f = layout.fields[i];
        // Rows without an accessor are left to the code that loads this kind of record; the member
        // keeps what the allocation gave it.
        if (!f.member) continue;
        void* m = f.member(record);
        const uint8_t* at = bytes + f.offset;
        switch (f.value) {
        case TF_IV_U8:
        case TF_IV_I8: *static_cast<uint8_t*>(m) = *at; break;
        case TF_IV_U16:
        case TF_IV_I16:
        case TF_IV_CHAR16: {
            const uint16_t v = u16(at, 0);
            // Signed, unsigned and character members share the same two bytes, so one copy serves
            // all three without a cast per type.
            std::memcpy(m, &v, 2);
            break;
        }
        case TF_IV_U32:
        case TF_IV_I32: {
            const uint32_t v = u32(at, 0);
            std::memcpy(m, &v, 4);
            break;
        }
        case TF_IV_F64: {
            uint64_t v = pfGetU64(at);
            if (swapped_) v = zvshrSwap64(v);
            std::memcpy(m, &v, 8);
            break;
        }
        case TF_IV_DATETIME: {
            auto* d = static_cast<TFDateTime*>(m);
            // The twelve bytes are taken apart because only the first two parts have a byte order:
            // four bytes of microseconds, then two of year. The rest are single bytes.
            d->microseconds = u32(at, 0);
            d->year = int16_t(u16(at, 4));
            d->month = at[6];
            d->day = at[7];
            d->hour = at[8];
            d->minute = at[9];
            d->second = at[10];
            d->extra = at[11];
            break;
        }
        case TF_IV_DECIMAL: {
            TFDecimal d;
            // The stored value may lie at an offset unfit for direct access, so it goes through a
            // local copy, which is also where it is swapped.
            std::memcpy(&d, at, 16);
            if (swapped_) d = zvshrSwapDecimal(d);
            std::memcpy(m, &d, 16);
            break;
        }
        // From here on the field holds a block number, and loading it may call readFields again
        // for the record it points to.
        case TF_IV_STRING: *static_cast<char16_t**>(m) = loadString(u32(at, 0)); break;
        case TF_IV_ATTR: *static_cast<TFAttrValue**>(m) = loadAttr(u32(at, 0), f.attrClass); break;
        case TF_IV_NODE: *static_cast<TFExprNode**>(m) = loadNode(u32(at, 0)); break;
        case TF_IV_FONT: *static_cast<TFFontRecord**>(m) = loadFont(u32(at, 0)); break;
        case TF_IV_LINK: *static_cast<TFLinkBlock**>(m) = loadLink(u32(at, 0)); break;
        case TF_IV_WEBSERVICE: *static_cast<TFWebServiceSource**>(m) = loadWebService(u32(at, 0)); break;
        case TF_IV_REF: break;
        }
        if (f.required) {
            void* pointer = nullptr;
            // This reads a whole pointer from the member, so only pointer fields may be marked
            // required. Number 0 loads as null and is refused here.
            std::memcpy(&pointer, m, sizeof pointer);
            if (!pointer) refuse();
        }
    }
}

char16_t* TFImageLoadContext::loadString(uint32_t number) {
    Block* b = block(number, TF_IMAGE_STRING);
    if (!b) return nullptr;
    // A text may have many holders; they all get the same pointer, so changing it through one
    // changes it for all.
    if (b->state == 2) return static_cast<char16_t*>(b->loaded);
    const uint32_t units = b->size / 2;
    // Even an empty text needs its terminator. A 6-byte block gives 3 units: two characters and
    // the zero.
    if (units == 0) refuse();
    auto* text = make<char16_t>(units);
    for (uint32_t i = 0; i < units; ++i) text[i] = char16_t(u16(b->bytes, 2 * i));
    // The terminator is the last unit and the only zero.
    for (uint32_t i = 0; i + 1 < units; ++i)
        if (text[i] == 0) refuse();
    if (text[units - 1] != 0) refuse();
    b->state = 2;
    b->loaded = text;
    return text;
}

ZVRefString* TFImageLoadContext::loadCounted(uint32_t number) {
    Block* b = block(number, TF_IMAGE_COUNTED);
    if (!b) return nullptr;
    if (b->state == 2) {
        // Each holder owns one count of the shared text.
        auto* shared = static_cast<ZVRefString*>(b->loaded);
        zvshrRefStringAddRef(shared);
        return shared;
    }
    const uint32_t length = u32(b->bytes, 0);
    std::vector<char16_t> text(length);
    // With length 3 the characters lie at 4, 6 and 8 and the terminator at 10. A zero among the
    // characters is refused, so the count and the terminator agree on where the text ends.
    for (uint32_t i = 0; i < length; ++i) {
        text[i] = char16_t(u16(b->bytes, 4 + 2 * i));
        if (text[i] == 0) refuse();
    }
    if (u16(b->bytes, 4 + 2 * length) != 0) refuse();
    ZVRefString* s = zvshrRefStringCreate(heap_, group_, text.data(), length);
    b->state = 2;
    b->loaded = s;
    return s;
}

TFAttrValue* TFImageLoadContext::loadAttr(uint32_t number, TFAttrClass attrClass) {
    Block* b = block(number, TF_IMAGE_NODE);
    if (!b) return nullptr;
    // Taken before loadNode runs, since loading changes the state and a first holder would then
    // look like a second.
    const bool heldBefore = b->state == 2;
    TFExprNode* node = loadNode(number);
    // The family must be checked before the cast below, because loadNode can return nodes of other
    // types.
    if (tfExprFamily(node->opcode) != TF_FAMILY_ATTRIBUTE || !tfAttrClassTakes(attrClass, node->opcode)) refuse();
    auto* value = static_cast<TFAttrValue*>(node);
    if (heldBefore) {
        const int op = value->opcode;
        // Only these four opcodes may have a second holder, and then only with the shared mark
        // set; the first holder passes without either test.
        const bool shareable = op == 36 || op == 37 || op == 38 || op == 43;
        if (!shareable || !value->shared) refuse();
    }
    return value;
}

TFFontRecord* TFImageLoadContext::loadFont(uint32_t number) {
    Block* b = block(number, TF_IMAGE_FONT);
    if (!b) return nullptr;
    if (b->state == 2) {
        auto* font = static_cast<TFFontRecord*>(b->loaded);
        if (!font->shared) refuse();   // a record of several objects is marked so
        return font;
    }
    // Fonts can be shared, so block is used rather than ownBlock and the loop check is made here.
    if (b->state == 1) refuse();
    b->state = 1;
    auto* font = make<TFFontRecord>();
    readFields(tfImageFontLayout, b->bytes, font);
    b->state = 2;
    b->loaded = font;
    return font;
}

TFLinkBlock* TFImageLoadContext::loadLink(uint32_t number) {
    Block* b = ownBlock(number, TF_IMAGE_LINK);
    if (!b) return nullptr;
    // Link arguments are kept as their text; a list of pairs is no image of this
    // engine's.
    if (u32(b->bytes, 12) != 0) refuse();
    // Set before the fields are read, so that a field leading back to this block meets the check
    // in ownBlock.
    b->state = 1;
    auto* link = make<TFLinkBlock>();
    readFields(tfImageLinkLayout, b->bytes, link);
    b->state = 2;
    b->loaded = link;
    return link;
}

TFWebServiceSource* TFImageLoadContext::loadWebService(uint32_t number) {
    Block* b = ownBlock(number, TF_IMAGE_WEBSERVICE);
    if (!b) return nullptr;
    // Marked as for a link: until the fields are complete, any path back to this block is refused.
    b->state = 1;
    auto* source = make<TFWebServiceSource>();
    readFields(tfImageWebServiceLayout, b->bytes, source);
    b->state = 2;
    b->loaded = source;
    return source;
}
