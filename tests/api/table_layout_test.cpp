// The three function tables: their slot counts, every member at its slot, every
// slot callable through its index, and the answers of every record slot when there
// is no report to work on (a null record, and a live record without its report
// object).
#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "tests/api/api_fixture.h"
#include "tests/api/slot_harness.h"

namespace apitest {
namespace {

struct SlotEntry {
    int slot;
    const char* name;
    size_t offset;
    // Calls the slot read from the table at its index.
    std::function<SlotOutcome(void* object, SlotArguments&)> call;
};

template <class Table, class Member>
Member slotAt(const Table* table, int slot) {
    Member fn;
    std::memcpy(&fn, reinterpret_cast<const char*>(table) + slot * sizeof(void*), sizeof fn);
    return fn;
}

#define TF_TEST_ENTRY(TableType, ObjectType)                                                                   \
    [](int slot, const char* name, size_t offset, auto member) {                                               \
        using Member = decltype(member);                                                                       \
        return SlotEntry{slot, name, offset, [slot](void* object, SlotArguments& args) {                      \
                             auto* o = static_cast<ObjectType*>(object);                                       \
                             return callSlot(slotAt<TableType, Member>(o->table, slot), object, args);         \
                         }};                                                                                   \
    }

std::vector<SlotEntry> semanticSlots() {
    auto entry = TF_TEST_ENTRY(IZV_TF_SemanticFunctionTable, IZV_TF_SemanticFunctions);
    std::vector<SlotEntry> out;
#define TF_SEMANTIC_ENTRY(slot, name, result, parameters)                                                        \
    out.push_back(entry(slot, #name, offsetof(IZV_TF_SemanticFunctionTable, name),                             \
                        static_cast<result(*) parameters>(nullptr)));
    TF_SEMANTIC_SLOTS(TF_SEMANTIC_ENTRY)
#undef TF_SEMANTIC_ENTRY
    return out;
}

std::vector<SlotEntry> externalSlots() {
    auto entry = TF_TEST_ENTRY(IZV_TF_ExternalFunctionTable, IZV_TF_ExternalFunctions);
    std::vector<SlotEntry> out;
#define TF_EXTERNAL_ENTRY(slot, name, result, parameters)                                                        \
    out.push_back(entry(slot, #name, offsetof(IZV_TF_ExternalFunctionTable, name),                             \
                        static_cast<result(*) parameters>(nullptr)));
    TF_EXTERNAL_SLOTS(TF_EXTERNAL_ENTRY)
#undef TF_EXTERNAL_ENTRY
    return out;
}

std::vector<SlotEntry> graphSlots() {
    auto entry = TF_TEST_ENTRY(IZV_TF_GraphFunctionTable, IZV_TF_GraphFunctions);
    std::vector<SlotEntry> out;
#define TF_GRAPH_ENTRY(slot, name, result, parameters)                                                           \
    out.push_back(entry(slot, #name, offsetof(IZV_TF_GraphFunctionTable, name),                                \
                        static_cast<result(*) parameters>(nullptr)));
    TF_GRAPH_SLOTS(TF_GRAPH_ENTRY)
#undef TF_GRAPH_ENTRY
    return out;
}

// What a slot must do when it has no report: answer `answer`; write `result` into
// its result (as a 32-bit word, or a double), or leave it unwritten.
struct NoReport {
    int64_t answer = 0;
    bool writes = true;
    double result = -13;
    bool asDouble = false;
};

void expectNoReport(const SlotEntry& s, const SlotOutcome& got, const NoReport& want, const char* which) {
    SCOPED_TRACE(std::string(which) + " slot " + std::to_string(s.slot) + " " + s.name);
    EXPECT_EQ(got.answer, want.answer);
    EXPECT_TRUE(got.othersUntouched) << "an argument other than the result was written";
    if (!want.writes) {
        EXPECT_FALSE(got.resultWritten);
        return;
    }
    ASSERT_TRUE(got.result) << "the slot has no result";
    ASSERT_TRUE(got.resultWritten);
    if (want.asDouble)
        EXPECT_EQ(got.resultAs<double>(), want.result);
    else if (got.resultSize == sizeof(int16_t))
        EXPECT_EQ(got.resultAs<int16_t>(), int16_t(want.result));
    else if (got.resultSize == sizeof(intptr_t))
        EXPECT_EQ(got.resultAs<intptr_t>(), intptr_t(want.result));
    else
        EXPECT_EQ(got.resultAs<int32_t>(), int32_t(want.result));
}

using Rule = std::function<bool(int slot, bool withRecord, NoReport& want)>;

// Runs every slot but the skipped ones on a null record and on a record without its
// report object.
void runNoReportTable(const std::vector<SlotEntry>& slots, void* object, TFReportRecord* live,
                      const std::set<int>& skipped, const Rule& rule) {
    for (const SlotEntry& s : slots) {
        if (skipped.count(s.slot)) continue;
        for (bool withRecord : {false, true}) {
            NoReport want;
            if (!rule(s.slot, withRecord, want)) continue;
            SlotArguments args;
            args.record = withRecord ? live : nullptr;
            SlotOutcome got;
            if (withRecord) {
                WithoutReportObject gone(live);
                got = s.call(object, args);
            } else {
                got = s.call(object, args);
            }
            expectNoReport(s, got, want, withRecord ? "no report object:" : "null record:");
        }
    }
}

class Tables : public ApiTest {};

TEST_F(Tables, EveryMemberSitsAtItsSlot) {
    const std::pair<std::vector<SlotEntry>, size_t> tables[] = {
        {semanticSlots(), 180}, {externalSlots(), 149}, {graphSlots(), 40}};
    for (const auto& [slots, count] : tables) {
        ASSERT_EQ(slots.size(), count);
        for (size_t i = 0; i < slots.size(); ++i) {
            EXPECT_EQ(slots[i].slot, int(i)) << slots[i].name;
            EXPECT_EQ(slots[i].offset, i * sizeof(void*)) << slots[i].name;
        }
    }
    EXPECT_EQ(sizeof(IZV_TF_SemanticFunctionTable), 180 * sizeof(void*));
    EXPECT_EQ(sizeof(IZV_TF_ExternalFunctionTable), 149 * sizeof(void*));
    EXPECT_EQ(sizeof(IZV_TF_GraphFunctionTable), 40 * sizeof(void*));
    // The objects are one pointer each, to a table without holes.
    EXPECT_EQ(sizeof(IZV_TF_SemanticFunctions), sizeof(void*));
    for (const void* table : {static_cast<const void*>(semantic->table), static_cast<const void*>(external->table),
                              static_cast<const void*>(graph->table)}) {
        const size_t count = table == semantic->table ? 180 : table == external->table ? 149 : 40;
        for (size_t i = 0; i < count; ++i) {
            void* fn = nullptr;
            std::memcpy(&fn, static_cast<const char*>(table) + i * sizeof(void*), sizeof fn);
            EXPECT_NE(fn, nullptr) << i;
        }
    }
}

TEST_F(Tables, TheObjectsAreMadeAndReleasedThroughTheirSlots) {
    // Slot 0 runs the destructor with the flag 1; the destructor without bit 0 only
    // ends the object, which the caller then frees.
    IZV_TF_SemanticFunctions* s = CreateSemanticFunctions();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->table, semantic->table);   // one table serves every object
    EXPECT_EQ(s->table->Destroy(s, 0), 1);
    EXPECT_EQ(s->table->Release(s), 1);
    IZV_TF_ExternalFunctions* e = CreateExternalFunctions();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->table->Release(e), 1);
    EXPECT_EQ(CreateGraphFunctions(nullptr), 0);
    EXPECT_EQ(graph->table->Release(nullptr), 1);
}

