/*
 * The save context of the compiled definition image (see image_save.h): block
 * registration, the field writer every record saver uses, and the savers of texts and
 * of the small records that fields point to (fonts, link attributes, web-service
 * sources).
 */
#include "definition/image_save.h"

#include <cstring>

#include "expr/attr_value.h"
#include "host/shr/refstring.h"
#include "host/shr/wstr.h"
#include "model/object_record.h"
#include "model/table_block.h"
#include "platform/little_endian.h"

namespace {

// Room before a block's bytes for its length word.
constexpr size_t kLengthRoom = 4;

}  // namespace

// A guess too low in `expected` only costs rehashing: block numbers come from the length of
// blocks_, not from this table.
TFImageSaveContext::TFImageSaveContext(ZVHeap* heap, ZVGroup group, size_t expected) : heap_(heap), group_(group) {
    numbers_.reserve(expected);
}

// Index 3 on an empty list makes three entries, the first two with size 0 and no bytes, and then
// fills the third. Index 0 means no binary block, and a second call with the same index replaces
// the first. The bytes are borrowed and never written through, so the cast only fits them into the
// shared struct.
void TFImageSaveContext::putBinaryBlock(uint32_t index, const uint8_t* bytes, uint32_t size) {
    if (index == 0) return;
    if (binary_.size() < index) binary_.resize(index, TFImageBlock{TF_IMAGE_UNUSED, 0, nullptr});
    binary_[index - 1] = TFImageBlock{TF_IMAGE_UNUSED, size, const_cast<uint8_t*>(bytes)};
}

// The number is known before the caller fills the bytes, so a record that is reached again through
// its own fields gets its number back instead of being saved endlessly. The returned pointer stays
// good while further blocks are registered, since the bytes lie on the heap and not in the vector.
TFImageSaveContext::Registered TFImageSaveContext::registerBlock(const void* key, TFImageBlockKind kind,
                                                                 uint32_t size) {
    if (key) {
        auto found = numbers_.find(key);
        if (found != numbers_.end()) {
            // One pointer is one thing: a second kind would be a fault of a saver.
            if (blocks_[found->second - 1].kind != kind) throw TFImageUnsavable{};
            return {found->second, nullptr, true};
        }
    }
    auto* room = static_cast<uint8_t*>(zvshrPoolAlloc(heap_, kLengthRoom + size, group_));
    blocks_.push_back({kind, size, room + kLengthRoom});
    // Taken after the push, so the first block is number 1 and 0 stays free to mean a null
    // pointer.
    const auto number = uint32_t(blocks_.size());
    if (key) numbers_.emplace(key, number);
    return {number, room + kLengthRoom, false};
}

void TFImageSaveContext::putU16(uint8_t* bytes, uint32_t offset, uint16_t v) { pfPutU16(bytes + offset, v); }
void TFImageSaveContext::putU32(uint8_t* bytes, uint32_t offset, uint32_t v) { pfPutU32(bytes + offset, v); }

uint32_t TFImageSaveContext::saveString(const char16_t* text) {
    if (!text) return 0;
    const size_t length = wcslen(text);
    // The byte size must fit the 32-bit length: the longest text let through has 2147483646 units
    // and takes 4294967294 bytes.
    if (length >= UINT32_MAX / 2) throw TFImageUnsavable{};
    // The text "ab" takes 2 * (2 + 1) = 6 bytes. The loop below writes only the units; the
    // terminator is the block's zero fill. Equal texts at two addresses make two blocks, as the
    // key is the pointer.
    Registered r = registerBlock(text, TF_IMAGE_STRING, uint32_t(2 * (length + 1)));
    if (r.existed) return r.number;
    for (size_t i = 0; i < length; ++i) pfPutU16(r.bytes + 2 * i, text[i]);
    return r.number;
}

uint32_t TFImageSaveContext::saveCounted(const ZVRefString* text) {
    if (!text) return 0;
    const size_t length = wcslen(text->text);
    if (length >= UINT32_MAX / 2 - 4) throw TFImageUnsavable{};
    // For "ab" this is 4 + 6 = 10 bytes: the count 2 in units without the terminator, the units at
    // 4 and 6, and the zero at 8.
    Registered r = registerBlock(text, TF_IMAGE_COUNTED, uint32_t(4 + 2 * (length + 1)));
    if (r.existed) return r.number;
    pfPutU32(r.bytes, uint32_t(length));
    for (size_t i = 0; i < length; ++i) pfPutU16(r.bytes + 4 + 2 * i, text->text[i]);
    return r.number;
}

