/*
 * BGR_SaveAs: a graph's data written through the host's table-data writer, one row
 * an item (series label, category or x value, value), the file asked for in the
 * graph's save dialog when none is named.
 */
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "bgr_graph.h"
#include "graph/engine/export_guard.h"
#include "graph/engine/graph.h"
#include "graph/ui/save_as_dialog.h"
#include "host/db/data_writer_sql.h"
#include "host/shr/data_writer.h"
#include "host/shr/datetime.h"

namespace {

constexpr int32_t kClipboardType = 15;
constexpr uint32_t kColumns = 3;
constexpr size_t kMostTextUnits = 255;

struct WriterFree {
    void operator()(ZVDataWriter* w) const { zvshrDataWriterFree(w); }
};

// The writer's column kind of an axis: its data type for numbers and dates, else text.
int32_t columnKind(const BGRAxis* axis) {
    const int32_t type = axis->dataType;
    return type >= kBGRNumber && type <= kBGRTime ? type : ZV_DATA_KIND_TEXT;
}

std::u16string labelOf(BGRSeries* series) {
    return series->Label() ? series->Label()->FormattedText() : std::u16string(series->Name());
}

std::u16string axisLabel(const BGRAxis* axis) { return axis->label ? axis->label->FormattedText() : u""; }

// The item at the position when it holds a value.
BGRItem* presentItem(BGRSeries* series, int32_t position) {
    if (position > series->ItemCount()) return nullptr;
    BGRItem* item = series->ItemAt(position);
    return item && !item->null && item->value ? item : nullptr;
}

// Writes one value by its column's kind: a number, a date-time record, or its
// formatted text of at most 255 characters.
bool writeValue(ZVDataWriter* writer, int32_t kind, BGRValue* value) {
    if (!value) return false;
    if (kind == ZV_DATA_KIND_NUMBER) {
        double number = 0;
        return value->GetDouble(&number) == 0 && zvshrDataWriterWriteValue(writer, &number);
    }
    if (kind != ZV_DATA_KIND_TEXT) {
        TFDateTime record{};
        return value->GetDateTime(&record) == 0 && zvshrDataWriterWriteValue(writer, &record);
    }
    std::u16string text = value->FormattedText();
    if (text.size() > kMostTextUnits) text.resize(kMostTextUnits);
    return zvshrDataWriterWriteValue(writer, text.c_str());
}

// What a save is asked for: the whole file name (however long), the type, the
// headings flag and the encoding.
struct SaveRequest {
    std::u16string name;
    int32_t type = 0;
    int32_t headings = 0;
    int32_t encoding = 0;
};

// Asks for the file in the graph's save dialog, which may change the type, the
// headings and the encoding too: 0 when one was chosen, 1 when the person
// cancelled, -1 when the dialog failed (its memory or a text of it could not be
// had).
int32_t askForFile(BGRGraph* g, SaveRequest& request) {
    auto record = std::make_unique<BGRSaveAsRecord>();
    record->heap = g->heap;
    record->group = g->group;
    record->fileType = request.type;
    record->headers = request.headings;
    record->encoding = request.encoding;
    const int32_t answer =
        BGRSaveAsDialog(g->window, record.get(), BGR_STRING_SAVE_AS_TITLE, BGR_STRING_SAVE_AS_FILTER);
    if (answer == -1) return 1;   // cancelled
    if (answer != 0) return -1;
    request.name = record->fileName;
    request.type = record->fileType;
    request.headings = record->headers;
    request.encoding = record->encoding;
    return 0;
}

int32_t writeData(BGRGraph* g, const SaveRequest& record) {
    std::unique_ptr<ZVDataWriter, WriterFree> writer(zvshrDataWriterCreate(record.type));
    if (!writer) return -1;
    if (record.type == ZV_DATA_SQL) zvshrDbiServeDataWriter(writer.get(), nullptr);
    uint32_t flags = record.headings ? uint32_t(ZV_DATA_HEADINGS) : 0;
    const int32_t t = record.type;
    if (t == ZV_DATA_TAB_TEXT || t == ZV_DATA_CSV || t == ZV_DATA_DIF || t == ZV_DATA_SQL)
        flags |= ZV_DATA_REQUEST_ENCODING;

    // The rows that will be written, counted in full: present items that are not null.
    const int32_t positions = g->MaxItemCount();
    uint64_t rows = 0;
    size_t widest = 0;
    for (int32_t s = 1; s <= g->SeriesCount(); ++s) {
        BGRSeries* series = g->SeriesAt(s);
        widest = std::max(widest, labelOf(series).size());
        for (int32_t i = 1; i <= positions; ++i)
            if (presentItem(series, i)) ++rows;
    }
    if (rows > UINT32_MAX) return -1;
    const std::u16string name = record.name;
    if (!zvshrDataWriterOpen(writer.get(), g->heap, g->group, name.c_str(), uint32_t(rows), kColumns, flags,
                             record.encoding))
        return -1;
    const int32_t categoryKind = columnKind(g->categoryAxis);
    const int32_t valueKind = columnKind(g->valueAxis);
    bool ok = zvshrDataWriterAddColumn(writer.get(), axisLabel(g->seriesAxis).c_str(),
                                       uint32_t(uint16_t(widest + 1)), ZV_DATA_KIND_TEXT) &&
              zvshrDataWriterAddColumn(writer.get(), axisLabel(g->categoryAxis).c_str(), 255, categoryKind) &&
              zvshrDataWriterAddColumn(writer.get(), axisLabel(g->valueAxis).c_str(), 255, valueKind);
    const bool scatter = g->baseType == kBGRScatter;
    for (int32_t s = 1; ok && s <= g->SeriesCount(); ++s) {
        BGRSeries* series = g->SeriesAt(s);
        const std::u16string label = labelOf(series);
        for (int32_t i = 1; ok && i <= positions; ++i) {
            BGRItem* item = presentItem(series, i);
            if (!item) continue;
            BGRValue* category = scatter ? item->x : g->categories->At(i);
            ok = zvshrDataWriterWriteValue(writer.get(), label.c_str()) &&
                 writeValue(writer.get(), categoryKind, category) && writeValue(writer.get(), valueKind, item->value);
        }
    }
    // The close completes the file only after every cell was written.
    ok = zvshrDataWriterClose(writer.get()) && ok;
    return ok ? 1 : -1;
}

}  // namespace

TF_EXPORT int32_t BGR_SaveAs(BGRGraph* g, const char16_t* name, int32_t type, int32_t headings, int32_t encoding) {
    if (!g) return -1;
    return bgrGuard(-1, [&] {
        SaveRequest record;
        if (name) record.name = name;
        record.type = int16_t(type);
        record.headings = (headings & 0x8000) ? 1 : 0;
        record.encoding = int16_t(encoding);
        if (record.type != kClipboardType && record.name.empty()) {
            const int32_t asked = askForFile(g, record);
            if (asked != 0) return asked;
        }
        return writeData(g, record);
    });
}
