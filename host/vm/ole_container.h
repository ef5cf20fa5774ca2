/*
 * The host's OLE container: one container per handle holds one embedded server
 * object for a report's OLE object or table-blob item, with the report's control
 * site and notification callback, through which it asks the report for windows and
 * rectangles and tells it of changes. There is no system OLE here: servers are
 * plug-ins registered by program identifier (ole_servers.h). Stored data are a
 * first line holding the program identifier, ended by LF, then the server's bytes.
 *
 * A container may be made an ink picture (zvvmInkSiteInit): it then draws the ink
 * data the report hands it with each paint, in the stand-in's stroke form.
 *
 * Containers belong to the process and are used from the thread of the report's
 * window. A test scripts what activation, deactivation, mouse notifications and
 * the edge flag answer, and drives the site's notifications.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/automation.h"
#include "platform/com.h"
#include "platform/ole_transfer.h"
#include "platform/win32_types.h"

// The report's control site, {296AC320-8D30-11D1-AC8C-0060088BB1AB}: the three of
// IUnknown, then slots 3 to 60, each with its one argument (a RECT*, HWND*, u32* or
// u32 value as the slot's role gives it) and a status word it clears first (1:
// refused or no room), then the destructor, which frees the site when asked.
struct IROIControlSite;
extern const IID IID_IROIControlSite;
enum : uint32_t { ZVVM_SITE_SLOTS = 61 };
using ZVVMSiteSlot = HRESULT (*)(IROIControlSite* self, void* argument, uint32_t* status);
struct IROIControlSiteVtbl {
    HRESULT (*QueryInterface)(IROIControlSite* self, REFIID iid, void** out);
    ULONG (*AddRef)(IROIControlSite* self);
    ULONG (*Release)(IROIControlSite* self);
    ZVVMSiteSlot slots[ZVVM_SITE_SLOTS - 3];   // slots[n - 3] is slot n
    void (*destroy)(IROIControlSite* self, int free);
};
struct IROIControlSite {
    const IROIControlSiteVtbl* lpVtbl;
};
// Calls slot `slot` (3 to 60) of the site; E_INVALIDARG for no site or another slot.
HRESULT zvvmSiteSlotCall(IROIControlSite* site, uint32_t slot, void* argument, uint32_t* status);

// The notification block handed to the callback: the code, an unused word, and the
// data at byte 8 (a window, a rectangle, a 32-bit value).
struct ZVVMOleNotification {
    uint32_t code;
    uint32_t unread;
    union {
        HWND window;
        RECT rect;
        uint32_t value;
        uint8_t bytes[16];
    } data;
};
using ZVVMOleCallback = uint32_t (*)(void* context, ZVVMOleNotification* block);

// What a report hands over when it asks for a container.
struct ZVVMOleSiteDescription {
    uint32_t zero;
    char16_t clientName[128];
    char16_t applicationName[128];
    ZVVMOleCallback callback;   // or null
    void* context;
    uint32_t hostWord;          // the third word of the host's compile context, or 0
    uint32_t reserved[2];
};

using ZVVMOleHandle = uint32_t;
// The answer of a container that could not be made: its upper half is 0xEFA6.
constexpr int32_t ZVVM_OLE_NO_CONTAINER = int32_t(0xEFA60001);

// A new container: 0 with the handle, or ZVVM_OLE_NO_CONTAINER and handle 0 for no
// description (or when a test refused the next one).
int32_t zvvmOleCreateContainer(const ZVVMOleSiteDescription* description, ZVVMOleHandle* handle);
// The container holds the site (a reference added; released with the container).
int32_t zvvmOleAttachSite(ZVVMOleHandle handle, IROIControlSite* site);
// Releases the server and the site and forgets the handle.
int32_t zvvmOleDestroyContainer(ZVVMOleHandle handle);

// The server made again from stored data {u32 n, n bytes}: 0, or -1 for no
// container, no block, no program identifier line or an identifier no server has.
int32_t zvvmOleLoadData(ZVVMOleHandle handle, const void* block);
// The settings the report passes: each 0, -1 for no container.
int32_t zvvmOleSetDisplayType(ZVVMOleHandle handle, int32_t value);
int32_t zvvmOleSetContentsAllowed(ZVVMOleHandle handle, int32_t value);
int32_t zvvmOleSetLinkUpdateOptions(ZVVMOleHandle handle, int32_t value);
int32_t zvvmOleSetExtraOption(ZVVMOleHandle handle, int32_t value);
int32_t zvvmOleSetClientName(ZVVMOleHandle handle, const char16_t* name);

// The server's data object with a reference the caller releases; null (and -1)
// without a server.
int32_t zvvmOleGetDataObject(ZVVMOleHandle handle, IDataObject** out);
// The report handed new data to the server; counted.
int32_t zvvmOleDataChanged(ZVVMOleHandle handle, int32_t reserved);

// In-place activation: {u32 0, u16 0, u32 parent window, RECT, u16 0} as the report
// packs it. Answers what the test scripted (0 at first); on success the site hears
// InPlaceActivated (slot 18), or the callback code 0x12 without a site.
#pragma pack(push, 2)
struct ZVVMOleActivation {
    uint32_t zero;
    uint16_t zero2;
    HWND parent;
    RECT rect;
    uint16_t zero3;
};
#pragma pack(pop)
int32_t zvvmOleActivate(ZVVMOleHandle handle, const ZVVMOleActivation* block);
// 0 done (the site hears InPlaceDeactivated, slot 19), or the scripted answer:
// -4149 in the upper 16 bits while a postponement is scripted.
int32_t zvvmOleDeactivate(ZVVMOleHandle handle);
int32_t zvvmOleResize(ZVVMOleHandle handle, int16_t frameFlag, const RECT* rect);
int32_t zvvmOleFrameActivate(ZVVMOleHandle handle, int32_t reserved, int32_t active);
// A mouse message's two arguments; 0 ends in-place activation (as scripted, 1 at
// first).
int32_t zvvmOleMouseNotify(ZVVMOleHandle handle, uintptr_t wParam, intptr_t lParam);
// 0 asks for 1-pixel changes (as scripted, 1 at first).
int32_t zvvmOleGetEdgeFlag(ZVVMOleHandle handle, uint32_t* out);

// Nonzero when the server is loaded and can draw.
int32_t zvvmOleHasPicture(ZVVMOleHandle handle, uint32_t* out);
struct ZVVMOleDraw {
    HDC dc;
    RECT rect;
    HWND window;
    HWND window2;
};
// The server draws into the rectangle: 0, -1 without a loaded server or a DC.
int32_t zvvmOleDraw(ZVVMOleHandle handle, const ZVVMOleDraw* block);
// The server is unloaded; its stored data stay with the container.
int32_t zvvmOleUnload(ZVVMOleHandle handle);

// The current stored data (program identifier line and server bytes) in a block
// the caller gives back with zvvmOleFreeData; length 0 and null without a server.
struct ZVVMOleData {
    void* data;
    uint32_t length;
};
int32_t zvvmOleGetData(ZVVMOleHandle handle, ZVVMOleData* out);
int32_t zvvmOleFreeData(ZVVMOleHandle handle, ZVVMOleData* data);
// A new server: of the class the template file's stored data name (its content
// taken over), or a new, empty object of the class. 0, or -1 for no container, a
// file that cannot be read or a class no server has.
int32_t zvvmOleCreateFromFile(ZVVMOleHandle handle, const char16_t* path);
int32_t zvvmOleCreateFromClass(ZVVMOleHandle handle, const char16_t* progId);

// The report file's calls over the same store: whether the container holds data;
// a copy of them (0, or -1 without data; *data null, *size 0) given back with
// zvvmOleSiteFreeData; the server made from a kept block {u32 n, n bytes}.
int32_t zvvmOleSiteHasData(ZVVMOleHandle handle);
int32_t zvvmOleSiteGetData(ZVVMOleHandle handle, void** data, uint32_t* size);
void zvvmOleSiteFreeData(ZVVMOleHandle handle, void* data);
int32_t zvvmOleSiteLoadData(ZVVMOleHandle handle, const void* block);

// The server's automation object, a new reference the caller releases; null
// without a server or for a server without one.
IDispatch* zvvmOleContainerDispatch(ZVVMOleHandle handle);

// Ink pictures. The ink data are a block {u32 n, n bytes} the container does not
// keep; the stand-in draws bytes of its stroke form: ASCII, one stroke a line,
// blank-separated "x,y" points in pixels from the rectangle's top left. Any other
// bytes (and empty data) draw nothing.
// Makes the container an ink picture: 0, or -1 for no container or while the
// stand-in refuses (zvvmInkSetUnavailable).
int32_t zvvmInkSiteInit(ZVVMOleHandle handle);
// A request of the report, 2-byte packed (46 bytes): code 1 places the ink picture
// over the row (the user clicked it, or a script works on it), 2 closes it, 98
// before the first script operation.
#pragma pack(push, 2)
struct ZVVMInkRequest {
    int32_t row;
    int32_t column;
    int32_t code;
    uint16_t reserved;
    HWND window;
    RECT rect;
    uint32_t reserved2;
    const char16_t* backgroundFile;
    const void* inkData;
};
#pragma pack(pop)
// The scripted answer (0 at first; bit 0x20000 asks for the edit-mode property),
// -1 for no ink picture or no request.
int32_t zvvmInkSiteRequest(ZVVMOleHandle handle, const ZVVMInkRequest* request);
// What a paint hands over; the three cache words come back as the container left
// them (the first 0 asks it to draw anew; it answers with the stroke count + 1).
struct ZVVMInkDraw {
    int32_t row;
    int32_t column;
    HDC dc;
    RECT rect;
    HWND window;
    HWND window2;
    const char16_t* backgroundFile;
    const void* inkData;
    uint32_t cache[3];
};
// Draws the ink's strokes into the rectangle (clipped to it) with a solid pen of
// the colour property 39 (black when unset): 0, or -1 for no ink picture, no block
// or no DC.
int32_t zvvmInkSiteDraw(ZVVMOleHandle handle, ZVVMInkDraw* draw);
// Forgets the picture's edit state: 0, -1 for no ink picture.
int32_t zvvmInkSiteReset(ZVVMOleHandle handle);
struct ZVVMInkProperty {
    uint32_t id;
    const int32_t* value;
};
// Sets one property (kept in order for the test): 0, -1 for no ink picture or no
// request.
int32_t zvvmInkSiteSetProperty(ZVVMOleHandle handle, const ZVVMInkProperty* property);
// The two script operations: the scripted answers (0 at first), -1 for no ink
// picture.
int32_t zvvmInkSiteOperation(ZVVMOleHandle handle, intptr_t a, intptr_t b, intptr_t c);
int32_t zvvmInkSiteEditOperation(ZVVMOleHandle handle, intptr_t a, intptr_t b, intptr_t c);

// The ink the host took from the user for a row (the data change of the site,
// slot 11): the row (from 0) and column of the report's primary item and the new
// ink {u32 n, n bytes}, which the report copies (null for no ink).
struct ZVVMInkDataChange {
    int32_t row;
    int32_t column;
    const void* data;
};
// The container's site hears of new ink for the row: 0, -1 for no ink picture or
// no site.
int32_t zvvmInkSiteDataChanged(ZVVMOleHandle handle, int32_t row, int32_t column, const void* data);
// The live ink pictures, oldest first.
std::vector<ZVVMOleHandle> zvvmInkSites();

// The ink stand-in's switch: while on, zvvmInkSiteInit refuses (the host has no
// ink picture control).
void zvvmInkSetUnavailable(bool unavailable);
struct ZVVMInkScript {
    int32_t requestAnswer = 0;
    int32_t operationAnswer = 0;
    int32_t editOperationAnswer = 0;
};
void zvvmInkSetScript(ZVVMOleHandle handle, const ZVVMInkScript& script);
struct ZVVMInkState {
    bool ink = false;
    std::vector<std::pair<uint32_t, int32_t>> properties;   // {id, value} in the order set
    std::vector<ZVVMInkRequest> requests;
    std::vector<ZVVMInkDraw> draws;
    std::vector<std::vector<uint8_t>> drawnInk;             // the ink bytes of each draw
    uint32_t resets = 0;
    std::vector<std::array<intptr_t, 4>> operations;        // {0 or 1 (edit), a, b, c}
};
ZVVMInkState zvvmInkSiteState(ZVVMOleHandle handle);

// The test's side.
struct ZVVMOleScript {
    int32_t activateAnswer = 0;
    bool inPlace = true;             // a successful activation makes the object in place active
    uint32_t postponements = 0;      // deactivations answered -4149 before one succeeds
    int32_t mouseAnswer = 1;
    uint32_t edgeFlag = 1;
};
void zvvmOleSetScript(ZVVMOleHandle handle, const ZVVMOleScript& script);
// The next container creation is refused (answered ZVVM_OLE_NO_CONTAINER).
void zvvmOleRefuseNextContainer();
struct ZVVMOleState {
    bool exists = false;
    std::u16string clientName;
    std::u16string progId;           // empty without a server
    bool loaded = false;             // the server is loaded (drawable)
    int32_t displayType = 0, contentsAllowed = 0, linkUpdateOptions = 0, extraOption = -1;
    uint32_t dataChanged = 0;
    uint32_t draws = 0;
    std::vector<ZVVMOleActivation> activations;
    std::vector<int> activationCursors;   // the system cursor id current at each activation
    std::vector<RECT> resizes;
    std::vector<int32_t> frameActivations;
    uint32_t mouseNotifications = 0;
    IROIControlSite* site = nullptr;
};
ZVVMOleState zvvmOleContainerState(ZVVMOleHandle handle);
// The live container whose server was opened (activated) last, or 0: the host's
// user edits that object.
ZVVMOleHandle zvvmOleLastOpened();
// The handles of the live containers, oldest first.
std::vector<ZVVMOleHandle> zvvmOleContainers();
// Calls the container's callback with the code and data: its answer, and the
// block's data afterwards in `data` when given; 0 without a callback.
uint32_t zvvmOleNotify(ZVVMOleHandle handle, uint32_t code, ZVVMOleNotification* block);
