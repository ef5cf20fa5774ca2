/*
 * The crosstab definition generators (see crosstab_generate.h). The model gives the
 * generated sheet: the row-key columns, one value column per value (and per column
 * key of a static crosstab), a subtotal computed field per aggregate value where an
 * upper key group ends, and a grand total per aggregate value. The description of
 * that sheet and the crosstab settings text go to the definition generator; what it
 * answers is compiled and then given what the generator does not write.
 */
#include "crosstab/crosstab_generate.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/format_message.h"
#include "crosstab/crosstab_heading_texts.h"
#include "crosstab/crosstab_change.h"
#include "crosstab/crosstab_headings.h"
#include "definition/generate/gen_context.h"
#include "crosstab/crosstab_labels.h"
#include "crosstab/crosstab_lists.h"
#include "crosstab/crosstab_model.h"
#include "crosstab/crosstab_source.h"
#include "crosstab/crosstab_state.h"
#include "definition/compile.h"
#include "definition/generate/syntax_generate.h"
#include "definition/report_release.h"
#include "definition/request_engine.h"
#include "expr/attr_value.h"
#include "expr/expr_node.h"
#include "expr/expr_walk.h"
#include "host/shr/heap.h"
#include "model/argument_refs.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/common_attrs.h"
#include "objects/crosstab_object.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "rows/buffer_items.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "tf_window.h"

namespace {

constexpr int16_t kMsgTooManyColumns = 102;
constexpr size_t kLongestSuffixedName = 508;    // with a "_n" suffix a name stays below 512
constexpr size_t kLongestPlainComputeName = 511;
constexpr size_t kLongestFunctionName = 20;

bool isNumericType(uint8_t type) { return type == 2 || type == 10 || type == 11 || type == 12 || type == 13; }

bool startsWith(std::u16string_view text, std::u16string_view head) { return text.substr(0, head.size()) == head; }

const char16_t* itemText(const TFAttrValue* item) { return item->text != nullptr ? item->text : u""; }

// One column of the generated sheet, as the description gives it.
struct SheetEntry {
    std::u16string name;
    std::u16string heading;
    std::u16string expression;    // computed fields only
    uint8_t type = 1;
    int16_t decimals = 0;
    uint16_t formatColumn = 0;    // the source column whose formatting it takes, 0 for none
    bool computed() const { return !expression.empty(); }
};

// The number of the first column the item refers to whose type is the wanted one (any
// numeric column for a number); 0 for a count, which formats like no column.
uint16_t sourceColumnOf(const TFTableBlock* table, const TFAttrValue* item, uint8_t wanted) {
    if (startsWith(itemText(item), u"count(") || item->expr == nullptr) return 0;
    std::vector<const TFExprColumnRef*> refs;
    tfCollectExprColumnRefs(&refs, item->expr);
    for (const TFExprColumnRef* ref : refs) {
        if (ref->column == 0 || ref->column >= table->descriptorCount) continue;
        const uint8_t type = table->columns[ref->column].type;
        if (type == wanted || (wanted == 2 && isNumericType(type))) return ref->column;
    }
    return 0;
}

class Generator {
public:
    Generator(TFReportRecord* source, const TFCrosstabRecord* crosstab, uint16_t units, const TFCrosstabLists& lists,
              TFCrosstabModel& model, bool dynamic, const TFCrosstabChange* change)
        : source_(source), crosstab_(crosstab), units_(units), lists_(lists), model_(model), dynamic_(dynamic),
          change_(change) {}

    HWND__* run(TFReportRecord** out);

private:
    void describeSheet();
    void addValueEntry(const TFCrosstabModelColumn& column, uint16_t value, uint16_t k);
    const char16_t* keptName(uint16_t k, bool value) const;
    void addSubtotals(const TFCrosstabModelColumn& column);
    void addGrandTotals();
    std::u16string uniqueComputeName(std::u16string name, std::optional<size_t> compareLength);
    std::u16string settingsText() const;
    std::u16string followUpModify(const std::vector<std::u16string>& generatedNames) const;
    void markRepeatedColumns(TFReportRecord* record, const std::vector<std::u16string>& generatedNames) const;
    void keepHeaderValues(TFReportRecord* record) const;
    void nameUnnamedObjects(TFReportRecord* record) const;
    void addHeadings(TFReportRecord* record, const std::vector<std::u16string>& generatedNames) const;

