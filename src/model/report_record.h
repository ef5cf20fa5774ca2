/*
 * The report record: the one record behind every report. Every subsystem reads and
 * writes it; the compile entry makes it zero-filled on the report's own heap and
 * tfFree releases it with that heap.
 *
 * In memory the record is a plain C++ struct (pointers are 8 bytes here). The compiled
 * definition image keeps it as a 1028-byte packed record whose field offsets are
 * fixed; the offset beside each member is that image offset, and the image writer
 * puts each member there field by field. Members without an offset are kept in
 * memory only (the image's remaining bytes are free for them when they must be
 * stored).
 */
#pragma once
#include <cstdint>

#include "host/shr/hash.h"
#include "host/shr/heap.h"

struct HWND__;
struct ZVVM;
struct ZVVMObject;
struct TFBandRecord;
struct TFGroupRecord;
struct TFTableBlock;
struct TFJumpFrame;
struct TFObjectRecord;
struct TFExprContext;
class TFAggregateStores;
struct TFAttrValue;
struct TFHostObject;
class TFTabulaform;
class TFTabulaformCtrl;
struct TFReportFileState;
struct TFEditorSlots;

// Size of the record in the compiled image.
constexpr uint32_t TF_REPORT_RECORD_IMAGE_SIZE = 1028;

// The tag that opens every record: "ztf" and a zero byte.
constexpr char TF_REPORT_TAG[4] = {'z', 't', 'f', 0};

// Bits of the print flag word (image offset 480).
enum : uint32_t {
    TF_PRINT_CLIPTEXT = 1u << 30,
    TF_PRINT_OVERRIDE_JOB = 1u << 29,
    TF_PRINT_DEFAULT_PRINTER = 1u << 27,
};

// Bits of the first state word (image offset 888).
enum : uint32_t {
    TF_STATE1_SAMPLE_DATA = 0x40000000,       // graphs show sample data instead of the rows
    TF_STATE1_PRINTING = 0x04000000,          // a print job of the report runs
    TF_STATE1_MOUSE_CAPTURED = 0x02000000,    // the control holds the mouse for a drag
    TF_STATE1_SWALLOW_SYSCOMMAND = 0x00040000,  // the next WM_SYSCOMMAND is ignored
    TF_STATE1_SELECTION_DRAG = 0x00008000,
    TF_STATE1_DRAWING_SUSPENDED = 0x00000800, // hidden, or redraw off
    TF_STATE1_RECALC_PENDING = 0x00000400,    // groups and aggregates before the next paint
    TF_STATE1_ROW_GRAPHS = 0x00004000,        // the report holds graph objects (model/graph_hooks.h)
    TF_STATE1_SYNTAX_MODIFIED = 1u << 13,
    TF_STATE1_PRINT_PREVIEW = 1u << 12,
    TF_STATE1_SELECTED_MOUSE = 1u << 8,
    TF_STATE1_SHOW_DEFINITION = 1u << 5,
    TF_STATE1_READONLY = 1u << 4,
    TF_STATE1_PREVIEW_RULERS = 1u << 2,
    TF_STATE1_QUERYMODE = 1u << 1,
};

// Bits of the second state word (image offset 896).
enum : uint32_t {
    TF_STATE2_QUERYSORT = 1u << 30,
    TF_STATE2_QUERYSORT_BY_NAME = 1u << 29,
    TF_STATE2_PRINT_PROMPT = 1u << 28,
    TF_STATE2_NESTED = 1u << 25,
    TF_STATE2_NESTED_CHILD = 1u << 24,
    TF_STATE2_PRINT_COLLATE = 1u << 19,
    TF_STATE2_OUTPUT_LAYOUT = 1u << 18,     // laid out for output (metafile, nested reports)
    TF_STATE2_GRID_COLUMNMOVE = 1u << 17,
    TF_STATE2_BANDS_EXCEED_PAGE = 1u << 12, // the last print or preview found no room for the bands on a page
    TF_STATE2_NO_USER_PROMPTS = 1u << 7,
    TF_STATE2_CROSSTAB_STATIC = 1u << 6,
};

