/*
 * The rows of a report's nested children in a report file (see nested_data.h).
 */
#include "reportfile/nested_data.h"

#include <memory>

#include "crosstab/crosstab_source.h"
#include "model/band_record.h"
#include "model/editor_slots.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/rows_changed.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "model/report_record.h"
#include "nested/nested_binding.h"
#include "nested/nested_entries.h"
#include "nested/nested_paths.h"
#include "reportfile/fresh_rows.h"
#include "reportfile/held_elements.h"
#include "reportfile/report_file_state.h"
#include "reportfile/tlr_file.h"
#include "reportfile/tlr_load.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/row_display.h"
#include "rows/row_filter.h"
#include "rows/row_hooks.h"
#include "rows/row_sort.h"
#include "rows/table_rows.h"

namespace {

// Writes and reads the rows of nested and drop-down children, one stream per child, in the storage
// that holds a report's nested data. A stream is found again by its name alone, so writer and
// reader build it through the same helpers from the parent's row key, the object's number and the
// nesting paths. Writing goes down the tree: a child's rows, then its drop-downs, then its own
// nested children. Loading works on one child at a time, for the parent row it is bound to, and
// replaces the child's rows only after the streams it needs were read.
struct Discarder {
    void operator()(TFTLRFile* file) const { file->Discard(); }
};

void appendNumber(std::u16string& to, unsigned long number) {
    for (char c : std::to_string(number)) to += char16_t(c);
}

// An object that is no nested report, or null, has the number 0.
uint16_t numberOf(const TFObjectRecord* object) {
    return object && object->kind == TF_OBJ_REPORT ? reinterpret_cast<const TFNestedReportRecord*>(object)->number
                                                   : uint16_t(0);
}

// The key of a parent row: its identifier where the rows carry their headers (not in
// the composite style, whose rows are laid out by position), else its position.
uint32_t rowKey(const TFReportRecord* record, const TFRow* row, uint32_t position, bool keyedById) {
    return keyedById && !tfIsCompositeStyle(record->processing) ? row->trailer.id : position;
}

template <typename Visit>
void forEachBand(const TFReportRecord* record, Visit visit) {
    for (const TFBandRecord* band : {record->detailBand, record->footerBand, record->summaryBand,
                                     record->backgroundBand, record->foregroundBand})
        if (band) visit(band);
    for (const TFBandRecord* band = record->headerBands; band; band = band->next) visit(band);
    for (const TFGroupRecord* group = record->groups; group; group = group->next)
        for (const TFBandRecord* band : {group->header, group->trailer})
            if (band) visit(band);
}

// Each band kind numbers its nested objects on its own, so objects of two kinds may
// share a number, which is all the stream name tells of the object. Whether a nested
// object of a slot before the object's has its number: the object's stream then gets
// its slot in its name as well, so that neither child's rows overwrite the other's.
bool numberTakenBefore(const TFReportRecord* parent, const TFObjectRecord* object) {
    const int slot = tfNestedSlotOfBand(parent, object->band);
    const uint16_t number = numberOf(object);
    bool taken = false;
    forEachBand(parent, [&](const TFBandRecord* band) {
        // Only lower slots count, so the first slot with a number keeps the plain name. With
        // objects numbered 2 in slots 0 and 1, the one in slot 0 has no suffix and the one in slot
        // 1 ends in "_b1". Two children of the same slot are not told apart here.
        if (tfNestedSlotOfBand(parent, band) >= slot) return;
        for (const TFObjectRecord* other = band->firstObject; other; other = other->next)
            if (other->kind == TF_OBJ_REPORT && numberOf(other) == number) taken = true;
    });
    return taken;
}

// The name of the child's stream for its parent's row key.
std::u16string streamNameOf(const TFReportRecord* parent, const TFReportRecord* child, const TFObjectRecord* object,
                            uint32_t key) {
    // tfTLRLoadSavedChildRows calls this as well, so a change to the name makes streams saved
    // before it impossible to find.
    std::u16string name = tfTLRNestedStreamName(key, numberOf(object), tfNestedIdPath(child),
                                                tfIsNestedChild(parent) ? tfNestedRowPath(parent) : std::u16string());
    if (numberTakenBefore(parent, object)) {
        name += u"_b";
        appendNumber(name, unsigned(tfNestedSlotOfBand(parent, object->band)));
    }
    return name;
}

int16_t writeInstance(TFTLRFile* file, TFStorage* nest, TFReportRecord* record, TFNestedInstance* instance,
                      uint32_t key) {
    // The child is reached through this guard, which stays in scope until the child's own children
    // are written too.
    TFNestedReport guard;
    TFReportRecord* child = guard.BindInstance(record, instance);
    if (!child || !child->reportObject || !child->table) return TF_TLR_FAILED;
    const std::u16string name = streamNameOf(record, child, instance->object, key);
    TFHeldStream stream = tfMakeStream(nest, name.c_str());
    if (!stream) return TF_TLR_FAILED;
    const TFDataBuffer* rows = tfBufferByKind(child->table, TF_BUFFER_PRIMARY);
    // A crosstab child keeps the source rows it was built from.
    TFReportRecord* source = nullptr;
    TFDataBuffer* built = nullptr;
    // A negative answer fails the write, 0 means an ordinary child, and a positive one means a
    // crosstab, whose source report and source buffer are then filled in.
    const int builtFrom = tfCrosstabBuiltFrom(child, &source, &built);
    if (builtFrom < 0) return TF_TLR_FAILED;
    const bool crosstab = builtFrom > 0;
    // A missing buffer still gives a stream, with a row count of 0.
    const TFDataBuffer* written = crosstab ? built : rows;
    TFRow* const* array = written ? written->rows() : nullptr;
    const uint32_t count = written ? written->rowCount() : 0;
    // The columns described must be those of the rows written, so a crosstab passes its source's
    // report object along with the source rows.
    if (int16_t result = file->WriteData(stream.get(), crosstab ? source->reportObject : child->reportObject, array,
                                         count, 0, false))
        return result;
    if (int16_t result = tfTLRWriteDropDownData(file, nest, child)) return result;
    // The walk goes on over the child's own primary rows, also for a crosstab. Below the first
    // level rows are keyed by position, hence the false. The recursion ends at a report without
    // the nested state flag.
    return tfTLRWriteNestedData(file, nest, child, rows, false);
}

// The stream of the name in the storage, or under the name without the underscores
// after its first eight characters.
TFHeldStream openChildStream(TFStorage* storage, std::u16string name) {
    // The full name is tried first. If it is absent, "datanest_3_2" is looked for as "datanest32".
    if (TFHeldStream stream = tfOpenStream(storage, name.c_str())) return stream;
    tfStripUnderscores(name.data());
    // The underscores are removed in place in the buffer, which the string's own length does not
    // follow, so it is cut at the new terminator.
    name.resize(std::char_traits<char16_t>::length(name.c_str()));
    return tfOpenStream(storage, name.c_str());
}

// With a depth suffix of 0, column id 5 and detail row 1 the name is "dataddtf_0_5_1". A nested
// report adds its row path, which keeps apart the drop-downs of the same column under different
// parent rows.
std::u16string dropDownStreamName(const TFReportRecord* record, const TFColumnRecord* column) {
    std::u16string name = u"dataddtf_";
    appendNumber(name, unsigned(tfNestedDepthSuffix(record, 0)));
    name += u'_';
    appendNumber(name, column->columnId);
    name += u'_';
    for (char c : std::to_string(long(column->rowInDetail))) name += char16_t(c);
    if (tfIsNestedChild(record)) {
        name += u'_';
        name += tfNestedRowPath(record);
    }
    return name;
}

} // namespace

