/*
 * The graph functions of host scripts (tf_graph_scripts.h): each reads its target's
 * engine graph and its arguments through the host's machine, calls the graph
 * engine, repaints the control after a change it accepted, stores the by-reference
 * results and sets the script's result.
 */
#include "tf_graph_scripts.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/message_lookup.h"
#include "bgr_graph.h"
#include "control/graph_pdf.h"
#include "host/shr/datetime.h"
#include "host/shr/file_dialogs.h"
#include "host/shr/heap.h"
#include "host/vm/call.h"
#include "host/vm/error.h"
#include "host/vm/event.h"
#include "host/vm/graph_script.h"
#include "host/vm/host_value.h"
#include "host/vm/machine.h"
#include "platform/input.h"
#include "platform/paint.h"
#include "platform/window.h"
#include "tf_current.h"
#include "tf_print.h"
#include "tf_window.h"

namespace {

// Sent to the report window with the graph's name as lParam; the reply is read back as a BGRGraph
// pointer. Both are plain addresses, so the window must belong to this process.
constexpr uint32_t kMsgFindGraph = 0x54A;
constexpr int32_t kRestrictedError = 0x5059;
// Type words of host values. Those of the form 0x4xxx name enumerated types and pass enumerated();
// the small ones are the basic types. kNoEnumType has both top bits set, so it fails that test and
// can serve as the "nothing found" answer of zvvmResolveArgType.
enum : uint16_t {
    kInteger = 1,
    kLong = 2,
    kDouble = 4,
    kText = 6,
    kBoolean = 7,
    kDate = 12,
    kTime = 13,
    kDateTime = 14,
    kFillPattern = 0x401A,
    kColourType = 0x4021,
    kSymbolType = 0x402B,
    kLineStyle = 0x403E,
    kObjectType = 0x4025,
    kFileType = 0x4059,
    kNoEnumType = 0xC000,
};
constexpr uint16_t kEnumFlags = 0x0502;

// Looks at the top two bits alone: 0x401A & 0xC000 is 0x4000, so a fill pattern counts as
// enumerated, while kInteger gives 0 and kNoEnumType gives 0xC000, and neither does.
bool enumerated(uint16_t type) { return (type & 0xC000) == 0x4000; }

BGRHostValue engineValue(const ZVVMHostValue* v) {
    return v ? BGRHostValue{v->value, v->flags, v->type, 0} : BGRHostValue{0, 1, kText, 0};
}

// One script call: its graph, its arguments read in order (any null one, or a null
// target, marks the call null), the result set once.
class GraphCall {
public:
    // Both serves reports and graph controls and finds the graph in the constructor. Control skips
    // the graph there: the function reads its arguments first and then calls controlGraph(), and
    // until it does, ready() is false.
    enum Graphs { Both, Control };

    // Must run before any argument is read, because for a report graph it takes the first
    // argument, the graph's name, off the list itself. A null call returns early with that name
    // unread. Later reads may then be out of step, which does no harm: null_ is not cleared again,
    // so ready() stays false.
    GraphCall(ZVVMCallRecord* call, int32_t count, Graphs graphs) : call_(call), vm_(call ? call->vm : nullptr), count_(count) {
        ZVVMObject* target = nullptr;
        int32_t isNull = 1;
        zvvmGetCallTarget(vm_, &target, &isNull);
        target_ = target;
        null_ = isNull != 0 || !target;
        window_ = zvvmGetReportWindow(call_, target_);
        if (graphs == Control || null_) return;
        if (zvvmIsReportGraph(call_, target_)) {
            report_ = true;
            // From here count() leaves the name out, so optional arguments are tested with the
            // same numbers for both targets. GetData called on a report with name, series, item
            // and type has count 4; it becomes 3, and the test count() > 2 finds the type just as
            // it does for a control.
            --count_;
            name_ = text();
            if (name_ && window_)
                graph_ = reinterpret_cast<BGRGraph*>(
                    tfSendMessage(window_, kMsgFindGraph, 0, reinterpret_cast<intptr_t>(name_)));
        } else {
            graph_ = static_cast<BGRGraph*>(zvvmGetGraphObject(call_, target_));
        }
    }
    // Frees the texts handed out by text(). A pointer from text() or name() is therefore good
    // until the GraphCall goes out of scope and must not be kept beyond it.
    ~GraphCall() {
        for (char16_t* t : texts_) zvshrPoolFree(call_->heap, t);
    }
    // A copy would hold the same text pointers and free them a second time.
    GraphCall(const GraphCall&) = delete;
    GraphCall& operator=(const GraphCall&) = delete;

    // The arguments after the graph's name.
    int32_t count() const { return count_; }
    bool report() const { return report_; }
    const char16_t* name() const { return name_; }
    HWND window() const { return window_; }
    ZVVM* vm() const { return vm_; }
    ZVVMCallRecord* record() const { return call_; }
    ZVVMObject* target() const { return target_; }

    // The host call fills isNull_ while the argument of read() is evaluated, before the body of
    // read() looks at it. Each read moves on to the next argument, so callers read in script
    // order, in separate declarators or statements; two reads inside one argument list would have
    // no fixed order.
    int32_t number() { return read(zvvmGetNumberArg(vm_, &isNull_)); }
    int16_t integer() { return read(zvvmGetIntArg(vm_, &isNull_)); }
    int32_t longNumber() { return read(zvvmGetLongArg(vm_, &isNull_)); }
    char16_t* text() {
        char16_t* t = read(zvvmGetStringArg(vm_, &isNull_));
        if (t) texts_.push_back(t);
        return t;
    }
    // Takes an argument of whatever type, unconverted. Unlike reference(), it marks the call null
    // when the value itself is null.
    const ZVVMHostValue* any() {
        const ZVVMHostValue* v = zvvmNextArg(vm_);
        null_ = null_ || !v || zvvmIsNull(*v);
        return v;
    }
    const ZVVMHostValue* reference() {
        // The null state of the variable goes into a local, not into isNull_, so it has no effect
        // on the call.
        int32_t cellNull = 0;
        const ZVVMHostValue* v = zvvmGetRefArg(vm_, &cellNull);
        // A variable that holds a null may still receive a result.
        null_ = null_ || !v;
        return v;
    }
    // The next argument's record without reading it (an optional file type).
    const ZVVMHostValue* peek() const { return zvvmPeekArg(vm_); }

