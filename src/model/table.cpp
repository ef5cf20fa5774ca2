/*
 * The table object and the writer of the table( block. The writer puts out every
 * setting the reader takes, so that the written text parses back to the same table:
 * method type 0 is written with its word ("SQL"), and the source text gets its
 * argument references back in place of the U+0001 marks.
 */
#include "model/table.h"

#include <string>
#include <vector>

#include "model/argument_refs.h"
#include "model/method_args.h"
#include "model/report_record.h"
#include "model/syntax_writer.h"
#include "model/table_block.h"

// Ties a TFTable to its table block and writes that block as definition text. The block points
// back at its object through tableObject, which the constructor and Rebind set. WriteSyntax reads
// the block from top to bottom: columns, data source, update methods, update settings, arguments,
// sort and filter, and last the crosstab texts. Quoted texts pass through tfTextAppendQuoted,
// which escapes them, while keywords and column names are appended as they stand.
TFTable::TFTable(TFReportRecord* record, TFTableBlock* table) : record_(record), table_(table) {
    table->tableObject = this;
}

// Another TFTable may have been tied to the block since, so the link is cleared only if it still
// points here. The block itself is not freed.
TFTable::~TFTable() {
    if (table_->tableObject == this) table_->tableObject = nullptr;
}

// The old block is still read here, so it must be alive at the call. Clearing comes before
// setting, so rebinding to the same block ends with the link in place.
void TFTable::Rebind(TFTableBlock* table) {
    if (table_->tableObject == this) table_->tableObject = nullptr;
    table_ = table;
    table->tableObject = this;
}

namespace {

// Char and decimal are absent because writeColumn writes them with a number in brackets. Null
// makes it write no type at all.
const char16_t* typeWord(uint8_t type) {
    switch (type) {
    case TF_COL_NUMBER: return u"number";
    case TF_COL_DATETIME: return u"datetime";
    case TF_COL_DATE: return u"date";
    case TF_COL_TIME: return u"time";
    case TF_COL_TIMESTAMP: return u"timestamp";
    case TF_COL_BLOB: return u"blob";
    case TF_COL_REAL: return u"real";
    case TF_COL_LONG: return u"long";
    case TF_COL_ULONG: return u"ulong";
    default: return nullptr;
    }
}

// The name is passed with its equals sign. A null text writes nothing, an empty one writes an
// empty pair of quotes.
void writeQuotedAttr(TFTextBuffer& out, const char16_t* name, const char16_t* text) {
    if (!text) return;
    tfTextAppend(&out, name);
    tfTextAppendQuoted(&out, text);
    tfTextAppend(&out, u" ");
}

void writeColumn(TFTextBuffer& out, const TFTableColumn& c) {
    tfTextAppend(&out, u"column=(");
    // A computed column gets its expression in place of a type.
    if (c.computeText) {
        writeQuotedAttr(out, u"compute=", c.computeText);
    } else if (c.type == TF_COL_CHAR) {
        tfTextAppend(&out, u"type=char(");
        // The width is kept one above the length written: a width of 11 gives char(10).
        tfTextAppendNumber(&out, long(c.width) - 1);
        tfTextAppend(&out, u") ");
    } else if (c.type == TF_COL_DECIMAL) {
        tfTextAppend(&out, u"type=decimal(");
        tfTextAppendNumber(&out, c.places);
        tfTextAppend(&out, u") ");
    } else if (const char16_t* word = typeWord(c.type)) {
        tfTextAppend(&out, u"type=");
        tfTextAppend(&out, word);
        tfTextAppend(&out, u" ");
    }
    if (c.flags & TF_COLF_KEY) tfTextAppend(&out, u"key=yes ");
    if (c.flags & TF_COLF_IDENTITY) tfTextAppend(&out, u"identity=yes ");
    if (c.flags & TF_COLF_UPDATE) tfTextAppend(&out, u"update=yes ");
    if (c.flags & TF_COLF_BINARYHEX) tfTextAppend(&out, u"binaryhex=yes ");
    // The flag has the negative sense, so a column without it gets "yes"; unlike the flags above,
    // this setting is written either way.
    tfTextAppend(&out, c.flags & TF_COLF_NO_UPDATEWHERE ? u"updatewhereclause=no " : u"updatewhereclause=yes ");
    if (c.flags & TF_COLF_CRITERIA_DIALOG) tfTextAppend(&out, u"criteria.dialog=yes ");
    writeQuotedAttr(out, u"validation=", c.validationText);
    writeQuotedAttr(out, u"validationmsg=", c.validationMsgText);
    writeQuotedAttr(out, u"initial=", c.initial);
    if (c.name) {
        tfTextAppend(&out, u"name=");
        tfTextAppend(&out, c.name);
        tfTextAppend(&out, u" ");
    }
    writeQuotedAttr(out, u"dbname=", c.dbName);
    writeQuotedAttr(out, u"dbalias=", c.dbAlias);
    // An empty value list is left out as well as a null one, which writeQuotedAttr alone would not
    // do.
    if (c.values && c.values[0]) {
        tfTextAppend(&out, u"\r\n values=");
        tfTextAppendQuoted(&out, c.values);
        tfTextAppend(&out, u" ");
    }
    tfTextAppend(&out, u" )\r\n");
}

// Every type other than SP and WS is written as SQL.
const char16_t* methodTypeWord(uint16_t type) {
    switch (type) {
    case TF_METHOD_SP: return u"SP";
    case TF_METHOD_WS: return u"WS";
    default: return u"SQL";
    }
}

} // namespace

