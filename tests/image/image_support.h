/*
 * Helpers of the compiled-image tests: compiling and writing definitions, saving a
 * report's image with the kind of every block, asking a report every property, and
 * the tool that rewrites an image in the other byte order by the image's own field
 * tables (every numeric field of every block, the count and the lengths reversed).
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "definition/image_layout.h"

struct TFReportRecord;

namespace imagetest {

// The UTF-16 text of a UTF-8 file.
std::u16string readDefinition(const std::string& path);

// A compiled report, freed when the holder goes; null with the error text kept when
// the text does not compile.
class Report {
public:
    explicit Report(const std::u16string& text);
    explicit Report(TFReportRecord* record) : record_(record) {}
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
    TFReportRecord* get() const { return record_; }
    TFReportRecord* operator->() const { return record_; }
    const std::string& error() const { return error_; }

private:
    TFReportRecord* record_ = nullptr;
    std::string error_;
};

// The definition text the report writes.
std::u16string written(TFReportRecord* record);

// The answer of the report to "tabulaform.NAME" for every report property but the
// heap statistics.
std::vector<std::u16string> describeAll(TFReportRecord* record);

// The report's image and the kind of each of its blocks (index 0 is block 1).
struct SavedImage {
    std::vector<uint8_t> bytes;
    std::vector<TFImageBlockKind> kinds;
};
SavedImage saveImage(TFReportRecord* record);

// Where block `number` (from 1) of an image starts and how long it is.
struct BlockAt {
    size_t offset;
    uint32_t size;
};
BlockAt findBlock(const std::vector<uint8_t>& image, uint32_t number);

// The image rewritten in the other byte order, its binary blocks too.
std::vector<uint8_t> inOtherByteOrder(const SavedImage& image);

} // namespace imagetest
