/*
 * Construction and destruction of the report object over its record: one band object
 * per band record, one group object per group record in level order, the table
 * object over the table record, and the report's tree state.
 */
#include "model/report_object.h"

#include "model/band.h"
#include "model/band_record.h"
#include "model/custom_date_names.h"
#include "model/group.h"
#include "model/group_record.h"
#include "model/paint_service_face.h"
#include "model/report_record.h"
#include "model/table.h"
#include "model/tree_definition.h"
#include "model/visitor.h"
#include "tabulaform.h"

// Builds the objects over a record in one pass: bands, layer bands, groups linked both ways in
// record order, the summary word, the table and the tree. The objects wrap the records in place,
// and the record must outlive the report object because the paint service still uses it while
// being destroyed. DeleteParts serves both the destructor and a constructor that failed halfway,
// so it has to cope with parts that were not made. Later changes come in through AddLayerBands and
// RefreshGroupSummary, which the constructor uses as well.
TFTabulaform::TFTabulaform(TFReportRecord* record) : record_(record) {
    try {
        for (TFBandRecord* band = record->headerBands; band; band = band->next)
            headers_.push_back(new TFHeaderBand(band));
        detail_ = new TFDetailBand(record->detailBand);
        summary_ = new TFSummaryBand(record->summaryBand);
        footer_ = new TFFooterBand(record->footerBand);
        AddLayerBands();
        for (TFGroupRecord* g = record->groups; g; g = g->next) {
            auto* group = new TFGroup(g);
            group->previous = lastGroup_;
            if (lastGroup_)
                lastGroup_->next = group;
            else
                firstGroup_ = group;
            lastGroup_ = group;
        }
        RefreshGroupSummary();
        if (record->table) table_ = new TFTable(record, record->table);
        ownTree_ = NewTree();
    } catch (...) {
        DeleteParts();   // no destructor runs for an object that was never made
        throw;
    }
    constructed_ = 1;
}

TFTabulaform::~TFTabulaform() {
    // The service frees what it cached in the record, which still stands.
    if (paintService_) paintService_->Destroy();
    tfFreeCustomDateNames(customNames_);
    DeleteParts();
}

std::unique_ptr<TFTree> TFTabulaform::NewTree() const {
    const auto* definition = static_cast<const TFTreeDef*>(record_->treeRecord);
    // The tree is made even without a definition: it is then told that there is none and gets a
    // default expansion of 0.
    return std::make_unique<TFTree>(int32_t(record_->groupCount), definition != nullptr,
                                    definition ? definition->defaultExpansion : 0);
}

void TFTabulaform::DeleteParts() {
    for (TFBand* band : headers_) delete band;
    headers_.clear();
    delete detail_;
    delete summary_;
    delete footer_;
    delete foreground_;
    delete background_;
    detail_ = summary_ = footer_ = foreground_ = background_ = nullptr;
    for (TFGroup* group = firstGroup_; group;) {
        // The link is read before the delete, as it lives in the group being deleted.
        TFGroup* next = group->next;
        delete group;
        group = next;
    }
    firstGroup_ = lastGroup_ = nullptr;
    delete table_;
    table_ = nullptr;
}

void TFTabulaform::SetCustomDateNames(TFCustomDateNames* names) {
    // The old set is freed before the new one is stored, so the caller must not pass the set
    // already held. Null just drops the held set.
    tfFreeCustomDateNames(customNames_);
    customNames_ = names;
}

// A layer band that already has its object is left alone, so repeated calls make only what is
// missing and pointers handed out earlier stay good.
void TFTabulaform::AddLayerBands() {
    if (record_->backgroundBand && !background_) background_ = new TFBackgroundBand(record_->backgroundBand);
    if (record_->foregroundBand && !foreground_) foreground_ = new TFForegroundBand(record_->foregroundBand);
}

void TFTabulaform::RefreshGroupSummary() {
    // Both results start from zero, so a bit goes away once no group needs it. Two headers of
    // heights 80 and 60, the second autosizing, give bit 31 and a sum of 140. Every group record
    // must have its header band here.
    groupSummary_ = 0;
    int32_t heights = 0;
    for (TFGroupRecord* g = record_->groups; g; g = g->next) {
        if (g->header->heightAutosize) groupSummary_ |= 1u << 31;
        if (g->headerSuppress) groupSummary_ |= 1u << 30;
        heights += g->header->height;
    }
    record_->groupHeaderHeights = heights;
}

int TFTabulaform::Accept(ITFVisitor& visitor) { return visitor.VisitTabulaform(*this); }

void TFTabulaform::BindColumns() {
    const TFHostObject* host = record_->hostObject;
    // A title the report already has wins, and an empty host title is not taken, so a second call
    // changes nothing once a title is set.
    if (!host || record_->messageTitle || !host->title || !host->title[0]) return;
    record_->messageTitle = zvshrPoolStrDup(record_->heap, host->title, 0);
}
