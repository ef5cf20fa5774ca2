// The generated table( block: from a statement described through the database
// interface, or from a result-set description; and the retrieval-argument list.
#include <algorithm>
#include <optional>
#include <vector>

#include "base/generated_names.h"
#include "db/default_args.h"
#include "db/retrieve_statement.h"
#include "definition/generate/gen_pieces.h"
#include "host/db/sql_tokenizer.h"
#include "model/argument_refs.h"
#include "tf_default_args.h"
#include "tf_names.h"

namespace {

// Folds only the letters a to z, so the result does not depend on the locale. A text shorter than
// the word does not match.
bool startsWithNoCase(std::u16string_view text, std::u16string_view word) {
    if (text.size() < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
        char16_t w = word[i];
        if (w >= u'a' && w <= u'z') w = char16_t(w - 32);
        if (c != w) return false;
    }
    return true;
}

// With equal lengths, the prefix test covers the whole text.
bool equalNoCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && startsWithNoCase(a, b);
}

// A statement that calls a procedure rather than selecting.
bool isProcedureCall(std::u16string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n')) ++i;
    text.remove_prefix(i);
    // "exec " includes its blank so that a longer word beginning with those letters is not taken
    // for a call. A leading digit also counts as a call, because describe() splits a result-set
    // number off the front of procedure text.
    return startsWithNoCase(text, u"execute") || startsWithNoCase(text, u"exec ") ||
           (!text.empty() && text[0] >= u'0' && text[0] <= u'9');
}

// The type word of a described column, or null for a type the definition cannot hold.
std::u16string typeWord(const ZVDbiColumnInfo& c) {
    // A type not listed answers an empty string, which makes tfGenWriteTableBlockSQL fail with
    // message 57. A character length below 1 is raised, so length 0 gives "char(1)".
    switch (c.type) {
    case 1: case 2: case 14: return u"char(" + tfGenNumber(std::max(c.length, 1)) + u")";
    case 4: case 17: case 23: case 25: return u"decimal(" + tfGenNumber(c.places) + u")";
    case 21: return u"real";
    case 5: case 6: case 11: case 22: return u"long";
    case 19: case 20: return u"ulong";
    case 3: case 16: return u"number";
    case 7: return u"date";
    case 8: return u"time";
    case 9: return u"datetime";
    case 18: return u"timestamp";
    default: return u"";
    }
}

// Type 14 is binary only with subtype -2, -3 or -4. The table block treats its other subtypes as
// plain character data that stays out of the update's where clause.
bool isBinary(const ZVDbiColumnInfo& c) { return c.type == 14 && c.subType <= -2 && c.subType >= -4; }

// A column without a table name counts as computed. One such column is enough to make the block
// not updatable, and its dbname becomes a numbered "compute_" name.
bool computed(const ZVDbiColumnInfo& c) { return c.table.empty(); }

// The retrieval-argument block of the call's argument list.
std::vector<uint8_t> argumentBlock(const TFSyntaxArgList& args) {
    // The block is a header and its entries in one zeroed run of bytes. The vector owns it, so
    // pointers into it hold only while the vector lives.
    std::vector<uint8_t> bytes(tfArgumentBlockBytes(size_t(args.count)), 0);
    auto* block = reinterpret_cast<TFArgumentBlock*>(bytes.data());
    block->count = block->countCopy = uint16_t(args.count);
    for (int16_t i = 0; i < args.count; ++i)
        tfSetArgumentEntry(tfArgumentEntryAt(block, size_t(i)), args.arguments[i].name, args.arguments[i].type);
    return bytes;
}

