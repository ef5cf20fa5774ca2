/*
 * The host's OLE containers (see ole_container.h).
 */
#include "host/vm/ole_container.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "host/vm/ole_servers.h"
#include "platform/cursor.h"
#include "platform/gdi.h"
#include "platform/region.h"
#include "platform/kernel.h"

// Keeps OLE containers in a process-wide map by handle, each with its stored data, its loaded
// server, its site, the answers set by a script and a record of what was asked of it.
// withContainer is the usual way in: it takes the lock, finds the container and answers -1 for an
// unknown handle. Data enters through loadStored or makeServer, goes back to plain bytes on
// unloading, and becomes a server again through loadedServer when next needed. The ink functions
// work on the same containers once zvvmInkSiteInit has marked them.
const IID IID_IROIControlSite = {0x296AC320, 0x8D30, 0x11D1, {0xAC, 0x8C, 0x00, 0x60, 0x08, 0x8B, 0xB1, 0xAB}};

namespace {

// What one handle stands for. An empty progId means no data; a progId with a null server means the
// data is there but no server is loaded. The makers of servers receive the address of clientName,
// so a container must stay at its address while it has a server.
struct Container {
    ZVVMOleSiteDescription description{};
    std::u16string clientName;
    std::u16string progId;                       // of the stored data; empty for none
    // May lag behind a loaded server, whose own bytes() then count; zvvmOleUnload brings them up
    // to date.
    std::vector<uint8_t> serverBytes;            // what the server stored, kept when it is unloaded
    std::unique_ptr<ZVVMOleServerObject> server; // loaded
    ZVVMOleScript script;
    ZVVMOleState state;
    ZVVMInkScript inkScript;
    ZVVMInkState ink;
};

// Recursive because callbacks, sites and servers are called while it is held and may call these
// functions again on the same thread.
std::recursive_mutex gLock;
// The container whose server was opened last.
ZVVMOleHandle lastOpened = 0;

std::map<ZVVMOleHandle, std::unique_ptr<Container>>& containers() {
    static std::map<ZVVMOleHandle, std::unique_ptr<Container>> live;
    return live;
}
// Counts up from 1, leaving 0 to mean no container, as in lastOpened.
ZVVMOleHandle gNextHandle = 1;
// Works once: the next zvvmOleCreateContainer clears it, even if that call would have failed for a
// null argument.
bool gRefuseNext = false;
// Read by zvvmInkSiteInit alone, so containers that are ink already go on working.
bool gInkUnavailable = false;

// The pointer holds just as long as gLock is held, since another thread could otherwise destroy
// the container.
Container* find(ZVVMOleHandle handle) {
    auto found = containers().find(handle);
    return found == containers().end() ? nullptr : found->second.get();
}

// The server made from the class and bytes: false for a class no server has.
bool makeServer(Container* c, const std::u16string& progId, std::vector<uint8_t> bytes) {
    const ZVVMOleServerClass* serverClass = zvvmOleFindServer(progId);
    // Returns before anything changes, so an unknown class leaves the present server and data in
    // place.
    if (!serverClass) return false;
    c->server = serverClass->make(&c->clientName, bytes);
    // Takes the class's own spelling of the identifier, which storedData later writes out.
    c->progId = serverClass->progId;
    // Moved only now, because make above still needed the bytes.
    c->serverBytes = std::move(bytes);
    return c->server != nullptr;
}

// Stored data: the program identifier line, then the server's bytes.
bool loadStored(Container* c, const uint8_t* bytes, size_t size) {
    const uint8_t* end = bytes + size;
    const uint8_t* line = std::find(bytes, end, uint8_t('\n'));
    // Refuses data without a line end or with an empty first line. "A.B", a line end and two bytes
    // give the class A.B and those two bytes; nothing after the line end is accepted too.
    if (line == end || line == bytes) return false;
    const std::u16string progId = pfUtf16(std::string(bytes, line));
    return makeServer(c, progId, std::vector<uint8_t>(line + 1, end));
}

// The loaded server, made again from the kept bytes when it was unloaded.
ZVVMOleServerObject* loadedServer(Container* c) {
    // makeServer takes the bytes by value, so it works on a copy while it writes serverBytes anew.
    // If no server can be made the result stays null, which callers must check.
    if (!c->server && !c->progId.empty()) makeServer(c, c->progId, c->serverBytes);
    return c->server.get();
}

// Writes the form that loadStored reads, so the result can be loaded into another container.
// Without a class it is empty.
std::vector<uint8_t> storedData(Container* c) {
    if (c->progId.empty()) return {};
    const std::string line = pfUtf8(c->progId) + "\n";
    std::vector<uint8_t> out(line.begin(), line.end());
    // A loaded server may have changed its data since loading, so its bytes are preferred to the
    // kept ones.
    const std::vector<uint8_t> bytes = c->server ? c->server->bytes() : c->serverBytes;
    out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

uint32_t notify(Container* c, uint32_t code, ZVVMOleNotification* block) {
    if (!c->description.callback) return 0;
    ZVVMOleNotification local{};
    // The callback gets a block even when the caller has none, since the code travels in it.
    if (!block) block = &local;
    block->code = code;
    return c->description.callback(c->description.context, block);
}

// Slot 18 or 19 of the site, or the callback's code 0x12 or 0x13 without one.
void tellPlace(Container* c, bool active) {
    uint32_t status = 0;
    // The site's result and status are both dropped; the place change is told, not negotiated.
    if (c->state.site) zvvmSiteSlotCall(c->state.site, active ? 18 : 19, nullptr, &status);
    else notify(c, active ? 0x12 : 0x13, nullptr);
}

// The strokes of ink bytes in the stroke form; empty for any other bytes.
std::vector<std::vector<POINT>> strokesOf(const uint8_t* bytes, size_t size) {
    // Each line is a stroke and each "x,y" a point, with spaces between points. "1,2 3,4", a line
    // end and "5,6" give a stroke of two points and one of a single point. One malformed point
    // makes the whole result empty, not just its stroke.
    std::vector<std::vector<POINT>> strokes;
    std::vector<POINT> stroke;
    size_t at = 0;
    // Stops taking digits once n reaches 1000000, so n stays at or below 9999999 and cannot
    // overflow. From "12345678" it takes 1234567, and the left-over 8 then makes the caller refuse
    // the bytes.
    auto number = [&](long* out) {
        const size_t start = at;
        long n = 0;
        while (at < size && bytes[at] >= '0' && bytes[at] <= '9' && n < 1000000) n = n * 10 + (bytes[at++] - '0');
        *out = n;
        // False when no digit was read, which also refuses negative coordinates.
        return at > start;
    };
    while (at < size) {
        const uint8_t b = bytes[at];
        if (b == ' ') {
            ++at;
        } else if (b == '\n' || b == '\r') {
            ++at;
            // Blank lines, and the second character of a CR LF pair, find the stroke empty and add
            // nothing.
            if (!stroke.empty()) strokes.push_back(std::move(stroke));
            // A moved-from vector has unspecified contents, so it is cleared before the next
            // stroke.
            stroke.clear();
        } else {
            long x = 0, y = 0;
            if (!number(&x) || at >= size || bytes[at++] != ',' || !number(&y)) return {};
            // A point must end at a separator or at the end of the bytes.
            if (at < size && bytes[at] != ' ' && bytes[at] != '\n' && bytes[at] != '\r') return {};
            stroke.push_back(POINT{int32_t(x), int32_t(y)});
        }
    }
    // The last line needs no line end.
    if (!stroke.empty()) strokes.push_back(std::move(stroke));
    return strokes;
}

// The block starts with a 32-bit count of the bytes that follow it. memcpy reads the count without
// requiring the block to be aligned.
std::vector<uint8_t> inkBytes(const void* block) {
    if (!block) return {};
    uint32_t n = 0;
    std::memcpy(&n, block, sizeof n);
    const auto* at = static_cast<const uint8_t*>(block) + sizeof n;
    return std::vector<uint8_t>(at, at + n);
}

int32_t inkPropertyValue(const Container* c, uint32_t id, int32_t otherwise) {
    // Each setting is appended to the list, so searching from the end finds the latest value of
    // the id.
    for (auto it = c->ink.properties.rbegin(); it != c->ink.properties.rend(); ++it)
        if (it->first == id) return it->second;
    return otherwise;
}

template <class F>
int32_t withContainer(ZVVMOleHandle handle, F f) {
    // Held until f returns, so f may use the container throughout. An f that answers -1 looks to
    // the caller like an unknown handle.
    std::lock_guard<std::recursive_mutex> hold(gLock);
    Container* c = find(handle);
    return c ? f(c) : -1;
}

}  // namespace

HRESULT zvvmSiteSlotCall(IROIControlSite* site, uint32_t slot, void* argument, uint32_t* status) {
    if (!site || slot < 3 || slot >= ZVVM_SITE_SLOTS) return E_INVALIDARG;
    // Slots 0 to 2 are the IUnknown methods, which the table holds as separate members, so the
    // array begins at slot 3: slot 18 is slots[15].
    return site->lpVtbl->slots[slot - 3](site, argument, status);
}

int32_t zvvmOleCreateContainer(const ZVVMOleSiteDescription* description, ZVVMOleHandle* handle) {
    if (handle) *handle = 0;
    std::lock_guard<std::recursive_mutex> hold(gLock);
    if (!description || !handle || gRefuseNext) {
        // Reset on each failure, which is what makes the refusal count for one call.
        gRefuseNext = false;
        return ZVVM_OLE_NO_CONTAINER;
    }
    auto c = std::make_unique<Container>();
    c->description = *description;
    // Reads at most 128 characters, so a name that fills the field needs no terminator.
    c->clientName = std::u16string(description->clientName,
                                   std::find(description->clientName, description->clientName + 128, u'\0'));
    c->state.exists = true;
    *handle = gNextHandle++;
    containers()[*handle] = std::move(c);
    return 0;
}

int32_t zvvmOleAttachSite(ZVVMOleHandle handle, IROIControlSite* site) {
    return withContainer(handle, [&](Container* c) {
        // The new site gains its reference before the old one loses its own; otherwise attaching
        // the same site again could free it in between. A null site just detaches.
        if (site) site->lpVtbl->AddRef(site);
        if (c->state.site) c->state.site->lpVtbl->Release(c->state.site);
        c->state.site = site;
        return 0;
    });
}

int32_t zvvmOleDestroyContainer(ZVVMOleHandle handle) {
    std::unique_ptr<Container> gone;
    {
        std::lock_guard<std::recursive_mutex> hold(gLock);
        auto found = containers().find(handle);
        if (found == containers().end()) return -1;
        // Taken out of the map under the lock but released after it. Code run by the server or
        // site during release can then call back in, and gets -1 for this handle.
        gone = std::move(found->second);
        containers().erase(found);
    }
    // The server goes while the container, and with it clientName, still exists.
    gone->server.reset();
    if (gone->state.site) gone->state.site->lpVtbl->Release(gone->state.site);
    return 0;
}

int32_t zvvmOleLoadData(ZVVMOleHandle handle, const void* block) {
    return withContainer(handle, [&](Container* c) {
        if (!block) return -1;
        uint32_t n = 0;
        // The same length-prefixed layout as ink data: a 32-bit size, then the stored form.
        std::memcpy(&n, block, sizeof n);
        return loadStored(c, static_cast<const uint8_t*>(block) + sizeof n, n) ? 0 : -1;
    });
}

int32_t zvvmOleSetDisplayType(ZVVMOleHandle handle, int32_t value) {
    // The comma expression stores the value and then answers 0; the setters below do the same.
    return withContainer(handle, [&](Container* c) { return c->state.displayType = value, 0; });
}
int32_t zvvmOleSetContentsAllowed(ZVVMOleHandle handle, int32_t value) {
    return withContainer(handle, [&](Container* c) { return c->state.contentsAllowed = value, 0; });
}
int32_t zvvmOleSetLinkUpdateOptions(ZVVMOleHandle handle, int32_t value) {
    return withContainer(handle, [&](Container* c) { return c->state.linkUpdateOptions = value, 0; });
}
int32_t zvvmOleSetExtraOption(ZVVMOleHandle handle, int32_t value) {
    return withContainer(handle, [&](Container* c) { return c->state.extraOption = value, 0; });
}
int32_t zvvmOleSetClientName(ZVVMOleHandle handle, const char16_t* name) {
    // Assigned in place, so the address given to the server's maker stays good. A null name
    // becomes an empty one.
    return withContainer(handle, [&](Container* c) { return c->clientName = name ? name : u"", 0; });
}

int32_t zvvmOleGetDataObject(ZVVMOleHandle handle, IDataObject** out) {
    if (out) *out = nullptr;
    return withContainer(handle, [&](Container* c) {
        ZVVMOleServerObject* server = loadedServer(c);
        IDataObject* data = server ? server->dataObject() : nullptr;
        // The caller receives the data object's reference. Without a place to put it, the
        // reference is released at once and the call merely tells whether there is a data object.
        if (out) *out = data;
        else if (data) data->lpVtbl->Release(data);
        return data ? 0 : -1;
    });
}

int32_t zvvmOleDataChanged(ZVVMOleHandle handle, int32_t) {
    return withContainer(handle, [&](Container* c) { return ++c->state.dataChanged, 0; });
}

int32_t zvvmOleActivate(ZVVMOleHandle handle, const ZVVMOleActivation* block) {
    return withContainer(handle, [&](Container* c) {
        if (!block) return -1;
        // Recorded before the answer is looked at, so refused activations are listed as well, each
        // with the cursor shown at that moment.
        c->state.activations.push_back(*block);
        c->state.activationCursors.push_back(pfCursorId(GetCursor()));
        const int32_t answer = c->script.activateAnswer;
        // Noted before the site or callback hears of the activation, so zvvmOleLastOpened already
        // names this container if they ask.
        if (answer >= 0) lastOpened = handle;
        if (answer >= 0 && c->script.inPlace) tellPlace(c, true);
        return answer;
    });
}

int32_t zvvmOleDeactivate(ZVVMOleHandle handle) {
    return withContainer(handle, [&](Container* c) {
        // Each postponement uses up one call: with 2 set, two calls are put off and the third
        // tells the site or callback.
        if (c->script.postponements > 0) {
            --c->script.postponements;
            // Puts the 16-bit code into the high half of the answer: -4149 is 0xEFCB, which gives
            // 0xEFCB0000, a negative number. The unsigned casts keep the sign from spreading
            // before the shift.
            return int32_t(uint32_t(uint16_t(int16_t(-4149))) << 16);
        }
        tellPlace(c, false);
        return 0;
    });
}

int32_t zvvmOleResize(ZVVMOleHandle handle, int16_t, const RECT* rect) {
    return withContainer(handle, [&](Container* c) {
        // A missing rectangle is recorded as an empty one, so the list still has an entry per
        // call.
        c->state.resizes.push_back(rect ? *rect : RECT{});
        return 0;
    });
}

int32_t zvvmOleFrameActivate(ZVVMOleHandle handle, int32_t, int32_t active) {
    return withContainer(handle, [&](Container* c) { return c->state.frameActivations.push_back(active), 0; });
}

int32_t zvvmOleMouseNotify(ZVVMOleHandle handle, uintptr_t, intptr_t) {
    return withContainer(handle, [&](Container* c) {
        ++c->state.mouseNotifications;
        return c->script.mouseAnswer;
    });
}

int32_t zvvmOleGetEdgeFlag(ZVVMOleHandle handle, uint32_t* out) {
    return withContainer(handle, [&](Container* c) {
        if (out) *out = c->script.edgeFlag;
        return 0;
    });
}

int32_t zvvmOleHasPicture(ZVVMOleHandle handle, uint32_t* out) {
    if (out) *out = 0;
    return withContainer(handle, [&](Container* c) {
        // Looks at the loaded server without making one, so an unloaded container answers 0 though
        // it still has data.
        if (out) *out = c->server ? 1 : 0;
        return 0;
    });
}

int32_t zvvmOleDraw(ZVVMOleHandle handle, const ZVVMOleDraw* block) {
    return withContainer(handle, [&](Container* c) {
        // Brings an unloaded server back, so drawing after zvvmOleUnload works.
        ZVVMOleServerObject* server = loadedServer(c);
        if (!block || !block->dc || !server) return -1;
        server->draw(block->dc, block->rect);
        ++c->state.draws;
        return 0;
    });
}

int32_t zvvmOleUnload(ZVVMOleHandle handle) {
    return withContainer(handle, [&](Container* c) {
        // Saved before the server goes, or its changes would be lost. With no server loaded, the
        // bytes kept earlier remain.
        if (c->server) c->serverBytes = c->server->bytes();
        c->server.reset();
        return 0;
    });
}

int32_t zvvmOleGetData(ZVVMOleHandle handle, ZVVMOleData* out) {
    if (out) *out = ZVVMOleData{nullptr, 0};
    return withContainer(handle, [&](Container* c) {
        if (!out) return -1;
        const std::vector<uint8_t> bytes = storedData(c);
        // Having no data is a success with a null pointer; -1 is left for real failures.
        if (bytes.empty()) return 0;
        // Comes from malloc, so it has to go back through zvvmOleFreeData or zvvmOleSiteFreeData,
        // which use free.
        out->data = std::malloc(bytes.size());
        if (!out->data) return -1;
        std::memcpy(out->data, bytes.data(), bytes.size());
        out->length = uint32_t(bytes.size());
        return 0;
    });
}

// Does not look at the handle, so data can still be given back after its container is destroyed.
// Clearing the block makes a second call with it do nothing.
int32_t zvvmOleFreeData(ZVVMOleHandle, ZVVMOleData* data) {
    if (!data) return -1;
    std::free(data->data);
    *data = ZVVMOleData{nullptr, 0};
    return 0;
}

int32_t zvvmOleCreateFromFile(ZVVMOleHandle handle, const char16_t* path) {
    return withContainer(handle, [&](Container* c) {
        std::vector<uint8_t> bytes;
        if (!path) return -1;
        std::ifstream in(pfSystemPath(path), std::ios::binary);
        if (!in) return -1;
        // The file must hold the stored form, identifier line first; an empty file is refused by
        // loadStored.
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return loadStored(c, bytes.data(), bytes.size()) ? 0 : -1;
    });
}

int32_t zvvmOleCreateFromClass(ZVVMOleHandle handle, const char16_t* progId) {
    // Starts the server with no bytes. An unknown class answers -1 and leaves the container as it
    // was.
    return withContainer(handle, [&](Container* c) { return progId && makeServer(c, progId, {}) ? 0 : -1; });
}

int32_t zvvmOleSiteHasData(ZVVMOleHandle handle) {
    // Turns the -1 of an unknown handle into 0, so the answer is a plain yes or no.
    return withContainer(handle, [&](Container* c) { return c->progId.empty() ? 0 : 1; }) == 1 ? 1 : 0;
}

int32_t zvvmOleSiteGetData(ZVVMOleHandle handle, void** data, uint32_t* size) {
    if (data) *data = nullptr;
    if (size) *size = 0;
    ZVVMOleData got{};
    // Unlike zvvmOleGetData, this counts a container without data as a failure.
    if (!data || !size || zvvmOleGetData(handle, &got) != 0 || !got.data) return -1;
    *data = got.data;
    *size = got.length;
    return 0;
}

void zvvmOleSiteFreeData(ZVVMOleHandle handle, void* data) {
    ZVVMOleData given{data, 0};
    zvvmOleFreeData(handle, &given);
}

int32_t zvvmOleSiteLoadData(ZVVMOleHandle handle, const void* block) { return zvvmOleLoadData(handle, block); }

IDispatch* zvvmOleContainerDispatch(ZVVMOleHandle handle) {
    IDispatch* out = nullptr;
    withContainer(handle, [&](Container* c) {
        // Loads the server if needed; the result stays null when the handle is unknown or no
        // server can be made.
        ZVVMOleServerObject* server = loadedServer(c);
        out = server ? server->dispatch() : nullptr;
        return 0;
    });
    return out;
}

void zvvmOleSetScript(ZVVMOleHandle handle, const ZVVMOleScript& script) {
    withContainer(handle, [&](Container* c) { return c->script = script, 0; });
}

void zvvmOleRefuseNextContainer() {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    gRefuseNext = true;
}

ZVVMOleState zvvmOleContainerState(ZVVMOleHandle handle) {
    ZVVMOleState state;
    withContainer(handle, [&](Container* c) {
        // A snapshot, completed with what the container keeps outside its state. The site pointer
        // in it carries no reference. An unknown handle gives the default state.
        state = c->state;
        state.clientName = c->clientName;
        state.progId = c->progId;
        state.loaded = c->server != nullptr;
        return 0;
    });
    return state;
}

ZVVMOleHandle zvvmOleLastOpened() {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    // Once that container is destroyed the answer is 0; it does not go back to one opened earlier.
    return find(lastOpened) ? lastOpened : 0;
}

std::vector<ZVVMOleHandle> zvvmOleContainers() {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    std::vector<ZVVMOleHandle> handles;
    // The map is sorted, so handles come out ascending, in the order they were made.
    for (const auto& entry : containers()) handles.push_back(entry.first);
    return handles;
}

uint32_t zvvmOleNotify(ZVVMOleHandle handle, uint32_t code, ZVVMOleNotification* block) {
    uint32_t answer = 0;
    // The callback runs with the lock held. An unknown handle and a container without a callback
    // both answer 0.
    withContainer(handle, [&](Container* c) { return answer = notify(c, code, block), 0; });
    return answer;
}

int32_t zvvmInkSiteInit(ZVVMOleHandle handle) {
    return withContainer(handle, [&](Container* c) {
        if (gInkUnavailable) return -1;
        c->ink.ink = true;
        return 0;
    });
}

int32_t zvvmInkSiteRequest(ZVVMOleHandle handle, const ZVVMInkRequest* request) {
    return withContainer(handle, [&](Container* c) {
        // Refused until zvvmInkSiteInit has succeeded; the other ink functions check the same
        // mark.
        if (!c->ink.ink || !request) return -1;
        c->ink.requests.push_back(*request);
        return c->inkScript.requestAnswer;
    });
}

int32_t zvvmInkSiteDraw(ZVVMOleHandle handle, ZVVMInkDraw* draw) {
    return withContainer(handle, [&](Container* c) {
        if (!c->ink.ink || !draw || !draw->dc) return -1;
        const std::vector<uint8_t> bytes = inkBytes(draw->inkData);
        const std::vector<std::vector<POINT>> strokes = strokesOf(bytes.data(), bytes.size());
        HDC dc = draw->dc;
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, draw->rect.left, draw->rect.top, draw->rect.right, draw->rect.bottom);
        // The latest value of property 39 is the pen's colour, black when it was never set; the
        // mask keeps the 24 colour bits.
        HPEN pen = CreatePen(PS_SOLID, 1, COLORREF(inkPropertyValue(c, 39, 0)) & 0xFFFFFF);
        SelectObject(dc, pen);
        for (const std::vector<POINT>& stroke : strokes) {
            std::vector<POINT> placed = stroke;
            // Stroke points count from the rectangle's corner: point 3,4 in a rectangle at 10,20
            // is drawn at 13,24.
            for (POINT& p : placed) p.x += draw->rect.left, p.y += draw->rect.top;
            // A stroke of one point is a dot.
            if (placed.size() == 1) placed.push_back(POINT{placed[0].x + 1, placed[0].y});
            Polyline(dc, placed.data(), int(placed.size()));
        }
        // Also takes the pen out of the device context, which must happen before DeleteObject
        // because GDI does not delete a selected pen.
        RestoreDC(dc, saved);
        DeleteObject(pen);
        // One more than the number of strokes, so two strokes give 3 and ink without strokes still
        // leaves a value other than 0.
        draw->cache[0] = uint32_t(strokes.size()) + 1;
        ++draw->cache[1];
        c->ink.draws.push_back(*draw);
        // The recorded draw holds just a pointer to the caller's ink, so the bytes are kept
        // separately.
        c->ink.drawnInk.push_back(bytes);
        return 0;
    });
}