std::u16string tfTLRNestedStreamName(uint32_t key, uint16_t number, const std::u16string& objectPath,
                                     const std::u16string& rowPath) {
    return tfTLRChildStreamName(u"datanest_", key, number, objectPath, rowPath);
}

std::u16string tfTLRChildStreamName(const char16_t* prefix, uint32_t key, uint16_t number,
                                    const std::u16string& objectPath, const std::u16string& rowPath) {
    std::u16string name = prefix;
    // Keys count from 0 and names from 1: key 4, number 2, object path "1" and an empty row path
    // give "datanest_5_2_1" with the "datanest_" prefix.
    appendNumber(name, uint64_t(key) + 1);
    name += u'_';
    appendNumber(name, number);
    for (const std::u16string* path : {&objectPath, &rowPath}) {
        // An empty path adds no underscore either, so a name does not end in one because of it.
        if (path->empty()) continue;
        name += u'_';
        name += *path;
    }
    return name;
}

std::vector<TFNestedInstance*> tfTLRChildInstances(const TFReportRecord* record, const TFRow* row) {
    std::vector<TFNestedInstance*> instances;
    // A null row, or one without display data or a nested entry, simply has no children.
    const TFRowDisplay* display = row ? tfRowDisplayOf(record, row) : nullptr;
    const auto* entry = display ? static_cast<const TFRowChildEntry*>(display->nested) : nullptr;
    if (!entry) return instances;
    for (const TFNestedInstanceArray* array : entry->slots) {
        if (!array) continue;
        // The walk starts at 1, so the item at index 0 is not listed, nor are instances without a
        // child.
        for (int32_t i = 1; i < array->count; ++i)
            if (array->items[i] && array->items[i]->child) instances.push_back(array->items[i]);
    }
    return instances;
}

