// The exported comparators, taken from the shared library with dlsym and run by the
// host's sort routine, against the orders the library's own report puts rows and
// aggregate values in. The library is loaded in a child process (its attach and
// detach stay out of the tests' own), where the report is made and sorted through its
// exports and function tables as well.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/shr/heap.h"
#include "host/shr/refstring.h"
#include "host/shr/sort.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tf_external_functions.h"
#include "tf_semantic_functions.h"
#include "tf_sort.h"

namespace {

// Runs the check in a child process that has the library loaded; answers what the
// check found wrong ("" when nothing).
std::string inChild(const std::function<std::string(void* library)>& check) {
    int ends[2];
    if (pipe(ends) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        void* library = dlopen(TF_BINARY_DIR "/libzvtfe110.so", RTLD_NOW | RTLD_LOCAL);
        const std::string found = library ? check(library) : std::string("the library does not load: ") + dlerror();
        if (write(ends[1], found.data(), found.size()) < 0) _exit(2);
        _exit(0);
    }
    close(ends[1]);
    std::string found;
    char chunk[512];
    for (ssize_t n; (n = read(ends[0], chunk, sizeof chunk)) > 0;) found.append(chunk, size_t(n));
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) found += "the child did not finish";
    return found;
}

template <class F>
F symbol(void* library, const char* name) {
    return reinterpret_cast<F>(dlsym(library, name));
}

using Compile = TFReportRecord* (*)(const char16_t*, char16_t*, TFHostObject*, uint32_t);
using RowCompare = int32_t (*)(const TFSortContext*, TFRow* const*, TFRow* const*);
using ValueCompare = int32_t (*)(const TFValueList*, TFValueListElement* const*, TFValueListElement* const*);

// Six rows whose names differ by case, one of them null, and two alike.
constexpr const char16_t* kNames =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\") column=(type=char(10) name=name dbname=\"t.name\")"
    u" column=(type=number name=amount dbname=\"t.amount\"))\r\n"
    u"data(1, \"b\", 3, 2, \"A\", 1.5, 3, null, 2, 4, \"a\", null, 5, \"B\", 3, 6, \"a\", -1)\r\n";

struct Library {
    explicit Library(void* library)
        : compile(symbol<Compile>(library, "tfCompile")),
          rowCompare(symbol<RowCompare>(library, "tfTableSortCmp")),
          valueCompare(symbol<ValueCompare>(library, "tfTableAggrSortCmp")),
          semantic(symbol<IZV_TF_SemanticFunctions* (*)()>(library, "CreateSemanticFunctions")()),
          external(symbol<IZV_TF_ExternalFunctions* (*)()>(library, "CreateExternalFunctions")()) {}
    // A window-less report of the definition, or null.
    TFReportRecord* report(const char16_t* text) const {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        TFReportRecord* record = compile(text, error, nullptr, 0);
        if (record) external->table->CreateControl(external, record);
        return record;
    }
    std::string describe(TFReportRecord* record, const std::u16string& request) const {
        intptr_t answer = 0;
        semantic->table->Describe(semantic, record, request.c_str(), &answer);
        return answer ? zvshrUtf16ToUtf8(reinterpret_cast<const char16_t*>(answer)) : "(none)";
    }
    Compile compile;
    RowCompare rowCompare;
    ValueCompare valueCompare;
    IZV_TF_SemanticFunctions* semantic;
    IZV_TF_ExternalFunctions* external;
};

TFDataBuffer* primaryOf(TFReportRecord* record) { return tfTableRows(record->table)->primary; }

// The rows in the order given, by their ids (the row pointers' places at the start).
std::string ids(const std::vector<TFRow*>& order, const std::vector<TFRow*>& start) {
    std::string text;
    for (TFRow* row : order)
        for (size_t i = 0; i < start.size(); ++i)
            if (start[i] == row) text += std::to_string(i + 1) + " ";
    return text;
}

