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

class TFDataBuffer;
struct TFReportRecord;

class TFBufferItems : public TFItemSource {
public:
    explicit TFBufferItems(const TFDataBuffer* buffer) : buffer_(buffer) {}
    ~TFBufferItems() override;
    TFBufferItems(const TFBufferItems&) = delete;
    TFBufferItems& operator=(const TFBufferItems&) = delete;

    int32_t rowCount() const override;
    uint8_t columnKind(uint16_t column) const override;
    const void* item(int32_t row, uint16_t column, bool original) const override;
    // A text kept in the row's cell is read there in either form.
    TFTextUnits textItem(int32_t row, uint16_t column, bool original) const override;

private:
    const TFDataBuffer* buffer_;
    mutable std::vector<std::pair<uint16_t, const void*>> copies_;
};

// The evaluation frame of the report: its heap and group, its compile context for
// computed fields, default display formats, and its aggregate stores.
TFEvalReport tfReportEvalFrame(const TFReportRecord* record);
