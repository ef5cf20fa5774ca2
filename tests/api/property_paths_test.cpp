// Scripts walk dotted property expressions over a DataStore: names resolved one call
// at a time, attributes read by Describe and assigned by Modify, data read as host
// values and arrays, and every failure through the report's "error" event or a
// "TFRuntimeError".
#include <string>

#include "api/object_storage.h"
#include "control/row_selection.h"
#include "definition/request_engine.h"
#include "model/event_sender.h"
#include "host/shr/wstr.h"
#include "host/vm/array.h"
#include "host/vm/event.h"
#include "host/vm/object.h"
#include "host/vm/path_walker.h"
#include "model/object_record.h"
#include "model/table_block.h"
#include "objects/object_lookup.h"
#include "platform/window.h"
#include "tests/api/api_fixture.h"
#include "rows/data_buffer.h"
#include "rows/report_items.h"
#include "rows/row_operations.h"
#include "rows/table_rows.h"
#include "tf_datastore.h"
#include "tf_events.h"
#include "tf_properties.h"

#include <functional>

// Has to be visible for the argument's own namespace, so that a failed comparison of two counts in
// TearDown prints the fields by name instead of raw bytes.
inline std::ostream& operator<<(std::ostream& os, const ZVVMCounts& c) {
    return os << "{blocks " << c.heapBlocks << ", objects " << c.objects << ", arrays " << c.arrays << ", errors "
              << c.errors << ", calls " << c.calls << "}";
}

namespace apitest {
namespace {

// The functions a walk calls back for each name it resolves. The initializer is positional: read,
// read with indexes, assign, assign with indexes, invoke. Swapping two entries would send a walk
// to the wrong operation.
const ZVVMPropertyFunctions kFunctions = {tfGetProperty, tfGetPropertyItem, tfSetProperty, tfSetPropertyItem,
                                          tfInvokeMethod};

// The eight parameters of the "Error" event, in call order. The second member marks a parameter
// passed by reference. The handler in onError relies on these positions: it reads the error number
// from args[0] and writes the action to args[6] and the substitute to args[7], the two reference
// slots.
const std::vector<ZVVMEventParam> kErrorSignature = {
    {ZVVM_LONG, false}, {ZVVM_TEXT, false}, {ZVVM_TEXT, false},        {ZVVM_TEXT, false},
    {ZVVM_TEXT, false}, {ZVVM_LONG, false}, {ZVVM_ENUM_ACTION, true}, {ZVVM_ANY, true}};

// Gives each test its own machine and a DataStore with the staff rows (1, Ann, 10.5), (2, Bob,
// 20.25) and (3, Cy, 30). A walk starts at an object whose field 1 holds the root storage record,
// and TearDown compares the machine's counts with those taken in SetUp. A test therefore has to
// release each value, array and object it makes, or it fails even when its own checks pass.
class PropertyPaths : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        vm = zvvmCreate();
        // Registered before the first walk, because walks make objects of the property class and
        // these carry a storage record that has to go when the object does.
        zvvmSetClassDestroyFunction(vm, ZVVM_CLASS_PROPERTY, tfDestroyObjectStorage);
        // Both objects added to the staff definition are written without a name. The property
        // record test depends on that: it looks for a layout object whose name is null.
        record = dataStore(kStaff + std::u16string(u"column(band=detail id=3 x=\"200\" y=\"0\" height=\"16\" "
                                                   u"width=\"40\")\r\n"
                                                   u"text(band=header x=\"50\" y=\"0\" height=\"16\" width=\"40\" "
                                                   u"text=\"Nm\")\r\n"));
        host = zvvmCreateDataStore(vm, record, nullptr);
        root = static_cast<TFObjectStorage*>(tfCreateObjectStorage(nullptr, host, vm));
        ASSERT_TRUE(root);
        // Field 1 is where the storage record of an object is looked up, here and for property
        // objects alike. Without it the host would have no root for a path to start from.
        zvvmSetObjectField(vm, host, 1, root);
        // Taken after the host and its root exist, so that these two are part of the baseline and
        // only what a test adds shows as a difference.
        start = zvvmCounts(vm);
    }
    // The order matters: the objects of hostFor were made after the baseline and go first, then
    // the counts are compared, and the root goes after that because the baseline includes it.
    void TearDown() override {
        for (ZVVMObject* other : others) {
            tfFreeObjectStorage(vm, static_cast<TFObjectStorage*>(zvvmGetObjectField(vm, other, 1)));
            // The field is cleared before the object is released, so that the release does not
            // find a pointer to the record just freed. The answer 0 on the next line means that no
            // reference is left, so a test that kept one fails here.
            zvvmSetObjectField(vm, other, 1, nullptr);
            EXPECT_EQ(tfReleaseHostObject(vm, other), 0);
        }
        EXPECT_EQ(zvvmCounts(vm), start);   // every walk gave back what it made
        tfFreeObjectStorage(vm, root);
        zvvmDestroy(vm);
        ApiTest::TearDown();
    }

