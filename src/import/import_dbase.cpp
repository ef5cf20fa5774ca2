/*
 * The dBase importer (see import_dbase.h).
 */
#include "import/import_dbase.h"

#include <algorithm>

#include "host/shr/file.h"
#include "host/shr/regional.h"
#include "host/shr/text_file.h"

namespace {

// Reads dBase tables by turning the header into a list of fields with offsets and then loading one
// record at a time into recordBytes_. Open picks the header reader by the version byte, which
// leaves the file at the first record, and SkipToStartRow loads the starting one. NextField walks
// the field list over the loaded record and NextLine replaces the record, so a text must be taken
// before moving on. The header checks are what keep the later field reads inside the record
// buffer.
constexpr unsigned char kDescriptorEnd = 0x0D;
constexpr unsigned char kDataEnd = 0x1A;
constexpr unsigned char kDeleted = '*';
constexpr size_t kHeader3Size = 32;
constexpr size_t kDescriptor3Size = 32;
constexpr size_t kDescriptor2Size = 16;
constexpr size_t kDescriptor2Slots = 32;

// Bytes 0x21 0x01 give 0x0121 = 289. The result is signed, so lengths from 0x8000 up come out
// negative and are rejected by the header readers.
int16_t le16(const unsigned char* p) { return int16_t(uint16_t(p[0] | (p[1] << 8))); }

}  // namespace

TFImportDataDBF::TFImportDataDBF(TFReportRecord* record, const TFImportOptions& options)
    : TFImportData(record, options) {
    format_ = TF_IMPORT_DBASE;
}

// Must happen here, before the base destructor frees the heap or group the file was opened on. The
// qualified name makes plain that no further override is called.
TFImportDataDBF::~TFImportDataDBF() { TFImportDataDBF::Close(); }

int TFImportDataDBF::numberForm() const { return 1; }

// A partial read counts as failure.
bool TFImportDataDBF::readBytes(void* data, size_t count) { return zvshrFileRead(file_, data, count) == count; }

int TFImportDataDBF::Open() {
    if (startColumn_ > endColumn_ || startRow_ > endRow_) return TF_IMPORT_BAD_RANGE;
    dateOrder_ = zvshrGetIntlInt(nullptr, u"iDate", 0);
    file_ = source_ ? zvshrFileOpen(heap_, group_, source_) : nullptr;
    if (!file_) return TF_IMPORT_NO_FILE;
    unsigned char version = 0;
    // The version byte is consumed here, so index 0 of the header readers' rest buffer is file
    // offset 1.
    int answer = !readBytes(&version, 1)                ? TF_IMPORT_DAMAGED
                 : version == 2                         ? readHeader2()
                 : version == 3 || version == 0x83      ? readHeader3()
                                                        : TF_IMPORT_BAD_VERSION;
    if (!answer) answer = SkipToStartRow();
    // Import does not call Close after a failed Open, so the file is released here.
    if (answer) Close();
    return answer;
}

// The header has a fixed size: 1 version byte, 7 more, 32 slots of 16 bytes and 1 closing byte,
// 521 in all.
int TFImportDataDBF::readHeader2() {
    unsigned char rest[7];
    if (!readBytes(rest, sizeof rest)) return TF_IMPORT_DAMAGED;
    recordLength_ = le16(rest + 5);   // file offset 6
    if (recordLength_ < 1) return TF_IMPORT_DAMAGED;
    // Offset 0 is the deletion byte. Fields of 10 and 5 bytes get offsets 1 and 11 and leave
    // offset at 16, so the record must be at least 16 bytes long.
    uint32_t offset = 1;
    bool ended = false;
    for (size_t slot = 0; slot < kDescriptor2Slots; ++slot) {
        unsigned char d[kDescriptor2Size];
        if (!readBytes(d, sizeof d)) return TF_IMPORT_DAMAGED;
        if (ended || d[0] == kDescriptorEnd) {
            // The unused slots are still read, to bring the file to the first record.
            ended = true;
            continue;
        }
        fields_.push_back({char(d[11]), d[12], offset, d[15]});
        offset += d[12];
    }
    unsigned char ignored;
    if (!readBytes(&ignored, 1)) return TF_IMPORT_DAMAGED;
    // Keeps fieldText from reading past recordBytes_.
    if (offset > uint32_t(recordLength_)) return TF_IMPORT_DAMAGED;
    recordBytes_.assign(size_t(recordLength_), 0);
    return 0;
}

