/*
 * Objects by class: DataStores and controls as a host makes them, property
 * objects with their fields and the two-step release, and a walk over property
 * objects done the way the engine's property functions do it, which must leave
 * nothing behind.
 */
#include "tests/vm/vm_fixture.h"

#include "host/shr/wstr.h"

namespace {

using vmtest::MachineTest;

class Objects : public MachineTest {};

TEST_F(Objects, DataStoresAndControlsCarryTheirRecordAndWindow) {
    int record = 0;
    HWND window = reinterpret_cast<HWND>(uintptr_t(0x5000));
    ZVVMObject* store = zvvmCreateDataStore(vm, &record, nullptr);
    ZVVMObject* control = zvvmCreateControl(vm, window);
    ZVVMObject* property = zvvmCreateObject(vm, ZVVM_CLASS_PROPERTY);
    EXPECT_EQ(zvvmGetObjectClass(vm, store), 0x4088);
    EXPECT_EQ(zvvmGetDataStoreRecord(vm, store), &record);
    EXPECT_EQ(zvvmGetObjectWindow(vm, store), nullptr);
    EXPECT_EQ(zvvmGetObjectWindow(vm, control), window);
    EXPECT_EQ(zvvmGetDataStoreRecord(vm, control), nullptr);
    EXPECT_EQ(zvvmGetObjectClass(vm, property), 0x409D);
    EXPECT_EQ(zvvmCounts(vm).objects, start.objects + 3);

    // Fields are numbered words, null until set.
    EXPECT_EQ(zvvmGetObjectField(vm, property, 1), nullptr);
    EXPECT_EQ(zvvmSetObjectField(vm, property, 1, &record), 1);
    EXPECT_EQ(zvvmGetObjectField(vm, property, 1), &record);
    EXPECT_EQ(zvvmGetObjectField(vm, property, 2), nullptr);

    for (ZVVMObject* o : {store, control, property}) {
        EXPECT_EQ(zvvmObjectRelease(vm, o), 0);
        EXPECT_EQ(zvvmObjectDestroy(vm, o), 1);
        // Gone: every call refuses it.
        EXPECT_EQ(zvvmGetObjectClass(vm, o), 0);
        EXPECT_EQ(zvvmObjectRelease(vm, o), -1);
        EXPECT_EQ(zvvmSetObjectField(vm, o, 1, &record), 0);
    }
    EXPECT_EQ(zvvmObjectRelease(vm, nullptr), -1);
    expectNothingLeft();
}

TEST_F(Objects, ReleasingAnObjectWithReferencesLeftKeepsIt) {
    int destroyed = 0;
    zvvmSetClassDestroyFunction(vm, ZVVM_CLASS_PROPERTY, [&](ZVVMCallRecord* call, int32_t count) {
        ZVVMObject* target = nullptr;
        int32_t isNull = 1;
        zvvmGetCallTarget(call->vm, &target, &isNull);
        EXPECT_EQ(isNull, 0);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(zvvmGetObjectClass(call->vm, target), 0x409D);
        ++destroyed;
        return 1;
    });
    ZVVMObject* object = zvvmCreateObject(vm, ZVVM_CLASS_PROPERTY);
    EXPECT_EQ(zvvmObjectAddRef(vm, object), 2);
    EXPECT_EQ(zvvmObjectRelease(vm, object), 1);
    EXPECT_EQ(zvvmObjectDestroy(vm, object), 0);   // refused: a reference is left
    EXPECT_EQ(zvvmGetObjectClass(vm, object), 0x409D);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(zvvmObjectRelease(vm, object), 0);
    EXPECT_EQ(zvvmObjectRelease(vm, object), 0);   // never below none
    EXPECT_EQ(zvvmObjectDestroy(vm, object), 1);
    EXPECT_EQ(destroyed, 1);
    expectNothingLeft();
}

// The engine's side of a property walk, as its property reader does it: the
// record in field 1 of the target names the path so far; each call takes the
// target over (releasing the reference the call handed with it, destroying the
// object when none is left), and answers a new property object whose record,
// on the machine's heap, holds the longer path.
struct PathRecord {
    char16_t* path;
};

int32_t readProperty(ZVVMCallRecord* call, int32_t) {
    ZVVM* vm = call->vm;
    ZVVMObject* target = nullptr;
    int32_t none = 1;
    zvvmGetCallTarget(vm, &target, &none);
    auto releaseTarget = [&] {
        if (zvvmObjectRelease(vm, target) == 0) zvvmObjectDestroy(vm, target);
    };
    auto* old = none ? nullptr : static_cast<PathRecord*>(zvvmGetObjectField(vm, target, 1));
    int32_t nullName = 1;
    char16_t* name = zvvmGetStringArg(vm, &nullName);
    if (!old || nullName) {
        releaseTarget();
        zvshrPoolFree(call->heap, name);
        ZVVMError* e = zvvmCreateError(vm, 20539, u"");
        zvvmThrowError(vm, e);
        zvvmReleaseError(vm, e);
        return 0;
    }
    std::u16string path = std::u16string(old->path) + u"." + name;
    zvshrPoolFree(call->heap, name);
    releaseTarget();
    auto* record = static_cast<PathRecord*>(zvshrPoolAlloc(zvvmHeap(vm), sizeof(PathRecord), zvvmGroup(vm)));
    record->path = zvshrPoolStrDup(zvvmHeap(vm), path.c_str(), zvvmGroup(vm));
    ZVVMObject* next = zvvmCreateObject(vm, ZVVM_CLASS_PROPERTY);
    zvvmSetObjectField(vm, next, 1, record);
    ZVVMHostValue result = zvvmObjectValue(vm, next);
    zvvmSetReturnValue(vm, &result);
    return 1;
}

// The engine's destroy function of property objects: frees the record.
int32_t destroyRecord(ZVVMCallRecord* call, int32_t) {
    ZVVMObject* target = nullptr;
    int32_t none = 1;
    zvvmGetCallTarget(call->vm, &target, &none);
    if (auto* r = static_cast<PathRecord*>(zvvmGetObjectField(call->vm, target, 1))) {
        zvshrPoolFree(call->heap, r->path);
        zvshrPoolFree(call->heap, r);
    }
    return 1;
}

TEST_F(Objects, APropertyWalkLeavesNothingBehind) {
    zvvmSetClassDestroyFunction(vm, ZVVM_CLASS_PROPERTY, destroyRecord);
    auto* rootRecord = static_cast<PathRecord*>(zvshrPoolAlloc(zvvmHeap(vm), sizeof(PathRecord), zvvmGroup(vm)));
    rootRecord->path = zvshrPoolStrDup(zvvmHeap(vm), u"tabulaform", zvvmGroup(vm));
    ZVVMObject* root = zvvmCreateObject(vm, ZVVM_CLASS_PROPERTY);
    zvvmSetObjectField(vm, root, 1, rootRecord);

    // tabulaform.header.height, one name per call; the script keeps the root and
    // hands every property object in between over to the next call.
    ZVVMObject* at = root;
    for (const char16_t* name : {u"header", u"height"}) {
        ZVVMHostValue arg = zvvmTextValue(vm, name);
        ZVVMCallRecord* call = zvvmCallBegin(vm, at, &arg, 1);
        zvvmReleaseValue(vm, &arg);
        if (at != root) zvvmObjectRelease(vm, at);   // the script's own hold goes to the call
        ASSERT_EQ(readProperty(call, 1), 1);
        EXPECT_EQ(zvvmCallRaised(call), nullptr);
        ZVVMHostValue result;
        ASSERT_TRUE(zvvmCallTakeResult(call, &result));
        zvvmCallEnd(call);
        EXPECT_EQ(result.type, ZVVM_CLASS_PROPERTY);
        at = reinterpret_cast<ZVVMObject*>(result.value);
    }
    auto* last = static_cast<PathRecord*>(zvvmGetObjectField(vm, at, 1));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(std::u16string(last->path), u"tabulaform.header.height");
    // Only the root and the last object live on.
    EXPECT_EQ(zvvmCounts(vm).objects, start.objects + 2);
    EXPECT_EQ(zvvmObjectReferences(vm, root), 1);

    // A call without a target raises and still leaves nothing.
    ZVVMHostValue arg = zvvmTextValue(vm, u"x");
    ZVVMCallRecord* call = zvvmCallBegin(vm, nullptr, &arg, 1);
    zvvmReleaseValue(vm, &arg);
    EXPECT_EQ(readProperty(call, 1), 0);
    ASSERT_NE(zvvmCallRaised(call), nullptr);
    EXPECT_EQ(zvvmCallRaised(call)->number, 20539);
    zvvmCallEnd(call);

    for (ZVVMObject* o : {root, at}) {
        ASSERT_EQ(zvvmObjectRelease(vm, o), 0);
        zvvmObjectDestroy(vm, o);
    }
    expectNothingLeft();
}

} // namespace