// The statement as prepared: each argument reference replaced by its argument's
// default; nothing when a reference names no argument of the list.
std::optional<std::u16string> withDefaultArguments(TFSyntaxGenContext* ctx, const std::u16string& text) {
    // Held in a local because tfDefaultStatement gets a bare pointer into it. Without an argument
    // list the vector stays empty and null is passed instead.
    const std::vector<uint8_t> block = ctx->args != nullptr ? argumentBlock(*ctx->args) : std::vector<uint8_t>{};
    std::optional<TFDefaultedStatement> defaulted = tfDefaultStatement(
        text.c_str(), ctx->transaction, block.empty() ? nullptr : reinterpret_cast<const TFArgumentBlock*>(block.data()));
    if (!defaulted) return std::nullopt;
    return std::move(defaulted->text);
}

// A structured select as the SQL it stands for, its argument references kept as
// they are written; false when it cannot be converted (the transaction says why).
bool structuredAsSql(ZVDbiTransaction* t, std::u16string& text) {
    // The references are taken out before the conversion and put back after it, so the converter
    // sees the scanned text and not the references as written.
    const TFArgumentScan scan = tfScanArgumentRefs(text.c_str(), true);
    std::vector<uint16_t> refs(scan.names.size());
    // Each reference is numbered by its own position, so the numbers that come back in order can
    // index scan.names directly. If order is 1, 0, 1, the names are put back as second, first,
    // second.
    for (size_t k = 0; k < refs.size(); ++k) refs[k] = uint16_t(k);
    std::u16string sql;
    std::vector<uint16_t> order;
    if (!tfStructuredSelectSql(scan.text, refs.data(), refs.size(), t, sql, order)) return false;
    std::vector<const char16_t*> names;
    for (uint16_t k : order) names.push_back(scan.names[k].c_str());
    text = tfRestoreArgumentRefs(sql.c_str(), names.data(), uint16_t(names.size()));
    return true;
}

// The statement described: the columns the record already holds (describe ahead), or
// the described query with its argument references standing for their defaults. Only
// a query is described; any other statement is refused.
int describe(TFSyntaxGenContext* ctx, bool procedure, TFGenSqlColumns& out) {
    ZVDbiTransaction* t = ctx->transaction;
    // Nothing is prepared on this path. If the transaction holds no description, the column list
    // stays empty and the call still succeeds.
    if (t->describeAhead) {
        const ZVDbiDescription* held = zvshrDbiHeldDescription(t);
        if (held != nullptr) out.columns = held->columns;
        return 1;
    }
    std::u16string text = ctx->sql;
    // Converts the local copy only. ctx->sql keeps the structured select, and that is the text the
    // retrieve item later writes.
    if (startsWithNoCase(text, u"ZVSELECT") && !structuredAsSql(t, text))
        return tfGenFail(ctx, 58, {t->errorText, ctx->sql});
    // Procedure calls skip this test, since they are described by their own pair of calls below.
    if (!procedure && !zvshrSqlIsQuery(text))
        return tfGenFail(ctx, 58, {u"Only a query can be described.", text.c_str()});
    const std::optional<std::u16string> prepared = withDefaultArguments(ctx, text);
    if (!prepared) return tfGenFail(ctx, 68);
    // Described on a statement of its own, prepared and never run.
    ZVDbiTransaction* s = nullptr;
    if (zvshrDbiNewStatement(t, &s) != 0 || s == nullptr) return tfGenFail(ctx, 58, {t->errorText, prepared->c_str()});
    bool described;
    if (procedure) {
        std::u16string_view call;
        const int resultSet = tfSplitResultSetNumber(*prepared, &call);
        described = zvshrDbiPrepareProcedure(s, std::u16string(call).c_str(), resultSet) == 0 &&
                    zvshrDbiDescribeProcedure(s) == 0;
        // The held description is read from s, so its columns are copied out before s is freed.
        if (const ZVDbiDescription* held = described ? zvshrDbiHeldDescription(s) : nullptr) out.columns = held->columns;
    } else {
        ZVDbiDescription* d = nullptr;
        described = zvshrDbiDescribeSelect(s, prepared->c_str(), &d, 0) == 0 && d != nullptr;
        if (described) out.columns = d->columns;
        zvshrDbiFreeDescription(d);
    }
    // The message must be made before the statement is freed, because the error text is read from
    // it.
    if (!described) tfGenFail(ctx, 58, {s->errorText, prepared->c_str()});
    zvshrDbiFreeStatement(s);
    return described ? 1 : 0;
}

