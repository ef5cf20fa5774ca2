/*
 * Script errors raised from a host function, and events with by-reference
 * arguments as the engine's error report uses them: found by name and exact
 * signature, triggered, their by-reference values read back and released.
 */
#include "tests/vm/vm_fixture.h"

namespace {

using vmtest::MachineTest;

class ErrorsAndEvents : public MachineTest {};

TEST_F(ErrorsAndEvents, AThrownErrorReachesTheScriptAsARuntimeError) {
    ZVVMHostFunction failing = [](ZVVMCallRecord* call, int32_t) {
        ZVVMError* e = zvvmCreateError(call->vm, 20536, u"nosuch");
        EXPECT_EQ(zvvmErrorText(call->vm, e), std::u16string(u"nosuch"));
        ZVVMHostValue number = zvvmErrorNumberValue(call->vm, e);
        EXPECT_EQ(number.type, ZVVM_LONG);
        EXPECT_EQ(zvvmValueToLong(call->vm, &number), 20536);
        EXPECT_EQ(zvvmThrowError(call->vm, e), 1);
        // A second error in the same call does not replace the first.
        ZVVMError* later = zvvmCreateError(call->vm, 1, u"later");
        zvvmThrowError(call->vm, later);
        zvvmReleaseError(call->vm, later);
        zvvmReleaseError(call->vm, e);
        return 0;
    };
    ZVVMCallRecord* call = zvvmCallBegin(vm, nullptr, nullptr, 0);
    EXPECT_EQ(failing(call, 0), 0);
    const ZVVMRaised* raised = zvvmCallRaised(call);
    ASSERT_NE(raised, nullptr);
    EXPECT_EQ(raised->className, u"TFRuntimeError");
    EXPECT_EQ(raised->number, 20536);
    EXPECT_EQ(raised->text, u"nosuch");
    zvvmCallEnd(call);

    // Outside a call there is no script to raise in.
    ZVVMError* e = zvvmCreateError(vm, 5, nullptr);
    EXPECT_EQ(zvvmErrorText(vm, e), std::u16string());
    EXPECT_EQ(zvvmThrowError(vm, e), 0);
    EXPECT_EQ(zvvmCounts(vm).errors, start.errors + 1);
    zvvmReleaseError(vm, e);
    expectNothingLeft();
}

// The signature of the report's "error" event: a number, four texts, a number,
// the action by reference and the return value by reference.
const std::vector<ZVVMEventParam> kErrorEvent = {
    {ZVVM_LONG, false}, {ZVVM_TEXT, false}, {ZVVM_TEXT, false}, {ZVVM_TEXT, false},
    {ZVVM_TEXT, false}, {ZVVM_LONG, false}, {ZVVM_ENUM_ACTION, true}, {ZVVM_ANY, true},
};

TEST_F(ErrorsAndEvents, AnEventHandsItsByReferenceActionBack) {
    ZVVMObject* report = zvvmCreateControl(vm, nullptr);
    std::u16string seenText;
    int32_t id = zvvmRegisterEvent(vm, report, u"Error", kErrorEvent,
                                   [&](ZVVM* m, ZVVMObject* object, ZVVMHostValue* args, uint16_t count) {
        EXPECT_EQ(object, report);
        EXPECT_EQ(count, 8);
        seenText = textOf(&args[1]);
        auto* action = static_cast<ZVVMHostValue*>(zvvmValueData(m, &args[6]));
        EXPECT_EQ(action->type, ZVVM_ENUM_ACTION);
        EXPECT_EQ(int16_t(action->value), 0);   // the action as it came
        ZVVMHostValue three = zvvmEnumValue(ZVVM_ENUM_ACTION, 3);
        EXPECT_EQ(zvvmRefArgAssign(m, &args[6], &three), 1);
        ZVVMHostValue substitute = zvvmTextValue(m, u"instead");
        zvvmRefArgAssign(m, &args[7], &substitute);
        zvvmReleaseValue(m, &substitute);
        return 0;
    });
    ASSERT_GT(id, 0);

    // Found by name in any case and the exact signature only.
    EXPECT_EQ(zvvmFindEvent(vm, report, u"error", kErrorEvent.data(), 8), id);
    std::vector<ZVVMEventParam> byValue = kErrorEvent;
    byValue[6].byReference = false;
    EXPECT_EQ(zvvmFindEvent(vm, report, u"error", byValue.data(), 8), -1);
    EXPECT_EQ(zvvmFindEvent(vm, report, u"error", kErrorEvent.data(), 7), -1);
    EXPECT_EQ(zvvmFindEvent(vm, report, u"clicked", kErrorEvent.data(), 8), -1);
    ZVVMObject* other = zvvmCreateControl(vm, nullptr);
    EXPECT_EQ(zvvmFindEvent(vm, other, u"error", kErrorEvent.data(), 8), -1);

    // The engine's side: the arguments with the action 0 and a null return value.
    const char16_t* texts[] = {u"20539 text", u"report", u"", u""};
    ZVVMHostValue args[8];
    args[0] = zvvmLongValue(20539);
    for (int i = 0; i < 4; ++i)
        args[1 + i] = ZVVMHostValue{reinterpret_cast<intptr_t>(texts[i]), ZVVM_FLAGS_POINTER, ZVVM_TEXT};
    args[5] = zvvmLongValue(0);
    ZVVMHostValue action = zvvmEnumValue(ZVVM_ENUM_ACTION, 0), none = zvvmNullValue(ZVVM_ANY);
    zvvmRefArgInit(vm, &args[6], &action);
    zvvmRefArgInit(vm, &args[7], &none);
    EXPECT_EQ(zvvmCounts(vm).references, start.references + 2);

    EXPECT_EQ(zvvmTriggerEvent(vm, report, id, args, 8), 0);
    EXPECT_EQ(seenText, u"20539 text");
    auto* actionBack = static_cast<ZVVMHostValue*>(zvvmValueData(vm, &args[6]));
    EXPECT_EQ(int16_t(actionBack->value), 3);
    // The substitute becomes the engine's own (to set as a result or release).
    ZVVMHostValue returned = *static_cast<ZVVMHostValue*>(zvvmValueData(vm, &args[7]));
    zvvmCopyValue(vm, &returned);
    zvvmRefArgRelease(vm, &args[6]);
    zvvmRefArgRelease(vm, &args[7]);
    EXPECT_EQ(textOf(&returned), u"instead");
    zvvmReleaseValue(vm, &returned);

    // A trigger that does not fit the event runs nothing.
    ZVVMHostValue plain[8];
    for (ZVVMHostValue& p : plain) p = zvvmLongValue(0);
    EXPECT_EQ(zvvmTriggerEvent(vm, report, id, plain, 8), -1);
    EXPECT_EQ(zvvmTriggerEvent(vm, other, id, args, 8), -1);
    EXPECT_EQ(zvvmTriggerEvent(vm, report, id + 100, args, 8), -1);

    // The events go with their object.
    for (ZVVMObject* o : {report, other}) {
        zvvmObjectRelease(vm, o);
        zvvmObjectDestroy(vm, o);
    }
    expectNothingLeft();
}

TEST_F(ErrorsAndEvents, AFailingHandlerFailsTheTrigger) {
    ZVVMObject* object = zvvmCreateObject(vm, ZVVM_CLASS_PROPERTY);
    int32_t id = zvvmRegisterEvent(vm, object, u"ping", {{ZVVM_ANY, false}},
                                   [](ZVVM*, ZVVMObject*, ZVVMHostValue*, uint16_t) { return 4; });
    ZVVMHostValue arg = zvvmBooleanValue(true);
    EXPECT_EQ(zvvmTriggerEvent(vm, object, id, &arg, 1), 4);
    EXPECT_EQ(zvvmRegisterEvent(vm, object, u"", {}, nullptr), -1);
    zvvmObjectRelease(vm, object);
    zvvmObjectDestroy(vm, object);
    expectNothingLeft();
}

TEST_F(ErrorsAndEvents, AnEnteredObjectIsKnownUntilItsLocalIsGivenBack) {
    // The engine's event sender: its property object is entered into a local for
    // the event, released after it, and the local given back.
    ZVVMObject* pending = zvvmCreateObject(vm, ZVVM_CLASS_PROPERTY);
    ZVVMHostValue local{};
    zvvmEventObjectEnter(vm, pending, &local, "tfomsgs", 2703);
    EXPECT_EQ(local.value, reinterpret_cast<intptr_t>(pending));
    EXPECT_EQ(local.type, ZVVM_CLASS_PROPERTY);
    std::vector<ZVVMEnteredObject> entered = zvvmEnteredObjects(vm);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].object, pending);
    EXPECT_EQ(entered[0].source, "tfomsgs");
    EXPECT_EQ(entered[0].line, 2703);
    EXPECT_EQ(zvvmObjectReferences(vm, pending), 1);   // entering takes no reference

    if (zvvmObjectRelease(vm, pending) == 0) zvvmObjectDestroy(vm, pending);
    zvvmCopyValue(vm, &local);
    EXPECT_TRUE(zvvmEnteredObjects(vm).empty());
    expectNothingLeft();
}

} // namespace
