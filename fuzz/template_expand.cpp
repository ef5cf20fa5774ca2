/*
 * Fuzz target of the template expander: the bytes, read as UTF-16, are a template;
 * its first units also choose which conditions hold and what the placeholders
 * answer. Every section of the template and a few names that may not be there are
 * expanded; the expander must neither crash nor read outside the template.
 */
#include <cstdint>
#include <cstring>
#include <string>

#include "host/shr/template_expander.h"

namespace {

class FuzzArgs : public ZVTemplateArgs {
public:
    explicit FuzzArgs(uint32_t seed) : seed_(seed) {}
    int32_t GetCondition(const char16_t* name) override {
        // Reads the name as the engine's arguments do: up to its first non-letter.
        uint32_t h = seed_;
        for (int i = 0; i < 32 && ((name[i] | 0x20) >= u'a' && (name[i] | 0x20) <= u'z'); ++i) h = h * 31 + name[i];
        return int32_t(h & 1);
    }
    const char16_t* GetArgument(char16_t code) override {
        switch ((code + seed_) % 3) {
        case 0: return nullptr;
        case 1: return u"";
        default: return u"$#if X #eif";   // an answer is written as it is, never expanded
        }
    }

private:
    uint32_t seed_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string templ(size / 2, u'\0');
    if (!templ.empty()) std::memcpy(templ.data(), data, templ.size() * 2);
    for (char16_t& c : templ)
        if (c == 0) c = u'\n';
    uint32_t seed = size >= 4 ? uint32_t(data[0]) | uint32_t(data[size - 1]) << 8 : 0;
    FuzzArgs args(seed);
    ZVTemplateExpander* expander = zvshrTemplateExpanderCreate();
    std::u16string out;
    expander->Expand(templ.c_str(), &out, &args);
    for (const char16_t* name : {u"A", u"CommonClass", u"", u"#s"}) expander->ExpandSection(templ.c_str(), name, &out, &args);
    // Each section name found in the text, however it was written.
    for (size_t at = templ.find(u"#s "); at != std::u16string::npos; at = templ.find(u"#s ", at + 1)) {
        size_t end = at + 3;
        while (end < templ.size() && templ[end] != u' ' && templ[end] != u'\n' && templ[end] != u'\r') ++end;
        const std::u16string name = templ.substr(at + 3, end - at - 3);
        expander->ExpandSection(templ.c_str(), name.c_str(), &out, &args);
    }
    zvshrTemplateExpanderDestroy(expander);
    zvshrTemplateForget(templ.c_str());
    return 0;
}