// A table's name as the update target: with its owner, each part as written in SQL.
std::u16string qualifiedTable(ZVDbiTransaction* t, const std::u16string& owner, const std::u16string& table) {
    // Without an owner the table name is used as it stands, unquoted. With one, each part is
    // quoted on its own, and a part that cannot be quoted falls back to its plain name.
    if (owner.empty()) return table;
    auto part = [t](const std::u16string& name) {
        std::u16string quoted;
        return zvshrDbiQuoteIdentifier(t, name.c_str(), quoted) == 0 && !quoted.empty() ? quoted : name;
    };
    return part(owner) + u"." + part(table);
}

// The update target: answers whether the block is updatable and sets the key marks.
bool updateTarget(TFSyntaxGenContext* ctx, bool procedure, TFGenSqlColumns& cols, std::u16string& target) {
    // Set before the early return because tfGenWriteName reads it for procedure columns too.
    ctx->tableCount = 1;
    if (procedure) return false;
    std::vector<std::pair<std::u16string, std::u16string>> tables;   // owner and name
    for (const ZVDbiColumnInfo& c : cols.columns) {
        if (c.table.empty()) continue;
        // Owner and table are compared together, so tables of the same name under two owners count
        // as two and rule out updating.
        const std::pair<std::u16string, std::u16string> table{c.owner, c.table};
        if (std::find(tables.begin(), tables.end(), table) == tables.end()) tables.push_back(table);
    }
    ctx->tableCount = std::max<int32_t>(int32_t(tables.size()), 1);
    bool updatable = !ctx->readOnly && ctx->sql != nullptr && *ctx->sql != 0;
    // Updating needs one table exactly. A statement without tables, a join and the group style all
    // leave the block read-only.
    if (tables.size() != 1 || ctx->style == TF_GEN_STYLE_GROUP) updatable = false;
    for (const ZVDbiColumnInfo& c : cols.columns) updatable = updatable && !computed(c);
    if (!updatable) return false;
    // There is an entry to take here, as updatable can still be true only when the list holds one
    // table.
    const auto& [owner, table] = tables[0];
    std::vector<std::u16string> keys;
    // A failed key lookup and a table without a key end the same way: the block is written as not
    // updatable, with no message.
    if (zvshrDbiPrimaryKey(ctx->transaction, table.c_str(), keys, owner.c_str()) != 0 || keys.empty()) return false;
    for (size_t i = 0; i < cols.columns.size(); ++i) {
        // Key names are matched without regard to case against the part after the last dot, so
        // "dbo.orders.ID" matches the key "id".
        std::u16string last = tfGenLastPart(cols.columns[i].name);
        for (const std::u16string& k : keys) {
            if (!equalNoCase(k, last)) continue;
            cols.key[i] = true;
            // A key column of type 18 makes the whole block not updatable. The mark in cols.key
            // stays set but is not written, since key items appear only in an updatable block.
            if (cols.columns[i].type == 18) updatable = false;
        }
    }
    target = qualifiedTable(ctx->transaction, owner, table);
    return updatable;
}

// The rule accepts null, empty text, or "0x" with at least two hexadecimal digits and an even
// total length: "0x1F" passes, "0x1F2" does not. The text carries its own tilde escapes, so it is
// appended as it is and not through tfGenAppendQuoted.
void writeBinaryValidation(TFSyntaxGenContext* ctx) {
    tfGenAppend(ctx,
                u" validation=\"isnull(gettext()) or len(gettext()) = 0 or (match(gettext(), "
                u"~\"^0[xX][0-9a-fA-F]+[0-9a-fA-F]+$~\") and mod(len(gettext()), 2) = 0)\" "
                u"validationmsg=\"'Item ~~'' +  gettext()  + '~~' must be binary hexadecimal data.'\"");
}

