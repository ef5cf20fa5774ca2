// The host reference holders: counted interface assignment between holders (to
// itself, from none, onto a holder that already owns one) and string objects the
// host makes or refuses.
#include <gtest/gtest.h>

#include "host/shr/heap.h"
#include "host/shr/xml_document.h"
#include "platform/com.h"
#include "web/reference_holders.h"

namespace {

// An interface whose references are counted where the test can see them.
struct CountedObject {
    IUnknown face;
    ULONG count = 1;
    static ULONG addRef(IUnknown* self) { return ++reinterpret_cast<CountedObject*>(self)->count; }
    static ULONG release(IUnknown* self) { return --reinterpret_cast<CountedObject*>(self)->count; }
    static HRESULT query(IUnknown*, REFIID, void** out) {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    static constexpr IUnknownVtbl kTable{query, addRef, release};
    CountedObject() : face{&kTable} {}
};

TEST(ComInterfaceRef, EveryHolderOwnsOneReferenceAfterAnAssignment) {
    CountedObject a, b;
    {
        TFComInterfaceRef source(&a.face), holder, out;
        EXPECT_EQ(&holder.Assign(out, source), &out);
        EXPECT_EQ(holder.get(), &a.face);
        EXPECT_EQ(out.get(), &a.face);
        EXPECT_EQ(a.count, 3u);
        // To itself: only the out holder's reference is added, and out's old one goes.
        TFComInterfaceRef other(&b.face);
        holder.Assign(other, holder);
        EXPECT_EQ(a.count, 4u);
        EXPECT_EQ(b.count, 0u);
        EXPECT_EQ(other.get(), &a.face);
        // Onto the out holder itself: nothing is counted twice.
        holder.Assign(holder, holder);
        EXPECT_EQ(a.count, 4u);
        // From a holder of none: both end with none and the old reference is released.
        const TFComInterfaceRef none;
        holder.Assign(out, none);
        EXPECT_EQ(holder.get(), nullptr);
        EXPECT_EQ(out.get(), nullptr);
        EXPECT_EQ(a.count, 2u);
    }
    EXPECT_EQ(a.count, 0u);
}

TEST(HostStringRef, HoldsWhatTheHostMadeAndNothingItRefused) {
    TFHostStringRef holder;
    EXPECT_EQ(holder.Assign(u"caf\u00e9").get()->text(), u"caf\u00e9");
    // A new text replaces the string held; a refused one leaves the holder empty.
    EXPECT_EQ(holder.Assign(u"b").get()->text(), u"b");
    EXPECT_EQ(holder.Assign(nullptr).get(), nullptr);
    ZVXmlString* given = nullptr;
    ASSERT_EQ(ZVXmlString::Create(u"given", &given), ZV_XML_OK);
    holder.Set(given);
    EXPECT_EQ(holder.get(), given);
}

}  // namespace
