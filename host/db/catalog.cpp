// The catalogue readers: fixed statements over the four catalogue tables, values bound.
#include "host/db/catalog.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "host/db/backend.h"
#include "host/db/value_convert.h"

namespace {

// One row of a fixed statement with its text values bound, on a cursor of its own so
// that the caller's prepared statement stays as it is.
class CatalogQuery {
public:
    explicit CatalogQuery(ZVDbiTransaction* t) : t_(t) {}

    // Runs the statement; answers 1 with the row's cells, 0 without a row, -1 on an error.
    int row(const char16_t* sql, const std::vector<std::u16string>& values) {
        if (t_ == nullptr || t_->state == nullptr || !t_->state->connection || !t_->connected) {
            zvdbiSetError(t_, ZV_DBI_ERROR, "The database is not connected.");
            return -1;
        }
        // A fresh cursor, kept as a member because the fetched cells point into its answer: text()
        // and number() read them after row() has returned.
        cursor_ = t_->state->connection->newCursor();
        ZVDbiFailure f;
        int count = 0;
        std::vector<ZVDbiParam> params;
        for (const std::u16string& v : values) {
            ZVDbiParam p;
            p.kind = ZVDbiCellKind::Text;
            p.text = zvdbiUtf8(v);
            params.push_back(std::move(p));
        }
        if (!cursor_->prepare(sql, &count, f) || !cursor_->execute(params, f)) {
            zvdbiSetError(t_, f.code, f.text);
            return -1;
        }
        // A false answer stands for both the end of the rows and a failure, and only the failure
        // sets f.code, so the code is looked at before the answer is used.
        const bool have = cursor_->fetch(cells_, f);
        if (f.code != 0) {
            zvdbiSetError(t_, f.code, f.text);
            return -1;
        }
        zvdbiSetOk(t_);
        return have ? 1 : 0;
    }

    // Cell i as text. An integer cell is written out, 42 giving "42"; NULL and the other kinds
    // give an empty text, so a caller that must tell NULL from empty asks isNull(). at() throws on
    // an index past the row's cells.
    std::u16string text(size_t i) const {
        const ZVDbiCell& c = cells_.at(i);
        switch (c.kind) {
            case ZVDbiCellKind::Text: return zvdbiUtf16(std::string_view(c.data, c.size));
            case ZVDbiCellKind::Integer: return zvdbiUtf16(std::to_string(c.integer));
            default: return u"";
        }
    }
    bool isNull(size_t i) const { return cells_.at(i).kind == ZVDbiCellKind::Null; }
    // Cell i as a whole number. A real loses its fraction, 2.9 giving 2 and -2.9 giving -2. NULL
    // gives 0, so a reader for which 0 has a meaning of its own must ask isNull() first.
    int64_t number(size_t i) const {
        const ZVDbiCell& c = cells_.at(i);
        switch (c.kind) {
            case ZVDbiCellKind::Integer: return c.integer;
            case ZVDbiCellKind::Real: return int64_t(c.real);
            // The cell is a pointer and a length, so it is copied to get the ending NUL that
            // strtoll needs. Leading digits count, "12pt" giving 12, and a text without any gives
            // 0.
            case ZVDbiCellKind::Text: return std::strtoll(std::string(c.data, c.size).c_str(), nullptr, 10);
            default: return 0;
        }
    }
    ~CatalogQuery() {
        if (cursor_) cursor_->close();
    }

private:
    ZVDbiTransaction* t_;
    std::unique_ptr<ZVDbiCursor> cursor_;
    std::vector<ZVDbiCell> cells_;
};

// Whether the connected database holds the catalogue table of that fixed name:
// 1 yes, 0 no, -1 on an error.
int tablePresent(ZVDbiTransaction* t, const char16_t* name) {
    if (t == nullptr || t->state == nullptr || !t->state->connection || !t->connected) {
        if (t != nullptr) zvdbiSetError(t, ZV_DBI_ERROR, "The database is not connected.");
        return -1;
    }
    // Looking the table up first lets a database without the catalogue answer 0. Selecting from a
    // missing table would be an error, and in PostgreSQL it would also abort the open transaction.
    const bool sqlite = t->state->connection->kind() == ZVDbiBackendKind::SQLite;
    CatalogQuery q(t);
    // SQLite is asked through its schema table, where a view serves as well as a table. In
    // PostgreSQL to_regclass gives NULL for an unknown name instead of failing, and the cast tells
    // the server the type of the placeholder.
    return q.row(sqlite ? u"SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND name = ?"
                        : u"SELECT 1 WHERE to_regclass(CAST(? AS text)) IS NOT NULL",
                 {name});
}

// A null owner is bound as an empty text, which the readers' COALESCE matches to a NULL or empty
// table_owner, not to every owner.
const char16_t* orEmpty(const char16_t* text) { return text != nullptr ? text : u""; }

// Reads the columns of the statement into the entry, or answers 0 or -1.
int lookUp(ZVDbiTransaction* t, const char16_t* table, const char16_t* sql, const std::vector<std::u16string>& values,
           CatalogQuery& q) {
    // The presence check runs on a CatalogQuery of its own, so q is still unused when the real
    // statement starts. Answers 0 and -1 pass through unchanged, and q then holds no cells to
    // read.
    const int present = tablePresent(t, table);
    if (present != 1) return present;
    return q.row(sql, values);
}

// Takes eight neighbouring columns starting at first. The SELECT list must keep the order used
// here, since cells are found by position alone.
void readFont(const CatalogQuery& q, size_t first, ZVCatalogFont& f) {
    f.height = int32_t(q.number(first));
    // A NULL weight would read as 0, so it is replaced by 400, the default of ZVCatalogFont. A
    // NULL height may stay 0, which already means no font.
    f.weight = q.isNull(first + 1) ? 400 : int32_t(q.number(first + 1));
    f.italic = q.number(first + 2) != 0;
    f.underline = q.number(first + 3) != 0;
    f.strikeOut = q.number(first + 4) != 0;
    f.charSet = int32_t(q.number(first + 5));
    f.pitchAndFamily = int32_t(q.number(first + 6));
    f.face = q.text(first + 7);
}

// NULL is tested first because number() would turn it into 0, which is ZV_CATALOG_LEFT. A stored 2
// gives ZV_CATALOG_CENTER, while 3 or -5 gives ZV_CATALOG_NONE.
int32_t justification(const CatalogQuery& q, size_t i) {
    if (q.isNull(i)) return ZV_CATALOG_NONE;
    const int64_t v = q.number(i);
    return v >= ZV_CATALOG_LEFT && v <= ZV_CATALOG_CENTER ? int32_t(v) : ZV_CATALOG_NONE;
}

}  // namespace