    // A control's graph, taken after its arguments.
    void controlGraph() { graph_ = null_ ? nullptr : static_cast<BGRGraph*>(zvvmGetGraphObject(call_, target_)); }
    // Whether the engine may be called: a graph and no null.
    bool ready() const { return !null_ && graph_; }
    BGRGraph* graph() const { return graph_; }
    // The series of the name, or 0 (the engine is called no further) for a name no
    // series has.
    int32_t series(const char16_t* name) {
        // Needs the graph, so for a control it works after controlGraph() and gives 0 before it. A
        // null argument read earlier gives 0 too; one read later is not covered, and callers that
        // read on after this must test ready() again.
        if (!ready()) return 0;
        const int32_t s = BGR_GetSeriesByName(graph_, name);
        return s < 1 ? 0 : s;
    }

    // InvalidateRect marks the whole client area without erasing it, and UpdateWindow paints at
    // once instead of waiting for the message loop, so the change is on screen before the script's
    // next statement. Without a window there is nothing to do.
    void repaint() const {
        if (!window_) return;
        InvalidateRect(window_, nullptr, FALSE);
        UpdateWindow(window_);
    }

    // The null mark is added here, on the copy, so a call with a null argument returns null
    // whatever value the function chose. The -1 passed by most callers in that case is just the
    // value under the mark.
    void answer(ZVVMHostValue value) {
        if (null_) value.flags |= ZVVM_FLAG_NULL;
        zvvmSetReturnValue(vm_, &value);
    }
    // Holds results from -32768 to 32767, since the value is cut to 16 bits. Item counts, import
    // results and the results of AddData and InsertData go through answerLong instead.
    void answerInteger(int32_t v) { answer(zvvmInt16Value(int16_t(v))); }
    void answerLong(int32_t v) { answer(zvvmLongValue(v)); }
    void answerEnum(uint16_t type, int32_t v) {
        ZVVMHostValue e = zvvmEnumValue(type, int16_t(v));
        // The flags are replaced before answer() runs; done afterwards, this would wipe the null
        // mark that answer() adds.
        e.flags = kEnumFlags;
        answer(e);
    }
    // A text result the machine owns; none is the empty text.
    void answerText(const char16_t* t) { answer(zvvmTextValue(vm_, t ? t : u"")); }
    // Does not pass through answer(), so it hands the null mark to the machine itself.
    void answerDouble(double v) { zvvmReturnDouble(vm_, v, null_ ? 1 : 0); }

    // The by-reference stores (the machine's one store, zvvmRefArgAssign).
    void store(const ZVVMHostValue* ref, ZVVMHostValue value) {
        // The assignment is skipped without a variable, but the release below still runs, so a
        // caller can pass a freshly made text or double and has nothing to clean up on either
        // path.
        if (ref) zvvmRefArgAssign(vm_, ref, &value);
        zvvmReleaseValue(vm_, &value);
    }
    void storeNumber(const ZVVMHostValue* ref, int32_t v) { store(ref, zvvmInt16Value(int16_t(v))); }
    void storeLong(const ZVVMHostValue* ref, int32_t v) { store(ref, zvvmLongValue(v)); }
    void storeEnum(const ZVVMHostValue* ref, uint16_t type, int32_t v) { store(ref, zvvmEnumValue(type, int16_t(v))); }

    // Raises the machine's error of the restricted mode naming the function.
    void raiseRestricted(const char16_t* function) {
        // The error is released here after it is thrown. The callers then return 0 without setting
        // a result, where a normal end returns 1.
        ZVVMError* error = zvvmCreateError(vm_, kRestrictedError, function);
        zvvmThrowError(vm_, error);
        zvvmReleaseError(vm_, error);
    }

private:
    template <class T>
    T read(T value) {
        // Sticky: once one argument was null, a later good one does not clear the mark.
        null_ = null_ || isNull_;
        return value;
    }