// Bits of the third state word (image offset 904).
enum : uint32_t {
    TF_STATE3_TIP_PENDING = 0x20000000,       // an object tip waits for its timer
    TF_STATE3_PRINT_BUTTONS = 1u << 31,
    TF_STATE3_PREVIEW_BUTTONS = 1u << 30,
    TF_STATE3_HTMLTF = 1u << 26,
    TF_STATE3_IMPORT_TRACE = 1u << 22,        // an XML import writes its trace file
    TF_STATE3_XSLFO_RENDERING = 1u << 20,     // the report renders XSL-FO (page elements as text)
    TF_STATE3_HIDEGRAYLINE = 1u << 21,
    TF_STATE3_REPLACE_TAB = 1u << 18,
    TF_STATE3_SCROLL_BY_PAGE = 1u << 14,
    TF_STATE3_PREVIEW_OUTLINE = 1u << 11,
    TF_STATE3_SHOW_BACKCOLOR_XP = 1u << 6,
};

// Bits of the in-memory flag word.
enum : uint32_t {
    TF_RECORD_NO_WINDOW_MESSAGES = 0x4, // events reach only the notify function, never a window
    TF_RECORD_WINDOWLESS = 0x8,         // set up for a report without a window
    TF_RECORD_NEW_SHELL = 0x10,         // the system's version has the new shell
    TF_RECORD_VERTICAL_SPLIT = 0x20,    // the view is split vertically
    TF_RECORD_SPLIT_BARS_HIDDEN = 0x40,
    TF_RECORD_REFRESH_TIMER = 0x80,     // timer 1 runs for the time-dependent objects
    TF_RECORD_FROM_LIBRARY = 0x100,     // the definition came from a library entry
    TF_RECORD_GDI_CACHE = 0x200,        // tfGDICacheControl: keep drawing objects
    TF_RECORD_CROSSTAB_CHANGED = 0x400, // a Modify changed the crosstab's lists: the next retrieve rebuilds it
    TF_RECORD_ARGUMENTS_CANCELLED = 0x800,  // Cancel All in the argument dialog: the retrieve asks no more
    TF_RECORD_CROSSTAB_REBUILDING = 0x1000, // the crosstab lays out its key groups: it may create what Modify refuses
    TF_RECORD_ROWS_STASHED = 0x2000,    // a crosstab's source whose rows wait in its crosstab's stash file
    TF_RECORD_ATTR_EXPRESSIONS = 0x1,   // some attribute value carries an expression
    TF_RECORD_BAND_POINTER = 0x2,       // some band has a pointer attribute
};

// Bits of the OLE flag word (oleFlags).
enum : uint32_t {
    TF_REPORT_OLE_IN_PLACE = 0x200,   // an OLE object of the report is in place active
    TF_REPORT_OLE_OBJECTS = 0x400,    // the report has OLE objects whose servers may be live
};

// Bits of the acceptance word (editFlags).
enum : uint32_t {
    TF_EDIT_NO_ACCEPT = 0x00000001,          // acceptance does nothing while set
    TF_EDIT_NO_ACCEPT_TOO = 0x00000010,      // likewise, for a second holder
    TF_EDIT_IN_ITEM_CHANGED = 0x00000800,    // the item-changed event runs (it never nests)
    TF_EDIT_ACCEPTING = 0x00001000,          // an acceptance runs (its events' handlers
                                             // cannot start another)
    TF_EDIT_TEXT_CHANGED = 0x08000000,       // the pending edit text differs from the item
};

// Bits of the request state word.
enum : uint32_t {
    TF_REQUEST_IN_MODIFY = 0x1,          // a Modify request runs on the report
    TF_REQUEST_OBJECTS_DESTROYED = 0x2,  // the running request took objects away
};

// Bits of the layout state word.
enum : uint32_t {
    TF_LAYOUT_PENDING = 0x200,        // a pass was asked while redraw was off
    TF_LAYOUT_ROWS_CHANGED = 0x400,   // rows changed inside a batch (model/rows_changed.h)
    TF_LAYOUT_ROWS_RESIZED = 0x1000,  // and items grew or shrank their rows in it
    TF_LAYOUT_MEASURING = 0x8000,     // an object is being measured for its band
    TF_LAYOUT_LAST_LINE = 0x800000,   // the pass lays out the last line of rows
};

