// The byte blob and its iterator: the header, growth, the big-endian layout of every
// write, and reads that refuse to run past the end or to trust a count.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/byte_blob.h"

namespace {

// A blob with one reference, released at the end of the scope.
struct Blob {
    // The constructor takes the one reference and the destructor gives it back, so a test must not
    // release b itself.
    TFByteBlob* b = new TFByteBlob;
    Blob() { b->AddRef(); }
    ~Blob() { b->Release(); }
    TFByteBlob* operator->() const { return b; }
    // Copies the bytes from the given offset up to the written length, not up to the capacity. An
    // offset of 10 leaves the header out, and the offset must not pass the length.
    std::vector<unsigned char> bytes(uint32_t from = 0) const {
        return std::vector<unsigned char>(b->data() + from, b->data() + b->GetLength());
    }
};

struct Iter {
    // Takes over the reference that CreateIterator or CreateIteratorFromHeader hands out and
    // releases it once. The tests declare the Iter after its Blob, so it is released before the
    // blob is.
    TFBlobIterator* it;
    explicit Iter(TFBlobIterator* i) : it(i) {}
    ~Iter() { it->Release(); }
    TFBlobIterator* operator->() const { return it; }
};

using Bytes = std::vector<unsigned char>;

TEST(ByteBlob, ANewBlobHoldsOnlyItsHeader) {
    Blob blob;
    EXPECT_EQ(blob.bytes(), (Bytes{0x00, 0x0A, 'M', 'I', 'B', 'L', 'O', 'B', 0x00, 0x01}));
    EXPECT_EQ(blob->GetLength(), 10u);
    EXPECT_TRUE(blob->IsWide());
    // Starts as a non-null pointer, so the null found below can only have been stored by the
    // refused query itself.
    void* out = &blob;
    EXPECT_EQ(blob->QueryInterface(nullptr, &out), TF_BLOB_NO_INTERFACE);
    EXPECT_EQ(out, nullptr);
    Iter fromStart(blob->CreateIterator());
    Iter fromHeader(blob->CreateIteratorFromHeader());
    EXPECT_EQ(fromStart->GetPosition(), 0u);
    EXPECT_EQ(fromHeader->GetPosition(), 10u);
}

TEST(ByteBlob, GrowsInStepsOfEightKilobytesWithZeroedBytes) {
    Blob blob;
    // The 10 header bytes and these 4086 make 4096 and fill the first capacity exactly. The single
    // byte written next therefore forces the growth, to 4096 + 8192 = 12288.
    const std::vector<unsigned char> fill(4086, 0xAB);
    blob->WriteBytes(fill.data(), fill.size());
    EXPECT_EQ(blob->capacity(), 4096u);
    EXPECT_EQ(blob->GetLength(), 4096u);
    blob->WriteByte(0xCD);
    EXPECT_EQ(blob->capacity(), 12288u);
    EXPECT_EQ(blob->GetLength(), 4097u);
    for (uint32_t i = 4097; i < 12288; ++i) ASSERT_EQ(blob->data()[i], 0) << i;

    // Past a megabyte the blob grows by half at least, not by one step per write.
    std::vector<unsigned char> mega(1 << 20, 1);
    blob->WriteBytes(mega.data(), mega.size());
    const uint32_t before = blob->capacity();
    // Writes one byte more than the room left, the smallest write that makes the blob grow again.
    // That many bytes are read from mega, so the room left must stay below its size.
    blob->WriteBytes(mega.data(), before - blob->position() + 1);
    EXPECT_GE(blob->capacity(), before + before / 2);
}

TEST(ByteBlob, WritesAreBigEndianFieldByField) {
    struct Case {
        const char* what;
        void (*write)(TFByteBlob*);
        Bytes bytes;
    };
    // Each write goes to a new blob and is compared from offset 10 on. A text is written as its
    // count of units, the final 0 unit included, so "abc" counts 4; a null text is the count
    // 0xFFFFFFFF alone. A bool of 7 is stored as 1, and a null pointer writes nothing even with a
    // length of 4.
    const Case cases[] = {
        {"abc", [](TFByteBlob* b) { b->WriteString(u"abc"); },
         {0, 0, 0, 4, 0, 'a', 0, 'b', 0, 'c', 0, 0}},
        {"null text", [](TFByteBlob* b) { b->WriteString(nullptr); }, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"u16", [](TFByteBlob* b) { b->WriteU16(0x1234); }, {0x12, 0x34}},
        {"u32", [](TFByteBlob* b) { b->WriteU32(0x01020304); }, {1, 2, 3, 4}},
        {"bool", [](TFByteBlob* b) { b->WriteBool(7); }, {1}},
        {"double", [](TFByteBlob* b) { b->WriteDouble(1.0); }, {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}},
        {"decimal", [](TFByteBlob* b) {
             // The decimal is written as eight 16-bit words, each with its high byte first, so
             // 0x0102 gives 1, 2 and the last two words give 1, 0, 2, 0.
             const uint16_t words[8] = {0x0102, 0, 0, 0, 0, 0, 0x0100, 0x0200};
             b->WriteDecimal(words);
         }, {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 0}},
        {"date-time", [](TFByteBlob* b) {
             // The record has 12 bytes but 11 are written: the microseconds and the year turned
             // big-endian, then five single bytes. The 0xEE in the last place must not appear in
             // the blob.
             unsigned char record[12];
             const uint32_t micro = 0x0A0B0C0D;
             const uint16_t year = 0x0077;
             std::memcpy(record, &micro, 4);
             std::memcpy(record + 4, &year, 2);
             const unsigned char rest[6] = {11, 31, 23, 59, 58, 0xEE};
             std::memcpy(record + 6, rest, 6);
             b->WriteDateTime(record);
         }, {0x0A, 0x0B, 0x0C, 0x0D, 0x00, 0x77, 11, 31, 23, 59, 58}},
        {"counted block", [](TFByteBlob* b) {
             // The block carries its count in host order in its first 4 bytes, with the data right
             // behind. Only the count is turned round when written.
             unsigned char block[7];
             const uint32_t n = 3;
             std::memcpy(block, &n, 4);
             block[4] = 'x', block[5] = 'y', block[6] = 'z';
             b->WriteCountedBlock(block);
         }, {0, 0, 0, 3, 'x', 'y', 'z'}},
        {"no bytes", [](TFByteBlob* b) { b->WriteBytes(nullptr, 4); }, {}},
    };
    for (const Case& c : cases) {
        Blob blob;
        c.write(blob.b);
        EXPECT_EQ(blob.bytes(10), c.bytes) << c.what;
    }
}

TEST(ByteBlob, EveryWriteReadsBack) {
    Blob blob;
    blob->WriteString(u"h\u00e9");
    blob->WriteString(nullptr);
    blob->WriteDouble(-2.5e300);
    blob->WriteU32(0xFFFFFFFE);
    blob->WriteU16(0xBEEF);
    // Read back below with ReadBool, not ReadByte, to show that a byte of 2 gives false, although
    // WriteBool stores 1 for a non-zero value.
    blob->WriteByte(2);
    const unsigned char decimal[16] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 1, 4};
    blob->WriteDecimal(decimal);
    const unsigned char when[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0};
    blob->WriteDateTime(when);

