/*
 * The server registry, the picture server and the payload recorders (see
 * ole_servers.h). A recorder is one COM object answering IDataObject, IOleObject,
 * IRunnableObject and, as its kind asks, IDispatch and the heading interface.
 */
#include "host/vm/ole_servers.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/text.h"

namespace {

// Guards both the server map and the payload map. It is not recursive, so code holding it must not
// call keepPayload or the zvvmOle functions below, which take it themselves.
std::mutex gServersLock;

// Folds only ASCII a to z, so "Word.Document.8" becomes "WORD.DOCUMENT.8" while other letters stay
// as they are. Server keys and automation names are both compared in this form, which makes their
// lookup independent of case.
std::u16string upper(std::u16string text) {
    for (char16_t& c : text)
        if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
    return text;
}

// Function-local, so the map is built on first use and is ready even when a registration runs
// during static initialization. Callers hold gServersLock while they use the reference.
std::map<std::u16string, ZVVMOleServerClass>& servers() {
    static std::map<std::u16string, ZVVMOleServerClass> registered;
    return registered;
}

// The last payload recorded under each name. Unlike server identifiers, these names are compared
// exactly, case included.
std::map<std::u16string, std::vector<uint8_t>>& payloads() {
    static std::map<std::u16string, std::vector<uint8_t>> kept;
    return kept;
}

// Replaces whatever the name held before; nothing is appended. A recorder that wants earlier
// output kept must pass the whole of it again.
void keepPayload(const std::u16string& name, std::vector<uint8_t> bytes) {
    std::lock_guard<std::mutex> hold(gServersLock);
    payloads()[name] = std::move(bytes);
}

std::string utf8(const std::u16string& text) { return pfUtf8(text); }

// The frame, the class and the first line of the text.
void drawFramed(HDC dc, const RECT& rect, const std::u16string& progId, const std::vector<uint8_t>& bytes) {
    if (!dc) return;
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &rect, white);
    DeleteObject(white);
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 160));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // The null brush keeps Rectangle from painting its interior, so the frame goes over the white
    // fill without touching it. The old brush and pen are selected back before DeleteObject,
    // because GDI does not delete a pen that is still selected into a DC.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    // Without an LF the whole content is the first line. A CR before the LF is dropped, so CRLF
    // text does not draw a stray character.
    std::string first(bytes.begin(), std::find(bytes.begin(), bytes.end(), uint8_t('\n')));
    if (!first.empty() && first.back() == '\r') first.pop_back();
    SetBkMode(dc, TRANSPARENT);
    RECT text = {rect.left + 4, rect.top + 4, rect.right - 4, rect.bottom - 4};
    DrawTextW(dc, progId.c_str(), int(progId.size()), &text, DT_LEFT | DT_TOP | DT_SINGLELINE);
    // The content line starts 16 pixels below the class name: for a rectangle with top 10, the
    // name is drawn from 14 and the content from 30.
    text.top += 16;
    const std::u16string line = pfUtf16(first);
    DrawTextW(dc, line.c_str(), int(line.size()), &text, DT_LEFT | DT_TOP | DT_SINGLELINE);
}

// Keeps its bytes unchanged and hands them back as its stored data. It overrides neither
// dataObject nor dispatch, so the base class answers for those.
class PictureServer : public ZVVMOleServerObject {
public:
    PictureServer(std::u16string progId, std::vector<uint8_t> bytes) : progId_(std::move(progId)), bytes_(std::move(bytes)) {}
    std::vector<uint8_t> bytes() const override { return bytes_; }
    void draw(HDC dc, const RECT& rect) override { drawFramed(dc, rect, progId_, bytes_); }

private:
    std::u16string progId_;
    std::vector<uint8_t> bytes_;
};

// What a recorder is and keeps.
enum class RecorderKind { Text, Heading, Chart, Sheet, SheetExtent, Document };

