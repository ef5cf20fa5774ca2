/*
 * Window-less edit-mask objects (see mask_object.h): a mask state with the
 * block's kind; the value of a date or time text is read by the host's
 * regional date parser, and typed values are formatted by the edit-mask
 * formatting of mask_format.h.
 */
#include "host/shr/mask_object.h"

#include "host/shr/display_format.h"
#include "host/shr/mask_format.h"
#include "host/shr/mask_state.h"

struct ZVMaskObject {
    ZVMaskState* state = nullptr;
    int kind = ZV_MASK_STRING;
    ~ZVMaskObject() { zvshrMaskStateFree(state); }
};

ZVMaskObject* zvshrMaskObjectCreate(const ZVMaskCreateBlock* block) {
    if (!block) return nullptr;
    auto* object = new ZVMaskObject;
    object->state = zvshrMaskStateCreate();
    object->kind = int(block->kind);
    if (!zvshrMaskSetMask(object->state, block->mask ? block->mask : u"", object->kind)) {
        delete object;
        return nullptr;
    }
    zvshrMaskSetText(object->state, block->text);
    return object;
}

void zvshrMaskObjectDestroy(ZVMaskObject* object) { delete object; }

void zvshrMaskObjectSetText(ZVMaskObject* object, const char16_t* text) {
    if (object) zvshrMaskSetText(object->state, text);
}

const char16_t* zvshrMaskObjectGetText(ZVMaskObject* object) {
    return object ? zvshrMaskGetText(object->state) : u"";
}

int zvshrMaskObjectGetValue(ZVMaskObject* object, TFDateTime* out) {
    if (!object || !out) return 0;
    int kind = 0;
    switch (object->kind) {
    case ZV_MASK_DATE: kind = ZV_DATETIME_KIND_DATE; break;
    case ZV_MASK_TIME: kind = ZV_DATETIME_KIND_TIME; break;
    case ZV_MASK_DATETIME: kind = ZV_DATETIME_KIND_DATETIME; break;
    default: return 0;
    }
    const char16_t* text = zvshrMaskGetText(object->state);
    if (!text[0]) return 0;
    TFDateTime value{};
    if (zvshrParseDateTimeLocal(&value, text, kind) != ZV_DATETIME_OK) return 0;
    *out = value;
    return 1;
}

int zvshrMaskObjectFormat(const ZVMaskObject* object, const ZVMaskValue* value, char16_t* out, uint32_t size) {
    if (!object) {
        if (out && size > 0) out[0] = 0;
        return ZV_FORMAT_REFUSED;
    }
    return zvshrMaskFormat(object->state, value, out, size);
}
