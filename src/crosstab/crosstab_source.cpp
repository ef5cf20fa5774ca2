/*
 * The crosstab's hidden source report (see crosstab_source.h). Its definition is the
 * tabular one the generator makes from the retrieve statement as the database
 * describes it; its columns are then named after the result columns, so that the
 * crosstab's expressions name what the statement selects.
 */
#include "crosstab/crosstab_source.h"

#include <algorithm>
#include <string_view>

#include "base/format_message.h"
#include "crosstab/crosstab_state.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "expr/attr_value.h"
#include "definition/request_engine.h"
#include "crosstab/crosstab_headings.h"
#include "base/text_buffer.h"
#include "definition/compile.h"
#include "definition/report_release.h"
#include "definition/generate/syntax_generate.h"
#include "host/db/structured_select.h"
#include "host/shr/heap.h"
#include "host/shr/list.h"
#include "host/shr/wstr.h"
#include "model/argument_refs.h"
#include "model/crosstab_stash.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "model/table.h"
#include "model/table_block.h"
#include "platform/prompt.h"
#include "rows/data_buffer.h"
#include "rows/row_operations.h"
#include "rows/table_rows.h"

namespace {

// Makes, names, stashes and replaces the source report held in the crosstab state. A statement is
// turned into a definition by the generator, while given columns are written out as a table
// definition; both are compiled, get their column names and then receive the crosstab's computed
// fields. The sourceFromFile flag decides whether a kept source is reused or gives way to a new
// one. After a build the rows may move to the stash, which a flag on the source records, and they
// must be restored before anyone reads them.
constexpr int16_t kMsgRefresh = 100;
constexpr int16_t kMsgErrorTitle = 158;
constexpr size_t kSourceNameLimit = 391;

// The result is a view into the caller's text and lives no longer than that. Only blanks and tabs
// are cut.
std::u16string_view trimmed(std::u16string_view s) {
    while (!s.empty() && (s.front() == u' ' || s.front() == u'\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == u' ' || s.back() == u'\t')) s.remove_suffix(1);
    return s;
}

// Only A to Z are folded, so "Net" and "NET" count as the same name while "Ä" and "ä" stay
// different.
std::u16string lowered(std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out)
        if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
    return out;
}

// Every character above 0x7F passes, letter or not; digits and the underscore do not.
bool isLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c > 0x7F; }

// The crosstab's computed fields of its detail band that read the source's columns
// (a value such as "sum(net for crosstab)" may total one) are made in the source
// too, where they are evaluated for each source row; one that does not compile
// against the source is left out, and so are the copies a layout rebuild made.
void carryComputedFields(TFReportRecord* record, TFReportRecord* source) {
    if (record->detailBand == nullptr) return;
    const std::vector<std::u16string>& copies = tfCrosstabStateOf(record)->layoutCopies;
    for (TFObjectRecord* object = record->detailBand->firstObject; object != nullptr; object = object->next) {
        if (object->kind != TF_OBJ_COMPUTE || object->name == nullptr) continue;
        if (std::find(copies.begin(), copies.end(), object->name) != copies.end()) continue;
        const TFAttrValue* expression = reinterpret_cast<TFComputeRecord*>(object)->expression;
        if (expression == nullptr || expression->text == nullptr) continue;
        // Position and size are zero because the field is wanted for its value in each row, not
        // for display. The expression sits between double quotes in the request and is escaped for
        // that reason.
        const std::u16string request = u"create compute(band=detail x=\"0\" y=\"0\" height=\"0\" width=\"0\" name=" +
                                       std::u16string(object->name) +
                                       u" expression=\"" + tfCrosstabEscape(expression->text) + u"\")";
        // The error text is freed without being shown, which is how a field that does not compile
        // drops out quietly.
        char16_t* error = tfModifyInternal(source->reportObject, request.c_str());
        zvshrPoolFree(source->heap, error);
    }
}

} // namespace

