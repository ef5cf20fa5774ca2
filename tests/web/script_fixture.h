// A report whose expressions the client-script tests compile and translate: a
// window-less report of a text, a whole number, a number, a date, a datetime and a
// time column with its rows given as a data block.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "expr/attr_value.h"
#include "expr/expr_compile.h"
#include "expr/expr_context.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "tests/tools/windowless_control.h"

class ScriptReport {
public:
    explicit ScriptReport(const std::u16string& rows = u"") {
        const std::u16string text =
            u"release 11;\r\ndetail(height=20)\r\n"
            u"table(column=(type=char(20) name=name dbname=\"name\") column=(type=long name=n dbname=\"n\")"
            u" column=(type=number name=x dbname=\"x\") column=(type=date name=d dbname=\"d\")"
            u" column=(type=datetime name=dt dbname=\"dt\") column=(type=time name=t dbname=\"t\"))\r\n"
            u"data(" + rows + u")\r\n";
        record_ = testtools::compileWindowless(text);
    }
    ~ScriptReport() {
        for (TFAttrValue* v : held_) tfFreeExpr(record_->heap, v);
        DS_Destroy(record_);
    }
    ScriptReport(const ScriptReport&) = delete;
    ScriptReport& operator=(const ScriptReport&) = delete;
    TFReportRecord* get() const { return record_; }

    // The expression compiled as an attribute of `kind` (34 boolean, 35 number, 37
    // text, 41 datetime ...); null with a test failure when it does not compile.
    TFAttrValue* Compile(const std::u16string& source, int kind) {
        TFExprContext* ctx = record_->exprContext;
        const char16_t* saved = ctx->text;
        ctx->text = source.c_str();
        char16_t error[TF_EXPR_ERROR_SIZE] = {};
        TFAttrValue* v = tfCompileExpr(ctx, kind, false, error);
        ctx->text = saved;
        EXPECT_NE(v, nullptr) << zvshrUtf16ToUtf8(source) << ": " << zvshrUtf16ToUtf8(error);
        if (v) held_.push_back(v);
        return v;
    }

private:
    TFReportRecord* record_ = nullptr;
    std::vector<TFAttrValue*> held_;
};
