/*
 * The layout of a rebuilt dynamic crosstab (see crosstab_layout.h). The objects are
 * made, moved and retitled by Modify requests, so that each copy is compiled, bound
 * to its table column and laid out like an object of the definition.
 */
#include "crosstab/crosstab_layout.h"

#include <algorithm>
#include <climits>
#include <string>

#include "crosstab/crosstab_group_names.h"
#include "crosstab/crosstab_heading_texts.h"
#include "crosstab/crosstab_headings.h"
#include "definition/generate/gen_context.h"
#include "crosstab/crosstab_labels.h"
#include "crosstab/crosstab_model.h"
#include "crosstab/crosstab_ref_tracker.h"
#include "crosstab/crosstab_state.h"
#include "definition/compile.h"
#include "definition/definition_writer.h"
#include "definition/report_release.h"
#include "expr/attr_value.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/dependency_lists.h"
#include "model/report_object.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/common_attrs.h"
#include "objects/crosstab_object.h"
#include "objects/gob.h"
#include "objects/object_lookup.h"

namespace {

int32_t numberOf(TFReportRecord* record, const std::u16string& request) {
    return _wtoi(tfCrosstabDescribe(record, request).c_str());
}

// The header band number of a band name ("header[3]" gives 3), 0 for another band.
int32_t headerNumber(const std::u16string& band) {
    return band.rfind(u"header[", 0) == 0 ? _wtoi(band.c_str() + 7) : 0;
}

// The kinds a column group's copies are made of by the object's own block: the
// drawings, pictures, graphs and nested reports over the group (its value columns, texts and
// computed fields are made anew for the group). A nested report's copy is an object
// of its own, so the copy loads and fills a child of its own the first time it is laid
// out, and the child goes when the copy is destroyed.
bool copiedWhole(uint16_t kind) {
    switch (kind) {
    case TF_OBJ_BITMAP:
    case TF_OBJ_BUTTON:
    case TF_OBJ_ELLIPSE:
    case TF_OBJ_GRAPH:
    case TF_OBJ_LINE:
    case TF_OBJ_RECTANGLE:
    case TF_OBJ_REPORT:
    case TF_OBJ_ROUNDRECTANGLE: return true;
    default: return false;
    }
}

// Puts the object `name` where the template object stands, `shift` further right: a
// line by both its ends.
void moveTo(TFReportRecord* record, const std::u16string& name, const TFCrosstabLayoutObject& o, int32_t shift) {
    if (o.kind != TF_OBJ_LINE) {
        tfCrosstabApply(record, name + u".x=\"" + tfGenNumber(o.x + shift) + u"\"");
        return;
    }
    tfCrosstabApply(record, name + u".x1=\"" + tfGenNumber(o.x + shift) + u"\"");
    tfCrosstabApply(record, name + u".x2=\"" + tfGenNumber(o.x2 + shift) + u"\"");
}

// The request creating a copy of the template object under the new name, the
// object's block as the definition writes it; empty when the object is gone.
std::u16string wholeCopyRequest(TFReportRecord* record, const std::u16string& object, const std::u16string& name) {
    TFObjectRecord* template_ = tfFindLayoutObject(record, object.c_str());
    TFGob* gob = template_ != nullptr ? tfCreateGob(record, template_) : nullptr;
    if (gob == nullptr) return {};
    TFTextBuffer text{};
    text.heap = record->heap;
    gob->WriteSyntax(text);
    delete gob;
    std::u16string block = text.text != nullptr ? text.text : u"";
    zvshrPoolFree(record->heap, text.text);
    // The block opens with "kind(name=object ".
    const std::u16string named = u"(name=" + object + u" ";
    const size_t at = block.find(named);
    if (at == std::u16string::npos) return {};
    while (!block.empty() && (block.back() == u'\n' || block.back() == u'\r')) block.pop_back();
    return u"create " + block.substr(0, at) + u"(name=" + name + u" " + block.substr(at + named.size());
}

std::vector<TFObjectRecord*> objectsOf(const TFReportRecord* record) {
    std::vector<TFObjectRecord*> out;
    tfForEachObject(
        record, [](TFObjectRecord* object, void* arg) { static_cast<std::vector<TFObjectRecord*>*>(arg)->push_back(object); },
        &out);
    return out;
}

void takeTemplate(TFReportRecord* record, const TFCrosstabModel& model, TFCrosstabLayoutTemplate& layout) {
    layout = TFCrosstabLayoutTemplate{};
    layout.taken = true;
    const uint16_t R = model.rowKeyCount;
    const uint16_t V = model.valueCount;
    int32_t left = INT32_MAX, right = INT32_MIN;
    std::vector<TFCrosstabLayoutObject> others;
    for (TFObjectRecord* object : objectsOf(record)) {
        if (object->name == nullptr || object->kind == TF_OBJ_CROSSTAB) continue;
        TFCrosstabLayoutObject o;
        o.name = object->name;
        o.band = tfCrosstabDescribe(record, o.name + u".band");
        o.kind = object->kind;
        o.x = numberOf(record, o.name + u".x");
        if (object->kind == TF_OBJ_LINE) {
            o.x = numberOf(record, o.name + u".x1");
            o.x2 = numberOf(record, o.name + u".x2");
        }
        if (object->kind == TF_OBJ_TEXT) o.text = tfCrosstabDescribe(record, o.name + u".text");
        if (object->kind == TF_OBJ_COMPUTE) o.expression = tfCrosstabDescribe(record, o.name + u".expression");
        if (object->kind == TF_OBJ_COLUMN) o.column = reinterpret_cast<TFColumnRecord*>(object)->columnId;
        if (object->kind == TF_OBJ_COLUMN && o.column > R && o.column <= R + V && o.band == u"detail") {
            left = std::min(left, o.x);
            right = std::max(right, o.x + numberOf(record, o.name + u".width"));
            layout.valueColumns.push_back(std::move(o));
        } else {
            others.push_back(std::move(o));
        }
    }
    std::sort(layout.valueColumns.begin(), layout.valueColumns.end(),
              [](const auto& a, const auto& b) { return a.column < b.column; });
    if (layout.valueColumns.empty()) return;
    int32_t next = INT32_MAX;
    for (TFCrosstabLayoutObject& o : others) {
        const int32_t at = o.kind == TF_OBJ_LINE ? std::min(o.x, o.x2) : o.x;
        // The first header band holds the legends of the sheet, which stand once.
        if (at >= right) {
            if (o.band == u"detail") next = std::min(next, at);
            layout.trailing.push_back(std::move(o));
        } else if (at >= left && headerNumber(o.band) != 1) {
            layout.groupObjects.push_back(std::move(o));
        }
    }
    layout.stride = next != INT32_MAX ? next - left : right - left + (right - left) / 40 + 1;
}

// The text with each "@word" replaced by the group's key of the level the word names:
// a column expression's own text names its level, any other word (the "@col" of an
// expression) the level of the header band the text stands in.
std::u16string expanded(const std::u16string& text, const std::u16string& band, const TFAttrValue* columns,
                        const std::vector<std::u16string>& keys) {
    if (keys.empty() || text.find(u'@') == std::u16string::npos) return text;
    const int32_t K = int32_t(keys.size());
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'@') {
            out.push_back(text[i]);
            continue;
        }
        size_t end = i + 1;
        while (end < text.size() && text[end] != u' ') ++end;
        const std::u16string word = text.substr(i + 1, end - i - 1);
        int32_t level = headerNumber(band) >= 2 ? std::min(headerNumber(band) - 2, K - 1) : K - 1;
        for (uint16_t c = 0; columns != nullptr && c < columns->itemCount; ++c)
            if (columns->items[c]->text != nullptr && word == columns->items[c]->text && c < K) level = c;
        out += keys[size_t(level)];
        i = end - 1;
    }
    return out;
}

