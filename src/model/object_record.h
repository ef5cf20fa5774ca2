/*
 * The records of the layout objects: the header every kind begins with, the font
 * record several objects may share, the link block of the web attributes and the
 * kind parts of every object kind. Records live on the
 * report heap, zero-filled when made; a band keeps its objects in a list linked
 * through `next` and `previous`. The class objects (gob.h) wrap them.
 *
 * In memory the records are plain structs; the offset beside a member is its place
 * in the compiled definition image.
 */
#pragma once
#include <cstdint>

struct TFAttrValue;
struct TFBandRecord;

// Kind codes of the layout objects.
enum TFObjectKind : uint16_t {
    TF_OBJ_BITMAP = 0,
    TF_OBJ_COLUMN = 1,
    TF_OBJ_COMPUTE = 2,
    TF_OBJ_ELLIPSE = 3,
    TF_OBJ_LINE = 4,
    TF_OBJ_RECTANGLE = 5,
    TF_OBJ_ROUNDRECTANGLE = 6,
    TF_OBJ_TEXT = 7,
    TF_OBJ_TABLEBLOB = 8,
    TF_OBJ_GRAPH = 9,
    TF_OBJ_CROSSTAB = 10,
    TF_OBJ_REPORT = 11,
    TF_OBJ_OLE = 12,
    TF_OBJ_BUTTON = 13,
    TF_OBJ_GROUPBOX = 14,
    TF_OBJ_INKPIC = 15,
};

// Bits of the header's flag word.
enum : uint16_t {
    TF_OBJF_RIGHTTOLEFT = 0x0010,
    TF_OBJF_WIDTH_AUTOSIZE = 0x0020,
    TF_OBJF_HIDESNAKED = 0x0040,
    TF_OBJF_SLIDEUP_DIRECTLY = 0x0080,
    TF_OBJF_SLIDEUP_ALL = 0x0100,
    TF_OBJF_SLIDELEFT = 0x0200,
    TF_OBJF_SIZETODISPLAY = 0x0400,
    TF_OBJF_HEIGHT_AUTOSIZE = 0x0800,
    TF_OBJF_GENERATED_COPY = 0x1000,
    TF_OBJF_MOVEABLE = 0x2000,
    TF_OBJF_RESIZEABLE = 0x4000,
    TF_OBJF_DRAWING = 0x8000,        // run time: a graph or OLE object is drawing itself
    // Run time, the same bit for the kinds that can be sparse (columns and computed
    // fields, which never draw themselves): the value repeats the row above and is
    // not drawn (rows/sparse_repeats.h).
    TF_OBJF_SPARSE_REPEAT = 0x8000,
};

// Bit of the report record's first state word: the user may move or size objects.
constexpr uint32_t TF_STATE1_MOVEABLE_OBJECTS = 0x20000;

struct TFObjectRecord {
    TFObjectRecord* next;          //  0
    TFObjectRecord* previous;      //  4
    char16_t* name;                //  8 lower case, or null
    TFAttrValue* visible;          // 12 kind 36, null: visible
    TFBandRecord* band;            // 16
    TFAttrValue* tag;              // 20 kind 37
    TFAttrValue* pointer;          // 24 kind 43
    void* sideBlock;               // 28 run time
    uint16_t kind;                 // 32 TFObjectKind
    uint16_t flags;                // 34 TF_OBJF_*
};

// The twelve font attributes in record order.
enum TFFontSlot : uint16_t {
    TF_FONT_CHARSET, TF_FONT_FACE, TF_FONT_FAMILY, TF_FONT_HEIGHT, TF_FONT_ITALIC, TF_FONT_PITCH,
    TF_FONT_STRIKETHROUGH, TF_FONT_WEIGHT, TF_FONT_WIDTH, TF_FONT_UNDERLINE, TF_FONT_ORIENTATION,
    TF_FONT_ESCAPEMENT, TF_FONT_SLOTS,
};