    ZVVMCallRecord* call_;
    ZVVM* vm_;
    int32_t count_;
    ZVVMObject* target_ = nullptr;
    bool null_ = false;
    int32_t isNull_ = 0;
    bool report_ = false;
    char16_t* name_ = nullptr;
    HWND window_ = nullptr;
    BGRGraph* graph_ = nullptr;
    std::vector<char16_t*> texts_;
};

// -1 when the engine was not called or refused (below 0), else 1 (after a repaint
// when `repaints`).
int32_t oneOrRefused(GraphCall& c, bool called, int32_t answer, bool repaints) {
    // Engine calls that report success as 0 and nothing else are passed in as `answer == 0 ? 0 :
    // -1`, because a positive code would count as accepted here. Calls for which every value from
    // 0 up is a success are passed as they are.
    if (!called || answer < 0) return -1;
    if (repaints) c.repaint();
    return 1;
}

// The two values of a data function in the engine's order: with a category, the
// host says which comes first.
int32_t dataValues(GraphCall& c, const ZVVMHostValue* value, const ZVVMHostValue* category, BGRHostValue* out) {
    // The return value tells the engine how many entries of out are filled; with one value out[1]
    // is left unset and must not be read. The array needs room for two.
    if (!category) {
        out[0] = engineValue(value);
        return 1;
    }
    // With order 0 the pair goes out as category, value; with any other order as value, category.
    const bool categoryFirst = zvvmGraphArgOrder(c.record(), c.target()) == 0;
    out[0] = engineValue(categoryFirst ? category : value);
    out[1] = engineValue(categoryFirst ? value : category);
    return 2;
}

// The colour of an item or a series by colour type: 0 its colour, 1 background,
// 2 shade, any other its line colour.
int32_t itemColour(BGRGraph* g, int32_t s, int32_t i, int32_t kind, int32_t* colour) {
    // The kind is the script's number, unchecked: 3, 7 and -1 all end at the line colour. The four
    // colour functions use the same numbering, so a colour set with one kind is read back with the
    // same kind.
    switch (kind) {
    case 0: return BGR_GetItemColor(g, s, i, colour);
    case 1: return BGR_GetItemBkColor(g, s, i, colour);
    case 2: return BGR_GetItemShadeColor(g, s, i, colour);
    default: return BGR_GetItemLineColor(g, s, i, colour);
    }
}
int32_t seriesColour(BGRGraph* g, int32_t s, int32_t kind, int32_t* colour) {
    switch (kind) {
    case 0: return BGR_GetSeriesColor(g, s, colour);
    case 1: return BGR_GetSeriesBkColor(g, s, colour);
    case 2: return BGR_GetSeriesShadeColor(g, s, colour);
    default: return BGR_GetSeriesLineColor(g, s, colour);
    }
}
int32_t setItemColour(BGRGraph* g, int32_t s, int32_t i, int32_t kind, int32_t colour) {
    switch (kind) {
    case 0: return BGR_SetItemColor(g, s, i, colour);
    case 1: return BGR_SetItemBkColor(g, s, i, colour);
    case 2: return BGR_SetItemShadeColor(g, s, i, colour);
    default: return BGR_SetItemLineColor(g, s, i, colour);
    }
}
int32_t setSeriesColour(BGRGraph* g, int32_t s, int32_t kind, int32_t colour) {
    switch (kind) {
    case 0: return BGR_SetSeriesColor(g, s, colour);
    case 1: return BGR_SetSeriesBkColor(g, s, colour);
    case 2: return BGR_SetSeriesShadeColor(g, s, colour);
    default: return BGR_SetSeriesLineColor(g, s, colour);
    }
}

// The kind word of an import by its source (0 clipboard, 1 file, 2 string) and the
// host's file type (0: not given).
uint16_t importKind(int source, int32_t fileType) {
    static const uint16_t kinds[][3] = {
        {0x0101, 0x0004, 0x0102},   // not given
        {0x0101, 0x0108, 0x0102},   // 1
        {0x0801, 0x0808, 0x0802},   // 2
        {0x0080, 0x0208, 0x0080},   // 7, 8
        {0x0401, 0x0408, 0x0402},   // 15
        {0x0080, 0x0080, 0x0080},   // any other
    };
    const int row = fileType == 0 ? 0 : fileType == 1 ? 1 : fileType == 2 ? 2 : fileType == 7 || fileType == 8 ? 3
                  : fileType == 15 ? 4 : 5;
    // The source picks the column and must be 0, 1 or 2, as it is not checked. File type 8 from a
    // file (source 1) is row 3, column 1, so 0x0208; an unlisted type such as 5 falls to row 5 and
    // gives 0x0080 for every source.
    return kinds[row][source];
}

// The text ends at the first null character, and at most the 512 units of the buffer are used. A
// list with nulls between its parts cannot come through here, which is why the dialog filter uses
// tabs.
std::u16string loadString(int16_t id) {
    char16_t buffer[512] = {};
    tfLoadString(id, buffer, 512);
    return buffer;
}

// Asks for the file to import in the open dialog owned by the window: the path, or
// empty when none was chosen. The path is kept whole, however long.
std::u16string askImportFile(HWND owner) {
    // The dialog wants a filter of null-separated parts closed by two nulls. The tabs of the
    // resource become the separators, so "A\t*.a" turns into A, null, *.a. One null is pushed
    // after it and c_str() supplies the second.
    std::u16string filter = loadString(4550);
    for (char16_t& c : filter)
        if (c == u'\t') c = 0;
    filter.push_back(0);
    const std::u16string title = loadString(4551);
    // 32768 units hold the longest path Windows can pass. The zeroed first character means no file
    // is preselected, and it must be set because the dialog reads this buffer as well as writing
    // it.
    std::vector<char16_t> file(32768, 0), fileTitle(32768, 0);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = DWORD(file.size());
    ofn.lpstrFileTitle = fileTitle.data();
    ofn.nMaxFileTitle = DWORD(fileTitle.size());
    ofn.lpstrTitle = title.c_str();
    ofn.lpstrDefExt = u"*.txt";
    ofn.Flags = 0x1400;
    // The path is copied out up to its null before the buffers go away. A cancelled or failed
    // dialog gives the empty string, which importGraph takes as "nothing chosen".
    return zvshrOpenFileDialog(&ofn) ? std::u16string(file.data()) : std::u16string();
}

// The three imports: source 0 the clipboard, 1 a file, 2 a text.
int32_t importGraph(ZVVMCallRecord* call, int32_t count, int source) {
    GraphCall c(call, count, GraphCall::Control);
    // Only the file import is barred in restricted mode. The test comes before any argument is
    // read and before the dialog could open.
    if (source == 1 && zvvmIsRestricted(c.vm())) {
        c.raiseRestricted(u"ImportFile");
        return 0;
    }
    int32_t left = c.count();
    int32_t fileType = 0;
    // The file type is optional and comes first, so its type word decides whether it is there.
    // peek() leaves the argument in place: if it is something else, the next read still gets it,
    // as the file name or the first row.
    const ZVVMHostValue* first = c.peek();
    if (left > 0 && first && first->type == kFileType) {
        fileType = c.integer();
        --left;
    }
    const char16_t* text = nullptr;
    if (source != 0) {
        text = c.text();
        --left;
    }
    // Starts with defaults that stand for each argument the script leaves out. The text pointer
    // belongs to c and lives until the function returns.
    BGRImportDescriptor d{text, importKind(source, fileType), 1, -1, -1, -1, -1};
    // Counts down once per optional argument, so the first missing one ends the reading.
    // ImportFile with a name and rows 2 and 10 has left = 2 here: firstRow becomes 2, lastRow
    // becomes 10, left is then 0 and the columns keep their defaults. The further steps below zero
    // have no effect.
    if (left-- > 0) d.firstRow = c.longNumber();
    if (left-- > 0) d.lastRow = c.longNumber();
    if (left-- > 0) d.firstColumn = int16_t(c.number());
    if (left-- > 0) d.set = int16_t(c.number());
    // A null or empty file name asks for the file.
    std::u16string chosen;
    bool askedNull = false;
    if (source == 1 && (!text || !*text)) {
        askedNull = true;
        chosen = askImportFile(c.window());
        // Nothing chosen answers -3, apart from the -1 of a call that could not be made, and the
        // engine is not called.
        if (chosen.empty()) {
            c.controlGraph();
            c.answerLong(-3);
            return 1;
        }
        // Replaces the whole descriptor, so a file type or ranges given by the script no longer
        // count once the user picks the file. It points into chosen, which is declared outside
        // this block so that the path is still alive at BGR_Import.
        d = BGRImportDescriptor{chosen.c_str(), 0x0004, 1, 0, 1, 0, 1};
    }
    c.controlGraph();
    if (!c.graph() || (!askedNull && !c.ready())) {
        c.answerLong(-1);
        return 1;
    }
    const int32_t answer = BGR_Import(c.graph(), &d);
    // The engine's own code goes back to the script unchanged; the control is repainted for a
    // result above 0 only.
    if (answer > 0) c.repaint();
    c.answerLong(answer);
    return 1;
}

// The line style of an item (series > 0, item) or a series (item 0), with the width
// when asked for.
int32_t styleLine(GraphCall& c, int32_t s, int32_t i, bool ofItem) {
    const ZVVMHostValue* style = c.reference();
    // The limits count the arguments already read: series, item and style make 3 for an item, name
    // and style make 2 for a series. A fourth or third argument is the width. Both variables are
    // fetched before the test for readiness so that a missing one stops the engine call.
    const bool withWidth = c.count() > (ofItem ? 3 : 2);
    const ZVVMHostValue* width = withWidth ? c.reference() : nullptr;
    // A series of 0 means that the name was not found, and it ends a series call here. For an item
    // the number comes straight from the script and the engine judges it.
    if (!c.ready() || (!ofItem && !s)) return -1;
    int16_t lineStyle = 0, lineWidth = 0;
    const int32_t answer = withWidth
                               ? (ofItem ? BGR_GetItemLineTypeEx(c.graph(), s, i, &lineStyle, &lineWidth)
                                         : BGR_GetSeriesLineTypeEx(c.graph(), s, &lineStyle, &lineWidth))
                               : (ofItem ? BGR_GetItemLineType(c.graph(), s, i, &lineStyle)
                                         : BGR_GetSeriesLineType(c.graph(), s, &lineStyle));
    // The script's variables are written after the engine has accepted, so a refused call leaves
    // them as they were.
    if (answer < 0) return -1;
    c.storeEnum(style, kLineStyle, lineStyle);
    if (width) c.storeNumber(width, lineWidth);
    return 1;
}

// The style argument of the set functions: its type, resolved by the host when it
// was given untyped; a boolean stays one for the series form.
uint16_t styleType(GraphCall& c, const ZVVMHostValue* style, bool series) {
    // No style gives type 0. The call is already null in that case, because reference() marked it,
    // so the value is not used for an engine call.
    if (!style) return 0;
    uint16_t type = style->type;
    const void* cell = zvvmValueData(c.vm(), style);
    const auto* held = static_cast<const ZVVMHostValue*>(cell);
    const uint16_t value = held ? uint16_t(held->value) : 0;
    // Must come before the resolving step: a boolean is the overlay setting of a series and has
    // its own case in fngrSetSeriesStyle. For an item a boolean goes on to be resolved like any
    // other basic type.
    if (series && type == kBoolean) return type;
    if (!enumerated(type) && value != 0xFFFF && type != kNoEnumType) {
        // The host returns the enumerated type in the upper 16 bits: 0x401A0000 shifted by 16 is
        // 0x401A, the fill pattern. If it finds none, the basic type stays, and the set functions
        // treat the value as a line style.
        const uint16_t resolved = uint16_t(zvvmResolveArgType(c.vm(), value, type) >> 16);
        if (resolved != kNoEnumType) type = resolved;
    }
    return type;
}

// The style argument's value: an enumerated value, a boolean or a 16-bit integer as
// it is held, any other number converted.
int32_t styleValue(GraphCall& c, const ZVVMHostValue* style) {
    const auto* held = style ? static_cast<const ZVVMHostValue*>(zvvmValueData(c.vm(), style)) : nullptr;
    if (!held) return 0;
    // The cast keeps the sign of the low 16 bits, so a held 0xFFFF is -1. The type tested is that
    // of the value held in the cell, which can differ from the type worked out by styleType().
    if (enumerated(held->type) || held->type == kBoolean || held->type == kInteger) return int16_t(held->value);
    return zvvmValueToLong(c.vm(), held);
}

}  // namespace

