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
#include "crosstab/crosstab_saved_names.h"
#include "crosstab/crosstab_state.h"
#include "definition/compile.h"
#include "definition/generate/syntax_generate.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/prompt.h"

namespace {

constexpr int16_t kMsgRefresh = 100;
constexpr int16_t kMsgErrorTitle = 158;
constexpr size_t kSourceNameLimit = 391;

std::u16string_view trimmed(std::u16string_view s) {
    while (!s.empty() && (s.front() == u' ' || s.front() == u'\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == u' ' || s.back() == u'\t')) s.remove_suffix(1);
    return s;
}

std::u16string lowered(std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out)
        if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
    return out;
}

bool isLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c > 0x7F; }

} // namespace

void tfCrosstabShowFailure(TFReportRecord* record, const char16_t* text) {
    if (record->state2 & TF_STATE2_NO_USER_PROMPTS) return;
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

namespace {

// Names the source table's columns: the given source names, else the result
// column's own name (the part of its database name after the last dot).
void nameColumns(TFReportRecord* source, const std::vector<std::u16string>& names) {
    if (tfRenameSourceColumns(source, names)) return;
    TFTableBlock* table = source->table;
    for (uint16_t c = 1; c < table->descriptorCount; ++c) {
        TFTableColumn& column = table->columns[c];
        if (column.dbName == nullptr) continue;
        const std::u16string_view db(column.dbName);
        const size_t dot = db.rfind(u'.');
        const std::u16string name(dot == std::u16string_view::npos ? db : db.substr(dot + 1));
        zvshrPoolFree(source->heap, column.name);
        column.name = zvshrPoolStrDup(source->heap, name.c_str(), 0);
    }
    tfBuildExprContext(source);
}

} // namespace

std::vector<std::u16string> tfCrosstabParseSourceNames(const char16_t* text) {
    std::vector<std::u16string> names;
    if (text == nullptr) return names;
    std::u16string_view rest(text);
    std::vector<std::u16string> seen;
    while (!rest.empty()) {
        const size_t comma = rest.find(u',');
        const std::u16string_view item = trimmed(rest.substr(0, comma));
        rest = comma == std::u16string_view::npos ? std::u16string_view() : rest.substr(comma + 1);
        if (item.empty() && trimmed(rest).empty()) break;   // a trailing comma
        const std::u16string low = lowered(item);
        if (item.size() > kSourceNameLimit || !isLetter(item.empty() ? 0 : item.front()) ||
            item.find_first_of(u"(+)*-/:%='\" ") != std::u16string_view::npos || low == u"column" ||
            low == u"tabulaform" || std::find(seen.begin(), seen.end(), low) != seen.end())
            return {};
        seen.push_back(low);
        names.emplace_back(item);
    }
    return names;
}

TFReportRecord* tfCrosstabSourceReport(TFReportRecord* record, ZVDbiTransaction* transaction,
                                       const char16_t* sourceNames) {
    TFCrosstabState* state = tfCrosstabStateOf(record);
    if (state->source != nullptr) return state->source;
    const TFTableBlock* table = record->table;
    if (table == nullptr || table->sourceText == nullptr || transaction == nullptr) return nullptr;
    char16_t error[256] = {};
    char16_t* text = tfGenerateFromSql(record->heap, 0, transaction, table->sourceText, nullptr,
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
    source->state2 |= record->state2 & TF_STATE2_NO_USER_PROMPTS;
    nameColumns(source, tfCrosstabParseSourceNames(sourceNames));
    state->source = source;
    return source;
}
