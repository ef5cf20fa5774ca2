// A graph of 1000 x 500 on a heap of its own for the graph engine's tests, with the
// small helpers they share: texts read back, host values made.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "bgr_graph.h"
#include "graph/engine/graph.h"
#include "host/shr/heap.h"

namespace graphtest {

struct GraphTest : ::testing::Test {
    ZVHeap* heap = zvshrHeapCreate(0);
    BGRGraph* graph = BGR_CreateGraph(nullptr, heap, nullptr, 1000, 500);
    ~GraphTest() override {
        BGR_DestroyGraph(graph);
        zvshrHeapDestroy(heap);
    }
};

// A text an export answered, "(null)" for none.
inline std::u16string text(const char16_t* t) { return t ? std::u16string(t) : u"(null)"; }

// A text for a failure message: ASCII as it is, other characters as \uXXXX.
inline std::string show(const char16_t* t) {
    std::string out;
    for (; t && *t; ++t) {
        if (*t >= 0x20 && *t < 0x7F) {
            out += char(*t);
        } else {
            static const char digits[] = "0123456789ABCDEF";
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out += digits[(*t >> shift) & 0xF];
        }
    }
    return t ? out : "(null)";
}

// The formatted text of a value, however long.
inline std::u16string formatted(BGRValue* value) { return value->FormattedText(); }

// A host value of a double (type 4, by reference), or null with the null bit.
inline BGRHostValue hostDouble(const double* number, bool null = false) {
    return BGRHostValue{reinterpret_cast<intptr_t>(number), uint16_t(null ? 1 : 0), 4, 0};
}

// The host value of a text (type 6, by reference).
inline BGRHostValue hostText(const char16_t* t) { return BGRHostValue{reinterpret_cast<intptr_t>(t), 0, 6, 0}; }

}  // namespace graphtest
