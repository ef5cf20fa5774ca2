/*
 * The table object and the writer of the table( block. The writer puts out every
 * setting the reader takes, so that the written text parses back to the same table:
 * method type 0 is written with its word, and the source text gets its argument
 * references back in place of the U+0001 marks.
 */
#include "rows/table.h"

#include <string>
#include <vector>

#include "definition/syntax_writer.h"
#include "rows/argument_refs.h"
#include "rows/table_block.h"

// Ties a table object to its table block and turns that block into table( text. The constructor
// records the object in the block, and the destructor withdraws that record. WriteSyntax reads the
// block without changing it and appends to the caller's writer in a fixed order: columns, source,
// update methods, update settings, arguments, sort and filter. The helpers between them each write
// one column or attribute, or choose the word for a type code.
TFTable::TFTable(TFReportRecord* record, TFTableBlock* table) : record_(record), table_(table) {
    table->tableObject = this;
}

// A later TFTable on the same block overwrites the back pointer, so it is cleared only while it
// still names this object. The block is read here and not freed, so it must outlive the object.
TFTable::~TFTable() {
    if (table_->tableObject == this) table_->tableObject = nullptr;
}

namespace {

// Null for char and decimal, whose words need a size in parentheses and are written by
// writeColumn, and for unlisted types, which then get no type attribute.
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

// Only a null text drops the attribute; an empty one is still written. The name must bring its own
// "=".
void writeQuotedAttr(TFSyntaxWriter& out, const char16_t* name, const char16_t* text) {
    if (!text) return;
    out.append(name);
    out.appendQuoted(text);
    out.append(u" ");
}

void writeColumn(TFSyntaxWriter& out, const TFTableColumn& c) {
    out.append(u"column=(");
    // A computed column gets its expression in place of a type, whatever its type field holds.
    if (c.computeText) {
        writeQuotedAttr(out, u"compute=", c.computeText);
    } else if (c.type == TF_COL_CHAR) {
        out.append(u"type=char(");
        // The stored width is one more than the written length: width 21 gives char(20).
        out.appendNumber(long(c.width) - 1);
        out.append(u") ");
    } else if (c.type == TF_COL_DECIMAL) {
        out.append(u"type=decimal(");
        out.appendNumber(c.places);
        out.append(u") ");
    } else if (const char16_t* word = typeWord(c.type)) {
        out.append(u"type=");
        out.append(word);
        out.append(u" ");
    }
    if (c.flags & TF_COLF_KEY) out.append(u"key=yes ");
    if (c.flags & TF_COLF_IDENTITY) out.append(u"identity=yes ");
    if (c.flags & TF_COLF_UPDATE) out.append(u"update=yes ");
    if (c.flags & TF_COLF_BINARYHEX) out.append(u"binaryhex=yes ");
    // Written in both states because the flag is the negative one; the other flags appear only
    // when set.
    out.append(c.flags & TF_COLF_NO_UPDATEWHERE ? u"updatewhereclause=no " : u"updatewhereclause=yes ");
    if (c.flags & TF_COLF_CRITERIA_DIALOG) out.append(u"criteria.dialog=yes ");
    writeQuotedAttr(out, u"validation=", c.validationText);
    writeQuotedAttr(out, u"validationmsg=", c.validationMsgText);
    writeQuotedAttr(out, u"initial=", c.initial);
    if (c.name) {
        out.append(u"name=");
        out.append(c.name);
        out.append(u" ");
    }
    writeQuotedAttr(out, u"dbname=", c.dbName);
    writeQuotedAttr(out, u"dbalias=", c.dbAlias);
    // Unlike the quoted attributes above, an empty value list is left out as well as a null one.
    if (c.values && c.values[0]) {
        out.append(u"\r\n values=");
        out.appendQuoted(c.values);
        out.append(u" ");
    }
    out.append(u" )\r\n");
}

const char16_t* argumentWord(uint16_t type) {
    switch (type) {
    case TF_ARG_NUMBER: return u"number";
    case TF_ARG_DATETIME: return u"datetime";
    case TF_ARG_DATE: return u"date";
    case TF_ARG_TIME: return u"time";
    case TF_ARG_DECIMAL: return u"decimal";
    default: return u"string";
    }
}

// Collects the names in the order of argumentRefs, which has its own count and is separate from
// the declared arguments written later. The vector borrows the name pointers from the block.
std::u16string sourceText(const TFTableBlock& t) {
    std::vector<const char16_t*> names;
    for (uint16_t i = 0; i < t.argumentRefCount; ++i) names.push_back(t.argumentRefs[i].name);
    return tfRestoreArgumentRefs(t.sourceText, names.data(), uint16_t(names.size()));
}

const char16_t* methodTypeWord(uint16_t type) {
    switch (type) {
    case TF_METHOD_SP: return u"SP";
    case TF_METHOD_WS: return u"WS";
    default: return u"SQL";
    }
}

} // namespace