// Bits of the print job's flag word (printJobFlags).
enum : uint32_t {
    TF_PRINTJOB_CANCEL = 0x1,          // CancelPrint asked the running job to stop
    TF_PRINTJOB_DRIVER_COPIES = 0x2,   // the driver makes the copies itself
    TF_PRINTJOB_PRINTING_MORE = 0x4,   // a job of several reports is open
};

struct TFPageEntry;
struct TFPaintCaches;

// Bits of the paint state word.
enum : uint32_t {
    TF_PAINT_METAFILE = 0x1,          // the pass writes a metafile: no clip, nothing culled
    TF_PAINT_ABORT = 0x2,             // printing was cancelled: the walk stops between bands
    TF_PAINT_QUERY_SORT = 0x4,
    TF_PAINT_SHOW_REPEATS = 0x8,      // objects marked as sparse repeats are painted too
};

// One entry of the animation timer table: the timer of entry i is 100 + i on the
// report's window.
struct TFAnimationEntry {
    TFObjectRecord* object;
    int32_t row;                      // -1 for an object not bound to a row
    int32_t period;                   // milliseconds: the delay of the picture's current frame
    intptr_t ownerValue;              // kept for the entry's owner (its picture)
    int32_t tick;                     // the timer fired: the next paint advances a frame
    int32_t restart;                  // the end of the next pass starts the timer
};

struct TFReportRecord {
    char tag[4];                          //   0 "ztf" and a zero byte
    ZVHeap* heap;                         //   4 the report's own heap
    ZVGroup groupTag;                     //   8 group of the record's own blocks (0)
    HWND__* window;                       //  16 control window, null without one
    TFTableBlock* table;                  //  28 table record
    TFBandRecord* headerBands;            //  32 first header band (list through next)
    TFBandRecord* footerBand;             //  36
    TFBandRecord* detailBand;             //  40
    TFBandRecord* summaryBand;            //  44
    TFBandRecord* backgroundBand;         //  48 null when the definition has none
    TFBandRecord* foregroundBand;         //  52 null when the definition has none
    TFGroupRecord* groups;                //  56 level order
    int32_t returnCode;                   //  80 set by tfSetRC
    char16_t* numberFormat;               // 100 compiled default "[GENERAL]" (numbers)
    char16_t* datetimeFormat;             // 116 compiled default "[SHORTDATE] [TIME]"
    char16_t* dateFormat;                 // 120 compiled default "[SHORTDATE]"
    char16_t* timeFormat;                 // 124 compiled default "[TIME]"
    // The character measures are kept up to date as a cache is, also through a const
    // record: a window's screen measures are read at their first use (char_measures.h).
    mutable uint16_t charWidth;           // 128 16 without a screen
    mutable uint16_t charHeight;          // 130 10 without a screen
    mutable bool charMeasuresPending;     // the screen's measures are still to be read
    uint16_t resolutionX[2];              // 132, 134 dots per inch across (96)
    uint16_t resolutionY[2];              // 136, 138 dots per inch down (96)
    int32_t color;                        // 164 0x40000000
    uint16_t wordBeforeUnits;             // 268 0xFFFF at creation
    uint16_t units;                       // 270 0 to 3
    int32_t currentRow;                   // 296
    TFHostObject* hostObject;             // 300 object handed to the compile entry
    TFJumpFrame* jumpFrame;               // 304 from the heap on first use
    int32_t timerInterval;                // 336 milliseconds
    TFExprContext* exprContext;           // 344 built on first use
    TFAggregateStores* aggregates;        // made when the first aggregate is bound, freed with the report
    ZVHash* objectNames;                  // 348 object records by lower-cased name
    int32_t objectCount;                  // 352 named objects
    char16_t* sparseNames;                // 372 tab-separated names of the sparse block
    uint16_t processing;                  // 384 processing style 0 to 9
    int32_t gridColor;                    // 392 -1 when not given
    char16_t* printDocumentName;          // 400
    char16_t* printerName;                // 404
    char16_t* printFileName;              // 408
    char16_t* printPageRange;             // 412
    int32_t printMargins[4];              // 416..428 left, right, top, bottom
    int32_t printColumnWidth;             // 432
    uint16_t printOrientation;            // 436
    uint16_t paperSize;                   // 438
    uint16_t paperSource;                 // 440
    uint16_t copies;                      // 442
    uint16_t printQuality;                // 444
    uint16_t printColor;                  // 446
    uint16_t duplex;                      // 448
    uint16_t printScale;                  // 450
    uint16_t printColumns;                // 452
    uint16_t pageRangeInclude;            // 454
    uint32_t printFlags;                  // 480 TF_PRINT_*
    char16_t* labelName;                  // 492
    uint16_t labelLayout[11];             // 496..516
    int32_t rowsPerDetail;                // 520 1
    TFAttrValue* pointer;                 // 524 pointer attribute
    int16_t zoom;                         // 528
    uint16_t previewZoom;                 // 554
    uint16_t gridLines;                   // 566
    char16_t* messageTitle;               // 572
    char16_t* helpFile;                   // 580
    char16_t* helpTopics[9];              // 584..616
    int16_t helpCommand;                  // 632
    uint16_t fontBias;                    // 684
    uint16_t rowResize;                   // 690
    void* richText;                       // 744 rich-text settings (style 7)
    uintptr_t eventArgs[8];               // 756 TFEventArgs (pointer-sized words in memory)
    void* htmlTable;                      // 840
    void* generationRecords[6];           // 852..872 htmlgen, xhtmlgen, cssgen, xmlgen, xsltgen, jsgen
    void* exportTemplates;                // 876 the export chain's head (ITF_DataTemplateList, data_templates.h)
    void* importTemplates;                // 880 the XML import list (ITF_DataTemplateList)
    uint32_t state1;                      // 888 TF_STATE1_*
    uint32_t state2;                      // 896 TF_STATE2_*
    uint32_t state3;                      // 904 TF_STATE3_*
    void* screenRenderer;                 // 944
    int32_t customPageWidth;              // 968
    int32_t customPageLength;             // 972
    TFTabulaform* reportObject;           // 976
    TFTabulaformCtrl* controlObject;      // 980 null without a window
    void* treeRecord;                     // 988