int zvshrCatalogTableEntry(ZVDbiTransaction* t, const char16_t* table, const char16_t* owner, ZVCatalogTable* out) {
    CatalogQuery q(t);
    const int found = lookUp(t, u"tabulaform_catalog_tables",
                             u"SELECT heading_font_height, heading_font_weight, heading_font_italic, "
                             u"heading_font_underline, heading_font_strikeout, heading_font_charset, "
                             u"heading_font_pitch_family, heading_font_face, "
                             u"label_font_height, label_font_weight, label_font_italic, label_font_underline, "
                             u"label_font_strikeout, label_font_charset, label_font_pitch_family, label_font_face, "
                             u"data_font_height, data_font_weight, data_font_italic, data_font_underline, "
                             u"data_font_strikeout, data_font_charset, data_font_pitch_family, data_font_face, comment "
                             u"FROM tabulaform_catalog_tables WHERE table_name = ? AND COALESCE(table_owner, '') = ?",
                             {orEmpty(table), orEmpty(owner)}, q);
    // *out is written only for a found entry; with 0 or -1 the caller's struct keeps what it held.
    if (found != 1) return found;
    *out = ZVCatalogTable{};
    // Each font takes eight columns, so the fonts start at 0, 8 and 16 and the comment follows at
    // 3 * 8 = 24. A column put into the SELECT list shifts every later position.
    readFont(q, 0, out->headingFont);
    readFont(q, 8, out->labelFont);
    readFont(q, 16, out->dataFont);
    out->comment = q.text(24);
    return 1;
}

int zvshrCatalogColumnEntry(ZVDbiTransaction* t, const char16_t* table, const char16_t* owner, const char16_t* column,
                            ZVCatalogColumn* out) {
    CatalogQuery q(t);
    const int found = lookUp(t, u"tabulaform_catalog_columns",
                             u"SELECT heading, heading_justify, label, label_justify, justify, display_width, "
                             u"display_height, case_conversion, bitmap, display_format, edit_style, validation_rule, "
                             u"initial_value, comment FROM tabulaform_catalog_columns "
                             u"WHERE table_name = ? AND COALESCE(table_owner, '') = ? AND column_name = ?",
                             {orEmpty(table), orEmpty(owner), orEmpty(column)}, q);
    if (found != 1) return found;
    *out = ZVCatalogColumn{};
    // Only whether a heading exists is kept, NULL and empty both counting as none; the text itself
    // comes from zvshrCatalogText.
    out->hasHeading = !q.text(0).empty();
    out->headingJustify = justification(q, 1);
    out->hasLabel = !q.text(2).empty();
    out->labelJustify = justification(q, 3);
    out->justify = justification(q, 4);
    out->displayWidth = int32_t(q.number(5));
    out->displayHeight = int32_t(q.number(6));
    out->caseConversion = int32_t(q.number(7));
    out->bitmap = q.number(8) != 0;
    out->format = q.text(9);
    out->editStyle = q.text(10);
    out->rule = q.text(11);
    // Unlike the heading, an initial value counts when it is not NULL, so a stored empty text is
    // an initial value too.
    out->hasInitial = !q.isNull(12);
    out->initial = q.text(12);
    out->hasComment = !q.text(13).empty();
    return 1;
}