    TFReportRecord* source_;
    const TFCrosstabRecord* crosstab_;
    uint16_t units_;                  // of the report the crosstab object belongs to
    const TFCrosstabLists& lists_;
    TFCrosstabModel& model_;
    bool dynamic_;
    const TFCrosstabChange* change_;
    std::vector<SheetEntry> sheet_;
    std::vector<size_t> subtotalEntries_;     // sheet positions of the subtotals
    std::vector<size_t> subtotalLevel_;       // the level each closes, counted from the innermost
    std::vector<size_t> subtotalModelColumn_; // the model column after which it stands
    uint32_t computeNumber_ = 0;
};

// The function name an aggregate value totals with: a count's cells are added, a
// plain value's counted.
std::u16string totalFunction(std::u16string_view value) {
    const std::u16string fn = tfCrosstabFunctionName(value);
    if (fn.empty()) return u"count";
    return fn == u"count" ? u"sum" : fn;
}

// The name part of a total: the function name and the base name.
std::u16string totalName(std::u16string_view value) {
    const std::u16string fn = tfCrosstabFunctionName(value);
    return (fn.empty() ? std::u16string(u"count") : fn) + u"_" + tfCrosstabValueBaseName(value);
}

// A subtotal's name takes the count of the earlier computed fields whose names begin
// like it over `compareLength` characters (no count for a grand total).
std::u16string Generator::uniqueComputeName(std::u16string name, std::optional<size_t> compareLength) {
    uint32_t d = 0;
    for (const SheetEntry& e : sheet_)
        if (compareLength && e.computed() && e.name.compare(0, *compareLength, name, 0, *compareLength) == 0) ++d;
    if (d != 0) name += u"_" + tfGenNumber(d);
    const bool suffixed = d != 0;
    if ((suffixed && name.size() >= kLongestSuffixedName) || name.size() >= kLongestPlainComputeName)
        name = u"comp" + tfGenNumber(++computeNumber_);
    // The rule above counts names alike in their first characters only; a name it
    // gives twice takes further numbers.
    auto taken = [&](const std::u16string& n) {
        return std::any_of(sheet_.begin(), sheet_.end(), [&](const SheetEntry& e) { return e.name == n; });
    };
    for (const std::u16string stem = name; taken(name);) name = stem + u"_" + tfGenNumber(++d);
    return name;
}

// A regenerated dynamic crosstab keeps the name of the table column that showed the
// same row expression or value; null where there is none.
const char16_t* Generator::keptName(uint16_t k, bool value) const {
    if (change_ == nullptr || !dynamic_) return nullptr;
    const uint16_t c = tfCrosstabMatchedColumn(*change_, k, value, model_.rowKeyCount, model_.valueCount);
    return c != 0 ? change_->table->columns[c].name : nullptr;
}

void Generator::addValueEntry(const TFCrosstabModelColumn& column, uint16_t value, uint16_t k) {
    const TFAttrValue* item = lists_.values->items[value];
    const std::u16string text = itemText(item);
    SheetEntry e;
    e.type = column.type;
    e.formatColumn = sourceColumnOf(source_->table, item, e.type);
    const std::u16string base = tfCrosstabValueBaseName(text);
    size_t d = 0;
    for (const SheetEntry& other : sheet_)
        if (!other.computed() && startsWith(other.name, base)) ++d;
    e.name = d == 0 ? base : (base.size() >= kLongestSuffixedName ? u"val" : base) + u"_" + tfGenNumber(int64_t(d));
    if (const char16_t* kept = keptName(k, true)) e.name = kept;
    e.heading = model_.valueCount == 1 ? column.name : tfCrosstabValueLabel(text);
    if (e.type == 10 && e.formatColumn != 0) e.decimals = source_->table->columns[e.formatColumn].places;
    sheet_.push_back(std::move(e));
}

// One computed field per ended upper level and aggregate value: the total of the
// value over the columns of the key group that ends here.
void Generator::addSubtotals(const TFCrosstabModelColumn& column) {
    const uint16_t K = model_.columnLevels;
    for (uint16_t m = 1; m <= column.upperLevelsEnded; ++m) {
        for (uint16_t v = 0; v < model_.valueCount; ++v) {
            const std::u16string text = itemText(lists_.values->items[v]);
            if (!tfCrosstabIsAggregateValue(text.c_str())) continue;
            SheetEntry e;
            e.name = uniqueComputeName(totalName(text), tfCrosstabValueBaseName(text).size());
            e.heading = u" ";
            e.type = model_.columns[model_.rowKeyCount + v].type;
            const size_t level = size_t(K - m - 1);
            std::u16string key;
            for (size_t l = 0; l <= level && l < column.keyLevels.size(); ++l) key += column.keyLevels[l];
            e.expression = u"crosstab" + totalFunction(text) + u"(" + tfGenNumber(v + 1) + u", " + tfGenNumber(m + 1) + u", \"" +
                           tfCrosstabEscape(key) + u"\")";
            subtotalEntries_.push_back(sheet_.size());
            subtotalLevel_.push_back(level);
            subtotalModelColumn_.push_back(size_t(&column - model_.columns.data()));
            sheet_.push_back(std::move(e));
        }
    }
}

void Generator::addGrandTotals() {
    for (uint16_t v = 0; v < model_.valueCount; ++v) {
        const TFAttrValue* item = lists_.values->items[v];
        const std::u16string text = itemText(item);
        if (!tfCrosstabIsAggregateValue(text.c_str())) continue;
        SheetEntry e;
        e.name = uniqueComputeName(u"grand_" + totalName(text), std::nullopt);
        e.heading = model_.valueCount == 1 ? u"Grand Total " : u" ";
        e.type = model_.columns[model_.rowKeyCount + v].type;
        e.formatColumn = sourceColumnOf(source_->table, item, e.type);
        e.expression = u"crosstab" + totalFunction(text) + u"(" + tfGenNumber(v + 1) + u")";
        sheet_.push_back(std::move(e));
    }
}

void Generator::describeSheet() {
    const TFTableBlock* table = source_->table;
    for (size_t k = 0; k < model_.columns.size(); ++k) {
        const TFCrosstabModelColumn& column = model_.columns[k];
        if (k < model_.rowKeyCount) {
            const TFAttrValue* item = lists_.rows->items[k];
            SheetEntry e;
            const char16_t* kept = keptName(uint16_t(k), false);
            e.name = kept != nullptr ? std::u16string(kept) : column.name;
            e.type = column.type;
            e.formatColumn = sourceColumnOf(table, item, e.type);
            e.heading = tfCrosstabIsExpressionText(itemText(item)) ? std::u16string(itemText(item))
                                                                   : tfCrosstabHeadingOf(column.name);
            if (e.type == 10 && e.formatColumn != 0) e.decimals = table->columns[e.formatColumn].places;
            sheet_.push_back(std::move(e));
        } else {
            addValueEntry(column, uint16_t((k - model_.rowKeyCount) % model_.valueCount), uint16_t(k));
        }
        if (column.upperLevelsEnded != 0 && k >= model_.rowKeyCount) addSubtotals(column);
    }
    if (model_.aggregateValueCount > 0) addGrandTotals();
}

std::u16string Generator::settingsText() const {
    return tfCrosstabSettingsText(lists_, crosstab_->sourceNames, units_, dynamic_);
}

// The sparse row keys (all but the last), the sort by the row keys and, for a static
// crosstab, the key texts of its value columns.
std::u16string Generator::followUpModify(const std::vector<std::u16string>& generatedNames) const {
    const uint16_t R = model_.rowKeyCount;
    std::u16string text;
    if (R >= 2) {
        text += u" tabulaform.sparse = \"";
        for (uint16_t r = 0; r + 1 < R; ++r) text += (r > 0 ? u"\t" : u"") + generatedNames[r];
        text += u"\"";
    }
    text += u" tabulaform.table.sort = \"";
    for (uint16_t r = 0; r < R; ++r) text += (r > 0 ? u", " : u"") + generatedNames[r] + u" A";
    text += u"\"";
    if (!dynamic_) text += tfCrosstabDataClauses(model_);
    return text;
}

// The value columns and the subtotals repeat for every key group when the layout is
// built; the row keys and the grand totals stand once.
void Generator::markRepeatedColumns(TFReportRecord* record, const std::vector<std::u16string>& generatedNames) const {
    struct Walk {
        uint16_t rowKeys;
        std::vector<std::u16string> once;
    } walk{model_.rowKeyCount, {}};
    const size_t grandTotals = model_.aggregateValueCount;
    for (size_t i = generatedNames.size() - std::min(grandTotals, generatedNames.size()); i < generatedNames.size(); ++i)
        walk.once.push_back(generatedNames[i]);
    tfForEachObject(
        record,
        [](TFObjectRecord* object, void* arg) {
            auto* w = static_cast<Walk*>(arg);
            if (object->kind == TF_OBJ_COLUMN) {
                auto* column = reinterpret_cast<TFColumnRecord*>(object);
                if (column->columnId > w->rowKeys) column->flags2 |= TF_COLOBJ_CROSSTAB_REPEAT;
            } else if (object->kind == TF_OBJ_COMPUTE && object->band != nullptr && object->name != nullptr &&
                       std::find(w->once.begin(), w->once.end(), std::u16string(object->name)) == w->once.end()) {
                reinterpret_cast<TFComputeRecord*>(object)->crosstabRepeat = 1;
            }
        },
        &walk);
}

// Every object gets a name ("obj_n" where the generator gave none), so that the
// layout of the key groups can move and copy it by name.
void Generator::nameUnnamedObjects(TFReportRecord* record) const {
    std::vector<TFObjectRecord*> unnamed;
    tfForEachObject(
        record,
        [](TFObjectRecord* object, void* arg) {
            if (object->name == nullptr && object->kind != TF_OBJ_CROSSTAB)
                static_cast<std::vector<TFObjectRecord*>*>(arg)->push_back(object);
        },
        &unnamed);
    TFCrosstabHeadingTexts names(record, {}, source_);
    for (TFObjectRecord* object : unnamed)
        object->name = zvshrPoolStrDup(record->heap, names.uniqueName(u"", 1).c_str(), 0);
}

// Per table column: the value it shows and the key texts it stands under.
void Generator::keepHeaderValues(TFReportRecord* record) const {
    TFCrosstabState* state = tfCrosstabStateOf(record);
    const TFTableBlock* table = record->table;
    const uint32_t count = table->descriptorCount;
    const uint16_t R = model_.rowKeyCount;
    state->valueIndex.assign(count, 0);
    state->headerValues.assign(count, {});
    std::vector<std::vector<std::u16string>> keys;
    if (!dynamic_) tfCrosstabReadHeadings(table, R, model_.columnLevels, keys);
    for (uint32_t c = uint32_t(R) + 1; c < count; ++c) {
        state->valueIndex[c] = uint16_t((c - R - 1) % model_.valueCount + 1);
        if (dynamic_ && c - 1 < model_.columns.size()) state->headerValues[c] = model_.columns[c - 1].keyLevels;
        else if (!dynamic_ && c < keys.size()) state->headerValues[c] = keys[c];
    }
}

void Generator::addHeadings(TFReportRecord* record, const std::vector<std::u16string>& generatedNames) const {
    const uint16_t R = model_.rowKeyCount;
    const uint16_t V = model_.valueCount;
    const uint16_t K = model_.columnLevels;
    const uint16_t bands = uint16_t(K + 1 + (V > 1 ? 1 : 0));
    TFCrosstabHeadingTexts headings(record, generatedNames, source_);
    if (V == 1) headings.add(1, 0, 1, tfCrosstabValueLabel(itemText(lists_.values->items[0])));
    for (uint16_t c = 0; c < K; ++c) {
        const std::u16string text = itemText(lists_.columns->items[c]);
        const std::u16string label = tfCrosstabIsExpressionText(text) ? text : tfCrosstabHeadingOf(text);
        headings.add(1, size_t(c) + 1, 1, label);
    }
    // The sheet position of each model value column (subtotals stand between them).
    std::vector<size_t> position;
    for (size_t k = 0, at = 0; k < model_.columns.size(); ++k, ++at) {
        while (std::find(subtotalEntries_.begin(), subtotalEntries_.end(), at) != subtotalEntries_.end()) ++at;
        position.push_back(at);
    }
    for (uint16_t l = 0; l < K; ++l) {
        if (l + 1 == K && V == 1) continue;
        const uint16_t band = uint16_t(l + 2);
        // Columns stand under one heading while their keys agree down to this level.
        auto keyOf = [&](size_t k) {
            const auto& levels = model_.columns[k].keyLevels;
            return std::vector<std::u16string>(levels.begin(), levels.begin() + std::min<size_t>(l + 1, levels.size()));
        };
        for (size_t k = R; k < model_.columns.size();) {
            size_t end = k + 1;
            while (end < model_.columns.size() && keyOf(end) == keyOf(k) &&
                   position[end] == position[end - 1] + 1)
                ++end;
            const auto& levels = model_.columns[k].keyLevels;
            if (l < levels.size()) headings.add(band, position[k], end - k, levels[l]);
            k = end;
        }
    }
    auto trimmed = [](std::u16string s) {
        while (!s.empty() && s.back() == u' ') s.pop_back();
        return s;
    };
    for (size_t s = 0; s < subtotalEntries_.size(); ++s) {
        const TFCrosstabModelColumn& column = model_.columns[subtotalModelColumn_[s]];
        const size_t level = subtotalLevel_[s];
        const std::u16string key = level < column.keyLevels.size() ? column.keyLevels[level] : u"";
        const uint16_t v = uint16_t(s % std::max<uint16_t>(1, model_.aggregateValueCount));
        std::u16string label;
        for (uint16_t i = 0, seen = 0; i < V; ++i) {
            const std::u16string text = itemText(lists_.values->items[i]);
            if (!tfCrosstabIsAggregateValue(text.c_str())) continue;
            if (seen++ == v) label = tfCrosstabValueLabel(text);
        }
        headings.add(2, subtotalEntries_[s], 1, trimmed(trimmed(key) + u" " + trimmed(label)));
    }
    if (V > 1) {
        const size_t first = generatedNames.size() - std::min<size_t>(model_.aggregateValueCount, generatedNames.size());
        for (uint16_t i = 0, seen = 0; i < V; ++i) {
            const std::u16string text = itemText(lists_.values->items[i]);
            if (!tfCrosstabIsAggregateValue(text.c_str())) continue;
            headings.add(2, first + seen++, 1, trimmed(u"Total " + tfCrosstabValueLabel(text)));
        }
    }
    headings.removeBlankHeadings(bands);
}

HWND__* Generator::run(TFReportRecord** out) {
    describeSheet();
    std::vector<TFSyntaxDescColumn> columns(sheet_.size());
    for (size_t i = 0; i < sheet_.size(); ++i) {
        TFSyntaxDescColumn& c = columns[i];
        std::memset(&c, 0, sizeof c);
        const SheetEntry& e = sheet_[i];
        const size_t n = std::min<size_t>(e.name.size(), TF_SYNTAX_NAME_CHARS - 1);
        std::copy(e.name.begin(), e.name.begin() + long(n), c.dbName);
        c.type = e.type;
        c.length = e.computed() ? 30 : isNumericType(e.type) ? 15 : 20;
        c.heading = e.heading.c_str();
        c.decimals = e.decimals;
        c.expression = e.computed() ? e.expression.c_str() : nullptr;
    }
    TFSyntaxDesc desc{};
    desc.columnCount = int16_t(columns.size());
    desc.columns = columns.data();
    desc.wsResultSetParm = -1;
    const TFTableBlock* table = source_->table;
    if (table->webService != nullptr) {
        const TFWebServiceSource* ws = table->webService;
        desc.wsAssembly = ws->assembly;
        desc.wsNamespace = ws->nameSpace;
        desc.wsClassName = ws->className;
        desc.wsMethod = ws->method;
        desc.wsMethodDefinition = ws->methodDefinition;
        desc.wsStructureName = ws->structureName;
        desc.wsInputParms = ws->inputParms;
        desc.wsWsdl = ws->wsdl;
        desc.wsResultSetParm = ws->resultSetParm;
    }
    TFCrosstabArguments arguments;
    const TFSyntaxArgList* args = arguments.of(table);
    const std::u16string style = settingsText();
    char16_t error[TF_SYNTAX_ERROR_CHARS] = {};
    // The statement as written, its arguments named: the table keeps them as markers.
    const std::u16string statement = table->sourceText != nullptr ? tfTableSourceWithNames(*table) : std::u16string();
    char16_t* text = tfGenerateFromDesc(source_->heap, 0, &desc, table->sourceText != nullptr ? statement.c_str() : nullptr,
                                        args, style.c_str(), error);
    if (text == nullptr) return nullptr;
    char16_t compileError[256] = {};
    TFReportRecord* record = tfCompileReport(text, compileError, nullptr);
    zvshrPoolFree(source_->heap, text);
    if (record == nullptr) return nullptr;
    std::vector<std::u16string> generatedNames;
    for (const TFSyntaxDescColumn& c : columns) generatedNames.emplace_back(c.generatedName);

    record->state2 |= source_->state2 & TF_STATE2_NO_USER_PROMPTS;
    HWND__* window = tfCreateWindow(u"zvtf110", nullptr, WS_POPUP, 0, 0, 0, 0, nullptr, 0, nullptr, record);
    if (window == nullptr) {
        tfReleaseReport(record);
        return nullptr;
    }
    // The crosstab's columns neither move nor select with the mouse.
    record->state2 &= ~TF_STATE2_GRID_COLUMNMOVE;
    record->state1 &= ~TF_STATE1_SELECTED_MOUSE;
    markRepeatedColumns(record, generatedNames);
    nameUnnamedObjects(record);
    char16_t* failed = tfModifyInternal(record->reportObject, followUpModify(generatedNames).c_str());
    if (failed != nullptr) {
        zvshrPoolFree(record->heap, failed);
        DestroyWindow(window);
        return nullptr;
    }
    keepHeaderValues(record);
    addHeadings(record, generatedNames);
    record->reportObject->BindColumns();
    *out = record;
    return window;
}

// The report whose rows feed the crosstab: a crosstab report's hidden source once it
// has one, else the report itself.
TFReportRecord* feedingReport(TFReportRecord* record) {
    if (record->crosstab != nullptr && record->crosstab->source != nullptr) {
        tfCrosstabRestoreSource(record);
        return record->crosstab->source;
    }
    return record;
}

// The model of a dynamic crosstab: the row keys and one value column per value, whose
// key texts are the "@" placeholders of the column expressions.
TFCrosstabModel placeholderModel(const TFCrosstabLists& lists, const TFItemSource& rows) {
    TFCrosstabModel model;
    model.rowKeyCount = lists.rows->itemCount;
    model.valueCount = lists.values->itemCount;
    model.columnLevels = lists.columns->itemCount;
    for (uint16_t v = 0; v < model.valueCount; ++v)
        if (tfCrosstabIsAggregateValue(itemText(lists.values->items[v]))) ++model.aggregateValueCount;
    for (uint16_t r = 0; r < model.rowKeyCount; ++r) {
        TFCrosstabModelColumn c;
        c.type = tfCrosstabColumnType(lists.rows->items[r], true, rows);
        c.sourceColumn = r;
        model.columns.push_back(std::move(c));
    }
    std::vector<std::u16string> placeholders;
    for (uint16_t k = 0; k < model.columnLevels; ++k) {
        const char16_t* text = itemText(lists.columns->items[k]);
        placeholders.push_back(tfCrosstabIsExpressionText(text) ? u"@col" : u"@" + std::u16string(text));
    }
    for (uint16_t v = 0; v < model.valueCount; ++v) {
        TFCrosstabModelColumn c;
        c.name = placeholders.back();
        c.type = tfCrosstabColumnType(lists.values->items[v], false, rows);
        c.sourceColumn = uint16_t(model.rowKeyCount + v + 1);
        c.keyLevels = placeholders;
        model.columns.push_back(std::move(c));
    }
    model.columns.back().upperLevelsEnded = uint16_t(model.columnLevels - 1);
    model.valueColumnCount = uint16_t((model.columnLevels - 1) * model.aggregateValueCount);
    return model;
}

// Row-key columns take a plain row expression's name ("row_column" for any other
// expression); a name taken by an earlier row key gets a number.
void nameRowKeys(TFCrosstabModel& model, const TFCrosstabLists& lists) {
    for (uint16_t r = 0; r < model.rowKeyCount; ++r) {
        const char16_t* text = itemText(lists.rows->items[r]);
        std::u16string name = tfCrosstabIsExpressionText(text) ? u"row_column" : std::u16string(text);
        uint32_t d = 0;
        for (uint16_t e = 0; e < r; ++e)
            if (model.columns[e].name == name || startsWith(model.columns[e].name, name + u"_")) ++d;
        model.columns[r].name = d == 0 ? name : name + u"_" + tfGenNumber(d);
    }
}

// The crosstab object takes the texts of the changed lists; they are compiled against
// the rows that feed the crosstab when it is generated. Its own texts are kept until
// the generation is done, and put back when it fails.
class ChangedLists {
public:
    ChangedLists(TFReportRecord* record, TFCrosstabRecord* crosstab) : record_(record), slots_{
        &crosstab->columns->text, &crosstab->rows->text, &crosstab->values->text} {}
    ~ChangedLists() {
        if (!taken_) return;
        for (size_t i = 0; i < 3; ++i) {
            char16_t* replaced = *slots_[i];
            *slots_[i] = kept_ ? replaced : old_[i];
            zvshrPoolFree(record_->heap, kept_ ? old_[i] : replaced);
        }
    }
    ChangedLists(const ChangedLists&) = delete;
    ChangedLists& operator=(const ChangedLists&) = delete;
    bool take(const TFCrosstabChange& change) {
        const TFAttrValue* changed[3] = {change.columns, change.rows, change.values};
        for (const TFAttrValue* list : changed)
            if (list == nullptr || list->text == nullptr) return false;
        for (size_t i = 0; i < 3; ++i) {
            old_[i] = *slots_[i];
            *slots_[i] = zvshrPoolStrDup(record_->heap, changed[i]->text, 0);
        }
        taken_ = true;
        return true;
    }
    void keep() { kept_ = true; }

private:
    TFReportRecord* record_;
    char16_t** slots_[3];
    char16_t* old_[3] = {};
    bool taken_ = false;
    bool kept_ = false;
};

} // namespace

