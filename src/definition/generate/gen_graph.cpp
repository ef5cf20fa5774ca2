/*
 * The graph style of the definition generators: the table block, then a detail band
 * and one graph object that fills the report's display, with its title, legend and
 * three axes given every attribute the generated graph shows, and no data lists yet.
 */
#include <string>

#include "base/message_lookup.h"
#include "definition/generate/gen_pieces.h"
#include "definition/generate/gen_tabular.h"

namespace {

constexpr int16_t kTitleText = 276;
constexpr int16_t kNoLabelText = 277;

// The buffer starts filled with zeros, so an id for which nothing is loaded gives an empty string.
std::u16string stringOf(int16_t id) {
    char16_t text[128] = {};
    tfLoadString(id, text, 128);
    return text;
}

// The font attributes of a display block behind its prefix: character set 0, face
// "Tahoma", family 2, height 1, the weight given, the escapement given.
std::u16string font(const std::u16string& p, const char16_t* escapement, const char16_t* weight) {
    // The prefix must bring its own closing dot: title.dispattr. becomes title.dispattr.font.face,
    // and without the dot the parts of the name would run together.
    return u" " + p + u"font.charset='0' " + p + u"font.escapement='" + escapement + u"' " + p +
           u"font.face='Tahoma' " + p + u"font.family='2' " + p + u"font.height='1' " + p + u"font.italic='0' " + p +
           u"font.orientation='0' " + p + u"font.pitch='2' " + p + u"font.strikethrough='0' " + p +
           u"font.underline='0' " + p + u"font.weight='" + weight + u"'";
}

// A display block: background, alignment and autosize, the font, format and text
// colour.
std::u16string block(const std::u16string& p, const char16_t* back, const char16_t* alignment,
                     const char16_t* format, const char16_t* escapement = u"0", const char16_t* weight = u"400") {
    // The leading blank lets a block be appended straight after other attributes; escapement and
    // weight pass through to the font part.
    return u" " + p + u"backcolor='" + back + u"' " + p + u"alignment='" + alignment + u"' " + p + u"autosize='1'" +
           font(p, escapement, weight) + u" " + p + u"format='" + format + u"' " + p + u"textcolor='0'";
}

// What differs between the three axes; axis() holds the attributes they share. The strings are
// literals, so the struct owns nothing.
struct AxisSettings {
    const char16_t* prefix;
    const char16_t* maximum;   // null: no bounds written
    // Read when maximum is not null, so the two must be set together.
    const char16_t* minimum;
    const char16_t* originLine;
    const char16_t* shadeBackEdge;
    const char16_t* textBack;
    const char16_t* textAlignment;
    const char16_t* textFormat;
    const char16_t* labelBack;
    const char16_t* labelEscapement;
};

// One label and two display blocks per axis: dispattr. takes the axis's own text settings, while
// labeldispattr. has alignment 2 and format [general] fixed and takes just its background and
// escapement from the settings.
std::u16string axis(const AxisSettings& a, const std::u16string& label) {
    const std::u16string p = a.prefix;
    std::u16string text = u" " + p + u"label='" + label + u"' " + p + u"majordivisions='0' " + p +
                          u"majorgridline='0' " + p + u"autoscale='1' " + p + u"droplines='0' " + p + u"frame='1' " +
                          p + u"majortic='3'";
    if (a.maximum) text += u" " + p + u"maximumvalue='" + a.maximum + u"' " + p + u"minimumvalue='" + a.minimum + u"'";
    text += u" " + p + u"minordivisions='0' " + p + u"minorgridline='0' " + p + u"minortic='1' " + p + u"originline='" +
            a.originLine + u"' " + p + u"primaryline='1' " + p + u"roundto='0' " + p + u"scaletype='1' " + p +
            u"scalevalue='1' " + p + u"secondaryline='0' " + p + u"shadebackedge='" + a.shadeBackEdge + u"'";
    text += block(p + u"dispattr.", a.textBack, a.textAlignment, a.textFormat);
    text += block(p + u"labeldispattr.", a.labelBack, u"2", u"[general]", a.labelEscapement);
    return text;
}

// Reads nothing of the columns, so both entry functions share it. The order of the appends
// matters: the graph's parenthesis opens with the fixed attributes and closes after the last axis.
void graphLayout(TFSyntaxGenContext* ctx) {
    tfGenAppend(ctx, u"\r\ndetail(height=");
    tfGenAppendNumber(ctx, tfGenPixelsToUnitsY(ctx, 0));
    tfGenAppend(ctx, u")");
    tfGenAppend(ctx, u"graph(band=background x='1' y='1' height='1' width='1' graphtype='7' perspective='2' "
                     u"rotation='-20' color='0' backcolor='16777215' shadecolor='8355711' range= 0 border='3' "
                     u"overlappercent='0' spacing='100' plotnulldata='0' elevation='20' depth='100' name=gr_1  "
                     u"resizeable=0 moveable=0 sizetodisplay=1 ");
    tfGenAppend(ctx, u" category='' values='' title='" + stringOf(kTitleText) + u"'");
    tfGenAppend(ctx, block(u"title.dispattr.", u"553648127", u"2", u"[general]", u"0", u"700"));
    tfGenAppend(ctx, u" legend='4'" + block(u"legend.dispattr.", u"536870912", u"0", u"[general]"));
    // Loaded once and used as the label of the three axes.
    const std::u16string none = stringOf(kNoLabelText);
    // The values axis passes null bounds, so its text has no maximumvalue and minimumvalue, and it
    // is the one with a label escapement other than 0.
    const AxisSettings axes[] = {
        {u"series.", u"0", u"0", u"1", u"0", u"536870912", u"0", u"[general]", u"553648127", u"0"},
        {u"category.", u"5", u"0", u"0", u"1", u"556870912", u"2", u"[general]", u"556870912", u"0"},
        {u"values.", nullptr, nullptr, u"1", u"0", u"556870912", u"1", u"[General]", u"553648127", u"900"},
    };
    for (const AxisSettings& a : axes) tfGenAppend(ctx, axis(a, none));
    tfGenAppend(ctx, u" )");
}

}  // namespace

// No fonts are set up first, as the layout measures no text and writes its font attributes as
// literals.
int tfGenGraphFromDesc(TFSyntaxGenContext* ctx) {
    if (!tfGenWriteTableBlock(ctx)) return 0;
    graphLayout(ctx);
    return 1;
}

// The described columns come from writing the table block and are dropped afterwards; the layout
// does not read them.
int tfGenGraphFromSQL(TFSyntaxGenContext* ctx) {
    TFGenSqlColumns cols;
    if (!tfGenWriteTableBlockSQL(ctx, cols)) return 0;
    graphLayout(ctx);
    return 1;
}
