/*
 * The layout of a report file: the names of its storages and streams, the version
 * numbers it carries and the 12-byte header of its data streams. A report file is a
 * structured storage (a platform compound file or the engine's own layout) whose root
 * holds the definition ("source" text, "object" image), the rows of the three buffers
 * with their original values, the library of child definitions and the OLE data.
 */
#pragma once
#include <cstdint>
#include <string>

// Entries of the root storage.
inline constexpr char16_t TF_TLR_FSINFO[] = u"FSInfo";
inline constexpr char16_t TF_TLR_SOURCE[] = u"source";
inline constexpr char16_t TF_TLR_OBJECT[] = u"object";
inline constexpr char16_t TF_TLR_RSM[] = u"RSM";
inline constexpr char16_t TF_TLR_OLE[] = u"olestg";
inline constexpr char16_t TF_TLR_CHILDREN[] = u"tfstg";
inline constexpr char16_t TF_TLR_LOOKUP[] = u"tflookup";
inline constexpr char16_t TF_TLR_DATA[] = u"data";
inline constexpr char16_t TF_TLR_NEST[] = u"neststg";

// The streams of each buffer kind (0 primary, 1 delete, 2 filter).
struct TFTLRBufferNames {
    const char16_t* data;
    const char16_t* nest;
    const char16_t* originals;
};
inline constexpr TFTLRBufferNames TF_TLR_BUFFER_NAMES[3] = {
    {u"data", u"neststg", u"original_data"},
    {u"data_deleted", u"nestdata_deleted", u"original_data_deleted"},
    {u"data_filtered", u"nestdata_filtered", u"original_data_filtered"},
};

// Versions as written.
constexpr uint16_t TF_TLR_INFO_VERSION = 110;
constexpr uint32_t TF_TLR_DATA_VERSION = 110;
// "FSInfo": u16 size, u16 version, the report name in 64 UTF-16 units.
constexpr uint32_t TF_TLR_INFO_SIZE = 132;
constexpr uint32_t TF_TLR_INFO_NAME_UNITS = 64;

// Data stream headers: "DAT", three version digits, the byte-order byte, the
// argument-list flag, the u32 column count.
constexpr uint32_t TF_TLR_HEADER_SIZE = 12;
// Column records: the long form (530 bytes, a name of 262 units) and the short one
// (88 bytes, 41 units); in the ANSI form 268 and 47 bytes of 8-bit names.
constexpr uint32_t TF_TLR_LONG_NAME_UNITS = 262;
constexpr uint32_t TF_TLR_SHORT_NAME_UNITS = 41;
// Row headers of a full state: u16 status and four u32 words.
constexpr uint32_t TF_TLR_ROW_HEADER_SIZE = 18;
// Item lengths that are no length.
constexpr uint32_t TF_TLR_NULL_ITEM = 0xFFFFFFFF;
constexpr uint32_t TF_TLR_NULL_ORIGINAL = 0xFFFFFFFE;
// Column 0 holds no column: its record is empty, 26 bytes long, of type 17.
constexpr uint32_t TF_TLR_COLUMN0_LENGTH = 26;
constexpr uint8_t TF_TLR_COLUMN0_TYPE = 17;

// Child lookup entries: the name in 42 units (84 bytes; 42 bytes in the ANSI form) and
// the child's u16 number.
constexpr uint32_t TF_TLR_LOOKUP_NAME_UNITS = 42;
constexpr uint32_t TF_TLR_LOOKUP_ENTRY_SIZE = 86;
constexpr uint32_t TF_TLR_ANSI_LOOKUP_ENTRY_SIZE = 44;

// The version a 12-byte header spells at bytes 3 to 6 (digits up to the first byte
// that is none); -1 when it has no digit.
int32_t tfTLRHeaderVersion(const uint8_t* header);
// Whether column records of the data version are long ones.
inline bool tfTLRLongColumnRecords(int32_t version) { return version >= 81 || version == 61 || version == 71; }

// The name with "_" and the number after it ("source_3").
std::u16string tfTLRNumbered(const char16_t* base, uint32_t number);
