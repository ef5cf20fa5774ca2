// Reports with rows in each buffer for the report file tests (see tlr_fixture.h).
#include "tests/reportfile/tlr_fixture.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "base/text_buffer.h"
#include "host/shr/wstr.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/kept_arguments.h"
#include "rows/row_cells.h"
#include "rows/table_rows.h"
#include "rows/value_text.h"
#include "tabulaform.h"

namespace fs = std::filesystem;

// One column for each value type that addRow fills: long, char, number, date and decimal, numbered
// 1 to 5 in this order. fillStandard relies on the text being column 2. The closing parenthesis
// must stay the last character, because a test inserts a table option just before it.
const char16_t* const kFixtureTable =
    u"table(column=(type=long name=n dbname=\"t.n\" key=yes) column=(type=char(20) name=s dbname=\"t.s\" update=yes)"
    u" column=(type=number name=x dbname=\"t.x\") column=(type=date name=d dbname=\"t.d\")"
    u" column=(type=decimal(2) name=m dbname=\"t.m\") retrieve=\"select n, s, x, d, m from t where s = :k\""
    u" update=\"t\" arguments=((\"k\", string)))";

FixtureReport::FixtureReport(const std::u16string& table) {
    const std::u16string text = u"release 11;\r\ndetail(height=20)\r\n" + table;
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    record_ = tfCompile(text.c_str(), error, nullptr, 0);
    // EXPECT and not ASSERT, since a constructor cannot use the return statement inside ASSERT.
    // The compiler's message is shown on failure, and the record stays null.
    EXPECT_NE(record_, nullptr) << zvshrUtf16ToUtf8(error);
    if (record_) tfTableRowsOf(record_);
}

FixtureReport::~FixtureReport() {
    // The record is null after a failed compile or after release, and then there is nothing to
    // free.
    if (record_) tfFree(record_);
}

// Hands the record to the caller, who must free it with tfFree. The fixture's other methods read
// the record, so they must not be called afterwards.
TFReportRecord* FixtureReport::release() {
    TFReportRecord* r = record_;
    record_ = nullptr;
    return r;
}

// Kinds are 0 for primary, 1 for deleted and 2 for filtered rows; the deleted buffer is reached
// through its own function.
TFDataBuffer* FixtureReport::buffer(int kind) const {
    if (kind == 1) return tfDeleteBufferOf(record_->table);
    return tfBufferByKind(record_->table, kind);
}

// Appends a row whose values all follow from the number, so a test can predict them: 2 gives "row
// 2", 3, 2002-03-03 and 2.25.
void FixtureReport::addRow(int kind, int32_t number) {
    TFDataBuffer* b = buffer(kind);
    const uint32_t index = b->rowCount();
    b->MakeRowAt(index);
    const std::u16string text = u"row " + zvshrUtf8ToUtf16(std::to_string(number));
    const double x = number * 1.5;
    TFDateTime d{};
    // The remainders keep every month within 1 to 12 and every day within 1 to 28, valid in any
    // month: 12 gives month 1 and day 13.
    zvshrDateTimeMake(&d, 2000 + number, 1 + number % 12, 1 + number % 28, 0, 0, 0, 0);
    TFDecimal m{};
    zvshrDecimalFromText(&m, (zvshrUtf8ToUtf16(std::to_string(number)) + u".25").c_str());
    const TFTableBlock* table = record_->table;
    // Starts at 1 because column 0 is not a declared column. Columns are filled by type, not
    // position, so a test may pass a table of its own; other types keep what MakeRowAt gave them.
    for (uint32_t c = 1; c < table->descriptorCount; ++c) {
        switch (table->columns[c].type) {
        case 12: b->PutItem(index, c, &number); break;
        case 1: b->PutItem(index, c, text.c_str()); break;
        case 2: b->PutItem(index, c, &x); break;
        case 4: b->PutItem(index, c, &d); break;
        case 10: b->PutItem(index, c, &m); break;
        default: break;
        }
    }
}

// Three primary rows, one filtered and one deleted, with numbers 1 to 5 used once each so that a
// row found in the wrong buffer is recognised.
void FixtureReport::fillStandard() {
    for (int32_t n : {1, 2, 3}) addRow(0, n);
    addRow(2, 4);
    addRow(1, 5);
    // The second row's text changes after its retrieval: its original is kept.
    buffer(0)->PutItemTracked(1, 2, u"changed");
    const TFKeptArgument key{1, 0xFFFF, const_cast<char16_t*>(u"key")};
    tfSetKeptArguments(record_, &key, 1);
}

