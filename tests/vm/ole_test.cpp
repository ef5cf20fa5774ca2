/*
 * What the machine offers around reports: OLE use counted, automation servers
 * made of callables, module and binding calls, and the library list.
 */
#include "tests/vm/vm_fixture.h"

#include <cstring>

#include "host/shr/wstr.h"

namespace {

using vmtest::MachineTest;

class Ole : public MachineTest {};

TEST_F(Ole, UseIsCounted) {
    zvvmOleBegin(vm);
    zvvmOleBegin(vm);
    zvvmOleEnd(vm);
    EXPECT_EQ(zvvmOleUse(vm).begins, 2u);
    EXPECT_EQ(zvvmOleUse(vm).ends, 1u);

    expectNothingLeft();
}

// A server with one property ("Caption") and one method ("Add", adding its
// two number arguments).
ZVVMOleServer* makeServer(ZVVM* vm) {
    return zvvmOleServerCreate(
        vm,
        [](ZVVM* m, const char16_t* name, ZVVMHostValue* result) {
            if (_wcsicmp(name, u"caption") != 0) return false;
            *result = zvvmTextValue(m, u"Chart 1");
            return true;
        },
        [](ZVVM* m, const char16_t* name, const ZVVMHostValue* args, uint16_t count, ZVVMHostValue* result) {
            if (_wcsicmp(name, u"add") != 0 || count != 2) return false;
            *result = zvvmDoubleValue(m, zvvmValueToDouble(m, &args[0]) + zvvmValueToDouble(m, &args[1]));
            return true;
        });
}

TEST_F(Ole, AutomationServersAnswerPropertiesAndMethodsIntoTheCall) {
    ZVVMOleServer* server = makeServer(vm);
    ZVVMObject* automation = zvvmOleGetAutomationObject(vm, server);
    EXPECT_EQ(zvvmGetObjectClass(vm, automation), 0x4094);
    // The automation object keeps its server alive.
    zvvmOleServerRelease(vm, server);
    EXPECT_EQ(zvvmCounts(vm).servers, start.servers + 1);

    ZVVMCallRecord* call = zvvmCallBegin(vm, nullptr, nullptr, 0);
    EXPECT_EQ(zvvmOleGetProperty(vm, server, u"Caption"), 1);
    EXPECT_EQ(textOf(zvvmCallResult(call)), u"Chart 1");
    EXPECT_EQ(zvvmOleGetProperty(vm, server, u"Color"), 0);
    zvvmCallEnd(call);

    // A method call: the name and the arguments stay the call's, so the
    // engine can still read the name after a refusal.
    ZVVMHostValue args[] = {zvvmTextValue(vm, u"Add"), zvvmLongValue(2), zvvmRealValue(0.5f)};
    call = zvvmCallBegin(vm, nullptr, args, 3);
    for (ZVVMHostValue& a : args) zvvmReleaseValue(vm, &a);
    EXPECT_EQ(zvvmOleInvoke(vm, server, 3), 1);
    EXPECT_EQ(zvvmValueToDouble(vm, zvvmCallResult(call)), 2.5);
    EXPECT_EQ(zvvmOleInvoke(vm, server, 2), 0);   // one argument short
    int32_t isNull = 1;
    char16_t* name = zvvmGetStringArg(vm, &isNull);
    EXPECT_EQ(std::u16string(name), u"Add");
    zvshrPoolFree(call->heap, name);
    EXPECT_EQ(zvvmOleInvoke(vm, server, 3), 0);   // the name is read: the next is no name
    zvvmCallEnd(call);

    zvvmObjectRelease(vm, automation);
    zvvmObjectDestroy(vm, automation);
    EXPECT_EQ(zvvmOleGetAutomationObject(vm, server), nullptr);   // the server went with it
    expectNothingLeft();
}

TEST_F(Ole, HostCallsAreRecordedAsTheyCame) {
    HINSTANCE module = reinterpret_cast<HINSTANCE>(uintptr_t(0x7A010000));
    EXPECT_EQ(zvvmRegisterModule(vm, module), 0);
    EXPECT_EQ(zvvmRegisteredModules(vm), std::vector<HINSTANCE>{module});

    // The first host word names the machine; any other word binds nothing.
    int record = 0;
    HWND window = reinterpret_cast<HWND>(uintptr_t(0x30));
    EXPECT_EQ(zvvmBindControl(reinterpret_cast<uintptr_t>(vm), 99, window, &record), 1);
    EXPECT_EQ(zvvmBindControl(12345, 99, window, &record), 0);
    std::vector<ZVVMBinding> bindings = zvvmBindings(vm);
    ASSERT_EQ(bindings.size(), 1u);
    EXPECT_EQ(bindings[0].secondWord, 99u);
    EXPECT_EQ(bindings[0].window, window);
    EXPECT_EQ(bindings[0].record, &record);
    expectNothingLeft();
}

TEST_F(Ole, TheLibraryListIsACopyGivenBack) {
    uint32_t count = 7;
    EXPECT_EQ(zvvmGetLibraryList(vm, &count), nullptr);
    EXPECT_EQ(count, 0u);
    zvvmSetLibraryList(vm, {u"/reports/Main.tfl", u"/reports/shared.tfl"});
    char16_t** list = zvvmGetLibraryList(vm, &count);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(std::u16string(list[0]), u"/reports/Main.tfl");
    EXPECT_EQ(std::u16string(list[1]), u"/reports/shared.tfl");
    EXPECT_EQ(zvvmCounts(vm).libraryLists, start.libraryLists + 1);
    zvvmFreeLibraryList(vm, list);
    zvvmFreeLibraryList(vm, list);   // a second time is nothing
    expectNothingLeft();
}

} // namespace