std::u16string tfCrosstabSettingsText(const TFCrosstabLists& lists, const char16_t* sourceNames, uint16_t units,
                                      bool dynamic) {
    const uint16_t K = lists.columns->itemCount;
    const uint16_t V = lists.values->itemCount;
    std::u16string computations;
    bool anyAggregate = false;
    for (uint16_t v = 0; v < V; ++v) {
        const std::u16string text = itemText(lists.values->items[v]);
        anyAggregate = anyAggregate || tfCrosstabIsAggregateValue(text.c_str());
        if (text.find(u'(') == std::u16string::npos) continue;
        const std::u16string fn = tfCrosstabFunctionName(text);
        if (fn.size() >= kLongestFunctionName) break;
        computations += u"\"" + fn + u"\" ";
    }
    if (!anyAggregate) computations = u"\"\"";
    std::u16string names;
    for (const std::u16string& name : tfCrosstabParseSourceNames(sourceNames))
        names += (names.empty() ? u"" : u", ") + name;
    return u" style(type=crosstab headers = " + tfGenNumber(K + 1 + (V > 1 ? 1 : 0)) +
           u") tabulaform(crosstab.dynamic = " + (dynamic ? u"yes" : u"no") + u" units=" + tfGenNumber(units) +
           u")  crosstab(crosstabonly = yes numrows = " + tfGenNumber(lists.rows->itemCount) +
           u"  numcolumns = " + tfGenNumber(K) + u" numvalues = " + tfGenNumber(V) + u" columns = \"" +
           tfCrosstabEscape(itemText(lists.columns)) + u"\" rows = \"" + tfCrosstabEscape(itemText(lists.rows)) +
           u"\" values = \"" + tfCrosstabEscape(itemText(lists.values)) + u"\" sourcenames = \"" +
           tfCrosstabEscape(names) + u"\" computations = " + computations + u") ";
}