int32_t zvvmInkSiteReset(ZVVMOleHandle handle) {
    return withContainer(handle, [&](Container* c) { return c->ink.ink ? (++c->ink.resets, 0) : -1; });
}

int32_t zvvmInkSiteSetProperty(ZVVMOleHandle handle, const ZVVMInkProperty* property) {
    return withContainer(handle, [&](Container* c) {
        if (!c->ink.ink || !property || !property->value) return -1;
        // Copies the value now, so the caller's variable need not outlive the call.
        c->ink.properties.emplace_back(property->id, *property->value);
        return 0;
    });
}

int32_t zvvmInkSiteOperation(ZVVMOleHandle handle, intptr_t a, intptr_t b, intptr_t d) {
    return withContainer(handle, [&](Container* c) {
        if (!c->ink.ink) return -1;
        // The leading 0 marks an operation and 1 an edit operation; both share one list, which
        // keeps their order.
        c->ink.operations.push_back({0, a, b, d});
        return c->inkScript.operationAnswer;
    });
}

int32_t zvvmInkSiteEditOperation(ZVVMOleHandle handle, intptr_t a, intptr_t b, intptr_t d) {
    return withContainer(handle, [&](Container* c) {
        if (!c->ink.ink) return -1;
        c->ink.operations.push_back({1, a, b, d});
        return c->inkScript.editOperationAnswer;
    });
}