    // The reads must follow the order of the writes, since the blob stores no field types that
    // could tell them apart.
    Iter it(blob->CreateIteratorFromHeader());
    char16_t* text = nullptr;
    ASSERT_EQ(it->ReadString(nullptr, 0, &text), TF_BLOB_OK);
    EXPECT_EQ(std::u16string(text), u"h\u00e9");
    zvshrMemFree(text);
    // The pointer still holds the address just freed, so the null checked next shows that reading
    // a null text succeeds and stores null itself.
    ASSERT_EQ(it->ReadString(nullptr, 0, &text), TF_BLOB_OK);
    EXPECT_EQ(text, nullptr);
    double d = 0;
    uint32_t u32 = 0, flag = 9;
    uint16_t u16 = 0;
    ASSERT_EQ(it->ReadDouble(&d), TF_BLOB_OK);
    ASSERT_EQ(it->ReadU32(&u32), TF_BLOB_OK);
    ASSERT_EQ(it->ReadU16(&u16), TF_BLOB_OK);
    ASSERT_EQ(it->ReadBool(&flag), TF_BLOB_OK);
    EXPECT_EQ(d, -2.5e300);
    EXPECT_EQ(u32, 0xFFFFFFFEu);
    EXPECT_EQ(u16, 0xBEEF);
    EXPECT_EQ(flag, 0u) << "only the byte 1 reads as true";
    // The blob holds 11 bytes of a date-time, so the twelfth cannot come from it. Both the source
    // and this zeroed buffer have 0 there, which lets all 12 be compared.
    unsigned char decimalBack[16], whenBack[12] = {};
    ASSERT_EQ(it->ReadDecimal(decimalBack), TF_BLOB_OK);
    ASSERT_EQ(it->ReadDateTime(whenBack), TF_BLOB_OK);
    EXPECT_EQ(std::memcmp(decimal, decimalBack, 16), 0);
    EXPECT_EQ(std::memcmp(when, whenBack, 12), 0);
    EXPECT_EQ(it->GetPosition(), blob->GetLength());
}