int zvshrCatalogText(ZVDbiTransaction* t, const char16_t* table, const char16_t* owner, const char16_t* column,
                     ZVCatalogTextKind kind, std::u16string& out) {
    // Cleared before the lookup, so that 0 and -1 leave an empty text. An empty text with the
    // answer 1 means that the entry exists without such a text.
    out.clear();
    // A column name cannot be bound as a value, so each kind has its own whole statement; a kind
    // other than Heading or Label reads the comment.
    const char16_t* sql =
        kind == ZVCatalogTextKind::Heading
            ? u"SELECT heading FROM tabulaform_catalog_columns WHERE table_name = ? AND COALESCE(table_owner, '') = ? "
              u"AND column_name = ?"
        : kind == ZVCatalogTextKind::Label
            ? u"SELECT label FROM tabulaform_catalog_columns WHERE table_name = ? AND COALESCE(table_owner, '') = ? "
              u"AND column_name = ?"
            : u"SELECT comment FROM tabulaform_catalog_columns WHERE table_name = ? AND COALESCE(table_owner, '') = ? "
              u"AND column_name = ?";
    CatalogQuery q(t);
    const int found =
        lookUp(t, u"tabulaform_catalog_columns", sql, {orEmpty(table), orEmpty(owner), orEmpty(column)}, q);
    if (found != 1) return found;
    out = q.text(0);
    return 1;
}

int zvshrCatalogEditStyle(ZVDbiTransaction* t, const char16_t* name, ZVCatalogEditStyle* out) {
    CatalogQuery q(t);
    const int found = lookUp(t, u"tabulaform_catalog_edit_styles",
                             u"SELECT kind_flags, code_table, child_report, display_column, data_column, spin_range, "
                             u"mask, focus_rectangle, percent_width, lines, limit_value, accelerator, ink_color, "
                             u"ink_height, ink_width, pen_tip, transparency, raster_operation, ink_flags, factoid, "
                             u"recognition_timer, ink_mode, ink_edit_flags FROM tabulaform_catalog_edit_styles "
                             u"WHERE name = ?",
                             {orEmpty(name)}, q);
    if (found != 1) return found;
    *out = ZVCatalogEditStyle{};
    out->kindFlags = uint32_t(q.number(0));
    out->codeTable = q.text(1);
    out->childReport = q.text(2);
    out->displayColumn = q.text(3);
    out->dataColumn = q.text(4);
    out->spinRange = q.text(5);
    out->mask = q.text(6);
    out->focusRectangle = int16_t(q.number(7));
    out->percentWidth = int16_t(q.number(8));
    out->lines = int16_t(q.number(9));
    out->limit = int16_t(q.number(10));
    const std::u16string accelerator = q.text(11);
    // Just the first UTF-16 unit is taken, "Save" giving S; the test for empty keeps a NULL
    // accelerator at 0.
    out->accelerator = accelerator.empty() ? 0 : accelerator[0];
    out->inkColor = uint32_t(q.number(12));
    out->inkHeight = uint32_t(q.number(13));
    out->inkWidth = uint32_t(q.number(14));
    out->penTip = uint16_t(q.number(15));
    out->transparency = uint16_t(q.number(16));
    out->rasterOperation = uint16_t(q.number(17));
    out->inkFlags = uint8_t(q.number(18));
    out->factoid = q.text(19);
    out->recognitionTimer = uint32_t(q.number(20));
    out->inkMode = int16_t(q.number(21));
    out->inkEditFlags = uint8_t(q.number(22));
    return 1;
}

int zvshrCatalogRuleEntry(ZVDbiTransaction* t, const char16_t* name, ZVCatalogRule* out) {
    CatalogQuery q(t);
    const int found = lookUp(t, u"tabulaform_catalog_rules",
                             u"SELECT expression, message FROM tabulaform_catalog_rules WHERE name = ?", {orEmpty(name)},
                             q);
    if (found != 1) return found;
    *out = ZVCatalogRule{q.text(0), q.text(1)};
    return 1;
}
