/*
 * The report object of the label style (processing 2): the detail band's objects
 * are drawn once per cell of a sheet of labels. For each object and each cell a copy
 * is made, moved into the cell and reading the row of its cell (the first row of the
 * sheet plus the cell's index); the source objects are hidden while the copies stand.
 * Copies are never found by name and share every attribute value of their source but
 * those made for them; removing them frees only those. Objects that place themselves
 * (nested reports, crosstabs, graphs, OLE objects, table blobs and ink pictures) are
 * not copied and keep their own visibility.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "model/report_object.h"

struct TFAttrValue;
struct TFObjectRecord;

class TFLabelTF : public TFTabulaform {
public:
    using TFTabulaform::TFTabulaform;
    ~TFLabelTF() override;

    void BuildLabelCopies() override;
    void PaintLabelShapes(void* context) override;
    void RemoveLabelCopies() override;
    // The definition as compiled: the copies stand aside while it is written, so that
    // each source is written once with its own visibility and the text compiles again.
    void WriteSyntax(TFTextBuffer& out) const override;

    // At layout: a sheet holding more labels than the copies can number (a stored
    // definition can hold one; Modify refuses it) is told once, as an error.
    void TellOversizedSheet();

    // The cell of an index: its column and row on the sheet.
    static void CellOf(const TFReportRecord* record, int32_t cell, int32_t* column, int32_t* row);

private:
    friend class TFLabelCopiesAside;
    struct Copy {
        TFObjectRecord* record;
        std::vector<TFAttrValue*> made;   // the values made for the copy alone
    };
    struct Source {
        TFObjectRecord* record;
        TFAttrValue* visible;             // its own visibility, given back at removal
    };
    void MakeCopy(TFObjectRecord* source, TFAttrValue* ownVisible, int32_t cell, TFAttrValue* visible);

    std::vector<Copy> copies_;
    std::vector<Source> sources_;
    TFAttrValue* hidden_ = nullptr;       // the sources' visibility while the copies stand
    bool toldOversized_ = false;
};

// The copies of a label report stand aside for a scope, for work that must see the
// definition as compiled (the written definition, a change blob applied): removed at
// its start when they stand, made again at its end, unless the scope is left by an
// exception (the report may be gone). Any other report is left alone.
class TFLabelCopiesAside {
public:
    explicit TFLabelCopiesAside(TFTabulaform* report);
    ~TFLabelCopiesAside();
    TFLabelCopiesAside(const TFLabelCopiesAside&) = delete;
    TFLabelCopiesAside& operator=(const TFLabelCopiesAside&) = delete;

private:
    TFLabelTF* label_ = nullptr;
    int exceptions_ = 0;
};
