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
#include "graph/engine/save_as_record.h"
#include "host/db/data_writer_sql.h"
#include "host/shr/data_writer.h"
#include "host/shr/datetime.h"
#include "platform/prompt.h"

namespace {

BGRSaveAsDialogCall placedDialog = nullptr;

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

// Asks for the file in the graph's save dialog: 0 when one was chosen, 1 when the
// person cancelled, -1 when the dialog failed or is not part of the program.
int32_t askForFile(BGRGraph* g, BGRSaveAsRecord& record) {
    if (!placedDialog) {
        PFPrompt box;
        box.owner = g->window;
        box.title = u"Save Graph Data As";
        box.text = u"The graph's save dialog is not part of this program: name the file to save into.";
        box.style = MB_OK | MB_ICONHAND | MB_TASKMODAL;
        pfPrompt(box);
        return -1;
    }
    const int32_t answer = placedDialog(g->window, record);
    return answer == 0 ? 0 : answer > 0 ? 1 : -1;
}

int32_t writeData(BGRGraph* g, const BGRSaveAsRecord& record) {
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
    if (!zvshrDataWriterOpen(writer.get(), record.heap, record.group, name.c_str(), uint32_t(rows), kColumns, flags,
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

void bgrPlaceSaveAsDialog(BGRSaveAsDialogCall call) { placedDialog = call; }

BGRSaveAsDialogCall bgrSaveAsDialog() { return placedDialog; }

TF_EXPORT int32_t BGR_SaveAs(BGRGraph* g, const char16_t* name, int32_t type, int32_t headings, int32_t encoding) {
    if (!g) return -1;
    return bgrGuard(-1, [&] {
        BGRSaveAsRecord record;
        record.heap = g->heap;
        record.group = g->group;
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