    // The script's object of another DataStore, with its root record; given back before
    // the fixture checks the machine's counts.
    ZVVMObject* hostFor(TFReportRecord* other) {
        ZVVMObject* made = zvvmCreateDataStore(vm, other, nullptr);
        zvvmSetObjectField(vm, made, 1, tfCreateObjectStorage(nullptr, made, vm));
        // Remembered so that TearDown can free the record and the object; the caller must not
        // release the object itself.
        others.push_back(made);
        return made;
    }
    // Starts at the fixture's own DataStore unless another object is given. The caller owns the
    // result and hands it back with release() or text().
    ZVVMWalkOutcome get(const std::u16string& path, ZVVMObject* on = nullptr) {
        return zvvmWalkGet(vm, on ? on : host, path, kFunctions);
    }
    // Takes the value over: it is released after the walk whether the assignment succeeded or
    // failed. Callers pass a freshly made value and must not use or release it afterwards. The
    // walk starts at the fixture's host, so a test on another DataStore calls zvvmWalkSet and
    // releases the value itself.
    ZVVMWalkOutcome set(const std::u16string& path, ZVVMHostValue value) {
        ZVVMWalkOutcome outcome = zvvmWalkSet(vm, host, path, value, kFunctions);
        zvvmReleaseValue(vm, &value);
        return outcome;
    }
    // The text a walk answered, given back to the machine.
    std::string text(ZVVMWalkOutcome& outcome) {
        EXPECT_TRUE(outcome.hasResult && outcome.result.type == ZVVM_TEXT) << outcome.result.type;
        // A null text is answered as "<null>" without asking for its data. A missing result gives
        // the same string, but the expectation above has then already failed.
        std::string out = outcome.hasResult && !zvvmIsNull(outcome.result)
                              ? zvshrUtf16ToUtf8(static_cast<const char16_t*>(zvvmValueData(vm, &outcome.result)))
                              : "<null>";
        release(outcome);
        return out;
    }
    void release(ZVVMWalkOutcome& outcome) {
        // Clearing hasResult afterwards makes a second call on the same outcome do nothing, so the
        // value cannot be given back twice.
        if (outcome.hasResult) zvvmReleaseValue(vm, &outcome.result);
        outcome.hasResult = false;
    }
    // A value of the machine as text ("<null>", a number, a text; arrays "[a,b]").
    std::string show(const ZVVMHostValue& value) {
        // Arrays are tried first, so an empty one shows as "[]" and not as a null. Rows are arrays
        // within an array, which the recursion writes as "[[1,Ann],[2,Bob]]".
        if (ZVVMArray* array = zvvmArgToArray(vm, &value)) {
            std::string out = "[";
            for (uint32_t i = 1; i <= zvvmArrayCount(vm, array); ++i) {
                ZVVMHostValue element{};
                // Elements count from 1. The element is not released here, because it still
                // belongs to the array; a test that wants to keep one longer copies it first.
                zvvmGetArrayElement(vm, array, int32_t(i), &element);
                out += (i > 1 ? "," : "") + show(element);
            }
            return out + "]";
        }
        if (zvvmIsNull(value)) return "<null>";
        if (value.type == ZVVM_TEXT) return zvshrUtf16ToUtf8(static_cast<const char16_t*>(zvvmValueData(vm, &value)));
        char digits[64];
        // %g writes at most six significant digits and drops trailing zeros: 30.0 becomes "30" and
        // 20.25 stays "20.25". An expected value with more digits, such as 1234567, would show as
        // "1.23457e+06".
        snprintf(digits, sizeof digits, "%g", zvvmValueToDouble(vm, &value));
        return digits;
    }
    // What a read answers: a value as show() writes it, "raised N" or "<no result>".
    std::string read(const std::u16string& path, ZVVMObject* on = nullptr) {
        // A raised error is answered before the result is looked at, so the expectation tables can
        // hold errors and values in one column of strings.
        ZVVMWalkOutcome outcome = get(path, on);
        if (outcome.raised) return "raised " + std::to_string(outcome.error.number);
        std::string out = outcome.hasResult ? show(outcome.result) : "<no result>";
        release(outcome);
        return out;
    }
    std::u16string describe(const char16_t* request) {
        // The answer is allocated from the report's own heap. It is copied into a string first and
        // then freed to that same heap; a null answer becomes an empty string.
        char16_t* answer = tfGetDescribe(record, request);
        std::u16string out = answer ? answer : u"";
        zvshrPoolFree(record->heap, answer);
        return out;
    }
    // Registers a script handler for the "Error" event of the host. It notes the error number in
    // errors, answers the given action and, if there is a substitute, a replacement value. The
    // handler holds a pointer to the fixture, so it must not run after the test object is gone;
    // the machine that holds it is destroyed in TearDown.
    void onError(int16_t action, const char16_t* substitute = nullptr) {
        zvvmRegisterEvent(vm, host, u"Error", kErrorSignature,
                          [this, action, substitute](ZVVM* machine, ZVVMObject*, ZVVMHostValue* args, uint16_t) {
                              errors.push_back(int32_t(args[0].value));
                              const ZVVMHostValue a = zvvmEnumValue(ZVVM_ENUM_ACTION, action);
                              // The action goes back through the reference parameter and not
                              // through the return value, and it carries the same enum type as the
                              // signature declares for that slot.
                              zvvmRefArgAssign(machine, &args[6], &a);
                              if (substitute) {
                                  ZVVMHostValue v = zvvmTextValue(machine, substitute);
                                  zvvmRefArgAssign(machine, &args[7], &v);
                                  // The handler gives back its own text after handing it over.
                                  // Leaving this out would show up as a difference in the counts
                                  // at the end of the test.
                                  zvvmReleaseValue(machine, &v);
                              }
                              return 0;
                          });
    }

    ZVVM* vm = nullptr;
    TFReportRecord* record = nullptr;
    ZVVMObject* host = nullptr;
    TFObjectStorage* root = nullptr;
    ZVVMCounts start;
    // Error numbers in the order the event received them, including errors that were raised to the
    // script afterwards.
    std::vector<int32_t> errors;
    std::vector<ZVVMObject*> others;
};

TEST_F(PropertyPaths, NamesResolveOrFailWhereTheWalkSays) {
    // Indexes are row first, then column: data[2,2] is Bob. Four of them name two corners in
    // either order, so data[3,3,2,2] and data[2,2,3,3] both give rows 2 to 3 of columns 2 to 3. An
    // end row past the last is cut: data[2,1,9,1] stops at row 3. On a column both numbers are
    // rows, so name[2,3] is Bob and Cy. failedName counts names from zero: in data.primary.delete
    // the failing "delete" is 2.
    struct Case {
        const char16_t* path;
        const char* answer;          // what the read gives, or "raised N"
        size_t failedName;           // for a raised error
    } cases[] = {
        {u"data.primary.delete", "raised 20539", 2},
        {u"data.primary.original[1,2]", "Ann", 0},
        {u"data.delete.original[1,2]", "raised 20539", 2},
        {u"twice.filter", "raised 20539", 1},
        {u"twice.original", "[2,4,6]", 0},
        {u"twice[2]", "4", 0},
        {u"salary.filter.selected", "raised 20539", 2},
        {u"salary.selected.current", "raised 20539", 2},
        {u"salary.current.original", "raised 20539", 2},
        {u"salary.original", "[10.5,20.25,30]", 0},
        {u"salary.current.selected", "[]", 0},
        {u"data[1,2,3]", "raised 20538", 0},
        {u"nothing_here", "raised 20536", 0},
        {u"tabulaform.nosuch.x", "raised 20539", 2},
        {u"id_obj.x", "0", 0},
        {u"id_t.text", "Id", 0},
        {u"name.primary[3]", "Cy", 0},
        {u"name[2,3]", "[Bob,Cy]", 0},
        {u"data[2,2]", "Bob", 0},
        {u"data[2]", "[2,Bob,20.25]", 0},
        {u"data[3,3,2,2]", "[[Bob,20.25],[Cy,30]]", 0},
        {u"data[2,2,3,3]", "[[Bob,20.25],[Cy,30]]", 0},
        {u"data[2,1,9,1]", "[[2],[3]]", 0},
        {u"data[4]", "raised 20560", 0},
        {u"data[0]", "raised 20560", 0},
        {u"data[1,4]", "raised 20559", 0},
        {u"id[9]", "raised 20506", 0},         // no number there
        {u"name[9]", "raised 20539", 0},
        {u"data", "[[1,Ann,10.5],[2,Bob,20.25],[3,Cy,30]]", 0},
        {u"data.filter", "raised 20539", 1},   // no rows in the filter buffer
    };
    for (const Case& c : cases) {
        ZVVMWalkOutcome outcome = get(c.path);
        const std::string what = zvshrUtf16ToUtf8(c.path);
        // A raised error must also name the failing part of the path and answer 0. There is no
        // result to compare or release, so the loop goes on to the next path.
        if (outcome.raised) {
            EXPECT_EQ("raised " + std::to_string(outcome.error.number), c.answer) << what;
            EXPECT_EQ(outcome.error.className, u"TFRuntimeError") << what;
            EXPECT_EQ(outcome.failedName, c.failedName) << what;
            EXPECT_EQ(outcome.answer, 0) << what;
            continue;
        }
        EXPECT_EQ(outcome.answer, 1) << what;
        EXPECT_EQ(outcome.hasResult ? show(outcome.result) : "<no result>", c.answer) << what;
        release(outcome);
    }
}

