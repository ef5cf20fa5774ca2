/*
 * The graph table's actions of the host program (see graph_call_actions.h): one slot
 * of the table the host gets from CreateGraphFunctions run on the report's record,
 * its parameters read from the words by their types, its result and out values
 * printed; and the save of one graph's data (or the graph alone as a PDF) through
 * slot 27.
 */
#include "host/program/graph_call_actions.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cctype>
#include <memory>
#include <vector>
#include <ostream>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "host/program/action_args.h"
#include "host/program/console_text.h"
#include "host/shr/datetime.h"
#include "host/shr/export_text.h"
#include "host/shr/wstr.h"
#include "tf_graph_functions.h"

namespace tabulaform {
namespace {

// Turns words of a command line into a typed call through the graph function table. A templated
// caller deduces the parameter types from the member's own signature, so the slot list, the
// parsing and the printing need no per-slot code. A word picks an entry, the entry's runner fills
// one Parameter per slot parameter, calls the slot and collects what it wrote, and the action
// prints that or turns it into a failure. Each action makes its own table and releases it on
// return. This byte fills the out values before the call and is compared with them afterwards.
constexpr unsigned char kUnwritten = 0xA5;

std::u16string ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::u16string numberText(double value) {
    char text[ZV_EXPORT_TEXT_CHARS];
    return std::u16string(text, zvshrExportNumberChars(value, text));
}

// Succeeds only when the entire word is one number in range: "27" is read, while "27x", "+27", "
// 27" and the empty word are refused.
template <class Number>
bool readWhole(const std::string& word, Number& out) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    return error == std::errc() && end == word.data() + word.size();
}

// One parameter after the graph's name: an input read from the next word, or an
// out value the slot writes (pre-set to a pattern, so that one left alone shows).
template <class T>
struct Parameter {
    // A pointer to something writable is an out value; const char16_t* and const void* point to
    // const and so count as inputs. For int32_t* the held value is an int32_t, for char16_t** it
    // is a char16_t*.
    static constexpr bool out = std::is_pointer_v<T> && !std::is_const_v<std::remove_pointer_t<T>>;
    using Held = std::conditional_t<out, std::remove_pointer_t<T>, std::decay_t<T>>;
    Held held{};
    std::u16string text;   // a text input
    TFDateTime date{};     // a date input

