/*
 * Sort and filter actions of the host program (see order_actions.h), through the
 * engine's exported window-less operations. A filter that does not compile has had
 * its message shown by the engine; the action then answers only the engine's -1.
 */
#include "host/program/order_actions.h"

#include "host/shr/wstr.h"
#include "tf_datastore_order.h"

namespace tabulaform {

ActionOutcome sortAction(HostSession& session, const std::vector<std::string>& args) {
    ActionOutcome o;
    std::u16string spec = zvshrUtf8ToUtf16(args[0]);
    if (DS_SetSort(session.record, spec.c_str()) != 1) {
        o.ok = false;
        o.message = zvshrUtf8ToUtf16("--sort: '" + args[0] + "' is not a sort specification");
        return o;
    }
    o.answer = DS_Sort(session.record);
    return o;
}

ActionOutcome filterAction(HostSession& session, const std::vector<std::string>& args) {
    ActionOutcome o;
    std::u16string expression = zvshrUtf8ToUtf16(args[0]);
    int32_t set = DS_SetFilter(session.record, expression.c_str());
    if (set != 0) {
        o.ok = false;
        o.answer = set;
        return o;
    }
    o.answer = DS_Filter(session.record);
    return o;
}

} // namespace tabulaform
