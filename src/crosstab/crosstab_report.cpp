/*
 * The crosstab style's report object (definition/crosstab_report.h): the crosstab
 * built from the source rows after a retrieve, the value columns the crosstab
 * functions total, the "@" placeholders of copied texts, the source table and the
 * progress texts sent to the owner.
 */
#include "definition/crosstab_report.h"

#include <string>

#include "base/format_message.h"
#include "crosstab/crosstab_layout.h"
#include "crosstab/crosstab_lists.h"
#include "crosstab/crosstab_model.h"
#include "crosstab/crosstab_rebuild.h"
#include "crosstab/crosstab_source.h"
#include "crosstab/crosstab_state.h"
#include "db/report_update_site.h"
#include "db/retrieval.h"
#include "db/ws_error_report.h"
#include "db/ws_types.h"
#include "definition/report_factory.h"
#include "definition/report_release.h"
#include "expr/attr_value.h"
#include "expr/expr_node.h"
#include "host/shr/heap.h"
#include "model/event_sender.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/crosstab_object.h"
#include "rows/buffer_items.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"

namespace {

// Rebuilds a crosstab from the rows of its hidden source report and answers questions about the
// columns that result. BuildSourceTable obtains the source, from a web-service structure or from
// the retrieve statement, and the crosstab state on the record holds it. CalcCrosstabData brings
// stashed rows back, compiles the lists against the source, builds a model and puts it into the
// report, then lets the rows return to the stash. The column queries read the value indexes and
// header keys of the same state. Failures go to a message box, progress to the owner as events.
constexpr int16_t kMsgRefresh = 100;
constexpr int16_t kMsgTooManyColumns = 102;
constexpr int16_t kMsgPopulating = 169;
constexpr int16_t kMsgBuilding = 170;
constexpr uint32_t kEventMaskProgress = 0x2000;
constexpr uint16_t kEventProgress = 0x922;

// The formatted text lives on the record's heap and is freed here once the box has closed, or at
// once when the report may not prompt.
void showMessage(TFReportRecord* record, int16_t id) {
    char16_t* text = tfFormatMessage(record->heap, 0, id);
    tfCrosstabShowFailure(record, text);
    zvshrPoolFree(record->heap, text);
}

// The source table of a crosstab over a web-service method: one column per field of
// the method's structure. A field of a type no column takes fails the retrieve as a
// web-service error.
TFTableBlock* webServiceSourceTable(TFReportRecord* record, const TFCrosstabRecord* crosstab) {
    // The caller has checked that the table exists, but the service itself may be null. A null
    // structure name is then looked up, and the error text below is put together from empty
    // strings.
    const TFWebServiceSource* service = record->table->webService;
    const auto fields = tfWSStructureFetchList(service ? service->structureName : nullptr);
    if (!fields) {
        const std::u16string structure = service && service->structureName ? service->structureName : u"";
        const std::u16string why = u"The crosstab's rows cannot be fetched: the structure \"" + structure +
                                   u"\" names no fields, or a field of a type no column takes.";
        // The reason goes out twice: as the update site's last error with code -1, and as a
        // web-service error that also carries the source location and the method.
        TFReportUpdateSite(record).setLastError(-1, why.c_str());
        tfReportWSError(record, u"Retrieve", 0, u"Primary", tfWSSourceLocation(service),
                        service && service->method ? service->method : u"", why.c_str());
        return nullptr;
    }
    std::vector<TFCrosstabSourceColumn> columns;
    for (const TFWSFetchColumn& field : *fields)
        columns.push_back({field.name, field.type, field.width, field.places});
    TFReportRecord* source = tfCrosstabSourceOfFields(record, columns, crosstab->sourceNames);
    if (source == nullptr) {
        showMessage(record, kMsgRefresh);
        return nullptr;
    }
    return source->table;
}

} // namespace

// The derived destructor runs before the base one, so record() can still be used to reach the
// state.
TFCrosstabTF::~TFCrosstabTF() { tfFreeCrosstabState(record()); }

