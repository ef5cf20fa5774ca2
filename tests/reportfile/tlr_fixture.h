// Reports with rows in each buffer for the report file tests, streams read back as
// bytes, and the independent listers of storage files.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "platform/storage.h"

struct TFReportRecord;
class TFDataBuffer;

// The columns every fixture report has: n long (key), s char(20), x number, d date,
// m decimal(2); a string retrieval argument "k".
extern const char16_t* const kFixtureTable;

class FixtureReport {
public:
    explicit FixtureReport(const std::u16string& table = kFixtureTable);
    ~FixtureReport();
    FixtureReport(const FixtureReport&) = delete;
    FixtureReport& operator=(const FixtureReport&) = delete;

    TFReportRecord* get() const { return record_; }
    TFDataBuffer* buffer(int kind) const;
    // Appends a row to the buffer of a kind with the values of its number (for the
    // columns of the fixture's types: long, char, number, date, decimal).
    void addRow(int kind, int32_t number);
    // Three primary rows (the second's s changed from its retrieved value), one filtered
    // and one deleted, all retrieved, and the argument "k" kept as "key".
    void fillStandard();
    // Forgets the record (the test freed it or handed it on).
    TFReportRecord* release();

private:
    TFReportRecord* record_ = nullptr;
};

// What a buffer holds, row by row, as text: status, identifier, the values and the
// kept originals.
std::string describeRows(TFReportRecord* record, int kind, bool withIds = true);

// The bytes of a stream of a storage (path of names joined by "/"); empty when absent.
std::vector<uint8_t> streamBytes(IStorage* storage, const std::u16string& path);
// Writes a stream (made or replaced) into the storage.
void putStream(IStorage* storage, const std::u16string& name, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> fileBytes(const std::filesystem::path& path);
// The output of a command with its exit status ("(exit)" appended on failure).
std::string runCommand(const std::string& command);
// The element lines (no root line, no sizes or bytes) the own-layout or compound
// lister prints for a file.
std::vector<std::string> listElements(const std::filesystem::path& path, bool compound);
// The report's definition text as the engine writes it.
std::u16string definitionText(TFReportRecord* record);
// A scratch directory of the test.
std::filesystem::path scratchDir(const std::string& name);
std::u16string u16(const std::filesystem::path& path);

uint32_t u32At(const std::vector<uint8_t>& bytes, size_t at);
uint16_t u16At(const std::vector<uint8_t>& bytes, size_t at);
