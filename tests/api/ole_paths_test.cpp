// Scripts reach an OLE object's server through property paths: "object" answers the
// server's automation object (the server made first when the object has none), a
// name Describe does not know is read from the server, and a method call goes to the
// server, unless the object makes a server of its own for each row or group.
#include <cstring>
#include <string>
#include <vector>

#include "api/object_storage.h"
#include "host/shr/wstr.h"
#include "host/vm/host_value.h"
#include "host/vm/machine.h"
#include "host/vm/object.h"
#include "host/vm/ole_container.h"
#include "host/vm/ole_servers.h"
#include "host/vm/path_walker.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/ole_hooks.h"
#include "model/report_record.h"
#include "tests/api/api_fixture.h"
#include "tf_properties.h"

namespace apitest {
namespace {

const ZVVMPropertyFunctions kFunctions = {tfGetProperty, tfGetPropertyItem, tfSetProperty, tfSetPropertyItem,
                                          tfInvokeMethod};

std::u16string sheetReport(const std::u16string& attributes) {
    return std::u16string(kStaff) + u"ole(band=detail x=\"1\" y=\"2\" height=\"30\" width=\"60\" name=book "
                                    u"clientname=\"book\" " +
           attributes + u")\r\n";
}

std::string payload() {
    std::vector<uint8_t> bytes;
    if (!zvvmOlePayload(u"book", &bytes)) return "(none)";
    return std::string(bytes.begin(), bytes.end());
}

class OlePaths : public ApiTest {
protected:
    void open(const std::u16string& attributes) {
        zvvmOleClearPayloads();
        record = dataStore(sheetReport(attributes));
        ASSERT_NE(record, nullptr);
        for (TFObjectRecord* o = record->detailBand->firstObject; o; o = o->next)
            if (o->kind == TF_OBJ_OLE) ole = reinterpret_cast<TFOleRecord*>(o);
        ASSERT_NE(ole, nullptr);
        // The object's stored data, as a report file gives them; no container yet.
        const std::string text = "Excel.Sheet.8\n";
        std::vector<uint8_t> block(4 + text.size());
        const auto n = uint32_t(text.size());
        std::memcpy(block.data(), &n, 4);
        std::memcpy(block.data() + 4, text.data(), text.size());
        tfOleSetStoredData(block);
        vm = zvvmCreate();
        zvvmSetClassDestroyFunction(vm, ZVVM_CLASS_PROPERTY, tfDestroyObjectStorage);
        host = zvvmCreateDataStore(vm, record, nullptr);
        root = static_cast<TFObjectStorage*>(tfCreateObjectStorage(nullptr, host, vm));
        zvvmSetObjectField(vm, host, 1, root);
    }
    void tfOleSetStoredData(const std::vector<uint8_t>& block) {
        ASSERT_EQ(tfOleLoadData(record, ole, block.data()), 1);
        tfOleReleaseServers(record, ole, 1);   // the object keeps its data, not its server
        ASSERT_TRUE(zvvmOleContainers().empty());
    }
    void TearDown() override {
        if (vm) {
            tfFreeObjectStorage(vm, root);
            zvvmDestroy(vm);
        }
        ApiTest::TearDown();
    }
    ZVVMWalkOutcome invoke(const std::u16string& path, std::vector<ZVVMHostValue> args) {
        return zvvmWalkInvoke(vm, host, path, args, kFunctions);
    }
    void release(ZVVMWalkOutcome& outcome) {
        if (outcome.hasResult) zvvmReleaseValue(vm, &outcome.result);
        outcome.hasResult = false;
    }

    TFReportRecord* record = nullptr;
    TFOleRecord* ole = nullptr;
    ZVVM* vm = nullptr;
    ZVVMObject* host = nullptr;
    TFObjectStorage* root = nullptr;
};

TEST_F(OlePaths, ObjectAnswersTheServersAutomationObjectMadeWhenMissing) {
    open(u"");
    ZVVMWalkOutcome outcome = zvvmWalkGet(vm, host, u"book.object", kFunctions);
    ASSERT_FALSE(outcome.raised) << outcome.error.number;
    ASSERT_TRUE(outcome.hasResult);
    EXPECT_EQ(outcome.result.type, ZVVM_CLASS_OLE_AUTOMATION);
    EXPECT_EQ(zvvmOleContainers().size(), 1u);   // made for the current row, and kept
    release(outcome);
    // A name no Describe knows is the server's: the sheet's active sheet.
    outcome = zvvmWalkGet(vm, host, u"book.activesheet", kFunctions);
    ASSERT_FALSE(outcome.raised) << outcome.error.number;
    EXPECT_EQ(outcome.result.type, ZVVM_CLASS_OLE_AUTOMATION);
    release(outcome);
    EXPECT_EQ(payload(), "ActiveSheet\n");
    // Describe's own names stay Describe's.
    outcome = zvvmWalkGet(vm, host, u"book.clientname", kFunctions);
    ASSERT_TRUE(outcome.hasResult);
    EXPECT_EQ(zvshrUtf16ToUtf8(static_cast<const char16_t*>(zvvmValueData(vm, &outcome.result))), "book");
    release(outcome);
}

TEST_F(OlePaths, AMethodCallReachesTheServerWithItsArguments) {
    open(u"");
    ZVVMWalkOutcome outcome = invoke(u"book.Cells", {zvvmLongValue(2), zvvmLongValue(3)});
    ASSERT_FALSE(outcome.raised) << outcome.error.number;
    EXPECT_EQ(payload(), "Cells(2,3)\n");
    release(outcome);
    outcome = invoke(u"book.NoSuchMethod", {});
    EXPECT_TRUE(outcome.raised);
    EXPECT_EQ(outcome.error.number, 20539);
    release(outcome);
}

TEST_F(OlePaths, AnObjectWithAServerPerRowRefusesMethodCalls) {
    open(u"target=\"salary\" range=-2");
    ZVVMWalkOutcome outcome = invoke(u"book.Cells", {zvvmLongValue(1), zvvmLongValue(1)});
    EXPECT_TRUE(outcome.raised);
    EXPECT_EQ(outcome.error.number, 20539);
    release(outcome);
    EXPECT_TRUE(zvvmOleContainers().empty());
}

}  // namespace
}  // namespace apitest
