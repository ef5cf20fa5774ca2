/*
 * The host program's OLE actions (see ole_actions.h): the data reach the object
 * through a report file holding only its "olestg" stream, loaded with tfLoadDataOle.
 */
#include "host/program/ole_actions.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/program/action_args.h"
#include "host/program/described_object.h"
#include "host/shr/wstr.h"
#include "host/vm/ole_servers.h"
#include "platform/storage.h"
#include "tabulaform.h"
#include "tf_report_file.h"
#include "tf_requests.h"

namespace tabulaform {
namespace {

// Moves bytes between plain files and a report's OLE objects. On the way in, the bytes are wrapped
// in a scratch compound file, under a stream named by the object's binary index, which the engine
// loads before the file is removed. On the way out, the server found by the object's client name
// gives its payload, which is written as it is. Both ways check the described type first, so a
// name of another kind is refused before any file is touched.
bool readFile(const std::string& path, std::vector<uint8_t>* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

// A report file at `path` holding the object's stream "olestg/ole_INDEX":
// {u32 n, n bytes}.
bool writeOleFile(const std::string& path, int32_t index, const std::vector<uint8_t>& data) {
    const std::u16string file = zvshrUtf8ToUtf16(path);
    IStorage* root = nullptr;
    if (StgCreateDocfile(file.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root) != S_OK)
        return false;
    IStorage* ole = nullptr;
    IStream* stream = nullptr;
    const std::u16string name = zvshrUtf8ToUtf16("ole_" + std::to_string(index));
    // The chain stops at the first failure, leaving the later pointers null; the releases below
    // test for that.
    bool written = root->lpVtbl->CreateStorage(root, u"olestg", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                               0, 0, &ole) == S_OK &&
                   ole->lpVtbl->CreateStream(ole, name.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                             0, 0, &stream) == S_OK;
    if (written) {
        const auto count = uint32_t(data.size());
        ULONG done = 0;
        // The length goes first, as four bytes in the machine's own order, so 3 bytes of data make
        // a stream of 7. Empty data skip the second write and leave just the zero count.
        written = stream->lpVtbl->Write(stream, &count, 4, &done) == S_OK && done == 4 &&
                  (count == 0 || (stream->lpVtbl->Write(stream, data.data(), count, &done) == S_OK && done == count));
    }
    // The inner objects go before the root, and the commit happens only when every write
    // succeeded. The root is released either way: it holds the file exclusively, and the caller
    // goes on to load or remove that file.
    if (stream) stream->lpVtbl->Release(stream);
    if (ole) ole->lpVtbl->Release(ole);
    written = written && root->lpVtbl->Commit(root, 0) == S_OK;
    root->lpVtbl->Release(root);
    return written;
}

} // namespace

ActionOutcome oleDataAction(HostSession& session, const std::vector<std::string>& args) {
    const std::u16string name = zvshrUtf8ToUtf16(args[0]);
    if (describedText(session, name + u".type") != u"ole")
        return failedAction("--ole-data: " + args[0] + " is no OLE object");
    std::vector<uint8_t> data;
    if (!readFile(args[1], &data)) return failedAction("--ole-data: " + args[1] + " cannot be read");
    // Text that doesn't start with a number gives 0, so it meets the same refusal as an index of 0
    // or less.
    const int32_t index = std::atoi(zvshrUtf16ToUtf8(describedText(session, name + u".binaryindex")).c_str());
    if (index <= 0) return failedAction("--ole-data: " + args[0] + " has no binary index to keep its data under");
    // mkstemp writes the unique name over the X's, so this must be a writable array. It also
    // creates and opens the file, but only the name is needed: the descriptor is closed at once
    // and the storage is created over the empty file.
    char scratch[] = "/tmp/tf_ole_data_XXXXXX";
    const int made = mkstemp(scratch);
    if (made < 0) return failedAction("--ole-data: no scratch file could be made");
    close(made);
    const bool written = writeOleFile(scratch, index, data);
    if (written) tfLoadDataOle(zvshrUtf8ToUtf16(scratch).c_str(), session.record);
    std::filesystem::remove(scratch);
    if (!written) return failedAction("--ole-data: the data could not be handed over");
    return {};
}

ActionOutcome olePayloadAction(HostSession& session, const std::vector<std::string>& args) {
    const std::u16string name = zvshrUtf8ToUtf16(args[0]);
    if (describedText(session, name + u".type") != u"ole")
        return failedAction("--ole-payload: " + args[0] + " is no OLE object");
    std::u16string client = describedText(session, name + u".clientname");
    // A "?" counts as no client name, and the lookup then goes ahead with an empty one.
    if (client == u"?") client.clear();
    // Describe answers the client name in quotes.
    if (client.size() >= 2 && client.front() == u'"' && client.back() == u'"') client = client.substr(1, client.size() - 2);
    std::vector<uint8_t> payload;
    if (!zvvmOlePayload(client, &payload)) return failedAction("--ole-payload: the server of " + args[0] + " took nothing");
    std::ofstream out(args[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(payload.data()), std::streamsize(payload.size()));
    // This also catches a file that could not be opened, since writing to a failed stream leaves
    // it failed. An empty payload still makes an empty file.
    if (!out) return failedAction("--ole-payload: " + args[1] + " cannot be written");
    return {};
}

} // namespace tabulaform