TEST(SortExports, TheRowComparatorOrdersRowsAsTheReportsOwnSort) {
    EXPECT_EQ(inChild([](void* library) -> std::string {
        Library lib(library);
        if (!lib.compile || !lib.rowCompare) return "a comparator or the compile is not exported";
        TFReportRecord* record = lib.report(kNames);
        if (!record) return "the report does not compile";
        const std::vector<TFRow*> start(primaryOf(record)->rows(), primaryOf(record)->rows() + 6);
        std::string found;
        // Null names first either way; "a" keys order texts by collation (lower case
        // first), "s" keys by code units (upper case first); ties go to the next key.
        for (const char16_t* keys : {u"name a, id d", u"name d, id a", u"name s, id a", u"amount d, name a"}) {
            int32_t result = 0;
            lib.semantic->table->SetSort(lib.semantic, record, keys, &result);
            std::vector<TFRow*> hosts(primaryOf(record)->rows(), primaryOf(record)->rows() + 6);
            const TFSortContext context{record, nullptr, 0};
            zvshrSortLargeWithContext(hosts.data(), uint32_t(hosts.size()), sizeof(TFRow*),
                                      reinterpret_cast<ZVSortCompare>(lib.rowCompare),
                                      const_cast<TFSortContext*>(&context));
            lib.semantic->table->Sort(lib.semantic, record, &result);
            const std::vector<TFRow*> engine(primaryOf(record)->rows(), primaryOf(record)->rows() + 6);
            if (hosts != engine)
                found += zvshrUtf16ToUtf8(keys) + ": the host's order " + ids(hosts, start) + "the report's " +
                         ids(engine, start) + "\n";
            // An entry of the report's own array and one of another array compare alike.
            TFRow* const* own = primaryOf(record)->rows();
            TFRow* second = own[1];
            if (lib.rowCompare(&context, own, &second) >= 0)
                found += zvshrUtf16ToUtf8(keys) + ": the first row does not go before the second\n";
        }
        // A report that is not live, or a table not its own, ties every pair.
        TFRow* const* own = primaryOf(record)->rows();
        const TFSortContext otherTable{record, reinterpret_cast<TFTableBlock*>(record), 0};
        if (lib.rowCompare(&otherTable, own, own + 5) != 0) found += "another table's rows compared\n";
        const TFSortContext gone{reinterpret_cast<TFReportRecord*>(&found), nullptr, 0};
        if (lib.rowCompare(&gone, own, own + 5) != 0) found += "a record that is no report compared\n";
        return found;
    }),
              "");
}

// A value list of the given type over values of the element's form.
struct ValueList {
    ValueList(uint16_t type, size_t count) : elements(count), pointers(count) {
        for (size_t i = 0; i < count; ++i) {
            elements[i].row = uint32_t(i);
            pointers[i] = &elements[i];
        }
        list = {pointers.data(), elements.data(), uint32_t(count), 0, type};
    }
    template <class T>
    void set(size_t i, const T& value) {
        static_assert(sizeof(T) <= sizeof(elements[i].value));
        std::memcpy(elements[i].value, &value, sizeof value);
    }
    std::vector<uint32_t> sorted(ValueCompare compare) {
        zvshrSortLargeWithContext(pointers.data(), list.count, sizeof(TFValueListElement*),
                                  reinterpret_cast<ZVSortCompare>(compare), &list);
        std::vector<uint32_t> rows;
        for (TFValueListElement* e : pointers) rows.push_back(e->row);
        return rows;
    }
    std::vector<TFValueListElement> elements;
    std::vector<TFValueListElement*> pointers;
    TFValueList list{};
};

std::string rows(const std::vector<uint32_t>& order) {
    std::string text;
    for (uint32_t r : order) text += std::to_string(r + 1) + " ";
    return text;
}

TEST(SortExports, TheValueComparatorOrdersValuesAsTheOrderBasedAggregates) {
    EXPECT_EQ(inChild([](void* library) -> std::string {
        Library lib(library);
        if (!lib.valueCompare) return "the value comparator is not exported";
        TFReportRecord* record = lib.report(kNames);
        if (!record) return "the report does not compile";
        std::string found;
        ZVHeap* heap = zvshrHeapCreate(0);
        // The names of the six rows as a text list: the null first, then collation.
        const char16_t* names[] = {u"b", u"A", nullptr, u"a", u"B", u"a"};
        ValueList texts(0, 6);
        for (size_t i = 0; i < 6; ++i)
            texts.set(i, names[i] ? zvshrRefStringFromText(heap, 0, names[i]) : static_cast<ZVRefString*>(nullptr));
        const std::vector<uint32_t> byName = texts.sorted(lib.valueCompare);
        if (rows(byName) != "3 4 6 2 1 5 ") found += "texts: " + rows(byName) + "\n";
        // small() takes the rows in the same order: the n-th smallest name's id.
        for (size_t n = 1; n < 6; ++n) {
            const std::string id = lib.describe(record, u"evaluate('small(id, name, " + std::u16string(1, char16_t(u'0' + n)) +
                                                            u")', 1)");
            if (id != std::to_string(byName[n] + 1)) found += "small(id, name, " + std::to_string(n) + ") is " + id + "\n";
        }
        // Numbers, descending: the null stays first, the values go from the largest.
        ValueList amounts(1, 6);
        const double values[] = {3, 1.5, 2, DBL_MAX, 3, -1};
        for (size_t i = 0; i < 6; ++i) amounts.set(i, values[i]);
        amounts.list.descending = 1;
        const std::string byAmount = rows(amounts.sorted(lib.valueCompare));
        if (byAmount != "4 1 5 3 2 6 ") found += "amounts: " + byAmount + "\n";
        TFValueListElement* const* first = amounts.pointers.data();
        if (lib.valueCompare(nullptr, first, first + 1) != 0) found += "no list compared\n";
        zvshrHeapDestroy(heap);
        return found;
    }),
              "");
}

}  // namespace