struct TFFontRecord {
    TFAttrValue* values[TF_FONT_SLOTS];   //  0..44 by TFFontSlot
    void* cachedFont;                     // 48 the painter's
    uint16_t recreate;                    // 52 the painter must make the font again
    uint16_t shared;                      // 54 more than one object uses the record
    uint32_t painterWord;                 // 56 the painter's average-width ratio
    uint16_t painterDynamic;              // an attribute is an expression: resolved at every use
};

struct TFBackgroundRun {
    TFAttrValue* mode;
    TFAttrValue* color;
};

struct TFPenRun {
    TFAttrValue* style;
    TFAttrValue* width;            // unit kind 1
    TFAttrValue* color;
    void* cachedPen;
    uint16_t recreate;
    uint16_t painterDynamic;       // an attribute is an expression: resolved at every use
};

struct TFBrushRun {
    TFAttrValue* hatch;
    TFAttrValue* color;
    void* cachedBrush;
    uint16_t recreate;
    uint16_t painterDynamic;
};

// html.link, html.linkTarget and the link arguments as written.
struct TFLinkBlock {
    TFAttrValue* link;             // kind 37
    TFAttrValue* target;           // kind 37
    char16_t* argsText;            // or null
};

struct TFTextRecord {
    TFObjectRecord header;
    TFFontRecord* font;            // 36
    TFBackgroundRun background;    // 40
    TFAttrValue* color;            // 48
    TFAttrValue* alignment;        // 52
    TFAttrValue* border;           // 56
    TFAttrValue* x;                // 60
    TFAttrValue* y;                // 64
    TFAttrValue* height;           // 68
    TFAttrValue* width;            // 72
    TFAttrValue* text;             // 76
    TFLinkBlock* link;             // 80
    TFAttrValue* valueIsHtml;      // 84 kind 34
    TFAttrValue* appendedHtml;     // 88
    TFAttrValue* accessibleName;   // 92
    TFAttrValue* accessibleDescription;   // 96
    int32_t accessibleRole;        // 100
};

struct TFComputeRecord {
    TFObjectRecord header;
    TFFontRecord* font;            // 36
    TFBackgroundRun background;    // 40
    TFAttrValue* color;            // 48
    TFAttrValue* x;                // 52
    TFAttrValue* y;                // 56
    TFAttrValue* height;           // 60
    TFAttrValue* width;            // 64
    TFAttrValue* format;           // 68 kind 38, unit field: the result's column type
    TFAttrValue* expression;       // 72 kind 175
    TFAttrValue* alignment;        // 76
    TFAttrValue* border;           // 80
    TFLinkBlock* link;             // 84
    TFAttrValue* valueIsHtml;      // 88
    TFAttrValue* appendedHtml;     // 92
    uint16_t number;               // 100 sequence number, 0 beyond 32000
    uint16_t crosstabRepeat;       // 102
    uint16_t lineRemove;           // 104
    uint16_t multiline;            // 108
    TFAttrValue* accessibleName;   // 112
    TFAttrValue* accessibleDescription;   // 116
    int32_t accessibleRole;        // 120
};

// Bits of the column's second flag word.
enum : uint16_t {
    TF_COLOBJ_MULTILINE = 0x0002,
    TF_COLOBJ_LINEREMOVE = 0x0004,
    TF_COLOBJ_CROSSTAB_REPEAT = 0x0010,
    TF_COLOBJ_BITMAPNAME = 0x0020,
    TF_COLOBJ_CRITERIA_OVERRIDE = 0x0040,
    TF_COLOBJ_CRITERIA_REQUIRED = 0x0080,
    TF_COLOBJ_INTERNAL_LEADING = 0x0100,
};

// The ink settings of a column (any edit style).
struct TFInkRecord {
    int32_t color;
    int32_t height;
    int32_t width;
    uint16_t pentip;
    uint16_t transparency;
    uint16_t rasterOperation;
    uint16_t flags;                // 0x1 antialiased, 0x2 fittocurve, 0x4 ignorepressure
};