void writeSort(TFSyntaxGenContext* ctx, const std::vector<std::u16string>& names) {
    tfGenAppend(ctx, u" sort=\"");
    for (int16_t g : ctx->groupColumns) {
        // Group columns count from 1 and are clamped to the names there are: with three names, 0
        // sorts by the first and 7 by the third.
        int32_t i = std::clamp<int32_t>(g, 1, int32_t(names.size())) - 1;
        if (names.empty()) break;
        tfGenAppendQuoted(ctx, names[size_t(i)]);
        // Each name is followed by " a ", so groups on dept and region give "dept a region a ".
        tfGenAppend(ctx, u" a ");
    }
    tfGenAppend(ctx, u"\"");
}

}  // namespace

// The catalogue wins; otherwise the answer is 1 for columns marked right aligned and 0 for the
// others. Those marks are set by tfGenWriteTableBlockSQL, which has to run first.
int32_t tfGenSqlAlignment(const TFGenSqlColumns& cols, size_t i) {
    const int32_t justify = i < cols.catalog.entries.size() ? cols.catalog.entries[i].justify : ZV_CATALOG_NONE;
    if (justify != ZV_CATALOG_NONE) return justify;
    return cols.rightAligned[i] ? 1 : 0;
}

// "dbo.orders.id" gives "id", a name without a dot is returned whole, and one ending in a dot
// gives an empty string.
std::u16string tfGenLastPart(const std::u16string& name) {
    size_t dot = name.rfind(u'.');
    return dot == std::u16string::npos ? name : name.substr(dot + 1);
}

TFGenColumnDesc tfGenSqlNameDesc(const ZVDbiColumnInfo& column) {
    // The descriptor borrows the column's strings, so the column must outlive it and stay
    // unchanged meanwhile. Empty names are passed as null.
    TFGenColumnDesc d{};
    d.databaseName = column.name.empty() ? nullptr : column.name.c_str();
    d.tableName = column.table.empty() ? nullptr : column.table.c_str();
    d.computed = computed(column) ? 1 : 0;
    d.baseColumn = 0;
    return d;
}

void tfGenWriteArguments(TFSyntaxGenContext* ctx) {
    static const char16_t* const words[] = {u"",     u"number",       u"numberlist", u"string",   u"stringlist",
                                            u"datetime", u"datetimelist", u"date",   u"datelist", u"time",
                                            u"timelist", u"decimal",      u"decimallist"};
    // Two arguments come out as arguments=(("id", number), ("names", stringlist)), the last entry
    // also closing the list.
    tfGenAppend(ctx, u"\r\narguments=(");
    for (int16_t i = 0; i < ctx->args->count; ++i) {
        const TFSyntaxArg& a = ctx->args->arguments[i];
        tfGenAppend(ctx, u"(\"");
        tfGenAppendQuoted(ctx, a.name);
        tfGenAppend(ctx, u"\", ");
        // The type is an index into words, so the order of that table must not change. Type 0 and
        // types above 12 write no word.
        tfGenAppend(ctx, a.type <= 12 ? words[a.type] : u"");
        tfGenAppend(ctx, i + 1 < ctx->args->count ? u"), " : u"))");
    }
}

