/*
 * The rows of one buffer as the expression evaluators read them (expr/eval_items.h),
 * and the evaluation frame of a report (its heap, compile context, retrieval-argument
 * defaults). Sorting and filtering evaluate their expressions through these.
 *
 * With disk storage the values read are copies; the source keeps them until it goes,
 * so that every pointer it answered stays valid for its lifetime.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "expr/eval_context.h"
#include "expr/eval_items.h"
#include "rows/row_cells.h"

class TFDataBuffer;
struct TFReportRecord;

class TFBufferItems : public TFItemSource {
public:
    explicit TFBufferItems(const TFDataBuffer* buffer) : buffer_(buffer) {}
    // For a pass that changes neither the rows' store nor the table's columns while
    // the source lives (a filter, a sort): both are taken once, not at every read.
    struct StoreStays {};
    TFBufferItems(const TFDataBuffer* buffer, StoreStays);
    ~TFBufferItems() override;
    TFBufferItems(const TFBufferItems&) = delete;
    TFBufferItems& operator=(const TFBufferItems&) = delete;

    int32_t rowCount() const override;
    uint8_t columnKind(uint16_t column) const override;
    const void* item(int32_t row, uint16_t column, bool original) const override;
    // A text kept in the row's cell is read there in either form.
    TFTextUnits textItem(int32_t row, uint16_t column, bool original) const override;

private:
    // The rows' store, and how a column's cells are read: the ones taken with
    // StoreStays, else worked out now. The column must have a kind.
    TFCellStore store() const;
    TFCellReading reading(uint16_t column) const;

    const TFDataBuffer* buffer_;
    // With StoreStays: the rows' store, and the kind (0: no column) and cell reading
    // of each column.
    bool storeStays_ = false;
    TFCellStore cells_{};
    std::vector<uint8_t> kinds_;
    std::vector<TFCellReading> readings_;
    mutable std::vector<std::pair<uint16_t, const void*>> copies_;
};

// The evaluation frame of the report: its heap and group, its compile context for
// computed fields, default display formats, and its aggregate stores.
TFEvalReport tfReportEvalFrame(const TFReportRecord* record);