void TFCrosstabTF::CalcCrosstabData(void*) {
    TFReportRecord* record = this->record();
    const TFCrosstabRecord* crosstab = tfFindCrosstabObject(record);
    TFCrosstabState* state = tfCrosstabStateOf(record);
    TFReportRecord* source = state->source;
    // Leaves before the stash guard exists, so a crosstab without a source touches no stash and
    // shows no message.
    if (crosstab == nullptr || source == nullptr || source->table == nullptr) return;
    // Built again without a retrieve (a Modify of the lists): from the rows that wait
    // in the stash. Whatever the build comes to, they wait there again afterwards.
    tfCrosstabRestoreSource(record);
    // The destructor runs on every way out below, exceptions included. The guard is declared ahead
    // of the row view, compiled lists, builder and model, so those are destroyed first and none of
    // them is left looking at rows the stash has discarded.
    struct StashAfter {
        TFReportRecord* record;
        ~StashAfter() { tfCrosstabStashSource(record); }
    } stashAfter{record};
    TFDataBuffer* primary = tfTableRowsOf(source)->primary;
    // No rows or a missing list ends the build quietly: the crosstab stays as it was and the
    // changed flag stays set.
    if (primary->rowCount() == 0 || !crosstab->columns || !crosstab->rows || !crosstab->values) return;
    const TFCrosstabCompiledLists compiled(source, crosstab);
    // Declared before the builder that uses its lists, so it outlives it.
    if (!compiled.complete()) {
        showMessage(record, kMsgRefresh);
        return;
    }
    TFEvalReport frame = tfReportEvalFrame(source);
    frame.aggregates = nullptr;   // an aggregate over the crosstab range takes the cell's rows
    frame.services = nullptr;
    const TFBufferItems rows(primary);
    TFCrosstabBuilder builder(frame, rows, compiled.lists(), TFCrosstabBuildKind::Grid);
    builder.onProgress([this](int16_t id) { LoadCrosstabMessage(id); });
    TFCrosstabModel model = builder.build();
    // A Modify of the lists makes even a static crosstab take the columns its data has.
    const bool dynamic = !(record->state2 & TF_STATE2_CROSSTAB_STATIC) || (record->flags & TF_RECORD_CROSSTAB_CHANGED);
    LoadCrosstabMessage(kMsgPopulating);
    // A static crosstab whose lists are unchanged only has its existing layout filled. Otherwise
    // the columns are rebuilt from the model, and only then do the data and layout steps below
    // run.
    const bool built = dynamic ? tfCrosstabRebuildDynamic(record, model) : tfCrosstabFillStatic(record, model);
    // Returning here keeps the changed flag, so the next build of a static crosstab still takes
    // the dynamic path.
    if (!built) {
        showMessage(record, kMsgRefresh);
        return;
    }
    if (dynamic) {
        tfCrosstabApplyData(record, model);
        LoadCrosstabMessage(kMsgBuilding);
        tfCrosstabRebuildLayout(record, model);
    }
    record->flags &= ~TF_RECORD_CROSSTAB_CHANGED;
    // The warning comes last because too many columns do not stop the build; the crosstab is
    // already in place when it shows.
    if (dynamic && model.overflow) showMessage(record, kMsgTooManyColumns);
}

// Writes through the definition report's own object, or through the base class when there is none.
// The definition report is released on both paths, after the writing that reads it.
void TFCrosstabTF::WriteSyntax(TFTextBuffer& out) const {
    TFReportRecord* definition = tfCrosstabDefinitionReport(record());
    if (definition != nullptr && definition->reportObject != nullptr) definition->reportObject->WriteSyntax(out);
    else TFTabulaform::WriteSyntax(out);
    if (definition != nullptr) tfReleaseReport(definition);
}

// Columns and value indexes count from 1, and entry 0 is never consulted. With valueIndex {0, 1,
// 2, 1}, column 3 and index 1 give 1, column 3 and index 2 give 0, and column 4 is out of range
// and gives 0.
int32_t TFCrosstabTF::IsColumnOfKind(int32_t column, int32_t valueIndex) {
    const TFCrosstabState* state = record()->crosstab;
    if (state == nullptr || column <= 0 || valueIndex <= 0 || size_t(column) >= state->valueIndex.size()) return 0;
    return state->valueIndex[size_t(column)] == valueIndex ? 1 : 0;
}