int tfGenWriteTableBlockSQL(TFSyntaxGenContext* ctx, TFGenSqlColumns& cols) {
    bool hasSql = ctx->sql != nullptr && *ctx->sql != 0;
    bool procedure = hasSql && isProcedureCall(ctx->sql);
    // Without SQL nothing is described: the column count becomes 0 and the block is written with
    // no column entries.
    if (hasSql && !describe(ctx, procedure, cols)) return 0;
    if (cols.columns.size() > size_t(TF_SYNTAX_MAX_COLUMNS)) return tfGenFail(ctx, 92, {u"1000"});
    // Has to precede the first tfGenWriteName, which sizes its name table from this count.
    ctx->columnCount = int32_t(cols.columns.size());
    if (!tfGenReadCatalog(ctx, cols.columns, cols.catalog)) return 0;
    // Both lists are sized before use: updateTarget sets entries of key by index, and the column
    // loop does the same for rightAligned.
    cols.key.assign(cols.columns.size(), false);
    cols.rightAligned.assign(cols.columns.size(), false);
    tfGenAppend(ctx, u"\r\ntable(");
    std::u16string target;
    // Decided before the columns are written, since each column's update and key items depend on
    // the answer for the whole statement.
    bool updatable = updateTarget(ctx, procedure, cols, target);
    std::vector<std::u16string> names;
    for (size_t i = 0; i < cols.columns.size(); ++i) {
        const ZVDbiColumnInfo& c = cols.columns[i];
        int32_t n = int32_t(i) + 1;
        std::u16string word = typeWord(c);
        if (word.empty()) return tfGenFail(ctx, 57, {c.name.c_str()});
        tfGenAppend(ctx, u"\r\n\tcolumn=(type=" + word);
        // Whatever is not a date, time, timestamp or character word is a number here: decimal,
        // real, long, ulong and number.
        cols.rightAligned[i] = word != u"date" && word != u"time" && word != u"datetime" && word != u"timestamp" &&
                               word.rfind(u"char(", 0) != 0;
        const ZVCatalogColumn& entry = cols.catalog.entries[i];
        // A catalogue rule replaces the built-in hexadecimal check, so a column gets one
        // validation at most.
        if (!entry.rule.empty()) tfGenWriteValidation(ctx, c, entry.rule);
        else if (isBinary(c)) writeBinaryValidation(ctx);
        if (updatable) {
            tfGenAppend(ctx, u" update=yes");
            if (cols.key[i]) tfGenAppend(ctx, u" key=yes");
        }
        if (c.identity) tfGenAppend(ctx, u" identity=yes");
        if (isBinary(c)) {
            tfGenAppend(ctx, u" binaryhex = yes");
            // Asks the database whether binary columns may stand in a where clause. The code must
            // be set before the request, and the answer is read from resultWord; a failed request
            // counts as no.
            ctx->transaction->requestCode = ZV_DBI_REQ_BINARY_IN_WHERE;
            bool inWhere = zvshrDbiRequest(ctx->transaction) == 0 && ctx->transaction->resultWord == 1;
            tfGenAppend(ctx, inWhere ? u" updatewhereclause = yes" : u" updatewhereclause = no");
        } else if (c.type == 14) {
            tfGenAppend(ctx, u" updatewhereclause = no");
        } else {
            tfGenAppend(ctx, u" updatewhereclause = yes");
        }
        if (entry.hasInitial) tfGenQuotedItem(ctx, u" initial", entry.initial.c_str());
        if (!entry.editStyle.empty()) tfGenWriteCodeTable(ctx, entry.editStyle);
        // The names are collected in column order, because writeSort and the layouts look them up
        // by column position.
        names.push_back(tfGenWriteName(ctx, tfGenSqlNameDesc(c), false, -1, n, true));
        tfGenAppend(ctx, u" dbname=\"");
        // Pads the number to four digits, so column 7 gives "compute_0007". The min keeps the
        // unsigned subtraction from wrapping round for longer numbers.
        if (computed(c)) tfGenAppend(ctx, u"compute_" + std::u16string(4 - std::min<size_t>(4, tfGenNumber(n).size()), u'0') + tfGenNumber(n));
        else if (c.name.empty()) tfGenAppend(ctx, u"column_" + std::u16string(4 - std::min<size_t>(4, tfGenNumber(n).size()), u'0') + tfGenNumber(n));
        else tfGenAppendQuoted(ctx, c.table + u"." + tfGenLastPart(c.name));
        tfGenAppend(ctx, u"\")");
    }
    tfGenAppend(ctx, !hasSql ? u"\r\n\tretrieve=\"" : procedure ? u"\r\n\tprocedure=\"" : u"\r\n\tretrieve=\"");
    tfGenAppendQuoted(ctx, ctx->sql);
    tfGenAppend(ctx, u"\"");
    if (updatable) {
        tfGenAppend(ctx, u"\r\n\tupdate=\"");
        tfGenAppendQuoted(ctx, target);
        tfGenAppend(ctx, u"\" updatewhere=1");
        // Tells the layouts that run later that input fields may be editable; the rich-text layout
        // gives columns a tab sequence of 1 only when this is set. Otherwise the flag is left as
        // it was.
        ctx->updatable = true;
    }
    if (ctx->args != nullptr) tfGenWriteArguments(ctx);
    if (ctx->style == TF_GEN_STYLE_GROUP) writeSort(ctx, names);
    tfGenAppend(ctx, u")");
    cols.names = std::move(names);
    return 1;
}

