// The host's OLE containers: stored data named by their server's program
// identifier, the site held and released, scripted activation, and the stand-in's
// picture server and payload recorders.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/vm/ole_container.h"
#include "host/vm/ole_servers.h"
#include "platform/automation.h"
#include "platform/gdi.h"
#include "platform/kernel.h"

namespace {

// A site that counts its references and the slots called on it.
struct CountingSite {
    // This must stay the first member: the slot functions receive a pointer to it and cast that
    // back to the whole CountingSite.
    IROIControlSite site;
    // Starts at one for the test's own hold, so any count above one is a reference taken by the
    // container.
    int32_t references = 1;
    std::vector<uint32_t> calls;
};

// Each slot number gets its own instantiation, so the function itself knows which slot was called
// and needs no lookup. The status is cleared only when the caller passed a place for it.
template <uint32_t N>
HRESULT recordSlot(IROIControlSite* self, void*, uint32_t* status) {
    if (status) *status = 0;
    reinterpret_cast<CountingSite*>(self)->calls.push_back(N);
    return S_OK;
}

// Fills the table at compile time from an index sequence. The three IUnknown methods take slots 0
// to 2 and have their own fields, so index N of the array is slot N + 3: index 15 records 18.
template <uint32_t... N>
IROIControlSiteVtbl makeVtbl(std::integer_sequence<uint32_t, N...>) {
    IROIControlSiteVtbl v{};
    v.QueryInterface = [](IROIControlSite*, REFIID, void**) { return E_NOINTERFACE; };
    v.AddRef = [](IROIControlSite* s) { return ULONG(++reinterpret_cast<CountingSite*>(s)->references); };
    v.Release = [](IROIControlSite* s) { return ULONG(--reinterpret_cast<CountingSite*>(s)->references); };
    ((v.slots[N] = &recordSlot<N + 3>), ...);
    return v;
}
const IROIControlSiteVtbl kSiteVtbl = makeVtbl(std::make_integer_sequence<uint32_t, ZVVM_SITE_SLOTS - 3>{});

// The description starts zeroed, which ends the copied name without writing a terminator. A name
// must therefore be shorter than the clientName array.
ZVVMOleHandle makeContainer(const char16_t* client = u"") {
    ZVVMOleSiteDescription description{};
    std::u16string name(client);
    std::copy(name.begin(), name.end(), description.clientName);
    ZVVMOleHandle handle = 0;
    EXPECT_EQ(zvvmOleCreateContainer(&description, &handle), 0);
    return handle;
}

// Builds a length-prefixed block: four bytes of count in the machine's byte order, then the bytes
// themselves. "\nbytes" gives a count of 6 and a block of 10 bytes.
std::vector<uint8_t> block(const std::string& bytes) {
    std::vector<uint8_t> out(4 + bytes.size());
    const uint32_t n = uint32_t(bytes.size());
    std::memcpy(out.data(), &n, 4);
    std::memcpy(out.data() + 4, bytes.data(), bytes.size());
    return out;
}

// Data is refused when it has no line break, an empty first line or an unknown server name.
// Accepted data comes back with its identifier line and its mixed line ends unchanged.
TEST(OleContainer, StoredDataNameTheirServerAndComeBackWhole) {
    const ZVVMOleHandle h = makeContainer();
    EXPECT_EQ(zvvmOleSiteHasData(h), 0);
    for (const char* refused : {"no identifier line", "\nbytes", "No.Such.Server\nbytes"})
        EXPECT_EQ(zvvmOleLoadData(h, block(refused).data()), -1) << refused;
    const std::string stored = "Tabulaform.Picture\nfirst line\r\nsecond";
    ASSERT_EQ(zvvmOleLoadData(h, block(stored).data()), 0);
    EXPECT_EQ(zvvmOleSiteHasData(h), 1);
    void* data = nullptr;
    uint32_t size = 0;
    ASSERT_EQ(zvvmOleSiteGetData(h, &data, &size), 0);
    EXPECT_EQ(std::string(static_cast<char*>(data), size), stored);
    zvvmOleSiteFreeData(h, data);

    // The picture draws its frame; unloaded it keeps its data and loads again to draw.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 60, 40);
    SelectObject(dc, bitmap);
    // Starts at a value that is neither answer, so the checks for 1 and 0 show that the call
    // really wrote it.
    uint32_t drawable = 9;
    zvvmOleHasPicture(h, &drawable);
    EXPECT_EQ(drawable, 1u);
    EXPECT_EQ(zvvmOleUnload(h), 0);
    zvvmOleHasPicture(h, &drawable);
    EXPECT_EQ(drawable, 0u);
    const ZVVMOleDraw draw{dc, RECT{0, 0, 60, 40}, nullptr, nullptr};
    EXPECT_EQ(zvvmOleDraw(h, &draw), 0);
    // The left edge at mid height lies on the frame, while the next point lies inside it and stays
    // white.
    EXPECT_EQ(GetPixel(dc, 0, 20), RGB(0, 0, 160));
    EXPECT_EQ(GetPixel(dc, 30, 35), RGB(255, 255, 255));
    EXPECT_EQ(zvvmOleSiteHasData(h), 1);
    // The bitmap is still selected into the device context, so the context has to go first.
    DeleteDC(dc);
    DeleteObject(bitmap);
    EXPECT_EQ(zvvmOleDestroyContainer(h), 0);
    EXPECT_EQ(zvvmOleDraw(h, &draw), -1);
}

TEST(OleContainer, TheSiteIsHeldAndActivationAnswersAsScripted) {
    const ZVVMOleHandle h = makeContainer();
    CountingSite site{{&kSiteVtbl}, 1, {}};
    ASSERT_EQ(zvvmOleAttachSite(h, &site.site), 0);
    EXPECT_EQ(site.references, 2);
    const ZVVMOleActivation activation{0, 0, nullptr, RECT{1, 2, 3, 4}, 0};
    EXPECT_EQ(zvvmOleActivate(h, &activation), 0);
    EXPECT_EQ(site.calls, std::vector<uint32_t>{18});   // in place active
    ZVVMOleScript script;
    // One postponement makes the first deactivation answer with -4149 in its upper 16 bits, read
    // as signed, and leave the site uncalled. The second returns 0 and calls slot 19.
    script.postponements = 1;
    script.mouseAnswer = 0;
    script.edgeFlag = 0;
    script.activateAnswer = -5;
    zvvmOleSetScript(h, script);
    EXPECT_EQ(int16_t(uint32_t(zvvmOleDeactivate(h)) >> 16), -4149);
    EXPECT_EQ(zvvmOleDeactivate(h), 0);
    EXPECT_EQ(site.calls, (std::vector<uint32_t>{18, 19}));
    EXPECT_EQ(zvvmOleActivate(h, &activation), -5);
    EXPECT_EQ(zvvmOleMouseNotify(h, 0, 0), 0);
    uint32_t edge = 9;
    zvvmOleGetEdgeFlag(h, &edge);
    EXPECT_EQ(edge, 0u);
    // The activation that was answered with -5 is recorded too.
    EXPECT_EQ(zvvmOleContainerState(h).activations.size(), 2u);
    zvvmOleDestroyContainer(h);
    EXPECT_EQ(site.references, 1);

    zvvmOleRefuseNextContainer();
    ZVVMOleSiteDescription description{};
    // Preset to a nonzero value to show that a refused creation clears the handle.
    ZVVMOleHandle refused = 7;
    EXPECT_EQ(uint32_t(zvvmOleCreateContainer(&description, &refused)) >> 16, 0xEFA6u);
    EXPECT_EQ(refused, 0u);
}

// A text block of global memory as a report hands it over.
HGLOBAL textBlock(const std::string& text) {
    // The extra zeroed byte ends the text, so only the characters are copied. Movable memory has
    // to be locked to get an address.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, text.size() + 1);
    std::memcpy(GlobalLock(block), text.data(), text.size());
    GlobalUnlock(block);
    return block;
}

TEST(OleContainer, RecordersKeepTheLastPayloadUnderTheObjectsName) {
    zvvmOleClearPayloads();
    const ZVVMOleHandle h = makeContainer(u"sales");
    ASSERT_EQ(zvvmOleCreateFromClass(h, u"tabulaform.text"), 0);
    IDataObject* data = nullptr;
    ASSERT_EQ(zvvmOleGetDataObject(h, &data), 0);
    IOleObject* ole = nullptr;
    ASSERT_EQ(data->lpVtbl->QueryInterface(data, IID_IOleObject, reinterpret_cast<void**>(&ole)), S_OK);
    OLECHAR* type = nullptr;
    ASSERT_EQ(ole->lpVtbl->GetUserType(ole, USERCLASSTYPE_FULL, &type), S_OK);
    EXPECT_EQ(std::u16string(type), u"Tabulaform Text");
    CoTaskMemFree(type);
    EXPECT_FALSE(OleIsRunning(ole));
    EXPECT_EQ(OleRun(reinterpret_cast<IUnknown*>(ole)), S_OK);
    EXPECT_TRUE(OleIsRunning(ole));
    FORMATETC format{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{TYMED_HGLOBAL, textBlock("\"N\"\t5\r\n"), nullptr};
    EXPECT_EQ(data->lpVtbl->SetData(data, &format, &medium, FALSE), S_OK);
    // SetData was called with FALSE for its release argument, so the memory still belongs to the
    // caller. The recorder must have its own copy, as the payload is read after this.
    GlobalFree(medium.hGlobal);
    ole->lpVtbl->Release(ole);
    data->lpVtbl->Release(data);
    std::vector<uint8_t> payload;
    ASSERT_TRUE(zvvmOlePayload(u"sales", &payload));
    EXPECT_EQ(std::string(payload.begin(), payload.end()), "\"N\"\t5\r\n");
    EXPECT_FALSE(zvvmOlePayload(u"other", nullptr));
    zvvmOleDestroyContainer(h);
}

TEST(OleContainer, TheSheetRecordsItsAutomationCallsOneALine) {
    zvvmOleClearPayloads();
    const ZVVMOleHandle h = makeContainer(u"sheet");
    ASSERT_EQ(zvvmOleCreateFromClass(h, u"Excel.Sheet.8"), 0);
    IDispatch* sheet = zvvmOleContainerDispatch(h);
    ASSERT_NE(sheet, nullptr);
    OLECHAR* names[] = {const_cast<OLECHAR*>(u"Cells")};
    DISPID cells = 0;
    ASSERT_EQ(sheet->lpVtbl->GetIDsOfNames(sheet, IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &cells), S_OK);
    // Automation passes arguments last first: args[0] is the value being put, args[1] the second
    // index and args[2] the first. That is why 2 before 1 is recorded as Cells(1,2).
    VARIANT args[3];
    for (VARIANT& v : args) VariantInit(&v);
    args[0].vt = VT_BSTR;
    args[0].bstrVal = SysAllocString(u"ab");
    args[1].vt = VT_I4;
    args[1].lVal = 2;
    args[2].vt = VT_I4;
    args[2].lVal = 1;
    // A property put must name its value argument with this identifier, which is the single named
    // argument counted in DISPPARAMS.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS put{args, &named, 3, 1};
    EXPECT_EQ(sheet->lpVtbl->Invoke(sheet, cells, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_PROPERTYPUT, &put, nullptr,
                                    nullptr, nullptr),
              S_OK);
    // Only the string owns memory; the two integers need no clearing.
    VariantClear(&args[0]);
    sheet->lpVtbl->Release(sheet);
    std::vector<uint8_t> payload;
    ASSERT_TRUE(zvvmOlePayload(u"sheet", &payload));
    EXPECT_EQ(std::string(payload.begin(), payload.end()), "Cells(1,2)=\"ab\"\n");
    zvvmOleDestroyContainer(h);
}

}  // namespace