struct TFColumnRecord {
    TFObjectRecord header;
    TFFontRecord* font;            // 36
    TFBackgroundRun background;    // 40
    TFAttrValue* color;            // 48
    TFAttrValue* x;                // 52
    TFAttrValue* y;                // 56
    TFAttrValue* height;           // 60
    TFAttrValue* width;            // 64
    TFAttrValue* alignment;        // 68
    TFAttrValue* border;           // 72
    TFAttrValue* format;           // 76
    TFAttrValue* protect;          // 80
    int32_t rowInDetail;           // 84 0-based
    uint16_t columnId;             // 88 1-based table column
    uint16_t tabSequence;          // 90 32766: no tab stop
    uint32_t editStyle;            // 92 style and option bits (edit_style.h)
    TFLinkBlock* link;             // 96
    TFAttrValue* valueIsHtml;      // 100
    TFAttrValue* appendedHtml;     // 104
    char16_t* editName;            // 112
    void* editRecord;              // 116 the style's record (edit_style.h)
    uint16_t limit;                // 120 limit, radio-button columns or spin increment
    uint16_t editState;            // 122 run time
    uint16_t imeMode;              // 124
    char16_t accelerator;          // 130
    uint16_t flags2;               // 136 TF_COLOBJ_*
    TFAttrValue* accessibleName;   // 140
    TFAttrValue* accessibleDescription;   // 144
    int32_t accessibleRole;        // 148
    TFInkRecord* ink;              // 152
    int16_t editorSlot;            // run time: the editor slot (model/editor_slots.h), -1 none
    // Run time: the keyboard layout the column's editor last had (null until its
    // first focus) and the input method's open status, conversion and sentence modes.
    void* savedLayout;
    uint32_t savedImeOpen;
    uint32_t savedConversion;
    uint32_t savedSentence;
};

// Rectangle (kind 5) and ellipse (kind 3).
struct TFRectRecord {
    TFObjectRecord header;
    TFPenRun pen;                  // 36
    TFBrushRun brush;              // 56
    TFBackgroundRun background;    // 72
    TFAttrValue* x;                // 80
    TFAttrValue* y;                // 84
    TFAttrValue* height;           // 88
    TFAttrValue* width;            // 92
};

// Rounded rectangle (kind 6): the rectangle, then the ellipse that rounds the corners.
struct TFRoundRectRecord {
    TFRectRecord rect;
    TFAttrValue* ellipseHeight;    // 96 unit kind 2
    TFAttrValue* ellipseWidth;     // 100 unit kind 1
};

// Line (kind 4), between two end points.
struct TFLineRecord {
    TFObjectRecord header;
    TFBackgroundRun background;    // 36
    TFPenRun pen;                  // 44
    TFAttrValue* x1;               // 64
    TFAttrValue* y1;               // 68
    TFAttrValue* x2;               // 72
    TFAttrValue* y2;               // 76
};

// Group box (kind 14): a captioned frame.
struct TFGroupBoxRecord {
    TFObjectRecord header;
    TFFontRecord* font;            // 36
    TFBackgroundRun background;    // 40
    TFAttrValue* color;            // 48
    TFAttrValue* border;           // 56
    TFAttrValue* x;                // 60
    TFAttrValue* y;                // 64
    TFAttrValue* height;           // 68
    TFAttrValue* width;            // 72
    TFAttrValue* text;             // 76 the caption
    TFAttrValue* accessibleName;   // 80
    TFAttrValue* accessibleDescription;   // 84
    int32_t accessibleRole;        // 88
};

// Bits of the button's flag word.
enum : uint16_t {
    TF_BUTTON_ENABLED = 0x0020,
    TF_BUTTON_SUPPRESS_EVENTS = 0x0040,
    TF_BUTTON_DEFAULT_PICTURE = 0x0080,
};

struct ZVPicture;

