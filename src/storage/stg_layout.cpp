/*
 * The writer and the reader of the engine's own storage layout (see stg_layout.h).
 * The writer puts every field through the sink in file order; the reader takes the
 * fields in the same order, checking each length and count against what is left
 * before it allocates or reads anything.
 */
#include "storage/stg_layout.h"

#include <cstring>
#include <new>
#include <vector>

#include <unicode/ucnv.h>

#include "storage/stg_tree.h"

const char16_t tfStgSignature[66] = u"Tabulaform Engine Structured Storage File - own sequential layout";
static_assert(sizeof(tfStgSignature) == 2 * (65 + 1), "the signature has 65 characters");

namespace {

// Nesting deeper than this is no tree the engine writes; reading refuses it before
// it could exhaust anything.
constexpr size_t kMaxDepth = 1024;
// The smallest storage record: type, name length, a name of one unit, the count.
constexpr uint64_t kMinStorageRecord = 4 + 4 + 1 + 4;

void putU32(uint8_t* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = uint8_t(v >> (8 * i));
}
uint32_t getU32(const uint8_t* at) {
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

uint64_t nameBytes(const std::u16string& name) { return 2 * (uint64_t(name.size()) + 1); }

bool writeU32(const TFStgSink& sink, uint32_t v) {
    uint8_t bytes[4];
    putU32(bytes, v);
    return sink(bytes, 4);
}

bool writeName(const TFStgSink& sink, const std::u16string& name) {
    std::vector<uint8_t> bytes(size_t(nameBytes(name)));
    for (size_t i = 0; i < name.size(); ++i) {
        bytes[2 * i] = uint8_t(name[i]);
        bytes[2 * i + 1] = uint8_t(name[i] >> 8);
    }
    return writeU32(sink, uint32_t(bytes.size())) && sink(bytes.data(), bytes.size());
}

bool writeStorage(const TFStgStorage* storage, uint32_t type, const TFStgSink& sink) {
    if (!writeU32(sink, type) || !writeName(sink, storage->name()) ||
        !writeU32(sink, uint32_t(storage->children().size())))
        return false;
    for (const TFStgStream* stream : storage->streams()) {
        const std::vector<uint8_t>& data = stream->bytes();
        if (!writeU32(sink, TF_STG_STREAM_TYPE) || !writeName(sink, stream->name()) ||
            !writeU32(sink, uint32_t(data.size())) || (!data.empty() && !sink(data.data(), data.size())))
            return false;
    }
    for (const TFStgStorage* child : storage->children())
        if (!writeStorage(child, TF_STG_KIND_FILE, sink)) return false;
    return true;
}

uint64_t storageSize(const TFStgStorage* storage) {
    uint64_t size = 12 + nameBytes(storage->name());
    for (const TFStgStream* stream : storage->streams()) size += 12 + nameBytes(stream->name()) + stream->bytes().size();
    for (const TFStgStorage* child : storage->children()) size += storageSize(child);
    return size;
}

// Reads fields in order from the source, never more than it holds; a field that
// does not fit throws, and the reader ends in E_FAIL.
class LayoutReader {
public:
    struct Malformed {};

    LayoutReader(TFStgSource& source, bool wide) : source_(source), wide_(wide) {}

    void setWide(bool wide) { wide_ = wide; }
    uint64_t left() const { return source_.left; }

    void bytes(void* data, uint64_t size) {
        if (size > source_.left) throw Malformed{};
        if (size && !source_.read(data, size_t(size))) throw Malformed{};
        source_.left -= size;
    }
    uint32_t u32() {
        uint8_t b[4];
        bytes(b, 4);
        return getU32(b);
    }
    // A name: UTF-16LE with its terminator, or in the 8-bit form code page 1252 with
    // its terminating zero byte.
    std::u16string name() {
        const uint32_t length = u32();
        if (length == 0 || length > source_.left || (wide_ && length % 2)) throw Malformed{};
        std::vector<uint8_t> raw(length);
        bytes(raw.data(), length);
        if (!wide_) return fromCodePage(raw);
        std::u16string text(length / 2 - 1, u'\0');
        for (size_t i = 0; i < text.size(); ++i) text[i] = char16_t(raw[2 * i] | raw[2 * i + 1] << 8);
        if (raw[length - 2] || raw[length - 1] || text.find(u'\0') != std::u16string::npos) throw Malformed{};
        return text;
    }

private:
    static std::u16string fromCodePage(const std::vector<uint8_t>& raw) {
        if (raw.back() != 0 || std::memchr(raw.data(), 0, raw.size() - 1)) throw Malformed{};
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open("windows-1252", &status);
        if (U_FAILURE(status)) throw Malformed{};
        std::u16string text(raw.size(), u'\0');
        const int32_t n = ucnv_toUChars(converter, text.data(), int32_t(text.size()),
                                        reinterpret_cast<const char*>(raw.data()), int32_t(raw.size() - 1), &status);
        ucnv_close(converter);
        if (U_FAILURE(status)) throw Malformed{};
        text.resize(size_t(n));
        return text;
    }

    TFStgSource& source_;
    bool wide_;
};

// The streams at the start of a storage's body: the word after them is returned,
// the type word of the next storage record or the end marker.
uint32_t readStreams(LayoutReader& in, TFStgStorage* storage) {
    uint32_t word = in.u32();
    while (word == TF_STG_STREAM_TYPE) {
        std::u16string name = in.name();
        const uint32_t length = in.u32();
        if (length > in.left()) throw LayoutReader::Malformed{};
        std::vector<uint8_t> data(length);
        in.bytes(data.data(), length);
        storage->appendStream(name)->adopt(std::move(data));
        word = in.u32();
    }
    return word;
}

void readTree(LayoutReader& in, TFStgStorage* root) {
    struct Open {
        TFStgStorage* storage;
        uint32_t subStorages;   // still to read
    };
    in.u32();   // the root's own type and name are those it was opened with
    in.name();
    uint32_t count = in.u32();
    if (count > in.left() / kMinStorageRecord) throw LayoutReader::Malformed{};
    uint32_t word = readStreams(in, root);
    std::vector<Open> open{{root, count}};
    while (!open.empty()) {
        Open& top = open.back();
        if (top.subStorages == 0) {
            open.pop_back();
            continue;
        }
        --top.subStorages;
        // `word` is this sub-storage's type word; a file that ended here is cut short.
        if (word == TF_STG_END_MARKER || open.size() >= kMaxDepth) throw LayoutReader::Malformed{};
        std::u16string name = in.name();
        count = in.u32();
        if (count > in.left() / kMinStorageRecord) throw LayoutReader::Malformed{};
        TFStgStorage* child = top.storage->appendStorage(name);
        word = readStreams(in, child);
        open.push_back({child, count});
    }
    if (word != TF_STG_END_MARKER || in.left() != 0) throw LayoutReader::Malformed{};
}

} // namespace

uint64_t tfStgLayoutSize(const TFStgStorage* root) { return 4 + TF_STG_SIGNATURE_LENGTH + storageSize(root) + 4; }

bool tfStgWriteLayout(const TFStgStorage* root, const TFStgSink& sink) {
    uint8_t signature[TF_STG_SIGNATURE_LENGTH];
    for (size_t i = 0; i < 65; ++i) {
        signature[2 * i] = uint8_t(tfStgSignature[i]);
        signature[2 * i + 1] = uint8_t(tfStgSignature[i] >> 8);
    }
    return writeU32(sink, TF_STG_SIGNATURE_LENGTH) && sink(signature, sizeof signature) &&
           writeStorage(root, root->kind(), sink) && writeU32(sink, TF_STG_END_MARKER);
}

HRESULT tfStgReadLayout(TFStgStorage* root, TFStgSource& source) {
    try {
        LayoutReader in(source, true);
        const uint32_t length = in.u32();
        if (length == TF_STG_SIGNATURE_LENGTH) {
            uint8_t signature[TF_STG_SIGNATURE_LENGTH];
            in.bytes(signature, sizeof signature);
            for (size_t i = 0; i < 65; ++i)
                if (signature[2 * i] != uint8_t(tfStgSignature[i]) || signature[2 * i + 1] != uint8_t(tfStgSignature[i] >> 8))
                    return E_FAIL;
        } else if (length == TF_STG_OLD_SIGNATURE_LENGTH) {
            uint8_t signature[TF_STG_OLD_SIGNATURE_LENGTH];
            in.bytes(signature, sizeof signature);
            in.setWide(false);
        } else {
            return E_FAIL;
        }
        readTree(in, root);
        return S_OK;
    } catch (const LayoutReader::Malformed&) {
    } catch (const std::bad_alloc&) {
    }
    return E_FAIL;
}
