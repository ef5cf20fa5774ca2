/*
 * The evaluator tests' fixture: the compile context of ExprTest over a small table
 * of rows held in memory (an item source the tests fill), and helpers that compile
 * an expression and evaluate it for a row as each type.
 */
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "expr/eval.h"
#include "expr/eval_items.h"
#include "expr_fixture.h"

// Rows of the ExprTest columns. Every item is held as its stored value; an absent
// value is a null item. Originals are kept per item when set.
class MemoryItems : public TFItemSource {
public:
    struct Item {
        bool present = false;
        double number = 0;
        float real = 0;
        int32_t whole = 0;
        TFDecimal decimal{};
        TFDateTime datetime{};
        std::u16string text;
    };
    struct Row {
        std::vector<Item> current;
        std::vector<Item> original;   // empty: no originals kept
    };

    explicit MemoryItems(std::vector<uint8_t> kinds) : kinds_(std::move(kinds)) {}
    int32_t addRow();
    Item& at(int32_t row, uint16_t column) { return rows_[row].current[column]; }
    // Keeps the current items as the row's originals.
    void keepOriginals(int32_t row) { rows_[row].original = rows_[row].current; }

    int32_t rowCount() const override { return int32_t(rows_.size()); }
    uint8_t columnKind(uint16_t column) const override {
        return column < kinds_.size() ? kinds_[column] : 0;
    }
    const void* item(int32_t row, uint16_t column, bool original) const override;

private:
    std::vector<uint8_t> kinds_;   // by column number; index 0 unused
    std::vector<Row> rows_;
};

// Other rows with a status word per row (0 where none is set).
class StatusItems : public TFItemSource {
public:
    explicit StatusItems(const TFItemSource* rows) : rows_(rows) {}
    int32_t rowCount() const override { return rows_->rowCount(); }
    uint8_t columnKind(uint16_t c) const override { return rows_->columnKind(c); }
    const void* item(int32_t r, uint16_t c, bool o) const override { return rows_->item(r, c, o); }
    uint16_t rowStatus(int32_t row) const override { return status.count(row) ? status.at(row) : 0; }
    std::map<int32_t, uint16_t> status;

private:
    const TFItemSource* rows_;
};

class EvalTest : public ExprTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets an item of the row (adding rows up to it).
    void set(int32_t row, const char* column, double v);
    void setText(int32_t row, const char* column, const std::u16string& v);
    void setDecimal(int32_t row, const char* column, const char* v);
    void setDate(int32_t row, const char* column, int y, int m, int d);
    void setTime(int32_t row, const char* column, int h, int mi, int s, int us = 0);

    // Compiles the expression (failing the test when it does not compile) and
    // evaluates it for the row.
    double number(const std::string& text, int32_t row = 0);
    std::optional<std::string> string(const std::string& text, int32_t row = 0);
    int16_t boolean(const std::string& text, int32_t row = 0);
    // The decimal's text, or "null".
    std::string decimal(const std::string& text, int32_t row = 0);
    TFDateTime datetime(const std::string& text, int32_t row = 0);

    const TFExprNode* expr(const std::string& text);
    TFEvalContext at(int32_t row) const { return TFEvalContext{&report, items, row}; }

    TFEvalReport report;
    MemoryItems* items = nullptr;

private:
    uint16_t column(const char* name);
    MemoryItems::Item& item(int32_t row, const char* name);
    std::vector<TFAttrValue*> compiled_;
};
