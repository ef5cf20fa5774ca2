/*
 * The host reference holders (see reference_holders.h).
 */
#include "web/reference_holders.h"

#include "host/shr/xml_document.h"
#include "platform/com.h"

TFHostStringRef& TFHostStringRef::Assign(const char16_t* text) {
    ZVXmlString* created = nullptr;
    // Create runs before Set releases the old string, so `text` may point into the string now
    // held. A refused text still drops that string.
    if (ZVXmlString::Create(text, &created) < 0) created = nullptr;
    Set(created);
    return *this;
}

void TFHostStringRef::Set(ZVXmlString* string) {
    if (string_) string_->Release();
    string_ = string;
}

TFHostStringRef& TFHostStringRef::Share(ZVXmlString* string) {
    // Counted before Set releases the old one: sharing the string already held could otherwise let
    // its last reference go.
    if (string) string->AddRef();
    Set(string);
    return *this;
}

const std::u16string& TFHostStringRef::text() const {
    static const std::u16string none;
    return string_ ? string_->text() : none;
}

TFHostStringRef& TFHostStringRef::Append(const ZVXmlString* other) {
    if (!other) return *this;
    // The joined text is a temporary that lives until Assign returns, so `other` may be the held
    // string itself.
    return Assign((text() + other->text()).c_str());
}

bool TFHostStringRef::Equals(const ZVXmlString* other) const {
    // A missing string compares as empty text, so it also equals a string object without
    // characters.
    return text() == (other ? other->text() : std::u16string());
}

HRESULT TFHostStringRef::Normalize(TFHostStringRef& out) const {
    // Cleared before the held string is read, so `out` must be a different holder.
    out.Set(nullptr);
    if (!string_) return E_POINTER;
    const std::u16string& t = string_->text();
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    // For " ab " begin stops at 1 and end at 3, leaving "ab"; an all-blank text leaves an empty
    // one.
    size_t begin = 0, end = t.size();
    while (begin < end && blank(t[begin])) ++begin;
    while (end > begin && blank(t[end - 1])) --end;
    out.Assign(t.substr(begin, end - begin).c_str());
    return S_OK;
}

HRESULT TFHostStringRef::EncodingForm(TFHostStringRef& out) const {
    out.Set(nullptr);
    if (!string_) return E_POINTER;
    std::u16string upper = string_->text();
    // Only a to z change, whatever the locale: "utf-8" becomes "UTF-8".
    for (char16_t& c : upper)
        if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
    out.Assign(upper.c_str());
    return S_OK;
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
    // When `out` is the source, its interface gains one count and loses one.
    if (&out != this) {
        if (held_) held_->lpVtbl->AddRef(held_);
        if (out.held_) out.held_->lpVtbl->Release(out.held_);
        out.held_ = held_;
    }
    return out;
}
