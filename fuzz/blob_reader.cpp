/*
 * Fuzz target of the blob iterator: the first bytes choose a run of typed reads over
 * the rest, held in a blob. No read passes the end, a failed read of one value leaves
 * the position where it was, and a text read gives a terminated text that fits the
 * bytes it came from.
 */
#include <cstdint>
#include <cstdlib>

#include "base/byte_blob.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t ops = data[0] % 32;
    if (size < 1 + ops) return 0;
    TFByteBlob* blob = new TFByteBlob;
    blob->AddRef();
    blob->WriteBytes(data + 1 + ops, size - 1 - ops);
    TFBlobIterator* it = blob->CreateIteratorFromHeader();
    for (size_t i = 0; i < ops; ++i) {
        const uint32_t before = it->GetPosition();
        uint32_t answer = 0;
        unsigned char out[16];
        switch (data[1 + i] % 10) {
        case 0: {
            char16_t* text = nullptr;
            answer = it->ReadString(nullptr, 0, &text);
            if (answer == 0 && text) {
                size_t n = 0;
                while (text[n]) ++n;
                // The text ends at its first 0 unit, which may come before the last.
                if (2 * (n + 1) + 4 > it->GetPosition() - before) abort();
            }
            zvshrMemFree(text);
            break;
        }
        case 1: answer = it->ReadByte(out); break;
        case 2: answer = it->ReadU16(reinterpret_cast<uint16_t*>(out)); break;
        case 3: answer = it->ReadU32(reinterpret_cast<uint32_t*>(out)); break;
        case 4: answer = it->ReadDouble(reinterpret_cast<double*>(out)); break;
        case 5: answer = it->ReadDecimal(out); break;
        case 6: answer = it->ReadDateTime(out); break;
        case 7: {
            void* block = nullptr;
            answer = it->ReadCountedBlock(nullptr, 0, &block);
            zvshrMemFree(block);
            break;
        }
        case 8: answer = it->Skip(data[1 + i]); break;
        default: {
            uint32_t flag;
            answer = it->ReadBool(&flag);
            if (answer == 0 && flag > 1) abort();
            break;
        }
        }
        if (it->GetPosition() > it->GetLength()) abort();
        const bool counted = (data[1 + i] % 10) == 0 || (data[1 + i] % 10) == 7;
        if (answer != 0 && !counted && it->GetPosition() != before) abort();
    }
    it->Release();
    blob->Release();
    return 0;
}
