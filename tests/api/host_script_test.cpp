// The host's virtual machine drives reports through the function tables as the host
// product's scripts do: a script method of a DataStore object reads its target and
// arguments from the call, runs slots on the DataStore's record, and hands its
// answer back (or raises the runtime error) through the call; a control window's
// report is reached by its window as well.
#include <string>

#include "control/report_entries.h"
#include "host/shr/heap.h"
#include "host/vm/call.h"
#include "host/vm/error.h"
#include "host/vm/host_value.h"
#include "host/vm/machine.h"
#include "host/vm/object.h"
#include "platform/window.h"
#include "tests/api/api_fixture.h"
#include "tabulaform.h"
#include "tf_window.h"

inline std::ostream& operator<<(std::ostream& os, const ZVVMCounts& c) {
    return os << "{blocks " << c.heapBlocks << ", objects " << c.objects << ", calls " << c.calls << "}";
}

namespace apitest {
namespace {

class HostScripts : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        vm = zvvmCreate();
        start = zvvmCounts(vm);
    }
    void TearDown() override {
        EXPECT_EQ(zvvmCounts(vm), start);   // every call left nothing behind
        zvvmDestroy(vm);
        ApiTest::TearDown();
    }

    // The script method getItemString(row, column name) of a DataStore, as a host
    // function gets it (the call record: the machine and the call's heap): answers 1
    // with the text as the call's result, or raises the runtime error.
    int32_t getItemString(ZVVMCallRecord* call) {
        ZVVM* machine = call->vm;
        ZVVMObject* target = nullptr;
        int32_t isNull = 1;
        if (!zvvmGetCallTarget(machine, &target, &isNull) || isNull) return raise(machine, 1, u"no target");
        auto* record = static_cast<TFReportRecord*>(zvvmGetDataStoreRecord(machine, target));
        int32_t rowNull = 0, nameNull = 0;
        int32_t row = zvvmGetNumberArg(machine, &rowNull);
        char16_t* name = zvvmGetStringArg(machine, &nameNull);
        int16_t column = 0;
        external->table->GetColumnNumber(external, record, name, &column);
        if (name) zvshrPoolFree(call->heap, name);
        char16_t* text = nullptr;
        int32_t status = 0;
        if (!semantic->table->GetItemString(semantic, record, row, column, &text, 0, call->heap, ZVGroup(call->group),
                                            &status))
            return raise(machine, status, u"the DataStore holds no report");
        if (status < 0) return raise(machine, status, u"no such item");
        ZVVMHostValue answer{reinterpret_cast<intptr_t>(text), ZVVM_FLAGS_POINTER, ZVVM_TEXT};
        return zvvmSetReturnValue(machine, &answer);
    }

    static int32_t raise(ZVVM* machine, int32_t number, const char16_t* text) {
        ZVVMError* error = zvvmCreateError(machine, number, text);
        zvvmThrowError(machine, error);
        zvvmReleaseError(machine, error);
        return 0;
    }

    ZVVM* vm = nullptr;
    ZVVMCounts start;
};

