/*
 * The host's catalogue of extended attributes: headings, labels, fonts, formats,
 * edit styles and validation rules that the definition generators take for the
 * tables and columns of a described statement. The entries live in four tables of
 * the connected database (tabulaform_catalog_tables, _columns, _edit_styles and
 * _rules, laid out in host/README.md); a database without them has an empty
 * catalogue. Every lookup is a statement of fixed text with its values bound.
 */
#pragma once
#include <cstdint>
#include <string>

struct ZVDbiTransaction;

// A font of a table entry; height 0 means the entry gives none.
struct ZVCatalogFont {
    int32_t height = 0;          // negative: points; positive: the host's character steps
    int32_t weight = 400;
    bool italic = false, underline = false, strikeOut = false;
    int32_t charSet = 0;
    int32_t pitchAndFamily = 0;
    std::u16string face;
};

// The entry of a table: its heading, label and data fonts and its comment.
struct ZVCatalogTable {
    ZVCatalogFont headingFont, labelFont, dataFont;
    std::u16string comment;
};

// Justification codes of column entries.
enum : int32_t { ZV_CATALOG_LEFT = 0, ZV_CATALOG_RIGHT = 1, ZV_CATALOG_CENTER = 2, ZV_CATALOG_NONE = -1 };

// The entry of a column. Empty texts and zero sizes mean the entry gives none.
struct ZVCatalogColumn {
    bool hasHeading = false, hasLabel = false, hasComment = false;
    int32_t headingJustify = ZV_CATALOG_NONE;
    int32_t labelJustify = ZV_CATALOG_NONE;
    int32_t justify = ZV_CATALOG_NONE;
    int32_t displayWidth = 0;     // in average characters of the host's measure
    int32_t displayHeight = 0;    // in the host's character steps
    int32_t caseConversion = 0;   // 1 upper, 2 lower
    bool bitmap = false;          // the values name pictures
    std::u16string format;        // display format
    std::u16string editStyle;     // name of an edit-style entry
    std::u16string rule;          // name of a validation-rule entry
    std::u16string initial;       // initial value text
    bool hasInitial = false;
};

// An edit-style entry: the kind-and-flags word (kind bits 0x01 edit, 0x02 drop-down
// list box, 0x04 check box, 0x08 radio buttons, 0x10 drop-down child report, 0x20
// edit mask, 0x40 ink edit; the high bits are flags of the kind) and its fields.
struct ZVCatalogEditStyle {
    uint32_t kindFlags = 0;
    std::u16string codeTable;
    std::u16string childReport, displayColumn, dataColumn;
    std::u16string spinRange;
    std::u16string mask;           // the mask of an edit mask, the format of an edit
    int16_t focusRectangle = 0;    // 0: off
    int16_t percentWidth = 0;
    int16_t lines = 0;
    int16_t limit = 0;             // limit, columns or spin increment by kind
    char16_t accelerator = 0;
    uint32_t inkColor = 0, inkHeight = 0, inkWidth = 0;
    uint16_t penTip = 0, transparency = 0, rasterOperation = 0;
    uint8_t inkFlags = 0;          // 1 antialiased, 2 fit to curve, 4 ignore pressure
    std::u16string factoid;
    uint32_t recognitionTimer = 0;
    int16_t inkMode = 0;
    uint8_t inkEditFlags = 0;      // 2 insert as text, 4 use mouse for input
};

// A validation rule: its expression and message, "@name" standing for the value.
struct ZVCatalogRule {
    std::u16string expression, message;
};

// The texts of a column entry that zvshrCatalogText reads.
enum class ZVCatalogTextKind { Heading, Label, Comment };

// Each reader answers 1 with *out filled when the catalogue has the entry, 0 when it
// has none (no catalogue tables, or no entry of that key), and -1 on a database
// error (the record's errorText says which). Table names are exact; owner is the
// table's schema, empty for the connection's own.
int zvshrCatalogTableEntry(ZVDbiTransaction* t, const char16_t* table, const char16_t* owner, ZVCatalogTable* out);
int zvshrCatalogColumnEntry(ZVDbiTransaction* t, const char16_t* table, const char16_t* owner, const char16_t* column,
                            ZVCatalogColumn* out);
int zvshrCatalogEditStyle(ZVDbiTransaction* t, const char16_t* name, ZVCatalogEditStyle* out);
int zvshrCatalogRuleEntry(ZVDbiTransaction* t, const char16_t* name, ZVCatalogRule* out);
// One text of a column entry (heading, label or comment) into out.
int zvshrCatalogText(ZVDbiTransaction* t, const char16_t* table, const char16_t* owner, const char16_t* column,
                     ZVCatalogTextKind kind, std::u16string& out);
