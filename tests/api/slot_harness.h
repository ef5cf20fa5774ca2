// Calling any slot of a function table through its index: each parameter gets an
// argument of its type (the record and window under test, a scratch block filled
// with a mark for every other pointer, zero for numbers), and the outcome tells what
// the slot answered and what it wrote into the blocks of its pointer arguments.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

struct HWND__;
struct TFReportRecord;

namespace apitest {

constexpr unsigned char kMark = 0x5A;

// A block a pointer argument points at: marked, ending in zeros so that a text read
// from it ends.
struct Scratch {
    alignas(16) unsigned char bytes[1024];
    Scratch() {
        std::memset(bytes, kMark, sizeof bytes);
        std::memset(bytes + sizeof bytes - 16, 0, 16);
    }
    bool untouched() const { return Scratch().same(*this); }
    bool same(const Scratch& o) const { return std::memcmp(bytes, o.bytes, sizeof bytes) == 0; }
};

struct SlotArguments {
    TFReportRecord* record = nullptr;
    HWND__* window = nullptr;
    std::vector<std::unique_ptr<Scratch>> blocks;   // one per pointer argument, in order
    bool nullPointers = false;   // every other pointer argument null instead of a block

    template <class T>
    T make() {
        if constexpr (std::is_same_v<T, TFReportRecord*>) {
            return record;
        } else if constexpr (std::is_same_v<T, HWND__*>) {
            return window;
        } else if constexpr (std::is_pointer_v<T>) {
            if (nullPointers) return nullptr;
            blocks.push_back(std::make_unique<Scratch>());
            return reinterpret_cast<T>(blocks.back()->bytes);
        } else {
            return T{};
        }
    }
};

struct SlotOutcome {
    int64_t answer = 0;
    // The block of the last argument (the result) and whether it was written.
    const Scratch* result = nullptr;
    bool resultWritten = false;
    size_t resultSize = 0;   // bytes of the type the result points at
    bool othersUntouched = true;
    template <class T>
    T resultAs() const {
        T v{};
        std::memcpy(&v, result->bytes, sizeof v);
        return v;
    }
};

template <class R, class First, class... A>
SlotOutcome callSlot(R (*fn)(First, A...), void* object, SlotArguments& args) {
    std::tuple<A...> values{args.make<A>()...};   // braces: made left to right
    R answer = std::apply([&](A... a) { return fn(reinterpret_cast<First>(object), a...); }, values);
    SlotOutcome out;
    out.answer = int64_t(answer);
    if constexpr (sizeof...(A) > 0) {
        using Last = std::tuple_element_t<sizeof...(A) - 1, std::tuple<A...>>;
        if constexpr (std::is_pointer_v<Last> && !std::is_same_v<Last, TFReportRecord*> &&
                      !std::is_same_v<Last, HWND__*>) {
            if (args.blocks.empty()) return out;
            out.result = args.blocks.back().get();
            using Pointee = std::remove_cv_t<std::remove_pointer_t<Last>>;
            if constexpr (std::is_arithmetic_v<Pointee>) out.resultSize = sizeof(Pointee);
            out.resultWritten = !out.result->untouched();
            for (size_t i = 0; i + 1 < args.blocks.size(); ++i)
                if (!args.blocks[i]->untouched()) out.othersUntouched = false;
            return out;
        }
    }
    for (const auto& block : args.blocks)
        if (!block->untouched()) out.othersUntouched = false;
    return out;
}

}  // namespace apitest
