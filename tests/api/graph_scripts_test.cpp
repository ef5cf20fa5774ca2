// The graph functions of host scripts, played through the machine's stand-in on a
// graph control and on a report control's graph object by name: the arguments
// counted after the name, the import kinds and dialog, the save types, the texts
// and by-reference results handed back, the argument order, nulls and the
// restricted mode.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bgr_graph.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "host/vm/call.h"
#include "host/vm/event.h"
#include "host/vm/graph_script.h"
#include "host/vm/host_value.h"
#include "host/vm/machine.h"
#include "host/vm/object.h"
#include "platform/clipboard.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "tabulaform.h"
#include "tf_graph_scripts.h"
#include "tf_window.h"
#include "tests/tools/scratch_dir.h"

namespace {

using ScriptFunction = int32_t (*)(ZVVMCallRecord*, int32_t);

// What a call handed back.
struct Outcome {
    // What the function itself returned: 1 for a call that was carried out, 0 for one that was
    // refused. The value meant for the script is kept apart in the fields below.
    int32_t answer = 0;
    // Stays false when the function left no result, as a refused call does. The fields up to text
    // then keep their defaults and say nothing.
    bool hasResult = false;
    bool null = false;
    uint16_t type = 0;
    int32_t number = 0;
    double real = 0;
    std::u16string text;
    std::u16string raised;
    int32_t raisedNumber = 0;
};

// Runs script functions against two targets: control, a graph control around an engine the test
// fills itself, and report, a report window whose layout holds a graph named gr. call() plays one
// script call and copies what came back into an Outcome. TearDown checks that the machine's counts
// are back where they started.
class GraphScripts : public testtools::ScratchDirTest {
protected:
    GraphScripts() : ScratchDirTest("graph_scripts_") {}
    void SetUp() override {
        ScratchDirTest::SetUp();
        vm = zvvmCreate();
        // Taken before either control is created, so that the comparison in TearDown covers the
        // controls as well as the values.
        start = zvvmCounts(vm);
        owner = CreateWindowExW(0, u"static", u"", WS_OVERLAPPED, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        // The three data rows give the graph one series, sales, with the categories Ann, Bob and
        // Cy and the values 10.5, 20.25 and 30. The tests on the report expect these numbers.
        record = tfCompile(u"release 11;\r\ndetail(height=20)\r\nsummary(height=120)\r\n"
                           u"table(column=(type=char(20) name=name dbname=\"t.name\")\r\n"
                           u" column=(type=number name=salary dbname=\"t.salary\"))\r\n"
                           u"graph(band=summary x=\"0\" y=\"0\" height=\"100\" width=\"200\" name=gr "
                           u"series=\"'sales'\" category=\"name\" values=\"salary\" title=\"Pay\")\r\n"
                           u"data(\"Ann\", 10.5, \"Bob\", 20.25, \"Cy\", 30)\r\n",
                           error, nullptr, 0);
        ASSERT_TRUE(record) << zvshrUtf16ToUtf8(error);
        window = tfCreateWindow(nullptr, nullptr, WS_CHILD, 0, 0, 400, 300, owner, 7, nullptr, record);
        ASSERT_TRUE(window);
        report = zvvmCreateControl(vm, window);
        heap = zvshrHeapCreate(0);
        engine = BGR_CreateGraph(nullptr, heap, nullptr, 400, 300);
        graphWindow = CreateWindowExW(0, u"static", u"", WS_CHILD, 0, 0, 400, 300, owner, nullptr, nullptr, nullptr);
        control = zvvmCreateGraphControl(vm, engine, graphWindow);
    }
    void TearDown() override {
        EXPECT_EQ(zvvmObjectRelease(vm, report), 0);
        zvvmObjectDestroy(vm, report);
        EXPECT_EQ(zvvmObjectRelease(vm, control), 0);
        // This has to stand after both controls are destroyed, since they count too, and before
        // the machine itself goes.
        zvvmObjectDestroy(vm, control);
        // Every text and value the calls handed back was the machine's, and went.
        EXPECT_EQ(zvvmCounts(vm), start);
        // Destroying the owner also destroys its two child windows, the report's and the graph's.
        // The engine follows, and only then the heap it was created on.
        DestroyWindow(owner);
        BGR_DestroyGraph(engine);
        zvshrHeapDestroy(heap);
        zvvmDestroy(vm);
        // The import test installs a handler that refers to a local variable of that test, so it
        // must not stay behind.
        pfSetPromptHandler({});
        ScratchDirTest::TearDown();
    }

    // Plays one call: begin a record with the arguments, run the function, take the result and any
    // raised error, end the record. The count passed is that of all arguments, including a graph
    // name. Plain arguments are released here, so a value can be used for one call only.
    // References are left to the caller, who still has to read them.
    Outcome call(ScriptFunction fn, ZVVMObject* target, std::vector<ZVVMHostValue> args) {
        ZVVMCallRecord* c = zvvmCallBegin(vm, target, args.data(), uint16_t(args.size()));
        Outcome o;
        o.answer = fn(c, int32_t(args.size()));
        ZVVMHostValue result{};
        if (zvvmCallTakeResult(c, &result)) {
            o.hasResult = true;
            o.null = zvvmIsNull(result);
            o.type = result.type;
            // Reads the value by its type: 6 is a text, 4 a double kept behind a pointer that may
            // be missing, anything else a whole number in the value itself. Type 1 and types with
            // 0x4000 as their top bits are 16 bits wide, so they are cut to int16_t first.
            // Otherwise a -1 could come out as 65535.
            if (result.type == 6 && zvvmValueData(vm, &result))
                o.text = static_cast<const char16_t*>(zvvmValueData(vm, &result));
            else if (result.type == 4)
                o.real = zvvmValueData(vm, &result) ? *static_cast<const double*>(zvvmValueData(vm, &result)) : 0;
            else
                o.number = result.type == 1 || (result.type & 0xC000) == 0x4000 ? int16_t(result.value)
                                                                              : int32_t(result.value);
            // The text has been copied by now. A result not released would show up in the counts
            // compared in TearDown.
            zvvmReleaseValue(vm, &result);
        }
        // The raised error belongs to the call record, so it is copied before the record is ended.
        if (const ZVVMRaised* raised = zvvmCallRaised(c)) {
            o.raised = raised->text;
            o.raisedNumber = raised->number;
        }
        zvvmCallEnd(c);
        // By-reference arguments stay the test's until it gives them back.
        for (ZVVMHostValue& a : args)
            if (!(a.flags & ZVVM_FLAG_REFERENCE)) zvvmReleaseValue(vm, &a);
        return o;
    }
    ZVVMHostValue text(const char16_t* t) { return zvvmTextValue(vm, t); }
    ZVVMHostValue number(double d) { return zvvmDoubleValue(vm, d); }
    static ZVVMHostValue whole(int16_t n) { return zvvmInt16Value(n); }
    // A by-reference argument holding the initial value (the test gives it back).
    ZVVMHostValue reference(const ZVVMHostValue& initial) {
        ZVVMHostValue ref{};
        zvvmRefArgInit(vm, &ref, &initial);
        return ref;
    }
    // The value inside a reference, which is where a function writes its by-reference result. Read
    // it before releasing the reference.
    const ZVVMHostValue* cell(const ZVVMHostValue& ref) {
        return static_cast<const ZVVMHostValue*>(zvvmValueData(vm, &ref));
    }

    ZVVM* vm = nullptr;
    ZVVMCounts start;
    HWND owner = nullptr, window = nullptr, graphWindow = nullptr;
    TFReportRecord* record = nullptr;
    ZVVMObject* report = nullptr;
    ZVVMObject* control = nullptr;
    ZVHeap* heap = nullptr;
    BGRGraph* engine = nullptr;
};

TEST_F(GraphScripts, TheNameOfAReportGraphIsNotCountedAmongTheArguments) {
    // A graph control: the category is a text, the value 7.
    ASSERT_EQ(BGR_CreateSeries(engine, u"s", 0), 1);
    ASSERT_EQ(BGR_InsertItem(engine, 1, 0, 7, u"c"), 1);
    Outcome o = call(fngrGetData, control, {whole(1), whole(1)});
    EXPECT_EQ(o.answer, 1);
    EXPECT_EQ(o.real, 7.0);
    EXPECT_EQ(call(fngrGetData, control, {whole(1), whole(1), whole(2)}).real, 1.0);   // kind 2: the series
    // A report graph by name and two numbers: data type 1 too.
    o = call(fngrGetData, report, {text(u"gr"), whole(1), whole(2)});
    // Series 1, second value: Bob's salary. The name in front is not counted, so these two numbers
    // mean the same as in the call on the graph control.
    EXPECT_EQ(o.real, 20.25);
    EXPECT_FALSE(o.null);
    // A graph name the report does not have gives -1, not a raised error. An unknown series
    // answers -1 too, as the count for "costs" shows.
    EXPECT_EQ(call(fngrGetData, report, {text(u"nothing"), whole(1), whole(2)}).real, -1.0);
    EXPECT_EQ(call(fngrSeriesCount, report, {text(u"gr")}).number, 1);
    EXPECT_EQ(call(fngrCategoryCount, report, {text(u"GR")}).number, 3);
    EXPECT_EQ(call(fngrFindSeries, report, {text(u"gr"), text(u"sales")}).number, 1);
    EXPECT_EQ(call(fngrDataCount, report, {text(u"gr"), text(u"costs")}).number, -1);
    // Texts handed back are the machine's, also for a category that does not exist.
    o = call(fngrCategoryName, report, {text(u"gr"), whole(2)});
    EXPECT_EQ(o.type, 6);
    EXPECT_EQ(o.text, u"Bob");
    // There are three categories, so 9 does not exist. The result is an empty text and not a null,
    // which a script could tell apart.
    o = call(fngrCategoryName, report, {text(u"gr"), whole(9)});
    EXPECT_EQ(o.type, 6);
    EXPECT_FALSE(o.null);
    EXPECT_EQ(o.text, u"");
    EXPECT_EQ(call(fngrSeriesName, control, {whole(1)}).text, u"s");
}

// One null among the arguments is enough: the result is -1 with the null bit set, in the
// function's own result type, and the engine is left alone.
TEST_F(GraphScripts, ANullArgumentGivesTheDefaultWithItsNullBitAndCallsNothing) {
    const struct {
        ScriptFunction fn;
        std::vector<ZVVMHostValue> args;
        uint16_t type;
    } cases[] = {
        {fngrAddSeries, {zvvmNullValue(6)}, 1},
        {fngrAddData, {whole(1), zvvmNullValue(4)}, 2},
        {fngrReset, {zvvmNullValue(1)}, 1},
    };
    // One series with one item, so that a reset or an added series or item would change the counts
    // checked at the end.
    ASSERT_EQ(BGR_CreateSeries(engine, u"s", 0), 1);
    ASSERT_EQ(BGR_InsertItem(engine, 1, 0, 7, u"c"), 1);
    for (const auto& c : cases) {
        const Outcome o = call(c.fn, control, c.args);
        EXPECT_EQ(o.answer, 1);
        EXPECT_TRUE(o.null);
        EXPECT_EQ(o.type, c.type);
        EXPECT_EQ(o.number, -1);
    }
    EXPECT_EQ(BGR_GetSeriesCount(engine), 1);
    EXPECT_EQ(BGR_GetItemCount(engine, 1), 1);
    const Outcome o = call(fngrGetData, report, {text(u"gr"), zvvmNullValue(1), whole(1)});
    EXPECT_TRUE(o.null);
    EXPECT_EQ(o.real, -1.0);
}

TEST_F(GraphScripts, TheHostChoosesTheOrderOfADataFunctionsTwoValues) {
    ASSERT_EQ(BGR_CreateSeries(engine, u"s", 0), 1);
    // With order 0 the number 5 becomes the value and "q" the category, as the two engine calls
    // below confirm.
    zvvmSetGraphArgOrder(vm, 0);
    EXPECT_EQ(call(fngrAddData, control, {whole(1), number(5), text(u"q")}).number, 1);
    EXPECT_EQ(std::u16string(BGR_GetCategoryLabel(engine, 1)), u"q");
    EXPECT_EQ(BGR_GetItemNumber(engine, 1, 1, 1), 5.0);
    // Otherwise as (value, category): the text is refused as a value.
    zvvmSetGraphArgOrder(vm, 1);
    EXPECT_EQ(call(fngrAddData, control, {whole(1), number(6), text(u"r")}).number, -1);
    // Still one category: the refused call did not leave "r" behind.
    EXPECT_EQ(BGR_GetCategoryCount(engine), 1);
}

TEST_F(GraphScripts, ByReferenceResultsAndStyles) {
    ZVVMHostValue colour = reference(zvvmLongValue(0));
    EXPECT_EQ(call(fngrSeriesStyleColor, report, {text(u"gr"), text(u"sales"), whole(0), colour}).number, 1);
    // The function writes a long, type 2, into the cell. The colour itself is not fixed by the
    // layout, so only the type is checked.
    EXPECT_EQ(cell(colour)->type, 2);
    zvvmRefArgRelease(vm, &colour);
    // A boolean style sets the overlay flag of the series.
    ASSERT_EQ(BGR_CreateSeries(engine, u"s", 0), 1);
    ASSERT_EQ(BGR_CreateSeries(engine, u"t", 0), 2);
    ZVVMHostValue style = reference(zvvmBooleanValue(true));
    EXPECT_EQ(call(fngrSetSeriesStyle, control, {text(u"t"), style}).number, 1);
    zvvmRefArgRelease(vm, &style);
    int32_t overlay = 0;
    EXPECT_EQ(BGR_GetSeriesOverlay(engine, 2, &overlay), 0);
    EXPECT_EQ(overlay, 1);
    // Starts as false, so the 1 read afterwards can only have come from the call.
    ZVVMHostValue flag = reference(zvvmBooleanValue(false));
    EXPECT_EQ(call(fngrSeriesStyleBool, control, {text(u"t"), flag}).number, 1);
    EXPECT_EQ(cell(flag)->type, 7);
    EXPECT_EQ(cell(flag)->value, 1);
    zvvmRefArgRelease(vm, &flag);
    // An untyped style resolved by the host as a colour type: the second value is the colour.
    zvvmSetResolvedArgType(vm, 0x4021);
    ZVVMHostValue kind = reference(whole(0));
    EXPECT_EQ(call(fngrSetSeriesStyle, control, {text(u"s"), kind, zvvmLongValue(0x00FF00)}).number, 1);
    zvvmRefArgRelease(vm, &kind);
    int32_t got = 0;
    EXPECT_EQ(BGR_GetSeriesColor(engine, 1, &got), 0);
    EXPECT_EQ(got, 0x00FF00);
    // A series name that does not exist answers -1.
    EXPECT_EQ(call(fngrSetSeriesStyle, control, {text(u"none"), whole(0)}).number, -1);
}

TEST_F(GraphScripts, ImportsChooseTheirKindWordByTheFileType) {
    // Type 0x4059 marks an argument as a file type, here with the value 7. The import functions
    // take it as an optional first argument, so the same call can be made with it and without it.
    const ZVVMHostValue dbaseType = zvvmEnumValue(0x4059, 7);
    // The clipboard of file type 7 is a kind without importer.
    pfSetClipboardText(u"a\t1\t2\r\n");
    EXPECT_EQ(call(fngrImportClipboard, control, {dbaseType}).number, -3);
    EXPECT_EQ(call(fngrImportClipboard, control, {}).number, 1);
    // A file of type 7 is read as dBase.
    EXPECT_EQ(BGR_SaveAs(engine, path("g.dbf").c_str(), 9, 9, 2), 1);
    BGR_Reset(engine, 0);
    EXPECT_EQ(call(fngrImportFile, control, {dbaseType, text(path("g.dbf").c_str())}).number, 1);
    EXPECT_EQ(BGR_GetSeriesCount(engine), 1);
    // Without a file type the comma-separated text answers -2. The same text is accepted once type
    // 2 is put in front of it.
    EXPECT_EQ(call(fngrImportString, control, {text(u"b,1,4\nb,2,5\n"), whole(1), whole(1)}).number, -2);
    EXPECT_EQ(call(fngrImportString, control, {zvvmEnumValue(0x4059, 2), text(u"b,1,4\nb,2,5\n"), whole(2)}).number,
              1);
    // No name: the open dialog asks, and a cancel answers -3.
    std::u16string title;
    // Stands in for the user: it notes the dialog's caption and returns 0, which cancels. It must
    // be installed before the import, because the empty file name makes the dialog open.
    pfSetPromptHandler([&title](const PFPrompt& p) {
        char16_t caption[64] = {};
        if (p.window) GetWindowTextW(p.window, caption, 64);
        title = caption;
        return 0;
    });
    EXPECT_EQ(call(fngrImportFile, control, {text(u"")}).number, -3);
    EXPECT_EQ(title, u"Select Import File");
}

TEST_F(GraphScripts, SavesGoByTheirTypeAndTheGraphsKind) {
    const std::u16string pdf = path("g.pdf");
    EXPECT_EQ(call(fngrSaveAs, report, {text(u"gr"), text(pdf.c_str()), whole(17), whole(1)}).number, 1);
    std::ifstream in(dir / "g.pdf", std::ios::binary);
    // Five zeroed characters for the four read, so the text is always terminated, even when the
    // file is shorter.
    char head[5] = {};
    in.read(head, 4);
    EXPECT_EQ(std::string(head), "%PDF");
    // A graph control is never saved alone as a PDF.
    EXPECT_EQ(call(fngrSaveAs, control, {text(path("c.pdf").c_str()), whole(17), whole(1)}).number, -1);
    EXPECT_FALSE(std::filesystem::exists(dir / "c.pdf"));
    // Type 10 asks the engine for its type 15: the clipboard.
    pfSetClipboardText(u"");
    EXPECT_EQ(call(fngrSaveAs, report, {text(u"gr"), text(u""), whole(10), whole(0)}).number, 1);
    EXPECT_EQ(pfClipboardText(), u"sales\tAnn\t10.5\r\nsales\tBob\t20.25\r\nsales\tCy\t30\r\n");
    // Type 2 is CSV, with headings.
    EXPECT_EQ(call(fngrSaveAs, report, {text(u"gr"), text(path("g.csv").c_str()), whole(2), whole(1), whole(2)}).number,
              1);
    EXPECT_TRUE(std::filesystem::exists(dir / "g.csv"));
}

TEST_F(GraphScripts, TheRestrictedModeRefusesSavesAndFileImports) {
    zvvmSetRestricted(vm, true);
    const std::pair<ScriptFunction, std::u16string> refused[] = {{fngrSaveAs, u"SaveAs"}, {fngrImportFile, u"ImportFile"}};
    for (const auto& [fn, name] : refused) {
        // Both functions get the same arguments, meant for a save. They are refused with an answer
        // of 0 and no result, and the raised error carries the function's name as its text.
        const Outcome o = call(fn, control, {text(path("r.csv").c_str()), whole(2), whole(1)});
        EXPECT_EQ(o.answer, 0);
        EXPECT_FALSE(o.hasResult);
        EXPECT_EQ(o.raisedNumber, 0x5059);
        EXPECT_EQ(o.raised, name);
    }
    // No file was created, so the refusal comes before anything is written.
    EXPECT_FALSE(std::filesystem::exists(dir / "r.csv"));
}

}  // namespace