void TFTable::WriteSyntax(TFSyntaxWriter& out) const {
    const TFTableBlock& t = *table_;
    out.append(u"table(");
    // Slot 0 is never written: a descriptorCount of 4 means columns 1 to 3.
    for (uint16_t i = 1; i < t.descriptorCount; ++i)
        if (!(t.columns[i].flags & TF_COLF_DELETED)) writeColumn(out, t.columns[i]);
    if (t.sourceKind == TF_SOURCE_SELECT || t.sourceKind == TF_SOURCE_PROCEDURE) {
        out.append(t.sourceKind == TF_SOURCE_SELECT ? u" retrieve=" : u" procedure=");
        out.appendQuoted(sourceText(t).c_str());
        out.append(u"\r\n ");
    } else if (t.sourceKind == TF_SOURCE_UNBOUND) {
        out.append(u" unbound = \"yes\"\r\n ");
    }
    writeQuotedAttr(out, u" language=", t.language);
    static const char16_t* const methodNames[3] = {u"delete", u"insert", u"update"};
    // Writes insert, delete, then update, while methodNames follows the slot order of t.methods;
    // reordering that array would put the wrong name on a method.
    for (int slot : {1, 0, 2}) {
        const TFUpdateMethod* m = t.methods[slot];
        if (!m) continue;
        std::u16string name = methodNames[slot];
        out.append(u" " + name + u".method.type = ");
        out.append(methodTypeWord(m->type));
        // The type is written even for a method without text.
        if (m->text) {
            out.append(u" " + name + u".method = ");
            out.appendQuoted(m->text);
        }
        out.append(u"\r\n");
    }
    // The updatewhere and updatekeyinplace settings are written only together with an update
    // table.
    if (t.updateTable) {
        out.append(u" update=");
        out.appendQuoted(t.updateTable);
        out.append(u" updatewhere=");
        out.appendNumber(t.updateWhere);
        out.append(t.tableFlags & TF_TABLE_UPDATE_KEY_IN_PLACE ? u" updatekeyinplace=yes\r\n" : u" updatekeyinplace=no\r\n");
    }
    if (t.tableFlags & TF_TABLE_RETRIEVE_AS_NEEDED) out.append(u" retrieve.asneeded=yes\r\n");
    if (t.dataStorage == 1) out.append(u" data.storage=disk\r\n");
    if (t.argumentCount) {
        out.append(u" arguments=(");
        for (uint16_t i = 0; i < t.argumentCount; ++i) {
            const TFRetrieveArg& a = t.arguments[i];
            if (i) out.append(u", ");
            out.append(u"(");
            out.appendQuoted(a.name);
            out.append(u", ");
            out.append(argumentWord(a.type));
            // Joined to the type word without a space, so a list of numbers reads "numberlist".
            if (a.isList) out.append(u"list");
            if (a.text) {
                out.append(u", ");
                out.appendQuoted(a.text);
            }
            out.append(u")");
        }
        out.append(u")\r\n");
    }
    // Takes the stored text; the compiled sortKeys are not read here.
    if (t.sortText) {
        out.append(u" sort=");
        out.appendQuoted(t.sortText);
        out.append(u"\r\n");
    }
    if (t.sortSequence) writeQuotedAttr(out, u" sort.sequence=", t.sortSequence);
    if (t.filterText) {
        out.append(u" filter=");
        out.appendQuoted(t.filterText);
        out.append(u"\r\n");
    }
    out.append(u")\r\n");
}
