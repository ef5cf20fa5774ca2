/*
 * Reading by property path: tfGetProperty for a plain name, tfGetPropertyItem for a
 * name with indexes. Between names a property object is answered; the last name
 * answers an attribute's Describe text or the data the path names.
 */
#include "api/path_data.h"
#include "api/path_error.h"
#include "api/path_target.h"
#include "api/slot_call.h"
#include "host/shr/heap.h"
#include "host/vm/array.h"
#include "host/vm/call.h"
#include "model/object_record.h"
#include "tf_properties.h"

#include <vector>

namespace {


bool lastNameFlag(ZVVM* vm) {
    int32_t isNull = 0;
    return zvvmGetNumberArg(vm, &isNull) != 0;
}

// The attribute a path ends in: its Describe text, -4 when the describer refuses it.
int answerAttribute(TFPathTarget& target, const std::u16string& path) {
    std::u16string answer;
    if (!tfDescribePathText(target.record, path, answer, nullptr, nullptr)) return -4;
    return tfAnswerText(target, answer.c_str());
}

// A name that continues the path as an attribute (or, with index text, as an
// attribute with indexes).
int followAttribute(TFPathTarget& target, const std::u16string& name, bool last) {
    if (!target.hadPath) return -4;
    const std::u16string path = target.oldPath + u"." + name;
    if (!last) {
        tfSetStoragePath(target.vm, target.storage, path);
        return tfAnswerPropertyObject(target);
    }
    return answerAttribute(target, path);
}

int getPlain(TFPathTarget& target, const std::u16string& name, bool last) {
    TFObjectStorage& storage = *target.storage;
    if (target.atRoot()) {
        if (tfIsWord(name.c_str(), u"tabulaform")) {
            tfSetStoragePath(target.vm, &storage, u"tabulaform");
            return tfAnswerPropertyObject(target);
        }
        if (tfIsWord(name.c_str(), u"data")) {
            storage.flags |= TF_OS_DATA;
            return last ? tfReadPathData(target, nullptr, 0) : tfAnswerPropertyObject(target);
        }
        std::u16string probe;
        const int found = tfResolveAtRoot(target, name, probe);
        if (found < 0) return found;
        return found == 1 ? tfAnswerText(target, probe.c_str()) : tfAnswerPropertyObject(target);
    }
    if (storage.flags & (TF_OS_DATA | TF_OS_COLUMN | TF_OS_COMPUTE)) {
        if (tfApplyBufferKeyword(storage, name.c_str()))
            return last ? tfReadPathData(target, nullptr, 0) : tfAnswerPropertyObject(target);
        if (!target.hadPath) return -4;
    }
    return followAttribute(target, name, last);
}

// "[i,j,...]" of the indexes.
std::u16string indexText(const std::vector<uint32_t>& indexes) {
    std::string text = "[";
    for (size_t i = 0; i < indexes.size(); ++i) text += (i ? "," : "") + std::to_string(indexes[i]);
    text += "]";
    return std::u16string(text.begin(), text.end());
}

int getIndexed(TFPathTarget& target, const std::u16string& name, const std::vector<uint32_t>& indexes, bool last) {
    TFObjectStorage& storage = *target.storage;
    const size_t count = indexes.size();
    const bool dataCount = count == 1 || count == 2 || count == 4;
    bool hadColumnFlag = (target.oldFlags & (TF_OS_COLUMN | TF_OS_COMPUTE)) != 0;
    if (target.atRoot()) {
        if (tfIsWord(name.c_str(), u"data") && last) {
            if (!dataCount) return -2;
            storage.flags |= TF_OS_DATA;
            return tfReadPathData(target, indexes.data(), int(count));
        }
        std::u16string probe;
        const int found = tfResolveAtRoot(target, name, probe);
        if (found < 0) return found;
        target.hadPath = true;
        target.oldPath.clear();
    } else if ((target.oldFlags & TF_OS_DATA) && last) {
        if (!dataCount) return -2;
        if (!tfApplyBufferKeyword(storage, name.c_str())) return -4;
        return tfReadPathData(target, indexes.data(), int(count));
    }
    if ((storage.flags & (TF_OS_COLUMN | TF_OS_COMPUTE)) && last) {
        const bool keyword = hadColumnFlag && tfApplyBufferKeyword(storage, name.c_str());
        if (!hadColumnFlag || keyword) {
            if (count != 1 && count != 2) return -2;
            return tfReadPathData(target, indexes.data(), int(count));
        }
    }
    if (storage.object && storage.object->kind == TF_OBJ_REPORT) return -4;   // nested reports: not yet
    if (!target.hadPath) return -4;
    const std::u16string path =
        (target.oldPath.empty() ? u"" : target.oldPath + u".") + name + indexText(indexes);
    if (!last) {
        tfSetStoragePath(target.vm, &storage, path);
        return tfAnswerPropertyObject(target);
    }
    return answerAttribute(target, path);
}

// The host error of an internal code of a plain name and of a name with indexes.
int32_t errorNumberOf(int code, bool indexed) {
    if (code == -1) return TF_PATH_NO_SUCH_NAME;
    if (!indexed) return TF_PATH_FAILED;
    switch (code) {
    case -2: return TF_PATH_INDEX_COUNT;
    case -5: return TF_PATH_COLUMN_RANGE;
    case -6: return TF_PATH_NO_SUCH_ROW;
    case -7: return TF_PATH_NUMBER_RANGE;
    default: return TF_PATH_FAILED;
    }
}

// The index values of the call: false when the array or one of its elements is missing.
bool indexArguments(ZVVM* vm, std::vector<uint32_t>& indexes) {
    int32_t isNull = 0;
    const int32_t count = zvvmGetNumberArg(vm, &isNull);
    const ZVVMHostValue* arrayArgument = zvvmNextArg(vm);
    ZVVMArray* array = arrayArgument ? zvvmArgToArray(vm, arrayArgument) : nullptr;
    if (!array || count < 0) return false;
    ZVVMArrayDescriptor descriptor{};
    if (zvvmArrayDescribe(vm, array, &descriptor) != 0) return false;
    for (int32_t i = 0; i < count; ++i) {
        ZVVMHostValue element{};
        if (zvvmGetArrayElement(vm, array, descriptor.bounds[0].lower + i, &element) != 0) return false;
        indexes.push_back(zvvmValueToULong(vm, &element));
    }
    return true;
}

int32_t getProperty(ZVVMCallRecord* call, bool indexed) {
    TFPathTarget target;
    if (!tfTakeOverTarget(call, target)) return tfReportPathError(target.record, call, TF_PATH_FAILED, u"", true);
    return tfExportBoundary(target.record, int32_t(0), [&] {
        const std::u16string name = tfNameArgument(call);
        std::vector<uint32_t> indexes;
        int code = -4;
        if (!indexed) {
            code = getPlain(target, name, lastNameFlag(target.vm));
        } else if (indexArguments(target.vm, indexes)) {
            code = getIndexed(target, name, indexes, lastNameFlag(target.vm));
        }
        if (code == 0) return int32_t(1);
        return tfReportPathError(target.record, call, errorNumberOf(code, indexed), name.c_str(), true);
    });
}

}  // namespace

TF_EXPORT int32_t tfGetProperty(ZVVMCallRecord* call, int32_t) { return getProperty(call, false); }

TF_EXPORT int32_t tfGetPropertyItem(ZVVMCallRecord* call, int32_t) { return getProperty(call, true); }