int tfGenWriteTableBlock(TFSyntaxGenContext* ctx) {
    TFSyntaxDesc* d = ctx->desc;
    if (d->columnCount > TF_SYNTAX_MAX_COLUMNS) return tfGenFail(ctx, 92, {u"1000"});
    ctx->tableCount = 1;
    // A negative count in the description is treated as no columns.
    ctx->columnCount = std::max<int16_t>(d->columnCount, 0);
    std::vector<std::u16string> names;
    // Names are made for all columns before the block is begun, including computed ones that get
    // no table entry, because the layouts read generatedName from the description.
    for (int32_t i = 0; i < ctx->columnCount; ++i) {
        TFSyntaxDescColumn& c = d->columns[i];
        std::u16string name(c.dbName);
        char16_t* valid = tfGenPlainColumnName(ctx->heap, ctx->work, 0, -1, 1, c.dbName, i + 1);
        if (valid != nullptr) {
            name = valid;
            zvshrPoolFree(ctx->heap, valid);
        }
        // Leaves room for the terminator, which copy() does not write, so the next two lines
        // belong together.
        name = name.substr(0, TF_SYNTAX_NAME_CHARS - 1);
        name.copy(c.generatedName, name.size());
        c.generatedName[name.size()] = 0;
        names.push_back(name);
    }
    tfGenAppend(ctx, u"\r\ntable(");
    for (int32_t i = 0; i < ctx->columnCount; ++i) {
        const TFSyntaxDescColumn& c = d->columns[i];
        // Computed columns are skipped here but keep their place in names, so group column numbers
        // still count positions in the description.
        if (c.expression != nullptr) continue;
        tfGenAppend(ctx, u"\r\n\tcolumn=(type=");
        switch (c.type) {
        case TF_SYNTAX_NUMBER: tfGenAppend(ctx, u"number"); break;
        case TF_SYNTAX_DATETIME: tfGenAppend(ctx, u"datetime"); break;
        case TF_SYNTAX_DATE: tfGenAppend(ctx, u"date"); break;
        case TF_SYNTAX_TIME: tfGenAppend(ctx, u"time"); break;
        case TF_SYNTAX_BLOB: tfGenAppend(ctx, u"blob"); break;
        case TF_SYNTAX_DECIMAL: tfGenAppend(ctx, u"decimal(" + tfGenNumber(c.decimals) + u")"); break;
        case TF_SYNTAX_REAL: tfGenAppend(ctx, u"real"); break;
        case TF_SYNTAX_LONG: tfGenAppend(ctx, u"long"); break;
        case TF_SYNTAX_ULONG: tfGenAppend(ctx, u"ulong"); break;
        // Types not listed are written as character data, with a length of at least 1.
        default: tfGenAppend(ctx, u"char(" + tfGenNumber(std::max<uint32_t>(c.length, 1)) + u")"); break;
        }
        if (c.key == 1) tfGenAppend(ctx, u" key=yes");
        // The generated name is valid as it stands; the caller's texts are quoted.
        tfGenAppend(ctx, u" name=" + names[size_t(i)] + u" dbname=\"");
        tfGenAppendQuoted(ctx, c.dbName);
        tfGenAppend(ctx, u"\" dbalias=\"");
        tfGenAppendQuoted(ctx, c.dbAlias);
        tfGenAppend(ctx, u"\")");
    }
    if (ctx->sql != nullptr && *ctx->sql != 0) {
        std::u16string_view s = ctx->sql;
        while (!s.empty() && (s[0] == u' ' || s[0] == u'\t' || s[0] == u'(')) s.remove_prefix(1);
        // Blanks, tabs and opening brackets in front are passed over, so "(select a from t)" is
        // still written as retrieve. Any other beginning is written as a procedure.
        bool select = startsWithNoCase(s, u"ZVSELECT") || startsWithNoCase(s, u"SELECT");
        tfGenAppend(ctx, select ? u"\r\n\tretrieve=\"" : u"\r\n\tprocedure=\"");
        tfGenAppendQuoted(ctx, ctx->sql);
        tfGenAppend(ctx, u"\"");
    } else if (d->wsAssembly != nullptr) {
        tfGenAppend(ctx, u"\r\n\twebservice=(");
        if (d->wsWsdl != nullptr) {
            tfGenAppend(ctx, u"\r\nWSDL=\"");
            tfGenAppendQuoted(ctx, d->wsWsdl);
            tfGenAppend(ctx, u"\"");
        }
        // Unlike the WSDL item, these are written even when their text is null, as empty quotes.
        const std::pair<const char16_t*, const char16_t*> items[] = {
            {u"\r\nassembly=\"", d->wsAssembly},          {u"\r\nnamespace=\"", d->wsNamespace},
            {u"\r\nclassname=\"", d->wsClassName},        {u"\r\nmethod=\"", d->wsMethod},
            {u"\r\nmethoddefinition=\"", d->wsMethodDefinition}, {u"\r\nstructurename=\"", d->wsStructureName},
            {u"\r\ninputparms=\"", d->wsInputParms},
        };
        for (const auto& [word, text] : items) {
            tfGenAppend(ctx, word);
            tfGenAppendQuoted(ctx, text);
            tfGenAppend(ctx, u"\"");
        }
        tfGenAppend(ctx, u" resultsetparm=" + tfGenNumber(d->wsResultSetParm) + u")");
    } else if (ctx->style == TF_GEN_STYLE_NESTED) {
        tfGenAppend(ctx, u"\r\n\tunbound=\"yes\"");
    }
    if (ctx->args != nullptr) tfGenWriteArguments(ctx);
    // Uses names by description position, so it needs the full list and not just the columns
    // written above.
    if (ctx->style == TF_GEN_STYLE_GROUP) writeSort(ctx, names);
    tfGenAppend(ctx, u")");
    // Comes after the bracket that closes the table block, as the crosstab entry stands beside it
    // and not inside it.
    if (ctx->crosstabOnly) {
        tfGenAppend(ctx, u"\r\ncrosstab(crosstabonly = yes band = foreground columns = \"");
        tfGenAppendQuoted(ctx, ctx->crosstabColumns);
        tfGenAppend(ctx, u"\" rows = \"");
        tfGenAppendQuoted(ctx, ctx->crosstabRows);
        tfGenAppend(ctx, u"\" values = \"");
        tfGenAppendQuoted(ctx, ctx->crosstabValues);
        tfGenAppend(ctx, u"\" sourcenames = \"");
        tfGenAppendQuoted(ctx, ctx->crosstabSourceNames);
        tfGenAppend(ctx, u"\")");
    }
    return 1;
}