// Button (kind 13).
struct TFButtonRecord {
    TFObjectRecord header;
    TFFontRecord* font;            // 36
    TFBackgroundRun background;    // 40
    TFAttrValue* color;            // 48 the caption's
    TFAttrValue* action;           // 52 what a click does
    TFAttrValue* border;           // 56 read, never written
    TFAttrValue* vTextAlign;       // 60
    TFAttrValue* hTextAlign;       // 64
    TFAttrValue* filename;         // 68 kind 37
    TFAttrValue* x;                // 72
    TFAttrValue* y;                // 76
    TFAttrValue* height;           // 80
    TFAttrValue* width;            // 84
    TFAttrValue* text;             // 88 kind 37, the caption
    TFAttrValue* transparentColor; // 92
    TFAttrValue* rotation;         // 96
    TFAttrValue* page;             // 100
    ZVPicture* picture;            // 104 run time: the loaded picture
    uint16_t buttonFlags;          // 108 TF_BUTTON_*
    TFAttrValue* accessibleName;   // 116
    TFAttrValue* accessibleDescription;   // 120
    int32_t accessibleRole;        // 124
    uint8_t pictureRefusalTold;    // run time: the person was told its picture cannot be shown
};

// Picture (kind 0).
struct TFBitmapRecord {
    TFObjectRecord header;
    TFAttrValue* filename;         // 36 kind 37
    TFAttrValue* x;                // 40
    TFAttrValue* y;                // 44
    TFAttrValue* height;           // 48
    TFAttrValue* width;            // 52
    TFAttrValue* stretch;          // 56
    TFAttrValue* invert;           // 60
    TFAttrValue* border;           // 64
    TFAttrValue* transparentColor; // 68
    TFAttrValue* rotation;         // 72
    TFAttrValue* page;             // 76
    ZVPicture* picture;            // 80 run time: the loaded picture
    TFLinkBlock* link;             // 84
    TFAttrValue* appendedHtml;     // 88
    TFAttrValue* accessibleName;   // 92
    TFAttrValue* accessibleDescription;   // 96
    int32_t accessibleRole;        // 100
    uint8_t pictureRefusalTold;    // run time: the person was told its picture cannot be shown
};

// The arguments a nested report's child is retrieved with: one expression each,
// evaluated on the parent row.
struct TFNestArguments {
    uint16_t count;
    TFAttrValue** values;          // count values of kind 175
};

// Bits of the nested report's flag word.
enum : uint16_t {
    TF_NESTED_TRAIL_FOOTER = 0x4000,
    TF_NESTED_NEWPAGE = 0x8000,
};

// Nested report (kind 11): another definition shown in the object's area.
struct TFNestedReportRecord {
    TFObjectRecord header;
    TFAttrValue* x;                // 36
    TFAttrValue* y;                // 40
    TFAttrValue* height;           // 44
    TFAttrValue* width;            // 48
    TFAttrValue* border;           // 52
    char16_t* criteria;            // 56 or null
    char16_t* dataObject;          // 60 the child definition's name, or null
    void* child;                   // 64 run time: the nested-report services' word
    TFNestArguments* arguments;    // 68 or null
    uint16_t number;               // 72 1-based among the nested reports of its band kind
    uint16_t reportFlags;          // 74 TF_NESTED_*
    TFAttrValue* accessibleName;   // 76
    TFAttrValue* accessibleDescription;   // 80
    int32_t accessibleRole;        // 84
};

// Crosstab placeholder (kind 10): the source description of a crosstab report.
struct TFCrosstabRecord {
    TFObjectRecord header;
    TFAttrValue* columns;          // 36 kind 182
    TFAttrValue* rows;             // 40 kind 182
    TFAttrValue* values;           // 44 kind 182
    char16_t* sourceNames;         // 48
    int32_t aggregatesBefore;      // 52
    int32_t aggregatesAfter;       // 56
    uint8_t crosstabOnly;          // 60
    uint8_t isStatic;              // 61
    TFAttrValue* accessibleName;   // 64
    TFAttrValue* accessibleDescription;   // 68
    int32_t accessibleRole;        // 72
};

// Table blob (kind 8): a blob column's value shown as an embedded object.
struct TFTableBlobRecord {
    TFObjectRecord header;
    TFAttrValue* x;                // 36
    TFAttrValue* y;                // 40
    TFAttrValue* height;           // 44
    TFAttrValue* width;            // 48
    char16_t* table;               // 52 the database table of the value
    char16_t* keyClause;           // 56 selects its row
    TFAttrValue* templateFile;     // 60 kind 37, or null
    TFAttrValue* oleClass;         // 64 kind 37, or null
    TFAttrValue* clientName;       // 68 kind 37
    TFAttrValue* border;           // 72
    uint16_t columnId;             // 76 the blob column
    TFAttrValue* accessibleName;   // 80
    TFAttrValue* accessibleDescription;   // 84
    int32_t accessibleRole;        // 88
};