uint32_t TFImageSaveContext::saveFont(const TFFontRecord* font) {
    if (!font) return 0;
    Registered r = registerBlock(font, TF_IMAGE_FONT, tfImageFontLayout.size);
    // Only a new block is filled: for one that existed, r.bytes is null.
    if (!r.existed) writeFields(tfImageFontLayout, font, r.bytes);
    return r.number;
}

uint32_t TFImageSaveContext::saveLink(const TFLinkBlock* link) {
    if (!link) return 0;
    Registered r = registerBlock(link, TF_IMAGE_LINK, tfImageLinkLayout.size);
    if (!r.existed) writeFields(tfImageLinkLayout, link, r.bytes);
    return r.number;
}

uint32_t TFImageSaveContext::saveWebService(const TFWebServiceSource* source) {
    if (!source) return 0;
    Registered r = registerBlock(source, TF_IMAGE_WEBSERVICE, tfImageWebServiceLayout.size);
    if (!r.existed) writeFields(tfImageWebServiceLayout, source, r.bytes);
    return r.number;
}

void TFImageSaveContext::writeFields(const TFImageLayout& layout, const void* record, uint8_t* bytes) {
    // The layouts only read through their member functions: the record is not changed.
    void* r = const_cast<void*>(record);
    for (size_t i = 0; i < layout.count; ++i) {
        const TFImageField& f = layout.fields[i];
        // A field without a member leaves its bytes alone, so a saver can put its own values there
        // before or after this call.
        if (!f.member) continue;
        void* m = f.member(r);
        uint8_t* at = bytes + f.offset;
        switch (f.value) {
        case TF_IV_U8:
        case TF_IV_I8: *at = *static_cast<const uint8_t*>(m); break;
        case TF_IV_U16:
        case TF_IV_I16:
        case TF_IV_CHAR16: {
            // Copying through memcpy lets signed, unsigned and character members share one case
            // without reading them through a foreign type.
            uint16_t v;
            std::memcpy(&v, m, 2);
            pfPutU16(at, v);
            break;
        }
        case TF_IV_U32:
        case TF_IV_I32: {
            uint32_t v;
            std::memcpy(&v, m, 4);
            pfPutU32(at, v);
            break;
        }
        case TF_IV_F64: {
            // The double goes out as its 64-bit pattern, so its bytes get the same fixed order as
            // the integers.
            uint64_t v;
            std::memcpy(&v, m, 8);
            pfPutU64(at, v);
            break;
        }
        case TF_IV_DATETIME: {
            // Twelve bytes in all: microseconds at 0, the year at 4 and six single bytes from 6.
            // Writing part by part keeps the struct's own order and padding out of the image.
            const auto* d = static_cast<const TFDateTime*>(m);
            pfPutU32(at, d->microseconds);
            pfPutU16(at + 4, uint16_t(d->year));
            const uint8_t rest[6] = {d->month, d->day, d->hour, d->minute, d->second, d->extra};
            std::memcpy(at + 6, rest, 6);
            break;
        }
        case TF_IV_DECIMAL: std::memcpy(at, m, 16); break;
        // From here on the member is itself a pointer, so it is read once more and its block
        // number is stored. The call may register new blocks while this record is half written.
        case TF_IV_STRING: pfPutU32(at, saveString(*static_cast<char16_t**>(m))); break;
        case TF_IV_ATTR: pfPutU32(at, saveNode(*static_cast<TFAttrValue**>(m))); break;
        case TF_IV_NODE: pfPutU32(at, saveNode(*static_cast<TFExprNode**>(m))); break;
        case TF_IV_FONT: pfPutU32(at, saveFont(*static_cast<TFFontRecord**>(m))); break;
        case TF_IV_LINK: pfPutU32(at, saveLink(*static_cast<TFLinkBlock**>(m))); break;
        case TF_IV_WEBSERVICE: pfPutU32(at, saveWebService(*static_cast<TFWebServiceSource**>(m))); break;
        // Nothing is written, so the bytes keep what the block already holds; a saver that wants a
        // number here has to put it itself.
        case TF_IV_REF: break;
        }
    }
}