int16_t tfTLRWriteNestedData(TFTLRFile* file, TFStorage* nest, TFReportRecord* record, const TFDataBuffer* buffer,
                             bool keyedById) {
    // Nothing to write counts as success. Otherwise the first result other than 0 ends the walk,
    // and the streams written up to then stay in the storage.
    if (!buffer || !(record->state2 & TF_STATE2_NESTED)) return 0;
    for (uint32_t r = 0; r < buffer->rowCount(); ++r) {
        const TFRow* row = buffer->row(r);
        for (TFNestedInstance* instance : tfTLRChildInstances(record, row))
            if (int16_t result = writeInstance(file, nest, record, instance, rowKey(record, row, r, keyedById)))
                return result;
    }
    return 0;
}

// False means that the child is not fully bound or that the root report keeps no nested data. From
// there on the answer is true, even when the stream is missing or cannot be read, so true does not
// tell that rows were loaded; in those cases the child keeps the rows it had.
bool tfTLRLoadSavedChildRows(TFReportRecord* child) {
    const TFNestedLink* link = tfNestedLinkOf(child);
    if (!link || !link->parent || !link->object || !child->reportObject || !child->table) return false;
    TFReportRecord* root = tfNestedRoot(child);
    TFReportFileState* state = root ? root->reportFile : nullptr;
    if (!state || !state->keptNest) return false;
    TFReportRecord* parent = link->parent;
    const TFDataBuffer* rows = parent->table ? tfBufferByKind(parent->table, TF_BUFFER_PRIMARY) : nullptr;
    const int32_t position = link->boundRow;
    // The key comes from the parent's row, so the bound position must lie within the parent's
    // primary buffer.
    if (!rows || position < 0 || uint32_t(position) >= rows->rowCount() || !tfTableRowsOf(child)) return true;
    // Identifiers serve as keys only for rows of the root, and only where the state says so;
    // deeper levels were written with positions. Using the wrong kind would look for another row's
    // stream.
    const bool keyedById = parent == root && state->nestKeyedById;
    const uint32_t key = rowKey(parent, rows->row(uint32_t(position)), uint32_t(position), keyedById);
    TFHeldStorage nest = tfBorrowStorage(state->keptNest);
    TFHeldStream stream = nest ? openChildStream(nest.get(), streamNameOf(parent, child, link->object, key)) : nullptr;
    if (!stream) return true;
    TFTLRFile* made = nullptr;
    if (tfNewUnicodeTLRFile(&made) != S_OK || !made) return true;
    std::unique_ptr<TFTLRFile, Discarder> own(made);
    TFTLRBinding* binding = tfBindingOf(root);
    // The root's bound file is preferred when there is one. The file made above is discarded at
    // the end in both cases.
    TFTLRFile* file = binding && binding->file ? binding->file : made;
    // For a crosstab the open stream has only shown that it exists. It is closed first because the
    // reader is given the storage and the name, not the stream.
    if (tfIsCrosstabStyle(child->processing)) {
        // Its source rows: the crosstab is built from them for the parent row.
        stream.reset();
        if (tfTLRReadCrosstabRows(file, nest.get(), streamNameOf(parent, child, link->object, key).c_str(), child) == 0)
            tfTLRRefreshChildRows(child);
        return true;
    }
    // Rows are read into fresh buffers for the child and its drop-downs before the first install.
    // If one stream fails, the buffers are freed on return and neither the child nor a drop-down
    // has changed.
    TFFreshRows fresh(child);
    std::vector<std::unique_ptr<TFFreshRows>> dropDowns;
    if (file->ReadData(stream.get(), child->reportObject, 0, fresh, false) != 0 ||
        tfTLRReadDropDownData(file, nest.get(), child, dropDowns) != 0)
        return true;
    fresh.install();
    tfTLRRefreshChildRows(child);
    for (auto& rows : dropDowns) {
        rows->install();
        tfTLRRefreshChildRows(rows->record());
    }
    return true;
}

