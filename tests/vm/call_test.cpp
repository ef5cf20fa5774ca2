/*
 * Calls into the engine's script functions: the record's words, the target's
 * reference, reading arguments in order, and results that the machine takes
 * over.
 */
#include "tests/vm/vm_fixture.h"

#include <cstring>

#include "host/shr/wstr.h"

namespace {

using vmtest::MachineTest;

class Calls : public MachineTest {};

TEST_F(Calls, TheRecordCarriesTheMachineAndTheCallHeap) {
    ZVVMCallRecord* call = zvvmCallBegin(vm, nullptr, nullptr, 0);
    ASSERT_NE(call, nullptr);
    // The engine reads the machine from the second word and the heap from the fifth.
    const uintptr_t* words = reinterpret_cast<const uintptr_t*>(call);
    EXPECT_EQ(reinterpret_cast<ZVVM*>(words[1]), vm);
    EXPECT_EQ(reinterpret_cast<ZVHeap*>(words[4]), zvvmHeap(vm));
    EXPECT_EQ(zvvmCounts(vm).calls, 1u);
    ZVVMObject* target = reinterpret_cast<ZVVMObject*>(1);
    int32_t isNull = 0;
    EXPECT_EQ(zvvmGetCallTarget(vm, &target, &isNull), 0);
    EXPECT_EQ(target, nullptr);
    EXPECT_EQ(isNull, 1);
    zvvmCallEnd(call);
    expectNothingLeft();
}

TEST_F(Calls, ArgumentsAreReadInOrderAsTextsAndNumbers) {
    TFDecimal d;
    zvshrDecimalFromText(&d, u"-12.75");
    double big = 5e9;
    ZVVMHostValue args[] = {
        zvvmTextValue(vm, u"name"), zvvmLongValue(3),  zvvmNullValue(ZVVM_TEXT),   zvvmDecimalValue(vm, d),
        zvvmBooleanValue(true),     zvvmTextValue(vm, u"7"), ZVVMHostValue{reinterpret_cast<intptr_t>(&big), ZVVM_FLAGS_POINTER, ZVVM_NUMBER},
    };
    ZVVMCallRecord* call = zvvmCallBegin(vm, nullptr, args, 7);
    // The call has its own copies: the test's values can go at once.
    for (ZVVMHostValue& a : args) zvvmReleaseValue(vm, &a);
    big = 0;

    int32_t isNull = -1;
    char16_t* text = zvvmGetStringArg(vm, &isNull);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::u16string(text), u"name");
    EXPECT_EQ(isNull, 0);
    zvshrPoolFree(call->heap, text);   // the caller's to free

    EXPECT_EQ(zvvmGetNumberArg(vm, &isNull), 3);
    EXPECT_EQ(isNull, 0);
    EXPECT_EQ(zvvmGetStringArg(vm, &isNull), nullptr);   // a null text
    EXPECT_EQ(isNull, 1);
    EXPECT_EQ(zvvmGetNumberArg(vm, &isNull), -12);       // a decimal, truncated
    EXPECT_EQ(isNull, 0);
    EXPECT_EQ(zvvmGetNumberArg(vm, &isNull), 0);         // a boolean is no number
    EXPECT_EQ(isNull, 1);
    EXPECT_EQ(zvvmGetNumberArg(vm, &isNull), 0);         // nor is a text
    EXPECT_EQ(isNull, 1);
    const ZVVMHostValue* last = zvvmNextArg(vm);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(zvvmValueToDouble(vm, last), 5e9);         // copied when the call began
    EXPECT_EQ(zvvmNextArg(vm), nullptr);
    EXPECT_EQ(zvvmGetNumberArg(vm, &isNull), 0);         // none left
    EXPECT_EQ(isNull, 1);
    zvvmCallEnd(call);
    expectNothingLeft();
}

TEST_F(Calls, TheCallHoldsItsTargetUntilTheEngineReleasesIt) {
    ZVVMObject* object = zvvmCreateObject(vm, ZVVM_CLASS_PROPERTY);
    struct Case {
        const char* what;
        bool engineReleases;
    };
    for (Case c : {Case{"the engine releases the target", true}, Case{"the engine leaves it", false}}) {
        SCOPED_TRACE(c.what);
        ZVVMCallRecord* call = zvvmCallBegin(vm, object, nullptr, 0);
        EXPECT_EQ(zvvmObjectReferences(vm, object), 2);
        ZVVMObject* target = nullptr;
        int32_t isNull = 1;
        EXPECT_EQ(zvvmGetCallTarget(vm, &target, &isNull), 1);
        EXPECT_EQ(target, object);
        EXPECT_EQ(isNull, 0);
        if (c.engineReleases) {
            EXPECT_EQ(zvvmObjectRelease(vm, target), 1);
        }
        zvvmCallEnd(call);
        // Either way the call's reference is gone once, never twice.
        EXPECT_EQ(zvvmObjectReferences(vm, object), 1);
    }
    EXPECT_EQ(zvvmObjectRelease(vm, object), 0);
    EXPECT_EQ(zvvmObjectDestroy(vm, object), 1);
    expectNothingLeft();
}

