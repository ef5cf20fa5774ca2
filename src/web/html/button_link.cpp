/*
 * A button's action name and its link on a page without script (see button_link.h).
 */
#include "web/html/button_link.h"

#include "web/html/link_address.h"
#include "web/markup_escapes.h"
#include "web/web_gen_args.h"

// Codes index the table directly, and codes 1 and 2 share one name. The result points to a static
// literal, so it stays valid after the call.
const char16_t* tfButtonActionName(const TFWebGenArgs& args, int32_t action) {
    static const char16_t* const names[] = {
        nullptr,        u"Retrieve",   u"Retrieve",  u"Cancel",      u"PageNext",    u"PagePrior",  u"PageFirst",
        u"PageLast",    u"Sort",       u"Filter",    u"DeleteRow",   u"AppendRow",   u"InsertRow",  u"Update",
        u"SaveRowsAs",  u"Print2",     u"Preview",   u"Ruler",       u"QueryModeOn", u"QuerySortOn", u"QueryClear",
    };
    // Has to precede the lookup: the table has entries 0 to 20, and 0, which a button without an
    // action attribute passes, names nothing.
    if (action < 1 || action > 20) return nullptr;
    // The client performs some actions only on pages that ask for them.
    const bool clientOnly = action == 3 || action == 8 || action == 9 || (action >= 14 && action <= 17);
    if (clientOnly && !args.zvNetButtonRendering) return nullptr;
    if (action >= 18 && !args.switches.queryModeRendering) return nullptr;
    return names[action];
}

std::u16string tfButtonLinkAddress(const TFWebGenArgs& args, TFLinkAddresses& links, int32_t row,
                                   const char16_t* actionName, std::u16string_view context) {
    std::u16string address = args.hasSelfLink ? args.selfLink : u"****** ERROR NO SELF LINK SPECIFIED! ******";
    // Whether the self link brought its own query decides the separators: without link arguments,
    // `page` becomes `page?OBJECT_action=`, while `page?x=1` becomes `page?x=1&OBJECT_action=`.
    const bool hadQuery = address.find(u'?') != std::u16string::npos;
    if (!hadQuery) address += u'?';
    if (args.selfLinkArgCount > 0) {
        links.AppendSelfLinkArguments(args.selfLinkArgs, args.selfLinkArgCount, row, !hadQuery, &address);
        address += u'&';
    } else if (hadQuery) {
        address += u'&';
    }
    address += args.objectName + u"_action=";
    tfAppendUrlEncoded(address, actionName);
    address += u"&" + args.objectName + u"_context=";
    // Encoded as a whole, since a bare "&" or "=" inside the context would split it into further
    // query arguments.
    tfAppendUrlEncoded(address, context);
    return address;
}