// Writes each row as its status, its change count after "c", and its values, with an original
// after "was". An unchanged first row begins "[0 c0 1 row 1 1.5". A missing buffer gives an empty
// string, just as one without rows does.
std::string describeRows(TFReportRecord* record, int kind, bool withIds) {
    TFDataBuffer* b = kind == 1 ? tfDeleteBufferOf(record->table) : tfBufferByKind(record->table, kind);
    std::ostringstream out;
    const TFTableBlock* table = record->table;
    for (uint32_t r = 0; b && r < b->rowCount(); ++r) {
        const TFRow* row = b->row(r);
        // The status is in hexadecimal; the stream keeps that setting, so it must go back to
        // decimal before the numbers that follow.
        out << "[" << std::hex << row->trailer.status << std::dec;
        if (withIds) out << " id " << row->trailer.id;
        out << " c" << tfRowChangeCount(b->cells(), row);
        for (uint32_t c = 1; c < table->descriptorCount; ++c) {
            for (bool original : {false, true}) {
                if (original && !tfRowHasOriginal(b->cells(), row, c)) continue;
                out << (original ? " was " : " ");
                // Null is settled before the value is fetched, so the early continue skips no
                // release. Each value fetched below is given back by ReleaseItem once it has been
                // printed.
                if (b->IsItemNull(r, c, original)) {
                    out << "null";
                    continue;
                }
                const void* v = b->GetItemOriginal(r, c, original);
                const uint8_t type = table->columns[c].type;
                switch (type) {
                case 1: out << zvshrUtf16ToUtf8(static_cast<const char16_t*>(v)); break;
                case 2: out << *static_cast<const double*>(v); break;
                case 4: {
                    char16_t text[64];
                    zvshrDateTimeToText(static_cast<const TFDateTime*>(v), text, 64);
                    out << zvshrUtf16ToUtf8(text);
                    break;
                }
                case 10: {
                    char16_t text[ZV_DECIMAL_TEXT_CAPACITY];
                    zvshrDecimalToText(text, ZV_DECIMAL_TEXT_CAPACITY, static_cast<const TFDecimal*>(v));
                    out << zvshrUtf16ToUtf8(text);
                    break;
                }
                case 12: out << *static_cast<const int32_t*>(v); break;
                default: out << "?";
                }
                b->ReleaseItem(c, v);
            }
        }
        out << "]";
    }
    return out.str();
}

// Follows a path such as "tfstg/tflookup" through its storages to the stream. An element that
// cannot be opened gives the same empty vector as a stream without bytes.
std::vector<uint8_t> streamBytes(IStorage* storage, const std::u16string& path) {
    std::vector<uint8_t> bytes;
    IStorage* at = storage;
    // The extra reference lets the walk release whatever storage it stands on, the caller's
    // included, without taking the caller's own reference away.
    at->lpVtbl->AddRef(at);
    std::u16string rest = path;
    for (size_t slash; (slash = rest.find(u'/')) != std::u16string::npos;) {
        IStorage* next = nullptr;
        const HRESULT hr = at->lpVtbl->OpenStorage(at, rest.substr(0, slash).c_str(), nullptr, 0x10, nullptr, 0, &next);
        at->lpVtbl->Release(at);
        if (hr != S_OK) return bytes;
        at = next;
        rest = rest.substr(slash + 1);
    }
    IStream* stream = nullptr;
    if (at->lpVtbl->OpenStream(at, rest.c_str(), nullptr, 0x10, 0, &stream) == S_OK) {
        uint8_t chunk[4096];
        ULONG read = 0;
        while (stream->lpVtbl->Read(stream, chunk, sizeof chunk, &read) == S_OK && read > 0)
            bytes.insert(bytes.end(), chunk, chunk + read);
        stream->lpVtbl->Release(stream);
    }
    at->lpVtbl->Release(at);
    return bytes;
}

void putStream(IStorage* storage, const std::u16string& name, const std::vector<uint8_t>& bytes) {
    IStream* stream = nullptr;
    // A failed ASSERT leaves this helper alone, not the test that called it. The create bit in
    // 0x1012 replaces a stream that already has the name.
    ASSERT_EQ(storage->lpVtbl->CreateStream(storage, name.c_str(), 0x1012, 0, 0, &stream), S_OK);
    ULONG written = 0;
    stream->lpVtbl->Write(stream, bytes.data(), ULONG(bytes.size()), &written);
    stream->lpVtbl->Release(stream);
}

std::vector<uint8_t> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string runCommand(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    for (size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    // The mark makes a failing command differ from a silent success even when it printed nothing.
    if (pipe && pclose(pipe) != 0) out += "(exit)";
    return out;
}

// Keeps the first two words of each element line, its kind and name, and drops the rest. The root
// line is skipped. Lines of another shape, such as a script's error, are kept whole so that they
// appear in the failed comparison.
std::vector<std::string> listElements(const fs::path& path, bool compound) {
    const std::string tool = compound ? "ole_dump.py" : "stg_dump.py";
    std::istringstream lines(
        runCommand("/usr/bin/python3 " TF_SOURCE_DIR "/tests/tools/" + tool + " '" + path.string() + "' 2>&1"));
    std::vector<std::string> out;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("root ", 0) == 0) continue;
        std::istringstream words(line);
        std::string kind, name;
        words >> kind >> name;
        out.push_back(kind == "stream" || kind == "storage" ? kind + " " + name : line);
    }
    return out;
}

fs::path scratchDir(const std::string& name) {
    const char* base = std::getenv("TEST_TMPDIR");
    // The process id keeps apart the tests that run side by side, each in a process
    // of its own, and the runs of other build trees.
    fs::path dir = fs::path(base ? base : ::testing::TempDir()) /
                   ("reportfile_" + name + "_" + std::to_string(getpid()));
    // Emptied first, so that files left by an earlier run cannot enter a test's directory count.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::u16string u16(const fs::path& path) { return zvshrUtf8ToUtf16(path.string()); }

// The buffer is filled from the record's own heap, so the text is copied out and then freed on
// that same heap.
std::u16string definitionText(TFReportRecord* record) {
    TFTextBuffer text{};
    text.heap = record->heap;
    record->reportObject->WriteSyntax(text);
    std::u16string out = text.text ? text.text : u"";
    zvshrPoolFree(record->heap, text.text);
    return out;
}

// Reads little-endian, whatever the host's order. Each byte is widened before its shift, because a
// byte of 80 or more moved up by 24 would not fit a signed int. The caller must make sure that
// four bytes exist at the offset.
uint32_t u32At(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

uint16_t u16At(const std::vector<uint8_t>& bytes, size_t at) { return uint16_t(bytes[at] | bytes[at + 1] << 8); }