// No row may be selected before the calls below; the expected arrays assume that exactly rows 1
// and 3 are.
TEST_F(PropertyPaths, SelectedRowsReadInRowOrder) {
    struct Case {
        const char16_t* path;
        const char* answer;
    } cases[] = {
        {u"data.selected", "[[1,Ann,10.5],[3,Cy,30]]"},
        {u"salary.selected", "[10.5,30]"},
        {u"twice.selected", "[2,6]"},
        {u"data.primary.selected", "[[1,Ann,10.5],[3,Cy,30]]"},
        {u"data.selected[1]", "raised 20539"},   // the selected rows take no indexes
    };
    // Row 3 is selected before row 1, so that an answer in the order of selection would give
    // [30,10.5] for salary and fail.
    ASSERT_EQ(tfSelectRow(record, 3, true), 0);
    ASSERT_EQ(tfSelectRow(record, 1, true), 0);
    for (const Case& c : cases) EXPECT_EQ(read(c.path), c.answer) << zvshrUtf16ToUtf8(c.path);
    // With none selected the array is empty, whatever the rows hold.
    ASSERT_EQ(tfSelectRow(record, 0, false), 0);
    // Read with get() instead of read(), to assert separately that there is a result and that
    // nothing was raised: an empty array is a value, not a missing one.
    ZVVMWalkOutcome outcome = get(u"data.selected");
    ASSERT_TRUE(outcome.hasResult && !outcome.raised);
    EXPECT_EQ(show(outcome.result), "[]");
    release(outcome);
}

TEST_F(PropertyPaths, TheReportAndItsObjectsAnswerPropertyObjects) {
    ZVVMWalkOutcome outcome = get(u"tabulaform");
    ASSERT_TRUE(outcome.valid && outcome.hasResult);
    // A path that ends at the report itself, or at one of its objects, answers an object of the
    // property class. Its storage record in field 1 keeps the path walked so far, which a later
    // step can continue from.
    EXPECT_EQ(outcome.result.type, ZVVM_CLASS_PROPERTY);
    // The pointer is borrowed from the result and the storage from the object, so both are read
    // before the release below.
    auto* object = reinterpret_cast<ZVVMObject*>(outcome.result.value);
    const auto* storage = static_cast<const TFObjectStorage*>(zvvmGetObjectField(vm, object, 1));
    ASSERT_TRUE(storage && storage->path);
    EXPECT_EQ(std::u16string(storage->path), u"tabulaform");
    release(outcome);
    // An unknown attribute of an object answers what Describe answers for it.
    EXPECT_EQ(read(u"salary.x"), zvshrUtf16ToUtf8(describe(u"salary.x")));
}

TEST_F(PropertyPaths, TheErrorEventTakesErrorsOverByItsAction) {
    // Action 1: a null of type any, the call answers 1.
    onError(1);
    // The same path raises 20538 when no handler is registered, as the table of the first test
    // shows. Here the handler's action turns it into an ordinary answer.
    ZVVMWalkOutcome outcome = get(u"data[1,2,3]");
    EXPECT_FALSE(outcome.raised);
    EXPECT_EQ(outcome.answer, 1);
    ASSERT_TRUE(outcome.hasResult);
    EXPECT_EQ(outcome.result.type, ZVVM_ANY);
    EXPECT_TRUE(zvvmIsNull(outcome.result));
    release(outcome);
    // One entry: the event ran once for the failed walk.
    EXPECT_EQ(errors, std::vector<int32_t>({20538}));
}

TEST_F(PropertyPaths, TheErrorEventSubstitutesAValueOnlyForReads) {
    onError(3, u"instead");
    // Without a handler this name raises 20536. Action 3 puts the handler's text in the place of
    // the missing value.
    ZVVMWalkOutcome outcome = get(u"nothing_here");
    EXPECT_EQ(outcome.answer, 1);
    EXPECT_EQ(text(outcome), "instead");
    // An assignment takes no value from the event: the error is raised.
    outcome = set(u"id_t.text", zvvmRealValue(1.5f));
    ASSERT_TRUE(outcome.raised);
    EXPECT_EQ(outcome.error.number, 20537);
    EXPECT_EQ(outcome.answer, 0);
    // The event hears both errors. Its answer changed the outcome of the read but not that of the
    // assignment.
    EXPECT_EQ(errors, std::vector<int32_t>({20536, 20537}));
}

// The assigned text has to arrive as the value of one attribute even if it holds quotes or looks
// like further attributes. The cases run one after another on the same object, and each overwrites
// the text of the one before.
TEST_F(PropertyPaths, AssignedTextsReachModifyAsOneValue) {
    struct Case {
        const char16_t* assigned;
        const char16_t* readBack;
    } cases[] = {
        {u"12", u"12"},
        // Describe quotes and escapes a text that holds a quote, backslash or tilde.
        {u"a\"b", u"\"a~\"b\""},
        {u"\"x\" y=\"z\"", u"\"~\"x~\" y=~\"z~\"\""},
        {u"x\" retrieve=\"delete from emp", u"\"x~\" retrieve=~\"delete from emp\""},
        {u"back\\slash ~tilde", u"\"back~\\slash ~~tilde\""},
        {u"\"quoted whole\"", u"quoted whole"},
    };
    // Read before the assignments and compared after them, because one of the texts contains what
    // looks like an attribute assignment. If that were taken for syntax, more than id_t.text would
    // change.
    const std::u16string retrieve = describe(u"tabulaform.table.select");
    for (const Case& c : cases) {
        ZVVMWalkOutcome outcome = set(u"id_t.text", zvvmTextValue(vm, c.assigned));
        const std::string what = zvshrUtf16ToUtf8(c.assigned);
        EXPECT_TRUE(outcome.valid && outcome.answer == 1) << what << " " << zvshrUtf16ToUtf8(outcome.error.text);
        // Read through Describe and not through a walk, so the expected strings show its quoting.
        // A text wholly enclosed in one pair of quotes loses them and comes back plain, while one
        // that merely begins and ends with a quote but has others inside keeps them all, escaped
        // with tildes.
        EXPECT_EQ(describe(u"id_t.text"), c.readBack) << what;
    }
    EXPECT_EQ(describe(u"tabulaform.table.select"), retrieve);
    // yes and no are written as they stand.
    ZVVMWalkOutcome outcome = set(u"id_obj.visible", zvvmTextValue(vm, u"no"));
    EXPECT_EQ(outcome.answer, 1) << zvshrUtf16ToUtf8(outcome.error.text);
    // The assigned word is read back as a number: "no" gives "0".
    EXPECT_EQ(describe(u"id_obj.visible"), u"0");
}

TEST_F(PropertyPaths, AssignmentsFailWithTheirNumbers) {
    // The values are made together when the table is built, and set() releases each one as its
    // case runs. An entry must therefore not be used a second time.
    struct Case {
        const char16_t* path;
        ZVVMHostValue value;
        int32_t number;
    } cases[] = {
        {u"id_t.text", zvvmDoubleValue(vm, 2.5), 20537},
        {u"salary", zvvmLongValue(1), 20539},
        {u"data[1,2,3]", zvvmLongValue(1), 20538},
    };
    // The numbers tell the failures apart: 20537 for a value of the wrong type, 20538 for a count
    // of indexes that data does not take, and 20539 for a bare column name, which cannot be
    // assigned without a buffer or a row.
    for (Case& c : cases) {
        ZVVMWalkOutcome outcome = set(c.path, c.value);
        ASSERT_TRUE(outcome.raised) << zvshrUtf16ToUtf8(c.path);
        EXPECT_EQ(outcome.error.number, c.number) << zvshrUtf16ToUtf8(c.path);
    }
    // A failed Modify reports the name and Modify's text in parentheses, each on its line.
    ZVVMWalkOutcome outcome = set(u"id_t.nosuch", zvvmLongValue(1));
    ASSERT_TRUE(outcome.raised);
    EXPECT_EQ(outcome.error.number, 20539);
    const std::u16string& t = outcome.error.text;
    EXPECT_EQ(t.substr(0, 8), u"nosuch\n(");
    EXPECT_EQ(t.substr(t.size() - 2), u")\n");
    // The fixed parts take ten characters: "nosuch", a line break and "(" are eight, ")" and a
    // line break two more. A longer text proves that something stands between the parentheses.
    EXPECT_GT(t.size(), 10u);
    // Property objects have no methods of their own.
    outcome = zvvmWalkInvoke(vm, host, u"id_t.doit", {}, kFunctions);
    // The error text is the bare method name, without the parenthesized part that a failed Modify
    // adds.
    ASSERT_TRUE(outcome.raised);
    EXPECT_EQ(outcome.error.number, 20539);
    EXPECT_EQ(outcome.error.text, u"doit");
}