// ---- counts, names and finds

TF_EXPORT int32_t fngrCategoryCount(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Both);
    // The pattern of the simple readers: arguments first, then ready(), then the engine. On
    // failure -1 is answered, with the null mark added if an argument or the target was null.
    c.answerInteger(c.ready() ? BGR_GetCategoryCount(c.graph()) : -1);
    return 1;
}

TF_EXPORT int32_t fngrSeriesCount(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Both);
    c.answerInteger(c.ready() ? BGR_GetSeriesCount(c.graph()) : -1);
    return 1;
}

TF_EXPORT int32_t fngrCategoryName(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Both);
    const int32_t category = c.number();
    c.answerText(c.ready() ? BGR_GetCategoryLabel(c.graph(), category) : u"");
    return 1;
}

TF_EXPORT int32_t fngrSeriesName(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Both);
    const int32_t series = c.number();
    c.answerText(c.ready() ? BGR_GetSeriesName(c.graph(), series) : u"");
    return 1;
}

TF_EXPORT int32_t fngrFindSeries(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Both);
    const char16_t* name = c.text();
    // Asks the engine directly instead of through series(), so the script gets the engine's own
    // code for an unknown name and not 0.
    c.answerInteger(c.ready() ? BGR_GetSeriesByName(c.graph(), name) : -1);
    return 1;
}

