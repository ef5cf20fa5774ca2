/*
 * The translator of compiled expressions into client script (see
 * expr_script_writer.h): the dispatch by result type, the null guard, the
 * references, IF, the literals and the script text of each operator and function.
 */
#include "web/script/expr_script_writer.h"

#include <cmath>
#include <cstdio>

#include "expr/attr_value.h"
#include "expr/expr_node.h"
#include "host/shr/decimal.h"
#include "host/shr/shortest_double.h"
#include "web/markup_escapes.h"

namespace {

using Text = std::u16string;

Text ascii(const char* text) { return Text(text, text + std::char_traits<char>::length(text)); }

// Collects the tests under which a value is null, as in "temp0 == null || temp1 == null". An empty
// condition means the part cannot be null and adds nothing.
void joinNull(Text& null, const Text& condition) {
    if (condition.empty()) return;
    if (!null.empty()) null += u" || ";
    null += condition;
}

// A plain search is enough because a null text is joined from tests on generated names, such as
// "temp0 == null", and the bare word "true". A new prefix for temporaries must not contain that
// word.
bool alwaysNull(const Text& null) { return null.find(u"true") != Text::npos; }

// Column and computed-object references and FACT carry their own null test.
bool selfGuarded(const TFExprNode* n) {
    // A missing node gets -1, which lies in none of the ranges, so it counts as not guarded.
    const int op = n ? n->opcode : -1;
    return (op >= 24 && op <= 28) || op == 111 || (op >= 204 && op <= 207) || op == 285 || op == 301;
}

// Gives null for a leaf and for an index the node's family does not have. The writers rely on this
// to detect an optional operand, as in the third one of TF_Mid, and the typed writers fail on a
// null node.
const TFExprNode* child(const TFExprNode* n, int index) {
    switch (tfExprFamily(n->opcode)) {
    case TF_FAMILY_UNARY: return index == 0 ? static_cast<const TFExprUnary*>(n)->operand : nullptr;
    case TF_FAMILY_BINARY: {
        auto* b = static_cast<const TFExprBinary*>(n);
        return index == 0 ? b->left : index == 1 ? b->right : nullptr;
    }
    case TF_FAMILY_TERNARY: {
        auto* t = static_cast<const TFExprTernary*>(n);
        return index == 0 ? t->first : index == 1 ? t->second : index == 2 ? t->third : nullptr;
    }
    case TF_FAMILY_QUATERNARY: return index < 4 ? static_cast<const TFExprQuaternary*>(n)->operand[index] : nullptr;
    default: return nullptr;
    }
}

// The cast is unchecked: test the opcode for an attribute value (34 to 43, or 299) before calling.
const TFAttrValue* attr(const TFExprNode* n) { return static_cast<const TFAttrValue*>(n); }

// The source text of an attribute value for the comment: its expression part.
Text sourceOf(const TFExprNode* top) {
    // A tree that is not an attribute value, or has no text, gets the fixed sentence instead, so
    // the comment line is still written.
    const int op = top ? top->opcode : -1;
    if (!((op >= 34 && op <= 43) || op == 299) || !attr(top)->text) return u"BAD EXPR SOURCE, SHOULD BE A STATEMENT!!!";
    Text text = attr(top)->text;
    // Only the part after the first tab is kept: "0", a tab and "price * 2" give "price * 2". A
    // text without a tab is taken whole.
    const size_t tab = text.find(u'\t');
    if (tab != Text::npos) text = text.substr(tab + 1);
    // Nothing of the source may end the comment or the page's script element.
    Text out;
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if ((text[i] == u'*' || text[i] == u'<') && i + 1 < text.size() && text[i + 1] == u'/') out += u'\\';
    }
    return out;
}

}  // namespace

std::u16string tfExprSourceComment(const TFExprNode* tree) { return sourceOf(tree); }

// Runs in two stages: the typed writers emit the statements that fetch and guard operands and
// leave an expression in value with its null test in null, then the last line assigns that
// expression to the target. The returned pointer is to statements_, so it lasts until the next
// call; null means the translation failed. The temporaries' counter is not reset here, so a later
// translation by the same writer goes on with fresh names.
const char16_t* TFExprScriptWriter::Translate(int32_t kind, const TFExprNode* tree, const char16_t* target,
                                              std::vector<const char16_t*>* needed) {
    needed_ = needed;
    statements_.clear();
    failed_ = false;
    Line(u"/* " + sourceOf(tree) + u" */");
    // An attribute value that holds an expression is replaced by it. One that holds a constant
    // stays as the body, and the typed writers take the constant from the node.
    const TFExprNode* body = tree;
    if (tree && ((tree->opcode >= 34 && tree->opcode <= 43) || tree->opcode == 299) && attr(tree)->expr)
        body = attr(tree)->expr;
    Text value, null;
    switch (kind) {
    case TF_SCRIPT_BOOLEAN: WriteBoolean(body, value, null); break;
    case TF_SCRIPT_STRING:
    case TF_SCRIPT_TEXT: WriteString(body, value, null); break;
    case TF_SCRIPT_NUMBER: WriteNumber(body, value, null); break;
    // Truncation goes toward zero, so -2.7 becomes -2. The null test stays outside the call:
    // Math.trunc(null) would give 0 in script, not null.
    case TF_SCRIPT_INTEGER: {
        Text inner;
        WriteNumber(body, inner, null);
        value = u"Math.trunc(" + inner + u")";
        break;
    }
    case TF_SCRIPT_DATETIME: WriteDatetime(body, value, null); break;
    default: Fail();   // no value could be assigned
    }
    // Checked before the assignment, since after a failure value may hold half an expression.
    if (failed_) return nullptr;
    const Text t = target ? target : u"result";
    // A condition has no null: the engine answers false where an operand is null.
    const char16_t* nullValue = kind == TF_SCRIPT_BOOLEAN ? u"false" : u"null";
    // The assignment has three forms. For a number read from column 3 the guarded one gives "var
    // temp0 = exprCtx.tf.rows[exprCtx.row][3];", then "if (temp0 == null)" with "result = null;",
    // then "else" with "result = temp0;". A value without a null test is assigned directly, and
    // one that is null in all cases gets just the null value.
    if (null.empty()) Line(t + u" = " + value + u";");
    else if (alwaysNull(null)) Line(t + u" = " + nullValue + u";");
    else GuardNull(nullValue, false, value, null, nullptr, nullptr, t.c_str());
    return failed_ ? nullptr : statements_.c_str();
}

