/*
 * The template expander (see template_expander.h). A template is parsed once into a
 * flat program per section: literal runs pointing into the template, placeholders,
 * and conditions that skip to the end of their block when the arguments say no.
 * Expanding a section then runs its program without looking at the text again.
 */
#include "host/shr/template_expander.h"

#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

// Turns template text into a cached list of ops and replays it for each expansion. Both Expander
// methods get an index through indexOf, which looks the address up in a process-wide cache and
// parses on a miss; run then walks a section's ops and asks the arguments for conditions and
// values. Ops and section names refer to the caller's template, so the text must stay in place and
// unchanged while its index is in use. Indexes are shared pointers, so replacing a cache entry
// leaves a running expansion its own. Without an argument object, conditions fail and placeholders
// give nothing.
int32_t ZVTemplateArgs::GetCondition(const char16_t*) { return 0; }
const char16_t* ZVTemplateArgs::GetArgument(char16_t) { return nullptr; }

namespace {

enum class OpKind : uint8_t { Text, Argument, Condition };

struct Op {
    OpKind kind;
    char16_t code;          // Argument
    uint32_t offset;        // Text: first unit; Condition: the name
    // For a condition this is an index into the ops of the whole template, not a distance; it is 0
    // until close() fills it in.
    uint32_t length;        // Text: unit count; Condition: the op after the block
};

struct Section {
    std::u16string_view name;
    // A half-open range: `end` is the first op after the section.
    uint32_t first, end;    // ops
};

struct TemplateIndex {
    uint64_t fingerprint = 0;
    std::vector<Op> ops;
    std::vector<Section> sections;
    std::unordered_map<std::u16string_view, uint32_t> byName;   // first section of a name
};

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool isLineEnd(char16_t c) { return c == u'\r' || c == u'\n'; }
bool isNameChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// A hash of the template's first units: an address given back to the allocator and
// taken by another template is told apart in the common case.
uint64_t fingerprintOf(const char16_t* t) {
    uint64_t h = 1469598103934665603ull;
    // Texts that agree in their first 64 units get the same number, so this check does not replace
    // zvshrTemplateForget.
    for (int i = 0; i < 64 && t[i]; ++i) h = (h ^ t[i]) * 1099511628211ull;
    return h;
}

class Parser {
public:
    Parser(const char16_t* t, TemplateIndex& index) : t_(t), index_(index) {}

    void Run() {
        size_t p = 0;
        while (t_[p]) {
            size_t q = p;
            while (isBlank(t_[q])) ++q;
            // The blank after "#s" is required, so a line starting with "#script" opens nothing
            // and is skipped like a comment.
            if (startsWith(q, u"#s") && isBlank(t_[q + 2])) p = ParseSection(q + 2);
            else p = nextLine(p);
        }
    }

private:
    bool startsWith(size_t at, std::u16string_view word) const {
        for (size_t i = 0; i < word.size(); ++i)
            if (t_[at + i] != word[i]) return false;   // stops at the terminator, which matches no word unit
        return true;
    }
    // The directive word at `at` stands alone: no letter or digit follows it.
    bool directive(size_t at, std::u16string_view word) const {
        // The order matters: only after a match is the unit behind the word known to lie in the
        // text or on its terminator.
        return startsWith(at, word) && !isNameChar(t_[at + word.size()]);
    }
    size_t nextLine(size_t p) const {
        while (t_[p] && t_[p] != u'\n') ++p;
        // At the end of the text this stays on the terminator, so the callers' loops stop there.
        return t_[p] ? p + 1 : p;
    }
    void text(size_t from, size_t to) {
        if (to > from) index_.ops.push_back({OpKind::Text, 0, uint32_t(from), uint32_t(to - from)});
    }
    uint32_t condition(size_t name) {
        index_.ops.push_back({OpKind::Condition, 0, uint32_t(name), 0});
        return uint32_t(index_.ops.size() - 1);
    }
    // Makes the open condition jump to the next op to be written, then marks the block closed; -1
    // means none is open. A condition at op 3 followed by two ops gets 6. Callers write the
    // pending literal run first, or its text would land behind the block.
    void close(int64_t& open) {
        if (open < 0) return;
        index_.ops[size_t(open)].length = uint32_t(index_.ops.size());
        open = -1;
    }

