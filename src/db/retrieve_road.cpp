/*
 * The retrieve road (retrieve_road.h). A retrieve runs under the report's jump
 * frame: an owner that destroys the report inside an event or the message pump
 * lands there, and nothing of the report is touched afterwards. The statement is
 * built from the table's retrieve text with the arguments as literals or bound
 * values (as the back end prefers) and shown to the owner in the statement event,
 * which may replace or skip it (the criteria of query mode are in it by then); its
 * result columns must match the table's columns, and each fetched row is stored in
 * the primary buffer in the columns' memory forms. A report in query mode retrieves
 * with its data rows shown and its criteria rows shown again afterwards.
 */
#include "db/retrieve_road.h"
#include "db/ws_retrieve.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/format_message.h"
#include "db/db_error_report.h"
#include "db/message_pump.h"
#include "db/query_mode.h"
#include "db/report_update_site.h"
#include "db/retrieval.h"
#include "db/transaction.h"
#include "db/result_columns.h"
#include "db/retrieve_statement.h"
#include "host/db/dbi.h"
#include "host/shr/list.h"
#include "host/shr/live_registry.h"
#include "host/shr/wstr.h"
#include "model/dialog_hooks.h"
#include "model/event_sender.h"
#include "model/graph_hooks.h"
#include "model/host_words.h"
#include "model/jump_frame.h"
#include "model/report_object.h"
#include "model/blob_site_hooks.h"
#include "model/ink_site_hooks.h"
#include "model/report_record.h"
#include "model/retrieve_arg_values.h"
#include "model/table_block.h"
#include "model/rows_changed.h"
#include "model/view_hooks.h"
#include "model/window_repaint.h"
#include "platform/controls.h"
#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/prompt.h"
#include "rows/data_buffer.h"
#include "rows/item_value.h"
#include "rows/kept_arguments.h"
#include "rows/row_cells.h"
#include "rows/row_display.h"
#include "rows/row_filter.h"
#include "rows/row.h"
#include "rows/row_hooks.h"
#include "rows/row_insert.h"
#include "rows/row_operations.h"
#include "rows/row_sharing.h"
#include "rows/row_sort.h"
#include "rows/table_rows.h"
#include "tf_events.h"
#include "tf_external_functions.h"
#include "tf_retrieve.h"