// The private interface that tells a caller whether the server wants a heading with its data.
// queryInterface gives it out only for the Heading kind, though every RecorderCom carries the
// member.
const IID kHeadingInterface = {0x51A42C60, 0xF781, 0x11D0, {0xAF, 0xB2, 0x00, 0xA0, 0xC9, 0x03, 0xB2, 0xB3}};
const CLSID kSheetExtentClass = {0x00020820, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

struct HeadingInterface;
struct HeadingVtbl {
    HRESULT (*QueryInterface)(HeadingInterface* self, REFIID iid, void** out);
    ULONG (*AddRef)(HeadingInterface* self);
    ULONG (*Release)(HeadingInterface* self);
    HRESULT (*WantsHeading)(HeadingInterface* self, uint32_t* out);
};
struct HeadingInterface {
    const HeadingVtbl* lpVtbl;
};

class Recorder;

// The object a recorder hands out: every interface at its own place, one count.
struct RecorderCom {
    IDataObject data;
    IOleObject ole;
    IRunnableObject runnable;
    IDispatch dispatch;
    HeadingInterface heading;
    // Starts at 1: that reference belongs to whoever asked makeCom for the object. All five
    // interfaces share this count, so a Release through one of them can end the object for the
    // others.
    std::atomic<int32_t> references{1};
    // Not counted: the Recorder must outlive every COM object it has handed out, since
    // queryInterface, setData and writeLine all go through this pointer.
    Recorder* owner;
    // Set by the Run slot of IRunnableObject and cleared by the Close slot of IOleObject; it only
    // answers IsRunning and holds nothing back.
    bool running = false;
    std::u16string log;   // the automation calls of this transfer
};

// A cell range of the sheet: Cells(row, column), whose Value a caller puts.
struct RangeCom {
    // Must stay the first member, because rangeOf casts the interface pointer straight to
    // RangeCom.
    IDispatch dispatch;
    std::atomic<int32_t> references{1};
    // Holds a counted reference, taken in sheetInvoke and given back when the range is deleted, so
    // the log a range writes to lives at least as long as the range.
    RecorderCom* sheet;
    std::u16string cell;
};

class Recorder : public ZVVMOleServerObject {
public:
    // serverClass must not be null: the class is copied here. The name is only borrowed and may be
    // null.
    Recorder(RecorderKind kind, const ZVVMOleServerClass* serverClass, const std::u16string* name,
             std::vector<uint8_t> bytes)
        : kind_(kind), class_(*serverClass), name_(name), bytes_(std::move(bytes)) {}
    std::vector<uint8_t> bytes() const override { return bytes_; }
    void draw(HDC dc, const RECT& rect) override { drawFramed(dc, rect, class_.progId, bytes_); }
    IDataObject* dataObject() override;
    IDispatch* dispatch() override;

    RecorderKind kind() const { return kind_; }
    const ZVVMOleServerClass& serverClass() const { return class_; }
    // Files the payload under the name as it reads at this moment, not as it was at construction.
    // A recorder without a name files under the empty name, so several such recorders overwrite
    // one another.
    void record(std::vector<uint8_t> payload) { keepPayload(name_ ? *name_ : std::u16string(), std::move(payload)); }

private:
    RecorderKind kind_;
    ZVVMOleServerClass class_;
    // Borrowed from the caller of make; the string has to stay alive for as long as data can still
    // arrive.
    const std::u16string* name_;
    std::vector<uint8_t> bytes_;
};

// Gets from an interface pointer back to the object around it by subtracting the member's offset.
// The member named must be the one the pointer came from: for data, the first member, the offset
// is 0, but for the others a mismatch would yield a wrong address.
template <class T, class Member>
RecorderCom* comOf(T* self, Member RecorderCom::*member) {
    return reinterpret_cast<RecorderCom*>(reinterpret_cast<char*>(self) -
                                          reinterpret_cast<size_t>(&(static_cast<RecorderCom*>(nullptr)->*member)));
}

ULONG addRef(RecorderCom* com) { return ULONG(++com->references); }
ULONG release(RecorderCom* com) {
    // The count is kept in a local because com may be gone by the time it is returned.
    const int32_t left = --com->references;
    if (left == 0) delete com;
    return ULONG(left);
}

HRESULT queryInterface(RecorderCom* com, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    const RecorderKind kind = com->owner->kind();
    const bool sheet = kind == RecorderKind::Sheet || kind == RecorderKind::SheetExtent;
    // IUnknown is answered with the data member whichever interface was asked, so two pointers to
    // one object compare equal as COM identity requires.
    if (iid == IID_IUnknown || iid == IID_IDataObject) *out = &com->data;
    else if (iid == IID_IOleObject) *out = &com->ole;
    else if (iid == IID_IRunnableObject) *out = &com->runnable;
    else if (iid == IID_IDispatch && sheet) *out = &com->dispatch;
    else if (iid == kHeadingInterface && kind == RecorderKind::Heading) *out = &com->heading;
    else return E_NOINTERFACE;
    // Reached only when an interface was found; a refused request leaves *out null and the count
    // as it was.
    addRef(com);
    return S_OK;
}

// IDataObject: SetData takes a text block; the rest answers E_NOTIMPL.
std::vector<uint8_t> blockBytes(HGLOBAL block, bool wide) {
    const auto* at = static_cast<const uint8_t*>(GlobalLock(block));
    const size_t size = GlobalSize(block);
    std::vector<uint8_t> out;
    if (!at) return out;
    if (wide) {
        std::u16string text;
        // Stops at the first zero unit or at the end of the block, since GlobalSize may report
        // more than was asked for and a block need not be terminated. An odd last byte is ignored.
        for (size_t i = 0; i + 1 < size; i += 2) {
            char16_t c;
            std::memcpy(&c, at + i, 2);
            if (!c) break;
            text += c;
        }
        const std::string bytes = utf8(text);
        out.assign(bytes.begin(), bytes.end());
    } else {
        out.assign(at, std::find(at, at + size, uint8_t(0)));
    }
    GlobalUnlock(block);
    return out;
}

// Takes one transfer and makes it the recorder's payload. Every refusal comes before anything is
// recorded or freed, so on an error the caller still owns the medium, as SetData requires.
HRESULT setData(IDataObject* self, FORMATETC* format, STGMEDIUM* medium, BOOL release) {
    RecorderCom* com = comOf(self, &RecorderCom::data);
    if (!format || !medium || medium->tymed != TYMED_HGLOBAL || format->tymed != TYMED_HGLOBAL) return E_INVALIDARG;
    const bool rtf = format->cfFormat == RegisterClipboardFormatW(u"Rich Text Format");
    const RecorderKind kind = com->owner->kind();
    // A Document accepts only Rich Text Format and every other kind only CF_TEXT. The same flag
    // then picks the decoding: RTF is read as UTF-16 and kept as UTF-8, while CF_TEXT bytes are
    // kept as they are.
    if (kind == RecorderKind::Document ? !rtf : format->cfFormat != CF_TEXT) return DV_E_FORMATETC;
    std::vector<uint8_t> payload;
    // A SheetExtent puts the automation calls made on this same COM object before the text, so the
    // payload shows both in order. Calls made on an object from a separate dataObject or dispatch
    // call are in another log and do not appear.
    if (kind == RecorderKind::SheetExtent) payload.assign(com->log.begin(), com->log.end());
    const std::vector<uint8_t> bytes = blockBytes(medium->hGlobal, rtf);
    payload.insert(payload.end(), bytes.begin(), bytes.end());
    com->owner->record(std::move(payload));
    // Comes last, because blockBytes has to copy the bytes out before the block is freed.
    if (release) ReleaseStgMedium(medium);
    return S_OK;
}

HRESULT dataNotImpl(IDataObject*, FORMATETC*, STGMEDIUM*) { return E_NOTIMPL; }

// The entries are positional and follow the slot order of IDataObject, SetData being the eighth.
// Moving or dropping one would send callers to the wrong function.
const IDataObjectVtbl kDataVtbl = {
    [](IDataObject* s, REFIID iid, void** out) { return queryInterface(comOf(s, &RecorderCom::data), iid, out); },
    [](IDataObject* s) { return addRef(comOf(s, &RecorderCom::data)); },
    [](IDataObject* s) { return release(comOf(s, &RecorderCom::data)); },
    dataNotImpl,
    dataNotImpl,
    [](IDataObject*, FORMATETC*) { return E_NOTIMPL; },
    [](IDataObject*, FORMATETC*, FORMATETC*) { return E_NOTIMPL; },
    setData,
    [](IDataObject*, uint32_t, void**) { return E_NOTIMPL; },
    [](IDataObject*, FORMATETC*, uint32_t, void*, uint32_t*) { return E_NOTIMPL; },
    [](IDataObject*, uint32_t) { return E_NOTIMPL; },
    [](IDataObject*, void**) { return E_NOTIMPL; },
};

const IOleObjectVtbl kOleVtbl = {
    [](IOleObject* s, REFIID iid, void** out) { return queryInterface(comOf(s, &RecorderCom::ole), iid, out); },
    [](IOleObject* s) { return addRef(comOf(s, &RecorderCom::ole)); },
    [](IOleObject* s) { return release(comOf(s, &RecorderCom::ole)); },
    [](IOleObject*, void*) { return E_NOTIMPL; },
    [](IOleObject*, void**) { return E_NOTIMPL; },
    [](IOleObject*, const OLECHAR*, const OLECHAR*) { return E_NOTIMPL; },
    [](IOleObject* s, uint32_t) {
        comOf(s, &RecorderCom::ole)->running = false;
        return S_OK;
    },
    [](IOleObject*, uint32_t, void*) { return E_NOTIMPL; },
    [](IOleObject*, uint32_t, uint32_t, void**) { return E_NOTIMPL; },
    [](IOleObject*, IDataObject*, BOOL, uint32_t) { return E_NOTIMPL; },
    [](IOleObject*, uint32_t, IDataObject**) { return E_NOTIMPL; },
    [](IOleObject*, int32_t, void*, void*, int32_t, HWND, const RECT*) { return E_NOTIMPL; },
    [](IOleObject*, void**) { return E_NOTIMPL; },
    [](IOleObject*) { return S_OK; },   // Update
    [](IOleObject*) { return S_OK; },
    [](IOleObject* s, CLSID* out) {
        if (!out) return E_POINTER;
        *out = comOf(s, &RecorderCom::ole)->owner->serverClass().clsid;
        return S_OK;
    },
    [](IOleObject* s, uint32_t, OLECHAR** out) {
        if (!out) return E_POINTER;
        // The name is copied for each call because the caller of GetUserType frees the string it
        // receives.
        const std::u16string& type = comOf(s, &RecorderCom::ole)->owner->serverClass().userType;
        *out = pfTaskStrDup(type.data(), type.size());
        return *out ? S_OK : E_OUTOFMEMORY;
    },
    [](IOleObject*, uint32_t, void*) { return E_NOTIMPL; },
    [](IOleObject*, uint32_t, void*) { return E_NOTIMPL; },
    [](IOleObject*, void*, uint32_t*) { return E_NOTIMPL; },
    [](IOleObject*, uint32_t) { return E_NOTIMPL; },
    [](IOleObject*, void**) { return E_NOTIMPL; },
    [](IOleObject*, uint32_t, uint32_t*) { return E_NOTIMPL; },
    [](IOleObject*, void*) { return E_NOTIMPL; },
};

const IRunnableObjectVtbl kRunnableVtbl = {
    [](IRunnableObject* s, REFIID iid, void** out) {
        return queryInterface(comOf(s, &RecorderCom::runnable), iid, out);
    },
    [](IRunnableObject* s) { return addRef(comOf(s, &RecorderCom::runnable)); },
    [](IRunnableObject* s) { return release(comOf(s, &RecorderCom::runnable)); },
    [](IRunnableObject*, CLSID*) { return E_NOTIMPL; },
    [](IRunnableObject* s, void*) {
        comOf(s, &RecorderCom::runnable)->running = true;
        return S_OK;
    },
    [](IRunnableObject* s) { return BOOL(comOf(s, &RecorderCom::runnable)->running); },
    [](IRunnableObject*, BOOL, BOOL) { return E_NOTIMPL; },
    [](IRunnableObject*, BOOL) { return E_NOTIMPL; },
};

const HeadingVtbl kHeadingVtbl = {
    [](HeadingInterface* s, REFIID iid, void** out) { return queryInterface(comOf(s, &RecorderCom::heading), iid, out); },
    [](HeadingInterface* s) { return addRef(comOf(s, &RecorderCom::heading)); },
    [](HeadingInterface* s) { return release(comOf(s, &RecorderCom::heading)); },
    [](HeadingInterface*, uint32_t* out) {
        if (!out) return E_POINTER;
        *out = 1;
        return S_OK;
    },
};

// Automation of the sheet: names get numbers, a call is written into the log.
enum : DISPID { kActiveSheet = 1, kCells = 2, kValue = 3 };

std::u16string valueText(const VARIANT& v) {
    switch (v.vt) {
    case VT_I4: return pfUtf16(std::to_string(v.lVal));
    case VT_I2: return pfUtf16(std::to_string(v.iVal));
    case VT_R8: {
        // to_string gives six decimals, and the trailing zeros and then a bare point are removed:
        // 2.5 goes from "2.500000" to "2.5", and 3 from "3.000000" through "3." to "3". Values
        // below that precision come out as 0.
        std::string text = std::to_string(v.dblVal);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
        return pfUtf16(text);
    }
    case VT_BSTR: return u"\"" + std::u16string(v.bstrVal ? v.bstrVal : u"") + u"\"";
    default: return u"?";
    }
}

// The positional arguments in the caller's order (they come last first).
std::u16string argumentList(const DISPPARAMS* params) {
    std::u16string text;
    // DISPPARAMS holds arguments last first, with named ones at the front. For Cells(2,3)=7 the
    // array is {7, 3, 2} with one named argument, so the loop reads index 2, then 1, and gives
    // "2,3"; the value at index 0 is left to the caller.
    for (uint32_t i = params->cArgs; i-- > params->cNamedArgs;) {
        if (!text.empty()) text += u",";
        text += valueText(params->rgvarg[i]);
    }
    return text;
}

// Adds one call to the log. A Sheet records the whole log after each line, so its payload is
// current even if no SetData follows; a SheetExtent only collects lines until setData takes them.
void writeLine(RecorderCom* sheet, const std::u16string& line) {
    sheet->log += line + u"\n";
    if (sheet->owner->kind() == RecorderKind::Sheet) {
        const std::string bytes = utf8(sheet->log);
        sheet->owner->record(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
}

// Sheet and range share this table, so a name may resolve on an object that does not have the
// member. "Value" asked of the sheet gives 3, and sheetInvoke then refuses that number.
HRESULT idsOfNames(const char16_t* name, DISPID* id) {
    static const std::pair<const char16_t*, DISPID> kNames[] = {
        {u"ACTIVESHEET", kActiveSheet}, {u"CELLS", kCells}, {u"VALUE", kValue}};
    const std::u16string wanted = upper(name ? name : u"");
    for (const auto& [known, number] : kNames)
        if (wanted == known) {
            *id = number;
            return S_OK;
        }
    *id = -1;
    return DISP_E_UNKNOWNNAME;
}

// Declared ahead because sheetInvoke creates ranges before the table is defined.
const IDispatchVtbl& rangeVtbl();

// Logs each accepted call and returns objects that log to the same place.
// ActiveSheet.Cells(1,2).Value = 5 leaves three lines: "ActiveSheet", "Cells(1,2)" and
// "Cells(1,2).Value=5". A put straight on Cells leaves a single line, "Cells(1,2)=5".
HRESULT sheetInvoke(IDispatch* self, DISPID id, REFIID, LCID, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                    EXCEPINFO*, uint32_t*) {
    RecorderCom* sheet = comOf(self, &RecorderCom::dispatch);
    if (!params) return E_INVALIDARG;
    if (result) VariantInit(result);
    if (id == kActiveSheet) {
        writeLine(sheet, u"ActiveSheet");
        if (!result) return S_OK;
        // The active sheet is this same object, so the caller gets a further reference to it and
        // later calls continue the same log.
        addRef(sheet);
        result->vt = VT_DISPATCH;
        result->pdispVal = &sheet->dispatch;
        return S_OK;
    }
    if (id != kCells) return DISP_E_MEMBERNOTFOUND;
    const std::u16string cell = u"Cells(" + argumentList(params) + u")";
    if (flags & DISPATCH_PROPERTYPUT) {
        // A property put must carry exactly one named argument, DISPID_PROPERTYPUT; argumentList
        // relies on this to keep the new value out of the cell's indices.
        if (params->cNamedArgs != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) return DISP_E_BADPARAMCOUNT;
        writeLine(sheet, cell + u"=" + valueText(params->rgvarg[0]));
        return S_OK;
    }
    writeLine(sheet, cell);
    if (!result) return S_OK;
    // The range is made only when the caller takes a result; its initial reference passes to the
    // caller through the VARIANT.
    auto* range = new RangeCom;
    range->dispatch.lpVtbl = &rangeVtbl();
    range->sheet = sheet;
    addRef(sheet);
    range->cell = cell;
    result->vt = VT_DISPATCH;
    result->pdispVal = &range->dispatch;
    return S_OK;
}

const IDispatchVtbl kSheetVtbl = {
    [](IDispatch* s, REFIID iid, void** out) { return queryInterface(comOf(s, &RecorderCom::dispatch), iid, out); },
    [](IDispatch* s) { return addRef(comOf(s, &RecorderCom::dispatch)); },
    [](IDispatch* s) { return release(comOf(s, &RecorderCom::dispatch)); },
    [](IDispatch*, uint32_t* count) {
        if (count) *count = 0;
        return S_OK;
    },
    [](IDispatch*, uint32_t, LCID, void**) { return E_NOTIMPL; },
    [](IDispatch*, REFIID, OLECHAR** names, uint32_t count, LCID, DISPID* ids) {
        // One name per call; a request that also names parameters is refused.
        return count == 1 && names && ids ? idsOfNames(names[0], ids) : E_INVALIDARG;
    },
    sheetInvoke,
};

RangeCom* rangeOf(IDispatch* self) { return reinterpret_cast<RangeCom*>(self); }

const IDispatchVtbl& rangeVtbl() {
    static const IDispatchVtbl vtbl = {
        [](IDispatch* s, REFIID iid, void** out) {
            if (!out) return E_POINTER;
            *out = nullptr;
            if (!(iid == IID_IUnknown || iid == IID_IDispatch)) return E_NOINTERFACE;
            ++rangeOf(s)->references;
            *out = s;
            return S_OK;
        },
        [](IDispatch* s) { return ULONG(++rangeOf(s)->references); },
        [](IDispatch* s) {
            RangeCom* range = rangeOf(s);
            const int32_t left = --range->references;
            if (left == 0) {
                // Gives back the sheet reference taken when the range was made, which may delete
                // the sheet if its other users have already gone.
                release(range->sheet);
                delete range;
            }
            return ULONG(left);
        },
        [](IDispatch*, uint32_t* count) {
            if (count) *count = 0;
            return S_OK;
        },
        [](IDispatch*, uint32_t, LCID, void**) { return E_NOTIMPL; },
        [](IDispatch*, REFIID, OLECHAR** names, uint32_t count, LCID, DISPID* ids) {
            return count == 1 && names && ids ? idsOfNames(names[0], ids) : E_INVALIDARG;
        },
        [](IDispatch* s, DISPID id, REFIID, LCID, uint16_t flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
           uint32_t*) -> HRESULT {
            if (result) VariantInit(result);
            // A range only accepts a put of Value. Reading it is refused, as no cell contents are
            // kept.
            if (id != kValue || !(flags & DISPATCH_PROPERTYPUT) || !params || params->cArgs < 1) return DISP_E_MEMBERNOTFOUND;
            RangeCom* range = rangeOf(s);
            writeLine(range->sheet, range->cell + u".Value=" + valueText(params->rgvarg[0]));
            return S_OK;
        },
    };
    return vtbl;
}

// Every table is set whatever the kind, since queryInterface decides which interfaces can be
// reached. Each call makes a separate object with an empty log and a count of 1.
RecorderCom* makeCom(Recorder* owner) {
    auto* com = new RecorderCom;
    com->data.lpVtbl = &kDataVtbl;
    com->ole.lpVtbl = &kOleVtbl;
    com->runnable.lpVtbl = &kRunnableVtbl;
    com->dispatch.lpVtbl = &kSheetVtbl;
    com->heading.lpVtbl = &kHeadingVtbl;
    com->owner = owner;
    return com;
}

IDataObject* Recorder::dataObject() { return &makeCom(this)->data; }

IDispatch* Recorder::dispatch() {
    // The same two kinds for which queryInterface gives out IDispatch; the two tests have to
    // agree.
    if (kind_ != RecorderKind::Sheet && kind_ != RecorderKind::SheetExtent) return nullptr;
    return &makeCom(this)->dispatch;
}

// Puts n into both the first field and the last byte, so each number gives its own class: for 2
// the first field is 0x7A6F0002 and the last byte 2.
CLSID classNumber(uint32_t n) { return CLSID{0x7A6F0000u + n, 0x4F4C, 0x4545, {0x80, 0, 0, 0, 0, 0, 0, uint8_t(n)}}; }

void registerRecorder(const char16_t* progId, const char16_t* userType, const CLSID& clsid, RecorderKind kind) {
    ZVVMOleServerClass c{progId, userType, clsid, nullptr};
    // The lambda keeps its own copy of c, taken while make is still null, because c is moved into
    // the registry and goes out of scope. Each Recorder copies the class from there.
    c.make = [kind, c](const std::u16string* name, std::vector<uint8_t> bytes) -> std::unique_ptr<ZVVMOleServerObject> {
        return std::make_unique<Recorder>(kind, &c, name, std::move(bytes));
    };
    zvvmOleRegisterServer(std::move(c));
}

// The stand-in's servers are there when the library is loaded.
const bool kRegistered = [] {
    ZVVMOleServerClass picture{u"Tabulaform.Picture", u"Tabulaform Picture", classNumber(1), nullptr};
    picture.make = [](const std::u16string*, std::vector<uint8_t> bytes) -> std::unique_ptr<ZVVMOleServerObject> {
        return std::make_unique<PictureServer>(u"Tabulaform.Picture", std::move(bytes));
    };
    zvvmOleRegisterServer(std::move(picture));
    registerRecorder(u"Tabulaform.Text", u"Tabulaform Text", classNumber(2), RecorderKind::Text);
    registerRecorder(u"Tabulaform.Heading", u"Tabulaform Heading", classNumber(3), RecorderKind::Heading);
    registerRecorder(u"Tabulaform.Chart", u"Microsoft Graph Chart", classNumber(4), RecorderKind::Chart);
    registerRecorder(u"Excel.Sheet.8", u"Tabulaform Sheet", classNumber(5), RecorderKind::Sheet);
    registerRecorder(u"Tabulaform.SheetExtent", u"Tabulaform Sheet Extent", kSheetExtentClass, RecorderKind::SheetExtent);
    registerRecorder(u"Word.Document.8", u"Tabulaform Document", classNumber(6), RecorderKind::Document);
    return true;
}();

}  // namespace

// Registering an identifier again, in any case, replaces the earlier entry. The key is made before
// the class is moved, since the move may empty progId.
void zvvmOleRegisterServer(ZVVMOleServerClass serverClass) {
    pfRegisterProgID(serverClass.clsid, serverClass.progId.c_str());
    std::lock_guard<std::mutex> hold(gServersLock);
    const std::u16string key = upper(serverClass.progId);
    servers()[key] = std::move(serverClass);
}

// The pointer stays valid after the lock is released: map entries do not move when others are
// added, and none is erased. Registering the same identifier again changes the class it points to.
const ZVVMOleServerClass* zvvmOleFindServer(const std::u16string& progId) {
    std::lock_guard<std::mutex> hold(gServersLock);
    auto found = servers().find(upper(progId));
    return found == servers().end() ? nullptr : &found->second;
}

// Copies the payload under the lock, so later transfers do not alter what the caller received. A
// null payload only asks whether one exists; when none does, false is returned and *payload is
// left untouched.
bool zvvmOlePayload(const std::u16string& name, std::vector<uint8_t>* payload) {
    std::lock_guard<std::mutex> hold(gServersLock);
    auto found = payloads().find(name);
    if (found == payloads().end()) return false;
    if (payload) *payload = found->second;
    return true;
}

// Forgets payloads only; registered servers stay, and recorders already made go on recording under
// their names.
void zvvmOleClearPayloads() {
    std::lock_guard<std::mutex> hold(gServersLock);
    payloads().clear();
}