TEST_F(PropertyPaths, PropertyRecordsNameWhatTheEngineHandsOut) {
    // Neither a handle that belongs to no DataStore window nor an object of a class other than the
    // DataStore's gets a record; the answer is null in both cases.
    EXPECT_EQ(tfCreateObjectStorage(reinterpret_cast<HWND__*>(0x7777), host, vm), nullptr);
    ZVVMObject* plain = zvvmCreateObject(vm, 0x4001);
    EXPECT_EQ(tfCreateObjectStorage(nullptr, plain, vm), nullptr);
    // The answer 0 also shows that the failed call above kept no reference to the object.
    EXPECT_EQ(tfReleaseHostObject(vm, plain), 0);

    auto pathOf = [&](ZVVMObject* object) {
        const auto* storage = static_cast<const TFObjectStorage*>(zvvmGetObjectField(vm, object, 1));
        return storage && storage->path ? zvshrUtf16ToUtf8(storage->path) : std::string("<none>");
    };
    // Reads the record without checking for null, so it is used after pathOf has shown that the
    // object has one.
    auto flagsOf = [&](ZVVMObject* object) {
        return static_cast<const TFObjectStorage*>(zvvmGetObjectField(vm, object, 1))->flags;
    };
    // The external table makes the report's root record as the export does.
    intptr_t made = 0;
    // Pointers cross this table as integers. The call answers 1 and stores the new record's
    // address in made.
    ASSERT_EQ(external->table->AllocObjectStorage(external, record, intptr_t(host), intptr_t(vm), &made), 1);
    auto* slotRoot = reinterpret_cast<TFObjectStorage*>(made);
    ASSERT_TRUE(slotRoot);
    EXPECT_EQ(slotRoot->record, record);
    // A root record has no path; this is what tells it from the records of property objects, which
    // name what they stand for.
    EXPECT_EQ(slotRoot->path, nullptr);
    // This record was put into no object's field, so nothing else would free it.
    tfFreeObjectStorage(vm, slotRoot);
    // A number that is no machine is refused with 0, and no record has to be freed.
    EXPECT_EQ(external->table->AllocObjectStorage(external, record, intptr_t(host), 0x1234, &made), 0);

    // The arguments after the record choose the target: a column number alone gives "#3" and the
    // column flag, an object gives its name, and neither of them gives the report, "tabulaform".
    ZVVMObject* column = tfCreatePropertyObject(record, nullptr, 3);
    EXPECT_EQ(pathOf(column), "#3");
    EXPECT_EQ(flagsOf(column), TF_OS_COLUMN);
    ZVVMObject* report = tfCreatePropertyObject(record, nullptr, 0);
    EXPECT_EQ(pathOf(report), "tabulaform");
    TFObjectRecord* unnamed = nullptr;
    // The visitor overwrites its result at each object without a name, so the last one visited is
    // used. Which one it is does not matter, as long as there is one.
    tfVisitLayoutObjects(
        record, [](TFObjectRecord* o, void* found) {
            if (!o->name) *static_cast<TFObjectRecord**>(found) = o;
        }, &unnamed);
    ASSERT_TRUE(unnamed);
    ZVVMObject* first = tfCreatePropertyObject(record, unnamed, 0);
    // A path can refer to an object only by name, so asking for a property object gives the
    // unnamed one a name and stores it in its record. The second request below finds that name and
    // has to use it again instead of making another.
    ASSERT_TRUE(unnamed->name);
    EXPECT_EQ(pathOf(first), zvshrUtf16ToUtf8(unnamed->name));
    ZVVMObject* second = tfCreatePropertyObject(record, unnamed, 0);
    EXPECT_EQ(pathOf(second), pathOf(first));
    EXPECT_EQ(flagsOf(second), 0);
    // A release that leaves a reference keeps the object.
    zvvmObjectAddRef(vm, column);
    // A release answers the number of references left. The added one is gone after this call, so
    // the loop at the end brings column to 0 like the others.
    EXPECT_EQ(tfReleaseHostObject(vm, column), 1);
    EXPECT_EQ(pathOf(column), "#3");
    for (ZVVMObject* o : {column, report, first, second}) EXPECT_EQ(tfReleaseHostObject(vm, o), 0);
}


// An array of the machine holding the values (which pass to it).
ZVVMHostValue arrayValue(ZVVM* vm, std::vector<ZVVMHostValue> values) {
    // The bounds are inclusive and start at 1, as scripts count. An empty vector gives 1 to 0, an
    // array without elements.
    const ZVVMArrayBounds bounds{1, int32_t(values.size())};
    ZVVMArray* array = zvvmCreateArray(vm, ZVVM_ANY, 1, &bounds, 0);
    // The values are written straight into the slots without a new reference, so from here on the
    // array owns them. A caller releases the array and never its elements; nested arrays work the
    // same way.
    for (size_t i = 0; i < values.size(); ++i) *zvvmArrayItem(vm, array, int32_t(i + 1)) = values[i];
    return zvvmArrayValue(array);
}