namespace {

constexpr uint16_t kProcessingCrosstab = 4;
constexpr uint16_t kProcessingComposite = 5;
constexpr uint16_t kProcessingRichText = 7;
constexpr int16_t kMsgSelectError = 48;
constexpr int16_t kMsgColumnsDiffer = 49;
constexpr int16_t kMsgArgumentsInvalid = 68;
constexpr int16_t kMsgArgumentCount = 85;

int32_t sendIfWanted(TFReportRecord* record, uint32_t bit, uint16_t code) {
    return tfEventWanted(record, 0, bit) ? tfNotifyOwner(record, code) : 0;
}

bool promptsAllowed(const TFReportRecord* record) { return (record->state2 & TF_STATE2_NO_USER_PROMPTS) == 0; }

void showMessage(TFReportRecord* record, const char16_t* text) {
    if (!promptsAllowed(record) || text == nullptr) return;
    PFPrompt prompt;
    prompt.title = record->messageTitle != nullptr && record->messageTitle[0] != 0 ? record->messageTitle
                                                                                    : u"Tabulaform";
    prompt.text = text;
    prompt.style = MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL;
    pfPrompt(prompt);
}

void reportDbError(TFReportRecord* record, int32_t code, const char16_t* dbText, const char16_t* statement,
                   int16_t message = kMsgSelectError) {
    tfReportSelectError(record, code, dbText, statement, message);
}

// A table column that takes part in the retrieve and the result column it reads; a
// text column kept in the pool takes the texts that fit one byte a unit so, straight
// from the database's bytes, and a value kept in the row record (inlineSize bytes) is
// written there at once. `road` says how its cells come (tfFetchRoadOf); the row
// being fetched leaves what became of its cell in `state` and a straight value in
// `value`.
struct FetchTarget {
    enum class State : uint8_t { Null, Straight, Stored };
    uint16_t column;
    uint8_t type;
    bool oneByteText;
    uint32_t inlineSize;
    TFCellReading cell;
    ZVDbiResultColumn* result;
    TFFetchRoad road;
    State state = State::Null;
    TFFetchedValue value{};
};

// What became of the retrieve statement.
enum class Opened { Failed, Running, Skipped, Ended };

// Whether a column of the report has the criteria.dialog setting.
bool asksCriteria(const TFReportRecord* record) {
    const TFTableBlock* table = record->table;
    for (uint16_t c = 1; c < table->descriptorCount; ++c)
        if (table->columns[c].flags & TF_COLF_CRITERIA_DIALOG) return true;
    return false;
}

// A column with the criteria.dialog setting has the host's criteria handler (set
// through the external function table) asked for the statement: an answer above 0
// with a text replaces the statement (the text stays the host's); any other answer
// ends the retrieve without running anything. Without a handler the control's
// criteria dialog asks. False when the retrieve ends.
bool askCriteria(TFReportRecord* record, ZVDbiTransaction* t, std::u16string& statement) {
    if (!asksCriteria(record) || record->reportObject == nullptr) return true;
    auto handler = reinterpret_cast<TFCriteriaDialogHandler>(record->reportObject->hostWords().criteriaDialogHandler);
    if (handler == nullptr) {
        const TFDialogHooks* hooks = tfDialogHooks();
        return hooks == nullptr || hooks->retrieveCriteria == nullptr || hooks->retrieveCriteria(record, t, statement);
    }
    const char16_t* replaced = nullptr;
    if (handler(record, statement.c_str(), &replaced) < 1 || replaced == nullptr) return false;
    statement = replaced;
    return true;
}

// Builds the retrieve statement, lets the owner see (and replace) it, prepares and
// executes it. Failed: the error has been reported; Skipped: the owner's statement
// event answered nonzero and nothing ran.
Opened openStatement(TFReportRecord* record, TFRetrieval* r, const std::vector<TFRetrieveArgValue>& args, bool given) {
    TFTableBlock* table = record->table;
    std::vector<uint16_t> refs(table->argumentRefCount);
    for (uint16_t i = 0; i < table->argumentRefCount; ++i) refs[i] = table->argumentRefs[i].argument;
    std::vector<const char16_t*> names(table->argumentCount);
    for (uint16_t i = 0; i < table->argumentCount; ++i) names[i] = table->arguments[i].name;
    TFRetrieveBuild build;
    build.text = table->sourceText != nullptr ? table->sourceText : u"";
    // A procedure's text may begin with the number of the result set it retrieves.
    bool procedure = table->sourceKind == TF_SOURCE_PROCEDURE;
    const int resultSet = procedure ? tfSplitResultSetNumber(build.text, &build.text) : 1;
    build.refs = refs.data();
    build.refCount = refs.size();
    build.argNames = names.data();
    build.args = given ? args.data() : nullptr;
    build.argCount = args.size();

    ZVDbiTransaction* t = r->holder.transaction;
    // The criteria of query mode join the select, built for the database it runs on.
    std::u16string withCriteria;
    if (!procedure && tfQueryModeOf(record) != nullptr) {
        if (tfApplyQueryCriteria(record, t, build.text, withCriteria) != 0) {
            reportDbError(record, -1, nullptr, std::u16string(build.text).c_str(), kMsgArgumentsInvalid);
            return Opened::Failed;
        }
        build.text = withCriteria;
    }
    t->requestCode = ZV_DBI_REQ_PLACEHOLDER_STYLE;
    // A procedure call takes its arguments as literals.
    // So does a select the criteria dialog adds to: the statement it is shown is whole.
    int style = zvshrDbiRequest(t) == 0 && !procedure && !asksCriteria(record) ? t->resultWord : 0;
    TFBuiltStatement built;
    if (tfBuildRetrieveStatement(build, t, style, built) != TF_BUILD_DONE) {
        // The build's own failure: an argument that cannot be written, a structured
        // select (the interface's last error would belong to something else).
        reportDbError(record, -1, nullptr, std::u16string(build.text).c_str(), kMsgArgumentsInvalid);
        return Opened::Failed;
    }
    if (!askCriteria(record, t, built.text)) return Opened::Ended;
    if (tfNotifyStatement(record, TF_STATEMENT_RETRIEVE, 1, built.text, 0, 0) != 0) return Opened::Skipped;
    ZVDbiTransaction* s = nullptr;
    if (zvshrDbiNewStatement(t, &s) != 0 || s == nullptr) {
        reportDbError(record, t->errorCode, t->errorText, built.text.c_str());
        return Opened::Failed;
    }
    r->statement = s;
    ZVList* binds = zvshrListCreate(record->heap, 0);
    for (ZVDbiBind& b : built.binds) zvshrListAppend(binds, &b);
    int prepared = procedure              ? zvshrDbiPrepareProcedure(s, built.text.c_str(), resultSet)
                   : built.binds.empty() ? zvshrDbiPrepare(s, built.text.c_str(), 1)
                                         : zvshrDbiPrepareBound(s, built.text.c_str(), binds, 0);
    const std::vector<uint16_t> read = tfColumnsReadBySelect(table);
    bool ok = prepared == 0 && tfBindTableResults(s, table, read) == 0 && zvshrDbiExecute(s, 1, nullptr) == 0;
    zvshrListDestroy(binds);
    if (!ok) {
        reportDbError(record, s->errorCode, s->errorText, built.text.c_str());
        tfCloseRetrieveStatement(r);
        return Opened::Failed;
    }
    // The result must bring one value for each column that takes part, of a fitting type.
    if (!tfTableResultsFit(s, table, read)) {
        reportDbError(record, -1, nullptr, built.text.c_str(), kMsgColumnsDiffer);
        tfCloseRetrieveStatement(r);
        return Opened::Failed;
    }
    return Opened::Running;
}

// Runs the message pump between rows; leaves through the jump frame when the report
// died meanwhile. Only the owner's code can end it: the row event the owner was just
// sent (`ownerRan`) or a message the pump dispatched; between two rows of an idle
// queue without a row event the registry is not asked. A quit message stops the
// fetch as a cancel does.
void pump(TFReportRecord* record, TFRetrieval* r, bool ownerRan) {
    if (!ownerRan && pfQueueIdle()) return;   // nothing to dispatch, and no owner ran
    const bool armed = tfJumpFrameArmed(record);
    const TFPumpOutcome outcome = tfPumpMessages();
    if ((ownerRan || outcome.dispatched) && !zvshrLiveContains(record)) {
        if (armed) throw TFJump(TFN_DBERROR);
        throw TFJump(0);
    }
    if (outcome.quit) r->cancel = true;
}

// Fetches up to `maximum` rows into the primary buffer. Answers 1 when rows may
// follow, 0 at the end of the data (or after a cancel), -1 on an error.
int fetchRows(TFReportRecord* record, TFRetrieval* r, int32_t maximum) {
    TFTableBlock* table = record->table;
    TFDataBuffer* primary = tfTableRowsOf(record)->primary;
    ZVDbiTransaction* s = r->statement;
    ZVList* columns = zvshrDbiOwnColumns(s);
    // Looked up once: the store's pool and layouts live as long as the buffer does.
    const TFCellStore cells = primary->cells();
    std::vector<FetchTarget> targets;
    size_t at = 0;
    for (uint16_t c : tfColumnsReadBySelect(table)) {
        auto* result = static_cast<ZVDbiResultColumn*>(zvshrListAt(columns, at++));
        const uint8_t type = uint8_t(table->columns[c].type);
        const bool oneByteText = type == 1 && result->type == ZV_DBI_CHAR && cells.layout->cells[c].kind == TF_CELL_TEXT;
        result->oneByteText = oneByteText;
        const TFCell& cell = cells.layout->cells[c];
        const bool inlineCell = cell.kind == TF_CELL_INLINE;
        targets.push_back({c, type, oneByteText, inlineCell ? cell.size : 0u, tfCellReadingOf(cells, c), result,
                           tfFetchRoadOf(*result, type, inlineCell)});
    }
    FetchTarget* const target = targets.data();
    const size_t targetCount = targets.size();
    TFFetchedValue scratch;
    int result = 1;
    // Table-blob objects and ink pictures read each row's value by a statement of
    // their own.
    ZVDbiTransaction* blobs = nullptr;
    const bool inks = tfHasInkPictures(record);
    if ((tfHasTableBlobs(record) || inks) && r->transaction && zvshrDbiNewBlobStatement(r->transaction, &blobs) != 0) {
        reportDbError(record, r->transaction->errorCode, r->transaction->errorText, u"");
        return -1;
    }
    const std::unique_ptr<ZVDbiTransaction, void (*)(ZVDbiTransaction*)> blobStatement(blobs, [](ZVDbiTransaction* b) {
        if (b) zvshrDbiFreeStatement(b);
    });
    for (int32_t fetched = 0; fetched < maximum; ++fetched) {
        if (r->cancel) {
            result = 0;
            break;
        }
        // Most cells are read straight from the back end's values; any other is stored
        // into its result column first. Every cell is read before the row is made: a
        // cell its column cannot take fails the fetch with no row added.
        const ZVDbiCell* fetchedCells = nullptr;
        size_t cellCount = 0;
        zvshrDbiFetchCells(s, &fetchedCells, &cellCount);
        if (s->errorCode == ZV_DBI_END_OF_DATA) {
            result = 0;
            break;
        }
        bool read = s->errorCode == 0;
        for (size_t i = 0; read && i < targetCount; ++i) {
            FetchTarget& t = target[i];
            const ZVDbiCell& cell = fetchedCells[i];
            if (cell.kind == ZVDbiCellKind::Null) t.state = FetchTarget::State::Null;
            else if (tfStraightValue(t.road, *t.result, cell, t.value)) t.state = FetchTarget::State::Straight;
            else if (zvshrDbiStoreOwnCell(s, i) == 0) t.state = FetchTarget::State::Stored;
            else read = false;
        }
        if (!read) {
            reportDbError(record, s->errorCode, s->errorText, u"");
            result = -1;
            break;
        }
        // The new row's items are all null: each value goes straight into its cell, and
        // a null leaves it as it is.
        unsigned char* image = primary->AppendNewRow(cells)->image();
        for (size_t i = 0; i < targetCount; ++i) {
            const FetchTarget& t = target[i];
            if (t.state == FetchTarget::State::Null) continue;
            if (t.state == FetchTarget::State::Straight) {
                if (t.road == TFFetchRoad::NarrowText) {
                    const ZVDbiCell& cell = fetchedCells[i];
                    tfCellPut(cells, image, t.column,
                              tfCellPrepareNarrowText(cells, reinterpret_cast<const unsigned char*>(cell.data), cell.size));
                } else {
                    tfCellPutInline(t.cell, t.inlineSize, image, &t.value);
                }
                continue;
            }
            int32_t indicator;
            std::memcpy(&indicator, t.result->valueBlock, sizeof indicator);
            if (indicator < 0) continue;
            if (t.inlineSize) {
                tfCellPutInline(t.cell, t.inlineSize, image, tfFetchedValueOf(*t.result, t.type, scratch));
                continue;
            }
            TFCellValue prepared;
            if (t.oneByteText && t.result->textUnitBytes == 1)
                prepared = tfCellPrepareNarrowText(cells, t.result->valueBlock + t.result->prefixSize, size_t(indicator));
            else if (!tfCellPrepare(cells, t.column, tfFetchedValueOf(*t.result, t.type, scratch), false, &prepared))
                continue;
            tfCellPut(cells, image, t.column, prepared);
        }
        if (blobs && tfHasTableBlobs(record) && tfBlobFetchRow(record, blobs, primary->rowCount() - 1, 0) == 0) {
            if (blobs->errorCode != 1) {
                reportDbError(record, blobs->errorCode, blobs->errorText, u"");
                result = -1;
                break;
            }
            blobs->errorCode = 0;
        }
        if (blobs && inks) tfInkFetchRow(record, blobs, primary->rowCount() - 1, 0);
        if (table->currentRow < 0) table->currentRow = 0;
        if (r->interactive) {
            // The row event finds the report alive after the owner's call unless it
            // answers -1 (tfNotifyOwner): only then has the pump to ask again.
            int32_t answer = 0;
            if (tfEventWanted(record, 0, TF_EVMASK1_RETRIEVEROW)) {
                tfSetEventArg(record, 0, primary->rowCount());
                answer = tfNotifyOwner(record, TFN_RETRIEVEROW);
            }
            if (answer != 0) r->cancel = true;
            pump(record, r, answer == -1);
        }
    }
    return result;
}

void sendEnd(TFReportRecord* record) {
    TFTableRows* store = tfTableRowsOf(record);
    tfSetEventArg(record, 0, store->primary->rowCount() + (store->filter ? store->filter->rowCount() : 0));
    sendIfWanted(record, TF_EVMASK1_RETRIEVEEND, TFN_RETRIEVEEND);
}

// Sorting and filtering after rows arrived.
void rebuild(TFReportRecord* record) {
    TFRowsChangeBatch batch(record);
    tfRowsChanged(record);   // the rows that arrived, sorted or not
    tfSortPrimary(record);
    TFTableRows* store = tfTableRowsOf(record);
    if (store->filter != nullptr && store->filter->filterExpression != nullptr) {
        store->filter->filterWord = 0;
        tfApplyFilter(record);
    }
}

// Fetches `maximum` rows and settles the state: pending when rows may follow,
// otherwise the statement closes and the end event goes out. The primary row count,
// or -1.
int32_t fetchAndSettle(TFReportRecord* record, TFRetrieval* r, int32_t maximum) {
    int result = fetchRows(record, r, maximum);
    bool cancelled = r->cancel;
    r->cancel = false;
    r->cancelled = cancelled;
    if (result == 1 && !cancelled) {
        r->pending = true;
    } else {
        tfCloseRetrieveStatement(r);
    }
    rebuild(record);
    tfRecalcAggregatesDeferred(record);
    int32_t rows = int32_t(tfTableRowsOf(record)->primary->rowCount());
    if (!r->pending) {
        r->interactive = false;
        sendEnd(record);   // the last touch: the owner may end the report here
    }
    return result < 0 ? -1 : rows;
}

// A retrieve that fails before any statement: the message (a block of the report's
// heap, freed here) is kept as the last error and shown, and the retrieve ends, unless
// the owner ended the report while the message was up.
void failBeforeStatement(TFReportRecord* record, char16_t* message) {
    TFReportUpdateSite site(record);
    site.setLastError(-1, message);
    const std::u16string text = message;
    zvshrPoolFree(record->heap, message);
    showMessage(record, text.c_str());
    site.checkAlive(0);
    sendEnd(record);
}

int32_t retrieveRows(TFReportRecord* record, bool redraw, const TFRetrieveArgBlock* given);

// A crosstab's rows come from its source: the statement's rows go into the source
// table the report object keeps, on the crosstab's transaction, and the report object
// builds the crosstab's own rows from them. The crosstab's own table never meets the
// statement, whose columns are not its columns.
int32_t retrieveCrosstab(TFReportRecord* record, TFRetrieval* r, const TFRetrieveArgBlock* given) {
    TFTableBlock* source = record->reportObject->BuildSourceTable();
    if (source == nullptr) {
        // The report object has said why.
        tfCloseRetrieveStatement(r);
        sendEnd(record);
        return -1;
    }
    TFRetrieval* sourceRetrieval = tfRetrievalOf(source->record);
    sourceRetrieval->transaction = r->holder.transaction;
    // The rows it fetches take the place of those the crosstab's stash kept.
    source->record->flags &= ~TF_RECORD_ROWS_STASHED;
    // The hidden source shows nothing while its rows arrive.
    const int32_t fetched = retrieveRows(source->record, false, given);
    sourceRetrieval->transaction = nullptr;
    tfCloseRetrieveStatement(r);
    if (fetched < 0) {
        sendEnd(record);
        return -1;
    }
    tfBuildCrosstabRows(record);
    const int32_t rows = int32_t(tfTableRowsOf(record)->primary->rowCount());
    sendEnd(record);   // the last touch: the owner may end the report here
    return rows;
}

// A crosstab over a web-service method: the structures it gives are the rows of the
// source table the report object makes from the structure's fields, and the crosstab
// is built from them as from a statement's rows.
int32_t retrieveWSCrosstab(TFReportRecord* record, const std::vector<TFRetrieveArgValue>& args) {
    TFTableBlock* source = record->reportObject->BuildSourceTable();
    if (source == nullptr) {
        // The report object has said why.
        sendEnd(record);
        return -1;
    }
    source->record->flags &= ~TF_RECORD_ROWS_STASHED;
    tfDiscardAllRows(source->record);
    if (tfRetrieveWS(record, args, source->record) != 0) {
        sendEnd(record);
        return -1;
    }
    tfBuildCrosstabRows(record);
    const int32_t rows = int32_t(tfTableRowsOf(record)->primary->rowCount());
    sendEnd(record);   // the last touch: the owner may end the report here
    return rows;
}

// The values the argument dialog gave, freed when the retrieve is done with them.
struct ArgumentsAsked {
    TFRetrieveArgValues* values = nullptr;
    ArgumentsAsked() = default;
    ~ArgumentsAsked() { tfFreeRetrieveArgValues(values); }
    ArgumentsAsked(const ArgumentsAsked&) = delete;
    ArgumentsAsked& operator=(const ArgumentsAsked&) = delete;
};

TFRetrieveArgValues* askArguments(TFReportRecord* record) {
    const TFDialogHooks* hooks = tfDialogHooks();
    if (record->window == nullptr || hooks == nullptr || hooks->retrievalArguments == nullptr) return nullptr;
    if (record->flags & TF_RECORD_ARGUMENTS_CANCELLED) return nullptr;
    return hooks->retrievalArguments(record);
}

bool hasStoredSettings(const TFTableBlock* table) {
    for (const char16_t* setting : table->connectSettings)
        if (setting != nullptr && *setting) return true;
    return false;
}

// A report without a statement fetches nothing and sends no retrieve events. A
// composite report holds one row, which its nested reports are laid out for: the
// retrieve makes it afresh (1), and its children are retrieved as it is laid out.
// Without the host's transaction, a composite with stored connection settings
// connects by them, and its children retrieve on that connection (0 when it fails,
// the failure reported).
int32_t supplyRows(TFReportRecord* record) {
    if (record->processing != kProcessingComposite) return 0;
    TFRetrieval* r = tfRetrievalOf(record);
    tfCloseRetrieveStatement(r);
    if (r->transaction == nullptr && hasStoredSettings(record->table)) {
        TFReportUpdateSite site(record);
        if (!tfAcquireTransaction(&site, &r->holder) || r->cancel) {
            tfCloseRetrieveStatement(r);
            return 0;
        }
        r->holder.site = nullptr;   // the site lives only here
    }
    tfDiscardAllRows(record);
    TFTableBlock* table = record->table;
    if (tfTableAppendNewRow(table, TF_BUFFER_PRIMARY) < 0) return -1;
    table->currentRow = 0;
    table->tableFlags |= TF_TABLE_ROWS_SUPPLIED | TF_TABLE_ROWS_CHANGED;
    rebuild(record);
    tfRecalcAggregatesDeferred(record);
    return 1;
}

// A crosstab's window shows the image it had when its retrieve began until the
// retrieve is over, its events included, instead of a half-built crosstab.
class CrosstabRebuild {
public:
    explicit CrosstabRebuild(TFReportRecord* record) {
        if (record->processing != kProcessingCrosstab || !record->reportObject || !record->viewHooks ||
            !record->viewHooks->rebuildStarts)
            return;
        record_ = record;
        record->viewHooks->rebuildStarts(record);
    }
    ~CrosstabRebuild() {
        // The owner may have taken the report down meanwhile.
        if (record_ && zvshrLiveContains(record_) && record_->viewHooks && record_->viewHooks->rebuildEnded)
            record_->viewHooks->rebuildEnded(record_);
    }
    CrosstabRebuild(const CrosstabRebuild&) = delete;
    CrosstabRebuild& operator=(const CrosstabRebuild&) = delete;

private:
    TFReportRecord* record_ = nullptr;
};

int32_t retrieveRows(TFReportRecord* record, bool redraw, const TFRetrieveArgBlock* given) {
    TFTableBlock* table = record->table;
    if (table == nullptr || table->sourceKind == TF_SOURCE_NONE) return -1;
    const CrosstabRebuild rebuilding(record);
    TFRetrieval* r = tfRetrievalOf(record);
    if (r->pending) tfEndRetrieve(record);
    // The graphs made from the rows go with them.
    tfDestroyRowGraphs(record);
    r->cancel = false;
    r->cancelled = false;
    if (table->sourceKind == TF_SOURCE_UNBOUND) return supplyRows(record);
    // A Cancel All holds for the retrieve it was given in and the nested ones it runs.
    if ((record->state2 & TF_STATE2_NESTED_CHILD) == 0) record->flags &= ~TF_RECORD_ARGUMENTS_CANCELLED;

    int32_t start = sendIfWanted(record, TF_EVMASK1_RETRIEVESTART, TFN_RETRIEVESTART);
    if (start == 1) return -9;
    uint16_t declared = table->argumentCount;
    uint16_t count = given != nullptr ? given->count : 0;
    ArgumentsAsked asked;
    if (declared > 0 && count == 0) {
        // Without values the person is asked, unless a Cancel All of this retrieve
        // said not to; a report without a window obtains none.
        asked.values = askArguments(record);
        if (asked.values == nullptr) {
            sendEnd(record);
            return -1;
        }
        count = declared;
    }
    if (count < declared) {
        failBeforeStatement(record,
                            tfFormatMessage(record->heap, 0, kMsgArgumentCount, {int32_t(declared), int32_t(count)}));
        return -1;
    }
    const bool webService = table->sourceKind == TF_SOURCE_WEBSERVICE;
    if (webService) {
        // The method's calls need no transaction.
    } else if (r->transaction != nullptr) {
        r->holder.transaction = r->transaction;
    } else {
        // One of the report's own from its stored settings, or the one the owner hands
        // over when asked; a failure has been reported (message 81 or 50).
        TFReportUpdateSite site(record);
        if (!tfAcquireTransaction(&site, &r->holder)) return -1;
        r->holder.site = nullptr;   // the site lives only here
    }
    std::vector<TFRetrieveArgValue> args(declared);
    std::vector<TFKeptArgument> kept(declared);
    for (uint16_t i = 0; i < declared; ++i) {
        args[i].type = uint8_t(table->arguments[i].type);
        if (asked.values != nullptr) {
            const TFArgValueEntry& entry = asked.values->entries[i];
            args[i].isList = entry.count >= 0;
            args[i].value = entry.value;
            args[i].values = entry.values;
            args[i].count = args[i].isList ? uint32_t(entry.count) : 0;
        } else {
            args[i].value = given->items[i].value;
        }
        kept[i] = {args[i].type, uint16_t(args[i].isList ? 0 : 0xFFFF), args[i].isList ? nullptr : const_cast<void*>(args[i].value)};
    }
    tfSetKeptArguments(record, kept.data(), declared);
    if (start == 0) {
        // The ink items and containers go before the rows that hold them.
        if (tfHasInkPictures(record)) tfInkCloseAll(record);
        tfDiscardAllRows(record);
    }
    TFReportUpdateSite(record).setLastError(0, u"");
    if (webService && record->processing == kProcessingCrosstab && record->reportObject != nullptr)
        return retrieveWSCrosstab(record, args);
    if (webService) {
        // Every row the method gives is stored at once: nothing stays to fetch later.
        const int32_t answer = tfRetrieveWS(record, args);
        rebuild(record);
        tfRecalcAggregatesDeferred(record);
        const int32_t rows = int32_t(tfTableRowsOf(record)->primary->rowCount());
        sendEnd(record);   // the last touch: the owner may end the report here
        return answer == 0 ? rows : -1;
    }
    if (record->processing == kProcessingCrosstab && record->reportObject != nullptr)
        return retrieveCrosstab(record, r, declared > 0 ? given : nullptr);
    const Opened opened = openStatement(record, r, args, declared > 0);
    if (opened == Opened::Failed) {
        tfCloseRetrieveStatement(r);
        return -1;
    }
    if (opened == Opened::Ended) {
        tfCloseRetrieveStatement(r);
        sendEnd(record);
        return -1;
    }
    if (opened == Opened::Skipped) {
        // Nothing ran: the retrieve ends with the rows at hand.
        tfCloseRetrieveStatement(r);
        rebuild(record);
        const int32_t rows = int32_t(tfTableRowsOf(record)->primary->rowCount());
        sendEnd(record);   // the last touch: the owner may end the report here
        return rows;
    }
    r->interactive = redraw;
    return fetchAndSettle(record, r, tfRetrieveAsNeededCount(record));
}

} // namespace

