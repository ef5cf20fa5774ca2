/*
 * Database actions of the host program (see db_actions.h), through the engine's
 * exports on the report's control window. The connection's text is never printed: a
 * failed connect shows only the database's message, which the interface keeps free
 * of passwords.
 */
#include "host/program/db_actions.h"

#include "host/program/action_args.h"

#include "host/db/dbi.h"
#include "host/program/typed_value.h"
#include "host/shr/wstr.h"
#include "tabulaform.h"
#include "tf_database.h"
#include "tf_requests.h"
#include "tf_retrieve.h"

namespace tabulaform {
namespace {

// The type code of an argument type word of the Describe answer.
int32_t argumentType(std::u16string word) {
    if (word.size() > 4 && word.compare(word.size() - 4, 4, u"list") == 0) word.resize(word.size() - 4);
    if (word == u"number") return 2;
    if (word == u"datetime") return 3;
    if (word == u"date") return 4;
    if (word == u"time") return 5;
    if (word == u"decimal") return 10;
    return 1;
}

// The types of the retrieval arguments the definition declares, as the report's
// Describe of "tabulaform.table.arguments" lists them (a line "name<TAB>type" each).
std::vector<int32_t> declaredArguments(HWND__* window) {
    std::vector<int32_t> types;
    char16_t* answer = tfDescribe(window, u"tabulaform.table.arguments");
    if (!answer) return types;
    std::u16string text(answer);
    tfStgFree(window, answer);
    if (text.empty() || text == u"!") return types;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(u'\n', start);
        std::u16string line = text.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
        size_t tab = line.find(u'\t');
        types.push_back(argumentType(tab == std::u16string::npos ? u"" : line.substr(tab + 1)));
        if (end == std::u16string::npos) break;
        start = end + 1;
    }
    return types;
}

} // namespace

ActionOutcome dbAction(HostSession& session, const std::vector<std::string>& args) {
    if (session.transaction != nullptr) return failedAction(u"--db: a database is already connected", true);
    std::u16string spec = zvshrUtf8ToUtf16(args[0]);
    ZVDbiTransaction* t = zvshrDbiCreateTransactionFromSpec(nullptr, spec.c_str());
    if (t->errorCode != 0 || zvshrDbiConnect(t) != 0) {
        std::u16string text = u"--db: " + std::u16string(t->errorText);
        zvshrDbiFreeStatement(t);
        return failedAction(text);
    }
    session.transaction = t;
    tfSetTrans(session.window, t);
    return ActionOutcome{};
}

ActionOutcome retrieveAction(HostSession& session, const std::vector<std::string>& args) {
    const std::vector<int32_t> declared = declaredArguments(session.window);
    if (args.size() > declared.size())
        return failedAction(zvshrUtf8ToUtf16("--retrieve: the definition declares " + std::to_string(declared.size()) +
                                       " arguments, " + std::to_string(args.size()) + " given"),
                      true);
    std::vector<TypedValue> values(args.size());
    std::vector<TFRetrieveArgument> items(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        if (!readTypedValue(args[i], declared[i], values[i]))
            return failedAction(zvshrUtf8ToUtf16("--retrieve: '" + args[i] + "' is not a value of argument " +
                                           std::to_string(i + 1)),
                          true);
        items[i] = {declared[i], values[i].isNull ? nullptr : values[i].data()};
    }
    TFRetrieveArgBlock block{uint16_t(items.size()), items.data()};
    const int32_t rows = tfRetrieve(session.window, items.empty() ? nullptr : &block, 1);
    ActionOutcome o;
    o.ok = rows >= 0;
    o.answer = rows;
    return o;
}

} // namespace tabulaform