TF_EXPORT int32_t fngrFindCategory(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Both);
    const BGRHostValue value = engineValue(c.any());
    // The category is looked up by value, in whatever type the script passed, so no conversion is
    // done here.
    c.answerInteger(c.ready() ? BGR_FindCategoryObData(c.graph(), &value) : -1);
    return 1;
}

TF_EXPORT int32_t fngrDataCount(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Both);
    const int32_t s = c.series(c.text());
    // A series other than 0 already proves that the graph is there and no argument was null, and
    // nothing is read afterwards, so s alone decides.
    c.answerLong(s ? BGR_GetItemCount(c.graph(), s) : -1);
    return 1;
}

TF_EXPORT int32_t fngrClipboard(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Both);
    c.answerInteger(c.ready() ? (BGR_Clipboard(c.graph()) >= 0 ? 1 : -1) : -1);
    return 1;
}

// ---- data

TF_EXPORT int32_t fngrGetData(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Both);
    const int32_t s = c.number(), i = c.number();
    // Without the third argument the value type is 1, as in fngrGetDataValue.
    const int32_t type = c.count() > 2 ? c.integer() : 1;
    c.answerDouble(c.ready() ? BGR_GetItemNumber(c.graph(), s, i, type) : -1.0);
    return 1;
}

TF_EXPORT int32_t fngrGetDataValue(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Both);
    const int32_t s = c.number(), i = c.number();
    const ZVVMHostValue* ref = c.reference();
    const int32_t type = c.count() > 3 ? c.integer() : 1;
    int32_t result = -1;
    if (c.ready()) {
        // The type of the script's variable chooses which form of the value is fetched. ref can be
        // used without a test because reference() marks the call null when it has none, and
        // ready() is then false.
        switch (ref->type) {
        case kDouble:
            c.store(ref, zvvmDoubleValue(c.vm(), BGR_GetItemNumber(c.graph(), s, i, type)));
            result = 1;
            break;
        case kText:
            if (const char16_t* t = BGR_GetItemString(c.graph(), s, i, type)) {
                c.store(ref, zvvmTextValue(c.vm(), t));
                result = 1;
            }
            break;
        case kDate:
        case kTime:
        case kDateTime: {
            const BGRDateTime* when = nullptr;
            // This engine call reports success as 0, and the record it points to is the engine's,
            // so it is copied and not freed.
            if (BGR_GetItemDateTime(c.graph(), s, i, type, &when) == 0 && when) {
                TFDateTime record{};
                // A byte copy between two date records: BGRDateTime must be at least as long as
                // TFDateTime and lay out its fields the same way. Changing either struct breaks
                // this without a compile error.
                std::memcpy(&record, when, sizeof record);
                // Stored as a date-time even when the variable is a date or a time.
                c.store(ref, zvvmDateTimeValue(c.vm(), record, kDateTime));
                result = 1;
            }
            break;
        }
        default: break;   // a variable of another type is not served
        }
    }
    c.answerInteger(result);
    return 1;
}

TF_EXPORT int32_t fngrGetDataPieExplode(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Both);
    const int32_t s = c.number(), i = c.number();
    const ZVVMHostValue* ref = c.reference();
    int32_t percent = 0;
    const bool got = c.ready() && BGR_GetItemPieExplodePercent(c.graph(), s, i, &percent) == 0;
    if (got) c.storeNumber(ref, percent);
    c.answerInteger(got ? 1 : -1);
    return 1;
}

TF_EXPORT int32_t fngrSetDataPieExplode(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Both);
    const int32_t s = c.number(), i = c.number(), percent = c.number();
    const bool called = c.ready();
    c.answerInteger(oneOrRefused(c, called, called ? BGR_SetItemPieExplodePercent(c.graph(), s, i, percent) : -1, true));
    return 1;
}

TF_EXPORT int32_t fngrResetDataColors(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Both);
    const int32_t s = c.number(), i = c.number();
    const bool called = c.ready();
    const int32_t answer = called ? BGR_ResetItemColors(c.graph(), s, i) : -1;
    // BGR_ResetItemColors accepts with 0 alone, so any other code is turned into a refusal before
    // oneOrRefused() sees it.
    c.answerInteger(oneOrRefused(c, called, answer == 0 ? 0 : -1, true));
    return 1;
}

// ---- the styles read