HWND__* tfCrosstabGenerate(TFReportRecord* record, TFCrosstabGenerateKind kind, TFReportRecord** out,
                            const TFCrosstabChange* change, TFTableBlock* feedingTable) {
    if (record == nullptr || out == nullptr) return nullptr;
    TFCrosstabRecord* crosstab = tfFindCrosstabObject(record);
    if (crosstab == nullptr || !crosstab->columns || !crosstab->rows || !crosstab->values) return nullptr;
    ChangedLists changed(record, crosstab);
    if (change != nullptr && !changed.take(*change)) return nullptr;
    TFReportRecord* source = feedingTable != nullptr && feedingTable->record != nullptr ? feedingTable->record
                                                                                        : feedingReport(record);
    if (source->table == nullptr) return nullptr;
    const bool dynamic = kind == TFCrosstabGenerateKind::Dynamic;
    TFDataBuffer* primary = tfTableRowsOf(source)->primary;
    if (!dynamic && primary->rowCount() == 0) return nullptr;
    const TFCrosstabCompiledLists compiled(source, crosstab);
    if (!compiled.complete()) return nullptr;
    const TFBufferItems rows(primary);
    TFCrosstabModel model;
    if (dynamic) {
        crosstab->isStatic = 0;
        model = placeholderModel(compiled.lists(), rows);
    } else {
        TFEvalReport frame = tfReportEvalFrame(source);
        frame.aggregates = nullptr;
        frame.services = nullptr;
        TFCrosstabBuilder builder(frame, rows, compiled.lists(), TFCrosstabBuildKind::ColumnKeys);
        model = builder.build();
    }
    nameRowKeys(model, compiled.lists());
    // The new report is measured as the one whose crosstab it generates, not as its
    // hidden source, which the database's description made.
    Generator generator(source, crosstab, record->units, compiled.lists(), model, dynamic, change);
    HWND__* window = generator.run(out);
    if (window != nullptr) changed.keep();
    if (window != nullptr && !dynamic && model.overflow) {
        char16_t* text = tfFormatMessage(record->heap, 0, kMsgTooManyColumns);
        tfCrosstabShowFailure(record, text);
        zvshrPoolFree(record->heap, text);
    }
    return window;
}