// All prefixes share one counter, so no two names have the same number: temp0 may be followed by
// cond_temp1. The number is hexadecimal, so the eleventh name with the prefix "temp" would be
// tempA.
TFExprScriptWriter::Text TFExprScriptWriter::NewTemporary(const char16_t* prefix) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", temporaries_++);
    return Text(prefix) + ascii(hex);
}

// Adds to the statements that run ahead of the expression still being built. The calls must
// therefore come in the order in which the script has to run.
void TFExprScriptWriter::Line(const Text& text) {
    statements_.append(size_t(4 * level_), u' ');
    statements_ += text;
    statements_ += u"\r\n";
}

// Turns a value with a null condition into one that can be used without it. A guarded part is
// passed on as it is, its test joined to the caller's null. Otherwise the choice between nullValue
// and the value is written out as an if statement on a variable, and the variable's name becomes
// the value. With "false" as nullValue the result cannot be null, so nothing is joined to null.
// Either output may be null when the caller has no use for it.
void TFExprScriptWriter::GuardNull(const char16_t* nullValue, bool guarded, const Text& localValue,
                                   const Text& localNull, Text* value, Text* null, const char16_t* target) {
    // Wrapped in Text so that the characters are compared; two char16_t pointers would be compared
    // by address.
    const bool nullable = Text(nullValue) == u"null";
    if (guarded) {
        if (value) *value += localValue;
        if (null) joinNull(*null, localNull);
        return;
    }
    // A part that cannot be null needs no variable and stays inline, which keeps literals and
    // plain arithmetic free of extra statements.
    if (localNull.empty()) {
        if (value) *value += localValue;
        return;
    }
    // The value is known to be null, so its own text is dropped and nullValue takes its place
    // without a test.
    if (alwaysNull(localNull)) {
        if (value) *value += nullValue;
        if (nullable && null) joinNull(*null, u"true");
        return;
    }
    Text name;
    // A target is a variable the caller names and is assigned without "var"; a temporary has to be
    // declared first.
    if (target) {
        name = target;
    } else {
        name = NewTemporary(nullable ? u"temp" : u"bool_temp");
        Line(u"var " + name + u";");
    }
    Line(u"if (" + localNull + u")");
    ++level_;
    Line(name + u" = " + nullValue + u";");
    --level_;
    Line(u"else");
    ++level_;
    Line(name + u" = " + localValue + u";");
    --level_;
    if (value) *value += name;
    // The outer test looks at the temporary and not at the old condition, because the variable now
    // holds null exactly where that condition was met or the value itself was null.
    if (nullable && null) joinNull(*null, name + u" == null");
}

// The item is read once into a temporary, which then serves both as the value and in the null
// test. Column 3 with an offset of 1 and the original value gives "var temp0 =
// exprCtx.tf.rows[exprCtx.row+1][0].original[3];"; the current value of the same row's column uses
// "[3]" directly on the row.
void TFExprScriptWriter::WriteColumn(const TFExprNode* n, Text& value, Text& null) {
    auto* c = static_cast<const TFExprColumnRef*>(n);
    const Text t = NewTemporary(u"temp");
    Text line = u"var " + t + u" = exprCtx.tf.rows[exprCtx.row";
    if (c->rowOffset > 0) line += u"+" + ascii(std::to_string(c->rowOffset).c_str());
    line += c->original ? u"][0].original[" : u"][";
    line += ascii(std::to_string(c->column).c_str()) + u"];";
    Line(line);
    value += t;
    joinNull(null, t + u" == null");
}

void TFExprScriptWriter::WriteObject(const TFExprNode* n, Text& value, Text& null) {
    auto* o = static_cast<const TFExprNamedRef*>(n);
    // A reference without a name is a constant null and writes no statement.
    if (!o->name) {
        value += u"null";
        joinNull(null, u"true");
        return;
    }
    const Text t = NewTemporary(u"temp");
    // The call is made once, in a statement of its own, so compute does not run a second time for
    // the null test.
    Line(u"var " + t + u" = exprCtx.tf.gobs." + Text(o->name) + u".compute(exprCtx);");
    value += t;
    joinNull(null, t + u" == null");
}