TEST_F(PropertyPaths, AssignedDataReachesTheRowsAndAppendsWhatIsMissing) {
    // One item past the end appends the rows between with their initial values.
    ZVVMWalkOutcome outcome = set(u"data[10,2]", zvvmTextValue(vm, u"Zed"));
    EXPECT_EQ(outcome.answer, 1) << zvshrUtf16ToUtf8(outcome.error.text);
    // There were three rows, so seven are appended, 4 to 10. Only row 10 gets a value; row 7, read
    // below, keeps its null.
    EXPECT_EQ(tfRowCount(record), 10);
    EXPECT_EQ(read(u"data[10,2]"), "Zed");
    EXPECT_EQ(read(u"data[3,2]"), "Cy");
    EXPECT_EQ(read(u"data[7,2]"), "<null>");

    // The value is a function so that each one is made just before set() takes it over. The values
    // are independent, but the rows are not: name[1] is expected to be "A" because an earlier case
    // stored it.
    struct Case {
        const char16_t* path;
        std::function<ZVVMHostValue()> value;
        int32_t number;              // 0: assigned
        const char16_t* check;       // read afterwards
        const char* expected;
    } cases[] = {
        {u"salary[2]", [&] { return zvvmDoubleValue(vm, 7.5); }, 0, u"salary[2]", "7.5"},
        {u"name[1,2]", [&] { return arrayValue(vm, {zvvmTextValue(vm, u"A"), zvvmTextValue(vm, u"B")}); }, 0,
         u"name[1,2]", "[A,B]"},
        {u"data[2]", [&] { return arrayValue(vm, {zvvmLongValue(20), zvvmTextValue(vm, u"Bo"), zvvmLongValue(1)}); },
         0, u"data[2]", "[20,Bo,1]"},
        {u"salary[1]", [&] { return zvvmBooleanValue(true); }, 20537, u"salary[1]", "10.5"},
        {u"name[1]", [&] { return zvvmLongValue(5); }, 20537, u"name[1]", "A"},
        // A long column takes a number truncated, and refuses one beyond its range
        // (it was clamped to the nearest end).
        {u"id[1]", [&] { return zvvmDoubleValue(vm, 1e20); }, 20537, u"id[1]", "1"},
        {u"id[1]", [&] { return zvvmDoubleValue(vm, -2147483649.0); }, 20537, u"id[1]", "1"},
        {u"id[1]", [&] { return zvvmDoubleValue(vm, 1.9); }, 0, u"id[1]", "1"},
        {u"data[4294967295,1]", [&] { return zvvmLongValue(1); }, 20560, u"data[10,2]", "Zed"},
        {u"data[2147483648]", [&] { return arrayValue(vm, {zvvmLongValue(1)}); }, 20560, u"data[10,2]", "Zed"},
        {u"data[0,1]", [&] { return zvvmLongValue(1); }, 20560, u"data[1,1]", "1"},
        {u"data[1,9]", [&] { return zvvmLongValue(1); }, 20559, u"data[1,1]", "1"},
        {u"data[1,1,2,3]",
         [&] {
             // A two-dimensional array is refused even though its 2 by 2 elements could be spread
             // over rows. The accepted shape is an array of rows, each an array of its own.
             const ZVVMArrayBounds bounds[2] = {{1, 2}, {1, 2}};
             return zvvmArrayValue(zvvmCreateArray(vm, ZVVM_ANY, 2, bounds, 0));
         },
         20538, u"data[1,2]", "A"},
        {u"data[1,1,2,3]",
         [&] {
             // The second row has four values for three columns. The first row is stored before
             // the failure and stays, while the second is refused as a whole: it still reads
             // [20,Bo,1] from the earlier case, not 12.
             return arrayValue(vm, {arrayValue(vm, {zvvmLongValue(11), zvvmTextValue(vm, u"K"), zvvmLongValue(3)}),
                                    arrayValue(vm, {zvvmLongValue(12), zvvmTextValue(vm, u"L"), zvvmLongValue(4),
                                                    zvvmLongValue(0)})});
         },
         20559, u"data[1,1,2,3]", "[[11,K,3],[20,Bo,1]]"},
    };
    for (const Case& c : cases) {
        outcome = set(c.path, c.value());
        const std::string what = zvshrUtf16ToUtf8(c.path);
        if (c.number == 0) {
            EXPECT_EQ(outcome.answer, 1) << what << ": " << zvshrUtf16ToUtf8(outcome.error.text);
        } else {
            EXPECT_TRUE(outcome.raised) << what;
            // For the rows a number outside the signed 32-bit range, such as 2147483648, must give
            // the same error as row 0, and not wrap or start to append.
            EXPECT_EQ(outcome.error.number, c.number) << what;
        }
        EXPECT_EQ(read(c.check), c.expected) << what;
        // Rows are checked after failures too: a refused assignment must not leave appended rows
        // behind.
        EXPECT_EQ(tfRowCount(record), 10) << what;
    }
}

// Original values are set in place: a kept original is replaced and the edit stays; a
// value without one is its own original. Neither they nor the rows of the delete buffer
// change a status; each store counts a change of its row.
TEST_F(PropertyPaths, OriginalsAndDeletedRowsAreReplacedInPlace) {
    ASSERT_EQ(set(u"name[1]", zvvmTextValue(vm, u"Al")).answer, 1);   // an edit: "Ann" is kept
    // Moves row 3 into the delete buffer, where it becomes row 1; this is the row that
    // data.delete[1,2] addresses below. Two rows stay in the primary buffer, hence the arrays of
    // two values.
    ASSERT_EQ(tfDeleteRow(record, 3, 0), 1);
    ASSERT_EQ(tfDeleteRowCount(record->table), 1u);
    struct Case {
        const char16_t* path;
        std::function<ZVVMHostValue()> value;
        int kind;                                          // the buffer of the row checked
        int32_t row;
        std::vector<std::pair<const char16_t*, const char*>> reads;
        int rowStatus;                                     // 0 not modified, 1 modified
    } cases[] = {
        {u"name.original[1]", [&] { return zvvmTextValue(vm, u"Orig"); }, TF_BUFFER_PRIMARY, 1,
         {{u"name.original[1]", "Orig"}, {u"name[1]", "Al"}}, 1},
        {u"data.primary.original[2,3]", [&] { return zvvmLongValue(99); }, TF_BUFFER_PRIMARY, 2,
         {{u"salary.original[2]", "99"}, {u"salary[2]", "99"}}, 0},
        {u"salary.original", [&] { return arrayValue(vm, {zvvmLongValue(1), zvvmLongValue(2)}); },
         TF_BUFFER_PRIMARY, 2, {{u"salary.original", "[1,2]"}, {u"salary.primary", "[1,2]"}, {u"name.original", "[Orig,Bob]"}},
         0},
        {u"data.delete[1,2]", [&] { return zvvmTextValue(vm, u"Gone"); }, TF_BUFFER_DELETE, 1,
         {{u"data.delete[1,2]", "Gone"}, {u"data.delete.original[1,2]", "Gone"}}, 0},
    };
    for (const Case& c : cases) {
        const std::string what = zvshrUtf16ToUtf8(c.path);
        TFDataBuffer* buffer = tfBufferByKind(record->table, c.kind);
        // Rows count from 1 in paths and status calls but from 0 in the buffer, hence the row less
        // one. The count is taken before the assignment, and the row is fetched again afterwards
        // for the comparison.
        const uint32_t changes = tfRowChangeCount(buffer->cells(), buffer->row(uint32_t(c.row - 1)));
        ZVVMWalkOutcome outcome = set(c.path, c.value());
        EXPECT_EQ(outcome.answer, 1) << what << ": " << zvshrUtf16ToUtf8(outcome.error.text);
        for (const auto& [path, expected] : c.reads) EXPECT_EQ(read(path), expected) << what;
        // Column 0 asks for the status of the row itself. Row 1 is modified because of the edit of
        // its name at the start; replacing an original must neither set nor clear that.
        EXPECT_EQ(tfReportGetItemStatus(record, c.row, 0, c.kind), c.rowStatus) << what;
        EXPECT_GT(tfRowChangeCount(buffer->cells(), buffer->row(uint32_t(c.row - 1))), changes) << what;
    }
    EXPECT_EQ(tfRowCount(record), 2);
}

