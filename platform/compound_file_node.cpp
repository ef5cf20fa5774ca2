/*
 * The nodes of a compound file's tree in memory (see compound_file.h).
 */
#include "platform/compound_file.h"

namespace pf {

CfNode::~CfNode() {
    // Children still held elsewhere (by an object on them) keep their subtrees.
    std::vector<std::shared_ptr<CfNode>> pending = std::move(children);
    while (!pending.empty()) {
        std::shared_ptr<CfNode> node = std::move(pending.back());
        pending.pop_back();
        if (node.use_count() != 1) continue;
        for (auto& child : node->children) pending.push_back(std::move(child));
        node->children.clear();
    }
}

}  // namespace pf
