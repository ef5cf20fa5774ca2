/*
 * The first steps of every property-path call: the target taken over, the answers
 * between names, the buffer and version words and the describer of a path.
 */
#include "api/path_target.h"

#include "nested/nested_binding.h"
#include "nested/nested_entries.h"

#include "definition/request_engine.h"
#include "host/shr/wstr.h"
#include "host/vm/call.h"
#include "host/vm/object.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "tf_properties.h"

bool tfIsWord(const char16_t* name, const char16_t* word) { return name && _wcsicmp(name, word) == 0; }

std::u16string tfNameArgument(ZVVMCallRecord* call) {
    int32_t isNull = 0;
    char16_t* text = call ? zvvmGetStringArg(call->vm, &isNull) : nullptr;
    std::u16string name = text ? text : u"";
    if (text) zvshrPoolFree(call->heap, text);
    return name;
}

bool tfTakeOverTarget(ZVVMCallRecord* call, TFPathTarget& target) {
    ZVVM* vm = call ? call->vm : nullptr;
    target.vm = vm;
    ZVVMObject* object = nullptr;
    int32_t isNull = 1;
    if (!zvvmGetCallTarget(vm, &object, &isNull) || isNull) {
        if (object) tfReleaseHostObject(vm, object);
        return false;
    }
    const auto* old = static_cast<const TFObjectStorage*>(zvvmGetObjectField(vm, object, 1));
    if (!old) {
        tfReleaseHostObject(vm, object);
        return false;
    }
    target.record = tfStorageReport(*old);
    if (!target.record) {
        tfReleaseHostObject(vm, object);
        return false;
    }
    target.storage = tfCopyObjectStorage(vm, *old);
    target.hadPath = old->path != nullptr;
    if (old->path) target.oldPath = old->path;
    target.oldFlags = old->flags;
    tfReleaseHostObject(vm, object);
    return target.storage != nullptr;
}

void tfEndNestedWalk(TFReportRecord* child, bool written, int32_t row) {
    TFNestedLink* link = tfNestedLinkOf(child);
    if (!link) return;
    if (written) tfBindNestedBuffersAll(child, row);
    else TFNestedReport::ReleaseAll(child);
    if (link->bindCount == 0) link->pathRow = -1;
}

int tfAnswerPropertyObject(TFPathTarget& target) {
    ZVVMObject* object = tfWrapObjectStorage(target.vm, target.release());
    if (!object) return -4;
    const ZVVMHostValue value = zvvmObjectValue(target.vm, object);
    zvvmSetReturnValue(target.vm, &value);
    return 0;
}

int tfAnswerText(TFPathTarget& target, const char16_t* text) {
    const ZVVMHostValue value = zvvmTextValue(target.vm, text);
    zvvmSetReturnValue(target.vm, &value);
    return 0;
}

// The root's probe of a name: a column, a computed field or another layout object.
// -1 when the name names none of them; 1 when the probe's answer is an attribute's
// text (the name alone was a whole path), 0 otherwise.
int tfResolveAtRoot(TFPathTarget& target, const std::u16string& name, std::u16string& probeAnswer) {
    TFObjectRecord* object = nullptr;
    uint16_t column = 0;
    const bool described = tfDescribePathText(target.record, name + u".blah", probeAnswer, &object, &column);
    TFObjectStorage& storage = *target.storage;
    storage.object = object;
    if (column) {
        storage.flags |= TF_OS_COLUMN;
        storage.column = int16_t(column);
    } else if (object) {
        if (object->kind == TF_OBJ_OLE) storage.flags |= TF_OS_OLE;
        if (object->kind == TF_OBJ_COMPUTE) storage.flags |= TF_OS_COMPUTE;
    } else {
        return -1;
    }
    tfSetStoragePath(target.vm, &storage, name);
    return described ? 1 : 0;
}

namespace {

struct BufferKeyword {
    const char16_t* word;
    uint16_t sets;
    uint16_t refusedAfter;
};

constexpr uint16_t anyBufferOrVersion =
    TF_OS_PRIMARY | TF_OS_CURRENT | TF_OS_SELECTED | TF_OS_ORIGINAL | TF_OS_FILTER | TF_OS_DELETE;

// Each word at most once, a buffer word before a version word; computed fields have
// no delete or filter buffer and no current values; the filter buffer has no selection.
constexpr BufferKeyword bufferKeywords[] = {
    {u"data", TF_OS_DATA, TF_OS_DATA | TF_OS_COLUMN | TF_OS_COMPUTE},
    {u"primary", TF_OS_PRIMARY, anyBufferOrVersion},
    {u"delete", TF_OS_DELETE, anyBufferOrVersion | TF_OS_COMPUTE},
    {u"filter", TF_OS_FILTER, anyBufferOrVersion | TF_OS_COMPUTE},
    {u"current", TF_OS_CURRENT, TF_OS_CURRENT | TF_OS_SELECTED | TF_OS_ORIGINAL | TF_OS_COMPUTE},
    {u"original", TF_OS_ORIGINAL, TF_OS_CURRENT | TF_OS_SELECTED | TF_OS_ORIGINAL},
    {u"selected", TF_OS_SELECTED, TF_OS_SELECTED | TF_OS_FILTER},
};

}  // namespace

bool tfApplyBufferKeyword(TFObjectStorage& storage, const char16_t* word) {
    for (const BufferKeyword& k : bufferKeywords) {
        if (!tfIsWord(word, k.word)) continue;
        if (storage.flags & k.refusedAfter) return false;
        storage.flags |= k.sets;
        return true;
    }
    return false;
}

bool tfDescribePathText(TFReportRecord* record, const std::u16string& path, std::u16string& answer,
                        TFObjectRecord** object, uint16_t* column) {
    uint16_t failed = 0;
    TFObjectRecord* found = nullptr;
    uint16_t number = 0;
    char16_t* text = tfDescribePath(record, path.c_str(), &failed, &found, &number);
    if (object) *object = found;
    if (column) *column = number;
    answer = text ? text : u"";
    if (text) zvshrPoolFree(record->heap, text);
    return text && !failed;
}
