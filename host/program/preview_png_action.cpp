/*
 * The --preview-png action (preview_png_action.h).
 */
#include "host/program/preview_png_action.h"

#include "host/program/action_args.h"
#include "host/program/png_action.h"
#include "host/program/print_action.h"
#include "platform/message_loop.h"

namespace tabulaform {
namespace {

constexpr UINT kMsgFirstRow = 0x52C;
constexpr UINT kMsgNextPage = 0x526;

// The preview's pages: the printed pages, as many side by side on one sheet as
// there are print columns; a report without rows still shows its page.
long previewPages(HostSession& session) {
    const long printed = describedNumber(session.window, u"evaluate('pagecount()',1)", 1);
    const long columns = describedNumber(session.window, u"tabulaform.print.columns", 1);
    const long pages = columns >= 2 ? (printed + columns - 1) / columns : printed;
    return pages < 1 ? 1 : pages;
}

} // namespace

ActionOutcome previewPngAction(HostSession& session, const std::vector<std::string>& args) {
    int32_t page = 0;
    if (!readRowNumber(args[1], page) || page < 1)
        return failedAction("--preview-png: '" + args[1] + "' is not a page number from 1", true);
    installPdfPrinter();
    const std::u16string error = modifyKeepingState(session, u"tabulaform.print.preview=yes");
    if (!error.empty()) return failedAction(u"--preview-png: " + error);
    const long pages = previewPages(session);
    if (page > pages)
        return failedAction("--preview-png: the preview has " + std::to_string(pages) + " page" +
                            (pages == 1 ? "" : "s") + ", not " + args[1]);
    SendMessageW(session.window, kMsgFirstRow, 0, 0);
    for (int32_t n = 1; n < page; ++n) SendMessageW(session.window, kMsgNextPage, 0, 0);
    return pngAction(session, {args[0]});
}

} // namespace tabulaform
