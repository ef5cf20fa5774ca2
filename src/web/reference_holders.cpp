/*
 * The host reference holders (see reference_holders.h).
 */
#include "web/reference_holders.h"

#include "host/shr/xml_document.h"
#include "platform/com.h"

TFHostStringRef& TFHostStringRef::Assign(const char16_t* text) {
    ZVXmlString* created = nullptr;
    if (ZVXmlString::Create(text, &created) < 0) created = nullptr;
    Set(created);
    return *this;
}

void TFHostStringRef::Set(ZVXmlString* string) {
    if (string_) string_->Release();
    string_ = string;
}

TFComInterfaceRef::~TFComInterfaceRef() {
    if (held_) held_->lpVtbl->Release(held_);
}

TFComInterfaceRef& TFComInterfaceRef::Assign(TFComInterfaceRef& out, const TFComInterfaceRef& source) {
    if (&source != this) {
        // The new reference is taken before the old one goes: the two may be the
        // same object.
        IUnknown* taken = source.held_;
        if (taken) taken->lpVtbl->AddRef(taken);
        if (held_) held_->lpVtbl->Release(held_);
        held_ = taken;
    }
    if (&out != this) {
        if (held_) held_->lpVtbl->AddRef(held_);
        if (out.held_) out.held_->lpVtbl->Release(out.held_);
        out.held_ = held_;
    }
    return out;
}
