/*
 * Speed of the template expander: a section the size of a row script (six
 * placeholders, two inline conditions) expanded 1,000,000 times into one text,
 * beside appending the same pieces, split beforehand, and the same placeholder
 * values into one std::u16string in the same run. "x_ref" is the expander's best
 * over the reference's best; aim within 2.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "host/shr/template_expander.h"

namespace {

constexpr int kExpansions = 1'000'000;

const std::u16string kTemplate =
    u"// a row script\r\n"
    u"#s RowCreation\r\n"
    u"    $N.rows[$R] = new HTTF_RowClass($N, $R, $I);#if CLIENTEVENTS $N.rows[$R].hook = $G;#eif\r\n"
    u"    $N.rows[$R].state = $0;#if XMLWEB $N.xml = null;#eif\r\n"
    u"#es\r\n";

class Args : public ZVTemplateArgs {
public:
    int32_t GetCondition(const char16_t* name) override { return name[0] == u'C'; }
    const char16_t* GetArgument(char16_t code) override {
        switch (code) {
        case u'N': return u"htmltf";
        case u'R': return u"41";
        case u'I': return u"7";
        case u'G': return u"htmltf_hook";
        case u'0': return u"1";
        default: return nullptr;
        }
    }
};

// The section's pieces and placeholders, in order, as the reference appends them.
struct Piece {
    std::u16string text;
    char16_t code;   // 0 for text
};
const std::vector<Piece> kPieces = {
    {u"    ", 0}, {u"", u'N'}, {u".rows[", 0}, {u"", u'R'}, {u"] = new HTTF_RowClass(", 0}, {u"", u'N'},
    {u", ", 0}, {u"", u'R'}, {u", ", 0}, {u"", u'I'}, {u");", 0}, {u"", u'N'}, {u".rows[", 0}, {u"", u'R'},
    {u"].hook = ", 0}, {u"", u'G'}, {u";\r\n    ", 0}, {u"", u'N'}, {u".rows[", 0}, {u"", u'R'},
    {u"].state = ", 0}, {u"", u'0'}, {u";\r\n", 0},
};

double expanderSeconds = 0, referenceSeconds = 0;

void BM_Expander(benchmark::State& state) {
    Args args;
    ZVTemplateExpander* e = zvshrTemplateExpanderCreate();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::u16string out;
        for (int i = 0; i < kExpansions; ++i) e->ExpandSection(kTemplate.c_str(), u"RowCreation", &out, &args);
        benchmark::DoNotOptimize(out.data());
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        expanderSeconds = expanderSeconds == 0 ? s : std::min(expanderSeconds, s);
    }
    zvshrTemplateExpanderDestroy(e);
    if (referenceSeconds > 0) state.counters["x_ref"] = expanderSeconds / referenceSeconds;
}

void BM_Reference(benchmark::State& state) {
    Args args;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::u16string out;
        for (int i = 0; i < kExpansions; ++i)
            for (const Piece& p : kPieces) {
                if (!p.code) out.append(p.text);
                else if (const char16_t* v = args.GetArgument(p.code)) out.append(v);
            }
        benchmark::DoNotOptimize(out.data());
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        referenceSeconds = referenceSeconds == 0 ? s : std::min(referenceSeconds, s);
    }
}

}  // namespace

BENCHMARK(BM_Reference)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Expander)->Unit(benchmark::kMillisecond)->Iterations(3);