void zvvmInkSetUnavailable(bool unavailable) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    gInkUnavailable = unavailable;
}

void zvvmInkSetScript(ZVVMOleHandle handle, const ZVVMInkScript& script) {
    withContainer(handle, [&](Container* c) { return c->inkScript = script, 0; });
}

ZVVMInkState zvvmInkSiteState(ZVVMOleHandle handle) {
    ZVVMInkState state;
    withContainer(handle, [&](Container* c) { return state = c->ink, 0; });
    return state;
}

int32_t zvvmInkSiteDataChanged(ZVVMOleHandle handle, int32_t row, int32_t column, const void* data) {
    IROIControlSite* site = nullptr;
    withContainer(handle, [&](Container* c) {
        if (c->ink.ink && c->state.site) site = c->state.site;
        return 0;
    });
    // An unknown handle, a container that is not ink and one without a site all end here.
    if (!site) return -1;
    // Called outside the lock: the report's answer may call the container again.
    ZVVMInkDataChange change{row, column, data};
    uint32_t status = 0;
    // Success is judged by the HRESULT; the status the site fills in is not passed on.
    return SUCCEEDED(zvvmSiteSlotCall(site, 11, &change, &status)) ? 0 : -1;
}

std::vector<ZVVMOleHandle> zvvmInkSites() {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    std::vector<ZVVMOleHandle> handles;
    for (const auto& entry : containers())
        if (entry.second->ink.ink) handles.push_back(entry.first);
    return handles;
}
