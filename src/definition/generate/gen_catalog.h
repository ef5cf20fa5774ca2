/*
 * What the SQL-side generators take from the host's catalogue of extended
 * attributes: the entries of the described columns, and the validation rule, code
 * table and edit style they write from them.
 */
#pragma once
#include <string>
#include <vector>

#include "definition/generate/gen_context.h"
#include "host/db/catalog.h"
#include "host/db/dbi.h"

// The catalogue entries of described columns, one per column (an empty entry for a
// column the catalogue does not know).
struct TFGenCatalogColumns {
    std::vector<ZVCatalogColumn> entries;
    std::vector<std::u16string> headings, labels, comments;
};

// Reads the entries of the columns; answers 1, or 0 with message 58 (the statement
// and the database's words) when the catalogue cannot be read.
int tfGenReadCatalog(TFSyntaxGenContext* ctx, const std::vector<ZVDbiColumnInfo>& columns, TFGenCatalogColumns& out);

// ` validation="…"` and ` validationmsg="…"` of the rule named; nothing when the rule
// is unknown, both its texts are empty, or the column's type has no placeholder form.
void tfGenWriteValidation(TFSyntaxGenContext* ctx, const ZVDbiColumnInfo& column, const std::u16string& rule);
// ` values="…" ` of the edit style's code table.
void tfGenWriteCodeTable(TFSyntaxGenContext* ctx, const std::u16string& editStyle);
// The edit style's items; answers 0 when the name is empty or the catalogue has no
// such entry (nothing written then).
int tfGenWriteEditStyle(TFSyntaxGenContext* ctx, const std::u16string& editStyle);