    // Kept in memory only.
    // The crosstab style's own state (crosstab/crosstab_state.h): its template, its
    // hidden source report and what a Modify of its lists changed; null for the other
    // styles and until the crosstab needs it. The report object frees it.
    struct TFCrosstabState* crosstab;
    char16_t* importTraceFile;            // the XML import's trace file, or null
    uint32_t styleWord;                   // control style: the low word of the window style
    char16_t decimalChar;                 // the regional decimal character at set-up
    // The random number of the report's latest web rendering (0 before the first): a
    // posted-back page that carries another one comes from an earlier page or from
    // another process's report.
    int64_t generationId;
    // Second copies of the date-time defaults, for the formats the view compares.
    char16_t* datetimeFormatCopy;
    char16_t* dateFormatCopy;
    char16_t* timeFormatCopy;
    uint32_t flags;                       // TF_RECORD_*
    uint16_t groupCount;
    int32_t groupHeaderHeights;           // sum of the group header band heights
    int32_t nextObjectNumber;             // 1000 at compile
    uint32_t requestState;                // TF_REQUEST_*
    uint16_t storagePageSize;             // heap block size asked by Modify (0: default)
    int32_t reportWidth;                  // report units: right edge of the visible objects
    int32_t viewWidth;                    // paint view of a window-less report
    int32_t viewHeight;
    char16_t* oleClientClass;             // for the table block
    char16_t* oleClientName;
    uint32_t oleFlags;                    // TF_REPORT_OLE_*
    struct TFOleControlInfo* oleControlInfo;  // in-place state (include/tf_ole.h), null until needed
    // The control's accessibility object (com/tabulaform_accessible.h), null when none.
    class TFTabulaformAccessible* accessible;
    uint32_t eventMask[2];                // events the owner wants (tfSetEventFlags)
    void* notifyFunc;                     // TFNotifyFunc of DS_SetNotifyFunc, or null
    uintptr_t hostContext;                // the host's context word, handed to the notify function
    void* retrieval;                      // TFRetrieval of the table's data source, or null
    uint32_t editFlags;                   // TF_EDIT_*
    // The text being accepted, while its events and the validation rule run (what
    // gettext() reads); null otherwise. Not owned.
    const char16_t* pendingText;
    // The report libraries a report loaded from a library looks in for the reports it
    // nests (lower-cased names on the report heap, ended by a null), their count (0
    // for none), and the entry it was loaded from.
    char16_t** libraries;
    uint16_t libraryCount;
    char16_t* libraryEntry;
    // The compute objects that item access reaches as computed fields (id 1001 is the
    // first), each entered when its name is first asked for; on the report heap.
    TFObjectRecord** computedFields;
    uint32_t computedFieldCount;
    uint32_t computedFieldCapacity;
    // The layout objects the sparse names resolve to (column objects and computed
    // fields, objects/sparse_columns.h), whose values are not drawn where they repeat
    // the row above; on the report heap, null with a count of 0 when there are none.
    TFObjectRecord** sparseObjects;
    uint32_t sparseCount;
    uint32_t sparseCapacity;
    // The columns' code tables (rows/code_table.h), made at the first lookup; null
    // until then.
    struct TFCodeTables* codeTables;