// The branch writer is passed in, so both sides are written for the same result type. The outcome
// is left in one cond_temp variable, which stands as the value of the whole IF.
void TFExprScriptWriter::WriteIf(const TFExprNode* n,
                                 void (TFExprScriptWriter::*branch)(const TFExprNode*, Text&, Text&), Text& value,
                                 Text& null) {
    Text condition, conditionNull;
    // The condition comes before the variable and the "if" line, because writing it may emit
    // statements of its own, which have to run ahead of the test.
    WriteBoolean(child(n, 0), condition, conditionNull);
    if (failed_) return;
    const Text t = NewTemporary(u"cond_temp");
    Line(u"var " + t + u";");
    Line(u"if (" + condition + u")");
    bool nullable = false;
    for (int side : {1, 2}) {
        if (side == 2) Line(u"else");
        ++level_;
        // The brace is opened before the side is translated, so the statements the side needs land
        // inside it and run just when that side is chosen. Variables declared there with "var" are
        // still visible after the block.
        Line(u"{");
        Text v, vn, guarded;
        (this->*branch)(child(n, side), v, vn);
        if (failed_) return;
        Text guardedNull;
        // A side with its own null test is used as it is, since assigning its temporary carries
        // the null along. Any other side is folded into a temporary first. In both cases
        // guardedNull tells whether the side can be null.
        GuardNull(u"null", selfGuarded(child(n, side)), v, vn, &guarded, &guardedNull, nullptr);
        Line(t + u" = " + guarded + u";");
        nullable = nullable || !guardedNull.empty();
        Line(u"}");
        --level_;
    }
    value += t;
    // The null test is on the shared variable. When neither side can be null it is left out, and
    // the surrounding expression stays unguarded.
    if (nullable) joinNull(null, t + u" == null");
}

void TFExprScriptWriter::WriteNumberLiteral(double number, Text& value) {
    // The shortest text that reads back as the same double, with "." whatever the
    // locale: "1,5" would be the comma operator.
    if (std::isnan(number)) {
        value += u"NaN";
        return;
    }
    if (std::isinf(number)) {
        value += number < 0 ? u"(-Infinity)" : u"Infinity";
        return;
    }
    // The range passed on is one shorter than the buffer, which keeps room for the terminator.
    char text[64];
    auto r = zvshrShortestDouble(text, text + sizeof text - 1, number);
    *r.ptr = 0;
    // The parentheses keep a negative literal apart from an operator before it: the negation of -5
    // becomes "(-(-5))", where "(--5)" would be read as a decrement.
    const bool negative = text[0] == '-';
    if (negative) value += u"(";
    value += ascii(text);
    if (negative) value += u")";
}

void TFExprScriptWriter::WriteStringLiteral(const char16_t* text, Text& value, Text& null) {
    // A missing text is the constant null; an empty text is not, and is written as a pair of
    // quotes.
    if (!text) {
        value += u"null";
        joinNull(null, u"true");
        return;
    }
    value += u"\"";
    tfAppendScriptEscaped(value, text);
    value += u"\"";
}

// The opcode decides which fields are written: 31 and 39 make a date, 32 and 40 a time, any other
// a date with a time. The attribute constants (39 to 41) thus share the code of the plain literals
// (31 to 33).
void TFExprScriptWriter::WriteDatetimeLiteral(int opcode, const void* stored, Text& value) {
    const TFDateTime& d = *static_cast<const TFDateTime*>(stored);
    auto num = [](long v) { return ascii(std::to_string(v).c_str()); };
    Need(u"DatetimeManagement");
    if (opcode == 31 || opcode == 39)
        value += u"(new TF_DateClass(" + num(d.year) + u", " + num(d.month) + u", " + num(d.day) + u"))";
    else if (opcode == 32 || opcode == 40)
        value += u"(new TF_TimeClass(" + num(d.hour) + u", " + num(d.minute) + u", " + num(d.second) + u", " +
                 num(d.microseconds) + u"))";
    else
        value += u"(new TF_DatetimeClass(" + num(d.year) + u", " + num(d.month) + u", " + num(d.day) + u", " +
                 num(d.hour) + u", " + num(d.minute) + u", " + num(d.second) + u", " + num(d.microseconds) + u"))";
}

// A number the translator does not know fails the whole translation, unlike WriteString and
// WriteDatetime, which write null for an opcode they have no case for.
void TFExprScriptWriter::WriteNumber(const TFExprNode* n, Text& value, Text& null) {
    if (failed_) return;
    if (!n || n->opcode < 24 || n->opcode > 337 || !WriteNumberFunction(n, value, null)) Fail();
}

