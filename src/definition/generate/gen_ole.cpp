/*
 * The OLE style of the definition generators (see gen_ole.h).
 */
#include "definition/generate/gen_ole.h"

#include "definition/generate/gen_context.h"
#include "definition/generate/gen_pieces.h"

// The object stands in the background band and is sized to the display, so the detail band needs
// no height of its own.
void tfGenOleLayout(TFSyntaxGenContext* ctx) {
    tfGenAppend(ctx, u"\r\ndetail(height=" + tfGenNumber(tfGenPixelsToUnitsY(ctx, 0)) + u")");
    tfGenAppend(ctx, u"ole(band=background x='1' y='1' height='1' width='1' sizetodisplay=1)");
}

int tfGenOleFromSQL(TFSyntaxGenContext* ctx) {
    TFGenSqlColumns columns;
    if (!tfGenWriteTableBlockSQL(ctx, columns)) return 0;
    // Runs only after the table block succeeded. The columns it described are dropped, as the
    // layout names none of them.
    tfGenOleLayout(ctx);
    return 1;
}

int tfGenOleFromDesc(TFSyntaxGenContext* ctx) {
    if (!tfGenWriteTableBlock(ctx)) return 0;
    tfGenOleLayout(ctx);
    return 1;
}