void tfCrosstabShowFailure(TFReportRecord* record, const char16_t* text) {
    if (record->state2 & TF_STATE2_NO_USER_PROMPTS) return;
    // Stays null when the report has a title of its own, so the free at the end concerns only a
    // title formatted here and not the record's.
    char16_t* title = record->messageTitle != nullptr && record->messageTitle[0] != 0
                          ? nullptr
                          : tfFormatMessage(record->heap, 0, kMsgErrorTitle);
    PFPrompt prompt;
    prompt.title = title != nullptr ? title : record->messageTitle;
    prompt.text = text;
    prompt.style = MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL;
    pfPrompt(prompt);
    zvshrPoolFree(record->heap, title);
}

// Unlike the overload that takes the crosstab report, this one falls back to database names when
// the source names do not fit, and it rebuilds the expression context even if no name changed.
void tfApplySavedColumnNames(TFReportRecord* source, const char16_t* sourceNames) {
    TFTableBlock* table = source->table;
    if (table == nullptr) return;
    const std::vector<std::u16string> names = tfCrosstabParseSourceNames(sourceNames);
    // Descriptor 0 is not a result column, so a table with descriptorCount 4 takes exactly three
    // names.
    const bool given = !names.empty() && names.size() + 1 == table->descriptorCount;
    for (uint16_t c = 1; c < table->descriptorCount; ++c) {
        TFTableColumn& column = table->columns[c];
        std::u16string name;
        if (given) {
            name = names[c - 1u];
        } else {
            // A column without a database name keeps the name it has.
            if (column.dbName == nullptr) continue;
            const std::u16string_view db(column.dbName);
            const size_t dot = db.rfind(u'.');
            // "dbo.orders.net" gives "net"; a name without a dot is taken whole.
            name = std::u16string(dot == std::u16string_view::npos ? db : db.substr(dot + 1));
        }
        if (column.name != nullptr && name == column.name) continue;
        zvshrPoolFree(source->heap, column.name);
        column.name = zvshrPoolStrDup(source->heap, name.c_str(), 0);
    }
    tfBuildExprContext(source);
}

// All or nothing: one bad name empties the whole list, so callers never apply part of it and treat
// invalid names like missing ones.
std::vector<std::u16string> tfCrosstabParseSourceNames(const char16_t* text) {
    std::vector<std::u16string> names;
    if (text == nullptr) return names;
    std::u16string_view rest(text);
    std::vector<std::u16string> seen;
    while (!rest.empty()) {
        const size_t comma = rest.find(u',');
        const std::u16string_view item = trimmed(rest.substr(0, comma));
        // Without a comma the item was the whole rest, and an empty rest ends the loop.
        rest = comma == std::u16string_view::npos ? std::u16string_view() : rest.substr(comma + 1);
        // "net, " ends here with {net}, and a text of blanks ends with no names. In "net,,qty"
        // more text follows the empty item, so it goes on to the test below and fails the whole
        // list.
        if (item.empty() && trimmed(rest).empty()) break;   // a trailing comma
        const std::u16string low = lowered(item);
        // An empty item is tested as character 0, which is no letter; this also keeps front() from
        // being called on an empty view.
        if (item.size() > kSourceNameLimit || !isLetter(item.empty() ? 0 : item.front()) ||
            item.find_first_of(u"(+)*-/:%='\" ") != std::u16string_view::npos || low == u"column" ||
            low == u"tabulaform" || std::find(seen.begin(), seen.end(), low) != seen.end())
            return {};
        seen.push_back(low);
        names.emplace_back(item);
    }
    return names;
}

// The returned list points into this object, which must therefore outlive its use. One object
// serves one table, since a second call would add to the entries already there.
const TFSyntaxArgList* TFCrosstabArguments::of(const TFTableBlock* table) {
    for (uint16_t a = 0; a < table->argumentCount; ++a) {
        const TFRetrieveArg& arg = table->arguments[a];
        TFSyntaxArg entry{};
        const std::u16string name = arg.name != nullptr ? std::u16string(arg.name).substr(0, 128) : u"";
        // The entry starts zeroed, so the characters after the copied name are zeros. The name was
        // cut to 128 characters before the copy.
        std::copy(name.begin(), name.end(), entry.name);
        entry.type = tfArgumentTypeCode(arg);
        entries.push_back(entry);
    }
    if (entries.empty()) return nullptr;
    list.count = list.unused = int16_t(entries.size());
    // Taken only after the loop, because push_back may move the entries to other memory.
    list.arguments = entries.data();
    return &list;
}