// The OLE flags of an OLE object (TFOleRecord::oleFlags).
enum : uint16_t {
    TF_OLEF_RELEASING = 0x0100,        // its containers are being destroyed
    TF_OLEF_REFRESH_PENDING = 0x1000,  // the server gets the rows again at the next refresh
    TF_OLEF_PAINTING = 0x2000,         // being painted or read: the site ignores repaint requests
    TF_OLEF_HAS_BINARY_INDEX = 0x4000,
    TF_OLEF_DRAG_TARGET = 0x8000,
};

struct TFOleServerEntry;

// OLE object (kind 12): a server object shown in a rectangle, fed with the report's
// rows. `binaryData` is {u32 n, n bytes} on the report heap, the stored server object.
struct TFOleRecord {
    TFObjectRecord header;
    TFAttrValue* x;                // 36
    TFAttrValue* y;                // 40
    TFAttrValue* height;           // 44
    TFAttrValue* width;            // 48
    TFAttrValue* border;           // 52
    TFAttrValue* groupBy;          // 56 kind 182, or null
    TFAttrValue* target;           // 60 kind 182, or null
    uint8_t* binaryData;           // 64 run time
    TFOleRecord* self;             // 68 run time
    struct TFReportRecord* report; // 72 run time
    int32_t activation;            // 76 1: a double click opens the server
    int32_t displayType;           // 80
    int32_t contentsAllowed;       // 84
    int32_t linkUpdateOptions;     // 88
    int32_t binaryIndex;           // 92 1-based, 0 for none
    uint32_t reserved1[2];         // 96
    int32_t serverCount;           // 104 run time, 0 or 1
    TFOleServerEntry** servers;    // 108 run time
    int16_t range;                 // 112 0 all, -1 in view, -2 current row, n group level
    uint16_t oleFlags;             // 114 TF_OLEF_*
    char16_t* clientName;          // 116 or null
    void* linkData;                // 120 type 1: three texts
    uint16_t type;                 // 124
    uint16_t reserved2;            // 126
    TFAttrValue* accessibleName;   // 128
    TFAttrValue* accessibleDescription;   // 132
    int32_t accessibleRole;        // 136
    uint32_t reserved3[6];         // 140
};

// Ink picture (kind 15): a blob column's value shown as a picture drawn on with a pen.
struct TFInkPicRecord {
    TFObjectRecord header;
    TFAttrValue* x;                // 36
    TFAttrValue* y;                // 40
    TFAttrValue* height;           // 44
    TFAttrValue* width;            // 48
    char16_t* table;               // 52
    char16_t* keyClause;           // 56
    TFAttrValue* backImage;        // 60 kind 37
    TFAttrValue* border;           // 64
    uint16_t columnId;             // 68
    uint32_t autoErase;            // 72 yes/no
    int32_t backColor;             // 76
    uint16_t collectionMode;       // 80
    uint16_t editMode;             // 82
    uint32_t dynamicRendering;     // 84 yes/no
    uint32_t enabled;              // 88 yes/no
    int32_t eraserWidth;           // 92
    uint32_t highContrastInk;      // 96 yes/no
    uint32_t inkEnabled;           // 100 yes/no
    int32_t marginX;               // 104
    int32_t marginY;               // 108
    TFAttrValue* pointer;          // 112 kind 43: the ink picture's own
    uint16_t eraserMode;           // 116
    uint16_t pictureSizeMode;      // 118
    uint32_t antialiased;          // 120 yes/no
    uint32_t ignorePressure;       // 124 yes/no
    int32_t inkColor;              // 128
    int32_t inkHeight;             // 132
    int32_t inkWidth;              // 136
    uint16_t penTip;               // 140
    uint16_t transparency;         // 142
    TFAttrValue* accessibleName;   // 152
    TFAttrValue* accessibleDescription;   // 156
    int32_t accessibleRole;        // 160
};