// The template's visible and pointer attributes, for its copy.
std::u16string visibleAndPointer(TFReportRecord* record, const std::u16string& object) {
    std::u16string out;
    for (const char16_t* attribute : {u"visible", u"pointer"}) {
        const std::u16string value = tfCrosstabDescribe(record, object + u"." + attribute);
        if (value.empty() || value == u"?" || value == u"!") continue;
        out += u" " + std::u16string(attribute) + u"=\"" + tfCrosstabEscape(value) + u"\"";
    }
    return out;
}

std::u16string copyRequest(TFReportRecord* record, const TFCrosstabLayoutObject& o, const char16_t* kind,
                           int32_t x, const std::u16string& extra, const std::u16string& name) {
    return u"create " + std::u16string(kind) + u"(band=" + o.band + extra + u" x=\"" + tfGenNumber(x) + u"\" y=\"" +
           tfCrosstabDescribe(record, o.name + u".y") + u"\" height=\"" + tfCrosstabDescribe(record, o.name + u".height") +
           u"\" width=\"" + tfCrosstabDescribe(record, o.name + u".width") + u"\"" +
           tfCrosstabLookOf(record, o.name, o.kind == TF_OBJ_COLUMN || o.kind == TF_OBJ_COMPUTE) +
           visibleAndPointer(record, o.name) + u" name=" + name + u")";
}

