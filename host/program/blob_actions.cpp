/*
 * The host program's blob actions (see blob_actions.h). The row's object is reached
 * through the engine's exports: opened by tfOleActivateItem, its data read through
 * the semantic table's GetBlobItem; the server the stand-in container opened last
 * is the one that takes the new data.
 */
#include "host/program/blob_actions.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "host/program/action_args.h"
#include "host/program/described_object.h"
#include "host/shr/wstr.h"
#include "host/vm/ole_container.h"
#include "platform/message_loop.h"
#include "tabulaform.h"
#include "tf_ole.h"
#include "tf_requests.h"
#include "tf_semantic_functions.h"
#include "tf_window.h"

namespace tabulaform {
namespace {

// Turns the row and column words of each action into a Target and stops with a failed outcome when
// either is wrong. Writing data opens the row's object, loads the file into the container opened
// last, notifies the change and dispatches the window's messages before deactivating the object.
// Reading data opens no object: it finds the table-blob object showing the column and copies the
// row's block to a file. In both directions the data travels as a block with a four-byte length in
// front.
constexpr uint32_t kDataChanged = 0x0A;

struct Target {
    int32_t row = 0;
    int32_t column = 0;
};

// The row and column words; false with the failed outcome.
bool readTarget(HostSession& session, const std::string& action, const std::vector<std::string>& args, Target* t,
                ActionOutcome* failed) {
    if (!readRowNumber(args[0], t->row) || t->row < 1) {
        *failed = failedAction(action + ": " + args[0] + " is no row number", true);
        return false;
    }
    // Looked up in the report's window, so an unknown column is an ordinary failure, while a bad
    // row word is a usage error.
    t->column = columnOfWord(session.window, args[1]);
    if (t->column <= 0) {
        *failed = failedAction(action + ": " + args[1] + " is no column of the report");
        return false;
    }
    return true;
}

// Opens the row's object: 0, or the engine's negative answer.
int16_t openObject(HostSession& session, const Target& t) {
    return tfOleActivateItem(session.window, t.row, t.column, 0);
}

ActionOutcome refusedOpen(HostSession& session, const std::string& action, int16_t answer) {
    ActionOutcome o;
    o.ok = false;
    o.answer = answer;
    char16_t* text = tfGetMessageText(session.window);
    // Without engine text the message stays empty, and the outcome then carries only the negative
    // answer.
    if (text && *text) o.message = zvshrUtf8ToUtf16(action + ": ") + text;
    return o;
}

}  // namespace

ActionOutcome blobDataAction(HostSession& session, const std::vector<std::string>& args) {
    Target t;
    ActionOutcome failed;
    if (!readTarget(session, "--blob-data", args, &t, &failed)) return failed;
    // The file is read in full before the object is opened, so an unreadable file leaves the row's
    // object alone.
    std::ifstream in(args[2], std::ios::binary);
    if (!in) return failedAction("--blob-data: " + args[2] + " cannot be read");
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (const int16_t answer = openObject(session, t); answer < 0) return refusedOpen(session, "--blob-data", answer);
    // Has to follow the open directly: the container is found only as the one opened last.
    const ZVVMOleHandle container = zvvmOleLastOpened();
    // Length first, then the bytes: a file of 5 bytes makes a block of 9 whose first four hold 5.
    std::vector<uint8_t> block(4 + bytes.size());
    const auto count = uint32_t(bytes.size());
    std::memcpy(block.data(), &count, 4);
    // An empty file has nothing to copy, and its data pointer may be null; the block is then just
    // a zero length.
    if (count) std::memcpy(block.data() + 4, bytes.data(), count);
    if (!container || zvvmOleLoadData(container, block.data()) != 0)
        return failedAction("--blob-data: no server takes the data of " + args[2]);
    // The server reports its change; the control saves it once the call returned.
    zvvmOleNotify(container, kDataChanged, nullptr);
    MSG msg;
    while (PeekMessageW(&msg, session.window, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    // Comes after the message loop, so that the control's save has been dispatched while the
    // object is still active.
    zvvmOleDeactivate(container);
    return {};
}

ActionOutcome blobFileAction(HostSession& session, const std::vector<std::string>& args) {
    Target t;
    ActionOutcome failed;
    if (!readTarget(session, "--blob-file", args, &t, &failed)) return failed;
    const std::u16string object = objectShowingColumn(session, t.column, u"tableblob");
    if (object.empty()) return failedAction("--blob-file: " + args[1] + " is shown by no table-blob object");
    IZV_TF_SemanticFunctions* semantic = CreateSemanticFunctions();
    void* block = nullptr;
    int32_t answer = 0;
    semantic->table->GetBlobItem(semantic, session.record, object.c_str(), t.row, &block, &answer);
    // Released before the answer is checked, so the failure return below does not leak the
    // interface.
    semantic->table->Release(semantic);
    if (answer != 1 || !block) return failedAction("--blob-file: row " + args[0] + " holds no data in " + args[1]);
    uint32_t count = 0;
    std::memcpy(&count, block, 4);
    std::ofstream out(args[2], std::ios::binary);
    out.write(static_cast<const char*>(block) + 4, std::streamsize(count));
    // The block is the caller's to free through the engine's storage call. Freeing it ahead of the
    // stream check covers the failed write as well.
    tfStgFree(session.window, block);
    if (!out) return failedAction("--blob-file: " + args[2] + " cannot be written");
    return {};
}

ActionOutcome blobOpenAction(HostSession& session, const std::vector<std::string>& args) {
    Target t;
    ActionOutcome failed;
    if (!readTarget(session, "--blob-open", args, &t, &failed)) return failed;
    // Only a negative answer is a refusal. On success the object stays open, since nothing here
    // deactivates it.
    if (const int16_t answer = openObject(session, t); answer < 0) return refusedOpen(session, "--blob-open", answer);
    return {};
}

} // namespace tabulaform
