// What a changed row keeps beside its values — its status, change count and kept
// originals — on every road that moves, rebuilds or carries rows: a sort, a filter and
// back, the delete buffer and back, a rebuild of the row records, a storage switch, a
// report file and a change blob into another report. The other rows keep no
// originals throughout.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "host/shr/heap.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "reportfile/memory_block.h"
#include "rows/data_buffer.h"
#include "rows/row_filter.h"
#include "rows/row_operations.h"
#include "rows/row_rebuild.h"
#include "rows/row_sort.h"
#include "rows/sort_spec.h"
#include "rows/value_file.h"
#include "sharing/change_blob.h"
#include "tabulaform.h"
#include "tests/reportfile/tlr_fixture.h"
#include "tf_report_file.h"

namespace {

// The rows of describeRows (without identifiers), one string each.
std::vector<std::string> rowsOf(TFReportRecord* record, int kind) {
    const std::string all = describeRows(record, kind, false);
    std::vector<std::string> rows;
    for (size_t at = 0; at < all.size();) {
        const size_t end = all.find(']', at);
        rows.push_back(all.substr(at, end + 1 - at));
        at = end + 1;
    }
    return rows;
}

// The description of the buffer's row whose n is the number ("" when none is), and
// whether any other row of the buffers keeps an original.
struct Found {
    std::string row;
    bool othersKeepOriginals = false;
};
Found findRow(TFReportRecord* record, int32_t n) {
    Found found;
    const std::string key = " " + std::to_string(n) + " ";
    for (int kind = 0; kind < 3; ++kind) {
        for (const std::string& row : rowsOf(record, kind)) {
            // "[status cK n ...": the number follows the change count.
            const size_t count = row.find(" c");
            const size_t number = row.find(' ', count + 2);
            if (row.compare(number, key.size(), key) == 0) found.row = row;
            else if (row.find(" was ") != std::string::npos) found.othersKeepOriginals = true;
        }
    }
    return found;
}

// The row description with another change count.
std::string withChanges(const std::string& row, int changes) {
    const size_t at = row.find(" c") + 2;
    return row.substr(0, at) + std::to_string(changes) + row.substr(row.find(' ', at));
}

TEST(KeptChanges, AChangedRowKeepsItsStatusCountAndOriginalsOnEveryRoad) {
    struct Case {
        const char* road;
        int changes;   // the row's change count afterwards (one tracked store before)
        // Runs the road over the report; answers the report to look at afterwards: the
        // report itself, the empty report `target`, or one it made (put in `made`, which
        // the case frees).
        std::function<TFReportRecord*(FixtureReport&, FixtureReport& target, std::vector<TFReportRecord*>& made)>
            run;
    } cases[] = {
        {"a sort", 1,
         [](FixtureReport& r, FixtureReport&, std::vector<TFReportRecord*>&) {
             EXPECT_EQ(tfParseSortSpec(r.get(), u"n D"), 1);
             EXPECT_EQ(tfSortPrimary(r.get()), 1);
             return r.get();
         }},
        {"a filter and back (a change each way)", 3,
         [](FixtureReport& r, FixtureReport&, std::vector<TFReportRecord*>&) {
             EXPECT_EQ(tfCompileFilter(r.get(), u"n <> 2"), 0);
             EXPECT_GE(tfApplyFilter(r.get()), 1);
             EXPECT_EQ(tfCompileFilter(r.get(), u""), 0);
             EXPECT_EQ(tfApplyFilter(r.get()), 0);
             return r.get();
         }},
        {"the delete buffer and back", 1,
         [](FixtureReport& r, FixtureReport&, std::vector<TFReportRecord*>&) {
             EXPECT_EQ(tfDeleteRow(r.get(), 2, 0), 1);
             const int32_t last = int32_t(r.buffer(1)->rowCount());
             EXPECT_EQ(tfMoveRows(r.get(), last, last, 1, r.get(), 1, 0, 1), 0);
             return r.get();
         }},
        {"a rebuild of the row records", 1,
         [](FixtureReport& r, FixtureReport&, std::vector<TFReportRecord*>&) {
             tfRebuildRowsForColumns(r.get(), 0);
             return r.get();
         }},
        {"a switch to disk storage and back", 1,
         [](FixtureReport& r, FixtureReport&, std::vector<TFReportRecord*>&) {
             EXPECT_EQ(tfSetDataStorage(r.get(), 1), 0);
             EXPECT_EQ(tfSetDataStorage(r.get(), 0), 0);
             return r.get();
         }},
        {"a report file with row states", 1,
         [](FixtureReport& r, FixtureReport&, std::vector<TFReportRecord*>& made) -> TFReportRecord* {
             void* bytes = nullptr;
             int32_t saved = 0;
             const int64_t size = tfSaveToMemoryBlock(r.get()->reportObject, &bytes, &saved);
             EXPECT_GT(size, 0);
             TFReportRecord* loaded = nullptr;
             IStorage* storage = nullptr;
             EXPECT_EQ(tfLoadFromMemoryBlock(nullptr, bytes, nullptr, size_t(size), &loaded, &storage), 3);
             zvshrPoolFree(r.get()->heap, bytes);
             if (!loaded) return nullptr;
             made.push_back(loaded);
             EXPECT_EQ(tfLoadDataStorage(storage, loaded, 1), 0);
             return loaded;
         }},
        {"a change blob into a report that retrieved the same rows", 1,
         [](FixtureReport& r, FixtureReport& target, std::vector<TFReportRecord*>&) {
             for (int32_t n : {1, 2, 3}) target.addRow(0, n);
             void* block = nullptr;
             int32_t rows = 0;
             const int32_t size = tfBuildChangeBlob(r.get(), &block, &rows);
             EXPECT_GT(size, 0);
             EXPECT_EQ(tfApplyChangeBlob(target.get(), block, uint32_t(size)), 0);
             tfFreeChangeBlock(r.get(), block);
             return target.get();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        FixtureReport report;
        report.fillStandard();
        const Found before = findRow(report.get(), 2);
        ASSERT_NE(before.row.find(" was row 2"), std::string::npos) << before.row;
        ASSERT_EQ(before.row, withChanges(before.row, 1));
        ASSERT_FALSE(before.othersKeepOriginals);

        std::vector<TFReportRecord*> made;
        FixtureReport target;
        TFReportRecord* after = c.run(report, target, made);
        ASSERT_NE(after, nullptr);
        const Found found = findRow(after, 2);
        EXPECT_EQ(found.row, withChanges(before.row, c.changes));
        EXPECT_FALSE(found.othersKeepOriginals);
        for (TFReportRecord* r : made) tfFree(r);
    }
}

}  // namespace