TEST_F(Tables, SemanticSlotsWithoutAReport) {
    TFReportRecord* live = dataStore();
    ASSERT_TRUE(live);
    // Slots without a record (3, 81, 82), the memory-block loads that take a record
    // or none (111, 112), the object-only run-time callbacks and the destructors.
    const std::set<int> skipped = {0, 3, 81, 82, 111, 112, 150, 152, 153, 160, 161, 179};
    const std::set<int> silent = {5,   6,   7,   13,  14,  15,  19,  20,  26,  27,  40,  47,  48,  77, 151,
                                  154, 163, 164, 165, 166, 167, 168, 173, 175};
    runNoReportTable(semanticSlots(), semantic, live, skipped, [&](int slot, bool withRecord, NoReport& want) {
        if (silent.count(slot)) want.writes = false;
        if (slot == 85) want = {-1, false};
        if (slot == 148) want = {1, true, 0};
        if (slot == 177) want = {0, true, 0};
        if (slot == 178) want = {1, false};   // code 0: a closing of nothing it watches
        if (slot == 133 && withRecord) want = {1, true, -2};   // needs no report object
        if (slot >= 149 && slot <= 176 && want.writes) want = {0, true, 0};   // the run-time callbacks write 0
        return true;
    });
}

TEST_F(Tables, ExternalSlotsWithoutAReport) {
    TFReportRecord* live = dataStore();
    ASSERT_TRUE(live);
    // Slots that take no record, or a window, heap or object in its place.
    const std::set<int> skipped = {0,  1,  2,  3,  7,  8,  9,  11, 13, 21,  22,  23,  24,  25,  26,  27,  28,
                                   29, 30, 31, 32, 33, 34, 58, 59, 60, 61,  62,  63,  64,  66,  81,  82,  91,
                                   93, 102, 103, 138, 139, 140, 141, 142, 143, 144};
    const std::set<int> lengths = {37, 38, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56};
    runNoReportTable(externalSlots(), external, live, skipped, [&](int slot, bool, NoReport& want) {
        want = {0, false};
        if (lengths.count(slot)) want = {slot == 43 ? 1 : 0, true, -5};
        if (slot == 79 || slot == 83 || slot == 86) want = {0, true, -13};
        if (slot == 36) want = {1, true, 0};
        if (slot == 146) want = {0, true, 1};
        if (slot == 19 || slot == 20) want = {1, false};
        return true;
    });
}

