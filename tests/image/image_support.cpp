/*
 * Helpers of the compiled-image tests (see image_support.h).
 */
#include "tests/image/image_support.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "base/text_buffer.h"
#include "control/report_entries.h"
#include "definition/image_save.h"
#include "definition/image_stream.h"
#include "host/shr/decimal.h"
#include "host/shr/heap.h"
#include "host/shr/swap.h"
#include "host/shr/wstr.h"
#include "model/report_keywords.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "platform/little_endian.h"
#include "tabulaform.h"
#include "tf_requests.h"

namespace imagetest {

// These helpers turn definition text into a compiled report and a report back into text, property
// answers or image bytes, so that tests can compare two reports. Text and groups taken from a
// report's heap are given back before a helper returns, and callers keep only standard containers.
// `saveImage` supplies the block kinds next to the bytes, and `inOtherByteOrder` relies on that
// pairing to find the field table of each block.
std::u16string readDefinition(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return zvshrUtf8ToUtf16(bytes.str());
}

Report::Report(const std::u16string& text) {
    // Zeroed first, so the error reads as an empty string if the compiler leaves the buffer
    // untouched.
    char16_t buffer[TF_ERROR_BUFFER_CHARS] = {};
    record_ = tfCompile(text.c_str(), buffer, nullptr, 0);
    if (!record_) error_ = zvshrUtf16ToUtf8(buffer);
}

Report::~Report() {
    if (record_) tfFree(record_);
}

std::u16string written(TFReportRecord* record) {
    TFTextBuffer out{};
    out.heap = record->heap;
    record->reportObject->WriteSyntax(out);
    // Copied by length before the buffer goes back to the report's heap, the one it was set up
    // with above.
    std::u16string text(out.text, out.length);
    zvshrPoolFree(record->heap, out.text);
    return text;
}

std::vector<std::u16string> describeAll(TFReportRecord* record) {
    std::vector<std::u16string> answers;
    for (uint16_t i = 0; i < tfReportKeywordCount; ++i) {
        // The heap statistics measure the report's heap, not its definition.
        const std::u16string name = tfReportKeywords[i].name;
        if (name == u"STORAGE" || name == u"STORAGEFULL") continue;
        std::u16string request = u"tabulaform." + std::u16string(tfReportKeywords[i].name);
        char16_t* answer = tfDescribeReport(record, request.c_str());
        // A null answer still gets its line, so the entries of two reports stay in step and can be
        // compared by index.
        answers.push_back(request + u" = " + (answer ? answer : u"(null)"));
        tfReportTextFree(record, answer);
    }
    return answers;
}

SavedImage saveImage(TFReportRecord* record) {
    SavedImage image;
    const ZVGroup group = zvshrPoolNewGroup(record->heap);
    {
        // The inner scope ends the context before the group it works in is freed below.
        TFImageSaveContext ctx(record->heap, group, 64);
        tfImageSaveReport(ctx, record);
        for (const TFImageBlock& block : ctx.blocks()) image.kinds.push_back(block.kind);
        tfImageWriteStream(ctx, [&](const void* data, size_t size) {
            const auto* bytes = static_cast<const uint8_t*>(data);
            image.bytes.insert(image.bytes.end(), bytes, bytes + size);
            return true;
        });
    }
    zvshrPoolFreeGroup(record->heap, group);
    return image;
}

// Walks the length prefixes and returns the offset behind the prefix. With a 12-byte header and
// blocks of 64 and 10 bytes, block 1 starts at 16, the next length at 80 and block 2 at 84. The
// number must lie between 1 and the image's block count, since only a match ends the loop.
BlockAt findBlock(const std::vector<uint8_t>& image, uint32_t number) {
    size_t at = TF_IMAGE_HEADER_SIZE;
    for (uint32_t n = 1;; ++n) {
        const uint32_t size = pfGetU32(image.data() + at);
        if (n == number) return {at + 4, size};
        at += 4 + size;
    }
}

namespace {

// Reverses every numeric field of the layout's fields at `at` (in the writer's
// byte order), as a reader of the other byte order expects them.
void swapFields(const TFImageLayout& layout, uint8_t* at) {
    for (size_t i = 0; i < layout.count; ++i) {
        const TFImageField& f = layout.fields[i];
        uint8_t* field = at + f.offset;
        switch (f.value) {
        case TF_IV_U8:
        case TF_IV_I8: break;
        case TF_IV_U16:
        case TF_IV_I16:
        case TF_IV_CHAR16: pfPutU16(field, zvshrSwap16(pfGetU16(field))); break;
        case TF_IV_F64: pfPutU64(field, zvshrSwap64(pfGetU64(field))); break;
        // Two numbers, of four and two bytes, each reversed in its own place rather than as one
        // run of six.
        case TF_IV_DATETIME:
            pfPutU32(field, zvshrSwap32(pfGetU32(field)));
            pfPutU16(field + 4, zvshrSwap16(pfGetU16(field + 4)));
            break;
        case TF_IV_DECIMAL: {
            TFDecimal d;
            // Goes through a local value because a field inside a byte vector need not be aligned
            // for the decimal type.
            std::memcpy(&d, field, 16);
            d = zvshrSwapDecimal(d);
            std::memcpy(field, &d, 16);
            break;
        }
        // Everything else is four bytes wide, block numbers included. A new value kind of another
        // width needs its own case above.
        default: pfPutU32(field, zvshrSwap32(pfGetU32(field))); break;
        }
    }
}

// Appends the number with its high byte first: 1 becomes 00 00 00 01.
void putSwapped32(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t bytes[4];
    pfPutU32(bytes, zvshrSwap32(v));
    out.insert(out.end(), bytes, bytes + 4);
}

} // namespace

// Gives an empty vector if the image cannot be read as a stream.
std::vector<uint8_t> inOtherByteOrder(const SavedImage& image) {
    TFImageStream stream;
    if (!tfImageReadStream(image.bytes.data(), image.bytes.size(), &stream)) return {};
    std::vector<uint8_t> out(image.bytes.begin(), image.bytes.begin() + 8);
    // Byte 7 of the header is set to 1 for the reversed order; the signature and version before it
    // are single characters and stay.
    out[7] = 1;
    putSwapped32(out, uint32_t(stream.blocks.size()));
    for (size_t i = 0; i < stream.blocks.size(); ++i) {
        std::vector<uint8_t> block(stream.blocks[i].bytes, stream.blocks[i].bytes + stream.blocks[i].size);
        TFImageShape shape;
        // The shape is worked out while the block's numbers are still in the saved order.
        tfImageBlockShape(image.kinds[i], block.data(), uint32_t(block.size()), false, &shape);
        const TFImageEntries& e = shape.entries;
        // Counts are read before anything is reversed.
        size_t count = 0;
        // Without a count field the entries fill what the fixed part and trailer leave: a block of
        // 30 bytes with 8 fixed, a trailer of 2 and a stride of 2 has 10.
        if (e.entry)
            count = e.countWidth == 2   ? pfGetU16(block.data() + e.countOffset)
                    : e.countWidth == 4 ? pfGetU32(block.data() + e.countOffset)
                                        : (block.size() - shape.fixed->size - e.trailer) / e.stride;
        swapFields(*shape.fixed, block.data());
        for (size_t k = 0; k < count; ++k) swapFields(*e.entry, block.data() + shape.fixed->size + k * e.stride);
        if (image.kinds[i] == TF_IMAGE_COUNTED)   // the terminator after the text
            pfPutU16(block.data() + block.size() - 2, zvshrSwap16(pfGetU16(block.data() + block.size() - 2)));
        putSwapped32(out, uint32_t(block.size()));
        out.insert(out.end(), block.begin(), block.end());
    }
    // Binary blocks are bytes: only their count and lengths are reversed.
    if (stream.binary.empty()) return out;
    putSwapped32(out, uint32_t(stream.binary.size()));
    for (const TFImageBlockBytes& block : stream.binary) {
        putSwapped32(out, block.size);
        out.insert(out.end(), block.bytes, block.bytes + block.size);
    }
    return out;
}

} // namespace imagetest