// After an assignment the computed fields, the report's aggregates and the group
// breaks read the assigned values, whatever the shape of the assignment.
TEST_F(PropertyPaths, ComputesAndAggregatesFollowAssignedData) {
    TFReportRecord* totals = dataStore(
        kStaff + std::u16string(u"compute(band=detail x=\"0\" y=\"0\" height=\"9\" width=\"9\" "
                                u"expression=\"salary * 2\" name=dbl)\r\n"
                                u"compute(band=summary x=\"0\" y=\"0\" height=\"9\" width=\"9\" "
                                u"expression=\"sum(salary for all)\" name=total)\r\n"
                                u"compute(band=trailer.1 x=\"0\" y=\"0\" height=\"9\" width=\"9\" "
                                u"expression=\"sum(salary for group 1)\" name=gsum)\r\n"));
    ASSERT_TRUE(totals);
    ZVVMObject* totalsHost = hostFor(totals);
    auto row = [&](int32_t id, const char16_t* name, double salary) {
        return arrayValue(vm, {zvvmLongValue(id), zvvmTextValue(vm, name), zvvmDoubleValue(vm, salary)});
    };
    // 10.5 + 20.25 + 30. Reading the sum before any assignment makes sure that it has been worked
    // out once, so a total that is not refreshed later would show its old value.
    ASSERT_EQ(read(u"total[1]", totalsHost), "60.75");
    // Rows 1 and 3 are selected for the salary.selected case: it writes 7 and 8 around the 6 in
    // row 2, which gives 21.
    ASSERT_EQ(tfSelectRow(totals, 1, true), 0);
    ASSERT_EQ(tfSelectRow(totals, 3, true), 0);
    // Each case builds on the rows the one before left. With salary[2] at 100 the total is 10.5 +
    // 100 + 30 = 140.5, and with 1 in row 3 it is 111.5. In the last case row 2 changes its key
    // from 1 to 2, so the groups go from 10 + 20 and 30 to 10 and 20 + 30.
    struct Case {
        const char16_t* path;
        std::function<ZVVMHostValue()> value;
        std::vector<std::pair<const char16_t*, const char*>> reads;
    } cases[] = {
        {u"salary[2]", [&] { return zvvmLongValue(100); }, {{u"total[1]", "140.5"}, {u"dbl[2]", "200"}}},
        {u"data[3,3]", [&] { return zvvmLongValue(1); }, {{u"total[1]", "111.5"}, {u"dbl[3]", "2"}}},
        {u"salary.primary", [&] { return arrayValue(vm, {zvvmLongValue(1), zvvmLongValue(2), zvvmLongValue(3)}); },
         {{u"total[1]", "6"}, {u"dbl[3]", "6"}}},
        {u"data[1,3,2,3]",
         [&] { return arrayValue(vm, {arrayValue(vm, {zvvmLongValue(5)}), arrayValue(vm, {zvvmLongValue(6)})}); },
         {{u"total[1]", "14"}, {u"dbl[2]", "12"}}},
        {u"salary.selected", [&] { return arrayValue(vm, {zvvmLongValue(7), zvvmLongValue(8)}); },
         {{u"total[1]", "21"}, {u"dbl[3]", "16"}}},
        // New group keys: the first two rows form one group, then the last two.
        {u"data", [&] { return arrayValue(vm, {row(1, u"a", 10), row(1, u"b", 20), row(2, u"c", 30)}); },
         {{u"total[1]", "60"}, {u"gsum[1]", "30"}, {u"gsum[3]", "30"}}},
        {u"data[2,1]", [&] { return zvvmLongValue(2); }, {{u"total[1]", "60"}, {u"gsum[1]", "10"}, {u"gsum[3]", "50"}}},
    };
    for (const Case& c : cases) {
        const std::string what = zvshrUtf16ToUtf8(c.path);
        // set() walks from the fixture's host, so this loop walks from totalsHost directly and has
        // to release the value itself.
        ZVVMHostValue value = c.value();
        ZVVMWalkOutcome outcome = zvvmWalkSet(vm, totalsHost, c.path, value, kFunctions);
        zvvmReleaseValue(vm, &value);
        EXPECT_EQ(outcome.answer, 1) << what << ": " << zvshrUtf16ToUtf8(outcome.error.text);
        for (const auto& [path, expected] : c.reads) EXPECT_EQ(read(path, totalsHost), expected) << what;
    }
}

// Values assigned in place move no row, so the current row stays on its row whatever
// rows were assigned or appended.
TEST_F(PropertyPaths, TheCurrentRowStaysOnItsRow) {
    const std::vector<std::pair<const char16_t*, std::function<ZVVMHostValue()>>> assignments = {
        {u"data[1,3,2,3]",
         [&] { return arrayValue(vm, {arrayValue(vm, {zvvmLongValue(5)}), arrayValue(vm, {zvvmLongValue(6)})}); }},
        {u"salary.primary", [&] { return arrayValue(vm, {zvvmLongValue(1), zvvmLongValue(2)}); }},
        {u"data[5,2]", [&] { return zvvmTextValue(vm, u"Ed"); }},
    };
    for (const auto& [path, value] : assignments) {
        // Written into the table before each case, so that each starts from row 1. The last
        // assignment appends rows 4 and 5, which must not become current.
        record->table->currentRow = 1;
        EXPECT_EQ(set(path, value()).answer, 1) << zvshrUtf16ToUtf8(path);
        EXPECT_EQ(record->table->currentRow, 1) << zvshrUtf16ToUtf8(path);
    }
}

// The cases share one set of rows and one selection, so each expected string includes what the
// earlier cases stored. Row 2 is not selected and reads [2,Bob,20.25] throughout.
TEST_F(PropertyPaths, AssignmentsToTheSelectedRowsLeaveTheOthers) {
    ASSERT_EQ(tfSelectRow(record, 1, true), 0);
    ASSERT_EQ(tfSelectRow(record, 3, true), 0);
    struct Case {
        const char16_t* path;
        std::function<ZVVMHostValue()> value;
        int32_t number;              // 0: assigned
        const char* data;            // the rows afterwards
    } cases[] = {
        // One element per selected row; the surplus is not appended.
        {u"salary.selected", [&] { return arrayValue(vm, {zvvmLongValue(1), zvvmLongValue(3), zvvmLongValue(9)}); },
         0, "[[1,Ann,1],[2,Bob,20.25],[3,Cy,3]]"},
        {u"data.selected",
         [&] {
             // One row for two selected ones: the first selected row takes it and row 3 keeps its
             // values. A single value behaves the same way for a column, as the next case shows.
             return arrayValue(vm, {arrayValue(vm, {zvvmLongValue(7), zvvmTextValue(vm, u"G"), zvvmLongValue(70)})});
         },
         0, "[[7,G,70],[2,Bob,20.25],[3,Cy,3]]"},
        {u"name.selected", [&] { return zvvmTextValue(vm, u"first"); }, 0, "[[7,first,70],[2,Bob,20.25],[3,Cy,3]]"},
        {u"data.selected", [&] { return zvvmTextValue(vm, u"one value, three columns"); }, 20539,
         "[[7,first,70],[2,Bob,20.25],[3,Cy,3]]"},
        {u"data.selected[1]", [&] { return zvvmLongValue(1); }, 20539, "[[7,first,70],[2,Bob,20.25],[3,Cy,3]]"},
    };
    for (const Case& c : cases) {
        ZVVMWalkOutcome outcome = set(c.path, c.value());
        const std::string what = zvshrUtf16ToUtf8(c.path);
        if (c.number == 0) {
            EXPECT_EQ(outcome.answer, 1) << what << ": " << zvshrUtf16ToUtf8(outcome.error.text);
        } else {
            EXPECT_TRUE(outcome.raised) << what;
            EXPECT_EQ(outcome.error.number, c.number) << what;
        }
        EXPECT_EQ(read(u"data"), c.data) << what;
        // Three elements for two selected rows must not append a row, unlike an index past the end
        // of the primary buffer.
        EXPECT_EQ(tfRowCount(record), 3) << what;
    }
}