    // After "#s": the name, the body up to "#es"; answers where parsing goes on.
    size_t ParseSection(size_t p) {
        while (isBlank(t_[p])) ++p;
        const size_t nameStart = p;
        while (t_[p] && !isBlank(t_[p]) && !isLineEnd(t_[p])) ++p;
        const std::u16string_view name(t_ + nameStart, p - nameStart);
        size_t body;
        if (isBlank(t_[p])) {
            size_t q = p;
            while (isBlank(t_[q])) ++q;
            // Only one blank is taken after the name: "#s A  x" gives a body starting with " x".
            // If nothing but blanks follows the name, the body starts on the next line.
            body = isLineEnd(t_[q]) || !t_[q] ? nextLine(q) : p + 1;
        } else {
            body = nextLine(p);
        }
        const uint32_t first = uint32_t(index_.ops.size());
        const size_t after = ParseBody(body);
        index_.sections.push_back({name, first, uint32_t(index_.ops.size())});
        // emplace keeps an existing entry, so of two sections with one name ExpandSection finds
        // the first, while Expand runs both. A section without a name is reached by Expand alone.
        if (!name.empty()) index_.byName.emplace(name, uint32_t(index_.sections.size() - 1));
        return after;
    }

    size_t ParseBody(size_t p) {
        // Separate variables let an "#if" block lie inside an "#ifdef" block. Each holds the op
        // index of its open condition, in a signed 64-bit type so that -1 stays apart from every
        // 32-bit index.
        int64_t openIfdef = -1, openIf = -1;
        size_t run = p;          // start of the literal run not yet written
        bool lineStart = true;
        while (t_[p]) {
            if (lineStart) {
                lineStart = false;
                size_t q = p;
                while (isBlank(t_[q])) ++q;
                if (directive(q, u"#ifdef") && isBlank(t_[q + 6])) {
                    // The run ends at the start of the line, not at the "#", so the directive's
                    // indentation is dropped with it.
                    text(run, p);
                    close(openIfdef);
                    size_t name = q + 6;
                    while (isBlank(t_[name])) ++name;
                    openIfdef = condition(name);
                    p = run = nextLine(q);
                    lineStart = true;
                    continue;
                }
                if (directive(q, u"#endif")) {
                    text(run, p);
                    // An "#if" still open ends here too, so its jump cannot reach past the
                    // "#ifdef" block around it.
                    close(openIf);
                    close(openIfdef);
                    p = run = nextLine(q);
                    lineStart = true;
                    continue;
                }
            }
            const char16_t c = t_[p];
            if (c == u'\n') {
                ++p;
                lineStart = true;
                continue;
            }
            // A "$" that is the template's last character has nothing after it and stays literal
            // text.
            if (c == u'$' && t_[p + 1]) {
                text(run, p);
                const char16_t code = t_[p + 1];
                // The escaped character is written as a one-unit run of the template itself, so
                // "$$" and "$#" need no op kind of their own.
                if (code == u'$' || code == u'#') text(p + 1, p + 2);
                else index_.ops.push_back({OpKind::Argument, code, 0, 0});
                p = run = p + 2;
                continue;
            }
            if (c == u'#') {
                // Unlike "#endif", this is recognised anywhere in a line; text before it on the
                // line still belongs to the section.
                if (directive(p, u"#es")) {
                    text(run, p);
                    close(openIf);
                    close(openIfdef);
                    return nextLine(p);
                }
                // The blank test keeps "#ifdef" from matching here. While one "#if" is open, a
                // second one is left in the output as plain text, as is an "#eif" with no open
                // "#if".
                if (openIf < 0 && startsWith(p, u"#if") && isBlank(t_[p + 3])) {
                    text(run, p);
                    size_t name = p + 3;
                    while (isBlank(t_[name])) ++name;
                    // In "#if Wide x#eif" the op points at "Wide", and the next literal run starts
                    // at "x".
                    openIf = condition(name);
                    p = name;
                    while (isNameChar(t_[p])) ++p;
                    if (t_[p] == u' ') ++p;
                    run = p;
                    continue;
                }
                if (openIf >= 0 && startsWith(p, u"#eif")) {
                    text(run, p);
                    close(openIf);
                    p = run = p + 4;
                    continue;
                }
            }
            ++p;
        }
        text(run, p);
        // The text ended without "#es". The blocks must still be closed: a condition left with
        // length 0 would send run back to op 0.
        close(openIf);
        close(openIfdef);
        return p;
    }