TEST_F(Calls, TheMachineOwnsWhatBecomesTheResult) {
    // A text of the call's heap handed to SetReturnValue is the machine's: the
    // engine never frees it, and nothing is left when the call ends.
    ZVVMCallRecord* call = zvvmCallBegin(vm, nullptr, nullptr, 0);
    char16_t* text = zvshrPoolStrDup(call->heap, u"answer", ZVGroup(call->group));
    ZVVMHostValue v{reinterpret_cast<intptr_t>(text), ZVVM_FLAGS_POINTER, ZVVM_TEXT};
    EXPECT_EQ(zvvmSetReturnValue(vm, &v), 1);
    ASSERT_NE(zvvmCallResult(call), nullptr);
    EXPECT_EQ(textOf(zvvmCallResult(call)), u"answer");
    // A second result gives the first back.
    EXPECT_EQ(zvvmReturnDouble(vm, 2.5, 0), 1);
    EXPECT_EQ(zvvmValueToDouble(vm, zvvmCallResult(call)), 2.5);
    EXPECT_EQ(zvvmCallResult(call)->flags, ZVVM_FLAGS_POINTER);
    TFDecimal* d = zvvmAllocDecimal(vm);
    zvshrDecimalFromText(d, u"1.50");
    EXPECT_EQ(zvvmReturnDecimal(vm, d), 1);
    EXPECT_EQ(zvvmCallResult(call)->flags, ZVVM_FLAGS_DECIMAL);
    EXPECT_EQ(zvvmValueToDouble(vm, zvvmCallResult(call)), 1.5);
    TFDateTime* when = zvvmAllocDateTime(vm);
    EXPECT_EQ(when->year, TF_DATE_NULL_YEAR);
    EXPECT_EQ(when->hour, TF_TIME_NULL_HOUR);
    ZVVMHostValue date{reinterpret_cast<intptr_t>(when), ZVVM_FLAGS_POINTER, ZVVM_DATE};
    EXPECT_EQ(zvvmSetReturnValue(vm, &date), 1);
    zvvmCallEnd(call);
    expectNothingLeft();

    // Taken out of the call, a result is the caller's to release.
    call = zvvmCallBegin(vm, nullptr, nullptr, 0);
    EXPECT_EQ(zvvmReturnDouble(vm, 0, 1), 1);
    EXPECT_TRUE(zvvmIsNull(*zvvmCallResult(call)));
    ZVVMHostValue kept;
    ASSERT_TRUE(zvvmCallTakeResult(call, &kept));
    EXPECT_EQ(zvvmCallResult(call), nullptr);
    zvvmCallEnd(call);
    EXPECT_EQ(zvvmCounts(vm).heapBlocks, start.heapBlocks + 1);
    zvvmReleaseValue(vm, &kept);
    expectNothingLeft();

    // Without a call a result has nowhere to go and is given back at once.
    ZVVMHostValue lost = zvvmTextValue(vm, u"lost");
    EXPECT_EQ(zvvmSetReturnValue(vm, &lost), 0);
    expectNothingLeft();
}

TEST_F(Calls, CallsNestAndSpeakToTheInnermost) {
    ZVVMHostValue outerArg = zvvmLongValue(1), innerArg = zvvmLongValue(2);
    ZVVMCallRecord* outer = zvvmCallBegin(vm, nullptr, &outerArg, 1);
    ZVVMCallRecord* inner = zvvmCallBegin(vm, nullptr, &innerArg, 1);
    EXPECT_NE(outer->number, inner->number);
    int32_t isNull;
    EXPECT_EQ(zvvmGetNumberArg(vm, &isNull), 2);
    zvvmReturnDouble(vm, 2, 0);
    zvvmCallEnd(inner);
    EXPECT_EQ(zvvmGetNumberArg(vm, &isNull), 1);
    EXPECT_EQ(zvvmCallResult(outer), nullptr);
    zvvmCallEnd(outer);
    expectNothingLeft();
}

} // namespace
