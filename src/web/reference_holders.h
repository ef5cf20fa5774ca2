/*
 * The small holders the text renderers and the web generators keep their host
 * references in: a string object of the host's XML service and an interface pointer
 * that counts its references.
 */
#pragma once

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
    ZVXmlString* get() const { return string_; }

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