// The list and its texts are the caller's, to be given back with tfCrosstabFreeSourceList and the
// same record, whose heap holds the texts.
ZVList* tfCrosstabSourceNameList(TFReportRecord* record, const char16_t* text) {
    const std::vector<std::u16string> names = tfCrosstabParseSourceNames(text);
    if (names.empty()) return nullptr;
    ZVList* list = zvshrListCreate(record->heap, record->groupTag);
    for (const std::u16string& name : names)
        zvshrListAppend(list, zvshrPoolStrDup(record->heap, name.c_str(), record->groupTag));
    return list;
}

void tfCrosstabFreeSourceList(TFReportRecord* record, ZVList* list) {
    if (list == nullptr) return;
    // The list holds pointers to separately allocated texts, so these are freed before the list
    // that leads to them is destroyed.
    for (void* name = zvshrListFirst(list); name != nullptr; name = zvshrListNext(list))
        zvshrPoolFree(record->heap, name);
    zvshrListDestroy(list);
}

// A kept source is returned with its names applied afresh, unless it came from a file and a
// transaction is at hand. Otherwise the statement is described on the transaction, compiled and
// installed in the state, which owns the result; callers must not release it.
TFReportRecord* tfCrosstabSourceReport(TFReportRecord* record, ZVDbiTransaction* transaction,
                                       const char16_t* sourceNames) {
    TFCrosstabState* state = tfCrosstabStateOf(record);
    // Rows read from a file give way to the statement's when there is a database.
    if (state->source != nullptr && !(state->sourceFromFile && transaction != nullptr)) {
        // The source names may have changed since the source was made.
        tfApplySavedColumnNames(state->source, sourceNames);
        return state->source;
    }
    const TFTableBlock* table = record->table;
    // Nothing to describe or nowhere to describe it: null without a message, unlike the failures
    // further down.
    if (table == nullptr || table->sourceText == nullptr || transaction == nullptr) return nullptr;
    // The statement with its argument names, described with the crosstab's arguments,
    // so that the source takes the retrieve's argument values.
    std::u16string sql = tfTableSourceWithNames(*table);
    // A structured select is described as the SQL it stands for on this database.
    if (_wcsnicmp(sql.c_str(), u"ZVSELECT", 8) == 0) {
        std::u16string converted;
        if (zvshrSqlFromStructuredSelect(record->heap, transaction, sql.c_str(), converted) != 0) {
            char16_t* message = tfFormatMessage(record->heap, 0, kMsgRefresh);
            tfCrosstabShowFailure(record, message);
            zvshrPoolFree(record->heap, message);
            return nullptr;
        }
        sql = std::move(converted);
    }
    // Lives until the function returns because the generator reads the argument list through
    // pointers into it.
    TFCrosstabArguments arguments;
    char16_t error[256] = {};
    char16_t* text = tfGenerateFromSql(record->heap, 0, transaction, sql.c_str(), arguments.of(table),
                                       u"style(type=tabular)", error);
    if (text == nullptr) {
        // The database's reason when there is one.
        char16_t* message = error[0] != 0 ? nullptr : tfFormatMessage(record->heap, 0, kMsgRefresh);
        tfCrosstabShowFailure(record, message != nullptr ? message : error);
        zvshrPoolFree(record->heap, message);
        return nullptr;
    }
    TFHostObject* host = nullptr;
    TFReportRecord* source = tfCompileReport(text, error, host);
    zvshrPoolFree(record->heap, text);
    if (source == nullptr || source->table == nullptr) {
        char16_t* message = tfFormatMessage(record->heap, 0, kMsgRefresh);
        tfCrosstabShowFailure(record, message);
        zvshrPoolFree(record->heap, message);
        return nullptr;
    }
    // The hidden report takes over the ban on prompts, so that it does not open boxes its crosstab
    // may not.
    source->state2 |= record->state2 & TF_STATE2_NO_USER_PROMPTS;
    tfApplySavedColumnNames(source, sourceNames);
    // Comes after the naming, since the computed expressions refer to the columns by their new
    // names.
    carryComputedFields(record, source);
    // The old source goes only now that its successor is complete; each failure above leaves it
    // installed.
    if (state->source != nullptr) tfReleaseReport(state->source);
    state->source = source;
    state->sourceFromFile = false;
    return source;
}