TEST_F(HostScripts, AScriptMethodReadsADataStoreThroughTheTable) {
    TFReportRecord* record = dataStore();
    ASSERT_TRUE(record);
    ZVVMObject* store = zvvmCreateDataStore(vm, record, nullptr);
    ZVVMHostValue args[] = {zvvmLongValue(2), zvvmTextValue(vm, u"name")};
    ZVVMCallRecord* call = zvvmCallBegin(vm, store, args, 2);
    zvvmReleaseValue(vm, &args[1]);
    EXPECT_EQ(getItemString(call), 1);
    ASSERT_NE(zvvmCallResult(call), nullptr);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(zvvmCallResult(call)->value)), u"Bob");
    EXPECT_EQ(zvvmCallRaised(call), nullptr);
    zvvmCallEnd(call);

    // A row the DataStore does not hold raises the runtime error with its number.
    ZVVMHostValue bad[] = {zvvmLongValue(9), zvvmTextValue(vm, u"name")};
    call = zvvmCallBegin(vm, store, bad, 2);
    zvvmReleaseValue(vm, &bad[1]);
    EXPECT_EQ(getItemString(call), 0);
    ASSERT_NE(zvvmCallRaised(call), nullptr);
    EXPECT_EQ(zvvmCallRaised(call)->className, u"TFRuntimeError");
    EXPECT_EQ(zvvmCallRaised(call)->number, -1);
    EXPECT_EQ(zvvmCallRaised(call)->text, u"no such item");
    zvvmCallEnd(call);

    // A DataStore whose record lost its report: the slot answers 0 with -13.
    {
        WithoutReportObject gone(record);
        ZVVMHostValue more[] = {zvvmLongValue(1), zvvmTextValue(vm, u"id")};
        call = zvvmCallBegin(vm, store, more, 2);
        zvvmReleaseValue(vm, &more[1]);
        EXPECT_EQ(getItemString(call), 0);
        ASSERT_NE(zvvmCallRaised(call), nullptr);
        EXPECT_EQ(zvvmCallRaised(call)->number, -13);
        zvvmCallEnd(call);
    }
    EXPECT_EQ(zvvmObjectRelease(vm, store), 0);
    EXPECT_EQ(zvvmObjectDestroy(vm, store), 1);
}

TEST_F(HostScripts, AControlWindowsReportIsReachedByItsWindow) {
    TFReportRecord* record = dataStore();
    ASSERT_TRUE(record);
    HWND owner = CreateWindowExW(0, u"static", u"", WS_OVERLAPPED, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    TFReportRecord* shown = nullptr;
    {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        shown = tfCompile(kStaff, error, nullptr, 0);
        ASSERT_TRUE(shown);
    }
    HWND window = tfCreateWindow(nullptr, nullptr, WS_CHILD, 0, 0, 200, 100, owner, 7, nullptr, shown);
    ASSERT_TRUE(window);
    ZVVMObject* control = zvvmCreateControl(vm, window);
    HWND__* asked = zvvmGetObjectWindow(vm, control);
    auto* t = semantic->table;
    // Slot 17 looks the window's report up itself and answers as slot 18 on it.
    int32_t byWindow = 0, byRecord = 0;
    EXPECT_EQ(t->GetNextModifiedRowByWindow(semantic, asked, 0, 0, &byWindow),
              t->GetNextModifiedRow(semantic, shown, 0, 0, &byRecord));
    EXPECT_EQ(byWindow, byRecord);
    int32_t value = 8;
    EXPECT_EQ(t->SetItem(semantic, shown, 2, 1, &value, 12, 0, &byRecord), 1);
    EXPECT_EQ(t->GetNextModifiedRowByWindow(semantic, asked, 0, 0, &byWindow), 1);
    EXPECT_EQ(byWindow, 2);
    // The other window forms reach the same report.
    int32_t rows = 0;
    EXPECT_EQ(t->RowsDiscardByWindow(semantic, asked, 3, 3, 0, &rows), 1);
    EXPECT_EQ(t->RowCount(semantic, shown, &rows), 1);
    EXPECT_EQ(rows, 2);
    intptr_t text = 0;
    EXPECT_EQ(t->DescribeByWindow(semantic, asked, u"#1.name", &text), 1);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text)), u"id");
    tfReportTextFree(shown, reinterpret_cast<char16_t*>(text));
    intptr_t got = 0;
    EXPECT_EQ(t->GetWindow(semantic, shown, &got), 1);
    EXPECT_EQ(reinterpret_cast<HWND>(got), window);
    // Slot 177 calls the control's window procedure with the message.
    intptr_t answer = -1;
    EXPECT_EQ(t->CallWindowProc(semantic, shown, 0x52B, 0, 0, &answer), 1);
    EXPECT_EQ(answer, 2);
    EXPECT_EQ(zvvmObjectRelease(vm, control), 0);
    EXPECT_EQ(zvvmObjectDestroy(vm, control), 1);
    DestroyWindow(window);
    DestroyWindow(owner);
}

}  // namespace
}  // namespace apitest

