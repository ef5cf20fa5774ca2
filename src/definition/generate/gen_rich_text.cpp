// The generated rich-text report of a description or a described statement: a
// document of one line per column (its label, ": " and an input field named after the
// column in upper case) as the detail band's text, then one column( entry per input
// field bound to a column and one compute( entry per computed field.
//
// The document is the rich-text control's own text, built here directly: an input
// field stands in it as its name between "{" and "}". Nothing goes through the
// clipboard or a window.
#include <algorithm>

#include "definition/generate/gen_pieces.h"
#include "definition/generate/gen_tabular.h"
#include "host/shr/module_registry.h"
#include "host/shr/wstr.h"

namespace {

constexpr const char16_t* kControlLibrary = u"zvrtc110.dll";

std::u16string upper(std::u16string text) {
    _wcsupr(text.data());
    return text;
}

// One line of the document: the label and the input field.
void appendLine(std::u16string& document, const std::u16string& label, const std::u16string& field) {
    document += label + u"{" + upper(field) + u"}\r\n";
}

void writeDocument(TFSyntaxGenContext* ctx, const std::u16string& document) {
    if (document.empty()) return;
    tfGenAppend(ctx, u"\r\ndetail(text=\"");
    tfGenAppendQuoted(ctx, document);
    tfGenAppend(ctx, u"\" )");
}

void writeField(TFSyntaxGenContext* ctx, const std::u16string& name, int32_t id, int32_t tab,
                const std::u16string* format) {
    tfGenAppend(ctx, u"\r\ncolumn(name=" + name + u" id=" + tfGenNumber(id) +
                         u" visible=\"1\" lineremove=no multiline=no width.autosize=yes width=\"0\" alignment=\"0\" "
                         u"tabsequence=" + tfGenNumber(tab) + u" ");
    if (format != nullptr) {
        tfGenAppend(ctx, u"format=\"");
        tfGenAppendQuoted(ctx, *format);
        tfGenAppend(ctx, u"\" ");
    }
    tfGenAppend(ctx, u")");
}

}  // namespace

int tfGenRichTextFromDesc(TFSyntaxGenContext* ctx) {
    if (!zvshrLibraryAvailable(kControlLibrary)) return 0;
    if (!tfGenWriteTableBlock(ctx)) return 0;
    TFSyntaxDesc* d = ctx->desc;
    std::u16string document;
    for (int32_t i = 0; i < ctx->columnCount; ++i)
        appendLine(document, tfGenHeadingOf(d->columns[i].dbName) + u": ", d->columns[i].generatedName);
    writeDocument(ctx, document);
    int32_t id = 0;
    for (int32_t i = 0; i < ctx->columnCount; ++i) {
        const TFSyntaxDescColumn& c = d->columns[i];
        if (c.expression == nullptr) {
            writeField(ctx, c.generatedName, ++id, ctx->readOnly ? 0 : 1, nullptr);
            continue;
        }
        // A computed field has no table column to be bound to: it is a computed input field.
        tfGenAppend(ctx, u"\r\ncompute(name=" + std::u16string(c.generatedName) + u" expression=\"");
        tfGenAppendQuoted(ctx, c.expression);
        tfGenAppend(ctx, u"\" )");
    }
    return 1;
}

int tfGenRichTextFromSQL(TFSyntaxGenContext* ctx) {
    if (!zvshrLibraryAvailable(kControlLibrary)) return 0;
    TFGenSqlColumns cols;
    if (!tfGenWriteTableBlockSQL(ctx, cols)) return 0;
    std::u16string document;
    for (size_t i = 0; i < cols.columns.size(); ++i) {
        const ZVDbiColumnInfo& c = cols.columns[i];
        const std::u16string name = c.name.empty() ? cols.names[i] : tfGenLastPart(c.name);
        const std::u16string& label = cols.catalog.labels[i];
        appendLine(document, label.empty() ? tfGenHeadingOf(name.c_str()) + u": " : label + u" ", cols.names[i]);
    }
    writeDocument(ctx, document);
    for (size_t i = 0; i < cols.columns.size(); ++i) {
        const bool input = ctx->updatable && cols.columns[i].type != 18;
        const std::u16string& format = cols.catalog.entries[i].format;
        writeField(ctx, cols.names[i], int32_t(i) + 1, input ? 1 : 0, format.empty() ? nullptr : &format);
    }
    return 1;
}