TF_EXPORT int32_t fngrDataStyleColor(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Both);
    const int32_t s = c.number(), i = c.number();
    const int32_t kind = c.integer();
    const ZVVMHostValue* ref = c.reference();
    int32_t colour = 0;
    // Each style reader has this shape: the variable is stored after the engine's success and left
    // alone otherwise, while the function's result, 1 or -1, tells the script which of the two
    // happened.
    const bool got = c.ready() && itemColour(c.graph(), s, i, kind, &colour) >= 0;
    if (got) c.storeLong(ref, colour);
    c.answerInteger(got ? 1 : -1);
    return 1;
}

TF_EXPORT int32_t fngrDataStyleFillPat(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Both);
    const int32_t s = c.number(), i = c.number();
    const ZVVMHostValue* ref = c.reference();
    int16_t pattern = 0;
    const bool got = c.ready() && BGR_GetItemFill(c.graph(), s, i, &pattern) >= 0;
    if (got) c.storeEnum(ref, kFillPattern, pattern);
    c.answerInteger(got ? 1 : -1);
    return 1;
}

TF_EXPORT int32_t fngrDataStyleLine(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Both);
    const int32_t s = c.number(), i = c.number();
    c.answerInteger(styleLine(c, s, i, true));
    return 1;
}

TF_EXPORT int32_t fngrDataStyleSymType(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Both);
    const int32_t s = c.number(), i = c.number();
    const ZVVMHostValue* ref = c.reference();
    int32_t symbol = 0;
    const bool got = c.ready() && BGR_GetItemBitmapEnum(c.graph(), s, i, &symbol) >= 0;
    if (got) c.storeEnum(ref, kSymbolType, symbol);
    c.answerInteger(got ? 1 : -1);
    return 1;
}

TF_EXPORT int32_t fngrSeriesStyleBool(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Both);
    const int32_t s = c.series(c.text());
    const ZVVMHostValue* ref = c.reference();
    int32_t overlay = 0;
    // The series was found before the variable was read, so ready() is tested again: a missing
    // variable marks the call null after s was set.
    const bool got = s && c.ready() && BGR_GetSeriesOverlay(c.graph(), s, &overlay) >= 0;
    if (got) c.store(ref, zvvmBooleanValue(overlay != 0));
    c.answerInteger(got ? 1 : -1);
    return 1;
}

TF_EXPORT int32_t fngrSeriesStyleColor(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Both);
    const char16_t* name = c.text();
    const int32_t kind = c.integer();
    const ZVVMHostValue* ref = c.reference();
    // Looked up after all arguments are read, so s is 0 if any of them was null.
    const int32_t s = c.series(name);
    int32_t colour = 0;
    const bool got = s && c.ready() && seriesColour(c.graph(), s, kind, &colour) >= 0;
    if (got) c.storeLong(ref, colour);
    c.answerInteger(got ? 1 : -1);
    return 1;
}

TF_EXPORT int32_t fngrSeriesStyleFillPat(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Both);
    const int32_t s = c.series(c.text());
    const ZVVMHostValue* ref = c.reference();
    int16_t pattern = 0;
    const bool got = s && c.ready() && BGR_GetSeriesFill(c.graph(), s, &pattern) >= 0;
    if (got) c.storeEnum(ref, kFillPattern, pattern);
    c.answerInteger(got ? 1 : -1);
    return 1;
}

TF_EXPORT int32_t fngrSeriesStyleLine(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Both);
    const int32_t s = c.series(c.text());
    // The item is 0 and unused in the series form; a name that was not found is turned away inside
    // styleLine().
    c.answerInteger(styleLine(c, s, 0, false));
    return 1;
}

TF_EXPORT int32_t fngrSeriesStyleSymType(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Both);
    const int32_t s = c.series(c.text());
    const ZVVMHostValue* ref = c.reference();
    int32_t symbol = 0;
    const bool got = s && c.ready() && BGR_GetSeriesBitmapEnum(c.graph(), s, &symbol) >= 0;
    if (got) c.storeEnum(ref, kSymbolType, symbol);
    c.answerInteger(got ? 1 : -1);
    return 1;
}

// ---- the styles set

TF_EXPORT int32_t fngrSetDataStyle(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Both);
    const int32_t s = c.number(), i = c.number();
    // Read as a reference so that the argument's own type word is kept: it decides which setting
    // is meant.
    const ZVVMHostValue* style = c.reference();
    const uint16_t type = styleType(c, style, false);
    const int32_t value = styleValue(c, style);
    const bool second = c.count() > 3;
    // How the last argument is read depends on the style's type, so styleType() has to run first.
    // A line width, or the second number of an untyped style, is read as a number; the colour
    // after a colour type is read as a long. With colour type 0 and colour 255 the call ends in
    // BGR_SetItemColor(g, s, i, 255).
    const int32_t other = second ? (type == kLineStyle || !enumerated(type) ? c.number() : c.longNumber()) : 0;
    int32_t answer = -1;
    if (c.ready()) {
        BGRGraph* g = c.graph();
        switch (type) {
        case kFillPattern: answer = BGR_SetItemFill(g, s, i, value); break;
        case kColourType: answer = setItemColour(g, s, i, value, other); break;
        case kSymbolType: answer = BGR_SetItemBitmapEnum(g, s, i, value); break;
        default:
            // Also the way for types that could not be resolved. The style is set alone first, and
            // the width follows in a second call if the engine took the style; a refused style
            // leaves the width unset.
            answer = BGR_SetItemLineType(g, s, i, value);
            if (second && answer >= 0) answer = BGR_SetItemLineTypeEx(g, s, i, int16_t(value), int16_t(other));
        }
    }
    c.answerInteger(oneOrRefused(c, c.ready(), answer, true));
    return 1;
}

