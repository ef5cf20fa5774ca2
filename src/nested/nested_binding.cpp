/*
 * Binding and release of a child to a parent row, the binding guard and writing a
 * child's rows back into its instance (nested_binding.h).
 */
#include "nested/nested_binding.h"

#include "db/retrieval.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "nested/nested_entries.h"
#include "platform/controls.h"
#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "rows/data_buffer.h"
#include "rows/row_operations.h"
#include "rows/table_rows.h"

namespace {

bool fetching(const TFReportRecord* child) {
    const auto* retrieval = static_cast<const TFRetrieval*>(child->retrieval);
    return retrieval && retrieval->running;
}

// The cast holds only for a nested report object, hence the test of the kind first. Numbers start
// at 1, which leaves 0 to mean none.
uint16_t bandIndexOf(const TFObjectRecord* object) {
    return object && object->kind == TF_OBJ_REPORT ? reinterpret_cast<const TFNestedReportRecord*>(object)->number
                                                   : 0;
}

// The child's buffers take the instance's rows and position words.
void lendRows(TFReportRecord* child, TFNestedInstance* instance) {
    // An instance that has not stored rows yet has null buffers, and the child's own buffers are
    // then left as they are. The position words are set in either case.
    TFTableRows* store = tfTableRowsOf(child);
    if (!store) return;
    if (instance->primary) store->primary->TakeRowsFrom(*instance->primary);
    TFDeleteBuffer* deleted = tfDeleteBufferOf(child->table);
    if (instance->filter) store->filter->TakeRowsFrom(*instance->filter);
    if (instance->deleted) deleted->TakeRowsFrom(*instance->deleted);
    child->table->firstVisibleRow = instance->firstPosition;
    child->table->currentRow = instance->currentPosition;
}

// A child shown as a tree shows the expansion of the instance's row.
void lendTree(TFReportRecord* child, TFNestedInstance* instance) {
    // The tree is made at the first binding and stays with the instance, so each parent row keeps
    // its own expansion. The child only borrows it until tfNestedUnbindChild lends null.
    if (!child->treeRecord || !child->reportObject) return;
    if (!instance->tree) instance->tree = child->reportObject->NewTree();
    child->reportObject->LendTree(instance->tree.get());
}

}  // namespace

TFNestedInstance* tfNestedInstanceOf(TFReportRecord* child, int32_t row) {
    const TFNestedLink* link = tfNestedLinkOf(child);
    if (!link || !link->parent || !link->object) return nullptr;
    const uint16_t index = bandIndexOf(link->object);
    if (!index) return nullptr;
    // The object's number counts from 1 and the lookup from 0: number 3 asks for index 2.
    return tfGetNestedChildAt(link->parent, index - 1, row, link->object->band);
}

// The reverse of lendRows: the instance takes the child's three buffers and both position words.
// Its own buffers are made the first time. The child's are not reset here; tfNestedUnbindChild
// does that afterwards.
void tfNestedStoreRows(TFReportRecord* child, TFNestedInstance* instance) {
    TFTableRows* store = tfTableRowsOf(child);
    if (!store) return;
    if (!instance->primary) instance->primary = new TFDataBuffer(child, child->table);
    if (!instance->filter) instance->filter = new TFFilterBuffer(child, child->table);
    if (!instance->deleted) instance->deleted = new TFDeleteBuffer(child, child->table);
    instance->primary->TakeRowsFrom(*store->primary);
    instance->filter->TakeRowsFrom(*store->filter);
    // When the child has no delete buffer the instance drops its deleted rows, so none from an
    // earlier binding remain.
    if (store->deleted) instance->deleted->TakeRowsFrom(*store->deleted);
    else instance->deleted->Forget();
    instance->currentPosition = child->table->currentRow;
    instance->firstPosition = child->table->firstVisibleRow;
}

TFNestedBinding tfNestedBind(TFReportRecord* parent, int32_t index, int32_t row, const TFBandRecord* band,
                             TFObjectRecord*) {
    if (!parent || row < 0) return {};
    return tfNestedBindInstance(parent, tfGetNestedChildAt(parent, index, row, band));
}

// Puts one instance's rows, tree and extents into the shared child and counts the binding. An
// empty answer means nothing was changed; a child with `raised` false must not be unbound by the
// caller.
TFNestedBinding tfNestedBindInstance(TFReportRecord* parent, TFNestedInstance* instance) {
    if (!instance || !instance->child) return {};
    TFReportRecord* child = instance->child;
    TFNestedLink* link = tfNestedLinkOf(child);
    if (!link) return {};
    // While the child's own fetch runs its buffers are the fetch's: answered as it
    // stands, with no binding raised.
    if (fetching(child)) return {child, false};
    // The child can show one instance at a time. While it is bound to the instance of row 4,
    // asking for row 4 again raises the count from 1 to 2, but asking for row 5 is refused until
    // the count is back at 0.
    if (link->bindCount > 0 && link->bound != instance) return {};
    // In an output layout the child measures with the parent's resolution.
    if ((parent->state2 & TF_STATE2_OUTPUT_LAYOUT)) {
        child->resolutionX[0] = parent->resolutionX[0];
        child->resolutionY[0] = parent->resolutionY[0];
    }
    // Rows are lent on the first binding only. Lending again would put the instance's older arrays
    // over changes the child has made since. During a retrieve the child's buffers are left alone.
    if (link->bindCount == 0 && !(link->flags & TF_NLINK_RETRIEVING)) lendRows(child, instance);
    lendTree(child, instance);
    link->bound = instance;
    link->boundRow = instance->parentRow;
    link->place = instance->place;
    link->bandCode = instance->bandCode;
    // This points into the instance, which therefore has to outlive the binding, while
    // `extentWord` is a copy.
    link->extents = &instance->extents;
    link->extentWord = instance->extentWord;
    ++link->bindCount;
    return {child, true};
}