// The copies of one column key group, their references fixed against each other.
class GroupCopies {
public:
    GroupCopies(TFReportRecord* record, TFCrosstabState* state) : record_(record), state_(state) {
        tracker_.Init(record, &state->templateColumns);
    }
    // Takes the copy `name` of the template object `origin`, made by the request.
    void made(const std::u16string& name, const std::u16string& origin) {
        state_->layoutCopies.push_back(name);
        TFObjectRecord* copy = tfFindLayoutObject(record_, name.c_str());
        if (copy == nullptr) return;
        tracker_.AddObject(copy, tfFindLayoutObject(record_, origin.c_str()));
        copies_.push_back(copy);
    }
    // The group is complete: what the copies read is entered as they read it now.
    ~GroupCopies() {
        tracker_.Free();
        for (TFObjectRecord* copy : copies_) {
            tfUnregisterObjectDependencies(record_, copy);
            tfRegisterObjectDependencies(record_, copy);
        }
    }
    GroupCopies(const GroupCopies&) = delete;
    GroupCopies& operator=(const GroupCopies&) = delete;

private:
    TFReportRecord* record_;
    TFCrosstabState* state_;
    TFCrosstabRefTracker tracker_;
    std::vector<TFObjectRecord*> copies_;
};

// For group g: the first group's value columns and computed fields by the names the
// group's own bear. The computed fields' names are made here, in `computeNames`.
TFCrosstabGroupNames groupNames(const TFReportRecord* record, const TFCrosstabLayoutTemplate& layout, uint16_t R,
                                uint16_t V, uint32_t g, TFCrosstabHeadingTexts& names,
                                std::vector<std::u16string>& computeNames) {
    TFCrosstabGroupNames out;
    const TFTableBlock* table = record->table;
    for (uint16_t v = 0; v < V; ++v) {
        const TFTableColumn& from = table->columns[R + 1u + v];
        const TFTableColumn& to = table->columns[R + 1u + g * V + v];
        if (from.name != nullptr && to.name != nullptr) out.emplace_back(from.name, to.name);
    }
    computeNames.clear();
    for (const TFCrosstabLayoutObject& o : layout.groupObjects) {
        if (o.kind != TF_OBJ_COMPUTE) continue;
        computeNames.push_back(names.uniqueName(o.name + u"_" + tfGenNumber(g), 1));
        out.emplace_back(o.name, computeNames.back());
    }
    return out;
}

} // namespace