void tfTLRRefreshChildRows(TFReportRecord* child) {
    // Rows come in as they were stored, so they are sorted first, then filtered if the filter
    // buffer has an expression, and the aggregates are marked for recalculation last, when the set
    // of rows is settled.
    tfSortPrimary(child);
    TFTableRows* store = tfTableRowsOf(child);
    if (store->filter && store->filter->filterExpression) {
        store->filter->filterWord = 0;
        tfApplyFilter(child);
    }
    tfRecalcAggregatesDeferred(child);
    // A nested child skips this notice; a child that is not nested, such as a drop-down, can get
    // it.
    if (!tfIsNestedChild(child)) tfRowsChanged(child);
}

std::vector<TFTLRDropDown> tfTLRDropDownChildren(TFReportRecord* record) {
    std::vector<TFTLRDropDown> children;
    const TFTableBlock* table = record->table;
    for (uint32_t i = 0; table && i < table->editCount; ++i) {
        TFColumnRecord* column = table->editObjects[i];
        // A column counts only with the drop-down style, an edit record and a slot whose report
        // has both its object and its table. Writer and reader share this list, so they agree on
        // which streams to expect.
        if (!column || !(column->editStyle & TF_STYLE_DDTF) || !column->editRecord) continue;
        const TFEditorSlot* slot = tfColumnSlot(record, column);
        if (!slot || !slot->dropDownReport || !slot->dropDownReport->reportObject || !slot->dropDownReport->table)
            continue;
        children.push_back({column, slot->dropDownReport, static_cast<const TFDdtfRecord*>(column->editRecord)->name});
    }
    return children;
}

int16_t tfTLRWriteDropDownData(TFTLRFile* file, TFStorage* nest, TFReportRecord* record) {
    for (const TFTLRDropDown& dropDown : tfTLRDropDownChildren(record)) {
        // A drop-down without rows gets a stream too, since tfTLRReadDropDownData treats a missing
        // one as a failure.
        TFHeldStream stream = tfMakeStream(nest, dropDownStreamName(record, dropDown.column).c_str());
        if (!stream) return TF_TLR_FAILED;
        const TFDataBuffer* rows = tfBufferByKind(dropDown.child->table, TF_BUFFER_PRIMARY);
        TFRow* const* array = rows ? rows->rows() : nullptr;
        const uint32_t count = rows ? rows->rowCount() : 0;
        if (int16_t result = file->WriteData(stream.get(), dropDown.child->reportObject, array, count, 0, false))
            return result;
    }
    return 0;
}

// On failure the list may already hold the drop-downs read before. They are not installed here;
// the caller installs the list after success or lets it go, which frees the rows.
int16_t tfTLRReadDropDownData(TFTLRFile* file, TFStorage* nest, TFReportRecord* record,
                              std::vector<std::unique_ptr<TFFreshRows>>& into) {
    for (const TFTLRDropDown& dropDown : tfTLRDropDownChildren(record)) {
        if (!nest || !tfTableRowsOf(dropDown.child)) return TF_TLR_FAILED;
        TFHeldStream stream = openChildStream(nest, dropDownStreamName(record, dropDown.column));
        if (!stream) return TF_TLR_FAILED;
        auto fresh = std::make_unique<TFFreshRows>(dropDown.child);
        // The fresh rows join the list only after a complete read, so a half-read buffer is freed
        // on this return.
        if (int16_t result = file->ReadData(stream.get(), dropDown.child->reportObject, 0, *fresh, false))
            return result;
        into.push_back(std::move(fresh));
    }
    return 0;
}