TEST(BlobIterator, ReadsPastTheEndFailWithoutMoving) {
    for (uint32_t left : {0u, 1u, 2u, 3u}) {
        Blob blob;
        blob->WriteBytes("\1\2\3", left);
        Iter it(blob->CreateIteratorFromHeader());
        // The 77 is a mark: if it is still there after the refused read, the output was not
        // touched.
        uint32_t out = 77;
        EXPECT_EQ(it->ReadU32(&out), TF_BLOB_END) << left;
        EXPECT_EQ(out, 77u) << left;
        EXPECT_EQ(it->GetPosition(), 10u) << left;
        // The length itself is already out of range for Seek, even with nothing after the header,
        // where it equals the current position of 10.
        EXPECT_EQ(it->Seek(blob->GetLength()), TF_BLOB_END) << left;
        EXPECT_EQ(it->GetPosition(), 10u) << left;
    }
}

TEST(BlobIterator, TextsAreCheckedAgainstTheBytesLeft) {
    struct Case {
        const char* what;
        Bytes bytes;
        uint32_t answer;
    };
    // The count is in 16-bit units, so 0x80000001 stands for 0x100000002 bytes. Cut to 32 bits
    // that is 2, which would fit the two bytes that follow. 0xFFFFFFFE is one below the null mark
    // and must be taken as an ordinary count.
    const Case cases[] = {
        // A count whose byte size wraps in 32 bits must not pass the check.
        {"count 0x80000001 before two bytes", {0x80, 0, 0, 1, 0, 0}, TF_BLOB_END},
        {"count 0xFFFFFFFE", {0xFF, 0xFF, 0xFF, 0xFE, 0, 0}, TF_BLOB_END},
        {"count past the end", {0, 0, 0, 3, 0, 'a', 0, 0}, TF_BLOB_END},
        {"count 0", {0, 0, 0, 0}, TF_BLOB_MALFORMED},
        {"no final 0 unit", {0, 0, 0, 2, 0, 'a', 0, 'b'}, TF_BLOB_MALFORMED},
        {"cut count", {0, 0, 0}, TF_BLOB_END},
        {"empty text", {0, 0, 0, 1, 0, 0}, TF_BLOB_OK},
    };
    for (const Case& c : cases) {
        Blob blob;
        blob->WriteBytes(c.bytes.data(), c.bytes.size());
        Iter it(blob->CreateIteratorFromHeader());
        char16_t* text = nullptr;
        EXPECT_EQ(it->ReadString(nullptr, 0, &text), c.answer) << c.what;
        if (c.answer == TF_BLOB_OK) {
            EXPECT_EQ(std::u16string(text), u"") << c.what;
        }
        zvshrMemFree(text);
    }
    Blob narrow;
    narrow->WriteString(u"x");
    // Clears the last header byte, which a new blob has as 1. With 0 there, both reads of 16-bit
    // text refuse, although the text in the blob is whole.
    const_cast<unsigned char*>(narrow->data())[9] = 0;
    Iter it(narrow->CreateIteratorFromHeader());
    char16_t* text = nullptr;
    uint16_t unit = 0;
    EXPECT_EQ(it->ReadString(nullptr, 0, &text), TF_BLOB_NOT_WIDE);
    EXPECT_EQ(it->ReadChar(&unit), TF_BLOB_NOT_WIDE);
}

