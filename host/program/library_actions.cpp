/*
 * The host program's library actions (see library_actions.h), over the engine's
 * library exports and, for the comment and for telling why a load failed, the host's
 * library calls.
 */
#include "host/program/library_actions.h"

#include "host/program/action_args.h"

#include "host/program/report_setup.h"
#include "host/shr/report_library.h"
#include "host/shr/wstr.h"
#include "platform/window.h"
#include "tabulaform.h"
#include "tf_library.h"

namespace tabulaform {
namespace {

std::u16string entryName(const std::string& entry) {
    std::u16string name = zvshrUtf8ToUtf16(entry);
    return name.find(u'.') == std::u16string::npos ? name + u".tfo" : name;
}

// Stores the comment with the entry; false when the library refuses it.
bool storeComment(const std::u16string& library, const std::u16string& entry, const std::u16string& comment) {
    ZVLibrary* lib = zvshrLibOpen(nullptr, library.c_str(), ZV_LIB_WRITE, 0);
    ZVLibEntry* opened = nullptr;
    bool stored = lib && zvshrLibEntryOpen(lib, entry.c_str(), ZV_LIB_READ, &opened) == ZV_LIB_OK &&
                  zvshrLibEntrySetComment(opened, comment.c_str()) == ZV_LIB_OK;
    zvshrLibClose(lib);
    return stored;
}

// Why the entry did not load: no library, no such entry, or an image the engine refused.
std::string whyNotLoaded(const std::string& library, const std::u16string& entry) {
    const std::u16string path = zvshrUtf8ToUtf16(library);
    ZVLibrary* lib = zvshrLibOpen(nullptr, path.c_str(), ZV_LIB_READ, 0);
    if (!lib) return library + " is no report library";
    ZVLibEntry* opened = nullptr;
    const int32_t found = zvshrLibEntryOpen(lib, entry.c_str(), ZV_LIB_READ, &opened);
    zvshrLibClose(lib);
    const std::string name = zvshrUtf16ToUtf8(entry);
    if (found == ZV_LIB_NOT_FOUND || found == ZV_LIB_BAD_NAME) return library + " holds no entry " + name;
    return "the entry " + name + " of " + library + " holds no report this engine can load";
}

} // namespace

ActionOutcome saveLibraryAction(HostSession& session, const std::vector<std::string>& args) {
    const std::u16string library = zvshrUtf8ToUtf16(args[0]);
    const std::u16string entry = entryName(args[1]);
    if (tfSaveLibrary(session.record, library.c_str(), entry.c_str()) != 1)
        return failedAction("--save-library: the report could not be saved as " + zvshrUtf16ToUtf8(entry) + " in " + args[0]);
    if (args.size() > 2 && !storeComment(library, entry, zvshrUtf8ToUtf16(args[2])))
        return failedAction("--save-library: the comment could not be stored with " + zvshrUtf16ToUtf8(entry));
    return {};
}

ActionOutcome loadLibraryAction(HostSession& session, const std::vector<std::string>& args) {
    const std::u16string library = zvshrUtf8ToUtf16(args[0]);
    const std::u16string entry = entryName(args[1]);
    const char16_t* libraries[] = {library.c_str()};
    TFReportRecord* loaded = tfLoadLibrary(libraries, 1, entry.c_str(), nullptr);
    if (!loaded) return failedAction("--load-library: " + whyNotLoaded(args[0], entry));
    HWND__* control = setUpReport(loaded, session.frame);
    if (!control) {
        tfFree(loaded);
        return failedAction("--load-library: the loaded report could not be set up");
    }
    // The old report goes with its control window.
    DestroyWindow(session.window);
    session.window = control;
    session.record = loaded;
    return {};
}

} // namespace tabulaform