// The operands append to the same v and z, so an expression grows in place and the null tests of
// its operands gather into one condition around the whole. Adding columns 1 and 2 gives v "(temp0
// + temp1)" and z "temp0 == null || temp1 == null". The order of the appends is the order of the
// script text. False means the opcode has no form here.
bool TFExprScriptWriter::WriteNumberFunction(const TFExprNode* n, Text& v, Text& z) {
    const int op = n->opcode;
    auto N = [&](int i) { WriteNumber(child(n, i), v, z); };
    auto S = [&](int i) { WriteString(child(n, i), v, z); };
    auto D = [&](int i) { WriteDatetime(child(n, i), v, z); };
    // The list holds operand indexes in the order of the script's arguments: {0, 1} with
    // "Math.pow(" gives "Math.pow(a, b)".
    auto call = [&](const char16_t* open, std::initializer_list<int> numbers) {
        v += open;
        bool first = true;
        for (int i : numbers) {
            if (!first) v += u", ";
            first = false;
            N(i);
        }
        v += u")";
    };
    // The parentheses carry the grouping of the tree, whatever the precedence in script: a sum
    // times a column becomes "((temp0 + temp1) * temp2)".
    auto binary = [&](const char16_t* between) {
        v += u"(";
        N(0);
        v += between;
        N(1);
        v += u")";
    };
    switch (op) {
    case 24: case 285: WriteColumn(n, v, z); return true;
    case 204: case 301: WriteObject(n, v, z); return true;
    case 29: WriteNumberLiteral(static_cast<const TFExprNumber*>(n)->value, v); return true;
    // A decimal literal goes through a double, as script numbers are doubles, and so keeps no more
    // than a double's precision.
    case 335: WriteNumberLiteral(zvshrDecimalToDouble(&static_cast<const TFExprDecimal*>(n)->value), v); return true;
    // An attribute value holds either an expression or a constant. For a constant the opcode names
    // the field to read: 35 the number, 36 the whole number, 299 the decimal.
    case 35: case 36: case 299: {
        const TFAttrValue* a = attr(n);
        if (a->expr) WriteNumber(a->expr, v, z);
        else if (op == 35) WriteNumberLiteral(a->constant.number, v);
        else if (op == 36) v += ascii(std::to_string(a->constant.whole).c_str());
        else WriteNumberLiteral(zvshrDecimalToDouble(&a->constant.decimal), v);
        return true;
    }
    case 37: {
        const TFAttrValue* a = attr(n);
        // A missing text is written as null itself, so the parse function is not called with it.
        if (!a->expr && !a->constant.text) {
            v += u"null";
            joinNull(z, u"true");
            return true;
        }
        v += u"TF_ParseFloatString(";
        if (a->expr) WriteString(a->expr, v, z);
        else WriteStringLiteral(a->constant.text, v, z);
        v += u")";
        return true;
    }
    case 47: case 292: v += u"(-"; N(0); v += u")"; return true;
    case 48: case 293: binary(u" * "); return true;
    case 49: case 294: binary(u" + "); return true;
    case 50: case 295: binary(u" - "); return true;
    case 51: case 296: binary(u" / "); return true;
    case 159: call(u"Math.pow(", {0, 1}); return true;
    case 115: case 324: binary(u" % "); return true;
    case 138: case 310: call(u"Math.abs(", {0}); return true;
    case 108: call(u"Math.ceil(", {0}); return true;
    case 112: call(u"Math.floor(", {0}); return true;
    case 109: call(u"Math.cos(", {0}); return true;
    case 110: call(u"Math.exp(", {0}); return true;
    case 113: call(u"Math.log(", {0}); return true;
    case 120: call(u"Math.sin(", {0}); return true;
    case 121: call(u"Math.sqrt(", {0}); return true;
    case 122: call(u"Math.tan(", {0}); return true;
    case 273: call(u"Math.atan(", {0}); return true;
    case 274: call(u"Math.asin(", {0}); return true;
    case 275: call(u"Math.acos(", {0}); return true;
    case 116: v += u"(Math.PI * "; N(0); v += u")"; return true;
    case 117: v += u"Math.floor(Math.random() * "; N(0); v += u")"; return true;
    case 118: v += u"TF_Round( "; N(0); v += u", "; N(1); v += u")"; return true;
    // The operand is guarded here, so TF_Fact is called even for a null operand and receives null.
    // Its result is then tested through its own temporary, which is why selfGuarded lists this
    // opcode. The null output is not passed because the operand's test is already settled.
    case 111: {
        Text local, localNull, guarded;
        WriteNumber(child(n, 0), local, localNull);
        GuardNull(u"null", selfGuarded(child(n, 0)), local, localNull, &guarded, nullptr, nullptr);
        const Text t = NewTemporary(u"temp");
        Line(u"var " + t + u" = TF_Fact(" + guarded + u");");
        v += t;
        joinNull(z, t + u" == null");
        Need(u"TF_Fact");
        return true;
    }
    case 114: call(u"TF_LogTen(", {0}); Need(u"TF_LogTen"); return true;
    case 119: call(u"TF_Sign(", {0}); Need(u"TF_Sign"); return true;
    case 123: call(u"TF_Truncate(", {0, 1}); Need(u"TF_Truncate"); return true;
    case 92: case 298:
        if (!NeedsLevel()) return true;
        S(0);
        v += u".charCodeAt(0)";
        return true;
    case 97: case 277: S(0); v += u".length"; return true;
    case 101: case 282: case 272:
        // Positions count from 1 and answer 0 when absent, as the engine's do.
        v += op == 272 ? u"TF_LastPos(" : u"TF_Pos(";
        S(0);
        v += u", ";
        S(1);
        // The start position is optional; without it the call has two arguments.
        if (child(n, 2)) {
            v += u", ";
            N(2);
        }
        v += u")";
        return true;
    case 142: case 164: v += u"TF_ParseFloatString("; S(0); v += u")"; return true;
    case 163: case 165: v += u"TF_ParseIntString("; S(0); v += u")"; return true;
    case 284:
        // Returns before anything is appended, and WriteNumber turns the false into a failure.
        if (!child(n, 0)) return false;
        v += u"TF_ParseFloatString(";
        S(0);
        v += u")";
        return true;
    // The fourth operand stands for the whole function; the first three leave nothing in the
    // script.
    case 158: N(3); return true;
    case 148: v += u"exprCtx.row + 1"; return true;
    case 270: v += u"exprCtx.row"; return true;
    case 190: v += u"exprCtx.tf.rowCount"; return true;
    case 208: v += u"exprCtx.tf.rowHeight"; return true;
    case 168: v += u"exprCtx.tf.currPage"; return true;
    case 169: v += u"exprCtx.tf.pageCount"; return true;
    case 243: case 244: v += u"1"; return true;
    // Packs three numbers into one, the first lowest: 1, 2 and 3 give 1 + 512 + 196608 = 197121.
    case 269: v += u"("; N(0); v += u"+(256*"; N(1); v += u")+(65536*"; N(2); v += u"))"; return true;
    case 124: D(0); v += u".day"; Need(u"DatetimeManagement"); return true;
    // The script's date object counts months from 0, so a stored 2 answers 3.
    case 128: v += u"("; D(0); v += u".mon + 1)"; Need(u"DatetimeManagement"); return true;
    // Years are kept from 1900 in that object: a stored 124 answers 2024. Opcode 177 takes the
    // same amounts off when it builds a date.
    case 131: v += u"("; D(0); v += u".year + 1900)"; Need(u"DatetimeManagement"); return true;
    case 132: D(0); v += u".hour"; Need(u"DatetimeManagement"); return true;
    case 133: D(0); v += u".min"; Need(u"DatetimeManagement"); return true;
    case 136: D(0); v += u".sec"; Need(u"DatetimeManagement"); return true;
    case 125:
        v += u"TF_DayNumber(";
        D(0);
        v += u")";
        Need(u"DatetimeManagement");
        Need(u"TF_DayNumber");
        return true;
    // One case serves both opcodes, so the function name and the section asked for through Need
    // must be chosen by the same test.
    case 126: case 137:
        v += op == 126 ? u"TF_DaysAfter(" : u"TF_SecondsAfter(";
        D(0);
        v += u", ";
        D(1);
        v += u")";
        Need(u"DatetimeManagement");
        Need(op == 126 ? u"TF_DaysAfter" : u"TF_SecondsAfter");
        return true;
    case 143: case 318: WriteIf(n, &TFExprScriptWriter::WriteNumber, v, z); return true;
    default: return false;
    }
}

