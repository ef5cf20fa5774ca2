/*
 * Child creation, sharing and retrieval (nested_retrieve.h).
 */
#include "nested/nested_retrieve.h"

#include <string>
#include <vector>

#include "base/module_instance.h"
#include "db/query_mode.h"
#include "db/retrieval.h"
#include "db/retrieve_road.h"
#include "expr/attr_eval.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/child_report_calls.h"
#include "model/event_sender.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/report_message.h"
#include "model/report_record.h"
#include "model/saved_child_rows.h"
#include "model/table_block.h"
#include "nested/nest_arguments.h"
#include "nested/nested_binding.h"
#include "nested/nested_entries.h"
#include "nested/nested_measure.h"
#include "nested/nested_paths.h"
#include "rows/data_buffer.h"
#include "rows/report_aggregates.h"
#include "rows/report_eval.h"
#include "rows/row_hooks.h"
#include "rows/table_rows.h"
#include "tf_events.h"
#include "tf_window.h"

namespace {

constexpr int16_t kMsgCriteria = 37;
constexpr int16_t kMsgNestArguments = 39;
constexpr int16_t kMsgCrosstabArguments = 105;
constexpr int16_t kMsgRichText = 106;
constexpr int16_t kMsgRecursion = 107;
constexpr int16_t kMsgLoadFailed = 108;
constexpr uint16_t kRichTextStyle = 7;
// The hidden control window of a child: a popup with a border, the nested control
// style; window-less beside a window-less parent.
constexpr uint32_t kChildWindowStyle = 0x80800000u | TF_STYLE_NESTED;

TFNestedReportRecord* nestedOf(TFObjectRecord* object) { return reinterpret_cast<TFNestedReportRecord*>(object); }

uint32_t primaryCount(const TFReportRecord* record) {
    return tfTableBufferRowCount(record->table, TF_BUFFER_PRIMARY);
}

bool fetching(const TFReportRecord* record) {
    const auto* retrieval = static_cast<const TFRetrieval*>(record->retrieval);
    return retrieval && retrieval->running;
}

// The message of a failed child retrieve, once, unless the reporting record forbids
// prompts.
void tellFailure(TFReportRecord* parent, int16_t id, const char16_t* name) {
    tfShowReportMessage(parent, id, {name ? name : u""});
}

// The definition named by "dataobject=": from the saved report the outermost report
// was loaded from, else from its libraries, else from a file of that name.
TFReportRecord* loadDefinition(TFReportRecord* root, const char16_t* name) {
    if (root->reportFile) {
        if (TFReportRecord* child = tfLoadChildFromParentFile(root, name)) return child;
        return tfLoadChildFromLibraries(root->libraries, root->libraryCount, name, root->hostObject);
    }
    if (root->libraryCount)
        if (TFReportRecord* child = tfLoadChildFromLibraries(root->libraries, root->libraryCount, name, root->hostObject))
            return child;
    return tfLoadChildFile(name, root->hostObject);
}

// The transaction children retrieve on: the host's, or the one a composite report
// connected by its stored settings.
ZVDbiTransaction* rootTransaction(const TFRetrieval* outer) {
    if (!outer) return nullptr;
    if (outer->transaction) return outer->transaction;
    return outer->holder.ownTransaction ? outer->holder.transaction : nullptr;
}

// The child's rows retrieved with the arguments; nothing when no transaction can be
// had. The child's binding leaves its buffers alone meanwhile. A report loaded with
// its children's rows gives the child those instead.
void fill(TFReportRecord* root, TFReportRecord* child, const TFNestArgumentArray* arguments) {
    if (tfLoadSavedChildRows(child)) return;
    TFRetrieval* own = tfRetrievalOf(child);
    const auto* outer = static_cast<const TFRetrieval*>(root->retrieval);
    if (child->table && child->table->sourceKind != TF_SOURCE_WEBSERVICE) {
        own->transaction = rootTransaction(outer);
        if (!own->transaction) {
            tfNotifyOwner(root, TFN_NEEDTRANSACTION);
            outer = static_cast<const TFRetrieval*>(root->retrieval);
            own->transaction = rootTransaction(outer);
        }
        // Our transaction record keeps no word the retrieve would have to clear after it.
        if (!own->transaction) return;
    }
    TFNestedLink* link = tfNestedLinkOf(child);
    link->flags |= TF_NLINK_RETRIEVING;
    const TFRetrieveArgBlock block = arguments ? arguments->block() : TFRetrieveArgBlock{0, nullptr};
    tfDoRetrieveBody(child, false, arguments ? &block : nullptr);
    link->flags &= ~TF_NLINK_RETRIEVING;
    own->transaction = nullptr;
}

// The template's child rows copied row by row into the child's empty buffer.
void copyTemplateRows(TFReportRecord* parent, TFNestedInstance* from, TFReportRecord* child) {
    TFNestedReport guard;
    if (!guard.BindInstance(parent, from)) return;
    TFTableRows* store = tfTableRowsOf(child);
    const uint32_t count = store->primary->rowCount();
    const uint16_t columns = child->table->descriptorCount ? uint16_t(child->table->descriptorCount - 1) : 0;
    std::vector<std::vector<const void*>> values(count, std::vector<const void*>(columns));
    // Rows go into a fresh array after the template gave its own back.
    TFDataBuffer copy(child, child->table);
    copy.AllocRows();
    for (uint32_t i = 0; i < count; ++i) {
        if (i >= copy.capacity()) copy.Grow();
        copy.NewRow(i);
        copy.SetRowCount(i + 1);
        for (uint16_t c = 1; c <= columns; ++c) {
            const void* value = store->primary->GetItem(i, c);
            copy.PutItem(i, c, value);
            store->primary->ReleaseItem(c, value);
        }
    }
    guard.Unbind();
    store->primary->TakeRowsFrom(copy);
    copy.Forget();
    tfRecalcAggregatesDeferred(child);
}

bool childHasRows(const TFReportRecord* child) { return primaryCount(child) > 0; }

// The arguments when the object has some and the child declares some; false when
// they don't fit (message 39).
// The instance then retrieves nothing, nor do the rows that share its child: the
// expressions fit no better on another row.
bool argumentsFor(TFReportRecord* parent, int32_t row, TFObjectRecord* object, TFReportRecord* child,
                  TFNestedInstance* instance, TFNestArgumentArray* out, bool* have, int16_t* message) {
    *have = false;
    TFNestedReportRecord* r = nestedOf(object);
    if (!r->arguments || !child->table || !child->table->argumentCount) return true;
    if (!tfBuildNestArguments(parent, row, child, r->arguments, out)) {
        instance->flags |= TF_NINST_NO_RETRIEVE;
        *message = kMsgNestArguments;
        return false;
    }
    *have = true;
    return true;
}

}  // namespace