// Levels count back from the last header key. Keys {2023, Q1} compare singly: level 1 is "Q1",
// level 2 is "2023". From three keys on, the leading keys are joined without a separator: {A, B,
// C} gives "ABC" at level 1, "AB" at level 2 and "A" at level 3. The lookup relies on headerValues
// having an entry for each column that valueIndex covers.
int32_t TFCrosstabTF::MatchColumnValue(int32_t column, int32_t valueIndex, int32_t level, const char16_t* text) {
    if (IsColumnOfKind(column, valueIndex) == 0 || text == nullptr) return 0;
    const std::vector<std::u16string>& keys = record()->crosstab->headerValues[size_t(column)];
    const int32_t n = int32_t(keys.size());
    if (n == 0) return 0;
    const int32_t k = n - level;
    if (n < 3) return k >= 0 && k < n && keys[size_t(k)] == text ? 1 : 0;
    std::u16string joined;
    for (int32_t i = 0; i <= k && i < n; ++i) joined += keys[size_t(i)];
    return joined == text ? 1 : 0;
}

// Each "@" and what follows it up to the next blank give way to the name: "Total @x of" with "net"
// becomes "Total net of". A run such as "@a,@b" holds no blank and so counts as one placeholder. A
// null name removes placeholders, and the result is allocated on the record's heap.
char16_t* TFCrosstabTF::ExpandAtPlaceholders(const char16_t* name, const char16_t* text) {
    const std::u16string_view in(text != nullptr ? text : u"");
    const std::u16string_view with(name != nullptr ? name : u"");
    std::u16string out;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != u'@') {
            out.push_back(in[i]);
            continue;
        }
        out += with;
        while (i + 1 < in.size() && in[i + 1] != u' ') ++i;
    }
    return zvshrPoolStrDup(record()->heap, out.c_str(), 0);
}

TFTableBlock* TFCrosstabTF::BuildSourceTable() {
    TFReportRecord* record = this->record();
    const TFCrosstabRecord* crosstab = tfFindCrosstabObject(record);
    if (crosstab == nullptr) {
        showMessage(record, kMsgRefresh);
        return nullptr;
    }
    if (record->table != nullptr && record->table->sourceKind == TF_SOURCE_WEBSERVICE)
        return webServiceSourceTable(record, crosstab);
    // A running retrieve's transaction, else the one the host gave.
    const TFRetrieval* retrieval = tfRetrievalOf(record);
    ZVDbiTransaction* transaction = retrieval->holder.transaction ? retrieval->holder.transaction : retrieval->transaction;
    // The transaction may be null: a source made earlier is then still reused, and without one the
    // result is null with no message.
    TFReportRecord* source = tfCrosstabSourceReport(record, transaction, crosstab->sourceNames);
    return source != nullptr ? source->table : nullptr;
}

void TFCrosstabTF::LoadCrosstabMessage(int16_t id) {
    TFReportRecord* record = this->record();
    if (!tfEventWanted(record, 0, kEventMaskProgress)) return;
    zvshrPoolFree(record->heap, record->messageText);
    record->messageText = tfFormatMessage(record->heap, 0, id);
    // The owner gets the bare pointer, valid only while the notification runs, since the text is
    // freed straight after it.
    tfSetEventArg(record, 0, reinterpret_cast<uintptr_t>(record->messageText));
    tfNotifyOwner(record, kEventProgress);
    zvshrPoolFree(record->heap, record->messageText);
    // Cleared so that the free at the top of the next call does not meet the same text again.
    record->messageText = nullptr;
}

namespace {

// The factory makes crosstab reports through this maker, placed when the engine is
// loaded.
const bool crosstabMakerPlaced = [] {
    // The constant exists only so that its initializer runs; nothing reads its value.
    tfPlaceReportMaker(4, [](TFReportRecord* record) -> TFTabulaform* { return new TFCrosstabTF(record); });
    return true;
}();

} // namespace
