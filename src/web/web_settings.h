/*
 * A web settings block (htmlgen, htmltable ...) as one rendering sees it: its
 * attributes evaluated for the report's current row, a missing block or attribute
 * giving the caller's default, and htmlgen's run-time switches and texts.
 */
#pragma once
#include <cstdint>
#include <string>

#include "definition/web_blocks.h"
#include "rows/report_eval.h"

class TFWebSettings {
public:
    TFWebSettings(TFReportRecord* record, TFWebBlockKind kind);

    int32_t number(int slot, int32_t unset);
    bool on(int slot, bool unset) { return number(slot, unset) != 0; }
    // The empty text for a missing attribute or one that evaluates to none.
    std::u16string text(int slot);
    bool runTimeSwitch(int slot) const { return runtime() && runtime()->switches[slot] != 0; }
    std::u16string runTimeText(int slot, const char16_t* unset) const;

    const TFWebBlockRecord* block() const { return block_; }
    TFHtmlGenRuntime* runtime() const { return block_ ? block_->runtime : nullptr; }

private:
    TFRecordAttrReport evaluation_;
    const TFWebBlockRecord* block_;
};