void TFExprScriptWriter::WriteBoolean(const TFExprNode* n, Text& value, Text& null) {
    if (failed_) return;
    // A missing node and opcode 186 fail the translation, while an unknown test further down is
    // merely written as false.
    if (!n || n->opcode == 186) {
        Fail();
        return;
    }
    const int op = n->opcode;
    // Comparisons inside have already turned their nulls into false, so their sides can be joined
    // as plain booleans. Statements that either side needs are emitted ahead of the expression, so
    // both sides' column reads run even where the script's && or || stops early.
    if (op == 44 || op == 45) {
        value += u"(";
        WriteBoolean(child(n, 0), value, null);
        value += op == 44 ? u" && " : u" || ";
        WriteBoolean(child(n, 1), value, null);
        value += u")";
        return;
    }
    if (op == 46) {
        value += u"(!";
        WriteBoolean(child(n, 0), value, null);
        value += u")";
        return;
    }
    // The operand's null test becomes the value here and is not joined to null, so the answer is a
    // plain true or false. A column gives "(temp0 == null)", a literal number "false" and a
    // constant null "true"; the operand's own value text is dropped.
    if (op >= 151 && op <= 153) {
        Text local, localNull;
        if (op == 151) WriteNumber(child(n, 0), local, localNull);
        else if (op == 152) WriteString(child(n, 0), local, localNull);
        else WriteDatetime(child(n, 0), local, localNull);
        value += alwaysNull(localNull) ? u"true" : localNull.empty() ? u"false" : u"(" + localNull + u")";
        return;
    }
    if (op == 249 || op == 333 || (op >= 251 && op <= 253)) {
        // IN: a null element makes the whole test null-guarded by its condition.
        auto* list = static_cast<const TFExprValueList*>(child(n, 1));
        // Writes one element by the type of the list: text for 251, dates and times for 252 and
        // 253, numbers for the rest. An element that needs a guard is put in a temporary by
        // statements ahead of the call, so just its name enters the argument list.
        auto element = [&](const TFExprNode* e) {
            Text ev, en;
            if (op == 251) WriteString(e, ev, en);
            else if (op == 252 || op == 253) WriteDatetime(e, ev, en);
            else WriteNumber(e, ev, en);
            GuardNull(u"null", selfGuarded(e), ev, en, &value, &null, nullptr);
        };
        // Dates and times are objects in the script, so the call also takes the function that
        // compares them.
        if (op == 252 || op == 253) {
            value += u"TF_InByFunc(";
            WriteDatetime(child(n, 0), value, null);
            value += op == 252 ? u", TF_DatetimeCompare" : u", TF_TimeCompare";
            Need(u"DatetimeManagement");
            Need(u"TF_InByFunc");
            Need(op == 252 ? u"TF_DatetimeCompare" : u"TF_TimeCompare");
        } else {
            value += u"TF_In(";
            if (op == 251) WriteString(child(n, 0), value, null);
            else WriteNumber(child(n, 0), value, null);
            Need(u"TF_In");
        }
        // The elements follow as further arguments, so a column tested against 1 and 2 gives
        // "TF_In(temp0,1,2)". A missing list adds none, and a failed element ends the loop.
        for (uint16_t i = 0; list && i < list->count && !failed_; ++i) {
            value += u",";
            element(list->items()[i]);
        }
        value += u")";
        return;
    }
    if (op == 34) {
        const TFAttrValue* a = attr(n);
        if (a->expr) WriteBoolean(a->expr, value, null);
        else value += a->constant.boolean ? u"true" : u"false";
        return;
    }
    // The test is built apart from the caller's text, so one that turns out to have no script form
    // can be dropped whole.
    Text local, localNull;
    if (!WriteBooleanGuarded(n, local, localNull)) {
        value += u"false";   // a test the client cannot make is false
        return;
    }
    if (failed_) return;
    // With "false" as the null value, a comparison with a null operand answers false, and the
    // caller's null receives nothing.
    GuardNull(u"false", false, local, localNull, &value, &null, nullptr);
}

