/*
 * Binding a child report to one parent row: the row's instance lends its rows,
 * extents and placement to the child until the binding is released. Bindings of a
 * child to one row nest through the link's bind count; a release lowers only a count
 * its bind raised. Writing back puts the child's current rows into the instance.
 */
#pragma once
#include <cstdint>

#include "nested/nested_records.h"

// One bind: the child bound to the row (null when nothing could be bound) and
// whether this bind raised the bind count (a bind answered while the child's own
// fetch runs does not).
struct TFNestedBinding {
    TFReportRecord* child = nullptr;
    bool raised = false;
};

// Binds the child of the nested object at the 0-based index of the band to the
// 0-based parent row.
TFNestedBinding tfNestedBind(TFReportRecord* parent, int32_t index, int32_t row, const TFBandRecord* band,
                             TFObjectRecord* object);
// Binds the instance's child to the instance's row directly.
TFNestedBinding tfNestedBindInstance(TFReportRecord* parent, TFNestedInstance* instance);
// The same answering the child only.
TFReportRecord* tfNestedBindChild(TFReportRecord* parent, int32_t index, int32_t row, const TFBandRecord* band,
                                  TFObjectRecord* object);
// Releases one binding; at count 0 nothing happens. When the count reaches 0 the
// child's current rows go back into the instance and the child owns no rows.
void tfNestedUnbindChild(TFReportRecord* child);

// The instance of the child's nested object for the 0-based parent row, or null.
TFNestedInstance* tfNestedInstanceOf(TFReportRecord* child, int32_t row);
// Puts the child's current rows, buffers and position words into the instance.
void tfNestedStoreRows(TFReportRecord* child, TFNestedInstance* instance);

// The outermost report above the child laid out again (its detail band's children
// measured again), its view at the top and repainted.
void tfNestedRefreshOutermost(TFReportRecord* child, bool output);
// The child's rows written back into the instance of the 0-based parent row, every
// binding up the chain released, and the outermost report laid out again with its
// view at the top and repainted.
void tfBindNestedBuffersAll(TFReportRecord* child, int32_t row);

// A binding held for the time of an operation.
class TFNestedReport {
public:
    explicit TFNestedReport(bool ownsBinding = true) : owns_(ownsBinding) {}
    virtual ~TFNestedReport();
    TFNestedReport(const TFNestedReport&) = delete;
    TFNestedReport& operator=(const TFNestedReport&) = delete;

    // Releases a held binding it owns, then binds; the child or null.
    TFReportRecord* Bind(TFReportRecord* parent, int32_t index, int32_t row, const TFBandRecord* band,
                         TFObjectRecord* object);
    // The same for an instance at hand.
    TFReportRecord* BindInstance(TFReportRecord* parent, TFNestedInstance* instance);
    void Unbind();
    // Frees the bound child's rows (with the nested instances of its own rows) and
    // empties its buffers and extents: 1, or 0 when no child is held.
    int DiscardChildRows();
    // From a child up through its parents while each is a nested child: releases one
    // binding of each whose count is above 0.
    static void ReleaseAll(TFReportRecord* record);

    TFReportRecord* parent() const { return parent_; }
    TFReportRecord* child() const { return child_; }
    int32_t row() const { return row_; }

private:
    TFReportRecord* Hold(TFReportRecord* parent, TFNestedBinding binding, int32_t row);

    TFReportRecord* parent_ = nullptr;
    TFReportRecord* child_ = nullptr;
    int32_t row_ = -1;
    bool owns_;
    bool raised_ = false;
};
