// The reports and table objects of the function-table tests (api_fixture.h).
#include "tests/api/api_fixture.h"

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/shr/wstr.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "tests/tools/windowless_control.h"

namespace apitest {

void ApiTest::SetUp() {
    semantic = CreateSemanticFunctions();
    external = CreateExternalFunctions();
    ASSERT_EQ(CreateGraphFunctions(&graph), 1);
    ASSERT_TRUE(semantic && external && graph);
}

// The reports go first, while the three table objects still exist. Each table's Release is
// expected to return 1, so another result fails the test that just ran.
void ApiTest::TearDown() {
    for (TFReportRecord* record : records_) DS_Destroy(record);
    EXPECT_EQ(semantic->table->Release(semantic), 1);
    EXPECT_EQ(external->table->Release(external), 1);
    EXPECT_EQ(graph->table->Release(graph), 1);
}

TFReportRecord* ApiTest::dataStore(const std::u16string& definition) {
    TFReportRecord* record = testtools::compileWindowless(definition);
    // From here TearDown owns the record, so a test that destroyed it itself would have it
    // destroyed twice.
    records_.push_back(record);
    return record;
}

}  // namespace apitest
