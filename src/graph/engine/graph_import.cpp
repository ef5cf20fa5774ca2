/*
 * BGR_Import: the rows of a file, a text or the clipboard poured into a graph, each
 * row a series name, a category and a value, through the importer its kind word
 * names (row_source.h).
 */
#include <climits>
#include <cstdint>
#include <string>

#include "base/missing_layer.h"
#include "bgr_graph.h"
#include "graph/engine/export_guard.h"
#include "graph/engine/graph.h"
#include "graph/engine/row_source.h"
#include "platform/cursor.h"

namespace {

const BGRRowSourceCalls* placed = nullptr;

constexpr int32_t kNoImporter = -3;
constexpr int32_t kBadExtension = -8;
constexpr int32_t kBadValue = -2;
constexpr int32_t kNotPlaced = -4;
constexpr int32_t kNoMoreData = -1;

enum : uint16_t {
    kByExtension = 0x0004,
    kFileOfFormat = 0x0008,
    kTabFormat = 0x0100,
    kDbaseFormat = 0x0200,
    kXmlFormat = 0x0400,
    kCsvFormat = 0x0800,
};

constexpr char16_t kEndOfFile = 0x1A;

// The wait cursor for the import, the previous cursor and count given back on
// every road out.
class WaitCursor {
public:
    WaitCursor() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) { ShowCursor(TRUE); }
    ~WaitCursor() {
        ShowCursor(FALSE);
        SetCursor(previous_);
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR previous_;
};

// The importer of the kind word, which a file typed by its extension rewrites
// with that file's format; kNoImporter or kBadExtension when there is none.
int32_t chooseImporter(uint16_t& kind, const char16_t* name, BGRImporter& importer) {
    const uint16_t format = kind & 0xFF00;
    if (format & kTabFormat) return importer = BGRImporter::Text, 0;
    if (format & kXmlFormat) return importer = BGRImporter::Xml, 0;
    if (format & kDbaseFormat) return importer = BGRImporter::Dbase, 0;
    if (format & kCsvFormat) return importer = BGRImporter::Text, 0;
    if (kind == 1 || kind == 2 || kind == 8) return importer = BGRImporter::Text, 0;
    if (kind != kByExtension) return kNoImporter;
    switch (bgrRowSourceCalls().formatByExtension(name)) {
    case kTabFormat: kind = kFileOfFormat | kTabFormat, importer = BGRImporter::Text; return 0;
    case kDbaseFormat: kind = kFileOfFormat | kDbaseFormat, importer = BGRImporter::Dbase; return 0;
    case kXmlFormat: kind = kFileOfFormat | kXmlFormat, importer = BGRImporter::Xml; return 0;
    case kCsvFormat: kind = kFileOfFormat | kCsvFormat, importer = BGRImporter::Text; return 0;
    default: return kBadExtension;
    }
}

// Places one row: its series (made when new), category and value. 0, or the
// failure's answer.
int32_t placeRow(BGRGraph* g, const std::u16string& seriesName, const std::u16string& categoryText,
                 const std::u16string& valueText) {
    const int32_t s = g->CreateSeries(seriesName.c_str(), g->SeriesCount() + 1);
    BGRSeries* series = s > 0 ? g->SeriesAt(s) : nullptr;
    if (!series) return kNotPlaced;
    BGRValue* category = nullptr;
    if (BGRValue::FromText(*series, series->itemText, categoryText.c_str(), &category, g->categoryAxis->dataType) != 0)
        return kBadValue;
    BGRValue* value = nullptr;
    if (BGRValue::FromText(*series, series->itemText, valueText.c_str(), &value, g->valueAxis->dataType) != 0) {
        bgrDestroy(category);
        return kBadValue;
    }
    if (!g->AcceptDataType(1, category->Type()) || !g->AcceptDataType(2, value->Type())) {
        bgrDestroy(category);
        bgrDestroy(value);
        return kBadValue;
    }
    // The series takes the value; the category is copied where it is kept.
    const int32_t placedAt = series->PlaceItem(0, category, value, false);
    bgrDestroy(category);
    return placedAt < 0 ? kNotPlaced : 0;
}

int32_t importRows(BGRGraph* g, BGRImportDescriptor* d) {
    d->set = 1;
    d->lastColumn = int16_t(d->firstColumn > 1 ? d->firstColumn + 2 : 3);
    uint16_t kind = d->kind;
    BGRImporter importer = BGRImporter::Text;
    if (const int32_t refused = chooseImporter(kind, d->text, importer)) return refused;
    d->kind = kind;

    BGRRowRequest request;
    request.source = d->text;
    request.kind = kind;
    request.firstRow = d->firstRow < 1 ? 1 : d->firstRow;
    request.lastRow = d->lastRow;
    request.firstColumn = d->firstColumn;
    request.lastColumn = d->lastColumn;
    std::unique_ptr<BGRRowSource> source = bgrRowSourceCalls().make(importer, request);
    if (!source) return kNoImporter;
    if (const int opened = source->Open()) {
        source->Close();
        return opened;
    }
    // Counted wide: a last row of "all" less a start of 1 fills 32 bits.
    const int64_t rows = int64_t(source->EndRow()) - int64_t(source->StartRow()) + 1;
    int32_t taken = 0;
    int32_t failure = 0;
    std::u16string seriesName, categoryText, valueText;
    for (int64_t row = 0; row < rows && !failure; ++row) {
        if ((failure = source->SkipToStartColumn()) || (failure = source->ReadField(seriesName))) break;
        // An end-of-file mark ends the rows; those placed before it count.
        if (!seriesName.empty() && seriesName[0] == kEndOfFile) break;
        if ((failure = source->ReadField(categoryText)) || (failure = source->ReadField(valueText))) break;
        if ((failure = placeRow(g, seriesName, categoryText, valueText))) break;
        ++taken;
        if (const int next = source->NextRow()) {
            if (next != kNoMoreData) failure = next;
            break;
        }
    }
    source->Close();
    if (taken > 0) g->MarkChanged();
    return failure && failure != kNoMoreData ? failure : taken;
}

}  // namespace

void bgrPlaceRowSourceCalls(const BGRRowSourceCalls* calls) { placed = calls; }

const BGRRowSourceCalls& bgrRowSourceCalls() { return *tfPlacedCall(placed, "the importers of graph data"); }

TF_EXPORT int32_t BGR_Import(BGRGraph* g, BGRImportDescriptor* d) {
    if (!g || !d) return kNoImporter;
    WaitCursor wait;
    return bgrGuard(kNotPlaced, [&] { return importRows(g, d); });
}