TFReportRecord* tfNestedBindChild(TFReportRecord* parent, int32_t index, int32_t row, const TFBandRecord* band,
                                  TFObjectRecord* object) {
    return tfNestedBind(parent, index, row, band, object).child;
}

// Undoes one raised binding. Only the last one gives the rows back and clears the link; with a
// count of 2 the first call just lowers it to 1 and the child stays as it is.
void tfNestedUnbindChild(TFReportRecord* child) {
    TFNestedLink* link = tfNestedLinkOf(child);
    if (!link || link->bindCount == 0) return;
    if (--link->bindCount > 0) return;
    // A retrieving child keeps its rows and positions in the table; only the record's own current
    // row goes back to 0.
    if (link->flags & TF_NLINK_RETRIEVING) {
        child->currentRow = 0;
    } else if (TFTableRows* store = tfTableRows(child->table)) {
        // The instance keeps what the child holds now: a changing operation may have
        // grown or replaced the row arrays it lent.
        if (link->bound) tfNestedStoreRows(child, link->bound);
        // The child lets go of its rows only after the instance has taken them above; in the other
        // order the instance would store an empty child.
        store->primary->Forget();
        child->table->firstVisibleRow = 0;
        if (store->filter) store->filter->Reset();
        if (store->deleted) store->deleted->Reset();
        child->table->currentRow = 0;
    }
    // Cleared last, since storing the rows needs `bound`. The extents pointer goes too, so the
    // child holds nothing of an instance that may later be freed.
    link->bound = nullptr;
    link->extents = nullptr;
    link->extentWord = 0;
    if (child->reportObject) child->reportObject->LendTree(nullptr);
}

// Lays out the outermost report again, because a nested child's changed height can move everything
// around it. If the root has a link, its detail instances are marked for measuring first, so that
// the layout run sees the marks.
void tfNestedRefreshOutermost(TFReportRecord* child, bool output) {
    TFReportRecord* root = tfNestedRoot(child);
    if (TFNestedLink* rootLink = tfNestedLinkOf(root))
        for (TFNestedInstance* instance : rootLink->instances)
            if (instance->bandCode == TF_NBAND_DETAIL) instance->flags |= TF_NINST_REMEASURE;
    if (root->reportObject) root->reportObject->RunLayout(nullptr, output);
    // A root without a window is laid out but has nothing to scroll or repaint.
    if (!root->window) return;
    SendMessageW(root->window, WM_VSCROLL, SB_TOP, 0);
    InvalidateRect(root->window, nullptr, TRUE);
}

// Hands the rows the child holds now to the instance of the given parent row. They must be stored
// before ReleaseAll, whose final unbind empties the child's buffers, and the layout follows once
// the instance has them.
void tfBindNestedBuffersAll(TFReportRecord* child, int32_t row) {
    TFNestedInstance* instance = tfNestedInstanceOf(child, row);
    if (!instance) return;
    tfNestedStoreRows(child, instance);
    TFNestedReport::ReleaseAll(child);
    tfNestedRefreshOutermost(child, false);
}

TFNestedReport::~TFNestedReport() {
    // A guard that does not own its binding leaves the count as it is.
    if (owns_) Unbind();
}

TFReportRecord* TFNestedReport::Bind(TFReportRecord* parent, int32_t index, int32_t row, const TFBandRecord* band,
                                     TFObjectRecord* object) {
    // The previous binding is let go first. Moving from row 4 to row 5 of the same child would
    // otherwise be refused, as the child would still be bound to row 4's instance.
    if (owns_) Unbind();
    return Hold(parent, tfNestedBind(parent, index, row, band, object), row);
}

TFReportRecord* TFNestedReport::BindInstance(TFReportRecord* parent, TFNestedInstance* instance) {
    if (owns_) Unbind();
    // Without an instance the binding is empty, and Hold returns before it uses the -1.
    return Hold(parent, tfNestedBindInstance(parent, instance), instance ? instance->parentRow : -1);
}

TFReportRecord* TFNestedReport::Hold(TFReportRecord* parent, TFNestedBinding binding, int32_t row) {
    if (!binding.child) return nullptr;
    parent_ = parent;
    child_ = binding.child;
    row_ = row;
    // Kept so that Unbind lowers the count only if this guard raised it; a child bound during its
    // own fetch was not counted.
    raised_ = binding.raised;
    return child_;
}

void TFNestedReport::Unbind() {
    if (child_ && raised_) tfNestedUnbindChild(child_);
    parent_ = child_ = nullptr;
    row_ = -1;
    raised_ = false;
}

// Empties the bound child and its instance together; 0 means no child is held. The binding itself
// stays and still needs its Unbind.
int TFNestedReport::DiscardChildRows() {
    if (!child_) return 0;
    tfDiscardAllRows(child_);
    TFNestedLink* link = tfNestedLinkOf(child_);
    if (TFNestedInstance* instance = link->bound) {
        // The instance takes the emptied buffers at once, so a later binding does not bring the
        // discarded rows back. Its extents described those rows and go with them.
        tfNestedStoreRows(child_, instance);
        instance->extents.clear();
        instance->extentWord = 0;
    }
    link->extents = nullptr;
    link->extentWord = 0;
    return 1;
}

// Lowers the count once for the record and once for each nested parent above it, up to the
// outermost report. A level bound twice therefore stays bound after one call, and levels with no
// binding are passed over.
void TFNestedReport::ReleaseAll(TFReportRecord* record) {
    for (TFReportRecord* r = record; tfIsNestedChild(r); r = r->nestedLink->parent)
        if (r->nestedLink->bindCount > 0) tfNestedUnbindChild(r);
}
