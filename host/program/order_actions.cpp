/*
 * Sort and filter actions of the host program (see order_actions.h), through the
 * control's messages: 0x51D sets the sort specification and 0x51C sorts, 0x51F sets
 * the filter and 0x51E applies it. A filter that does not compile has had its message
 * shown by the engine; the action then answers only the engine's -1.
 */
#include "host/program/order_actions.h"

#include "host/shr/wstr.h"
#include "tf_window.h"

namespace tabulaform {
namespace {

constexpr uint32_t kMsgSort = 0x51C;
constexpr uint32_t kMsgSetSort = 0x51D;
constexpr uint32_t kMsgFilter = 0x51E;
constexpr uint32_t kMsgSetFilter = 0x51F;

intptr_t send(HostSession& session, uint32_t message, const std::u16string* text = nullptr) {
    return tfSendMessage(session.window, message, 0, text ? reinterpret_cast<intptr_t>(text->c_str()) : 0);
}

} // namespace

ActionOutcome sortAction(HostSession& session, const std::vector<std::string>& args) {
    ActionOutcome o;
    const std::u16string spec = zvshrUtf8ToUtf16(args[0]);
    if (int16_t(send(session, kMsgSetSort, &spec)) != 1) {
        o.ok = false;
        o.message = zvshrUtf8ToUtf16("--sort: '" + args[0] + "' is not a sort specification");
        return o;
    }
    o.answer = long(send(session, kMsgSort));
    return o;
}

ActionOutcome filterAction(HostSession& session, const std::vector<std::string>& args) {
    ActionOutcome o;
    const std::u16string expression = zvshrUtf8ToUtf16(args[0]);
    const long set = long(send(session, kMsgSetFilter, &expression));
    if (set != 0) {
        o.ok = false;
        o.answer = set;
        return o;
    }
    o.answer = long(send(session, kMsgFilter));
    return o;
}

} // namespace tabulaform
