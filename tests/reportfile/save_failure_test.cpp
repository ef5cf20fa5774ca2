// Writers facing a storage that refuses an element: every stream and storage of a
// whole-report save that cannot be made or written fails the save, and the definition
// and data saves answer as they say.
#include <gtest/gtest.h>

#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "reportfile/tlr_operations.h"
#include "storage/stg_roots.h"
#include "tests/reportfile/failing_storage.h"
#include "tests/reportfile/tlr_fixture.h"
#include "tf_report_file.h"

namespace {

struct Failing {
    IStorage* inner = nullptr;
    IStorage* storage = nullptr;
    Failing(const std::u16string& name, FailWith how) {
        tfCreateTempStorage(nullptr, 0x1012, 0, &inner);
        storage = newFailingStorage(inner, name, how);
    }
    ~Failing() {
        storage->lpVtbl->Release(storage);
        inner->lpVtbl->Release(inner);
    }
};

TEST(SaveFailure, EveryElementOfAWholeSaveThatFailsFailsTheSave) {
    FixtureReport report;
    report.fillStandard();
    {
        Failing none(u"nothing", FailWith::Create);
        ASSERT_EQ(tfSaveReportToStorage(none.storage, report.get(), true), 3);
    }
    const char16_t* const written[] = {u"FSInfo", u"source", u"object", u"data", u"data_deleted", u"data_filtered",
                                       u"original_data", u"original_data_filtered", u"original_data_deleted"};
    const char16_t* const made[] = {u"RSM", u"olestg", u"tfstg", u"tflookup", u"neststg", u"nestdata_deleted",
                                    u"nestdata_filtered"};
    for (const char16_t* name : written) {
        for (FailWith how : {FailWith::Create, FailWith::Write}) {
            Failing storage(name, how);
            EXPECT_EQ(tfSaveReportToStorage(storage.storage, report.get(), true), -1)
                << zvshrUtf16ToUtf8(name) << (how == FailWith::Write ? " written" : " made");
        }
    }
    for (const char16_t* name : made) {
        Failing storage(name, FailWith::Create);
        EXPECT_EQ(tfSaveReportToStorage(storage.storage, report.get(), true), -1) << zvshrUtf16ToUtf8(name);
    }
}

TEST(SaveFailure, DefinitionAndDataSavesAnswerWhatFailed) {
    FixtureReport report;
    report.addRow(0, 1);
    struct Case {
        const char16_t* name;
        FailWith how;
        int16_t answer;
    } definition[] = {{u"olestg", FailWith::Create, -8}, {u"source", FailWith::Create, 0},
                      {u"source", FailWith::Write, 0},   {u"object", FailWith::Create, 0},
                      {u"object", FailWith::Write, 0},   {u"RSM", FailWith::Create, 0},
                      {u"nothing", FailWith::Create, 1}};
    for (const Case& c : definition) {
        Failing storage(c.name, c.how);
        EXPECT_EQ(tfSaveStorage(storage.storage, u"release 11;", report.get(), 0, 0), c.answer)
            << zvshrUtf16ToUtf8(c.name);
    }
    for (FailWith how : {FailWith::Create, FailWith::Write}) {
        Failing storage(u"data", how);
        EXPECT_EQ(tfSaveDataStorage(storage.storage, nullptr), -8);
        EXPECT_EQ(tfSaveDataStorageBody(storage.storage, report.get()), -8);
    }
}

// A save of a disk table whose data stream fails amid the rows gives back the value
// it had read from the large-value file: the heap is as it was after each failed save.
TEST(SaveFailure, AFailedDataSaveOfADiskTableGivesBackTheValueItWasWriting) {
    std::u16string table = kFixtureTable;
    table.insert(table.size() - 1, u" data.storage=disk");
    FixtureReport report(table);
    ASSERT_EQ(report.get()->table->dataStorage, 1);
    // More rows than the writer's buffer holds, so that a write fails within them.
    for (int32_t n = 0; n < 3000; ++n) report.addRow(0, n);
    {
        Failing none(u"nothing", FailWith::Create);
        ASSERT_EQ(tfSaveReportToStorage(none.storage, report.get(), true), 3000);   // the rows saved
    }
    auto failedSave = [&] {
        Failing storage(u"data", FailWith::Write);
        EXPECT_EQ(tfSaveReportToStorage(storage.storage, report.get(), true), -1);
    };
    failedSave();
    const size_t settled = zvshrHeapBlockCount(report.get()->heap);
    for (int i = 0; i < 3; ++i) failedSave();
    EXPECT_EQ(zvshrHeapBlockCount(report.get()->heap), settled);
}

} // namespace
