// Memory streams and the buffered reader and writer: bytes written come back
// after a reset, a locked block holds still and refuses to move, and fields
// moved through the 64,000-byte buffer arrive whole and in order, a short write
// being a failure.
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

#include "host/shr/buffered_stream.h"
#include "host/shr/memory_stream.h"

namespace {

// The tests write known bytes through a memory stream, directly or through a buffered writer, and
// compare what comes back. pattern() makes the bytes, write() sends them through the stream's
// function table, and contents() copies the block behind the stream without using its read
// position. Locks are the shared thread: a locked block cannot move, so a stream whose block is
// locked refuses to grow past it, which the failure tests use on purpose. Reading needs a reset
// first, because writing leaves the position at the end.
std::vector<uint8_t> pattern(size_t size, uint8_t seed) {
    std::vector<uint8_t> bytes(size);
    // Steps of 31 alone would repeat every 256 bytes, so the shift by 9 adds one more every 512:
    // with seed 1, byte 0 is 1 and byte 512 is 2. A piece put back at the wrong place is thus more
    // likely to show.
    for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(seed + i * 31 + (i >> 9));
    return bytes;
}

HRESULT write(IStream* stream, const std::vector<uint8_t>& bytes, ULONG* written = nullptr) {
    return stream->lpVtbl->Write(stream, bytes.data(), ULONG(bytes.size()), written);
}

std::vector<uint8_t> contents(IStream* stream) {
    ZVMemHandle* block = zvshrStreamGetMemory(stream);
    const auto* bytes = static_cast<const uint8_t*>(zvshrMemHandleLock(block));
    // The length comes from the stream, since the block may be larger than what was written.
    std::vector<uint8_t> out(bytes, bytes + zvshrStreamGetSize(stream));
    // Each lock needs its unlock; one left over would pin the block and make later growth fail.
    zvshrMemHandleUnlock(block);
    return out;
}

TEST(MemoryStream, BytesWrittenAreReadAgainAfterAReset) {
    IStream* stream = zvshrStreamCreate();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(write(stream, pattern(1000, 1)), S_OK);
    EXPECT_EQ(write(stream, pattern(24, 2)), S_OK);
    EXPECT_EQ(zvshrStreamGetSize(stream), 1024u);
    uint8_t byte;
    // The count starts at 9 so that the 0 expected below must come from the call. Reading at the
    // end is a success with no bytes, not an error.
    ULONG n = 9;
    EXPECT_EQ(stream->lpVtbl->Read(stream, &byte, 1, &n), S_OK);
    EXPECT_EQ(n, 0u) << "the position is at the end after writing";

    zvshrStreamReset(stream);
    // Six bytes more than the stream holds, so the read comes up short and still answers S_OK;
    // only the count tells.
    std::vector<uint8_t> back(1030);
    EXPECT_EQ(stream->lpVtbl->Read(stream, back.data(), ULONG(back.size()), &n), S_OK);
    EXPECT_EQ(n, 1024u);
    back.resize(n);
    std::vector<uint8_t> expected = pattern(1000, 1);
    const std::vector<uint8_t> second = pattern(24, 2);
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(back, expected);
    EXPECT_EQ(contents(stream), expected);

    EXPECT_EQ(zvshrStreamSetSize(stream, 10), S_OK);
    EXPECT_EQ(contents(stream), pattern(10, 1));
    // Growing again must not bring back old bytes: position 11 held 86 before the cut to 10 and
    // now has to be 0.
    EXPECT_EQ(zvshrStreamSetSize(stream, 12), S_OK);
    EXPECT_EQ(contents(stream)[11], 0);
    EXPECT_EQ(zvshrStreamCommit(stream), S_OK);

    // A clone reads the same block from its own position.
    IStream* clone = nullptr;
    ASSERT_EQ(stream->lpVtbl->Clone(stream, &clone), S_OK);
    EXPECT_EQ(zvshrStreamGetMemory(clone), zvshrStreamGetMemory(stream));
    // The original goes first, which shows that the clone keeps the shared block alive by itself.
    zvshrStreamDestroy(stream);
    zvshrStreamReset(clone);
    EXPECT_EQ(clone->lpVtbl->Read(clone, &byte, 1, &n), S_OK);
    EXPECT_EQ(byte, pattern(1, 1)[0]);
    zvshrStreamDestroy(clone);
}

TEST(MemoryStream, ALockedBlockHoldsStillAndRefusesToMove) {
    IStream* stream = zvshrStreamCreate();
    ZVMemHandle* block = zvshrStreamGetMemory(stream);
    EXPECT_EQ(zvshrMemHandlePointer(block), nullptr) << "an unlocked block has no address to keep";
    void* address = zvshrMemHandleLock(block);
    ASSERT_NE(address, nullptr);
    // This is a second lock on the same block, so two unlocks are needed before it may move.
    EXPECT_EQ(zvshrMemHandleLock(block), address);
    EXPECT_EQ(zvshrMemHandlePointer(block), address);

    // Growing within the block is fine; past it the write is refused whole.
    EXPECT_EQ(write(stream, pattern(100, 3)), S_OK);
    // Preset to 77, so the 0 checked below proves that a refused write does report its count.
    ULONG written = 77;
    EXPECT_EQ(write(stream, pattern(100000, 4), &written), STG_E_MEDIUMFULL);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(zvshrStreamGetSize(stream), 100u);
    EXPECT_EQ(zvshrStreamSetSize(stream, 100000), STG_E_MEDIUMFULL);
    EXPECT_EQ(zvshrMemHandlePointer(block), address);

    // The answer tells whether locks remain: 1 after the first of two, then 0. A surplus unlock
    // answers 0 as well and does not upset the count, as the write below goes through.
    EXPECT_EQ(zvshrMemHandleUnlock(block), 1);
    EXPECT_EQ(zvshrMemHandleUnlock(block), 0);
    EXPECT_EQ(zvshrMemHandleUnlock(block), 0);
    EXPECT_EQ(write(stream, pattern(100000, 4)), S_OK);
    // The refused write did not move the position, so the 100000 bytes follow the first 100.
    EXPECT_EQ(zvshrStreamGetSize(stream), 100100u);
    zvshrStreamDestroy(stream);
}

TEST(BufferedStream, FieldsPassTheBufferWholeAndInOrder) {
    // Fields smaller and larger than the buffer, some crossing its end.
    const std::vector<size_t> sizes = {12, 30000, 30000, 3999, 7, 200000, 64000, 1, 63999, 0, 5};
    IStream* stream = zvshrStreamCreate();
    ZVBufferedWriter* writer = zvshrBufferedWriterCreate(stream);
    ASSERT_NE(writer, nullptr);
    std::vector<uint8_t> all;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const std::vector<uint8_t> field = pattern(sizes[i], uint8_t(i));
        // An empty field is left out because a write of length 0 is the flush, used on purpose
        // after the loop.
        if (sizes[i] == 0) continue;
        EXPECT_EQ(zvshrBufferedWrite(writer, field.data(), uint32_t(field.size())), int64_t(field.size()));
        all.insert(all.end(), field.begin(), field.end());
    }
    EXPECT_LT(zvshrStreamGetSize(stream), all.size()) << "the last fields wait in the buffer";
    EXPECT_EQ(zvshrBufferedWrite(writer, nullptr, 0), 0);
    EXPECT_EQ(contents(stream), all);
    zvshrBufferedWriterDestroy(writer);

