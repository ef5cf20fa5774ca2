/*
 * The nested-report scope of the row store's hooks (rows/row_hooks.h): the record an
 * operation works on. A changing operation on a report that shows another's rows
 * works on the owner; an operation reached through a child's own record works on the
 * instance of the parent's first row (or of the row a property path walks in), and finds
 * no record while the child is bound to another row. A scope releases only a binding it raised; a changing operation's
 * rows go back into the instance at its end and the outermost report is laid out
 * again.
 */
#include "model/nested_hooks.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "nested/nested_binding.h"
#include "nested/nested_entries.h"
#include "rows/row_hooks.h"
#include "rows/row_sharing.h"

namespace {

TFNestedBinding resolveChild(TFReportRecord* child) {
    const TFNestedLink* link = child->nestedLink;
    const auto* object = reinterpret_cast<const TFNestedReportRecord*>(link->object);
    if (!object || object->header.kind != TF_OBJ_REPORT || !object->number) return {};
    const int32_t row = link->pathRow >= 0 ? link->pathRow : 0;
    return tfNestedBind(link->parent, object->number - 1, row, link->object->band, link->object);
}

}  // namespace

static TFReportRecord* enterScope(TFReportRecord* record, int flag) {
    TFReportRecord* scope = flag != 0 ? tfRowsOwner(record) : record;
    if (!tfIsNestedChild(record)) return scope;
    TFNestedBinding binding;
    if (scope == record) binding = resolveChild(record);
    else binding.child = scope;   // a child showing another report's rows works on the owner's
    record->nestedLink->scopeBindings.push_back({binding.raised ? binding.child : nullptr, flag != 0});
    return binding.child;
}

static void leaveScope(TFReportRecord* record) {
    if (!tfIsNestedChild(record) || record->nestedLink->scopeBindings.empty()) return;
    const TFNestedLink::ScopeEntry entry = record->nestedLink->scopeBindings.back();
    record->nestedLink->scopeBindings.pop_back();
    if (!entry.bound) return;
    const bool refresh = entry.changesData && record->nestedLink->bindCount == 1;
    tfNestedUnbindChild(entry.bound);
    if (refresh) tfNestedRefreshOutermost(entry.bound, true);
}

namespace {

// Placed for the layers below when the engine is loaded (model/nested_hooks.h).
const bool scopePlaced = [] {
    TFNestedHooks& hooks = tfPlacedNestedHooks();
    hooks.scopeEnter = enterScope;
    hooks.scopeLeave = leaveScope;
    return true;
}();

} // namespace
