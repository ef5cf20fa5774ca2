/*
 * The table of the host program's actions, searched by name, in name order, and the
 * usage made from it. It lists only actions the engine can already serve; each action
 * lives in the file of its family (rows, acceptance, definition requests, database,
 * ordering, update, libraries, report files).
 */
#include "host/program/actions.h"

#include <algorithm>

#include "host/program/accept_actions.h"
#include "host/program/accessible_actions.h"
#include "host/program/answer_action.h"
#include "host/program/blob_actions.h"
#include "host/program/change_actions.h"
#include "host/program/crosstab_action.h"
#include "host/program/db_actions.h"
#include "host/program/input_actions.h"
#include "host/program/generate_action.h"
#include "host/program/graph_actions.h"
#include "host/program/graph_call_actions.h"
#include "host/program/html_action.h"
#include "host/program/ink_actions.h"
#include "host/program/js_file_action.h"
#include "host/program/library_actions.h"
#include "host/program/ole_actions.h"
#include "host/program/order_actions.h"
#include "host/program/png_action.h"
#include "host/program/preview_png_action.h"
#include "host/program/print_action.h"
#include "host/program/report_file_actions.h"
#include "host/program/request_actions.h"
#include "host/program/result_set_actions.h"
#include "host/program/row_actions.h"
#include "host/program/save_rows_actions.h"
#include "host/program/update_actions.h"
#include "host/program/window_action.h"
#include "host/program/ws_connect_action.h"