TEST(BlobIterator, CountedBlocksAndByteRunsFitTheBytesLeft) {
    Blob blob;
    // Two blocks in a row: a count of 2 with its two bytes, then a count of 0x7FFFFFFF with
    // nothing behind it.
    const unsigned char bytes[] = {0, 0, 0, 2, 'p', 'q', 0x7F, 0xFF, 0xFF, 0xFF};
    blob->WriteBytes(bytes, sizeof bytes);
    Iter it(blob->CreateIteratorFromHeader());
    void* block = nullptr;
    ASSERT_EQ(it->ReadCountedBlock(nullptr, 0, &block), TF_BLOB_OK);
    uint32_t n = 0;
    // The block handed out has its count in host order, the same form that WriteCountedBlock
    // takes.
    std::memcpy(&n, block, 4);
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(std::memcmp(static_cast<unsigned char*>(block) + 4, "pq", 2), 0);
    zvshrMemFree(block);
    block = nullptr;
    EXPECT_EQ(it->ReadCountedBlock(nullptr, 0, &block), TF_BLOB_END);
    EXPECT_EQ(block, nullptr);
    // Unlike a refused ReadU32, the refused block leaves the iterator behind its count, here at
    // the end, so not even one byte can be read.
    EXPECT_EQ(it->ReadBytes(nullptr, 0, &block, 1), TF_BLOB_END) << "the count was read, its bytes are missing";
}

TEST(ByteBlob, AWritePastFourGigabytesIsRefused) {
    Blob blob;
    // From position 10 this is the smallest step that no longer fits: 10 + 0xFFFFFFF6 is 2^32,
    // which would wrap to 0 in 32 bits.
    EXPECT_EQ(blob->Advance(0xFFFFFFF6u), TF_BLOB_TOO_LARGE);
    EXPECT_TRUE(blob->overflowed());
    EXPECT_EQ(blob->GetLength(), 10u);
    EXPECT_EQ(blob->position(), 10u);
    EXPECT_EQ(blob->GetWritePointer(0xFFFFFFFFu), nullptr);
    blob->WriteU32(5);   // a write that fits still lands
    EXPECT_EQ(blob.bytes(10), (Bytes{0, 0, 0, 5}));
}

TEST(ByteBlob, RawWritesOverwriteTheHeaderAndRestartKeepsIt) {
    Blob blob;
    blob->WriteU32(1);
    // The four bytes just written make the length 14. Raw writing starts again at offset 0, and
    // overwriting two bytes there does not shorten the blob.
    blob->BeginRaw();
    EXPECT_TRUE(blob->IsRaw());
    blob->WriteU16(0xFFFF);
    EXPECT_EQ(blob->data()[0], 0xFF);
    EXPECT_EQ(blob->GetLength(), 14u);
    // Restart puts the position behind the header again, at 10, wherever raw writing left it, so
    // the advance by 2 ends at 12.
    blob->Restart(4);
    EXPECT_EQ(blob->position(), 10u);
    EXPECT_EQ(blob->Advance(2), TF_BLOB_OK);
    EXPECT_EQ(blob->position(), 12u);
}

}  // namespace
