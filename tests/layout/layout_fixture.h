// A window-less report with rows from its data block, laid out by the tests, and
// what the pass left on its rows and in its page table.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/shr/wstr.h"
#include "model/band.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "paint/layout/layout.h"
#include "paint/layout/page_table.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/row_display.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tf_datastore.h"

namespace layouttest {

// "data(1, 1, ...)": a data block of count rows with the value of each.
inline std::u16string dataBlock(const std::vector<int>& values) {
    std::u16string text = u"data(";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) text += u", ";
        text += zvshrUtf8ToUtf16(std::to_string(values[i]));
    }
    return text + u")\r\n";
}

// count rows of one group key each value of `keys` (or all 1).
inline std::vector<int> keys(int count, int perGroup = 0) {
    std::vector<int> k;
    for (int i = 0; i < count; ++i) k.push_back(perGroup ? i / perGroup + 1 : 1);
    return k;
}

class Report {
public:
    // The definition's report block attributes, detail band attributes, group blocks
    // and objects, over one long column g (or the given table block) and the given rows.
    Report(const std::u16string& reportBlock, const std::u16string& detail, const std::vector<int>& rows,
           const std::u16string& rest = u"",
           const std::u16string& table = u"table(column=(type=long name=g dbname=\"t.g\"))\r\n") {
        std::u16string text = u"release 11;\r\ntabulaform(units=1 " + reportBlock + u")\r\ndetail(" + detail + u")\r\n" +
                              table + rest;
        if (!rows.empty()) text += dataBlock(rows);
        record_ = tfCompile(text.c_str(), error_, nullptr, 0);
        if (!record_) return;
        TFTabulaform* object = nullptr;
        tfReportObjectFromRecord(record_, &object);
        created_ = tfCreateControl(object) == 1;
    }
    ~Report() {
        if (record_) DS_Destroy(record_);
    }
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    bool ok() const { return record_ && created_; }
    std::string error() const { return zvshrUtf16ToUtf8(error_); }
    TFReportRecord* get() const { return record_; }
    TFReportRecord* operator->() const { return record_; }
    TFTabulaform& object() const { return *record_->reportObject; }

    // A printing pass on pages of the height.
    int32_t print(int32_t pageHeight) {
        record_->state1 |= TF_STATE1_PRINTING;
        record_->pageHeight = pageHeight;
        const int32_t height = object().RunLayout(nullptr, false);
        record_->state1 &= ~TF_STATE1_PRINTING;
        return height;
    }
    // A pass through the detail band's visit, as on the screen.
    int32_t layOut() {
        TFLayout layout(&object(), nullptr, false);
        return object().detailBand()->Accept(layout);
    }

    int32_t rowCount() const { return int32_t(tfBufferByKind(record_->table, TF_BUFFER_PRIMARY)->rowCount()); }
    TFRow* row(int32_t r) const { return tfBufferByKind(record_->table, TF_BUFFER_PRIMARY)->row(uint32_t(r)); }
    int32_t y(int32_t r) const {
        return tfBufferByKind(record_->table, TF_BUFFER_PRIMARY)->position(uint32_t(r));
    }
    const TFRowDisplay* display(int32_t r) const { return tfRowDisplayOf(record_, row(r)); }
    std::vector<int32_t> tops() const {
        std::vector<int32_t> t;
        for (int32_t r = 0; r < rowCount(); ++r) t.push_back(y(r));
        return t;
    }
    // Where the pass placed the row: its record's place, or the one a plain pass kept.
    TFRowPlace place(int32_t r) const {
        return tfRowPlaceAt(record_, tfBufferByKind(record_->table, TF_BUFFER_PRIMARY), uint32_t(r));
    }
    std::vector<int32_t> heights() const {
        std::vector<int32_t> h;
        for (int32_t r = 0; r < rowCount(); ++r) h.push_back(place(r).height);
        return h;
    }
    std::vector<int32_t> pages() const {
        std::vector<int32_t> p;
        for (int32_t r = 0; r < rowCount(); ++r) p.push_back(place(r).pageNumber);
        return p;
    }
    std::vector<int32_t> pagesInGroup() const {
        std::vector<int32_t> p;
        for (int32_t r = 0; r < rowCount(); ++r) p.push_back(place(r).pageInGroup);
        return p;
    }
    // First and last row of each page entry.
    std::vector<std::pair<int32_t, int32_t>> entries() const {
        std::vector<std::pair<int32_t, int32_t>> e;
        if (!record_->pageTable) return e;
        for (int32_t i = 0; i <= record_->pageTableLast; ++i)
            e.emplace_back(record_->pageTable[i].firstRow, record_->pageTable[i].lastRow);
        return e;
    }

private:
    TFReportRecord* record_ = nullptr;
    bool created_ = false;
    char16_t error_[TF_ERROR_BUFFER_CHARS] = {};
};

using Entries = std::vector<std::pair<int32_t, int32_t>>;
using Values = std::vector<int32_t>;

} // namespace layouttest