void TFTable::WriteSyntax(TFTextBuffer& out) const {
    const TFTableBlock& t = *table_;
    tfTextAppend(&out, u"table(");
    // Descriptor 0 is not written, and the count includes it: a count of 4 covers columns 1 to 3.
    // Columns flagged as deleted are passed over.
    for (uint16_t i = 1; i < t.descriptorCount; ++i)
        if (!(t.columns[i].flags & TF_COLF_DELETED)) writeColumn(out, t.columns[i]);
    if (t.sourceKind == TF_SOURCE_SELECT || t.sourceKind == TF_SOURCE_PROCEDURE) {
        tfTextAppend(&out, t.sourceKind == TF_SOURCE_SELECT ? u" retrieve=" : u" procedure=");
        tfTextAppendQuoted(&out, tfTableSourceWithNames(t).c_str());
        tfTextAppend(&out, u"\r\n ");
    } else if (t.sourceKind == TF_SOURCE_UNBOUND) {
        tfTextAppend(&out, u" unbound = \"yes\"\r\n ");
    } else if (t.sourceKind == TF_SOURCE_WEBSERVICE && t.webService) {
        // A web service source without its block gets no source clause.
        tfTextAppend(&out, u" webservice=");
        tfWriteWebServiceBlock(&out, *t.webService);
        tfTextAppend(&out, u"\r\n");
    }
    writeQuotedAttr(out, u" language=", t.language);
    static const char16_t* const methodNames[3] = {u"delete", u"insert", u"update"};
    // Slots are 0 delete, 1 insert and 2 update, so the order written is insert, delete, update.
    // The names above must stay in step with the slots of t.methods.
    for (int slot : {1, 0, 2}) {
        const TFUpdateMethod* m = t.methods[slot];
        if (!m) continue;
        std::u16string name = methodNames[slot];
        tfTextAppend(&out, (u" " + name + u".method.type = ").c_str());
        // The type is written for each method present, even one without text, web service or
        // arguments.
        tfTextAppend(&out, methodTypeWord(m->type));
        if (m->text) {
            tfTextAppend(&out, (u" " + name + u".method = ").c_str());
            tfTextAppendQuoted(&out, m->text);
        }
        if (m->webService) {
            tfTextAppend(&out, (u" " + name + u".webservice = ").c_str());
            tfWriteWebServiceBlock(&out, *m->webService);
        }
        if (m->argCount) {
            tfTextAppend(&out, (u" " + name + u".method.arguments = ").c_str());
            tfDescribeUpdateArgs(&out, m->args, m->argCount);
        }
        tfTextAppend(&out, u"\r\n");
    }
    // The where mode and the key-in-place setting go out only along with an update table.
    if (t.updateTable) {
        tfTextAppend(&out, u" update=");
        tfTextAppendQuoted(&out, t.updateTable);
        tfTextAppend(&out, u" updatewhere=");
        tfTextAppendNumber(&out, t.updateWhere);
        tfTextAppend(&out, t.tableFlags & TF_TABLE_UPDATE_KEY_IN_PLACE ? u" updatekeyinplace=yes\r\n" : u" updatekeyinplace=no\r\n");
    }
    if (t.tableFlags & TF_TABLE_RETRIEVE_AS_NEEDED) tfTextAppend(&out, u" retrieve.asneeded=yes\r\n");
    if (t.dataStorage == 1) tfTextAppend(&out, u" data.storage=disk\r\n");
    // Each argument is a bracketed group inside the outer brackets: its quoted name, its type word
    // and, if it has one, its text.
    if (t.argumentCount) {
        tfTextAppend(&out, u" arguments=(");
        for (uint16_t i = 0; i < t.argumentCount; ++i) {
            const TFRetrieveArg& a = t.arguments[i];
            if (i) tfTextAppend(&out, u", ");
            tfTextAppend(&out, u"(");
            tfTextAppendQuoted(&out, a.name);
            tfTextAppend(&out, u", ");
            tfTextAppend(&out, tfArgumentTypeWord(a.type));
            // The suffix joins the type word without a blank, so a word "number" would become
            // "numberlist".
            if (a.isList) tfTextAppend(&out, u"list");
            if (a.text) {
                tfTextAppend(&out, u", ");
                tfTextAppendQuoted(&out, a.text);
            }
            tfTextAppend(&out, u")");
        }
        tfTextAppend(&out, u")\r\n");
    }
    if (t.sortText) {
        tfTextAppend(&out, u" sort=");
        tfTextAppendQuoted(&out, t.sortText);
        tfTextAppend(&out, u"\r\n");
    }
    if (t.sortSequence) writeQuotedAttr(out, u" sort.sequence=", t.sortSequence);
    if (t.filterText) {
        tfTextAppend(&out, u" filter=");
        tfTextAppendQuoted(&out, t.filterText);
        tfTextAppend(&out, u"\r\n");
    }
    // A static crosstab keeps the key texts its value columns stand under; a dynamic
    // one makes them again from its data.
    const TFReportRecord* r = t.record;
    // The block may have no record, so that is tested before its style and state are read.
    if (r != nullptr && tfIsCrosstabStyle(r->processing) && (r->state2 & TF_STATE2_CROSSTAB_STATIC)) {
        for (uint16_t n = 0; n < t.crosstabDataCount; ++n) {
            // A gap is skipped but the numbering keeps the slot: with slots 0 and 2 filled,
            // crosstabdata= and crosstabdata(2)= are written.
            if (t.crosstabData[n] == nullptr) continue;
            if (n == 0) {
                tfTextAppend(&out, u" crosstabdata=");
            } else {
                const std::string digits = std::to_string(n);
                const std::u16string head = u" crosstabdata(" + std::u16string(digits.begin(), digits.end()) + u")=";
                tfTextAppend(&out, head.c_str());
            }
            tfTextAppendQuoted(&out, t.crosstabData[n]);
            tfTextAppend(&out, u"\r\n");
        }
    }
    // Closes the bracket opened by "table(".
    tfTextAppend(&out, u")\r\n");
}
