/*
 * Printers of the platform layer. The printers are the entries of the
 * "devices" section of the system profile (profile.h), "Name=driver,port".
 * Drivers: "pdf" writes a PDF file, "ps" a PostScript file (one page per
 * StartPage .. EndPage, the file named by DOCINFO's output or else the port),
 * "record" keeps each page's drawing journal for tests, and "record300" does
 * the same at 300 dots per inch (the others print at 600).
 *
 * A printer DC draws through the same DC front end as the screen, in device
 * units; it keeps a journal of each page, which the file drivers play onto
 * their cairo surface at EndPage. A document is written through the whole-file
 * replacement (file_replace.h) and takes the target's place at EndDoc, so AbortDoc
 * (or a failure) leaves neither a partial file nor a damaged earlier one.
 *
 * Escape answers QUERYESCSUPPORT for itself and for DRAWPATTERNRECT, which
 * every driver draws: the rectangle is journalled as "DrawPatternRect" and
 * printed as a filled rectangle.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/win32_types.h"

enum : int { CCHDEVICENAME = 32, CCHFORMNAME = 32 };
constexpr DWORD ERROR_INVALID_PRINTER_NAME = 1801;
constexpr DWORD ERROR_UNKNOWN_PRINTER_DRIVER = 1797;
constexpr DWORD ERROR_PRINTER_ALREADY_EXISTS = 1802;

struct DEVMODEW {
    char16_t dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion, dmDriverVersion, dmSize, dmDriverExtra;
    DWORD dmFields;
    SHORT dmOrientation, dmPaperSize, dmPaperLength, dmPaperWidth, dmScale, dmCopies, dmDefaultSource,
        dmPrintQuality;
    SHORT dmColor, dmDuplex, dmYResolution, dmTTOption, dmCollate;
    char16_t dmFormName[CCHFORMNAME];
    WORD dmLogPixels;
    DWORD dmBitsPerPel, dmPelsWidth, dmPelsHeight, dmNup, dmDisplayFrequency, dmICMMethod, dmICMIntent,
        dmMediaType, dmDitherType, dmReserved1, dmReserved2, dmPanningWidth, dmPanningHeight;
};

constexpr DWORD DM_ORIENTATION = 0x1, DM_PAPERSIZE = 0x2, DM_PAPERLENGTH = 0x4, DM_PAPERWIDTH = 0x8,
                DM_SCALE = 0x10, DM_COPIES = 0x100, DM_DEFAULTSOURCE = 0x200, DM_PRINTQUALITY = 0x400,
                DM_COLOR = 0x800, DM_DUPLEX = 0x1000, DM_YRESOLUTION = 0x2000, DM_COLLATE = 0x8000;
enum : SHORT { DMORIENT_PORTRAIT = 1, DMORIENT_LANDSCAPE = 2 };
enum : SHORT {
    DMPAPER_LETTER = 1, DMPAPER_LEGAL = 5, DMPAPER_A3 = 8, DMPAPER_A4 = 9, DMPAPER_A5 = 11, DMPAPER_USER = 256,
};
enum : SHORT { DMCOLOR_MONOCHROME = 1, DMCOLOR_COLOR = 2 };
enum : SHORT { DMDUP_SIMPLEX = 1, DMDUP_VERTICAL = 2, DMDUP_HORIZONTAL = 3 };
// DocumentPropertiesW modes.
constexpr DWORD DM_OUT_BUFFER = 2, DM_IN_PROMPT = 4, DM_IN_BUFFER = 8;
// DeviceCapabilitiesW capabilities.
enum : WORD { DC_PAPERS = 2, DC_COPIES = 18 };

struct DOCINFOW {
    int cbSize;
    const char16_t* lpszDocName;
    const char16_t* lpszOutput;
    const char16_t* lpszDatatype;
    DWORD fwType;
};
using ABORTPROC = BOOL (*)(HDC, int);
enum : int { SP_ERROR = -1, SP_APPABORT = -2, SP_USERABORT = -3, SP_OUTOFDISK = -4 };
enum : int { QUERYESCSUPPORT = 8, DRAWPATTERNRECT = 25 };
struct PRECT_STRUCT {
    POINT ptPosition, ptSize;
    WORD wStyle, wPattern;   // style 0 black, 1 white, 2 grey (wPattern percent)
};

// A printer handle names a printer of the profile. Unknown names fail.
BOOL OpenPrinterW(const char16_t* name, HANDLE* printer, const void* defaults);
BOOL ClosePrinter(HANDLE printer);
// The fields of a printer to add that this layer reads.
struct PRINTER_INFO_2W {
    const char16_t* pPrinterName;
    const char16_t* pPortName;
    const char16_t* pDriverName;     // one of this layer's drivers: "pdf", "ps", "record", "record300"
    const char16_t* pPrintProcessor;
};
// Adds a printer for the rest of the process (level 2 only), listed in the profile's
// "devices" section (WriteProfileStringW); answers an open handle of it, or null (ERROR_PRINTER_ALREADY_EXISTS,
// ERROR_UNKNOWN_PRINTER_DRIVER, ERROR_INVALID_PARAMETER).
HANDLE AddPrinterW(const char16_t* server, DWORD level, const PRINTER_INFO_2W* info);
// Mode 0 answers the size of the device mode. Otherwise the printer's settings
// (merged with `in` under DM_IN_BUFFER, shown in the driver's dialog under
// DM_IN_PROMPT) are written to `out` under DM_OUT_BUFFER. Answers IDOK, IDCANCEL
// when the dialog was cancelled, or a negative number on failure (an unknown
// printer, a dialog no one drives).
LONG DocumentPropertiesW(HWND owner, HANDLE printer, const char16_t* device, DEVMODEW* out, const DEVMODEW* in,
                         DWORD mode);
// DC_COPIES: the most copies the driver makes; -1 for an unknown printer or capability.
int DeviceCapabilitiesW(const char16_t* device, const char16_t* port, WORD capability, char16_t* output,
                        const DEVMODEW* devmode);

// Raw jobs: bytes handed to a printer as they stand (data type "RAW", level 1).
// At EndDocPrinter the "ps" driver writes them into its file (the document's
// output file, or else the port), "pdf" has the distiller placed by
// pfSetRawDistiller turn them into its PDF file, and the "record" drivers keep a
// document whose one page is the line "RAW BYTES" with the byte count. A file
// takes the target's place whole, or the old one stays.
struct DOC_INFO_1W {
    const char16_t* pDocName;
    const char16_t* pOutputFile;
    const char16_t* pDatatype;
};
// A job id > 0, or 0 (another level or data type, a job already open, a port that
// names no file, an unknown handle).
DWORD StartDocPrinterW(HANDLE printer, DWORD level, const DOC_INFO_1W* info);
BOOL WritePrinter(HANDLE printer, const void* data, DWORD count, DWORD* written);
// FALSE when the job's output could not be made (the old file then stays).
BOOL EndDocPrinter(HANDLE printer);
// PostScript bytes to a PDF file; true when the file was made whole.
using PFRawDistiller = bool (*)(const std::string& postScript, const std::string& pdfPath);
void pfSetRawDistiller(PFRawDistiller distiller);

// Internal to the layer: CreateDCW and CreateICW make a printer DC when the
// device names a printer (null otherwise); GetDeviceCaps asks the printer.
HDC pfCreatePrinterDC(const char16_t* device, const void* devmode, bool information);
bool pfPrinterDeviceCaps(HDC hdc, int index, int* value);
void pfPrinterDCGone(HDC hdc);

HDC ResetDCW(HDC hdc, const DEVMODEW* devmode);
int StartDocW(HDC hdc, const DOCINFOW* info);   // answers a job id > 0, or SP_ERROR
int StartPage(HDC hdc);
// Calls the abort procedure; answers > 0, SP_APPABORT when it stops the job, SP_ERROR on failure.
int EndPage(HDC hdc);
int EndDoc(HDC hdc);
int AbortDoc(HDC hdc);
int SetAbortProc(HDC hdc, ABORTPROC proc);
int Escape(HDC hdc, int escape, int inSize, const void* in, void* out);

// Tests: failures to inject into the next jobs (StartDoc fails; EndPage of
// the page with that number, from 1, answers SP_ERROR; 0 for none).
struct PFPrinterFailures {
    bool startDoc = false;
    int endPage = 0;
};
void pfInjectPrinterFailures(PFPrinterFailures failures);

// What the "record" drivers kept: per finished document its name, the
// journal calls of each page (one line per call, see journal.h) and the device
// mode it printed with.
struct PFPrintedDocument {
    std::u16string printer, name;
    std::vector<std::string> pages;
    bool aborted = false;
    DEVMODEW mode{};
};
const std::vector<PFPrintedDocument>& pfPrintedDocuments();
void pfClearPrintedDocuments();