    const char16_t* t_;
    TemplateIndex& index_;
};

struct IndexCache {
    std::mutex lock;
    std::unordered_map<const char16_t*, std::shared_ptr<const TemplateIndex>> byAddress;
};

IndexCache& cache() {
    static IndexCache* c = new IndexCache;   // lives to the process's end, past static destructors
    return *c;
}

std::shared_ptr<const TemplateIndex> indexOf(const char16_t* templ) {
    const uint64_t fingerprint = fingerprintOf(templ);
    IndexCache& c = cache();
    {
        std::lock_guard<std::mutex> hold(c.lock);
        auto it = c.byAddress.find(templ);
        // The shared pointer is copied while the lock is held, so another thread cannot erase the
        // entry in between.
        if (it != c.byAddress.end() && it->second->fingerprint == fingerprint) return it->second;
    }
    auto index = std::make_shared<TemplateIndex>();
    index->fingerprint = fingerprint;
    // Parsing happens outside the lock. Two threads may both parse a new template; the later store
    // replaces the earlier one, and each thread uses the index it built.
    Parser(templ, *index).Run();
    std::lock_guard<std::mutex> hold(c.lock);
    c.byAddress[templ] = index;
    return index;
}

void run(const char16_t* templ, const TemplateIndex& index, const Section& section, std::u16string* out,
         ZVTemplateArgs* args) {
    const Op* ops = index.ops.data();
    for (uint32_t i = section.first; i < section.end;) {
        const Op& op = ops[i];
        switch (op.kind) {
        case OpKind::Text:
            out->append(templ + op.offset, op.length);
            ++i;
            break;
        case OpKind::Argument: {
            const char16_t* value = args ? args->GetArgument(op.code) : nullptr;
            if (value) out->append(value);
            ++i;
            break;
        }
        case OpKind::Condition:
            // A kept block continues with the next op, a dropped one at the op behind it: a
            // condition at 3 with length 6 goes to 4 or 6. The target may equal section.end, which
            // ends the loop.
            i = args && args->GetCondition(templ + op.offset) ? i + 1 : op.length;
            break;
        }
    }
}

class Expander final : public ZVTemplateExpander {
public:
    int32_t Expand(const char16_t* templ, std::u16string* out, ZVTemplateArgs* args) override {
        if (!templ || !out) return -1;
        auto index = indexOf(templ);
        for (const Section& s : index->sections) run(templ, *index, s, out, args);
        return 0;
    }
    int32_t ExpandSection(const char16_t* templ, const char16_t* section, std::u16string* out,
                          ZVTemplateArgs* args) override {
        if (!templ || !section || !out) return -1;
        auto index = indexOf(templ);
        auto it = index->byName.find(std::u16string_view(section));
        if (it == index->byName.end()) return -1;
        run(templ, *index, index->sections[it->second], out, args);
        return 0;
    }
};

}  // namespace

ZVTemplateExpander* zvshrTemplateExpanderCreate() { return new Expander; }

void zvshrTemplateExpanderDestroy(ZVTemplateExpander* expander) { delete expander; }

void zvshrTemplateForget(const char16_t* templ) {
    IndexCache& c = cache();
    std::lock_guard<std::mutex> hold(c.lock);
    // Gives up only the cache's share. An expansion still running reads the text through its
    // index, so the text may be freed only after it finishes.
    c.byAddress.erase(templ);
}
