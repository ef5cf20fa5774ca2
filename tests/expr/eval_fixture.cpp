/*
 * The evaluator tests' fixture: rows in memory and compile-and-evaluate helpers.
 */
#include "eval_fixture.h"

#include "expr/values.h"
#include "host/shr/wstr.h"

// Holds the test rows and turns expression text into values. The setters fill items through
// item(), which adds rows as needed and marks the item present, and the value helpers compile
// through expr() and run one evaluator on a context from at(). SetUp takes the kinds from the
// compile context's columns, so the base SetUp has to run first. Compiled trees are kept until
// TearDown, which frees them before the base class destroys their heap.
int32_t MemoryItems::addRow() {
    rows_.push_back(Row{std::vector<Item>(kinds_.size()), {}});
    return int32_t(rows_.size()) - 1;
}

const void* MemoryItems::item(int32_t row, uint16_t column, bool original) const {
    const Row& r = rows_.at(size_t(row));
    // A row whose originals were never kept answers its current item, so it reads the same either
    // way.
    const std::vector<Item>& items = original && !r.original.empty() ? r.original : r.current;
    if (column >= items.size() || !items[column].present)
        return nullptr;
    const Item& i = items[column];
    // The caller has to read the pointer by the column's kind. A kind with no field here, such as
    // a blob, answers null even when the item is present.
    switch (kinds_[column]) {
    case TF_KIND_TEXT: return i.text.c_str();
    case TF_KIND_NUMBER: return &i.number;
    case TF_KIND_REAL: return &i.real;
    case TF_KIND_LONG:
    case TF_KIND_ULONG: return &i.whole;
    case TF_KIND_DECIMAL: return &i.decimal;
    case TF_KIND_DATE:
    case TF_KIND_TIME:
    case TF_KIND_DATETIME: return &i.datetime;
    default: return nullptr;
    }
}

void EvalTest::SetUp() {
    ExprTest::SetUp();
    // Column numbers start at 1, hence the extra slot: twelve columns need thirteen entries, and
    // entry 0 keeps kind 0.
    std::vector<uint8_t> kinds(ctx->columnCount + 1u, 0);
    for (uint16_t c = 1; c <= ctx->columnCount; ++c)
        kinds[c] = ctx->columns[c].storedKind;
    items = new MemoryItems(kinds);
    report.heap = heap;
    report.group = ctx->group;
    report.names = ctx;
}

void EvalTest::TearDown() {
    for (TFAttrValue* v : compiled_)
        tfFreeExpr(heap, v);
    delete items;
    ExprTest::TearDown();
}

uint16_t EvalTest::column(const char* name) {
    std::u16string n = zvshrUtf8ToUtf16(name);
    TFExprColumn* c = tfExprContextFindColumn(ctx, n.c_str());
    EXPECT_NE(c, nullptr) << name;
    // An unknown name fails the test without stopping it; the setter then writes to slot 0, which
    // belongs to no column.
    return c ? uint16_t(c->number) : 0;
}

MemoryItems::Item& EvalTest::item(int32_t row, const char* name) {
    // Setting row 2 of an empty table adds rows 0, 1 and 2, and the rows passed over hold only
    // null items.
    while (items->rowCount() <= row)
        items->addRow();
    MemoryItems::Item& i = items->at(row, column(name));
    i.present = true;
    return i;
}

void EvalTest::set(int32_t row, const char* name, double v) {
    MemoryItems::Item& i = item(row, name);
    // All three numeric fields are filled because MemoryItems::item() picks one by the column's
    // kind: 2.5 is held as 2.5, 2.5f and 2.
    i.number = v;
    i.real = float(v);
    i.whole = int32_t(v);
}

void EvalTest::setText(int32_t row, const char* name, const std::u16string& v) { item(row, name).text = v; }

void EvalTest::setDecimal(int32_t row, const char* name, const char* v) {
    std::u16string t = zvshrUtf8ToUtf16(v);
    zvshrDecimalFromText(&item(row, name).decimal, t.c_str());
}

void EvalTest::setDate(int32_t row, const char* name, int y, int m, int d) {
    TFDateTime& dt = item(row, name).datetime;
    zvshrDateTimeMake(&dt, y, m, d, 0, 0, 0, 0);
    // Hour 0 would read as midnight; the null hour marks a date without a time.
    dt.hour = TF_TIME_NULL_HOUR;
}

void EvalTest::setTime(int32_t row, const char* name, int h, int mi, int s, int us) {
    TFDateTime& dt = item(row, name).datetime;
    zvshrDateTimeMake(&dt, 1900, 1, 1, h, mi, s, us);
    // 1900-01-01 only fills the call; the null year marks a time without a date.
    dt.year = TF_DATE_NULL_YEAR;
}

const TFExprNode* EvalTest::expr(const std::string& text) {
    TFAttrValue* v = compile(text);
    EXPECT_NE(v, nullptr) << text << ": " << error();
    if (v == nullptr)
        return nullptr;
    compiled_.push_back(v);
    return v->expr;
}

double EvalTest::number(const std::string& text, int32_t row) {
    TFEvalContext c = at(row);
    return tfEvalDouble(expr(text), &c);
}

std::optional<std::string> EvalTest::string(const std::string& text, int32_t row) {
    TFEvalContext c = at(row);
    ZVRefString* s = tfEvalString(expr(text), &c);
    if (s == nullptr)
        return std::nullopt;
    // The text is copied out first, because the reference is given up on the next line.
    std::string out = zvshrUtf16ToUtf8(s->text);
    zvshrRefStringRelease(heap, s);
    return out;
}

int16_t EvalTest::boolean(const std::string& text, int32_t row) {
    TFEvalContext c = at(row);
    return tfEvalBoolean(expr(text), &c);
}

std::string EvalTest::decimal(const std::string& text, int32_t row) {
    TFEvalContext c = at(row);
    TFDecimal d;
    tfEvalDecimal(expr(text), &c, &d);
    if (tfDecimalIsNull(d))
        return "null";
    char16_t out[ZV_DECIMAL_TEXT_CAPACITY];
    zvshrDecimalToText(out, ZV_DECIMAL_TEXT_CAPACITY, &d);
    return zvshrUtf16ToUtf8(out);
}

TFDateTime EvalTest::datetime(const std::string& text, int32_t row) {
    TFEvalContext c = at(row);
    TFDateTime d;
    tfEvalDateTime(&d, expr(text), &c);
    return d;
}
