/*
 * The rows a graph import reads: three fields a row (series, category, value) from a
 * file, a text or the clipboard. The importers live in the import layer above the
 * graphs, which places its maker here when the engine is loaded.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

class BGRRowSource {
public:
    virtual ~BGRRowSource() = default;
    // Opens the source and skips to the start row: 0, or a negative answer.
    virtual int Open() = 0;
    virtual int Close() = 0;
    // The first and last rows to read, from 1; the last INT32_MAX for all.
    virtual int32_t StartRow() const = 0;
    virtual int32_t EndRow() const = 0;
    // Reads away the fields before the start column: 0, or a negative answer.
    virtual int SkipToStartColumn() = 0;
    // The next field of the row: 0, or a negative answer.
    virtual int ReadField(std::u16string& text) = 0;
    // Moves to the next row: 0, or -1 when none follows.
    virtual int NextRow() = 0;
};

enum class BGRImporter { Text, Dbase, Xml };

// What a graph import reads: the kind word's source and format bits, the text (a
// file name or the data), the rows and the columns.
struct BGRRowRequest {
    const char16_t* source = nullptr;
    uint16_t kind = 0;
    int32_t firstRow = 1;
    int32_t lastRow = 0;
    int32_t firstColumn = 1;
    int32_t lastColumn = 3;
};

struct BGRRowSourceCalls {
    // The importer of the kind over the request, on an allocator of its own.
    std::unique_ptr<BGRRowSource> (*make)(BGRImporter importer, const BGRRowRequest& request);
    // The format bits of a file name's extension (".txt", ".csv", ".dbf", ".xml" in
    // any case); 0 for another extension or none.
    uint16_t (*formatByExtension)(const char16_t* path);
};

void bgrPlaceRowSourceCalls(const BGRRowSourceCalls* calls);
// The placed calls; the program stops, naming the importers, when none were placed.
const BGRRowSourceCalls& bgrRowSourceCalls();