// The descriptor count is not fixed here; the end byte closes the list. With two fields a header
// length of 97 fits exactly: 32 + 2 * 32 + 1.
int TFImportDataDBF::readHeader3() {
    unsigned char rest[kHeader3Size - 1];
    if (!readBytes(rest, sizeof rest)) return TF_IMPORT_DAMAGED;
    const int32_t headerLength = le16(rest + 7);   // file offset 8
    recordLength_ = le16(rest + 9);                // file offset 10
    if (recordLength_ < 1) return TF_IMPORT_DAMAGED;
    size_t consumed = kHeader3Size;
    uint32_t offset = 1;
    for (;;) {
        // Every descriptor and the end byte lie within the header length.
        if (consumed + 1 > size_t(headerLength < 0 ? 0 : headerLength)) return TF_IMPORT_DAMAGED;
        unsigned char d[kDescriptor3Size];
        // One byte is read first, because the end mark is a single byte and not a whole
        // descriptor.
        if (!readBytes(d, 1)) return TF_IMPORT_DAMAGED;
        ++consumed;
        if (d[0] == kDescriptorEnd) break;
        if (consumed + kDescriptor3Size - 1 > size_t(headerLength)) return TF_IMPORT_DAMAGED;
        if (!readBytes(d + 1, kDescriptor3Size - 1)) return TF_IMPORT_DAMAGED;
        consumed += kDescriptor3Size - 1;
        fields_.push_back({char(d[11]), d[16], offset, d[17]});
        offset += d[16];
    }
    if (offset > uint32_t(recordLength_)) return TF_IMPORT_DAMAGED;
    recordBytes_.assign(size_t(recordLength_), 0);
    // The rest of the header is read away a record length at a time.
    size_t left = size_t(headerLength) - consumed;
    while (left > 0) {
        size_t piece = std::min(left, recordBytes_.size());
        if (!readBytes(recordBytes_.data(), piece)) return TF_IMPORT_DAMAGED;
        left -= piece;
    }
    return 0;
}

// May be called repeatedly: after a failed Open, at the end of Import and again from the
// destructor. Once closed, NextLine answers TF_IMPORT_END.
int TFImportDataDBF::Close() {
    if (file_) {
        zvshrFileClose(file_, false);
        zvshrFileRelease(file_);
        file_ = nullptr;
    }
    fields_.clear();
    recordBytes_.clear();
    return 0;
}

int TFImportDataDBF::NextLine() {
    if (!file_) return TF_IMPORT_END;
    for (;;) {
        size_t got = zvshrFileRead(file_, recordBytes_.data(), recordBytes_.size());
        // A file may also stop without an end byte.
        if (got == 0) return TF_IMPORT_END;
        // The end byte where a record would start ends the data, whatever follows it.
        if (recordBytes_[0] == kDataEnd) return TF_IMPORT_END;
        // Tested after the end byte, since a lone 0x1A is itself a short read: with 20-byte
        // records it gives got = 1 and must mean the end, not damage.
        if (got < recordBytes_.size()) return TF_IMPORT_DAMAGED;
        // Deleted records are passed over without being counted, so start and end rows number the
        // remaining ones.
        if (recordBytes_[0] == kDeleted) continue;
        currentField_ = 0;
        return 0;
    }
}

int TFImportDataDBF::SkipToStartRow() {
    // No record is loaded after the header, so even start row 1 needs one read; start row 3 needs
    // three.
    int answer = NextLine();
    for (int32_t i = 1; !answer && i < startRow_; ++i) answer = NextLine();
    return answer;
}

std::u16string TFImportDataDBF::fieldText(const Field& field) const {
    const char* bytes = reinterpret_cast<const char*>(recordBytes_.data()) + field.offset;
    switch (field.type) {
    case 'C': case 'L': case 'N': {
        // Just trailing blanks go; a number padded on the left keeps its leading ones.
        size_t length = field.length;
        while (length > 0 && bytes[length - 1] == ' ') --length;
        return zvshrAnsiToUtf16(bytes, length);
    }
    case 'D': {
        if (field.length < 8) return {};
        std::u16string d = zvshrAnsiToUtf16(bytes, 8);
        std::u16string year = d.substr(0, 4), month = d.substr(4, 2), day = d.substr(6, 2);
        // A blank year means no date, while a blank month or day becomes 01. "199805  " gives
        // 05/01/1998 in order 0, 01/05/1998 in order 1 and 1998/05/01 in order 2.
        if (year == u"    ") return {};
        if (month == u"  ") month = u"01";
        if (day == u"  ") day = u"01";
        if (dateOrder_ == 1) return day + u"/" + month + u"/" + year;
        if (dateOrder_ == 2) return year + u"/" + month + u"/" + day;
        return month + u"/" + day + u"/" + year;
    }
    // An unsupported type still takes its place in the line, so the fields after it stay in their
    // columns.
    default: return {};
    }
}

// Never answers TF_IMPORT_NO_TEXT, so the import loop ends a record by its end column or by
// running out of report columns. A null argument just steps over the field.
int TFImportDataDBF::NextField(char16_t** text) {
    const Field* field = currentField_ < fields_.size() ? &fields_[currentField_] : nullptr;
    if (field) ++currentField_;
    if (!text) return 0;
    std::u16string value = field ? fieldText(*field) : std::u16string();
    *text = heapCopy(value.data(), value.size());
    return 0;
}