// Only makes the report: it neither installs it in the state nor shows a message, so the caller
// owns the result and handles null.
TFReportRecord* tfCrosstabSourceFromColumns(TFReportRecord* record,
                                            const std::vector<TFCrosstabSourceColumn>& columns) {
    // The descriptor count is one more than the columns and must fit 16 bits: 65534 columns give
    // 65535 descriptors, the most allowed.
    if (columns.empty() || columns.size() >= UINT16_MAX) return nullptr;
    // The definition is written by the table writer from descriptors of the columns.
    // A result column's name need not be one a definition takes: it goes in as the
    // quoted database name and becomes the column's name once compiled.
    std::vector<TFTableColumn> described(columns.size() + 1);
    // Slot 0 stays empty and column c goes to slot c + 1, the numbering a compiled table uses.
    for (size_t c = 0; c < columns.size(); ++c) {
        TFTableColumn& d = described[c + 1];
        // Borrowed, not copied: the descriptors serve only the writing below, while the caller's
        // strings are alive, and nothing frees the names through them.
        d.dbName = const_cast<char16_t*>(columns[c].name.c_str());
        d.number = uint32_t(c + 1);
        d.type = columns[c].type;
        d.width = columns[c].width;
        d.places = columns[c].places;
    }
    TFTableBlock block{};
    block.descriptorCount = uint16_t(described.size());
    block.columns = described.data();
    block.sourceKind = TF_SOURCE_UNBOUND;
    TFTextBuffer text{};
    text.heap = record->heap;
    // The smallest definition around the table: a release line and a detail band of no height.
    tfTextAppend(&text, u"release 11;\r\ndetail(height=0)\r\n");
    TFTable(record, &block).WriteSyntax(text);
    char16_t error[256] = {};
    TFReportRecord* source = text.text != nullptr ? tfCompileReport(text.text, error, nullptr) : nullptr;
    zvshrPoolFree(record->heap, text.text);
    if (source == nullptr) return nullptr;
    // Equal counts make the index c - 1 in the renaming loop below valid for every descriptor.
    if (source->table == nullptr || source->table->descriptorCount != block.descriptorCount) {
        tfReleaseReport(source);
        return nullptr;
    }
    source->state2 |= record->state2 & TF_STATE2_NO_USER_PROMPTS;
    for (uint16_t c = 1; c < source->table->descriptorCount; ++c) {
        TFTableColumn& column = source->table->columns[c];
        zvshrPoolFree(source->heap, column.name);
        column.name = zvshrPoolStrDup(source->heap, columns[c - 1u].name.c_str(), 0);
    }
    // The context must know the new names before the computed fields are compiled against them.
    tfBuildExprContext(source);
    carryComputedFields(record, source);
    return source;
}

TFReportRecord* tfCrosstabSourceOfFields(TFReportRecord* record, const std::vector<TFCrosstabSourceColumn>& columns,
                                         const char16_t* sourceNames) {
    TFCrosstabState* state = tfCrosstabStateOf(record);
    // A source that did not come from a file is reused without comparing its columns with the ones
    // given; only the names are applied again.
    if (state->source == nullptr || state->sourceFromFile) {
        TFReportRecord* source = tfCrosstabSourceFromColumns(record, columns);
        if (source == nullptr) return nullptr;
        // Released after the new source exists, so a failure above leaves the old one in the
        // state.
        if (state->source != nullptr) tfReleaseReport(state->source);
        state->source = source;
        state->sourceFromFile = false;
    }
    tfApplySavedColumnNames(state->source, sourceNames);
    return state->source;
}

