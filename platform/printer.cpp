/*
 * Printers: the registry over the profile's "devices" section, printer
 * handles and device modes, the paper table and device capabilities, printer
 * DCs and the document and page lifecycle with the abort procedure and the
 * injected failures; see printer.h. The file drivers' drawing is in
 * printer_replay.cpp.
 */
#include "platform/printer.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/dialog.h"
#include "platform/file_replace.h"
#include "platform/gdi.h"
#include "platform/gdi_store.h"
#include "platform/journal.h"
#include "platform/kernel.h"
#include "platform/last_error.h"
#include "platform/printer_replay.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "platform/window.h"

namespace {

// What becomes of a document: None keeps it in memory in the list of printed documents, the other
// two write a file.
enum class Output { None, Pdf, Ps };

struct Driver {
    const char16_t* name;
    int dpi;
    Output output;
    bool patternRect;   // answers DRAWPATTERNRECT
};

// A printer's entry in the profile selects one of these rows by name, without regard to case.
// Printers keep pointers into this table, which lives as long as the program.
constexpr Driver drivers[] = {
    {u"pdf", 600, Output::Pdf, true},
    {u"ps", 600, Output::Ps, true},
    {u"record", 600, Output::None, true},
    {u"record300", 300, Output::None, true},
};

// One entry of the "devices" section, split up. The port doubles as the default output file, and
// the driver is never null in a printer that lookup returns.
struct Printer {
    std::u16string name, port;
    const Driver* driver = nullptr;
};

// Folds one UTF-16 unit at a time, so texts of different length never match and characters outside
// the basic plane are compared as they stand.
bool sameText(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (u_foldCase(a[i], U_FOLD_CASE_DEFAULT) != u_foldCase(b[i], U_FOLD_CASE_DEFAULT)) return false;
    return true;
}

// Takes off spaces only, not tabs. A text of nothing but spaces becomes empty, and whenever a
// first non-space exists so does a last one.
std::u16string trim(const std::u16string& s) {
    size_t a = s.find_first_not_of(u' '), b = s.find_last_not_of(u' ');
    return a == std::u16string::npos ? std::u16string() : s.substr(a, b - a + 1);
}

const Driver* driverNamed(const std::u16string& name) {
    for (const Driver& d : drivers)
        if (sameText(name, d.name)) return &d;
    return nullptr;
}

// The printer of the "devices" section with that name and a driver of ours.
std::optional<Printer> lookup(const char16_t* name) {
    if (!name || !*name) return std::nullopt;
    for (const auto& [key, value] : pfProfileSection(u"devices")) {
        if (!sameText(key, name)) continue;
        size_t comma = value.find(u',');
        // The first entry with the name decides: without a comma or with an unknown driver the
        // search ends with nothing. The value "pdf, /tmp/out.pdf" gives the driver pdf and the
        // port /tmp/out.pdf, and later commas belong to the port.
        if (comma == std::u16string::npos) return std::nullopt;
        Printer p{key, trim(value.substr(comma + 1)), nullptr};
        p.driver = driverNamed(trim(value.substr(0, comma)));
        if (!p.driver) return std::nullopt;
        return p;
    }
    return std::nullopt;
}

struct Paper {
    SHORT id;
    int width, length;   // tenths of a millimetre, portrait
};

// The table serves merge, which takes the sizes from it, and DeviceCapabilitiesW, which lists the
// ids in this order.
constexpr Paper papers[] = {
    {DMPAPER_LETTER, 2159, 2794}, {DMPAPER_LEGAL, 2159, 3556}, {DMPAPER_A3, 2970, 4200},
    {DMPAPER_A4, 2100, 2970},     {DMPAPER_A5, 1480, 2100},
};

DEVMODEW defaultMode(const Printer& p) {
    DEVMODEW dm{};
    // A long name is cut one short of the field. The structure starts zeroed, so the terminating
    // zero is already there.
    size_t n = std::min<size_t>(p.name.size(), CCHDEVICENAME - 1);
    std::copy_n(p.name.data(), n, dm.dmDeviceName);
    dm.dmSpecVersion = 0x401;
    dm.dmSize = sizeof(DEVMODEW);
    dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_SCALE | DM_COPIES |
                  DM_DEFAULTSOURCE | DM_PRINTQUALITY | DM_COLOR | DM_DUPLEX | DM_COLLATE;
    dm.dmOrientation = DMORIENT_PORTRAIT;
    dm.dmPaperSize = DMPAPER_A4;
    // The size must agree with the A4 row of the paper table, since pageOf reads the width and
    // length and not the paper id.
    dm.dmPaperWidth = 2100;
    dm.dmPaperLength = 2970;
    dm.dmScale = 100;
    dm.dmCopies = 1;
    dm.dmDefaultSource = 7;   // automatic
    dm.dmPrintQuality = SHORT(p.driver->dpi);
    dm.dmYResolution = SHORT(p.driver->dpi);
    dm.dmColor = DMCOLOR_COLOR;
    dm.dmDuplex = DMDUP_SIMPLEX;
    return dm;
}

// Takes the fields the input names; a paper size from the table also sets
// its width and length, a width or length of its own makes a custom paper.
void merge(DEVMODEW& dm, const DEVMODEW& in) {
    // Values out of range are passed over and leave the old setting. Print quality is not taken at
    // all, so the resolution remains that of the driver.
    DWORD f = in.dmFields;
    if ((f & DM_ORIENTATION) && (in.dmOrientation == DMORIENT_PORTRAIT || in.dmOrientation == DMORIENT_LANDSCAPE))
        dm.dmOrientation = in.dmOrientation;
    if (f & DM_PAPERSIZE) {
        // An id that is not in the table changes nothing, neither the paper nor its size.
        for (const Paper& p : papers)
            if (p.id == in.dmPaperSize) {
                dm.dmPaperSize = p.id;
                dm.dmPaperWidth = SHORT(p.width);
                dm.dmPaperLength = SHORT(p.length);
            }
        if (in.dmPaperSize == DMPAPER_USER) dm.dmPaperSize = DMPAPER_USER;
    }
    if ((f & DM_PAPERWIDTH) && in.dmPaperWidth > 0) {
        dm.dmPaperWidth = in.dmPaperWidth;
        // A width alone turns the paper into a custom one: 1000 on an A4 mode gives 1000 by 2970
        // with DMPAPER_USER. If the input also names another paper size, that id stays and only
        // the width is replaced.
        if (!(f & DM_PAPERSIZE) || in.dmPaperSize == DMPAPER_USER) dm.dmPaperSize = DMPAPER_USER;
    }
    if ((f & DM_PAPERLENGTH) && in.dmPaperLength > 0) {
        dm.dmPaperLength = in.dmPaperLength;
        if (!(f & DM_PAPERSIZE) || in.dmPaperSize == DMPAPER_USER) dm.dmPaperSize = DMPAPER_USER;
    }
    if ((f & DM_SCALE) && in.dmScale > 0) dm.dmScale = in.dmScale;
    // The limit is the one that DeviceCapabilitiesW reports for DC_COPIES and the properties
    // dialog applies.
    if ((f & DM_COPIES) && in.dmCopies > 0) dm.dmCopies = std::min<SHORT>(in.dmCopies, 999);
    if (f & DM_DEFAULTSOURCE) dm.dmDefaultSource = in.dmDefaultSource;
    if (f & DM_COLOR) dm.dmColor = in.dmColor;
    if (f & DM_DUPLEX) dm.dmDuplex = in.dmDuplex;
    if (f & DM_COLLATE) dm.dmCollate = in.dmCollate;
}

// The state behind an open printer handle. The mode is what DocumentPropertiesW last settled for
// it, and a raw job gathers its bytes here until EndDocPrinter.
struct Handle {
    Printer printer;
    DEVMODEW mode;
    // A raw job while it is open: its name, its target file and its bytes.
    bool rawJob = false;
    std::u16string rawName, rawTarget;
    std::string rawBytes;
};

// Null until pfSetRawDistiller is called, and raw jobs for a PDF printer fail as long as it is.
PFRawDistiller& rawDistiller() {
    static PFRawDistiller distiller = nullptr;
    return distiller;
}

std::map<HANDLE, Handle>& handles() {
    static std::map<HANDLE, Handle> h;
    return h;
}

// The state of one printer DC, from its creation until pfPrinterDCGone. The surface streams into
// `output` through a plain pointer, so the surface must be closed before `output` is reset or
// replaced.
struct Job {
    Printer printer;
    DEVMODEW mode{};
    bool information = false;
    ABORTPROC abort = nullptr;
    bool inDoc = false, inPage = false;
    // The page number counts from 1 within a document, and is 0 before its first page.
    int page = 0, jobId = 0;
    std::u16string docName;
    // The file a printer of PDF or PostScript writes: the new bytes beside the
    // target until the document ends whole.
    std::shared_ptr<PFFileReplacement> output;
    cairo_surface_t* surface = nullptr;
    std::vector<std::string> pages;
};

std::map<HDC, Job>& jobs() {
    static std::map<HDC, Job> j;
    return j;
}

// Null for a DC that is not a printer's. The pointer lasts until the DC's entry is erased, so it
// must be fetched again after calling code that could delete the DC.
Job* jobOf(HDC hdc) {
    auto it = jobs().find(hdc);
    return it == jobs().end() ? nullptr : &it->second;
}

// The failures waiting to happen. StartDocW and EndPage each clear their own once it has struck.
PFPrinterFailures& failures() {
    static PFPrinterFailures f;
    return f;
}

std::vector<PFPrintedDocument>& printed() {
    static std::vector<PFPrintedDocument> d;
    return d;
}

// The sizes are of the whole sheet. The offsets are the unprintable margin, which the functions
// using them count on both sides.
struct Page {
    int dpi;
    int physicalWidth, physicalHeight;   // device units
    int offsetX, offsetY;
};

// The page of a device mode: the paper turned for landscape, an unprintable
// margin of a quarter inch on every side.
Page pageOf(const Job& job) {
    Page p;
    p.dpi = job.printer.driver->dpi;
    // The floor of 10, one millimetre, keeps the sheet from having no size at all.
    int w = std::max<int>(job.mode.dmPaperWidth, 10), h = std::max<int>(job.mode.dmPaperLength, 10);
    if (job.mode.dmOrientation == DMORIENT_LANDSCAPE) std::swap(w, h);
    // 254 tenths of a millimetre make an inch. A4 at 600 dpi gives 2100 * 600 / 254 = 4960 by 7015
    // units, rounded down, with offsets of 150.
    p.physicalWidth = int(int64_t(w) * p.dpi / 254);
    p.physicalHeight = int(int64_t(h) * p.dpi / 254);
    p.offsetX = p.offsetY = p.dpi / 4;
    return p;
}

// Raw jobs and DC documents draw from the same counter. It starts at 1, so an id is not mistaken
// for the 0 with which StartDocPrinterW reports failure.
int nextJobId() {
    static int id = 0;
    return ++id;
}

void closeSurface(Job& job) {
    if (!job.surface) return;
    // Finishing pushes the remaining bytes through writeOutput, so the job's output must still
    // exist here. The null afterwards makes a second call harmless.
    cairo_surface_finish(job.surface);
    cairo_surface_destroy(job.surface);
    job.surface = nullptr;
}

// Cairo's stream of the document into the new file.
cairo_status_t writeOutput(void* closure, const unsigned char* data, unsigned int length) {
    auto* output = static_cast<PFFileReplacement*>(closure);
    // A short write is reported to cairo, which puts the surface in an error state. EndDoc looks
    // at that state before it commits the file.
    return output->Write(data, length) == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// Ends the document without keeping anything: the new file goes, the target stays.
void dropDocument(Job& job) {
    // The surface goes first because finishing it still writes to the output.
    closeSurface(job);
    job.output.reset();
    // A recording printer notes the abandoned document with the pages ended so far and the aborted
    // mark. The inDoc test matters because pfPrinterDCGone calls this for idle DCs too.
    if (job.inDoc && job.printer.driver->output == Output::None)
        printed().push_back(PFPrintedDocument{job.printer.name, job.docName, job.pages, true, job.mode});
    job.inDoc = job.inPage = false;
    job.pages.clear();
}

// The properties dialog of the drivers: orientation and copies.
enum : int { idPortrait = 1001, idLandscape = 1002, idCopies = 1003 };

// Works directly on the device mode whose address came with WM_INITDIALOG. Nothing is written to
// it until OK, so Cancel leaves it as it was.
LONG_PTR propertiesProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* dm = reinterpret_cast<DEVMODEW*>(lParam);
        SetWindowLongPtrW(dlg, DWLP_USER, lParam);
        // The radio buttons need neighbouring ids, since the call unchecks the whole range from
        // the first to the last.
        CheckRadioButton(dlg, idPortrait, idLandscape, dm->dmOrientation == DMORIENT_LANDSCAPE ? idLandscape : idPortrait);
        SetDlgItemInt(dlg, idCopies, UINT(dm->dmCopies), FALSE);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    int id = LOWORD(wParam);
    if (id == IDOK) {
        auto* dm = reinterpret_cast<DEVMODEW*>(GetWindowLongPtrW(dlg, DWLP_USER));
        dm->dmOrientation = IsDlgButtonChecked(dlg, idLandscape) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        BOOL ok = FALSE;
        UINT copies = GetDlgItemInt(dlg, idCopies, &ok, FALSE);
        // An empty field, an unreadable one or a 0 keeps the old number of copies; 5000 becomes
        // 999.
        if (ok && copies >= 1) dm->dmCopies = SHORT(std::min(copies, 999u));
        EndDialog(dlg, IDOK);
        return TRUE;
    }
    if (id == IDCANCEL) {
        EndDialog(dlg, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

// Returns the id that closed the dialog, or a negative value when it could not run. The device
// mode is passed by address and must outlive the call.
INT_PTR runProperties(HWND owner, const Printer& p, DEVMODEW* dm) {
    PFDialogTemplate t;
    t.caption = p.name + u" Properties";
    t.cx = 180;
    t.cy = 90;
    t.items = {
        {u"button", u"Orientation", -1, BS_GROUPBOX, 0, 6, 4, 100, 44},
        {u"button", u"&Portrait", idPortrait, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0, 12, 16, 80, 10},
        {u"button", u"&Landscape", idLandscape, BS_AUTORADIOBUTTON, 0, 12, 30, 80, 10},
        {u"STATIC", u"&Copies:", -1, SS_LEFT, 0, 112, 16, 30, 10},
        {u"edit", u"", idCopies, WS_TABSTOP | WS_GROUP | WS_BORDER | ES_NUMBER, 0, 144, 14, 30, 12},
        {u"button", u"OK", IDOK, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0, 68, 68, 50, 14},
        {u"button", u"Cancel", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 0, 124, 68, 50, 14},
    };
    return DialogBoxIndirectParamW(t, owner, propertiesProc, reinterpret_cast<LPARAM>(dm));
}

// The DRAWPATTERNRECT escape: a rectangle at a device position filled black
// (style 0), white (1) or in a grey of wPattern percent (2), journalled as
// "DrawPatternRect(left,top,right,bottom style,pattern)" in the page's
// logical coordinates so that the replay puts it where the device said.
// False for an unknown style or a negative size.
bool drawPatternRect(HDC hdc, const PRECT_STRUCT& pr) {
    pf::DC* dc = pf::findDC(hdc);
    if (!dc || pr.wStyle > 2 || pr.ptSize.x < 0 || pr.ptSize.y < 0) return false;
    // The percentage is the share of black: 25 gives 255 - 63 = 192, a light grey, and anything
    // over 100 counts as full black.
    int grey = pr.wStyle == 1 ? 255 : pr.wStyle == 2 ? 255 - 255 * std::min<int>(pr.wPattern, 100) / 100 : 0;
    POINT o = dc->st.viewportOrg;
    // The replay adds the viewport origin again, so it is taken off here. A device x of 500 under
    // an origin of 150 is journalled as 350.
    RECT rc{pr.ptPosition.x - o.x, pr.ptPosition.y - o.y, pr.ptPosition.x + pr.ptSize.x - o.x,
            pr.ptPosition.y + pr.ptSize.y - o.y};
    HBRUSH brush = CreateSolidBrush(RGB(grey, grey, grey));
    pf::journalCall(
        dc, "DrawPatternRect",
        [&] { return pf::journalRect(rc) + " " + std::to_string(pr.wStyle) + "," + std::to_string(pr.wPattern); },
        pf::findObject(brush, pf::GdiKind::Brush));
    // The brush may go only now, as the journal call above was handed the object behind it.
    DeleteObject(brush);
    return true;
}

} // namespace

BOOL OpenPrinterW(const char16_t* name, HANDLE* printer, const void*) {
    if (!printer) return FALSE;
    *printer = nullptr;
    std::optional<Printer> p = lookup(name);
    if (!p) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return FALSE;
    }
    // Handles are running numbers, not addresses, and are never reused, so a closed handle is not
    // confused with a newer one.
    static uintptr_t next = 0x7000;
    HANDLE h = reinterpret_cast<HANDLE>(next++);
    Handle& handle = handles()[h];
    handle.printer = *p;
    handle.mode = defaultMode(*p);
    *printer = h;
    return TRUE;
}

// A raw job still open goes with the handle, and its bytes are not written anywhere.
BOOL ClosePrinter(HANDLE printer) { return handles().erase(printer) ? TRUE : FALSE; }

void pfSetRawDistiller(PFRawDistiller distiller) { rawDistiller() = distiller; }

DWORD StartDocPrinterW(HANDLE printer, DWORD level, const DOC_INFO_1W* info) {
    auto it = handles().find(printer);
    // The data type must be exactly "RAW", in capitals, and a handle takes one raw job at a time.
    if (it == handles().end() || level != 1 || !info || !info->pDatatype ||
        std::u16string_view(info->pDatatype) != u"RAW" || it->second.rawJob) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Handle& h = it->second;
    std::u16string target;
    if (h.printer.driver->output != Output::None) {
        // A file named by the caller goes before the printer's port. A recording printer needs
        // neither and skips this block.
        target = info->pOutputFile && *info->pOutputFile ? info->pOutputFile : h.printer.port;
        if (target.empty() || target.back() == u':') {   // a port such as "FILE:" names no file
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
    }
    // The handle is changed only after all checks have passed, so a refused start leaves it ready
    // for another.
    h.rawJob = true;
    h.rawName = info->pDocName ? info->pDocName : u"";
    h.rawTarget = target;
    h.rawBytes.clear();
    return DWORD(nextJobId());
}

BOOL WritePrinter(HANDLE printer, const void* data, DWORD count, DWORD* written) {
    // Set before the checks so that a failed call reports no bytes written.
    if (written) *written = 0;
    auto it = handles().find(printer);
    // A null pointer is accepted as long as the count is 0.
    if (it == handles().end() || !it->second.rawJob || (count && !data)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The length is passed along, so zero bytes inside the data are kept.
    it->second.rawBytes.append(static_cast<const char*>(data), count);
    if (written) *written = count;
    return TRUE;
}

BOOL EndDocPrinter(HANDLE printer) {
    auto it = handles().find(printer);
    if (it == handles().end() || !it->second.rawJob) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Handle& h = it->second;
    // The job ends before its bytes are delivered. If delivery fails the bytes are lost, but the
    // handle can start a new job.
    h.rawJob = false;
    const std::string bytes = std::move(h.rawBytes);
    // A string that was moved from has no promised content, hence the explicit clear.
    h.rawBytes.clear();
    switch (h.printer.driver->output) {
    case Output::None: {
        PFPrintedDocument document;
        document.printer = h.printer.name;
        document.name = h.rawName;
        // The record holds the number of bytes in place of page contents: a job of 12 bytes is
        // listed as "RAW 12".
        document.pages.push_back("RAW " + std::to_string(bytes.size()));
        document.mode = h.mode;
        printed().push_back(document);
        return TRUE;
    }
    case Output::Ps:
        // The bytes are sent in one piece, and a refusal by the sink makes the whole call fail.
        return pfReplaceFile(pfUtf8(h.rawTarget), [&](const PFByteSink& sink) {
                   return sink(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
               })
                   ? TRUE
                   : FALSE;
    case Output::Pdf:
        // PostScript bytes cannot be stored as a PDF directly, so the distiller set from outside
        // must convert them. It gets the target path and writes the file itself.
        return rawDistiller() && rawDistiller()(bytes, pfUtf8(h.rawTarget)) ? TRUE : FALSE;
    }
    return FALSE;
}

HANDLE AddPrinterW(const char16_t*, DWORD level, const PRINTER_INFO_2W* info) {
    if (level != 2 || !info || !info->pPrinterName || !*info->pPrinterName || !info->pDriverName ||
        !info->pPortName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!driverNamed(info->pDriverName)) {
        SetLastError(ERROR_UNKNOWN_PRINTER_DRIVER);
        return nullptr;
    }
    if (lookup(info->pPrinterName)) {
        SetLastError(ERROR_PRINTER_ALREADY_EXISTS);
        return nullptr;
    }
    // As the system does, the printer is listed in the profile's "devices" section.
    const std::u16string entry = std::u16string(info->pDriverName) + u"," + info->pPortName;
    // The form is the one lookup splits at the first comma, driver before port.
    WriteProfileStringW(u"devices", info->pPrinterName, entry.c_str());
    HANDLE printer = nullptr;
    // Opening the printer reads the new entry back, so the result stays null if it cannot be found
    // there.
    OpenPrinterW(info->pPrinterName, &printer, nullptr);
    return printer;
}

LONG DocumentPropertiesW(HWND owner, HANDLE printer, const char16_t* device, DEVMODEW* out, const DEVMODEW* in,
                         DWORD mode) {
    std::optional<Printer> p;
    DEVMODEW current{};
    // An open handle brings its own current mode. Otherwise the printer is looked up by device
    // name and starts from the defaults.
    if (auto it = handles().find(printer); it != handles().end()) {
        p = it->second.printer;
        current = it->second.mode;
    } else if ((p = lookup(device))) {
        current = defaultMode(*p);
    }
    if (!p) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return -1;
    }
    // Mode 0 only asks for the size of the structure, but the printer must be known even for that.
    if (mode == 0) return LONG(sizeof(DEVMODEW));
    // The caller's settings go in before the dialog, so the user sees them and has the last word.
    if ((mode & DM_IN_BUFFER) && in) merge(current, *in);
    if (mode & DM_IN_PROMPT) {
        INT_PTR r = runProperties(owner, *p, &current);
        if (r < 0) return -1;
        // Cancelling returns before the output buffer or the handle's mode is touched.
        if (r != IDOK) return IDCANCEL;
    }
    if ((mode & DM_OUT_BUFFER) && out) *out = current;
    // The handle is searched again because the dialog runs a message loop in which it may have
    // been closed.
    if (auto it = handles().find(printer); it != handles().end()) it->second.mode = current;
    return IDOK;
}

int DeviceCapabilitiesW(const char16_t* device, const char16_t*, WORD capability, char16_t* output, const DEVMODEW*) {
    if (!lookup(device)) return -1;
    switch (capability) {
    case DC_COPIES: return 999;
    case DC_PAPERS: {
        // The buffer is filled with 16-bit ids, not text, and must have room for all of them.
        // Calling with null first gives the number needed, which is 5.
        if (output) {
            auto* ids = reinterpret_cast<WORD*>(output);
            for (const Paper& p : papers) *ids++ = WORD(p.id);
        }
        return int(std::size(papers));
    }
    default: return -1;
    }
}

HDC pfCreatePrinterDC(const char16_t* device, const void* devmode, bool information) {
    std::optional<Printer> p = lookup(device);
    if (!p) return nullptr;
    // The DC records drawing calls in a journal. What makes it a printer is the entry in jobs()
    // under its handle, which the other functions here look for.
    HDC hdc = pfCreateJournalDC();
    if (!hdc) return nullptr;
    Job job;
    job.printer = *p;
    job.mode = defaultMode(*p);
    if (devmode) merge(job.mode, *static_cast<const DEVMODEW*>(devmode));
    // An information DC answers questions about the device, but StartDocW refuses it.
    job.information = information;
    jobs()[hdc] = std::move(job);
    return hdc;
}

// False means that the DC is not a printer's or that the index is not answered here; `value` is
// then left alone.
bool pfPrinterDeviceCaps(HDC hdc, int index, int* value) {
    Job* job = jobOf(hdc);
    if (!job) return false;
    Page p = pageOf(*job);
    // The margin comes off on both sides: A4 at 600 dpi leaves 4960 - 300 = 4660 by 7015 - 300 =
    // 6715 units.
    int printableW = p.physicalWidth - 2 * p.offsetX, printableH = p.physicalHeight - 2 * p.offsetY;
    switch (index) {
    case TECHNOLOGY: *value = DT_RASPRINTER; break;
    case HORZRES: *value = printableW; break;
    case VERTRES: *value = printableH; break;
    // Units to whole millimetres, rounded down: 4660 * 254 / 6000 gives 197.
    case HORZSIZE: *value = int(int64_t(printableW) * 254 / (p.dpi * 10)); break;
    case VERTSIZE: *value = int(int64_t(printableH) * 254 / (p.dpi * 10)); break;
    case LOGPIXELSX: case LOGPIXELSY: *value = p.dpi; break;
    case PHYSICALWIDTH: *value = p.physicalWidth; break;
    case PHYSICALHEIGHT: *value = p.physicalHeight; break;
    case PHYSICALOFFSETX: *value = p.offsetX; break;
    case PHYSICALOFFSETY: *value = p.offsetY; break;
    case BITSPIXEL: *value = 24; break;
    case PLANES: *value = 1; break;
    // By the Win32 convention -1 stands for a device with more colours than a colour table holds.
    case NUMCOLORS: *value = -1; break;
    case RASTERCAPS: *value = RC_BITBLT | RC_STRETCHBLT; break;
    default: return false;
    }
    return true;
}

void pfPrinterDCGone(HDC hdc) {
    Job* job = jobOf(hdc);
    if (!job) return;
    // A document still open is dropped, not finished, so its target file stays as it was.
    dropDocument(*job);
    jobs().erase(hdc);
}

HDC ResetDCW(HDC hdc, const DEVMODEW* devmode) {
    Job* job = jobOf(hdc);
    // Refused inside a page because the sheet size is given to the surface in StartPage. A change
    // between pages takes effect on the next one.
    if (!job || job->inPage) return nullptr;
    if (devmode) merge(job->mode, *devmode);
    return hdc;
}

int SetAbortProc(HDC hdc, ABORTPROC proc) {
    Job* job = jobOf(hdc);
    if (!job) return SP_ERROR;
    job->abort = proc;
    return 1;
}

int StartDocW(HDC hdc, const DOCINFOW* info) {
    Job* job = jobOf(hdc);
    // Documents do not nest: a second start before EndDoc or AbortDoc is an error and leaves the
    // first one running.
    if (!job || job->information || job->inDoc || !info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return SP_ERROR;
    }
    if (failures().startDoc) {
        // Cleared before returning, so one injected failure spoils one start and the next goes
        // through.
        failures().startDoc = false;
        SetLastError(ERROR_INVALID_PARAMETER);
        return SP_ERROR;
    }
    job->docName = info->lpszDocName ? info->lpszDocName : u"";
    job->pages.clear();
    job->page = 0;
    if (job->printer.driver->output != Output::None) {
        std::u16string target = info->lpszOutput && *info->lpszOutput ? info->lpszOutput : job->printer.port;
        if (target.empty() || target.back() == u':') {   // a port such as "FILE:" names no file
            SetLastError(ERROR_INVALID_PARAMETER);
            return SP_ERROR;
        }
        job->output = std::make_shared<PFFileReplacement>();
        // The target is opened before the surface is made, so an unusable path is reported here
        // and not at the end of the document.
        if (!job->output->Begin(pfUtf8(target))) {
            job->output.reset();
            SetLastError(ERROR_INVALID_PARAMETER);
            return SP_ERROR;
        }
        Page p = pageOf(*job);
        // Cairo measures these surfaces in points, 72 to the inch. A4 at 600 dpi becomes 595.2 by
        // 841.8.
        double w = p.physicalWidth * 72.0 / p.dpi, h = p.physicalHeight * 72.0 / p.dpi;
        job->surface = job->printer.driver->output == Output::Pdf
                           ? cairo_pdf_surface_create_for_stream(writeOutput, job->output.get(), w, h)
                           : cairo_ps_surface_create_for_stream(writeOutput, job->output.get(), w, h);
        // Cairo hands back a surface in an error state, not null, so the status has to be asked.
        // The surface is closed before the output it writes to.
        if (cairo_surface_status(job->surface) != CAIRO_STATUS_SUCCESS) {
            closeSurface(*job);
            job->output.reset();
            SetLastError(ERROR_INVALID_PARAMETER);
            return SP_ERROR;
        }
    }
    // Set last, so that none of the failures above leaves a document open.
    job->inDoc = true;
    job->jobId = nextJobId();
    return job->jobId;
}

int StartPage(HDC hdc) {
    Job* job = jobOf(hdc);
    if (!job || !job->inDoc || job->inPage) return SP_ERROR;
    job->inPage = true;
    job->page++;
    // Calls drawn on the DC before the page began are thrown away and do not appear on it.
    pfClearJournal(hdc);
    if (job->surface) {
        Page p = pageOf(*job);
        double w = p.physicalWidth * 72.0 / p.dpi, h = p.physicalHeight * 72.0 / p.dpi;
        // Cairo wants the size before anything is drawn on the page. It is set again for each page
        // because ResetDCW may have changed the paper.
        if (job->printer.driver->output == Output::Pdf) cairo_pdf_surface_set_size(job->surface, w, h);
        else cairo_ps_surface_set_size(job->surface, w, h);
    }
    return 1;
}

int EndPage(HDC hdc) {
    Job* job = jobOf(hdc);
    if (!job || !job->inPage) return SP_ERROR;
    // The page is over even if a step below fails, so the caller may start another or end the
    // document.
    job->inPage = false;
    // The failure names a page number. Pages count from 1, so 0 never matches and serves as
    // "none". The failing page is neither drawn nor recorded.
    if (failures().endPage == job->page) {
        failures().endPage = 0;
        return SP_ERROR;
    }
    if (job->surface) {
        Page p = pageOf(*job);
        cairo_t* cr = cairo_create(job->surface);
        cairo_scale(cr, 72.0 / p.dpi, 72.0 / p.dpi);
        // After the scaling the shift is in device units: 150 at 600 dpi moves by 18 points.
        // Drawing at 0, 0 thus lands at the corner of the printable area.
        cairo_translate(cr, p.offsetX, p.offsetY);
        pfReplayJournal(cr, pfJournal(hdc));
        cairo_show_page(cr);
        cairo_destroy(cr);
    } else {
        // Without a surface the page is kept as the text of its journalled calls.
        job->pages.push_back(pfJournalCalls(hdc));
    }
    pfClearJournal(hdc);
    // The abort procedure is asked once for each page, after the page has been delivered. Zero
    // means stop, and the whole document is dropped.
    if (job->abort && !job->abort(hdc, 0)) {
        // The procedure is the caller's code and may have deleted the DC, so the job is looked up
        // again before use.
        if ((job = jobOf(hdc))) dropDocument(*job);
        return SP_APPABORT;
    }
    return 1;
}

int EndDoc(HDC hdc) {
    Job* job = jobOf(hdc);
    if (!job || !job->inDoc) return SP_ERROR;
    // A page left open is ended first. Both an error and an abort come back as 0 or less and stop
    // the document from being completed here.
    if (job->inPage && EndPage(hdc) <= 0) return SP_ERROR;
    // The abort procedure run by EndPage may have ended the document or removed the DC.
    if (!(job = jobOf(hdc)) || !job->inDoc) return SP_ERROR;
    if (job->surface) {
        // Cairo writes the closing part of the file only on finishing, so write errors may first
        // show here. The status must be read after this call and before the surface is released.
        cairo_surface_finish(job->surface);
        bool ok = cairo_surface_status(job->surface) == CAIRO_STATUS_SUCCESS;
        closeSurface(*job);
        // Only a document written without error replaces the target. Otherwise the new file is
        // discarded and the old target stays.
        if (!ok || !job->output->Commit()) {
            dropDocument(*job);
            return SP_ERROR;
        }
        job->output.reset();
    } else {
        // The false marks a document that was completed, where dropDocument records true.
        printed().push_back(PFPrintedDocument{job->printer.name, job->docName, job->pages, false, job->mode});
    }
    job->inDoc = false;
    job->pages.clear();
    return 1;
}

int AbortDoc(HDC hdc) {
    Job* job = jobOf(hdc);
    if (!job || !job->inDoc) return SP_ERROR;
    // The drop also ends an open page, whose drawing is not among the recorded pages.
    dropDocument(*job);
    return 1;
}

int Escape(HDC hdc, int escape, int inSize, const void* in, void*) {
    Job* job = jobOf(hdc);
    if (!job) return 0;
    switch (escape) {
    case QUERYESCSUPPORT: {
        if (!in || inSize < int(sizeof(int))) return 0;
        int asked = *static_cast<const int*>(in);
        if (asked == QUERYESCSUPPORT) return 1;
        // Support for the pattern rectangle depends on the driver's row in the table; other
        // escapes are answered with 0.
        return asked == DRAWPATTERNRECT && job->printer.driver->patternRect ? 1 : 0;
    }
    case DRAWPATTERNRECT: {
        // The size is checked before the input is read as a structure, so a short buffer gives 0.
        if (!job->printer.driver->patternRect || !in || inSize < int(sizeof(PRECT_STRUCT))) return 0;
        return drawPatternRect(hdc, *static_cast<const PRECT_STRUCT*>(in)) ? 1 : 0;
    }
    default: return 0;
    }
}

// Replaces the whole set, so failures injected earlier that have not struck yet are forgotten.
void pfInjectPrinterFailures(PFPrinterFailures f) { failures() = f; }

// The reference is to the live list: it grows with later documents and is emptied by
// pfClearPrintedDocuments, so a caller that needs a lasting record has to copy it.
const std::vector<PFPrintedDocument>& pfPrintedDocuments() { return printed(); }

void pfClearPrintedDocuments() { printed().clear(); }