TF_EXPORT int32_t fngrSetSeriesStyle(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Both);
    const char16_t* name = c.text();
    const ZVVMHostValue* style = c.reference();
    const uint16_t type = styleType(c, style, true);
    const int32_t value = styleValue(c, style);
    const bool second = c.count() > 2;
    const int32_t other = second ? (type == kLineStyle || !enumerated(type) ? c.number() : c.longNumber()) : 0;
    // Comes after the last argument so that a null anywhere gives 0. This is why the code below
    // tests s and not ready().
    const int32_t s = c.series(name);
    int32_t answer = -1;
    if (s) {
        BGRGraph* g = c.graph();
        switch (type) {
        // Overlay exists for series only, so the item form has no such case.
        case kBoolean: answer = BGR_SetSeriesOverlay(g, s, value); break;
        case kFillPattern: answer = BGR_SetSeriesFill(g, s, value); break;
        case kColourType: answer = setSeriesColour(g, s, value, other); break;
        case kSymbolType: answer = BGR_SetSeriesBitmapEnum(g, s, value); break;
        default:
            answer = BGR_SetSeriesLineType(g, s, value);
            if (second && answer >= 0) answer = BGR_SetSeriesLineTypeEx(g, s, int16_t(value), int16_t(other));
        }
    }
    // The engine keeps no picture of a graph before it is drawn: the setting needs
    // no refresh beyond the repaint.
    c.answerInteger(oneOrRefused(c, s != 0, answer, true));
    return 1;
}

// ---- the part under the pointer

TF_EXPORT int32_t fngrObjectAtPointer(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Both);
    POINT p{0, 0};
    GetCursorPos(&p);
    // GetCursorPos gives screen coordinates; the engine wants them relative to the graph. A
    // control needs this one step. A graph in a report needs the next one too, which rewrites p in
    // the coordinates of the named object and fails below 0.
    if (c.window()) ScreenToClient(c.window(), &p);
    bool placed = true;
    if (c.report() && c.name()) placed = tfClientToObject(c.window(), c.name(), &p, 0) >= 0;
    const ZVVMHostValue* series = c.reference();
    const ZVVMHostValue* item = c.reference();
    int32_t kind = 0;
    // If the point cannot be placed or the call is null, both variables keep their contents and
    // the answer is object type 0.
    if (placed && c.ready()) {
        int32_t s = 0, i = 0;
        BGR_GetClickedObject(c.graph(), BGRPoint{p.x, p.y}, &kind, &s, &i);
        c.storeNumber(series, s);
        c.storeNumber(item, i);
    }
    c.answerEnum(kObjectType, kind);
    return 1;
}

// ---- saving

TF_EXPORT int32_t fngrSaveAs(ZVVMCallRecord* call, int32_t count) {
    if (zvvmIsRestricted(call ? call->vm : nullptr)) {
        // Built with Control because no graph is needed here: the object just supplies the machine
        // for the error.
        GraphCall c(call, count, GraphCall::Control);
        c.raiseRestricted(u"SaveAs");
        return 0;
    }
    GraphCall c(call, count, GraphCall::Both);
    const char16_t* file = nullptr;
    int32_t saveType = 1, headings = 1, encoding = 0;
    // With two or more arguments the file, type and headings are read as a group, and a fourth is
    // the encoding. Otherwise the defaults hold: no file name, save type 1, headings on, encoding
    // 0.
    if (c.count() > 1) {
        file = c.text();
        saveType = c.integer();
        headings = c.integer();
        if (c.count() > 3) encoding = c.integer();
    }
    // Indexed by the script's save type, 0 to 18, and gives the engine's type: 0 becomes 1, 10
    // becomes 15 and 17 becomes 14, the PDF. Unassigned places hold 2, the same type used for a
    // number out of range.
    static const int32_t kTypes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 2, 2, 2, 11, 12, 2, 14, 13};
    const int32_t engineType = saveType >= 0 && saveType <= 18 ? kTypes[saveType] : 2;
    const int32_t engineEncoding = encoding == 1 ? 8 : encoding == 2 ? 4 : encoding == 3 ? 9 : 2;
    int32_t result = -1;
    if (engineType == 14) {
        // Only a report graph is saved alone as a PDF.
        const HWND window = zvvmGetTargetWindow(c.vm(), c.target());
        if (c.ready() && c.report() && file && *file)
            result = tfGraphSaveAsPdf(window, c.name(), file) < 0 ? -1 : 1;
    } else if (c.ready()) {
        const HWND window = zvvmGetTargetWindow(c.vm(), c.target());
        TFReportRecord* record = window ? tfGetProgram(window) : nullptr;
        // A window without a report record counts as one that may prompt.
        const bool mayAsk = !record || !TF_User_Prompts_Are_NOT_Allowed(record);
        // Without a file name the save goes on only where prompts are allowed, so a report that
        // forbids them gets -1. Engine type 15 is exempt and goes on without a name.
        if (engineType == 15 || (file && *file) || mayAsk) {
            // Headings are asked for by the top bit of the type word: type 2 with headings is
            // 0x8002. The bare type is passed next to it.
            const int32_t typeWord = headings ? engineType | 0x8000 : engineType;
            result = BGR_SaveAs(c.graph(), file, engineType, typeWord, engineEncoding) >= 0 ? 1 : -1;
        }
    }
    c.answerInteger(result);
    return 1;
}

// ---- the imports

TF_EXPORT int32_t fngrImportClipboard(ZVVMCallRecord* call, int32_t count) { return importGraph(call, count, 0); }
TF_EXPORT int32_t fngrImportFile(ZVVMCallRecord* call, int32_t count) { return importGraph(call, count, 1); }
TF_EXPORT int32_t fngrImportString(ZVVMCallRecord* call, int32_t count) { return importGraph(call, count, 2); }