void tfCrosstabRebuildLayout(TFReportRecord* record, const TFCrosstabModel& model) {
    TFCrosstabState* state = tfCrosstabStateOf(record);
    TFCrosstabLayoutTemplate& layout = state->layout;
    for (const std::u16string& name : state->layoutCopies) tfCrosstabApply(record, u"destroy " + name);
    state->layoutCopies.clear();
    if (!layout.taken) takeTemplate(record, model, layout);
    const uint16_t R = model.rowKeyCount;
    const uint16_t V = model.valueCount;
    const uint32_t count = record->table->descriptorCount;
    if (layout.valueColumns.empty() || V == 0 || count <= uint32_t(R) + 1u) return;
    const uint32_t groups = (count - 1u - R) / V;
    const TFCrosstabRecord* crosstab = tfFindCrosstabObject(record);
    const TFAttrValue* columns = crosstab != nullptr ? crosstab->columns : nullptr;
    TFCrosstabHeadingTexts names(record, {}, nullptr);
    record->flags |= TF_RECORD_CROSSTAB_REBUILDING;
    for (uint32_t g = 0; g < groups; ++g) {
        const uint32_t first = R + 1u + g * V;
        const std::vector<std::u16string>& keys =
            first < state->headerValues.size() ? state->headerValues[first] : std::vector<std::u16string>();
        const int32_t offset = int32_t(g) * layout.stride;
        std::vector<std::u16string> computeNames;
        const TFCrosstabGroupNames renamed =
            g == 0 ? TFCrosstabGroupNames() : groupNames(record, layout, R, V, g, names, computeNames);
        size_t computes = 0;
        GroupCopies copies(record, state);
        for (const TFCrosstabLayoutObject& o : layout.groupObjects) {
            // A computed field over the group (a total of its values) reads the group's columns.
            if (o.kind == TF_OBJ_COMPUTE) {
                if (g == 0) continue;
                const std::u16string& name = computeNames[computes++];
                const std::u16string expression = tfCrosstabRenameForGroup(record->heap, o.expression, renamed);
                if (tfCrosstabApply(record, copyRequest(record, o, u"compute", o.x + offset,
                                                        u" expression=\"" + tfCrosstabEscape(expression) + u"\"", name)))
                    copies.made(name, o.name);
                continue;
            }
            // A drawing, picture or nested report over the group stands in each group.
            if (copiedWhole(o.kind)) {
                if (g == 0) continue;
                const std::u16string name = names.uniqueName(o.name + u"_" + tfGenNumber(g), 1);
                const std::u16string request = wholeCopyRequest(record, o.name, name);
                if (request.empty() || !tfCrosstabApply(record, request)) continue;
                copies.made(name, o.name);
                moveTo(record, name, o, offset);
                continue;
            }
            if (o.text.empty()) continue;
            const std::u16string text = expanded(o.text, o.band, columns, keys);
            if (g == 0) {
                if (text != o.text) tfCrosstabApply(record, o.name + u".text=\"" + tfCrosstabEscape(text) + u"\"");
                continue;
            }
            const std::u16string name = names.uniqueName(o.name + u"_" + tfGenNumber(g), 1);
            if (tfCrosstabApply(record, copyRequest(record, o, u"text", o.x + offset,
                                                    u" text=\"" + tfCrosstabEscape(text) + u"\"", name)))
                copies.made(name, o.name);
        }
        if (g == 0) continue;
        for (const TFCrosstabLayoutObject& o : layout.valueColumns) {
            const uint32_t column = first + (o.column - R - 1u);
            if (column >= count) continue;
            const std::u16string name = names.uniqueName(o.name + u"_" + tfGenNumber(g), 1);
            if (tfCrosstabApply(record, copyRequest(record, o, u"column", o.x + offset,
                                                    u" id=" + tfGenNumber(column), name)))
                copies.made(name, o.name);
        }
    }
    record->flags &= ~TF_RECORD_CROSSTAB_REBUILDING;
    const int32_t shift = int32_t(groups > 0 ? groups - 1 : 0) * layout.stride;
    for (const TFCrosstabLayoutObject& o : layout.trailing) moveTo(record, o.name, o, shift);
}

TFReportRecord* tfCrosstabDesignedReport(TFReportRecord* record) {
    TFCrosstabState* state = record->crosstab;
    TFReportRecord* definition = tfCrosstabDefinitionReport(record);
    if (definition == nullptr) return record;
    if (state->designed != nullptr) tfReleaseReport(state->designed);
    state->designed = definition;
    return definition;
}

TFReportRecord* tfCrosstabDefinitionReport(TFReportRecord* record) {
    const TFCrosstabState* state = record->crosstab;
    if (state == nullptr || !state->layout.taken || record->reportObject == nullptr) return nullptr;
    TFTextBuffer text{};
    text.heap = record->heap;
    tfWriteDefinition(*record->reportObject, text);
    if (text.text == nullptr) return nullptr;
    char16_t error[256] = {};
    TFReportRecord* made = tfCompileReport(text.text, error, nullptr);
    zvshrPoolFree(record->heap, text.text);
    if (made == nullptr) return nullptr;
    made->state2 |= TF_STATE2_NO_USER_PROMPTS;
    for (const std::u16string& name : state->layoutCopies) tfCrosstabApply(made, u"destroy " + name);
    const TFCrosstabLayoutTemplate& layout = state->layout;
    for (const TFCrosstabLayoutObject& o : layout.trailing) moveTo(made, o.name, o, 0);
    for (const TFCrosstabLayoutObject& o : layout.groupObjects)
        if (o.kind == TF_OBJ_TEXT && !o.text.empty())
            tfCrosstabApply(made, o.name + u".text=\"" + tfCrosstabEscape(o.text) + u"\"");
    // The table keeps the definition's columns: those after them are a rebuild's. The
    // report is only written, and its heap goes with it whole.
    TFTableBlock* table = made->table;
    const size_t kept = state->templateColumns.size();
    if (table != nullptr && kept > 0 && kept < table->descriptorCount)
        table->descriptorCount = table->descriptorCountCopy = uint16_t(kept);
    return made;
}