void tfBuildCrosstabRows(TFReportRecord* record) {
    record->reportObject->CalcCrosstabData(record->table);
    rebuild(record);
    tfRecalcAggregatesDeferred(record);
}

int32_t tfRetrieveAsNeededCount(const TFReportRecord* record) {
    const TFTableBlock* table = record->table;
    if ((table->tableFlags & TF_TABLE_RETRIEVE_AS_NEEDED) == 0 || table->sortKeyCount > 0) return INT32_MAX;
    TFTableRows* store = tfTableRows(table);
    if (store != nullptr && store->filter != nullptr && store->filter->filterExpression != nullptr) return INT32_MAX;
    int32_t height = tfDetailHeightPixels(record);
    if (height < 1) return INT32_MAX;
    return record->viewHeight / height * tfRowsAcross(record) + 1;
}

void tfEndRetrieve(TFReportRecord* record) {
    auto* r = static_cast<TFRetrieval*>(record->retrieval);
    if (r == nullptr || !r->pending) return;
    tfCloseRetrieveStatement(r);
    r->interactive = false;
    sendEnd(record);   // the last touch: the owner may end the report here
}

int32_t tfFinishPendingRetrieveBody(TFReportRecord* record, bool all) {
    auto* r = static_cast<TFRetrieval*>(record->retrieval);
    if (r == nullptr || !r->pending || r->running) return 0;
    r->pending = false;
    r->running = true;
    int32_t result;
    try {
        TFJumpFrameGuard frame(record);
        result = fetchAndSettle(record, r, all ? INT32_MAX : tfRetrieveAsNeededCount(record));
    } catch (const TFJump&) {
        return -1;   // the report is gone: nothing of it may be touched
    } catch (...) {
        // A retrieve that cannot go on ends here with its statement; another may start.
        tfCloseRetrieveStatement(r);
        r->running = false;
        throw;
    }
    r->running = false;
    return result;
}