// Returns false for a test without a script form. The null conditions gathered in z are not
// resolved here; WriteBoolean does that with GuardNull around the complete test.
bool TFExprScriptWriter::WriteBooleanGuarded(const TFExprNode* n, Text& v, Text& z) {
    // Both tables are in the order of the opcodes within a group of six: less, less or equal, not
    // equal, equal, greater, greater or equal. Changing one order without the other would make
    // dates compare differently from numbers.
    static const char16_t* const kOperators[] = {u" < ", u" <= ", u" != ", u" == ", u" > ", u" >= "};
    static const char16_t* const kCompared[] = {u") < 0)", u") <= 0)", u") != 0)", u") == 0)", u") > 0)", u") >= 0)"};
    const int op = n->opcode;
    auto S = [&](int i) { WriteString(child(n, i), v, z); };
    auto D = [&](int i) { WriteDatetime(child(n, i), v, z); };
    if ((op >= 0 && op <= 11) || (op >= 286 && op <= 291)) {
        // The remainder picks the operator and the range picks the operand type. Opcode 9 gives 9
        // % 6 = 3, " == ", on texts; opcode 290 gives 290 - 286 = 4, " > ", on numbers.
        const int which = op >= 286 ? op - 286 : op % 6;
        auto operand = [&](int i) {
            if (op >= 6 && op <= 11) WriteString(child(n, i), v, z);
            else WriteNumber(child(n, i), v, z);
        };
        v += u"(";
        operand(0);
        v += kOperators[which];
        operand(1);
        v += u")";
        return true;
    }
    // Dates and times are compared through a function whose result is held against 0. Opcode 14
    // gives (14 - 12) % 6 = 2 and so "(TF_TimeCompare(a,b) != 0)"; opcode 20 also gives 2, with
    // TF_DatetimeCompare.
    if (op >= 12 && op <= 23) {
        const bool time = op <= 17;
        v += time ? u"(TF_TimeCompare(" : u"(TF_DatetimeCompare(";
        D(0);
        v += u",";
        D(1);
        v += kCompared[(op - 12) % 6];
        Need(u"DatetimeManagement");
        Need(time ? u"TF_TimeCompare" : u"TF_DatetimeCompare");
        return true;
    }
    switch (op) {
    case 149: v += u"TF_IsNumber("; S(0); v += u")"; return true;
    case 154: case 155: case 150:
        v += op == 154 ? u"TF_IsDate(" : op == 155 ? u"TF_IsDatetime(" : u"TF_IsTime(";
        S(0);
        v += u")";
        Need(u"DatetimeManagement");
        return true;
    case 146:
        if (!NeedsLevel()) return true;
        // The pattern is the second operand but comes first in the script, because the expression
        // object is made from it and then tests the first.
        v += u"(new RegExp(";
        S(1);
        v += u")).test(";
        S(0);
        v += u")";
        return true;
    case 248:
        if (!NeedsLevel()) return true;
        v += u"TF_ConvertLike(";
        S(1);
        // The third operand is optional and is passed on to TF_ConvertLike after the pattern.
        if (child(n, 2)) {
            v += u",";
            S(2);
        }
        v += u").test(";
        S(0);
        v += u")";
        Need(u"TF_ConvertLike");
        return true;
    // Opcode 255 compares texts, the other two numbers. The operands keep their order, and a null
    // in one of the three makes the whole test false.
    case 254: case 334: case 255: {
        v += u"TF_Between(";
        for (int i = 0; i < 3; ++i) {
            if (i) v += u",";
            if (op == 255) S(i);
            else WriteNumber(child(n, i), v, z);
        }
        v += u")";
        Need(u"TF_Between");
        return true;
    }
    case 256: case 257:
        v += u"TF_BetweenByFunc(";
        D(0);
        v += u",";
        D(1);
        v += u",";
        D(2);
        v += op == 256 ? u", TF_DatetimeCompare)" : u", TF_TimeCompare)";
        Need(u"DatetimeManagement");
        Need(u"TF_BetweenByFunc");
        Need(op == 256 ? u"TF_DatetimeCompare" : u"TF_TimeCompare");
        return true;
    case 271: {
        auto* b = static_cast<const TFExprBinary*>(n);
        // The right side has to be a text literal. Anything else makes the test a constant null,
        // which WriteBoolean then writes as false.
        auto* literal = b->right && b->right->opcode == 30 ? static_cast<const TFExprText*>(b->right) : nullptr;
        if (!literal || !literal->text) {
            v += u"null";
            joinNull(z, u"true");
            return true;
        }
        v += u"(TF_LeftTrim(";
        WriteString(b->left, v, z);
        v += u") == TF_LeftTrim(";
        WriteStringLiteral(literal->text->text, v, z);
        v += u"))";
        Need(u"TF_LeftTrim");
        return true;
    }
    case 156: v += u"false"; return true;
    // Item 0 of a script row holds the row's state and its original values, which leaves the items
    // from 1 for the columns.
    case 245: v += u"(exprCtx.tf.rows[exprCtx.row][0].modified)"; return true;
    case 246: v += u"(exprCtx.tf.rows[exprCtx.row][0].isNew)"; return true;
    default: return false;
    }
}