TFReportRecord* tfCrosstabSourceForColumns(TFReportRecord* record, const std::vector<TFCrosstabSourceColumn>& columns,
                                           bool* made) {
    *made = false;
    TFReportRecord* source = record->crosstab != nullptr ? record->crosstab->source : nullptr;
    const TFTableBlock* table = source != nullptr ? source->table : nullptr;
    bool fits = table != nullptr && table->descriptorCount == columns.size() + 1;
    // The test of fits comes first, so a missing table is not dereferenced and the first
    // difference ends the comparison.
    for (size_t c = 0; fits && c < columns.size(); ++c) {
        const TFTableColumn& have = table->columns[c + 1];
        fits = have.name != nullptr && columns[c].name == have.name && columns[c].type == have.type &&
               columns[c].width == have.width && columns[c].places == have.places;
    }
    // This report still belongs to the state. When `*made` is set, the result is a new report
    // owned by the caller, or null if it could not be made.
    if (fits) return source;
    *made = true;
    return tfCrosstabSourceFromColumns(record, columns);
}

void tfCrosstabStashSource(TFReportRecord* record) {
    TFCrosstabState* state = record->crosstab;
    TFReportRecord* source = state != nullptr ? state->source : nullptr;
    const TFCrosstabStash* stash = tfCrosstabStash();
    if (stash == nullptr || source == nullptr || source->table == nullptr || !tfTableRowsOf(source)) return;
    // A source whose rows could not be restored is empty too. Returning here leaves its flag and
    // stash path alone, so a later restore can try again.
    if (tfTableRowsOf(source)->primary->rowCount() == 0) return;
    // Rows that cannot be written (a value the large-value file does not give back)
    // stay in memory: nothing is lost, and the build that ran says nothing of it.
    try {
        if (!stash->keep(record, source, &state->stashPath)) return;
    } catch (...) {
        return;
    }
    // The rows are dropped only after keep has reported success; the flag then tells
    // tfCrosstabRestoreSource that they have to be read back.
    tfDiscardAllRows(source);
    source->flags |= TF_RECORD_ROWS_STASHED;
}

// True means that no rows are left waiting, which includes a null record and a crosstab without a
// source. It does not promise that there are rows.
bool tfCrosstabRestoreSource(TFReportRecord* record) {
    TFReportRecord* source = record != nullptr && record->crosstab != nullptr ? record->crosstab->source : nullptr;
    if (source == nullptr || !(source->flags & TF_RECORD_ROWS_STASHED)) return true;
    const TFCrosstabStash* stash = tfCrosstabStash();
    bool read = false;
    try {
        // Without a stash nothing is read and the result is false; an exception from the restore
        // counts the same.
        read = stash != nullptr && stash->restore(record, source, record->crosstab->stashPath);
    } catch (...) {
    }
    // Rows that cannot be read back are still missing for every later use, until a
    // retrieve brings new ones.
    if (read) source->flags &= ~TF_RECORD_ROWS_STASHED;
    return read;
}

// Both outputs are written only when the result is 1. The rows then remain in memory, as nothing
// here puts them back into the stash.
int tfCrosstabBuiltFrom(TFReportRecord* record, TFReportRecord** source, TFDataBuffer** rows) {
    TFReportRecord* from = record != nullptr && record->crosstab != nullptr ? record->crosstab->source : nullptr;
    if (from == nullptr || from->reportObject == nullptr || from->table == nullptr || !tfTableRowsOf(from)) return 0;
    if (!tfCrosstabRestoreSource(record)) return -1;
    *source = from;
    *rows = tfPrimaryDataRows(tfTableRowsOf(from));
    return 1;
}

// Takes ownership of the source. Adopting the one already installed, which
// tfCrosstabSourceForColumns may return, must not release it, hence the comparison.
void tfCrosstabAdoptSource(TFReportRecord* record, TFReportRecord* source) {
    TFCrosstabState* state = tfCrosstabStateOf(record);
    if (state->source != nullptr && state->source != source) tfReleaseReport(state->source);
    state->source = source;
    state->sourceFromFile = true;
}