    // The control window's side.
    // The three children of query mode's sort-order chooser: the edit window, the
    // "zvtfst110" static and its "zvtflb110" list.
    HWND__* editChild;
    HWND__* staticChild;
    HWND__* listChild;
    struct TFPointerCursors* pointerCursors;   // control/pointer_cursors.h; null until a pointer is shown
    int32_t splitPosition;
    // A drag of the split box: the client x of the inverted bar drawn for it.
    bool splitDragging;
    bool splitFeedbackShown;
    int32_t splitFeedback;
    // The wheel-and-tip block: [0] the wheel remainder, [5] the pending tip's timer.
    uint16_t wheelTip[8];
    int32_t pendingScroll[3];
    uint16_t currentKey;                  // the character WM_SYSCHAR is handling
    uintptr_t hostCallback;               // set by message 0x553
    void* webLoadCallback;                // tfSetWebLoadCallback
    char16_t* messageText;                // the text of event 0x922, or null
    int32_t pointedRow;                   // 1-based, -1 none: the last point search
    TFObjectRecord* pointedObject;
    TFObjectRecord* pressedButton;        // the button of the running button action
    // Moving and resizing at run time (paint/object_drag.h). The mouse action the
    // cursor choice found: 0 none, 1-8 an object's resize border (top, top-left,
    // top-right, left, right, bottom, bottom-left, bottom-right), 9 a movable object,
    // 10 a row border, 11-14 the preview's margins; the object it found; the object
    // and the state of the drag that runs.
    uint16_t mouseAction;
    TFObjectRecord* hoverObject;
    TFObjectRecord* dragObject;
    struct TFObjectDrag* objectDrag;      // on the report heap; null outside an object drag
    struct TFRowResize* rowResizeDrag;    // on the report heap; null outside a row resize
    int32_t pressedRow;
    char16_t* pendingHostValue;           // the object name of the last button event, or null
    // The row focus indicator: mode 0 none, 1 focus rectangle, 2 the built-in hand,
    // else a bitmap handle; the bitmap it loaded itself is deleted with it.
    uintptr_t focusMode;
    int32_t focusOffsetX;
    int32_t focusOffsetY;
    void* focusBitmap;                    // HBITMAP
    bool focusBitmapOwned;
    int32_t focusBitmapWidth;
    int32_t focusBitmapHeight;
    char16_t* focusBitmapName;
    void* crosstabSnapshot;               // HBITMAP: the window's image while a crosstab rebuilds
    char16_t* sqlSyntax;                  // the SQL statement text, with its capacity
    uint32_t sqlSyntaxCapacity;
    void* richTextLibrary;                // HMODULE of the rich-text control, loaded once
    int32_t labelCopies;                  // label style: the cells whose copies stand, 0 without
    char16_t* richTextItemText;           // the rich-text control's formatted item, reused
    char16_t* richTextComputeText;        // the computed field's text it was given last
    // A drop-down child report: the name it is shown under and the report it drops
    // down from.
    char16_t* dropDownName;
    TFReportRecord* dropDownParent;
    // In-place editing (model/editor_slots.h): the slot table (null until the first
    // slot), the current editor window and slot (-1 none), the last editor rectangle
    // (left, top, right, bottom; left and top -1 when unknown) and TF_EDITOR_* bits.
    TFEditorSlots* editorSlots;
    const struct TFEditorHooks* editorHooks;
    HWND__* currentEditor;
    int16_t currentSlot;
    int32_t lastEditorRect[4];
    uint32_t editorState;
    // The item the editor was last loaded for (row from 0, tab index; -1 none).
    int32_t editorItemRow;
    int32_t editorItemTab;
    // The last find expression with the text it was compiled from.
    char16_t* findText;
    TFAttrValue* findExpression;
    // The host's file-name resolver (TFFileResolver) and its call context, or null.
    uint32_t optionFlags;                 // the host's option bits (0x40000000, 0x8000000)
    void* fileResolver;
    void* hostCallContext;
    // The host script's object of the report (its "error" event takes the errors of
    // property paths) and the script machine that owns it; null until the host asks
    // for the report's root property record.
    ZVVMObject* scriptObject;
    ZVVM* scriptMachine;
    // The property object the next event hands to the script (the sender holds one
    // reference to it), or null; the sender takes it out and lets go of it.
    ZVVMObject* pendingHostObject;
    // What the report keeps of report files and storages (reportfile/report_file_state.h):
    // the file it is bound to, the storages kept open for later loads; given back by
    // its own release call when the report goes. Null while nothing is kept.
    TFReportFileState* reportFile;
    void (*releaseReportFile)(TFReportRecord* record);
    // The nested-report link (nested/nested_records.h) of a child report and of a
    // report that holds nested report objects; null otherwise.
    struct TFNestedLink* nestedLink;

