/*
 * A nested child's pass inside its parent's pages: where its rows start, taken from
 * the positions the parent's pass published for the row and object (the child's rows
 * break where the parent's page ends), and the height the child was laid out to,
 * handed back at the end of its pass.
 */
#pragma once
#include <cstdint>

#include "base/units.h"

struct HDC__;
struct TFReportRecord;

struct TFNestedStart {
    bool nested = false;       // the pass lays out a bound child
    int32_t pageHeight = 0;    // the parent's page the rows break at; 0: they do not
    int64_t yInPage = 0;       // of the first row, below the child's header bands
    int64_t pageTop = 0;       // a row at or above it counts as the first of its page
    int64_t absoluteY = 0;     // of the first row below the headers: the gap to a new page
    int32_t pageOffset = 0;    // the parent's pages before the child's first: its rows count them first
    int32_t headersHeight = 0;
    int32_t footerHeight = 0;
    bool fillsPage = false;    // the child takes the rest of its last page
    double outputScale = 1.0;  // the parent's, for the positions written into the rows
    // The tallest a row of the child may be (0: no limit): the room its object gives,
    // a band other than the detail band less the child's headers and footer, and the
    // parent's page.
    int32_t rowLimit = 0;
    // A child drawn whole in its object (style 3) lays out its first row only, as high
    // as the object.
    bool firstRowOnly = false;
    int32_t objectHeight = 0;
};

// The child's start in its parent. Of a record that is no bound child: nothing nested.
// When the parent may not break before a row whose child would cross the page end
// and the object starts past it, the parent's link is told to break (overflow). A
// child that begins a page of its own measures where its object starts with dc (null:
// the parent's window's context). The child is kept as placed for its parent row:
// below another child of the row placed in the same band, its first row is no longer
// the first of its page: it moves on to the next page when it does not fit.
TFNestedStart tfPlaceInParent(TFReportRecord* child, const TFUnitScale& scale, HDC__* dc);

// Forgets the children placed for the parent's rows: its pass starts or ends.
void tfForgetPlacedChildren(TFReportRecord* parent);

// The child's laid-out height from its start: its headers, its rows up to absoluteY
// (the y after its last row below the headers) and its footer, or the rest of the page
// when it fills it (the outermost report then knows its page was filled).
int64_t tfFinishNested(TFReportRecord* child, const TFNestedStart& start, int64_t absoluteY, int64_t yInPage);
