/*
 * Database actions of the host program (see db_actions.h). The connection's text
 * is never printed: a failed connect shows only the database's message, which the
 * interface keeps free of passwords.
 */
#include "host/program/db_actions.h"

#include "host/db/dbi.h"
#include "host/program/typed_value.h"
#include "host/shr/wstr.h"
#include "tf_retrieve.h"

namespace tabulaform {
namespace {

ActionOutcome failed(const std::u16string& text, bool usage = false) {
    ActionOutcome o;
    o.ok = false;
    o.message = text;
    o.usageError = usage;
    return o;
}

} // namespace

ActionOutcome dbAction(HostSession& session, const std::vector<std::string>& args) {
    if (session.transaction != nullptr) return failed(u"--db: a database is already connected", true);
    std::u16string spec = zvshrUtf8ToUtf16(args[0]);
    ZVDbiTransaction* t = zvshrDbiCreateTransactionFromSpec(nullptr, spec.c_str());
    if (t->errorCode != 0 || zvshrDbiConnect(t) != 0) {
        std::u16string text = u"--db: " + std::u16string(t->errorText);
        zvshrDbiFreeStatement(t);
        return failed(text);
    }
    session.transaction = t;
    tfSetTrans(session.record, t);
    return ActionOutcome{};
}

ActionOutcome retrieveAction(HostSession& session, const std::vector<std::string>& args) {
    int32_t declared = tfGetArgumentCount(session.record);
    if (int32_t(args.size()) > declared)
        return failed(zvshrUtf8ToUtf16("--retrieve: the definition declares " + std::to_string(declared) +
                                       " arguments, " + std::to_string(args.size()) + " given"),
                      true);
    std::vector<TypedValue> values(args.size());
    std::vector<TFRetrieveArgument> items(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        int32_t type = tfGetArgumentType(session.record, int32_t(i) + 1);
        if (!readTypedValue(args[i], type, values[i]))
            return failed(zvshrUtf8ToUtf16("--retrieve: '" + args[i] + "' is not a value of argument " +
                                           std::to_string(i + 1)),
                          true);
        items[i] = {type, values[i].isNull ? nullptr : values[i].data()};
    }
    TFRetrieveArgBlock block{uint16_t(items.size()), items.data()};
    int32_t rows = tfDoRetrieve(session.record, 1, items.empty() ? nullptr : &block);
    ActionOutcome o;
    o.ok = rows >= 0;
    o.answer = rows;
    return o;
}

} // namespace tabulaform