bool tfNestedIsRecursive(const TFReportRecord* parent, const char16_t* definition) {
    for (const TFReportRecord* r = parent; tfIsNestedChild(r); r = r->nestedLink->parent)
        if (_wcsicmp(r->nestedLink->definition.c_str(), definition) == 0) return true;
    return false;
}

int tfRetrieveNestedChildren(TFReportRecord* parent, TFObjectRecord* object, int32_t row, bool retrieve) {
    if (!parent || !object || object->kind != TF_OBJ_REPORT || !parent->table || fetching(parent)) return 0;
    if (row < 0 || uint32_t(row) >= primaryCount(parent)) return 0;
    TFNestedReportRecord* nested = nestedOf(object);
    TFReportRecord* root = tfNestedRoot(parent);
    TFNestedLink* rootLink = tfNestedLinkMake(root);
    // The outermost report's last retrieve says whether it was cancelled.
    const auto* outer = static_cast<const TFRetrieval*>(root->retrieval);
    if (outer && outer->cancelled) rootLink->flags |= TF_NLINK_CANCELLED;
    else rootLink->flags &= ~TF_NLINK_CANCELLED;
    if (rootLink->flags & TF_NLINK_RECURSION) return 0;
    if (retrieve && (rootLink->flags & TF_NLINK_CANCELLED)) return 0;
    if (!nested->number) return 0;

    TFNestedInstanceArray* array = nullptr;
    tfGetRowChildEntry(parent, object->band, row, &array, true);
    array = tfGrowInstanceArray(parent, array, nested->number);
    TFNestedLink* parentLink = tfNestedLinkMake(parent);
    TFNestedInstance*& slot = array->items[nested->number];
    if (!slot) {
        slot = new TFNestedInstance;
        parentLink->instances.push_back(slot);
    }
    TFNestedInstance* instance = slot;
    instance->object = object;
    instance->parentRow = row;
    instance->parentRowRecord = tfBufferByKind(parent->table, TF_BUFFER_PRIMARY)->row(uint32_t(row));
    instance->bandCode = tfSetNestedChildValue(parent, object->band, row, array);
    if (instance->child) return 1;

    TFNestedObjectState* state = tfNestedObjectStateOf(parent, object);
    TFNestedInstance* from = nullptr;
    if (state->templateRow >= 0 && state->templateRow != row && uint32_t(state->templateRow) < primaryCount(parent)) {
        from = tfGetNestedChildAt(parent, nested->number - 1, state->templateRow, object->band);
        if (from && (from->flags & (TF_NINST_NOT_NESTABLE | TF_NINST_LOAD_FAILED | TF_NINST_NO_CRITERIA))) return 0;
        if (from && !from->child) from = nullptr;
    }
    const int32_t savedRow = parent->currentRow;
    parent->currentRow = row;
    int16_t message = 0;
    const char16_t* name = nested->dataObject ? nested->dataObject : u"";
    TFNestArgumentArray arguments;
    bool haveArguments = false;

    // A shared child bound to another row holds that row's rows: this row is made
    // when the child is free again.
    if (from && tfNestedLinkOf(from->child)->bindCount > 0) {
        parent->currentRow = savedRow;
        return 0;
    }
    if (from) {
        TFReportRecord* child = from->child;
        instance->child = child;
        tfNestedLinkOf(child)->boundRow = row;
        if (retrieve) {
            if (from->flags & TF_NINST_OWN_ROWS) {
                copyTemplateRows(parent, from, child);
                instance->flags |= TF_NINST_OWN_ROWS;
            } else if (!(from->flags & TF_NINST_NO_RETRIEVE)) {
                if (argumentsFor(parent, row, object, child, instance, &arguments, &haveArguments, &message))
                    fill(root, child, haveArguments ? &arguments : nullptr);
            }
        }
        tfStoreNestedInstance(parent, child, object, instance, false, row);
        tfNestedUnbindChild(child);
    } else {
        state->templateRow = row;
        // A load tried again starts clean: a failure of an earlier try is not this one's.
        instance->flags &= ~(TF_NINST_NOT_NESTABLE | TF_NINST_LOAD_FAILED | TF_NINST_NO_CRITERIA);
        const uint16_t depth = uint16_t(tfNestedDepthSuffix(parent, 0) + 1);
        TFReportRecord* child = nullptr;
        if (tfNestedIsRecursive(parent, name)) {
            rootLink->flags |= TF_NLINK_RECURSION;
            instance->flags |= TF_NINST_NOT_NESTABLE;
            message = kMsgRecursion;
        } else if (!(child = loadDefinition(root, name))) {
            instance->flags |= TF_NINST_LOAD_FAILED;
            message = kMsgLoadFailed;
        } else if (child->processing == kRichTextStyle) {
            tfReleaseChildReport(child);
            child = nullptr;
            instance->flags |= TF_NINST_NOT_NESTABLE;
            message = kMsgRichText;
        }
        if (child) {
            TFNestedLink* link = tfNestedLinkMake(child);
            link->boundRow = row;
            link->root = root;
            link->parent = parent;
            link->object = object;
            link->definition = name;
            const uint32_t style = kChildWindowStyle | (parent->window ? 0u : uint32_t(TF_STYLE_WINDOWLESS));
            tfCreateChildWindowEx(0, u"zvtf110", nullptr, style, 0, 0, 0, 0, nullptr, 0, tfModuleInstance(), child);
            // A child from here on: the set-up of its window loaded the rows given with
            // its definition into its own buffers, not into an instance.
            child->state2 |= TF_STATE2_NESTED_CHILD;
            rootLink->objects.try_emplace(object, TFNestedObjectEntry{instance, depth, 0});
            const bool criteria = nested->criteria && *nested->criteria;
            if (retrieve && !childHasRows(child) && criteria && !tfQueryTakeCriteriaText(child, nested->criteria)) {
                // The child's select cannot take them, or they do not read as criteria:
                // its rows would not be the ones asked for.
                instance->flags |= TF_NINST_NO_CRITERIA;
                message = kMsgCriteria;
            } else if (retrieve && !childHasRows(child)) {
                if (nested->arguments && child->table && child->table->argumentCount &&
                    tfIsCrosstabStyle(child->processing) && !tfIsCompositeStyle(parent->processing)) {
                    instance->flags |= TF_NINST_NOT_NESTABLE;
                    message = kMsgCrosstabArguments;
                } else if (argumentsFor(parent, row, object, child, instance, &arguments, &haveArguments, &message)) {
                    fill(root, child, haveArguments ? &arguments : nullptr);
                }
            } else if (childHasRows(child)) {
                instance->flags |= TF_NINST_OWN_ROWS;
            }
            tfStoreNestedInstance(parent, child, object, instance, true, row);
            auto entry = rootLink->objects.find(object);
            if (entry != rootLink->objects.end() && entry->second.first == instance)
                entry->second.cachedHeight = instance->place.height;
            instance->child = child;
            tfNestedUnbindChild(child);
        }
    }
    if (message) tellFailure(parent, message, name);
    parent->currentRow = savedRow;
    return message == 0;
}

int tfNestedPrepareRow(TFReportRecord* record, int32_t row) {
    if (!record || row < 0 || uint32_t(row) >= primaryCount(record)) return 0;
    int made = 1;
    auto prepare = [&](TFBandRecord* band) {
        for (TFObjectRecord* object = band ? band->firstObject : nullptr; object; object = object->next)
            if (object->kind == TF_OBJ_REPORT && !tfRetrieveNestedChildren(record, object, row, true)) made = 0;
    };
    for (TFBandRecord* header = record->headerBands; header; header = header->next) prepare(header);
    for (TFBandRecord* band : {record->detailBand, record->footerBand, record->summaryBand, record->backgroundBand,
                               record->foregroundBand})
        prepare(band);
    for (TFGroupRecord* group = record->groups; group; group = group->next) {
        prepare(group->header);
        prepare(group->trailer);
    }
    return made;
}
