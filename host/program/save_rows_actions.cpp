/*
 * The save-as and import actions of the host program (see save_rows_actions.h).
 */
#include "host/program/save_rows_actions.h"

#include "host/program/action_args.h"
#include "host/program/xhtml_save_action.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

#include "host/shr/wstr.h"
#include "tf_save_rows.h"

namespace tabulaform {
namespace {

// Turns the words of a command line into one engine call, and the engine's answer into an outcome.
// A save branches on its first word: "layout" and "xhtml" go to routines of their own, and other
// words become a type code sent in a request with the path. An import finds its type in a second
// table and puts a negative answer into words, while a save hands the number on. Callers must pass
// at least two arguments, because both actions read args[0] and args[1].
constexpr int32_t kEncodingUtf8 = 4;

const std::pair<const char*, int32_t> kSaveTypes[] = {
    {"excel", 1},   {"text", 2},       {"csv", 3},    {"sylk", 4},    {"wks", 5},     {"wk1", 6},
    {"dif", 7},     {"dbase2", 8},     {"dbase3", 9}, {"sql", 10},    {"clipboard", 11}, {"tlr", 12},
    {"wmf", 13},    {"htmltable", 14}, {"excel5", 15}, {"html", 16},  {"xml", 17},    {"xslfo", 18},
    {"pdf", 19},    {"excel8", 20},    {"emf", 21},
};

const std::pair<const char*, int32_t> kImportTypes[] = {
    {"text", 0x0108}, {"csv", 0x0808}, {"dbase", 0x0208}, {"xml", 0x0408},
};

// A save type by name or code (-21 to 21, 999); false for another word.
bool saveType(const std::string& word, int32_t* type) {
    // Names match in exact case: "CSV" finds nothing here and then fails as a number too.
    for (const auto& [name, code] : kSaveTypes)
        if (word == name) return *type = code, true;
    int32_t code = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), code);
    // The whole word must be the number: "3x" stops at the x, and "+3" fails because from_chars
    // takes no plus sign.
    if (error != std::errc() || end != word.data() + word.size()) return false;
    if (code != 999 && (code < -21 || code > 21)) return false;
    *type = code;
    return true;
}

// What went wrong in an import that answered `answer`, in words about the file.
std::string importFailure(int32_t answer, const std::string& file) {
    switch (answer) {
    case -1: return file + " holds no row to import";
    case -2:
    case -5: return file + " cannot be opened";
    case -3: return "the import of " + file + " has no rows or fields to read";
    case -4: return "the import of " + file + " stopped at a value that does not convert";
    case -7: return file + " is damaged: its header or a record is cut short";
    case -10: return file + " is no dBase file: its version byte is not that of dBase II or III";
    case -11: return file + " holds no XML data that can be read";
    case -12: return "the XML import template does not match " + file;
    case -13: return "a crosstab report takes no imported rows";
    case -15: return file + " is too large to be read";
    // An answer without words of its own keeps its number in the message, so that it can still be
    // told apart.
    default: return file + " could not be imported (" + std::to_string(answer) + ")";
    }
}

// Zero and above count as success. No message is set here, so a failed save is known by its number
// alone.
ActionOutcome answerOutcome(int32_t answer) {
    ActionOutcome o;
    o.answer = answer;
    o.ok = answer >= 0;
    return o;
}

} // namespace

ActionOutcome saveAsAction(HostSession& session, const std::vector<std::string>& args) {
    if (args[0] == "layout") {
        // The report as laid out: tab after every field, no quote, CR LF.
        if (args.size() > 2) return failedAction("--save-as: layout takes no HEADINGS", true);
        const std::u16string path = zvshrUtf8ToUtf16(args[1]);
        return answerOutcome(tfSaveAsText(session.window, path.c_str(), u"\t", nullptr, u"\r\n", 0, kEncodingUtf8));
    }
    if (args[0] == "xhtml") {
        if (args.size() > 2) return failedAction("--save-as: xhtml takes no HEADINGS", true);
        return saveAsXhtml(session, args[1]);
    }
    int32_t type = 0;
    if (!saveType(args[0], &type)) return failedAction("--save-as: " + args[0] + " is no save type", true);
    // A missing HEADINGS counts as "yes": "csv" gives 3 and is sent as -3, while "csv" with "no"
    // stays 3. A code typed as negative is sent as it stands.
    const std::string headings = args.size() > 2 ? args[2] : "yes";
    if (headings != "yes" && headings != "no") return failedAction("--save-as: HEADINGS is yes or no", true);
    // A named type or a positive code asks for headings by its negative code.
    if (headings == "yes" && type > 0 && type != 999) type = -type;
    const std::u16string path = zvshrUtf8ToUtf16(args[1]);
    TFSaveAsRequest request{};
    // The length counts UTF-16 units, and ">=" keeps one unit free: the copy below writes no
    // terminator and relies on the zeros of request{}.
    if (path.size() >= std::size(request.fileName)) return failedAction("--save-as: the file name is too long");
    std::copy(path.begin(), path.end(), request.fileName);
    request.type = type;
    request.encoding = kEncodingUtf8;
    return answerOutcome(tfSaveAs(session.window, &request));
}

ActionOutcome importAction(HostSession& session, const std::vector<std::string>& args) {
    const auto* found = std::find_if(std::begin(kImportTypes), std::end(kImportTypes),
                                     [&](const auto& entry) { return args[0] == entry.first; });
    if (found == std::end(kImportTypes)) return failedAction("--import: " + args[0] + " is no import type", true);
    const std::u16string path = zvshrUtf8ToUtf16(args[1]);
    // The request points into path, which must therefore outlive the import call.
    const TFImportRequest request{path.c_str(), found->second};
    const int32_t answer = tfImportFile(session.record, 0, &request);
    if (answer < 0) return failedAction("--import: " + importFailure(answer, args[1]));
    // A zero or positive answer is not passed on; the outcome keeps its defaults.
    return {};
}

} // namespace tabulaform
