/*
 * The print job's set-up through the host's print dialog (see
 * TFPrintService::PromptPrintSetup): the block filled from the report's settings
 * and its page count, the choice written back into the settings, and the print
 * file asked for when the user prints to a file.
 */
#include <algorithm>
#include <string>

#include "definition/request_engine.h"
#include "host/shr/file_dialogs.h"
#include "host/shr/heap.h"
#include "host/shr/lexer.h"
#include "host/shr/printer_host.h"
#include "host/shr/wstr.h"
#include "model/group_record.h"
#include "model/report_object.h"
#include "model/report_printer.h"
#include "model/report_record.h"
#include "paint/print/print_service.h"

namespace {

constexpr uint16_t kRichTextProcessing = 7;

void modify(TFTabulaform* report, const std::u16string& request) {
    zvshrPoolFree(report->record()->heap, tfModifyKeepModified(report, request.c_str()));
}

// The report's page count as print preview lays it out (the first group's page
// count restart off meanwhile, so that the count covers the whole report).
int32_t previewPageCount(TFTabulaform* report) {
    TFReportRecord* r = report->record();
    const bool wasPreview = r->state1 & TF_STATE1_PRINT_PREVIEW;
    TFGroupRecord* first = r->groupCount ? &r->groups[0] : nullptr;
    const uint8_t restart = first ? first->resetPageCount : 0;
    if (first) first->resetPageCount = 0;
    if (!wasPreview) modify(report, u"tabulaform.print.preview=yes");
    char16_t* answer = report->DescribeRequest(u"evaluate('pagecount()', 1)");
    int32_t pages = 0;
    if (answer) {
        for (const char16_t* c = answer; *c >= u'0' && *c <= u'9'; ++c) pages = pages * 10 + (*c - u'0');
        zvshrPoolFree(r->heap, answer);
    }
    if (!wasPreview) modify(report, u"tabulaform.print.preview=no");
    if (first) first->resetPageCount = restart;
    return pages;
}

// Asks for the print file: a save dialog over the window with the print files
// preselected; ".prn" is added to a name chosen under that filter that lacks it.
std::u16string askPrintFile(HWND owner) {
    static constexpr char16_t kFilter[] = u"All Files(*.*)\0*.*\0Print files(*.prn)\0*.prn\0";
    char16_t file[260] = {};
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = kFilter;
    ofn.nFilterIndex = 2;
    ofn.lpstrFile = file;
    ofn.nMaxFile = 260;
    ofn.lpstrTitle = u"Print to file";
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN;
    if (!zvshrGetSaveFileName(&ofn)) return {};
    std::u16string name(file);
    auto endsInPrn = [&] {
        if (name.size() < 4) return false;
        std::u16string tail = name.substr(name.size() - 4);
        for (char16_t& c : tail) c = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
        return tail == u".prn";
    };
    if (ofn.nFilterIndex == 2 && name.size() < 251 && !endsInPrn()) name += u".prn";
    return name;
}

} // namespace

HDC TFPrintService::PromptPrintSetup() {
    TFReportRecord* r = record();
    const bool richText = r->processing == kRichTextProcessing;
    TFPrintDialogBlock block{};
    block.rangeChoice = 1;
    block.richText = richText ? 1 : 0;
    block.one = 1;
    block.collate = (r->state2 & TF_STATE2_PRINT_COLLATE) ? 1 : 0;
    block.copies = r->copies;
    block.orientation = int16_t(r->printOrientation);
    block.color = int16_t(r->printColor);
    block.duplex = int16_t(r->duplex);
    block.paperSize = int16_t(r->paperSize);
    block.paperSource = int16_t(r->paperSource);
    block.scale = int16_t(r->printScale);
    block.quality = int16_t(r->printQuality);
    std::u16string printerName(256, u'\0');
    block.printerName = printerName.data();
    if (!richText) {
        const int32_t pages = previewPageCount(report_);
        if (pages >= 1) {
            block.fromPage = block.minPage = 1;
            block.toPage = block.maxPage = pages;
        }
    }

    if (zvshrPrintSetupDialog(r->window, &block) <= 0) return nullptr;

    if (!richText) {
        if (block.rangeChoice == 2)
            modify(report_, u"tabulaform.print.page.range=" +
                                zvshrLexQuoted(zvshrUtf8ToUtf16(std::to_string(block.fromPage) + "-" +
                                                                std::to_string(block.toPage))));
        else if (block.rangeChoice == 1)
            modify(report_, u"tabulaform.print.page.range=''");
    }
    r->state2 |= TF_STATE2_PRINT_COLLATE;
    r->copies = uint16_t(std::max<int16_t>(int16_t(block.copies), 1));
    r->printOrientation = uint16_t(block.orientation);
    r->printColor = uint16_t(block.color);
    r->duplex = uint16_t(block.duplex);
    r->paperSize = uint16_t(block.paperSize);
    r->paperSource = uint16_t(block.paperSource);
    r->printScale = uint16_t(block.scale);
    r->printQuality = uint16_t(block.quality);

    // The chosen printer, its driver and port from its "devices" entry.
    const std::u16string device(block.printerName);
    std::u16string driver, port;
    const bool installed = tfPrinterEntry(device.c_str(), &driver, &port);
    if (!device.empty()) tfReplaceRecordText(r, r->printerName, device);
    tfReplaceRecordText(r, r->printDriver, driver);
    tfReplaceRecordText(r, r->printDevice, installed ? device : std::u16string());
    tfReplaceRecordText(r, r->printPort, port);
    if (r->printFileName) zvshrPoolFree(r->heap, r->printFileName);
    r->printFileName = nullptr;

    if (block.printToFile) {
        const std::u16string file = askPrintFile(r->window);
        if (!file.empty()) r->printFileName = zvshrPoolStrDup(r->heap, file.c_str(), 0);
    }
    if (!block.newContext) return block.dc;
    if (block.dc) DeleteDC(block.dc);
    return GetPrinterDC(true);
}
