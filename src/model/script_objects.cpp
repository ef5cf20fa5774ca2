/*
 * Letting go of the script machine's objects (script_objects.h).
 */
#include "model/script_objects.h"

#include "host/vm/object.h"

int32_t tfReleaseScriptObject(ZVVM* vm, ZVVMObject* object) {
    const int32_t left = zvvmObjectRelease(vm, object);
    if (left == 0) zvvmObjectDestroy(vm, object);
    return left;
}
