/*
 * The graph actions (see graph_actions.h). Values are printed as the table-data
 * writers write them: numbers as the shortest text that reads back the same,
 * dates, times and date-times as "yyyy-mm-dd", "hh:mm:ss" with the fraction of the
 * second, texts as they are; a null value or category is an empty field.
 */
#include "host/program/graph_actions.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "bgr_graph.h"
#include "host/program/action_args.h"
#include "host/program/console_text.h"
#include "host/shr/datetime.h"
#include "host/shr/export_text.h"
#include "host/shr/wstr.h"
#include "platform/win32_types.h"
#include "tf_current.h"
#include "tf_window.h"

namespace tabulaform {
namespace {

constexpr uint32_t kMsgFindGraph = 0x54A;
// The graph type whose points carry x values of their own; --graph-data then prints those in place
// of category labels.
constexpr int32_t kScatterType = 13;
enum : int32_t { kStringType = 1, kNumberType = 2, kDateTimeType = 3, kDateType = 4, kTimeType = 5 };

// The window answers with the graph's address as the message result, null when it has none of that
// name, which the actions report as -14. The wide name is a local, so it has to outlive the call
// that receives its pointer.
BGRGraph* graphNamed(HostSession& session, const std::string& name) {
    const std::u16string wide = zvshrUtf8ToUtf16(name);
    return reinterpret_cast<BGRGraph*>(
        tfSendMessage(session.window, kMsgFindGraph, 0, reinterpret_cast<intptr_t>(wide.c_str())));
}

// Widens each char to one UTF-16 unit without decoding, so it suits only plain ASCII such as the
// number and date writers produce.
std::u16string ascii(const char* begin, const char* end) { return std::u16string(begin, end); }

std::u16string numberText(double value) {
    char text[ZV_EXPORT_TEXT_CHARS];
    return ascii(text, zvshrExportNumberChars(value, text));
}

// The graph's date-time record is copied byte for byte into the exporter's type, so the two must
// keep the same layout. Only the date and time types shorten the text; any other type is written
// as a full date-time.
std::u16string dateTimeText(const BGRDateTime* value, int32_t type) {
    char text[ZV_EXPORT_TEXT_CHARS];
    TFDateTime record{};
    std::memcpy(&record, value, sizeof record);
    const int32_t kind = type == kDateType || type == kTimeType ? type : kDateTimeType;
    return ascii(text, zvshrExportDateTimeChars(&record, kind, text));
}

// The face name of a font record, which need not end within its 32 characters.
std::u16string faceOf(const BGRLogFont& font) {
    // The bound comes first in the test, so a name filling all 32 characters is taken whole and
    // nothing past the array is read.
    size_t n = 0;
    while (n < 32 && font.lfFaceName[n]) ++n;
    return std::u16string(font.lfFaceName, n);
}

bool isDateTimeType(int32_t type) { return type == kDateTimeType || type == kDateType || type == kTimeType; }

// An item's value (axis 1) or x value (axis 0) in the axis's data type.
std::u16string itemText(BGRGraph* g, int32_t series, int32_t item, int32_t axis, int32_t type) {
    if (isDateTimeType(type)) {
        const BGRDateTime* value = nullptr;
        // The text is built only if the call returns 0 and also yields a record; otherwise the
        // field stays empty.
        return BGR_GetItemDateTime(g, series, item, axis, &value) == 0 && value ? dateTimeText(value, type) : u"";
    }
    if (type == kNumberType) return numberText(BGR_GetItemNumber(g, series, item, axis));
    // Strings end up here, and so does any type code that is neither a number nor a date or time.
    const char16_t* text = BGR_GetItemString(g, series, item, axis);
    return text ? text : u"";
}

// A category as the engine labels it; a number read back from its label, which the
// engine writes in whole digits without a display format.
std::u16string categoryText(BGRGraph* g, int32_t category, int32_t type) {
    const char16_t* label = BGR_GetCategoryLabel(g, category);
    if (!label) return u"";
    // An empty label has to leave here: strtod would convert nothing, yet find the end of the text
    // at once, and the category would be printed as 0.
    if (type != kNumberType || !label[0]) return label;
    const std::string narrow = zvshrUtf16ToUtf8(label);
    char* end = nullptr;
    const double number = std::strtod(narrow.c_str(), &end);
    // The number is used only if the whole label was read. "12.50" is reprinted as 12.5, while
    // "1,250" stops at the comma and is printed as the engine labelled it.
    return end && *end == 0 ? numberText(number) : std::u16string(label);
}

// Adapts the getters that return their result through a pointer; the result is 0 if the getter
// writes nothing. The sort settings of --graph-info are read through it too.
int32_t typeOf(int32_t (*getter)(BGRGraph*, int32_t*), BGRGraph* g) {
    int32_t type = 0;
    getter(g, &type);
    return type;
}

// The KEY<TAB>VALUE lines of --graph-info.
class InfoLines {
public:
    explicit InfoLines(std::ostream& out) : out_(out) {}
    void text(const std::string& key, std::u16string_view value) {
        writeText(out_, zvshrUtf8ToUtf16(key + "\t"));
        writeText(out_, value);
        out_ << "\n";
    }
    // Both number forms end in text(), which keeps the line layout in one place. This one takes
    // values that may have a fraction, whole() takes flags, counts, codes and colours.
    void number(const std::string& key, double value) { text(key, numberText(value)); }
    void whole(const std::string& key, long value) { text(key, zvshrUtf8ToUtf16(std::to_string(value))); }

private:
    std::ostream& out_;
};

// Writes one axis under its prefix; the axis numbers are 0 for series, 1 for category and 2 for
// values, as --graph-dialog uses them. The data type is read first because it decides which pair
// of getters supplies the range.
void axisInfo(InfoLines& lines, BGRGraph* g, int32_t axis, const std::string& prefix) {
    BGRAxisValues values{};
    BGR_GetAxisValues(g, axis, &values);
    const int32_t type = values.dataType;
    lines.whole(prefix + "datatype", type);
    lines.whole(prefix + "autoscale", BGR_GetAxisAutoScale(g, axis));
    if (isDateTimeType(type)) {
        BGRDateTime low{}, high{};
        BGR_GetAxisMinValDateTime(g, axis, &low);
        BGR_GetAxisMaxValDateTime(g, axis, &high);
        // The limits are written as full date-times even on a date or time axis, so both parts of
        // the record can be seen.
        lines.text(prefix + "min", dateTimeText(&low, kDateTimeType));
        lines.text(prefix + "max", dateTimeText(&high, kDateTimeType));
    } else {
        lines.number(prefix + "min", BGR_GetAxisMinVal(g, axis));
        lines.number(prefix + "max", BGR_GetAxisMaxVal(g, axis));
    }
    lines.number(prefix + "roundto", BGR_GetAxisRoundTo(g, axis));
    int32_t unit = 0;
    BGR_GetAxisRoundToUnit(g, axis, &unit);
    lines.whole(prefix + "roundtounit", unit);
    lines.whole(prefix + "divisions", BGR_GetAxisMajorDivs(g, axis));
    lines.whole(prefix + "minordivisions", BGR_GetAxisMinorDivs(g, axis));
    lines.whole(prefix + "scaletype", BGR_GetAxisScaleType(g, axis));
    lines.whole(prefix + "valuetype", BGR_GetAxisValueType(g, axis));
    lines.whole(prefix + "majortic", BGR_GetAxisMajorTic(g, axis));
    lines.whole(prefix + "minortic", BGR_GetAxisMinorTic(g, axis));
    lines.whole(prefix + "frame", BGR_GetAxisFrame(g, axis));
    lines.whole(prefix + "primaryline", BGR_GetAxisPrimaryLine(g, axis));
    lines.whole(prefix + "secondaryline", BGR_GetAxisSecondaryLine(g, axis));
    lines.whole(prefix + "majorgridline", BGR_GetAxisMajorGridLine(g, axis));
    lines.whole(prefix + "minorgridline", BGR_GetAxisMinorGridLine(g, axis));
    lines.whole(prefix + "droplines", BGR_GetAxisDropLines(g, axis));
    lines.whole(prefix + "originline", BGR_GetAxisOriginLine(g, axis));
    lines.whole(prefix + "shadebackedge", BGR_GetAxisShadeBackEdge(g, axis));
    int16_t every = 0;
    BGR_GetAxisLabelEveryN(g, axis, &every);
    lines.whole(prefix + "every", every);
    const char16_t* label = BGR_GetAxisLabel(g, axis);
    lines.text(prefix + "label", label ? label : u"");
}

// Series are numbered from 1, and the number becomes part of the key, as in "series[2].color". One
// variable serves several getters in turn, so each result must be written out before the next
// call.
void seriesInfo(InfoLines& lines, BGRGraph* g, int32_t series) {
    const std::string prefix = "series[" + std::to_string(series) + "].";
    const char16_t* name = BGR_GetSeriesName(g, series);
    lines.text(prefix + "name", name ? name : u"");
    int32_t value = 0;
    BGR_GetSeriesOverlay(g, series, &value);
    lines.whole(prefix + "overlay", value);
    BGR_GetSeriesColor(g, series, &value);
    lines.whole(prefix + "color", value);
    BGR_GetSeriesBkColor(g, series, &value);
    lines.whole(prefix + "bkcolor", value);
    BGR_GetSeriesShadeColor(g, series, &value);
    lines.whole(prefix + "shadecolor", value);
    BGR_GetSeriesLineColor(g, series, &value);
    lines.whole(prefix + "linecolor", value);
    int16_t fill = 0, style = 0, width = 0;
    BGR_GetSeriesFill(g, series, &fill);
    lines.whole(prefix + "fill", fill);
    // One call fills both the style and the width.
    BGR_GetSeriesLineTypeEx(g, series, &style, &width);
    lines.whole(prefix + "linestyle", style);
    lines.whole(prefix + "linewidth", width);
    BGR_GetSeriesBitmapEnum(g, series, &value);
    lines.whole(prefix + "symbol", value);
}

// A single call fetches the display attributes that nearly all these lines come from. The height
// is the exception: it is asked for separately and not taken from the font record.
void textInfo(InfoLines& lines, BGRGraph* g, int32_t text) {
    const std::string prefix = "text[" + std::to_string(text) + "].";
    BGRDisplayAttributes d{};
    BGR_GetDisplayAttributes(g, text, &d);
    lines.text(prefix + "face", faceOf(d.font));
    lines.whole(prefix + "height", BGR_GetFontHeight(g, text));
    lines.whole(prefix + "weight", d.font.lfWeight);
    lines.whole(prefix + "italic", d.font.lfItalic);
    lines.whole(prefix + "underline", d.font.lfUnderline);
    lines.whole(prefix + "escapement", d.font.lfEscapement);
    lines.whole(prefix + "alignment", d.horizontalAlignment);
    lines.whole(prefix + "autosize", d.autosize);
    lines.whole(prefix + "color", d.colour);
    lines.whole(prefix + "bkcolor", d.backgroundColour);
    lines.text(prefix + "format", d.format ? d.format : u"");
    lines.text(prefix + "expression", d.expression ? d.expression : u"");
}

} // namespace

// Prints a line per item, series by series: series name, category or x value, and value, with tabs
// between them. The data types are read once for the whole graph, and both the series and the
// items count from 1.
ActionOutcome graphDataAction(HostSession& session, const std::vector<std::string>& args) {
    BGRGraph* g = graphNamed(session, args[0]);
    if (!g) return failedAction("--graph-data: -14");
    const int32_t categoryType = typeOf(BGR_GetCategoryDataType, g);
    const int32_t valueType = typeOf(BGR_GetValueDataType, g);
    const bool scatter = BGR_GetGraphType(g) == kScatterType;
    for (int32_t s = 1; s <= BGR_GetSeriesCount(g); ++s) {
        const char16_t* name = BGR_GetSeriesName(g, s);
        for (int32_t i = 1; i <= BGR_GetItemCount(g, s); ++i) {
            std::u16string line = name ? name : u"";
            line += u'\t';
            // Outside a scatter graph the item number doubles as the category number, so item 3 of
            // each series is printed with the label of category 3.
            line += scatter ? itemText(g, s, i, 0, categoryType) : categoryText(g, i, categoryType);
            line += u'\t';
            // A null item keeps its line and the tab before the value, so the columns stay
            // aligned. The test comes before the read because a number is returned directly, with
            // no sign that it is missing.
            if (BGR_ItemIsNull(g, s, i) != 1) line += itemText(g, s, i, 1, valueType);
            writeLine(session.out, line);
        }
    }
    return {};
}

// The order of the output is fixed: settings of the whole graph, the three axes, the series, then
// the nine texts. Apart from the series, whose number varies, each graph gives the same keys in
// the same order, which makes two outputs easy to compare.
ActionOutcome graphInfoAction(HostSession& session, const std::vector<std::string>& args) {
    BGRGraph* g = graphNamed(session, args[0]);
    if (!g) return failedAction("--graph-info: -14");
    InfoLines lines(session.out);
    lines.whole("type", BGR_GetGraphType(g));
    lines.whole("3d", BGR_Get3D(g));
    lines.whole("3dobjects", BGR_Get3DObjects(g));
    lines.whole("stacked", BGR_GetStacked(g));
    lines.whole("border", BGR_GetBorder(g));
    lines.whole("legend", BGR_GetLegend(g));
    lines.whole("overlap", BGR_GetOverlap(g));
    lines.whole("gap", BGR_GetGap(g));
    lines.whole("elevation", BGR_GetElevation(g));
    lines.whole("rotation", BGR_GetRotation(g));
    lines.whole("perspective", BGR_GetPerspective(g));
    lines.whole("depth", BGR_GetDepth(g));
    lines.whole("nulldata", BGR_GetNullDataPlotOption(g));
    const char16_t* title = BGR_GetTitle(g);
    lines.text("title", title ? title : u"");
    lines.whole("color", BGR_GetColor(g));
    lines.whole("bkcolor", BGR_GetBkColor(g));
    lines.whole("shadecolor", BGR_GetShadeColor(g));
    lines.whole("fill", BGR_GetFill(g));
    lines.whole("seriessort", typeOf(BGR_GetSeriesSort, g));
    lines.whole("categorysort", typeOf(BGR_GetCategorySort, g));
    lines.whole("seriescount", BGR_GetSeriesCount(g));
    lines.whole("categorycount", BGR_GetCategoryCount(g));
    axisInfo(lines, g, 0, "series.");
    axisInfo(lines, g, 1, "category.");
    axisInfo(lines, g, 2, "values.");
    for (int32_t s = 1; s <= BGR_GetSeriesCount(g); ++s) seriesInfo(lines, g, s);
    for (int32_t t = 1; t <= 9; ++t) textInfo(lines, g, t);
    return {};
}

namespace {

bool readCoordinate(const std::string& word, int32_t& out) {
    char* end = nullptr;
    const long value = std::strtol(word.c_str(), &end, 10);
    // The whole word must be a number: "12" passes, "12px" stops at the p and fails, and an empty
    // word is refused. The range is checked before the narrowing cast, and `out` is left alone on
    // failure.
    if (word.empty() || *end || value < INT32_MIN || value > INT32_MAX) return false;
    out = int32_t(value);
    return true;
}

} // namespace

ActionOutcome graphHitAction(HostSession& session, const std::vector<std::string>& args) {
    int32_t x = 0, y = 0;
    // The coordinates are checked before the graph is looked up, so a malformed number is reported
    // as such even when the graph name is wrong as well.
    if (!readCoordinate(args[1], x) || !readCoordinate(args[2], y))
        return failedAction("--graph-hit: X and Y are whole numbers", true);
    BGRGraph* g = graphNamed(session, args[0]);
    if (!g) return failedAction("--graph-hit: -14");
    const std::u16string name = zvshrUtf8ToUtf16(args[0]);
    POINT point{x, y};
    // The point arrives in the client coordinates of the report window and is rewritten in place
    // to be relative to the graph object. The bounds test and the hit test below both depend on
    // that.
    if (tfClientToObject(session.window, name.c_str(), &point, 1) < 0) return failedAction("--graph-hit: -14");
    const long width = describedNumber(session.window, (name + u".width").c_str(), 0);
    const long height = describedNumber(session.window, (name + u".height").c_str(), 0);
    // The far edges are outside: with a width of 200, x may be 0 to 199. A width or height of 0
    // puts every point outside.
    if (point.x < 0 || point.y < 0 || point.x >= width || point.y >= height) return failedAction("--graph-hit: -1");
    int32_t kind = 0, series = 0, item = 0;
    BGR_GetClickedObject(g, BGRPoint{point.x, point.y}, &kind, &series, &item);
    const char16_t* kindName = BGR_GetClickedObjectTypeName(kind);
    // The fields are the kind as a number, its name, the series and the item. The name is left
    // empty when the engine has none for the kind, so the later fields keep their places.
    writeLine(session.out, zvshrUtf8ToUtf16(std::to_string(kind)) + u'\t' + (kindName ? kindName : u"") + u'\t' +
                               zvshrUtf8ToUtf16(std::to_string(series)) + u'\t' +
                               zvshrUtf8ToUtf16(std::to_string(item)));
    return {};
}

// PAGE selects one of three dialogs, and the request is filled only with what that dialog needs:
// the graph for all of them, an axis number for an axis page, a text number for a text page. An
// unknown page is refused before any dialog opens.
ActionOutcome graphDialogAction(HostSession& session, const std::vector<std::string>& args) {
    BGRGraph* g = graphNamed(session, args[0]);
    if (!g) return failedAction("--graph-dialog: -14");
    BGRDialogRequest request{};
    request.graph = g;
    const std::string& page = args[1];
    int32_t answer = -1;
    if (page == "graph") {
        answer = BGR_GraphDefDlg(session.window, &request);
    } else if (page == "series" || page == "category" || page == "values") {
        request.axis = page == "series" ? 0 : page == "category" ? 1 : 2;
        answer = BGR_GraphAXDlg(session.window, &request);
    } else if (page == "text" || (page.rfind("text:", 0) == 0 && page.size() == 6 && page[5] >= '1' && page[5] <= '9')) {
        // A bare "text" means text 1. The length and digit tests admit a single digit from 1 to 9,
        // so "text:3" gives 3, while "text:0" and "text:10" are refused.
        request.text = page == "text" ? 1 : page[5] - '0';
        answer = BGR_GraphTextDlg(session.window, &request);
    } else {
        return failedAction("--graph-dialog: PAGE is graph, series, category, values, text or text:N, not " + page, true);
    }
    // Only 1 counts as confirmed. Any other answer makes the action fail and is quoted in the
    // message, so a cancelled sheet does not pass for a change.
    if (answer != 1) return failedAction("--graph-dialog: the sheet was not confirmed (" + std::to_string(answer) + ")");
    return {};
}

} // namespace tabulaform
