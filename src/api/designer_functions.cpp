/*
 * The designer's pick list of the expression language's functions: the prototypes in
 * the language's order, an aggregate's range written in place of "%s".
 */
#include "tf_info.h"

#include "host/shr/heap.h"
#include "host/shr/list.h"
#include "platform/controls.h"
#include "platform/message_loop.h"

#include <array>
#include <string>
#include <string_view>

namespace {

constexpr std::array<const char16_t*, TF_INFO_FUNCTION_COUNT> kPrototypes = {
    u"abs( x )", u"acos( x )", u"asc( s )", u"ascA( s )", u"asin( s )", u"atan( s )", u"avg( #x for %s )",
    u"bitmap ( s )", u"case( x when a then b when c then d... else e)", u"ceiling( x )", u"char( x )",
    u"charA( x )", u"cos( x )", u"count( #x for %s )", u"crosstabavg( 1 )", u"crosstabavgdec( 1 )",
    u"crosstabcount( 1 )", u"crosstabmax( 1 )", u"crosstabmaxdec( 1 )", u"crosstabmin( 1 )", u"crosstabmindec( 1 )",
    u"crosstabsum( 1 )", u"crosstabsumdec( 1 )", u"cumulativePercent( #x for %s )", u"cumulativeSum( #x for %s )",
    u"currentRow()", u"date( s )", u"datetime( s )", u"day( d )", u"dayname( d )", u"daynumber( d )",
    u"daysafter( d, d )", u"dec( s )", u"describe( s )", u"exp( x )", u"fact( x )", u"fill( s, x )",
    u"fillA( s, x )", u"first( #x for %s )", u"getrow()", u"gettext()", u"hour( t )", u"if( b, t, f )", u"int( x )",
    u"integer( s )", u"isDate( s )", u"isExpanded( n,n )", u"isNull( x )", u"isNumber( s )", u"isRowModified()",
    u"isRowNew()", u"isSelected()", u"isTime( s )", u"large( #x, #x, n for %s )", u"last( #x for %s )",
    u"lastpos( s, s, x )", u"left( s, n )", u"leftA( s, n )", u"leftTrim( s )", u"len( s )", u"lenA( s )",
    u"log( x )", u"logten( x )", u"long( s )", u"lookupdisplay( #x )", u"lower( s )", u"match( s, s )",
    u"max( #x for %s )", u"median( #x for %s )", u"mid( s, start, len )", u"midA( s, start, len )",
    u"min( #x for %s )", u"minute( t )", u"mod( x, y )", u"mode( #x for %s )", u"month( d )", u"now()",
    u"number( s )", u"page()", u"pageabs()", u"pageAcross()", u"pageCount()", u"pageCountAcross()",
    u"percent( #x for %s)", u"pi( x )", u"pos( s, s, x )", u"posA( s, s, x )", u"profileint( s, s, s, x)",
    u"profilestring( s, s, s, s)", u"rand( x )", u"real( s )", u"relativedate( d, x )", u"relativetime( t, x )",
    u"replace( s, x, y, s )", u"replaceA( s, x, y, s )", u"rgb( r, g, b)", u"right( s, n )", u"rightA( s, n )",
    u"rightTrim( s )", u"round( x, x )", u"rowcount()", u"rowheight()", u"second( t )", u"secondsafter( t, t )",
    u"sign( x )", u"sin( x )", u"small( #x, #x, n for %s )", u"space( x )", u"sqrt( x )", u"stdev( #x for %s )",
    u"stdevp( #x for %s )", u"string( x, s )", u"sum( #x for %s )", u"tan( x )", u"time( s )", u"today()",
    u"trim( s )", u"truncate( x, y )", u"upper( s )", u"var( #x for %s )", u"varp( #x for %s )", u"wordcap( s )",
    u"year( d )",
};

std::u16string rangeText(int16_t range) {
    if (range == -2) return u"page";
    if (range == -3) return u"crosstab";
    if (range < 1) return u"all";
    const std::string digits = std::to_string(range);
    return u"group " + std::u16string(digits.begin(), digits.end());
}

std::u16string withRange(std::u16string_view prototype, const std::u16string& range) {
    std::u16string text(prototype);
    const size_t at = text.find(u"%s");
    if (at != std::u16string::npos) text.replace(at, 2, range);
    return text;
}

}  // namespace

TF_EXPORT void tfInfoFunctions(ZVHeap* heap, HWND__* listBox, int16_t range, int32_t* count, ZVList* list) {
    if (!listBox && !list) return;
    const std::u16string rangeName = rangeText(range);
    for (const char16_t* prototype : kPrototypes) {
        const std::u16string text = withRange(prototype, rangeName);
        if (listBox) {
            SendMessageW(listBox, LB_INSERTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(text.c_str()));
        } else {
            char16_t* copy = zvshrPoolStrDup(heap, text.c_str(), 0);
            if (!copy) return;
            zvshrListAppend(list, copy);
        }
    }
    if (count) *count = int32_t(kPrototypes.size());
}