    // The layout's side. The page table of the last pass that printed or previewed
    // (pageTableLast + 1 entries on the report heap, null when none), the index of its
    // last physical page, the page height rows are laid out on (device pixels; 0: no
    // pages), the total laid-out height, and the layout state (TF_LAYOUT_*).
    TFPageEntry* pageTable;
    int32_t pageTableLast;
    int32_t lastPhysicalPage;
    int32_t pageHeight;
    int32_t layoutHeight;
    uint32_t layoutState;
    uint16_t rowsChangeDepth;             // open batches of row changes (model/rows_changed.h)
    int32_t bandBottomSpace;              // valid during one band measurement, -1 unknown
    int32_t lastDetailHeight;             // the detail band's last measured height

    // The view the scroll service and window sizing keep, in pixels of the screen: the
    // client size, the height of the detail area (the client height less the bands
    // above the rows and the footer), the document y at the top of the detail area,
    // the panes' horizontal scroll positions, whether the current item is in the right
    // pane of a split view, and whether single rows have heights of their own.
    int16_t clientWidth;
    int16_t clientHeight;
    int32_t detailViewHeight;
    int32_t scrollTop;
    int32_t scrollLeft;
    int32_t rightPaneScrollLeft;
    // What the scroll service keeps beside them (control/scroll_service.h): the
    // largest vertical position, the offset inside the current row in tall-row mode
    // and its largest value, the line steps, the document width, the panes' largest
    // horizontal positions and widths, and its flags (TF_SCROLL_*).
    int32_t scrollTopMax;
    int32_t tallRowOffset;
    int32_t tallRowMax;
    int32_t lineStepY;
    int32_t lineStepX;
    int32_t documentWidth;
    int32_t scrollLeftMax;
    int32_t rightPaneScrollLeftMax;
    int32_t leftPaneWidth;
    int32_t rightPaneWidth;
    uint32_t scrollFlags;
    const struct TFViewHooks* viewHooks;   // model/view_hooks.h; null without a view
    struct TFSelection* selection;         // control/selection.h; null without one
    bool currentInRightPane;
    bool hasFocus;                         // the control (or its editor) has the keyboard focus
    bool rowsOwnHeights;
    // Which objects repaint when a column, the rows, the view position, the clock or
    // the current row change (model/dependency_lists.h); null until an object
    // depends on one.
    struct TFDependencyLists* dependencies;
    // The column sheet of a grid-like style (paint/column_sheet.h), on the report
    // heap; null for other styles.
    struct TFSpreadSheet* spreadSheet;
    // Report units: the right edge of the sheet's shown columns as last laid out (while
    // printing, with the columns pushed onto the pages across).
    int32_t gridWidth;
    // Raised by every Modify and column layout: what objects keep of their neighbours
    // (the sliding lists) is built again when it was built under another number.
    uint32_t objectGeneration;

