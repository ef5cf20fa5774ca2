/*
 * The report object: the class that wraps a report record and owns one object per
 * band, group and the table. Painting, the renderers and the host bindings reach the
 * report's parts through it. The styles with classes of their own derive from it and
 * replace the operations that are empty here.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/host_words.h"
#include "model/object.h"
#include "model/tree_nodes.h"

struct BGRGraph;
struct TFReportRecord;
struct ZVList;
struct HDC__;
struct TFCustomDateNames;
class ITFPaintService;
class TFBand;
class TFGroup;
class TFTable;
struct TFTableBlock;

class TFTabulaform : public TFVisualObject {
public:
    explicit TFTabulaform(TFReportRecord* record);
    ~TFTabulaform() override;

    TFReportRecord* record() const { return record_; }
    const std::vector<TFBand*>& headerBands() const { return headers_; }
    TFBand* detailBand() const { return detail_; }
    TFBand* summaryBand() const { return summary_; }
    TFBand* footerBand() const { return footer_; }
    TFBand* foregroundBand() const { return foreground_; }   // null without one
    TFBand* backgroundBand() const { return background_; }   // null without one
    TFGroup* firstGroup() const { return firstGroup_; }
    TFTable* table() const { return table_; }
    // Bit 31: some group's header band autosizes; bit 30: some group hides its header.
    uint32_t groupSummary() const { return groupSummary_; }
    // The host's month and day names, or null (tfSetCustomDateNames sets them).
    const TFCustomDateNames* customDateNames() const { return customNames_; }
    // Takes over a set of names, freeing the set it held.
    void SetCustomDateNames(TFCustomDateNames* names);
    // Recomputes the group summary word and the record's sum of group header heights
    // after a group's header changed.
    void RefreshGroupSummary();
    // Makes the band objects of a background or foreground band record made after the
    // report object (a Modify that places an object in a band first named then).
    void AddLayerBands();

    // Describe and Modify of one report path (the text after "tabulaform."): 0 done,
    // nonzero failed. Modify reads "=" and the value from the request's lexer; a
    // failure leaves the property as it was.
    int Describe(TFDescribeContext& ctx, const char16_t* path);
    int Modify(TFModifyContext& ctx, const char16_t* path);
    // The answer of a whole Describe request on the report heap ("" when nothing
    // answered); the caller frees it with zvshrPoolFree on that heap.
    char16_t* DescribeRequest(const char16_t* request);

    // The definition text in its fixed order (definition_writer.h): the release
    // statement, the report block, the bands, the table, the groups, the objects and
    // the sparse names.
    void WriteSyntax(TFTextBuffer& out) const override;
    int Accept(ITFVisitor& visitor) override;
    // Lays out the rows (the layout pass, paint/layout): the detail band accepts a
    // TFLayout with the context to measure with (null: the pass takes one) and the
    // full-pass flag; answers the laid-out height. A report without a window is laid
    // out only while printing or in print preview.
    int RunLayout(HDC__* dc, bool fullPass);
    // The column sheet of a grid-like report built again from the objects' places,
    // after objects came or went (paint/column_sheet.cpp); nothing for a report that
    // has none.
    void RebuildColumnSheet();
    // After a Modify that changed the listed objects but made or destroyed none: each
    // follows its column's visibility, and the sheet is built again, its stacks carried
    // over, when the visibility of a column itself changed: the columns are then laid
    // out again, the shown ones side by side and the hidden ones after them.
    void SyncColumnSheet(ZVList* modified);
    // The print preview's page geometry again after a change of the print settings
    // (paint/print): in print preview the preview page is measured, otherwise the
    // preview margins are cleared.
    void ComputePrintMetrics();

    // The engine graphs of the report's graph objects (model/graph_hooks.h): the one of
    // the graph object of that name (lower-cased; built off-screen when it holds none),
    // null for a nested child, no name, a name longer than an object name can be, an
    // unknown name or another kind of object; every missing one built; every one
    // released when the report holds graph objects.
    BGRGraph* FindGraphByName(const char16_t* name);
    void BuildAllGraphs();
    void DestroyRowGraphs();

    // The paint service (paint/paint_service.h): made by the paint layer on first use,
    // destroyed with the report object; null until then.
    ITFPaintService* paintService() const { return paintService_; }
    void SetPaintService(ITFPaintService* service) { paintService_ = service; }

    // The tree state of the rows (model/tree_nodes.h): the report's own, or the one a
    // nested instance lent it for the rows of its parent row. Every report has one,
    // with or without a tree definition.
    TFTree& tree() const { return lentTree_ ? *lentTree_ : *ownTree_; }
    // A nested instance lends its own tree (null gives the report its own back); the
    // lender keeps it and takes it back before freeing it.
    void LendTree(TFTree* tree) { lentTree_ = tree; }
    // A fresh tree for this report's definition, for a nested instance to own.
    std::unique_ptr<TFTree> NewTree() const;

    // What the host keeps in the report through its function tables.
    TFHostWords& hostWords() { return hostWords_; }
    // The criteria the criteria dialog keeps between its uses: its rows as data text,
    // or none.
    std::optional<std::u16string>& keptCriteria() { return keptCriteria_; }

    // Completes the report after compile.
    virtual void BindColumns();
    // Crosstab operations; empty for every other style.
    virtual void CalcCrosstabData(void*) {}
    virtual int32_t IsColumnOfKind(int32_t, int32_t) { return 0; }
    virtual int32_t MatchColumnValue(int32_t, int32_t, int32_t, const char16_t*) { return 0; }
    virtual void DestroyTable() {}
    virtual void FreeTableRows() {}
    // A new text on the report heap: `text` with each "@" word replaced by `name`;
    // null for the other styles.
    virtual char16_t* ExpandAtPlaceholders(const char16_t*, const char16_t*) { return nullptr; }
    virtual void* ReplaceTable(void*, int32_t) { return nullptr; }
    // The table the crosstab's source rows are retrieved into; null for the other styles.
    virtual TFTableBlock* BuildSourceTable() { return nullptr; }
    virtual void ModifyCrosstabGob(void*, void*, void*) {}
    virtual void LoadCrosstabMessage(int16_t) {}
    // Label operations; empty for every other style: the copies of the detail objects
    // for the cells of a sheet made, the cells' outlines painted (with the paint
    // context), the copies removed again.
    virtual void BuildLabelCopies() {}
    virtual void PaintLabelShapes(void*) {}
    virtual void RemoveLabelCopies() {}

private:
    // Deletes the band, group and table objects (those made so far, in a constructor
    // that failed).
    void DeleteParts();

    TFReportRecord* record_;
    TFCustomDateNames* customNames_ = nullptr;
    TFGroup* firstGroup_ = nullptr;
    TFGroup* lastGroup_ = nullptr;
    std::vector<TFBand*> headers_;
    TFBand* detail_ = nullptr;
    TFBand* summary_ = nullptr;
    TFBand* footer_ = nullptr;
    TFBand* foreground_ = nullptr;
    TFBand* background_ = nullptr;
    TFTable* table_ = nullptr;
    uint32_t groupSummary_ = 0;
    uint32_t constructed_ = 0;
    TFHostWords hostWords_;
    std::optional<std::u16string> keptCriteria_;
    ITFPaintService* paintService_ = nullptr;
    std::unique_ptr<TFTree> ownTree_;
    TFTree* lentTree_ = nullptr;
};