TEST_F(PropertyPaths, AnArrayOfRowsReplacesAWholeBuffer) {
    // Builds n rows of the form (i, "r", i * 10), so rows(2) is [[1,r,10],[2,r,20]].
    auto rows = [&](int n) {
        std::vector<ZVVMHostValue> all;
        for (int i = 1; i <= n; ++i)
            all.push_back(arrayValue(vm, {zvvmLongValue(i), zvvmTextValue(vm, u"r"), zvvmLongValue(i * 10)}));
        return arrayValue(vm, all);
    };
    // Every row of the buffer is new; those of the delete and filter buffers are changed
    // rows too (and deleted in the delete buffer).
    auto marked = [&](int kind, uint16_t bits) {
        const TFDataBuffer* buffer = tfBufferByKind(record->table, kind);
        for (uint32_t r = 0; r < buffer->rowCount(); ++r)
            if ((buffer->row(r)->trailer.status & bits) != bits) return false;
        return true;
    };
    // What the rows replaced had, an edited key (with its original) and a selection,
    // goes with them.
    ASSERT_EQ(set(u"id[1]", zvvmLongValue(5)).answer, 1);
    ASSERT_EQ(tfSelectRow(record, 2, true), 0);
    ZVVMWalkOutcome outcome = set(u"data", rows(4));
    EXPECT_EQ(outcome.answer, 1) << zvshrUtf16ToUtf8(outcome.error.text);
    EXPECT_EQ(read(u"data"), "[[1,r,10],[2,r,20],[3,r,30],[4,r,40]]");
    EXPECT_TRUE(marked(TF_BUFFER_PRIMARY, TF_ROW_NEW));
    for (uint32_t r = 0; r < 4; ++r) {
        const TFDataBuffer* primary = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
        const TFRow* row = primary->row(r);
        // The old row 1 had an edited key and row 2 was selected. Neither mark may show on the
        // rows that took their places.
        EXPECT_EQ(row->trailer.status & (TF_ROW_KEY_CHANGED | TF_ROW_SELECTED), 0) << r;
        EXPECT_EQ(tfRowOriginals(primary->cells(), row), nullptr) << r;
        // One store for each of the three columns. A higher count would mean that the count of the
        // replaced row was carried over.
        EXPECT_EQ(tfRowChangeCount(primary->cells(), row), 3u) << r;
    }
    // Over four rows: more rows or fewer. A row that fails ends the assignment; the rows
    // before it keep their values, the failing row what was stored before it, and the
    // rows after it are new rows of initial values, holding nothing of the rows before.
    auto good = [&](int id) {
        // A row that can be stored. Its "s" differs from the "r" of rows(), so a value left over
        // from the rows before would be seen.
        return arrayValue(vm, {zvvmLongValue(id), zvvmTextValue(vm, u"s"), zvvmLongValue(id * 10)});
    };
    struct Replacement {
        std::function<ZVVMHostValue()> value;
        int32_t number;              // 0: assigned
        const char* data;            // the rows afterwards
    } replacements[] = {
        {[&] { return rows(5); }, 0, "[[1,r,10],[2,r,20],[3,r,30],[4,r,40],[5,r,50]]"},
        {[&] { return arrayValue(vm, {good(7), good(8)}); }, 0, "[[7,s,70],[8,s,80]]"},
        {[&] {
             // The second row fails at its second value, a number for a text column: the 8 before
             // it stays and the rest is null. The third row is not reached, yet it exists, because
             // the rows are made for the whole array before they are filled.
             return arrayValue(vm, {good(7), arrayValue(vm, {zvvmLongValue(8), zvvmLongValue(5), zvvmLongValue(1)}),
                                    good(9)});
         },
         20537, "[[7,s,70],[8,<null>,<null>],[<null>,<null>,<null>]]"},
        {[&] {
             // Here the number of values is wrong, which is found before any is stored, so the
             // second row is null throughout, its id included.
             return arrayValue(vm, {good(7), arrayValue(vm, {zvvmLongValue(8), zvvmTextValue(vm, u"s"),
                                                             zvvmLongValue(1), zvvmLongValue(0)}),
                                    good(9)});
         },
         20539, "[[7,s,70],[<null>,<null>,<null>],[<null>,<null>,<null>]]"},
    };
    for (const Replacement& c : replacements) {
        ASSERT_EQ(set(u"data", rows(4)).answer, 1);
        // Taken after the four starting rows were made, so that the identifiers of the next rows
        // follow it: two new rows get idsBefore + 1 and idsBefore + 2. This also holds for an
        // assignment that failed halfway.
        const uint32_t idsBefore = record->table->rowCounter;
        outcome = set(u"data", c.value());
        if (c.number == 0) {
            EXPECT_EQ(outcome.answer, 1) << c.data << ": " << zvshrUtf16ToUtf8(outcome.error.text);
        } else {
            EXPECT_TRUE(outcome.raised) << c.data;
            EXPECT_EQ(outcome.error.number, c.number) << c.data;
        }
        EXPECT_EQ(read(u"data"), c.data);
        EXPECT_TRUE(marked(TF_BUFFER_PRIMARY, TF_ROW_NEW)) << c.data;
        // Each row is a new one, with an identifier of its own.
        const TFDataBuffer* primary = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
        for (uint32_t r = 0; r < primary->rowCount(); ++r)
            EXPECT_EQ(primary->row(r)->trailer.id, idsBefore + r + 1) << c.data;
    }
    ASSERT_EQ(set(u"data", rows(4)).answer, 1);
    outcome = set(u"data.delete", rows(2));
    EXPECT_EQ(outcome.answer, 1) << zvshrUtf16ToUtf8(outcome.error.text);
    // The number of rows is checked first, because marked() would also be true for an empty
    // buffer.
    EXPECT_EQ(tfDeleteRowCount(record->table), 2u);
    EXPECT_TRUE(marked(TF_BUFFER_DELETE, TF_ROW_NEW | TF_ROW_MODIFIED | TF_ROW_DELETED));
    outcome = set(u"data.filter", rows(3));
    EXPECT_EQ(outcome.answer, 1) << zvshrUtf16ToUtf8(outcome.error.text);
    EXPECT_EQ(read(u"data.filter"), "[[1,r,10],[2,r,20],[3,r,30]]");
    EXPECT_TRUE(marked(TF_BUFFER_FILTER, TF_ROW_NEW | TF_ROW_MODIFIED));
    // Filling the delete and filter buffers leaves the four primary rows in place.
    EXPECT_EQ(tfRowCount(record), 4);
    // A column over all rows.
    outcome = set(u"salary.primary",
                  arrayValue(vm, {zvvmLongValue(5), zvvmLongValue(6), zvvmLongValue(7), zvvmLongValue(8)}));
    EXPECT_EQ(outcome.answer, 1) << zvshrUtf16ToUtf8(outcome.error.text);
    EXPECT_EQ(read(u"salary.primary"), "[5,6,7,8]");
}

TEST_F(PropertyPaths, ArraysAScriptKeepsOutliveTheRows) {
    ZVVMWalkOutcome outcome = get(u"data");
    ASSERT_TRUE(outcome.hasResult);
    // The value passes from the outcome to kept, so it is released once, through kept, and the
    // outcome is not released.
    ZVVMHostValue kept = outcome.result;
    // A row kept alone outlives the array it came with, and a column read as an array.
    ZVVMHostValue row{};
    ASSERT_EQ(zvvmGetArrayElement(vm, zvvmArgToArray(vm, &kept), 2, &row), 0);
    // The element read above still belongs to the array. The copy gives row a hold of its own,
    // without which releasing kept would take it away.
    zvvmCopyValue(vm, &row);
    ZVVMWalkOutcome names = get(u"name.primary");
    ASSERT_TRUE(names.hasResult);
    ASSERT_EQ(tfResetReport(record), 1);
    // With the rows gone, what the three values show below can come only from the arrays
    // themselves.
    ASSERT_EQ(tfRowCount(record), 0);
    EXPECT_EQ(show(kept), "[[1,Ann,10.5],[2,Bob,20.25],[3,Cy,30]]");
    zvvmReleaseValue(vm, &kept);   // the fixture checks that the copies went with it
    EXPECT_EQ(show(row), "[2,Bob,20.25]");
    EXPECT_EQ(show(names.result), "[Ann,Bob,Cy]");
    zvvmReleaseValue(vm, &row);
    release(names);
    // A report without rows raises an error for data instead of answering an empty array.
    EXPECT_EQ(read(u"data"), "raised 20539");
}

