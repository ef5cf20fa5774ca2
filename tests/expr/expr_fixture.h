/*
 * A report-like compile context for the expression tests: a heap, a table of
 * columns of every stored kind, two groups, and helpers that compile a text and
 * print the tree it gives in a compact prefix form ("44(3(c1,1),...)").
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "expr/attr_value.h"
#include "expr/expr_compile.h"
#include "expr/expr_context.h"
#include "expr/expr_node.h"
#include "host/shr/heap.h"

class ExprTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Compiles `text` for the kind; answers the value or null with error() set.
    TFAttrValue* compile(const std::string& text, int kind = TF_ATTR_ANY, bool split = false);
    // The tree of a plain expression in prefix form, or "error: <message>", or
    // "none" when the text compiled to nothing without a message.
    std::string tree(const std::string& text);
    const std::string& error() const { return error_; }

    static std::string dump(const TFExprNode* node);

    ZVHeap* heap = nullptr;
    TFExprContext* ctx = nullptr;

private:
    std::u16string text_;
    std::string error_;
};