    // The reader starts where the stream stands, which after writing is the end.
    zvshrStreamReset(stream);
    ZVBufferedReader* reader = zvshrBufferedReaderCreate(stream);
    ASSERT_NE(reader, nullptr);
    zvshrStreamDestroy(stream);   // the reader holds its own reference
    size_t offset = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        std::vector<uint8_t> field(sizes[i]);
        EXPECT_EQ(zvshrBufferedRead(reader, field.data(), uint32_t(field.size())), field.size());
        EXPECT_TRUE(std::equal(field.begin(), field.end(), all.begin() + long(offset))) << "field " << i;
        offset += sizes[i];
    }
    uint8_t past[10];
    EXPECT_EQ(zvshrBufferedRead(reader, past, 10), 0u) << "the end gives fewer bytes than asked";
    zvshrBufferedReaderDestroy(reader);
}

TEST(BufferedStream, AWriteTheStreamDoesNotTakeIsAFailure) {
    IStream* stream = zvshrStreamCreate();
    ZVMemHandle* block = zvshrStreamGetMemory(stream);
    zvshrMemHandleLock(block);   // the stream can no longer grow past its first block
    ZVBufferedWriter* writer = zvshrBufferedWriterCreate(stream);
    const std::vector<uint8_t> field = pattern(1000, 9);
    // A thousand bytes fit the buffer, so the stream is not asked yet and the failure stays hidden
    // until the flush.
    EXPECT_EQ(zvshrBufferedWrite(writer, field.data(), 1000), 1000) << "the buffer takes it";
    EXPECT_EQ(zvshrBufferedWrite(writer, nullptr, 0), -1) << "the flush fails";
    // Ten bytes would fit the buffer, yet the answer is -1: the writer remembers its failure.
    EXPECT_EQ(zvshrBufferedWrite(writer, field.data(), 10), -1) << "and so does every later write";
    zvshrBufferedWriterDestroy(writer);
    // Checked after the writer is gone, so it also covers whatever destroying it does: no part of
    // the field reached the stream.
    EXPECT_EQ(zvshrStreamGetSize(stream), 0u);
    zvshrMemHandleUnlock(block);
    zvshrStreamDestroy(stream);
}

}  // namespace