    Parameter() {
        // The fill covers the whole object with any padding, because shown() compares all of its
        // bytes.
        if constexpr (out) std::memset(static_cast<void*>(&held), kUnwritten, sizeof held);
    }
    // False means the word does not fit the type. A text always fits, even an empty one, and a
    // date has to parse as a date alone. The integer types go through readWhole.
    bool read(const std::string& word) {
        if constexpr (std::is_same_v<T, const char16_t*>) {
            text = zvshrUtf8ToUtf16(word);
            return true;
        } else if constexpr (std::is_same_v<T, const void*>) {
            return zvshrParseDateTime(&date, ascii(word).c_str(), ZV_DATETIME_KIND_DATE) == ZV_DATETIME_OK;
        } else if constexpr (std::is_same_v<T, double>) {
            char* end = nullptr;
            held = std::strtod(word.c_str(), &end);
            // The pointer test refuses trailing characters as in "1.5x"; the finite test refuses
            // "inf", "nan" and an overflow such as "1e999", which strtod itself accepts.
            return !word.empty() && end && *end == 0 && std::isfinite(held);
        } else {
            return readWhole(word, held);
        }
    }
    // The pointers returned here lead into this object, so it must stay in place until the slot
    // has returned and shown() has been called.
    T argument() {
        if constexpr (out) return &held;
        else if constexpr (std::is_same_v<T, const char16_t*>) return text.c_str();
        else if constexpr (std::is_same_v<T, const void*>) return &date;
        else return held;
    }
    std::u16string shown() const {
        Held pattern;
        std::memset(static_cast<void*>(&pattern), kUnwritten, sizeof pattern);
        // This test must precede the text branch: a pointer left alone is not null, and following
        // it would read a wild address. An untouched int32_t holds 0xA5A5A5A5 and prints as a
        // dash, not as -1515870811.
        if (std::memcmp(&pattern, &held, sizeof held) == 0) return u"-";
        if constexpr (std::is_same_v<Held, intptr_t> || std::is_same_v<Held, char16_t*>) {
            // The texts the table hands out (a category's or series' name, an item's text).
            const auto* t = reinterpret_cast<const char16_t*>(held);
            return t ? std::u16string(t) : u"";
        } else if constexpr (std::is_same_v<Held, double>) {
            return numberText(held);
        } else if constexpr (std::is_same_v<Held, TFDateTime>) {
            char chars[ZV_EXPORT_TEXT_CHARS];
            return std::u16string(chars, zvshrExportDateTimeChars(&held, 3, chars));
        } else {
            return ascii(std::to_string(held));
        }
    }
};

// When usage is set the slot was never called and why holds the reason; otherwise answer is the
// slot's return value, with zero taken as failure by graphCallAction.
struct SlotRun {
    int32_t answer = 0;
    std::u16string result;         // the last out value
    std::vector<std::u16string> outs;   // the others, in order
    bool usage = false;
    std::string why;
};

// Any signature that the specialization below does not match lands here, and addEntry then leaves
// the slot out of the list.
template <class Slot>
struct SlotCaller {
    static constexpr bool callable = false;   // slot 0, which releases the table
};

// Matches slots that return int32_t and begin with table, record and graph name; P is what
// remains, one Parameter each.
template <class... P>
struct SlotCaller<int32_t (*)(TFGr*, TFReportRecord*, TFGraphName, P...)> {
    static constexpr bool callable = true;
    // Reads every input before calling, so a wrong word never reaches the slot. The comma folds
    // run left to right, which keeps words and parameters in step: for (int32_t, int32_t*, const
    // char16_t*) the first word goes to the number, the second to the text, and the out value
    // takes none.
    static SlotRun run(int32_t (*slot)(TFGr*, TFReportRecord*, TFGraphName, P...), TFGr* table,
                       TFReportRecord* record, const char16_t* name, const std::vector<std::string>& words) {
        SlotRun run;
        std::tuple<Parameter<P>...> parameters;
        size_t next = 0;
        auto readOne = [&](auto& parameter) {
            if constexpr (!std::remove_reference_t<decltype(parameter)>::out) {
                // Keeps the first error as the reason when later parameters would fail too.
                if (run.usage) return;
                if (next >= words.size()) {
                    run.usage = true, run.why = "too few arguments for the slot";
                } else if (!parameter.read(words[next])) {
                    run.usage = true, run.why = words[next] + " is not a value of the slot's parameter";
                }
                ++next;
            }
        };
        std::apply([&](auto&... p) { (readOne(p), ...); }, parameters);
        if (!run.usage && next < words.size()) run.usage = true, run.why = "too many arguments for the slot";
        if (run.usage) return run;
        run.answer = std::apply([&](auto&... p) { return slot(table, record, name, p.argument()...); }, parameters);
        std::vector<std::u16string> shown;
        auto showOne = [&](auto& parameter) {
            if constexpr (std::remove_reference_t<decltype(parameter)>::out) shown.push_back(parameter.shown());
        };
        std::apply([&](auto&... p) { (showOne(p), ...); }, parameters);
        // The last out parameter is the slot's result, so a slot called this way needs at least
        // one; back() on an empty vector is undefined.
        run.result = shown.back();
        shown.pop_back();
        run.outs = std::move(shown);
        return run;
    }
};

using Runner = SlotRun (*)(TFGr*, TFReportRecord*, const char16_t*, const std::vector<std::string>&);

struct SlotEntry {
    int number;
    const char* name;
    Runner run;
};

// Naming the member as a template argument lets the lambda capture nothing, and only such a lambda
// converts to the plain Runner pointer. The function itself is fetched from the table at each
// call.
template <auto Member>
void addEntry(std::vector<SlotEntry>& entries, int number, const char* name) {
    using Slot = std::remove_cvref_t<decltype(std::declval<IZV_TF_GraphFunctionTable>().*Member)>;
    if constexpr (SlotCaller<Slot>::callable)
        entries.push_back({number, name,
                           [](TFGr* t, TFReportRecord* r, const char16_t* n, const std::vector<std::string>& w) {
                               return SlotCaller<Slot>::run(t->table->*Member, t, r, n, w);
                           }});
}

// Built once, on first use, and shared by later lookups.
const std::vector<SlotEntry>& slotEntries() {
    static const std::vector<SlotEntry> entries = [] {
        std::vector<SlotEntry> all;
// The macro uses only the slot's number and name; the types come from the table member itself.
#define TF_GRAPH_CALL_ENTRY(slot, name, result, parameters) \
    addEntry<&IZV_TF_GraphFunctionTable::name>(all, slot, #name);
        TF_GRAPH_SLOTS(TF_GRAPH_CALL_ENTRY)
#undef TF_GRAPH_CALL_ENTRY
        return all;
    }();
    return entries;
}

bool sameWord(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    // tolower is undefined for negative values, hence the casts for characters above 127.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The entry a word names: by the slot's name in any case, or by its number.
const SlotEntry* slotOf(const std::string& word) {
    int number = 0;
    const bool numbered = readWhole(word, number);
    // The first match wins. A word that is not wholly a number can still match by name.
    for (const SlotEntry& entry : slotEntries())
        if ((numbered && entry.number == number) || sameWord(word, entry.name)) return &entry;
    return nullptr;
}

// The table is released through its own function, not with delete.
struct TableRelease {
    void operator()(TFGr* table) const {
        if (table) table->table->Release(table);
    }
};

// Null when no table was handed out; both actions test for that.
std::unique_ptr<TFGr, TableRelease> graphTable() {
    TFGr* table = nullptr;
    CreateGraphFunctions(&table);
    return std::unique_ptr<TFGr, TableRelease>(table);
}

// Words must match exactly, in lower case. A type without a word here can still be given as its
// number.
const std::pair<const char*, int32_t> kSaveTypes[] = {
    {"excel", 1}, {"text", 2},    {"csv", 3},    {"sylk", 4}, {"wks", 5},     {"wk1", 6},    {"dif", 7},
    {"dbase2", 8}, {"dbase3", 9}, {"sql", 10},   {"excel5", 15}, {"xml", 17}, {"pdf", 19},  {"excel8", 20},
};

const std::pair<const char*, int32_t> kEncodings[] = {
    {"ansi", 2}, {"utf8", 4}, {"utf16le", 8}, {"utf16be", 9},
};

// Leaves code untouched when nothing matches, so a default set by the caller survives.
template <size_t N>
bool wordCode(const std::pair<const char*, int32_t> (&table)[N], const std::string& word, int32_t& code) {
    for (const auto& [name, value] : table)
        if (word == name) return code = value, true;
    return false;
}

}  // namespace

// Takes the graph's name, the slot and then the slot's own words; args must hold at least the
// first two.
ActionOutcome graphCallAction(HostSession& session, const std::vector<std::string>& args) {
    const SlotEntry* entry = slotOf(args[1]);
    if (!entry) return failedAction("--graph-call: " + args[1] + " names no slot of the graph table", true);
    auto table = graphTable();
    if (!table) return failedAction("--graph-call: the graph table cannot be made");
    const std::u16string name = zvshrUtf8ToUtf16(args[0]);
    const std::vector<std::string> words(args.begin() + 2, args.end());
    const SlotRun run = entry->run(table.get(), session.record, name.c_str(), words);
    if (run.usage) return failedAction("--graph-call: " + run.why, true);
    // On failure the result value becomes the message and the other out values are dropped.
    if (run.answer == 0) {
        ActionOutcome failed;
        failed.ok = false;
        failed.message = u"--graph-call: " + run.result;
        return failed;
    }
    // The result leads although its parameter comes last: out values A, B and R print as R, A, B
    // with tabs between.
    std::u16string line = run.result;
    for (const std::u16string& out : run.outs) line += u"\t" + out;
    writeLine(session.out, line);
    return ActionOutcome{};
}

// Expects graph, type and file, then optionally headings and encoding, which default to "yes" and
// UTF-8. Everything is checked before the table is made, so a wrong word saves nothing.
ActionOutcome graphSaveAsAction(HostSession& session, const std::vector<std::string>& args) {
    int32_t type = 0;
    if (!wordCode(kSaveTypes, args[1], type) && !readWhole(args[1], type))
        return failedAction("--graph-save-as: " + args[1] + " is no save type", true);
    const std::string headings = args.size() > 3 ? args[3] : "yes";
    if (headings != "yes" && headings != "no")
        return failedAction("--graph-save-as: HEADINGS is yes or no, not " + headings, true);
    int32_t encoding = 4;
    if (args.size() > 4 && !wordCode(kEncodings, args[4], encoding))
        return failedAction("--graph-save-as: " + args[4] + " is no encoding", true);
    auto table = graphTable();
    if (!table) return failedAction("--graph-save-as: the graph table cannot be made");
    const std::u16string name = zvshrUtf8ToUtf16(args[0]);
    const std::u16string file = zvshrUtf8ToUtf16(args[2]);
    int32_t result = 0;
    const int32_t answer = table->table->SaveAs(table.get(), session.record, name.c_str(), file.c_str(), type,
                                                headings == "yes" ? 1 : 0, encoding, &result);
    // Both a zero answer and a negative result count as failure. The message carries the result in
    // the first case and -1 in the second.
    if (answer == 0 || result < 0) {
        ActionOutcome failed;
        failed.ok = false;
        failed.message = u"--graph-save-as: " + ascii(std::to_string(answer == 0 ? result : -1));
        return failed;
    }
    return ActionOutcome{};
}

}  // namespace tabulaform
