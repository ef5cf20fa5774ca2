// Fuzz target of the compound-file reader: any bytes are read or refused cleanly,
// and a tree that was read writes a file that reads back as the same tree.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/compound_file.h"

namespace {

// The tree as text, siblings in a fixed order, so that trees compare whatever
// order a file kept equal names in.
std::string canonical(const pf::CfNode& node) {
    std::vector<std::string> children;
    for (const auto& child : node.children) {
        std::string item(reinterpret_cast<const char*>(child->name.data()), child->name.size() * 2);
        item += child->type == STGTY_STREAM ? "|s|" : "|d|";
        item.append(child->data.begin(), child->data.end());
        item += "{" + canonical(*child) + "}";
        children.push_back(std::move(item));
    }
    std::sort(children.begin(), children.end());
    std::string out;
    for (const auto& child : children) out += std::to_string(child.size()) + ":" + child;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::shared_ptr<pf::CfNode> root;
    if (FAILED(pf::cfReadFile(data, size, root))) return 0;
    std::vector<uint8_t> written;
    const bool ok = pf::cfWriteFile(*root, [&](const uint8_t* p, size_t n) {
        written.insert(written.end(), p, p + n);
        return true;
    });
    if (!ok) __builtin_trap();
    std::shared_ptr<pf::CfNode> again;
    if (pf::cfReadFile(written.data(), written.size(), again) != S_OK) __builtin_trap();
    if (canonical(*again) != canonical(*root)) __builtin_trap();
    return 0;
}
