/*
 * The change actions of the host program (see change_actions.h), over the engine's
 * change exports and the host's file service, which replaces a file whole or leaves
 * it as it was.
 */
#include "host/program/change_actions.h"

#include <vector>

#include "host/program/action_args.h"
#include "host/shr/file.h"
#include "host/shr/wstr.h"
#include "tf_changes.h"

namespace tabulaform {
namespace {

// A heap of the action's own for the file record.
struct FileHeap {
    ZVHeap* heap = zvshrHeapCreate(0);
    ~FileHeap() { zvshrHeapDestroy(heap); }
};

ActionOutcome answered(long answer) {
    ActionOutcome o;
    o.ok = false;
    o.answer = answer;
    return o;
}

// Writes the bytes as the whole file; false, with the file as it was, on any failure.
bool writeWhole(const std::u16string& path, const void* bytes, size_t size) {
    FileHeap h;
    ZVFile* file = zvshrFileCreate(h.heap, 0, path.c_str());
    if (!file) return false;
    const bool written = zvshrFileWrite(file, bytes, size) == size;
    const bool closed = zvshrFileClose(file, written);
    zvshrFileRelease(file);
    return written && closed;
}

} // namespace

ActionOutcome getChangesAction(HostSession& session, const std::vector<std::string>& args) {
    void* block = nullptr;
    int32_t rows = 0;
    const int32_t size = tfGetChanges(session.record, &block, &rows);
    if (size < 0) return answered(size);
    const bool written = writeWhole(zvshrUtf8ToUtf16(args[0]), block, size_t(size));
    tfFreeChanges(session.record, block);
    if (!written) return failedAction("--get-changes: the changes could not be written to " + args[0]);
    return {};
}

ActionOutcome setChangesAction(HostSession& session, const std::vector<std::string>& args) {
    std::vector<unsigned char> bytes;
    if (!readWholeFile(zvshrUtf8ToUtf16(args[0]), bytes))
        return failedAction("--set-changes: " + args[0] + " could not be read");
    const int32_t answer = tfSetChanges(session.record, bytes.data(), uint32_t(bytes.size()));
    if (answer == -1) return failedAction("--set-changes: " + args[0] + " holds no change block, or a damaged or cut one");
    if (answer == -3) return failedAction("--set-changes: the changes of " + args[0] + " are of other columns than the report's");
    if (answer < 0) return answered(answer);
    return {};
}

} // namespace tabulaform