namespace {

// The retrieve of a report out of query mode, up to its rows laid out.
int32_t retrieveOutOfQueryMode(TFReportRecord* record, bool redraw, const TFRetrieveArgBlock* arguments) {
    TFRetrieval* r = tfRetrievalOf(record);
    r->running = true;
    int32_t result;
    try {
        TFJumpFrameGuard frame(record);
        result = retrieveRows(record, redraw, arguments);
        if (tfHasSharers(record->table)) tfNotifySharers(record, 0);
    } catch (const TFJump&) {
        return -1;   // the report is gone: nothing of it may be touched
    } catch (...) {
        // A retrieve that cannot go on ends here with its statement; another may start.
        tfCloseRetrieveStatement(r);
        r->running = false;
        throw;
    }
    r->running = false;
    // The layout pass retrieves the children of a report's nested objects, and it
    // cannot while the report's own fetch runs: the rows are laid out again now.
    if (result >= 0 && (record->state2 & TF_STATE2_NESTED)) tfRowsChanged(record);
    return result;
}

// The window shows the retrieved rows from the top. A nested child paints inside its
// parent's window, and a rich-text report lays out its own document.
void showRetrievedRows(TFReportRecord* record) {
    if (!record->window || (record->state2 & TF_STATE2_NESTED_CHILD) || record->processing == kProcessingRichText)
        return;
    SendMessageW(record->window, WM_VSCROLL, SB_TOP, 0);
    tfInvalidateReportWindow(record, nullptr);
    tfUpdateReportWindow(record);
}

}  // namespace

int32_t tfDoRetrieveBody(TFReportRecord* record, bool redraw, const TFRetrieveArgBlock* arguments) {
    // A report that shows another's rows retrieves the owner's.
    record = tfRowsOwner(record);
    if (tfRetrievalOf(record)->running) return -2;
    // A report in query mode retrieves its data rows and shows its criteria again.
    if (record->state1 & TF_STATE1_QUERYMODE) {
        if (!tfQuerySwitch(record, false)) return -1;
        const int32_t result = retrieveOutOfQueryMode(record, redraw, arguments);
        if (result != -1 || zvshrLiveContains(record)) tfQuerySwitch(record, false);
        return result;
    }
    const int32_t result = retrieveOutOfQueryMode(record, redraw, arguments);
    // A refused retrieve changed nothing; an owner that ended the report while the
    // retrieve waited on it left nothing to show.
    if (result != -9 && zvshrLiveContains(record)) showRetrievedRows(record);
    return result;
}