// ---- the changes of graph controls

TF_EXPORT int32_t fngrAddCategory(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Control);
    const BGRHostValue value = engineValue(c.any());
    c.controlGraph();
    // Position 0 is what tells AddCategory apart from InsertCategory, which passes the script's
    // own value. Both answer the engine's result unchanged.
    const int32_t answer = c.ready() ? BGR_InsertCategoryObData(c.graph(), 0, &value) : -1;
    if (c.ready() && answer > 0) c.repaint();
    c.answerInteger(answer);
    return 1;
}

TF_EXPORT int32_t fngrInsertCategory(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Control);
    const BGRHostValue value = engineValue(c.any());
    const int32_t before = c.number();
    c.controlGraph();
    const int32_t answer = c.ready() ? BGR_InsertCategoryObData(c.graph(), before, &value) : -1;
    if (c.ready() && answer > 0) c.repaint();
    c.answerInteger(answer);
    return 1;
}

TF_EXPORT int32_t fngrDeleteCategory(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Control);
    const BGRHostValue value = engineValue(c.any());
    c.controlGraph();
    const bool called = c.ready();
    const int32_t answer = called ? BGR_DeleteCategoryObData(c.graph(), &value) : -1;
    c.answerInteger(oneOrRefused(c, called, answer == 0 ? 0 : -1, true));
    return 1;
}

TF_EXPORT int32_t fngrAddSeries(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Control);
    const char16_t* name = c.text();
    c.controlGraph();
    const int32_t answer = c.ready() ? BGR_CreateSeries(c.graph(), name, 0) : -1;
    // ready() matters in this test: without a graph the answer is -1, which is not 0 and would
    // repaint a control that did not change.
    if (c.ready() && answer != 0) c.repaint();
    c.answerInteger(answer);
    return 1;
}

TF_EXPORT int32_t fngrInsertSeries(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Control);
    const char16_t* name = c.text();
    const int32_t before = c.number();
    c.controlGraph();
    const int32_t answer = c.ready() ? BGR_CreateSeries(c.graph(), name, before) : -1;
    if (c.ready() && answer != 0) c.repaint();
    c.answerInteger(answer);
    return 1;
}

TF_EXPORT int32_t fngrDeleteSeries(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Control);
    const char16_t* name = c.text();
    c.controlGraph();
    // Must follow controlGraph(), since series() looks in the graph and gives 0 for every name
    // until it is set.
    const int32_t s = c.series(name);
    const int32_t answer = s ? BGR_DestroySeries(c.graph(), s) : -1;
    c.answerInteger(oneOrRefused(c, s != 0, answer == 0 ? 0 : -1, true));
    return 1;
}

// AddData, InsertData and ModifyData: (series [, position], value [, category]).
static int32_t changeData(ZVVMCallRecord* call, int32_t count, bool positioned, bool modify) {
    GraphCall c(call, count, GraphCall::Control);
    // Every argument is read before controlGraph(), and the optional category is counted against
    // the form: more than 2 arguments for AddData, more than 3 when a position is given. AddData
    // uses position 0.
    const int32_t s = c.number();
    const int32_t position = positioned ? c.number() : 0;
    const ZVVMHostValue* value = c.any();
    const ZVVMHostValue* category = c.count() > (positioned ? 3 : 2) ? c.any() : nullptr;
    c.controlGraph();
    BGRHostValue values[2];
    // Runs before the ready() test, which is possible because engineValue() accepts a missing
    // value.
    const int32_t n = dataValues(c, value, category, values);
    if (!c.ready()) {
        // The result type belongs to the function and not to the outcome: ModifyData answers an
        // integer, AddData and InsertData a long, on failure as on success.
        if (modify) c.answerInteger(-1);
        else c.answerLong(-1);
        return 1;
    }
    if (modify) {
        const int32_t answer = BGR_SetItemObData(c.graph(), s, position, values, n);
        c.answerInteger(oneOrRefused(c, true, answer, true));
        return 1;
    }
    const int32_t answer = BGR_InsertItemObData(c.graph(), s, position, values, n);
    // Any code but -1 counts as a change here and goes back to the script as it is, while
    // ModifyData reduces its answer to 1 or -1.
    if (answer != -1) c.repaint();
    c.answerLong(answer);
    return 1;
}

TF_EXPORT int32_t fngrAddData(ZVVMCallRecord* call, int32_t count) { return changeData(call, count, false, false); }
TF_EXPORT int32_t fngrInsertData(ZVVMCallRecord* call, int32_t count) { return changeData(call, count, true, false); }
TF_EXPORT int32_t fngrModifyData(ZVVMCallRecord* call, int32_t count) { return changeData(call, count, true, true); }

TF_EXPORT int32_t fngrDeleteData(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Control);
    const int32_t s = c.number(), i = c.number();
    c.controlGraph();
    const bool called = c.ready();
    // As with the other deletes and Reset, 0 is the one code that means done; the script sees 1
    // for it and -1 for anything else.
    const int32_t answer = called ? BGR_DeleteItem(c.graph(), s, i) : -1;
    c.answerInteger(oneOrRefused(c, called, answer == 0 ? 0 : -1, true));
    return 1;
}

TF_EXPORT int32_t fngrReset(ZVVMCallRecord* call, int32_t count) {
    GraphCall c(call, count, GraphCall::Control);
    const int32_t what = c.integer();
    c.controlGraph();
    const bool called = c.ready();
    const int32_t answer = called ? BGR_Reset(c.graph(), what) : -1;
    c.answerInteger(oneOrRefused(c, called, answer == 0 ? 0 : -1, true));
    return 1;
}