// What the notification below needs to know and what it observed. The callback receives no pointer
// to the test, so this is kept in a global that the test sets before use.
struct EventWatch {
    ZVVM* vm = nullptr;
    TFReportRecord* record = nullptr;
    size_t entered = 0;
    bool destroy = false;
};
EventWatch gWatch;

// Counts the objects entered on the machine while the event runs, and on request destroys the
// report from inside its own event. The count is taken first, before the report goes.
intptr_t watchEvent(HWND__*, uint32_t, uintptr_t, uintptr_t, uintptr_t) {
    gWatch.entered = zvvmEnteredObjects(gWatch.vm).size();
    if (gWatch.destroy) DS_Destroy(gWatch.record);
    return 0;
}

TEST_F(PropertyPaths, AnEventHandsItsPropertyObjectToTheScriptOnce) {
    gWatch = {vm, record, 0, false};
    ASSERT_EQ(DS_SetNotifyFunc(record, watchEvent), 0);
    // The destroying pass comes second, because the report is not used again after it: the checks
    // that follow touch the machine and the object only.
    for (bool destroy : {false, true}) {
        ZVVMObject* object = tfCreatePropertyObject(record, nullptr, 2);   // the sender's reference
        ASSERT_TRUE(object);
        zvvmObjectAddRef(vm, object);                                      // the script's own
        // Hands the sender's reference to the next event. Two references exist at this point, and
        // the notification has to give back exactly one of them.
        record->pendingHostObject = object;
        gWatch.destroy = destroy;
        gWatch.entered = 0;
        tfNotifyOwner(record, 0x700);
        EXPECT_EQ(gWatch.entered, 1u) << destroy;
        // The object must be left again after the event, even if the report was destroyed while it
        // ran. One reference remains, the script's, and the release after the checks drops it.
        EXPECT_TRUE(zvvmEnteredObjects(vm).empty()) << destroy;
        EXPECT_EQ(zvvmObjectReferences(vm, object), 1) << destroy;
        EXPECT_EQ(tfReleaseHostObject(vm, object), 0);
    }
}

TEST_F(PropertyPaths, RowsKeptOnDiskReadAsInMemory) {
    std::u16string definition = kStaff;
    const std::u16string memory = u"update=\"staff\")";
    // The staff definition has to contain this text. If it did not, find would answer npos and
    // replace would throw std::out_of_range.
    definition.replace(definition.find(memory), memory.size(), u"update=\"staff\" data.storage=disk)");
    definition += u"compute(band=detail x=\"0\" y=\"0\" height=\"9\" width=\"9\" expression=\"1.7976931348623157e308\" "
                  u"name=largest)\r\n";
    TFReportRecord* disk = dataStore(definition);
    ASSERT_TRUE(disk);
    ZVVMObject* diskHost = hostFor(disk);
    for (const char16_t* path : {u"data", u"id.primary", u"name[3]", u"data[2,2]"}) {
        ZVVMWalkOutcome onDisk = zvvmWalkGet(vm, diskHost, path, kFunctions);
        ASSERT_TRUE(onDisk.hasResult) << zvshrUtf16ToUtf8(path);
        // The same path is read from the fixture's DataStore, which holds the same rows in memory,
        // so the expected values need no second table.
        EXPECT_EQ(show(onDisk.result), read(path)) << zvshrUtf16ToUtf8(path);
        release(onDisk);
    }
    // The evaluator's null of numbers reads as a null.
    ZVVMWalkOutcome largest = zvvmWalkGet(vm, diskHost, u"largest[1]", kFunctions);
    ASSERT_TRUE(largest.hasResult);
    // The null keeps its type: it is a number without a value, not a null of type any.
    EXPECT_EQ(largest.result.type, ZVVM_NUMBER);
    EXPECT_TRUE(zvvmIsNull(largest.result));
    release(largest);
}

// A blob is no value a script holds: one item answers without a value, and no array
// takes a blob column.
TEST_F(PropertyPaths, BlobItemsAnswerWithoutAValue) {
    std::u16string definition = kStaff;
    const std::u16string salary = u" column=(type=decimal(2) name=salary dbname=\"staff.salary\")\r\n";
    // The blob becomes the fourth column, after salary, which is why data[1,4] addresses it below.
    definition.replace(definition.find(salary), salary.size(),
                       salary + u" column=(type=blob name=photo dbname=\"staff.photo\")\r\n");
    // Replaces everything from the data section to the end with a single row. It gives values for
    // the first three columns and none for the photo.
    definition.replace(definition.find(u"data("), std::u16string::npos, u"data(1, \"Ann\", 10.5)\r\n");
    TFReportRecord* photos = dataStore(definition);
    ASSERT_TRUE(photos);
    ZVVMObject* photosHost = hostFor(photos);
    struct Case {
        const char16_t* path;
        const char* answer;
    } cases[] = {
        {u"photo[1]", "<no result>"},
        {u"data[1,4]", "<no result>"},
        {u"photo.primary", "raised 20539"},
        {u"data[1]", "raised 20539"},
        {u"data[1,1,1,3]", "[[1,Ann,10.5]]"},
    };
    // A range is refused only if it includes the blob: data[1] covers all four columns and raises
    // an error, while data[1,1,1,3] ends at column 3 and is read.
    for (const Case& c : cases) EXPECT_EQ(read(c.path, photosHost), c.answer) << zvshrUtf16ToUtf8(c.path);
}

std::vector<UINT> gRichTextHeard;

// Notes messages from 0x400 (WM_USER) upwards and answers them with 0. The system's own messages,
// such as those sent while the window is created, get the default handling and are not noted, so
// they cannot disturb the comparison below.
LRESULT richTextWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= 0x400) {
        gRichTextHeard.push_back(message);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A rich-text report lays out its own document: each assignment tells its window once
// that the rows changed.
TEST_F(PropertyPaths, ARichTextReportIsToldOnceThatItsRowsChanged) {
    WNDCLASSW cls{};
    cls.lpfnWndProc = richTextWindow;
    cls.lpszClassName = u"tfpathsrichtext";
    RegisterClassW(&cls);
    HWND window = CreateWindowExW(0, u"tfpathsrichtext", u"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_TRUE(window);
    record->processing = 7;
    // The window is put straight into the record, so it has to be taken out again before it is
    // destroyed.
    record->window = window;
    for (const char16_t* path : {u"salary[2]", u"salary.primary"}) {
        // Cleared for each path, so that the list holds the messages of one assignment.
        gRichTextHeard.clear();
        ZVVMHostValue value = std::u16string(path) == u"salary[2]"
                                  ? zvvmLongValue(5)
                                  : arrayValue(vm, {zvvmLongValue(1), zvvmLongValue(2), zvvmLongValue(3)});
        EXPECT_EQ(set(path, value).answer, 1) << zvshrUtf16ToUtf8(path);
        // Comparing the whole list checks two things: the message came once, even for the
        // assignment to three rows, and no other private message came with it.
        EXPECT_EQ(gRichTextHeard, std::vector<UINT>({0x0BEB})) << zvshrUtf16ToUtf8(path);
    }
    // The record is restored before the window goes, so the fixture's TearDown does not meet a
    // handle that is no longer valid. The checks in the loop do not end the test, so this point is
    // reached even if one fails.
    record->processing = 0;
    record->window = nullptr;
    DestroyWindow(window);
}

}  // namespace
}  // namespace apitest

