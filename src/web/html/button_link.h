/*
 * What a report's button does on a web page: the client action its code names, and
 * on a page without script the link that reloads the page's self link with the
 * action and the page's context as query arguments. The HTML and XHTML pages share
 * both.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct TFWebGenArgs;
class TFLinkAddresses;

// The action name of a button's code, or null for an unknown code and for the
// actions the page's switches do not ask for (cancel, sort, filter, save, print,
// preview and ruler need the button rendering switch, the query actions query-mode
// rendering).
const char16_t* tfButtonActionName(const TFWebGenArgs& args, int32_t action);

// The address of a button's link for the row: the self link (an error text when the
// page has none), its arguments, then OBJECT_action and OBJECT_context URL-encoded.
std::u16string tfButtonLinkAddress(const TFWebGenArgs& args, TFLinkAddresses& links, int32_t row,
                                   const char16_t* actionName, std::u16string_view context);
