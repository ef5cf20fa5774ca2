/*
 * The servers of the host's OLE container: plug-ins registered by program
 * identifier, each making server objects from their stored bytes. The stand-in's
 * own servers are registered when the library loads: "Tabulaform.Picture", which
 * draws a framed rectangle with its class and the first line of its bytes, and the
 * recorders, which keep the last payload a report sent them under the name of the
 * object (the client name of its container) and draw like the picture.
 *
 * | program identifier | user type | what it records |
 * |---|---|---|
 * | Tabulaform.Text | Tabulaform Text | the CF_TEXT bytes |
 * | Tabulaform.Heading | Tabulaform Heading | the CF_TEXT bytes (it asks for a heading line) |
 * | Tabulaform.Chart | Microsoft Graph Chart | the CF_TEXT bytes |
 * | Excel.Sheet.8 | Tabulaform Sheet | its automation calls, one a line |
 * | Tabulaform.SheetExtent | Tabulaform Sheet Extent | its automation calls, then the CF_TEXT bytes |
 * | Word.Document.8 | Tabulaform Document | the "Rich Text Format" text as UTF-8 |
 *
 * An automation call is written `NAME(ARGUMENTS)` for a read and
 * `NAME(ARGUMENTS)=VALUE` for a put, texts in double quotes, numbers bare, the
 * arguments in the caller's order; a read of ActiveSheet is `ActiveSheet`.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/ole_transfer.h"
#include "platform/win32_types.h"

class ZVVMOleServerObject {
public:
    virtual ~ZVVMOleServerObject() = default;
    // The bytes stored after the program identifier line.
    virtual std::vector<uint8_t> bytes() const = 0;
    virtual void draw(HDC dc, const RECT& rect) = 0;
    // The object's data object (it answers IOleObject too), a new reference; null
    // for a server that takes no data.
    virtual IDataObject* dataObject() { return nullptr; }
    // Its automation object, a new reference, or null.
    virtual IDispatch* dispatch() { return nullptr; }
};

struct ZVVMOleServerClass {
    std::u16string progId;
    std::u16string userType;
    CLSID clsid;
    // A server object from its stored bytes; `name` is the container's client name,
    // kept up to date by the container.
    std::function<std::unique_ptr<ZVVMOleServerObject>(const std::u16string* name, std::vector<uint8_t> bytes)> make;
};

// Registers a server class (its class identifier under its program identifier in
// the platform's class registry too); a later class of the same identifier
// replaces an earlier one.
void zvvmOleRegisterServer(ZVVMOleServerClass serverClass);
// The class of the program identifier (any case), or null.
const ZVVMOleServerClass* zvvmOleFindServer(const std::u16string& progId);

// The last payload a recorder took for the object name: false when none did.
bool zvvmOlePayload(const std::u16string& name, std::vector<uint8_t>* payload);
// Forgets every payload.
void zvvmOleClearPayloads();