namespace tabulaform {
namespace {

// In alphabetical order, as --help lists them.
const ActionEntry kActions[] = {
    {"--accept", 3, 3, acceptAction, "ROW COLUMN TEXT", "accepts TEXT into the item as if typed there"},
    {"--accessible", 0, 0, accessibleAction, "",
     "prints the control's accessible objects, one a line: id, role, name, value, state, left, top, width, height, "
     "default action (after --window)",
     true},
    {"--accessible-do", 1, 1, accessibleDoAction, "ID", "runs the default action of accessible child ID (after --window)",
     true},
    {"--answer", 1, 1, answerAction, "TEXT",
     "queues the answer of the next message box or dialog (button, or FIELD=VALUE;... [BUTTON])"},
    {"--blob-data", 3, 3, blobDataAction, "ROW COLUMN FILE",
     "opens the row's blob object and has its server take FILE's bytes as changed data (a line naming the server's "
     "class, then its bytes); the row is marked modified"},
    {"--blob-file", 3, 3, blobFileAction, "ROW COLUMN FILE", "writes the data of the row's blob object into FILE"},
    {"--blob-open", 2, 2, blobOpenAction, "ROW COLUMN",
     "opens the row's blob object, made from its template or class when the row has none"},
    {"--click", 2, 2, clickAction, "X Y", "clicks the left button at the client point (after --window)", true},
    {"--crosstab-dialog", 0, 0, crosstabDialogAction, "",
     "opens the Crosstab Definition dialog of a crosstab report (after --window)", true},
    {"--data", 0, 0, dataAction, "", "prints the primary rows as the column formats show them"},
    {"--db", 1, 1, dbAction, "CONN", "connects to sqlite:PATH or postgresql:CONNINFO"},
    {"--delete", 1, 1, deleteRowAction, "ROW", "deletes the row"},
    {"--describe", 1, 1, describeAction, "REQUEST", "prints the answer of the Describe request"},
    {"--filter", 1, 1, filterAction, "EXPR", "sets the filter and applies it"},
    {"--generate", 2, 0xFFFF, generateAction, "STYLE SQL [NAME:TYPE ...]",
     "generates a definition from SQL on the --db connection, prints it and makes it the report"},
    {"--get-changes", 1, 1, getChangesAction, "FILE", "writes the changed rows to FILE as a change block"},
    {"--graph-call", 2, 0xFFFF, graphCallAction, "OBJECT SLOT [ARG ...]",
     "runs slot SLOT (its name in any case, or 1 to 39) of the graph function table on the graph object OBJECT "
     "with the ARGs as its parameters after the name; prints the result, then each out value, tab-separated "
     "(- for one left unwritten)"},
    {"--graph-data", 1, 1, graphDataAction, "OBJECT",
     "prints the data of the graph object OBJECT: series, category and value, one item a line"},
    {"--graph-dialog", 2, 2, graphDialogAction, "OBJECT PAGE",
     "opens the property sheet of the graph object OBJECT's graph on PAGE (graph, series, category, values, text or "
     "text:N), answered by the next --answer; what is applied lives in the graph until the report builds it again "
     "(after --window)",
     true},
    {"--graph-hit", 3, 3, graphHitAction, "OBJECT X Y",
     "prints what the last drawing of the graph object OBJECT shows at the client point: kind, its name, series, item"},
    {"--graph-info", 1, 1, graphInfoAction, "OBJECT",
     "prints the settings of the graph object OBJECT's graph, one KEY<TAB>VALUE a line"},
    {"--graph-save-as", 3, 5, graphSaveAsAction, "OBJECT TYPE FILE [HEADINGS [ENCODING]]",
     "saves the data of the graph object OBJECT into FILE as TYPE (excel, text, csv, sylk, wks, wk1, dif, dbase2, "
     "dbase3, sql, excel5, xml, excel8, or a code) or the graph alone as a PDF (pdf); HEADINGS yes (default) or no, "
     "ENCODING ansi, utf8 (default), utf16le or utf16be; an empty FILE opens the graph's save dialog"},
    {"--html-action", 2, 2, htmlActionAction, "NAME CONTEXT-FILE",
     "applies what an interactive page posted: the context the file holds (UTF-8; empty: none), then the action "
     "NAME (Update, PageNext, InsertRow ...)"},
    {"--import", 2, 2, importAction, "TYPE FILE",
     "appends the rows of FILE: text (tab-separated), csv, dbase or xml"},
    {"--ink-data", 3, 3, inkDataAction, "ROW COLUMN FILE",
     "has the column's ink picture report FILE's bytes as the row's new ink; the row is marked modified"},
    {"--ink-file", 3, 3, inkFileAction, "ROW COLUMN FILE", "writes the row's ink into FILE"},
    {"--ink-reset", 2, 2, inkResetAction, "ROW COLUMN", "clears the row's ink (ROW 0: every row's)"},
    {"--ink-stand-in", 0, 0, inkStandInAction, "",
     "installs the stand-in ink edit control for the run (before every other action, --window too)"},
    {"--ink-unavailable", 0, 0, inkUnavailableAction, "",
     "makes the host's ink picture refuse for the run, so that ink is unavailable (before every other action, "
     "--window too)"},
    {"--insert", 1, 1, insertRowAction, "ROW", "inserts a row before ROW (0 appends)"},
    {"--js-file", 1, 2, jsFileAction, "FILE [PARTS]",
     "writes the client script library of web pages into FILE; PARTS a comma list of common, date, number, string, "
     "events and scriptable (default common,date,number,string)"},
    {"--key", 1, 0xFFFF, keyAction, "KEYS", "presses the keys: names such as Tab, Ctrl+End, Shift+F5 (after --window)",
     true},
    {"--load-library", 2, 2, loadLibraryAction, "LIB ENTRY",
     "puts the report kept as ENTRY in the report library LIB in the place of this one"},
    {"--load-report", 1, 1, loadReportAction, "FILE",
     "puts the report kept in the report file FILE in the place of this one"},
    {"--modify", 1, 1, modifyAction, "REQUEST", "applies the Modify request"},
    {"--ole-data", 2, 2, oleDataAction, "OBJECT FILE",
     "gives the OLE object FILE's bytes as its stored data (a line naming the server's class, then its bytes)"},
    {"--ole-payload", 2, 2, olePayloadAction, "OBJECT FILE",
     "writes into FILE what the OLE object's server last took from the report"},
    {"--png", 1, 3, pngAction, "FILE [WIDTH HEIGHT]",
     "writes what the report's window shows as a PNG file (800 x 600 unless a size is given)"},
    {"--preview-png", 2, 2, previewPngAction, "FILE PAGE",
     "shows print preview page PAGE (from 1) and writes the window as a PNG file, as --png does"},
    {"--print", 1, 1, printAction, "FILE",
     "prints the report into the PDF file FILE (on \"Tabulaform PDF\" unless the report names a printer)"},
    {"--result-set-report", 0, 1, resultSetReportAction, "[BUFFER]",
     "makes a new report of a result set over the rows of BUFFER (primary, the default, delete or filter), which "
     "takes the report's place"},
    {"--retrieve", 0, 0xFFFF, retrieveAction, "[ARG ...]", "retrieves the rows with the retrieval arguments"},
    {"--save-as", 2, 3, saveAsAction, "TYPE FILE [HEADINGS]",
     "saves the rows into FILE as TYPE (csv, text, excel, excel5, excel8, sylk, wks, wk1, dif, dbase2, dbase3, sql, "
     "clipboard, tlr, or a code), the report laid out as text (layout) or its XHTML page as a document (xhtml); "
     "HEADINGS yes (default) or no"},
    {"--save-library", 2, 3, saveLibraryAction, "LIB ENTRY [COMMENT]",
     "keeps the compiled report as ENTRY in the report library LIB"},
    {"--save-report", 1, 1, saveReportAction, "FILE",
     "saves the whole report with its rows into the report file FILE"},
    {"--send-result-set", 0, 1, sendResultSetAction, "[BUFFER]",
     "sends the rows of BUFFER (primary, the default, delete, filter or a number) as the application server's "
     "result set; prints the answer when it is not 0"},
    {"--set", 3, 3, setItemAction, "ROW COLUMN VALUE", "sets the item to VALUE"},
    {"--set-changes", 1, 1, setChangesAction, "FILE", "applies the change block FILE holds to the rows"},
    {"--sort", 1, 1, sortAction, "SPEC", "sets the sort specification and sorts"},
    {"--syntax", 0, 0, syntaxAction, "", "prints the definition as the engine writes it"},
    {"--type", 1, 1, typeAction, "TEXT", "types the text (after --window)", true},
    {"--update", 0, 0, updateAction, "", "writes the changes to the database and commits"},
    {"--window", 0, 0, windowAction, "", "shows the report in a window (first action only)"},
    {"--ws-connect", 1, 1, wsConnectAction, "FIELD=VALUE;...",
     "gives a web-service report its connection: url, user, password-file, preemptive (yes or no), header "
     "(NAME: VALUE), cafile, proxy, proxy-port, proxy-user, proxy-password-file, timeout (milliseconds)"},
};

} // namespace

std::span<const ActionEntry> actionTable() { return kActions; }

const ActionEntry* findAction(std::string_view name) {
    for (const ActionEntry& entry : kActions)
        if (name == entry.name) return &entry;
    return nullptr;
}

std::string usageText() {
    std::string text =
        "usage: tabulaform DEFINITION-FILE [--keep-going] [ACTION [ARGUMENT ...] ...]\n"
        "       tabulaform --help\n"
        "actions:\n";
    auto call = [](const ActionEntry& entry) {
        return *entry.arguments != 0 ? std::string(entry.name) + " " + entry.arguments : std::string(entry.name);
    };
    size_t width = 0;
    for (const ActionEntry& entry : kActions) width = std::max(width, call(entry).size());
    for (const ActionEntry& entry : kActions) {
        std::string line = call(entry);
        line.resize(width, ' ');
        text += "  " + line + "  " + entry.summary + "\n";
    }
    return text;
}

} // namespace tabulaform
