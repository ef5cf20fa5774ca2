/*
 * The --print action (print_action.h).
 */
#include "host/program/print_action.h"

#include <memory>

#include "host/program/described_object.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "platform/profile.h"
#include "tabulaform.h"
#include "tf_print.h"
#include "tf_requests.h"

namespace tabulaform {
namespace {

constexpr char16_t kPdfPrinter[] = u"Tabulaform PDF";


} // namespace

void installPdfPrinter() {
    for (const auto& device : pfProfileSection(u"devices"))
        if (device.first == kPdfPrinter) return;
    auto shared = std::make_shared<PFProfileReader>();
    *shared = pfSetProfileReader({});
    pfSetProfileReader([shared](const char16_t* section) {
        auto entries = *shared ? (*shared)(section) : std::vector<std::pair<std::u16string, std::u16string>>{};
        const std::u16string name(section ? section : u"");
        if (_wcsicmp(name.c_str(), u"devices") == 0) {
            entries.emplace_back(kPdfPrinter, u"pdf,FILE:");
        } else if (_wcsicmp(name.c_str(), u"windows") == 0) {
            std::erase_if(entries, [](const auto& e) { return _wcsicmp(e.first.c_str(), u"device") == 0; });
            entries.emplace_back(u"device", std::u16string(kPdfPrinter) + u",pdf,FILE:");
        }
        return entries;
    });
}

std::u16string modifyKeepingState(HostSession& session, const std::u16string& request) {
    const std::u16string modified = describedText(session, u"tabulaform.syntax.modified");
    char16_t* error = tfModify(session.window, request.c_str());
    std::u16string message = error ? std::u16string(error) : std::u16string();
    if (error) tfStgFree(session.window, error);
    if (modified == u"yes" || modified == u"no") {
        const std::u16string restore = u"tabulaform.syntax.modified=" + modified;
        if (char16_t* again = tfModify(session.window, restore.c_str())) tfStgFree(session.window, again);
    }
    return message;
}

ActionOutcome printAction(HostSession& session, const std::vector<std::string>& args) {
    installPdfPrinter();
    const std::u16string file = zvshrUtf8ToUtf16(args[0]);
    const std::u16string error = modifyKeepingState(session, u"tabulaform.print.filename=" + zvshrLexQuoted(file));
    if (!error.empty()) return {false, 0, error};
    if (tfPrintObject(session.record, 0, nullptr) != 0) {
        const std::u16string printer = describedText(session, u"tabulaform.print.printername");
        if (!printer.empty() && printer != u"?")
            return {false, 0, u"--print: the report was not printed on \"" + printer + u"\""};
        return {false, 0, u"--print: the report was not printed"};
    }
    return {};
}

} // namespace tabulaform