TEST_F(Tables, GraphSlotsWithoutAReport) {
    TFReportRecord* live = dataStore();
    ASSERT_TRUE(live);
    runNoReportTable(graphSlots(), graph, live, {0}, [&](int slot, bool, NoReport& want) {
        if (slot == 1 || slot == 2 || slot == 29) want = {0, false};
        if (slot == 5) want = {0, true, -14};
        if (slot == 9 || slot == 10) want = {0, true, -13, true};
        return true;
    });
}

TEST_F(Tables, EverySlotTakesNullArguments) {
    // Each slot through its index with every pointer null and every number 0: none
    // fails hard. The destructors run on objects of their own.
    int32_t hidden = 0;
    external->table->SetDataStoreHWndBehavior(external, 0, &hidden);
    external->table->SetDataStoreHWndBehavior(external, hidden, nullptr);
    for (const SlotEntry& s : semanticSlots()) {
        if (s.slot == 0 || s.slot == 179) continue;
        SlotArguments args;
        args.nullPointers = true;
        s.call(semantic, args);
    }
    for (const SlotEntry& s : externalSlots()) {
        if (s.slot == 0 || s.slot == 1) continue;
        SlotArguments args;
        args.nullPointers = true;
        s.call(external, args);
    }
    for (const SlotEntry& s : graphSlots()) {
        if (s.slot == 0) continue;
        SlotArguments args;
        args.nullPointers = true;
        s.call(graph, args);
    }
    external->table->SetDataStoreHWndBehavior(external, hidden, nullptr);
    for (int slot : {0, 179}) {
        IZV_TF_SemanticFunctions* own = CreateSemanticFunctions();
        SlotArguments args;
        EXPECT_EQ(semanticSlots()[slot].call(own, args).answer, 1);
        if (slot == 179) {
            EXPECT_EQ(own->table->Release(own), 1);   // flag 0 left it to free
        }
    }
    for (int slot : {0, 1}) {
        IZV_TF_ExternalFunctions* own = CreateExternalFunctions();
        SlotArguments args;
        EXPECT_EQ(externalSlots()[slot].call(own, args).answer, 1);
        if (slot == 1) {
            EXPECT_EQ(own->table->Release(own), 1);
        }
    }
}

TEST_F(Tables, AHandleThatIsNoWindowActsAsANullRecord) {
    TFReportRecord* live = dataStore();
    ASSERT_TRUE(live);
    const std::set<int> windowForms = {6, 17, 26, 45, 49, 54, 87, 90, 106, 116};
    for (const SlotEntry& s : semanticSlots()) {
        if (!windowForms.count(s.slot)) continue;
        SlotArguments args;
        args.window = reinterpret_cast<HWND__*>(uintptr_t(0x7777));
        args.record = live;   // any record argument beside the window is not used
        NoReport want;
        if (s.slot == 6 || s.slot == 26) want = {0, false};   // as Describe and Modify
        expectNoReport(s, s.call(semantic, args), want, "no window:");
    }
    const std::set<int> externalForms = {18, 20, 41, 43};
    for (const SlotEntry& s : externalSlots()) {
        if (!externalForms.count(s.slot)) continue;
        SlotArguments args;
        args.window = reinterpret_cast<HWND__*>(uintptr_t(0x7777));
        NoReport want{0, false};
        if (s.slot == 20) want = {1, false};
        if (s.slot == 41 || s.slot == 43) want = {s.slot == 43 ? 1 : 0, true, -5};
        expectNoReport(s, s.call(external, args), want, "no window:");
    }
}

}  // namespace
}  // namespace apitest
