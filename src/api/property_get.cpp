/*
 * Reading by property path: tfGetProperty for a plain name, tfGetPropertyItem for a
 * name with indexes. Between names a property object is answered; the last name
 * answers an attribute's Describe text or the data the path names, and on an OLE
 * object its server's automation object or one of the server's properties.
 */
#include "api/path_data.h"
#include "api/path_error.h"
#include "api/path_target.h"
#include "api/slot_call.h"
#include "host/shr/heap.h"
#include "host/vm/array.h"
#include "host/vm/call.h"
#include "host/vm/host_value.h"
#include "host/vm/ole.h"
#include "model/editor_slots.h"
#include "model/object_record.h"
#include "model/ole_hooks.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "nested/nested_binding.h"
#include "nested/nested_entries.h"
#include "objects/edit_style.h"
#include "tf_properties.h"

#include <vector>

namespace {


bool lastNameFlag(ZVVM* vm) {
    int32_t isNull = 0;
    return zvvmGetNumberArg(vm, &isNull) != 0;
}

// The OLE object the path names, or null.
TFOleRecord* oleOfPath(const TFPathTarget& target) {
    TFObjectRecord* object = target.storage->object;
    if (!(target.storage->flags & TF_OS_OLE) || !object || object->kind != TF_OBJ_OLE) return nullptr;
    return reinterpret_cast<TFOleRecord*>(object);
}

// The attribute a path ends in: its Describe text; on an OLE object a name Describe
// does not know is read from the object's server; -4 when neither answers.
int answerAttribute(TFPathTarget& target, const std::u16string& path, const std::u16string& name) {
    std::u16string answer;
    if (tfDescribePathText(target.record, path, answer, nullptr, nullptr)) return tfAnswerText(target, answer.c_str());
    TFOleRecord* ole = oleOfPath(target);
    ZVVMOleServer* server = ole ? tfOleAutomation(target.record, ole, target.vm) : nullptr;
    if (!server) return -4;
    const int32_t read = zvvmOleGetProperty(target.vm, server, name.c_str());
    zvvmOleServerRelease(target.vm, server);
    return read ? 0 : -4;
}

// "object" on an OLE object: the automation object of its server (made first when
// missing); false when it has none.
bool followOleObject(TFPathTarget& target) {
    TFOleRecord* ole = oleOfPath(target);
    ZVVMOleServer* server = ole ? tfOleAutomation(target.record, ole, target.vm) : nullptr;
    if (!server) return false;
    ZVVMObject* object = zvvmOleGetAutomationObject(target.vm, server);
    zvvmOleServerRelease(target.vm, server);
    if (!object) return false;
    const ZVVMHostValue value = zvvmObjectValue(target.vm, object);
    zvvmSetReturnValue(target.vm, &value);
    return true;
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
    return answerAttribute(target, path, name);
}

// The walk goes on inside a child report: the record holds the child, no object, no
// path and no flags but `flags` (the nested row stays, for writing the child's rows back).
int enterChild(TFPathTarget& target, TFReportRecord* child, uint16_t flags) {
    TFObjectStorage& storage = *target.storage;
    storage.record = child;
    storage.object = nullptr;
    tfClearStoragePath(target.vm, &storage);
    storage.flags = flags;
    storage.column = 0;
    return tfAnswerPropertyObject(target);
}

// "object" on a drop-down column (its child report) or on a nested report object (its
// child bound to the chosen parent row, row 0 when none was chosen): true with the
// call's code when taken; false when the name goes on as an attribute.
bool followObject(TFPathTarget& target, int& code) {
    TFObjectRecord* object = target.storage->object;
    if (!object) return false;
    if (object->kind == TF_OBJ_COLUMN) {
        auto* column = reinterpret_cast<TFColumnRecord*>(object);
        TFEditorSlot* slot = (column->editStyle & TF_STYLE_DDTF) ? tfColumnSlot(target.record, column) : nullptr;
        if (!slot || !slot->dropDownReport) return false;
        code = enterChild(target, slot->dropDownReport, 0);
        return true;
    }
    if (object->kind != TF_OBJ_REPORT) return false;
    const auto* nested = reinterpret_cast<const TFNestedReportRecord*>(object);
    TFReportRecord* parent = target.record;
    const int32_t row = (target.storage->flags & TF_OS_NESTED_ROW) ? int32_t(target.storage->nestedRow) : 0;
    const int32_t index = int32_t(nested->number) - 1;
    TFReportRecord* child = tfNestedBindChild(parent, index, row, object->band, object);
    if (!child && parent->reportObject) {
        // The parent's instances may not be laid out yet.
        parent->reportObject->RunLayout(nullptr, false);
        child = tfNestedBindChild(parent, index, row, object->band, object);
    }
    if (!child) {
        code = -4;
        return true;
    }
    target.storage->nestedRow = uint32_t(row);
    if (TFNestedLink* link = tfNestedLinkOf(child)) link->pathRow = row;
    code = enterChild(target, child, TF_OS_NESTED_CHILD);
    return true;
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
    int code = 0;
    if (tfIsWord(name.c_str(), u"object")) {
        if (followOleObject(target)) return 0;
        if (followObject(target, code)) return code;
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
    if (storage.object && storage.object->kind == TF_OBJ_REPORT) {
        // The parent row (from 1) of the child that "object" binds; no attribute
        // follows an index here, so the path goes.
        if (count != 1 || indexes[0] < 1) return -2;
        storage.flags |= TF_OS_NESTED_ROW;
        storage.nestedRow = indexes[0] - 1;
        tfClearStoragePath(target.vm, &storage);
        return tfAnswerPropertyObject(target);
    }
    if (!target.hadPath) return -4;
    const std::u16string path =
        (target.oldPath.empty() ? u"" : target.oldPath + u".") + name + indexText(indexes);
    if (!last) {
        tfSetStoragePath(target.vm, &storage, path);
        return tfAnswerPropertyObject(target);
    }
    return answerAttribute(target, path, name);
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
        bool last = false;
        if (!indexed) {
            last = lastNameFlag(target.vm);
            code = getPlain(target, name, last);
        } else if (indexArguments(target.vm, indexes)) {
            last = lastNameFlag(target.vm);
            code = getIndexed(target, name, indexes, last);
        }
        // A read that ends inside a nested child gives its binding back.
        if (last && (target.oldFlags & TF_OS_NESTED_CHILD))
            tfEndNestedWalk(target.record, false, int32_t(target.storage ? target.storage->nestedRow : 0));
        if (code == 0) return int32_t(1);
        return tfReportPathError(target.record, call, errorNumberOf(code, indexed), name.c_str(), true);
    });
}

}  // namespace

TF_EXPORT int32_t tfGetProperty(ZVVMCallRecord* call, int32_t) { return getProperty(call, false); }

TF_EXPORT int32_t tfGetPropertyItem(ZVVMCallRecord* call, int32_t) { return getProperty(call, true); }

TF_EXPORT void tfReleaseBoundNested(void* objectStorage) {
    const auto* storage = static_cast<const TFObjectStorage*>(objectStorage);
    TFReportRecord* record = storage && (storage->flags & TF_OS_NESTED_CHILD) ? tfStorageReport(*storage) : nullptr;
    if (!record) return;
    tfExportBoundary(record, int32_t(0), [&] {
        tfEndNestedWalk(record, false, int32_t(storage->nestedRow));
        return int32_t(0);
    });
}