// There are three outcomes: the opcodes listed below fail the translation, an opcode without a
// case becomes a constant null, and the others are written out.
void TFExprScriptWriter::WriteString(const TFExprNode* n, Text& value, Text& null) {
    if (failed_) return;
    if (!n) {
        Fail();
        return;
    }
    switch (n->opcode) {
    case 91: case 181: case 183: case 189: case 240: case 259: case 336: Fail(); return;
    default: break;
    }
    // The word null is appended to the same text, so a case in WriteStringFunction has to return
    // false before it appends anything.
    if (!WriteStringFunction(n, value, null)) {
        value += u"null";
        joinNull(null, u"true");
    }
}

bool TFExprScriptWriter::WriteStringFunction(const TFExprNode* n, Text& v, Text& z) {
    const int op = n->opcode;
    auto S = [&](int i) { WriteString(child(n, i), v, z); };
    auto N = [&](int i) { WriteNumber(child(n, i), v, z); };
    switch (op) {
    case 25: WriteColumn(n, v, z); return true;
    case 205: WriteObject(n, v, z); return true;
    case 30: {
        auto* t = static_cast<const TFExprText*>(n);
        // The text block itself may be missing, which counts as a null text.
        WriteStringLiteral(t->text ? t->text->text : nullptr, v, z);
        return true;
    }
    case 37: case 38: case 43: {
        const TFAttrValue* a = attr(n);
        if (a->expr) WriteString(a->expr, v, z);
        else WriteStringLiteral(op == 38 ? a->constant.text : a->constant.text, v, z);
        return true;
    }
    case 42:
        if (!attr(n)->expr) return false;
        WriteString(attr(n)->expr, v, z);
        return true;
    // The operands are written by their own result types, so a number can be joined to a text. A
    // null operand makes the whole result null through z.
    case 94:
        v += u"(";
        WriteAnyType(child(n, 0), v, z);
        v += u" + ";
        WriteAnyType(child(n, 1), v, z);
        v += u")";
        return true;
    case 93: case 297:
        if (!NeedsLevel()) return true;
        v += u"String.fromCharCode(";
        N(0);
        v += u")";
        return true;
    case 95: case 278: v += u"TF_Fill("; S(0); v += u", "; N(1); v += u")"; Need(u"TF_Fill"); return true;
    // substring accepts a count past the end: "abc" with 5 gives "abc", and a negative count gives
    // an empty text.
    case 96: case 279: S(0); v += u".substring(0,"; N(1); v += u")"; return true;
    case 103: case 280: v += u"TF_Right("; S(0); v += u", "; N(1); v += u")"; Need(u"TF_Right"); return true;
    case 100: case 281:
        v += u"TF_Mid(";
        S(0);
        v += u", ";
        N(1);
        // Without a length the argument is left out, not passed as null.
        if (child(n, 2)) {
            v += u", ";
            N(2);
        }
        v += u")";
        Need(u"TF_Mid");
        return true;
    case 102: case 283:
        v += u"TF_Replace(";
        S(0);
        v += u", ";
        N(1);
        v += u", ";
        N(2);
        v += u", ";
        S(3);
        v += u")";
        Need(u"TF_Replace");
        return true;
    case 98: S(0); v += u".toLowerCase()"; return true;
    case 107: S(0); v += u".toUpperCase()"; return true;
    case 99: v += u"TF_LeftTrim("; S(0); v += u")"; Need(u"TF_LeftTrim"); return true;
    case 104: v += u"TF_RightTrim("; S(0); v += u")"; Need(u"TF_RightTrim"); return true;
    case 106: v += u"TF_Trim( "; S(0); v += u")"; return true;
    case 105: v += u"TF_Space("; N(0); v += u")"; Need(u"TF_Space"); return true;
    case 188: v += u"TF_WordCap("; S(0); v += u")"; Need(u"TF_WordCap"); return true;
    case 127:
        v += u"TF_DayName(";
        WriteDatetime(child(n, 0), v, z);
        v += u")";
        Need(u"TF_DayName");
        return true;
    case 147: v += u"exprCtx.currentText"; return true;
    // As with opcode 158 among the numbers, the fourth operand stands for the whole function.
    case 157: S(3); return true;
    case 166: S(0); return true;
    case 139: case 332: case 140: case 141: case 180: {
        // The opcodes share one shape and differ by the value's type: 139 and 332 take a number,
        // 180 a text, 140 and 141 a date or time.
        const bool number = op == 139 || op == 332, text = op == 180;
        const TFExprNode* valueNode = child(n, 0);
        const TFExprNode* format = child(n, 1);
        if (!format) {
            if (number) {
                // The engine writes a number through its general format (15 digits),
                // not in the shortest form that reads back.
                v += u"TF_FormatNumber(\"[GENERAL]\", ";
                N(0);
                v += u")";
                Need(u"TF_FormatNumber");
            } else if (text) {
                // A text without a format is its own result, so no function is called.
                S(0);
            } else {
                WriteDatetime(valueNode, v, z);
                v += u".toString()";
                Need(u"DatetimeManagement");
            }
            return true;
        }
        Text local, localNull, guarded;
        if (number) WriteNumber(valueNode, local, localNull);
        else if (text) WriteString(valueNode, local, localNull);
        else WriteDatetime(valueNode, local, localNull);
        // A null number or text is written through the format's null section; the
        // engine's text of a null date or time is null whatever the format.
        GuardNull(u"null", selfGuarded(format), local, localNull, &guarded, number || text ? nullptr : &z, nullptr);
        // The script functions take the format first, so the value waits in guarded while S(1)
        // appends the format to v. A null format still joins its test to z and makes the result
        // null.
        v += number ? u"TF_FormatNumber(" : text ? u"TF_FormatString(" : u"TF_FormatDate(";
        S(1);
        v += u", " + guarded + u")";
        if (!number && !text) Need(u"DatetimeManagement");
        Need(number ? u"TF_FormatNumber" : text ? u"TF_FormatString" : u"TF_FormatDate");
        return true;
    }
    case 144: WriteIf(n, &TFExprScriptWriter::WriteString, v, z); return true;
    default: return false;
    }
}

