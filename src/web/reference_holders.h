/*
 * The small holders the text renderers and the web generators keep their host
 * references in: a string object of the host's XML service and an interface pointer
 * that counts its references.
 */
#pragma once
#include <string>

#include "base/text_buffer.h"
#include "platform/com.h"

class ZVXmlString;
struct IUnknown;

// One reference to a host string object, or none.
class TFHostStringRef {
public:
    TFHostStringRef() = default;
    ~TFHostStringRef() { Set(nullptr); }
    TFHostStringRef(const TFHostStringRef&) = delete;
    TFHostStringRef& operator=(const TFHostStringRef&) = delete;

    // A new string object for the text in place of the one held; none when the host
    // refuses the text.
    TFHostStringRef& Assign(const char16_t* text);
    // Takes over the given reference (no count is added) in place of the one held.
    void Set(ZVXmlString* string);
    // Takes a further reference to the string (none for null) in place of the one held.
    TFHostStringRef& Share(ZVXmlString* string);
    ZVXmlString* get() const { return string_; }
    // The held text; empty when nothing is held.
    const std::u16string& text() const;
    bool empty() const { return text().empty(); }
    // The held text followed by the other's (the other's text alone when nothing is held).
    TFHostStringRef& Append(const ZVXmlString* other);
    // Whether the held string and the other have the same text (two missing ones do).
    bool Equals(const ZVXmlString* other) const;
    // The copy a lookup of object names takes: the text without the white space
    // around it. E_POINTER, `out` empty, when nothing is held.
    HRESULT Normalize(TFHostStringRef& out) const;
    // The held encoding name in the form the writer compares (upper case).
    // E_POINTER, `out` empty, when nothing is held.
    HRESULT EncodingForm(TFHostStringRef& out) const;

private:
    ZVXmlString* string_ = nullptr;
};

// One counted reference to an interface, or none.
class TFComInterfaceRef {
public:
    TFComInterfaceRef() = default;
    // Takes over the given reference (no count is added).
    explicit TFComInterfaceRef(IUnknown* held) : held_(held) {}
    ~TFComInterfaceRef();
    TFComInterfaceRef(const TFComInterfaceRef&) = delete;
    TFComInterfaceRef& operator=(const TFComInterfaceRef&) = delete;

    // This holder takes the source's interface (the old one released), and `out` is
    // given it too: afterwards both own one reference each. Answers `out`.
    TFComInterfaceRef& Assign(TFComInterfaceRef& out, const TFComInterfaceRef& source);
    IUnknown* get() const { return held_; }

private:
    IUnknown* held_ = nullptr;
};