    // The print service's side (paint/print/print_service.h). The printer of the last
    // printer context made (texts on the report heap, null when none); the device
    // margins (left, top, right, bottom: device pixels inside the printable area while
    // printing, screen pixels on the preview surface, rulers included, in preview); the
    // preview surface's size and the paper's at 100 % (screen pixels); the room for
    // rows on a printed page (printer pixels); zoom-to-fit asked by a negative preview
    // zoom; the job's flags (TF_PRINTJOB_*). resolutionX[1] and resolutionY[1] hold
    // the output device's dots per inch, [0] the screen's.
    char16_t* printDriver;
    char16_t* printDevice;
    char16_t* printPort;
    int16_t deviceMargins[4];
    int32_t previewExtentWidth;
    int32_t previewExtentHeight;
    int16_t previewPageWidth;
    int16_t previewPageHeight;
    int16_t detailSpace;
    bool previewZoomToFit;
    // The preview's paging (paint/print/preview_view.h): the page-table entry shown,
    // its first physical page, the continuation page of a tall entry shown and its
    // offset from the entry's top (preview pixels), the page surface's scroll within
    // the client, and the page across shown (its left edge in device pixels, index).
    int32_t previewEntry;
    int32_t previewPhysicalPage;
    int32_t previewContinuation;
    int32_t previewContinuationOffset;
    int32_t previewOffsetY;
    int32_t previewAcrossOffset;
    int32_t previewAcrossIndex;
    // A preview margin dragged by its ruler marker (mouseAction 11-14): the guide
    // line's position (x for the left and right margins, y for top and bottom) and
    // where the drag started, whether the guide is still to be drawn a first time, and
    // whether the drag runs.
    // The preview's vertical thumb being dragged, and the page-number tip it shows.
    bool previewTracking;
    HWND__* previewTip;
    int16_t marginGuide;
    int16_t marginGuideStart;
    bool marginGuideFresh;
    bool marginDragging;
    uint32_t printJobFlags;
    struct TFDateTime* printDateTime;     // taken when a print job starts, on the report heap
    char16_t* pdfError;                   // why the last save as PDF failed (report heap), null when it did not
    char16_t* xmlError;                   // the parse errors of the last XML export's template (report heap), or null
    void* printSnapshot;                  // HBITMAP: the window's image while a print job runs, else null

    // The paint side: the font, pen and brush caches (paint/gdi_cache.h), the animation
    // timer table (grown 256 entries at a time), the paint state (TF_PAINT_*), the
    // snaking page column being painted (1 on the screen), the x offset of the bands
    // while printing and the horizontal line-scroll step of the view size.
    TFPaintCaches* paintCaches;
    TFAnimationEntry* animations;
    int32_t animationCount;
    int32_t animationCapacity;
    uint32_t paintState;
    int16_t pageColumn;
    int32_t printOffsetX;
    int32_t lineScrollStep;           // pixels of a horizontal line scroll
};

// The scroll service's flags.
enum : uint32_t {
    TF_SCROLL_TALL_ROW = 0x1,          // the view is shorter than a row: it scrolls inside the current row
    TF_SCROLL_VERTICAL_SHOWN = 0x2,    // the vertical range is shown
    TF_SCROLL_HORIZONTAL_SHOWN = 0x4,  // the horizontal range is shown
    TF_SCROLL_UPDATING = 0x8,          // the bars are being recomputed
    TF_SCROLL_ROW_MOVE = 0x10,         // a row or page move is running
    TF_SCROLL_FOCUS_EVENT = 0x20,      // the row-focus-changed event is being sent
};

// True for the crosstab's processing style (4).
inline bool tfIsCrosstabStyle(uint16_t processing) { return processing == 4; }
// True for a crosstab whose rows its next retrieve builds again (not made static).
inline bool tfIsDynamicCrosstab(const TFReportRecord* record) {
    return tfIsCrosstabStyle(record->processing) && !(record->state2 & TF_STATE2_CROSSTAB_STATIC);
}

// True for the composite processing style (5), whose children are nested reports.
inline bool tfIsCompositeStyle(uint16_t processing) { return processing == 5; }

// True when the record has any grid-like processing style (1, 4, 9).
inline bool tfIsGridLikeStyle(const TFReportRecord* record) {
    return record->processing == 1 || record->processing == 4 || record->processing == 9;
}