// Works as WriteString does: some opcodes fail the translation, and one without a case becomes a
// constant null.
void TFExprScriptWriter::WriteDatetime(const TFExprNode* n, Text& value, Text& null) {
    if (failed_) return;
    if (!n) {
        Fail();
        return;
    }
    switch (n->opcode) {
    case 91: case 184: case 187: case 241: case 242: case 260: case 261: Fail(); return;
    default: break;
    }
    if (!WriteDatetimeFunction(n, value, null)) {
        value += u"null";
        joinNull(null, u"true");
    }
}

bool TFExprScriptWriter::WriteDatetimeFunction(const TFExprNode* n, Text& v, Text& z) {
    const int op = n->opcode;
    auto D = [&](int i) { WriteDatetime(child(n, i), v, z); };
    auto S = [&](int i) { WriteString(child(n, i), v, z); };
    auto N = [&](int i) { WriteNumber(child(n, i), v, z); };
    // Writes a call around whatever the operand function appends. The section is null for
    // functions that need nothing beyond DatetimeManagement.
    auto call = [&](const char16_t* open, const char16_t* section, auto&& operand) {
        v += open;
        operand();
        v += u")";
        Need(u"DatetimeManagement");
        if (section) Need(section);
    };
    switch (op) {
    case 26: case 27: case 28: WriteColumn(n, v, z); return true;
    case 206: case 207: WriteObject(n, v, z); return true;
    case 31: case 32: case 33: WriteDatetimeLiteral(op, &static_cast<const TFExprDateTime*>(n)->value, v); return true;
    // A constant is passed on with the attribute's opcode, by which WriteDatetimeLiteral picks the
    // class to create.
    case 39: case 40: case 41:
        if (attr(n)->expr) WriteDatetime(attr(n)->expr, v, z);
        else WriteDatetimeLiteral(op, &attr(n)->constant.datetime, v);
        return true;
    case 130: v += u"TF_Today()"; Need(u"DatetimeManagement"); return true;
    case 134: v += u"TF_Now()"; Need(u"DatetimeManagement"); return true;
    case 160: call(u"TF_DateParse(", nullptr, [&] { S(0); }); return true;
    case 161: call(u"TF_DatetimeParse(", nullptr, [&] { S(0); }); return true;
    case 162: call(u"TF_TimeParse(", nullptr, [&] { S(0); }); return true;
    case 176: call(u"TF_DatetimeToDate(", u"TF_DatetimeToDate", [&] { D(0); }); return true;
    case 178: call(u"TF_DatetimeToTime(", u"TF_DatetimeToTime", [&] { D(0); }); return true;
    // The operands are a calendar year, month and day, while the script class counts years from
    // 1900 and months from 0: 2024, 3 and 15 give "(new TF_DateClass(2024 - 1900, 3 - 1, 15))".
    case 177:
        v += u"(new TF_DateClass(";
        N(0);
        v += u" - 1900, ";
        N(1);
        v += u" - 1, ";
        N(2);
        v += u"))";
        Need(u"DatetimeManagement");
        return true;
    case 179:
        v += u"(new TF_DatetimeClass(";
        D(0);
        v += u",";
        // A missing second operand is passed as a literal null argument. It is not joined to z, so
        // the result is not treated as null because of it.
        if (child(n, 1)) D(1);
        else v += u"null";
        v += u"))";
        Need(u"DatetimeManagement");
        return true;
    // The operand function appends both arguments with the comma between them, since the helper
    // itself adds just the opening text and the closing parenthesis.
    case 129: call(u"TF_RelativeDate(", u"TF_RelativeDate", [&] { D(0); v += u", "; N(1); }); return true;
    case 135: call(u"TF_RelativeTime(", u"TF_RelativeTime", [&] { D(0); v += u", "; N(1); }); return true;
    case 202: case 203: WriteIf(n, &TFExprScriptWriter::WriteDatetime, v, z); return true;
    default: return false;
    }
}

// Used where the operand's type is not fixed by the operator, as in the concatenation of opcode
// 94. The result type chooses the writer, and a type with no writer becomes a constant null.
void TFExprScriptWriter::WriteAnyType(const TFExprNode* n, Text& value, Text& null) {
    if (failed_) return;
    switch (tfExprResultType(n)) {
    case TF_TYPE_TEXT: WriteString(n, value, null); return;
    case TF_TYPE_NUMBER: case TF_TYPE_DECIMAL: WriteNumber(n, value, null); return;
    case TF_TYPE_BOOLEAN: WriteBoolean(n, value, null); return;
    case 4: case TF_TYPE_TIME: case TF_TYPE_DATE: WriteDatetime(n, value, null); return;
    case TF_TYPE_NONE:
        // Of the nodes without a type, these two fail the translation; the others fall through and
        // are written as null.
        if (n && (n->opcode == 91 || n->opcode == 170)) {
            Fail();
            return;
        }
        [[fallthrough]];
    default:
        value += u"null";
        joinNull(null, u"true");
    }
}
