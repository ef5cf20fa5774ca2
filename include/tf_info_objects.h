/*
 * The designer's information records of the layout objects: for each object the
 * object walk (tf_info.h) reaches, the function of its kind fills a flat record of
 * the object's attributes as the definition stores them (the constant, or the
 * constant, a tab and the expression) and its layout flags.
 *
 * The records are the designer's binary interface, in the 64-bit form: packed on
 * 2-byte boundaries, "text" and "string" fields are pointers (8 bytes) into the
 * report, null when the attribute is absent; "flag" fields are 32-bit 0 or 1; values
 * are copied as stored, in the widths given. Every record is zeroed before it is
 * filled. The functions answer 1, or 0 with the record zeroed when the object is not
 * of their kind; the state is read only to reach the report's table.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "tf_export.h"

// Gives the caller one flat record for each kind of layout object, and one function for each kind
// (rectangle and ellipse share a record) that copies an object's attributes into it. The path is
// tfInfoBegin, a region, an object of that region, tfInfoGetObjectType to choose the function,
// then the record. Small sub-records for font, pen, flags and accessibility are embedded by value,
// so a size change in one shifts the fields after it in each record that holds it; the assertions
// stop the build then. The crosstab record alone keeps part of the caller's old content. The
// argument block of a nested report belongs to the enumeration and has to be read before
// tfInfoEnd.
struct TFInfoState;

#pragma pack(push, 2)

// font.height, font.width, font.weight, font.italic, font.underline,
// font.strikethrough, font.charset, font.pitch, font.family, font.face,
// font.orientation, font.escapement.
struct TFInfoFont {
    // Twelve pointers, 96 bytes. Sizes, weight and the yes/no settings are texts here too, so a
    // caller converts them itself and first allows for null and for a tab with an expression
    // behind the constant.
    const char16_t* height;
    const char16_t* width;
    const char16_t* weight;
    const char16_t* italic;
    const char16_t* underline;
    const char16_t* strikethrough;
    const char16_t* charset;
    const char16_t* pitch;
    const char16_t* family;
    const char16_t* face;
    const char16_t* orientation;
    const char16_t* escapement;
};

// Embedded in the text, compute, button, group box, line, rectangle, round rectangle and column
// records. The graph record does not use it: its back colour is a plain text field of its own.
struct TFInfoBackground {
    const char16_t* mode;
    const char16_t* color;
};

// Here width is the pen's thickness, not the object's extent; a line has no extent fields at all,
// while the rectangles carry theirs separately further down.
struct TFInfoPen {
    const char16_t* style;
    const char16_t* width;
    const char16_t* color;
};

// Follows the pen in the two rectangle records. The line record has no brush, so its background
// comes 16 bytes earlier, at 40 instead of 56.
struct TFInfoBrush {
    const char16_t* color;
    const char16_t* hatch;
};

// html.link and html.linktarget (texts), the link arguments as written (string).
struct TFInfoHtml {
    const char16_t* link;
    const char16_t* linkTarget;
    // A string as written in the definition, so it does not follow the constant, tab, expression
    // form of the two texts before it.
    const char16_t* linkArgs;
};

// The six layout flags of the drawing objects.
struct TFInfoLayoutFlags {
    // Six 32-bit flags, 24 bytes. This is not a prefix of the text flags below: slideLeft is at 8
    // here and at 12 there, so a pointer to one must not be used as a pointer to the other.
    int32_t resizeable;
    int32_t moveable;
    int32_t slideLeft;
    int32_t slideUpAllAbove;
    int32_t slideUpDirectlyAbove;
    int32_t hidesNaked;
};

// The seven flags of the objects that show text.
struct TFInfoTextFlags {
    int32_t resizeable;
    int32_t moveable;
    // The extra flag sits in the middle, not at the end, and moves the four flags after it by 4
    // bytes compared with the drawing objects' set.
    int32_t heightAutosize;
    int32_t slideLeft;
    int32_t slideUpAllAbove;
    int32_t slideUpDirectlyAbove;
    int32_t hidesNaked;
};

// Closes most of the records. Two pointers and a 32-bit role make 20 bytes under 2-byte packing;
// default 64-bit alignment would round that to 24 and put each enclosing record out of step with
// the designer.
struct TFInfoAccessibility {
    const char16_t* description;
    const char16_t* name;
    // A number, unlike its two neighbours. Since the record is zeroed first, 0 is also what
    // remains when nothing is stored.
    int32_t role;
};

// The first 136 bytes (visible, name, font, background, colour) are laid out as in the compute,
// button and group box records. After that the orders part: alignment comes before x here, so the
// position is 8 bytes later than in those three.
struct TFTextInfo {
    const char16_t* visible;          //   0
    const char16_t* name;             //   8
    TFInfoFont font;                  //  16
    TFInfoBackground background;      // 112
    const char16_t* color;            // 128
    const char16_t* alignment;        // 136
    const char16_t* x;                // 144
    const char16_t* y;                // 152
    // Positions and sizes are texts as well. A stored "120" is a plain constant; a "120" followed
    // by a tab and more text has an expression too, and parsing the whole as one number would lose
    // it.
    const char16_t* width;            // 160
    const char16_t* height;           // 168
    const char16_t* text;             // 176
    const char16_t* border;           // 184
    const char16_t* tag;              // 192
    const char16_t* pointer;          // 200
    TFInfoHtml html;                  // 208
    const char16_t* valueIsHtml;      // 232
    const char16_t* appendedHtml;     // 240
    TFInfoTextFlags flags;            // 248
    TFInfoAccessibility access;       // 276
};

// Position and size stand at 136 to 167, as for buttons and group boxes, with the alignment moved
// behind the expression.
struct TFComputeInfo {
    const char16_t* visible;          //   0
    const char16_t* name;             //   8
    TFInfoFont font;                  //  16
    TFInfoBackground background;      // 112
    const char16_t* color;            // 128
    const char16_t* x;                // 136
    const char16_t* y;                // 144
    const char16_t* width;            // 152
    const char16_t* height;           // 160
    const char16_t* format;           // 168
    const char16_t* expression;       // 176
    const char16_t* alignment;        // 184
    const char16_t* border;           // 192
    const char16_t* tag;              // 200
    const char16_t* pointer;          // 208
    TFInfoHtml html;                  // 216
    const char16_t* valueIsHtml;      // 240
    const char16_t* appendedHtml;     // 248
    // Two bytes wide, which leaves the flags at 258 instead of on a multiple of four. The type is
    // a code, not a text, and 1 covers whatever is not one of the four codes listed.
    int16_t resultType;               // 256 column type code: 2 number, 5 time, 3 datetime, 10 decimal, else 1
    TFInfoTextFlags flags;            // 258
    // Kept outside the shared text flags because the other users of that set have no such field
    // there; the column record carries the same setting as a bit of its options byte.
    int32_t crosstabRepeat;           // 286
    TFInfoAccessibility access;       // 290
};

// Same opening as the compute record up to the height, then the caption, file name, action and two
// alignments. The vertical alignment comes before the horizontal one, which is easy to swap since
// both are texts.
struct TFButtonInfo {
    const char16_t* visible;          //   0
    const char16_t* name;             //   8
    TFInfoFont font;                  //  16
    TFInfoBackground background;      // 112
    const char16_t* color;            // 128
    const char16_t* x;                // 136
    const char16_t* y;                // 144
    const char16_t* width;            // 152
    const char16_t* height;           // 160
    const char16_t* text;             // 168
    // Holds the 8-byte place where the group box record has its border. Without it the tag would
    // move from 184 to 176 and take the rest of the record with it.
    const void* unused;               // 176 always null
    const char16_t* tag;              // 184
    const char16_t* pointer;          // 192
    const char16_t* filename;         // 200
    const char16_t* action;           // 208
    const char16_t* vTextAlign;       // 216
    const char16_t* hTextAlign;       // 224
    TFInfoTextFlags flags;            // 232
    // The three button flags follow the shared set directly: 232 + 28 = 260, then 264 and 268,
    // with the accessibility part at 272.
    int32_t defaultPicture;           // 260
    int32_t suppressEventProcessing;  // 264
    int32_t enabled;                  // 268
    TFInfoAccessibility access;       // 272
};

// Matches the button record up to and including the text at 168; from there on the two differ, so
// code that handles both can share only that first part.
struct TFGroupBoxInfo {
    const char16_t* visible;          //   0
    const char16_t* name;             //   8
    TFInfoFont font;                  //  16
    TFInfoBackground background;      // 112
    const char16_t* color;            // 128
    const char16_t* x;                // 136
    const char16_t* y;                // 144
    const char16_t* width;            // 152
    const char16_t* height;           // 160
    const char16_t* text;             // 168
    const char16_t* border;           // 176
    const char16_t* tag;              // 184
    const char16_t* pointer;          // 192
    TFInfoTextFlags flags;            // 200
    // A full 32-bit flag here. The column record stores the same setting as bit 0x10 of its
    // options byte, so the two cannot be read by the same code.
    int32_t rightToLeft;              // 228
    TFInfoAccessibility access;       // 232
};

// Holds two end points instead of a corner with width and height. Code that wants a bounding box
// has to derive it, and the second point need not be assumed to lie right of or below the first.
struct TFLineInfo {
    const char16_t* visible;          //   0
    const char16_t* name;             //   8
    TFInfoPen pen;                    //  16
    TFInfoBackground background;      //  40
    const char16_t* x1;               //  56
    const char16_t* y1;               //  64
    const char16_t* x2;               //  72
    const char16_t* y2;               //  80
    const char16_t* tag;              //  88
    const char16_t* pointer;          //  96
    TFInfoLayoutFlags flags;          // 104
};

// A rectangle or an ellipse.
struct TFRectInfo {
    // Filled by both tfInfoRect and tfInfoOval. Nothing in the record says which of them filled
    // it, so a caller that needs the shape later has to keep the object's kind beside it.
    const char16_t* visible;          //   0
    const char16_t* name;             //   8
    TFInfoPen pen;                    //  16
    TFInfoBrush brush;                //  40
    TFInfoBackground background;      //  56
    const char16_t* x;                //  72
    const char16_t* y;                //  80
    const char16_t* width;            //  88
    const char16_t* height;           //  96
    const char16_t* tag;              // 104
    const char16_t* pointer;          // 112
    TFInfoLayoutFlags flags;          // 120
};

// Like the rectangle record up to the height, then the two corner ellipse sizes push tag and
// pointer 16 bytes further on.
struct TFRoundRectInfo {
    const char16_t* visible;          //   0
    const char16_t* name;             //   8
    TFInfoPen pen;                    //  16
    TFInfoBrush brush;                //  40
    TFInfoBackground background;      //  56
    const char16_t* x;                //  72
    const char16_t* y;                //  80
    const char16_t* width;            //  88
    const char16_t* height;           //  96
    const char16_t* ellipseWidth;     // 104
    const char16_t* ellipseHeight;    // 112
    const char16_t* tag;              // 120
    const char16_t* pointer;          // 128
    // The flags are written out one by one because of the empty slot at 156. With the shared
    // layout flags, hidesNaked would land at 156 instead of 160.
    int32_t resizeable;               // 136
    int32_t moveable;                 // 140
    int32_t slideLeft;                // 144
    int32_t slideUpAllAbove;          // 148
    int32_t slideUpDirectlyAbove;     // 152
    int32_t unused;                   // 156 always 0
    int32_t hidesNaked;               // 160
};

// There is no font, colour or background, so the file name follows the name directly at 16 and the
// position starts at 24.
struct TFBitmapInfo {
    const char16_t* visible;          //   0
    const char16_t* name;             //   8
    const char16_t* filename;         //  16
    const char16_t* x;                //  24
    const char16_t* y;                //  32
    const char16_t* width;            //  40
    const char16_t* height;           //  48
    const char16_t* invert;           //  56
    const char16_t* tag;              //  64
    const char16_t* pointer;          //  72
    const char16_t* border;           //  80
    TFInfoHtml html;                  //  88
    // Stands right after the link settings: the bitmap record has no valueIsHtml field between
    // them, as the text, compute and column records do.
    const char16_t* appendedHtml;     // 112
    TFInfoLayoutFlags flags;          // 120
    TFInfoAccessibility access;       // 144
};

// A table blob.
struct TFBlobInfo {
    const char16_t* visible;          //   0
    const char16_t* name;             //   8
    const char16_t* x;                //  16
    const char16_t* y;                //  24
    const char16_t* width;            //  32
    const char16_t* height;           //  40
    const char16_t* table;            //  48
    const char16_t* keyClause;        //  56
    // Not an attribute of the layout object itself. It comes from the table column the object
    // belongs to, which is the reason the filling function needs a state whose report is still the
    // one enumerated.
    const char16_t* dbName;           //  64 of the object's table column
    const char16_t* templateFile;     //  72
    const char16_t* oleClass;         //  80
    const char16_t* clientName;       //  88
    const char16_t* tag;              //  96
    const char16_t* pointer;          // 104
    const char16_t* border;           // 112
    TFInfoLayoutFlags flags;          // 120
    TFInfoAccessibility access;       // 144
};

// Shares its first nine fields, up to the column's database name at 64, with the blob record. The
// ink settings after that are numbers copied as stored, not texts, so they have no expression
// part.
struct TFInkpicInfo {
    const char16_t* visible;          //   0
    const char16_t* name;             //   8
    const char16_t* x;                //  16
    const char16_t* y;                //  24
    const char16_t* width;            //  32
    const char16_t* height;           //  40
    const char16_t* table;            //  48
    const char16_t* keyClause;        //  56
    const char16_t* dbName;           //  64 of the object's table column
    const char16_t* backImage;        //  72
    uint32_t autoErase;               //  80
    int32_t backColor;                //  84
    // The modes are 16-bit and lie between 32-bit values without padding: 88 + 2 = 90 for the next
    // field, and 94 + 2 = 96 after the edit mode. Widening one to 32 bits would shift what follows
    // it.
    uint16_t collectionMode;          //  88
    uint32_t dynamicRendering;        //  90
    uint16_t editMode;                //  94
    uint32_t enabled;                 //  96
    uint16_t eraserMode;              // 100
    int32_t eraserWidth;              // 102
    uint32_t highContrastInk;         // 106
    uint32_t inkEnabled;              // 110
    int32_t marginX;                  // 114
    int32_t marginY;                  // 118
    // Four reserved bytes between the margins and the picture size mode; they keep that mode at
    // 126.
    uint32_t unused;                  // 122 always 0
    uint16_t pictureSizeMode;         // 126
    uint32_t antialiased;             // 128
    uint32_t ignorePressure;          // 132
    int32_t inkColor;                 // 136
    int32_t inkHeight;                // 140
    int32_t inkWidth;                 // 144
    uint16_t penTip;                  // 148
    uint16_t transparency;            // 150
    // Reserved bytes that stay zero. They span 152 to 159 and put the tag at 160.
    uint8_t zero[8];                  // 152
    const char16_t* tag;              // 160
    const char16_t* pointer;          // 168
    const char16_t* border;           // 176
    TFInfoLayoutFlags flags;          // 184
    TFInfoAccessibility access;       // 208
};

// A nested report.
struct TFNestedReportInfo {
    const char16_t* visible;          //   0
    const char16_t* name;             //   8
    const char16_t* x;                //  16
    const char16_t* y;                //  24
    const char16_t* width;            //  32
    const char16_t* height;           //  40
    const char16_t* criteria;         //  48
    const char16_t* dataObject;       //  56
    const char16_t* tag;              //  64
    const char16_t* pointer;          //  72
    const char16_t* border;           //  80
    // Read it with tfInfoNestArgumentCount and tfInfoNestArgumentText, not through a struct: its
    // texts begin at offset 2, off their natural alignment. The block goes away with the
    // enumeration, so texts needed later must be taken out before tfInfoEnd.
    const void* arguments;            //  88 nest-arguments block or null (below)
    // Nine separate flags, 96 + 9 * 4 = 132. The height flag comes after the slide flags here, not
    // third as in the shared text flags, so that sub-record cannot stand in for them.
    int32_t resizeable;               //  96
    int32_t moveable;                 // 100
    int32_t slideLeft;                // 104
    int32_t slideUpAllAbove;          // 108
    int32_t slideUpDirectlyAbove;     // 112
    int32_t heightAutosize;           // 116
    int32_t hidesNaked;               // 120
    int32_t newPage;                  // 124
    int32_t trailFooter;              // 128
    TFInfoAccessibility access;       // 132
};

#pragma pack(pop)

// The column record's option byte puts what follows it on odd offsets: it is packed
// byte by byte.
#pragma pack(push, 1)

struct TFColumnInfo {
    // The order differs from the text record in two places: the format comes before the font, and
    // width and height come before x and y. Code copied from another record needs its fields
    // matched by name, not by position.
    const char16_t* visible;          //   0
    const char16_t* name;             //   8
    const char16_t* format;           //  16
    TFInfoFont font;                  //  24
    TFInfoBackground background;      // 120
    const char16_t* color;            // 136
    const char16_t* width;            // 144
    const char16_t* height;           // 152
    const char16_t* x;                // 160
    const char16_t* y;                // 168
    const char16_t* alignment;        // 176
    const char16_t* border;           // 184
    const char16_t* tag;              // 192
    const char16_t* pointer;          // 200
    TFInfoHtml html;                  // 208
    const char16_t* valueIsHtml;      // 232
    const char16_t* appendedHtml;     // 240
    // Read this first. It tells which edit style the column has, and with it how the shared fields
    // at 268 and 284 are to be understood.
    uint32_t editStyle;               // 248 style bit and option bits
    const char16_t* editName;         // 252
    // The style's part: ddtf name, display and data columns; the edit mask's spin
    // range in the second; the edit format or the edit mask in the fourth.
    const char16_t* ddtfName;         // 260
    // One slot with two meanings: a display column name for a drop-down column, a spin range for
    // an edit mask. Taken without a look at editStyle, a range could pass for a column name.
    const char16_t* ddtfDisplayColumn;   // 268 or editmask.spinrange
    const char16_t* ddtfDataColumn;   // 276
    // Shared in the same way, by the edit format and the edit mask.
    const char16_t* editFormat;       // 284 edit.format or editmask.mask
    const char16_t* protect;          // 292
    int32_t rowInDetail;              // 300 from 1
    uint16_t ddtfPercentWidth;        // 304
    uint16_t limit;                   // 306
    uint16_t columnNumber;            // 308
    // For example, column 3 with no stored sequence reports 30, which leaves room for explicit
    // values between neighbouring columns. A reported 30 therefore does not prove that the
    // definition holds one.
    uint16_t tabSequence;             // 310 10 times the column number when none is stored
    int16_t ddtfLines;                // 312
    // A 32-bit value in spite of its name: there is no file name to follow here.
    int32_t bitmapName;               // 314
    // Compare it with zero rather than with 1, since an edit mask hands over its stored value
    // unchanged. For ink edit the same setting also appears as bit 0x08 of inkEditOptions.
    int32_t focusRectangle;           // 318 edit, edit mask (stored value), ink edit (flag)
    uint16_t accelerator;             // 322
    TFInfoTextFlags flags;            // 324
    // Test the bits one at a time; several may be set together. A value of 0xA0 means
    // criteria.required (0x80) and crosstab.repeat (0x20). This single byte makes the offsets
    // after it odd.
    uint8_t options;                  // 352 0x80 criteria.required, 0x40 criteria.override_edit,
                                      //     0x20 crosstab.repeat, 0x10 righttoleft
    TFInfoAccessibility access;       // 353
    // Ink settings: colour, height, width, pen tip, transparency, raster operation, flags.
    int32_t inkColor;                 // 373
    // From 353 on the fields lie on odd offsets. Read them through the record, or copy them out; a
    // plain pointer to such a field would claim an alignment it does not have.
    int32_t inkHeight;                // 377
    int32_t inkWidth;                 // 381
    uint16_t inkPenTip;               // 385
    uint16_t inkTransparency;         // 387
    uint16_t inkRasterOperation;      // 389
    uint16_t inkFlags;                // 391
    // Ink edit.
    const char16_t* inkEditFactoid;   // 393
    // 393 + 8 = 401: the factoid pointer before it is full width even at its odd offset.
    uint32_t inkEditRecognitionTimer; // 401
    uint16_t inkEditInkMode;          // 405
    // Two reserved bytes that keep the zoom factor at 409.
    uint16_t inkEditUnused;           // 407 always 0
    uint16_t inkEditZoomFactor;       // 409
    uint16_t inkEditOptions;          // 411 0x08 focusrectangle, 0x04 usemouseforinput, 0x02 insertastext
    // Edit mask's drop-down calendar: text, title text, trailing text, background and
    // title background colours, then its options (0x01 aligned right).
    int32_t calendarColors[5];        // 413
    // The five colours before it take 20 bytes, 413 + 20 = 433, in the order given above: index 0
    // is the text colour and index 4 the title background.
    uint32_t calendarOptions;         // 433
};

#pragma pack(pop)

// The building blocks come first because the sizes below are sums of these. When several
// assertions fail together, a changed block here is the likely cause.
static_assert(sizeof(TFInfoFont) == 96 && sizeof(TFInfoBackground) == 16 && sizeof(TFInfoPen) == 24 &&
              sizeof(TFInfoBrush) == 16 && sizeof(TFInfoHtml) == 24 && sizeof(TFInfoLayoutFlags) == 24 &&
              sizeof(TFInfoTextFlags) == 28 && sizeof(TFInfoAccessibility) == 20 &&
              offsetof(TFInfoAccessibility, role) == 16);
// 276 is not a multiple of 8, so default alignment would move the accessibility part to 280. With
// packing the sum stays exact: 276 + 20 = 296.
static_assert(sizeof(TFTextInfo) == 296 && offsetof(TFTextInfo, name) == 8 && offsetof(TFTextInfo, font) == 16 &&
              offsetof(TFTextInfo, background) == 112 && offsetof(TFTextInfo, color) == 128 &&
              offsetof(TFTextInfo, alignment) == 136 && offsetof(TFTextInfo, x) == 144 && offsetof(TFTextInfo, y) == 152 &&
              offsetof(TFTextInfo, width) == 160 && offsetof(TFTextInfo, height) == 168 &&
              offsetof(TFTextInfo, text) == 176 && offsetof(TFTextInfo, border) == 184 &&
              offsetof(TFTextInfo, tag) == 192 && offsetof(TFTextInfo, pointer) == 200 &&
              offsetof(TFTextInfo, html) == 208 && offsetof(TFTextInfo, valueIsHtml) == 232 &&
              offsetof(TFTextInfo, appendedHtml) == 240 && offsetof(TFTextInfo, flags) == 248 &&
              offsetof(TFTextInfo, access) == 276);
// The 16-bit result type is what to watch: 256 + 2 = 258 for the flags, + 28 = 286 for the repeat
// flag, + 4 = 290, + 20 = 310.
static_assert(sizeof(TFComputeInfo) == 310 && offsetof(TFComputeInfo, name) == 8 &&
              offsetof(TFComputeInfo, font) == 16 && offsetof(TFComputeInfo, background) == 112 &&
              offsetof(TFComputeInfo, color) == 128 && offsetof(TFComputeInfo, x) == 136 &&
              offsetof(TFComputeInfo, y) == 144 && offsetof(TFComputeInfo, width) == 152 &&
              offsetof(TFComputeInfo, height) == 160 && offsetof(TFComputeInfo, format) == 168 &&
              offsetof(TFComputeInfo, expression) == 176 && offsetof(TFComputeInfo, alignment) == 184 &&
              offsetof(TFComputeInfo, border) == 192 && offsetof(TFComputeInfo, tag) == 200 &&
              offsetof(TFComputeInfo, pointer) == 208 && offsetof(TFComputeInfo, html) == 216 &&
              offsetof(TFComputeInfo, valueIsHtml) == 240 && offsetof(TFComputeInfo, appendedHtml) == 248 &&
              offsetof(TFComputeInfo, resultType) == 256 && offsetof(TFComputeInfo, flags) == 258 &&
              offsetof(TFComputeInfo, crosstabRepeat) == 286 && offsetof(TFComputeInfo, access) == 290);
// 232 + 28 for the text flags, + 12 for the button's own three, + 20 for accessibility gives 292.
static_assert(sizeof(TFButtonInfo) == 292 && offsetof(TFButtonInfo, name) == 8 && offsetof(TFButtonInfo, font) == 16 &&
              offsetof(TFButtonInfo, background) == 112 && offsetof(TFButtonInfo, color) == 128 &&
              offsetof(TFButtonInfo, x) == 136 && offsetof(TFButtonInfo, y) == 144 &&
              offsetof(TFButtonInfo, width) == 152 && offsetof(TFButtonInfo, height) == 160 &&
              offsetof(TFButtonInfo, text) == 168 && offsetof(TFButtonInfo, unused) == 176 &&
              offsetof(TFButtonInfo, tag) == 184 && offsetof(TFButtonInfo, pointer) == 192 &&
              offsetof(TFButtonInfo, filename) == 200 && offsetof(TFButtonInfo, action) == 208 &&
              offsetof(TFButtonInfo, vTextAlign) == 216 && offsetof(TFButtonInfo, hTextAlign) == 224 &&
              offsetof(TFButtonInfo, flags) == 232 && offsetof(TFButtonInfo, defaultPicture) == 260 &&
              offsetof(TFButtonInfo, suppressEventProcessing) == 264 && offsetof(TFButtonInfo, enabled) == 268 &&
              offsetof(TFButtonInfo, access) == 272);
// 200 + 28 + 4 + 20 = 252; the right-to-left flag sits between the shared flags and the
// accessibility part.
static_assert(sizeof(TFGroupBoxInfo) == 252 && offsetof(TFGroupBoxInfo, name) == 8 &&
              offsetof(TFGroupBoxInfo, font) == 16 && offsetof(TFGroupBoxInfo, background) == 112 &&
              offsetof(TFGroupBoxInfo, color) == 128 && offsetof(TFGroupBoxInfo, x) == 136 &&
              offsetof(TFGroupBoxInfo, y) == 144 && offsetof(TFGroupBoxInfo, width) == 152 &&
              offsetof(TFGroupBoxInfo, height) == 160 && offsetof(TFGroupBoxInfo, text) == 168 &&
              offsetof(TFGroupBoxInfo, border) == 176 && offsetof(TFGroupBoxInfo, tag) == 184 &&
              offsetof(TFGroupBoxInfo, pointer) == 192 && offsetof(TFGroupBoxInfo, flags) == 200 &&
              offsetof(TFGroupBoxInfo, rightToLeft) == 228 && offsetof(TFGroupBoxInfo, access) == 232);
// 104 + 24 = 128. Lines, rectangles and round rectangles end with their flags and have no
// accessibility part.
static_assert(sizeof(TFLineInfo) == 128 && offsetof(TFLineInfo, name) == 8 && offsetof(TFLineInfo, pen) == 16 &&
              offsetof(TFLineInfo, background) == 40 && offsetof(TFLineInfo, x1) == 56 &&
              offsetof(TFLineInfo, y1) == 64 && offsetof(TFLineInfo, x2) == 72 && offsetof(TFLineInfo, y2) == 80 &&
              offsetof(TFLineInfo, tag) == 88 && offsetof(TFLineInfo, pointer) == 96 &&
              offsetof(TFLineInfo, flags) == 104);
static_assert(sizeof(TFRectInfo) == 144 && offsetof(TFRectInfo, name) == 8 && offsetof(TFRectInfo, pen) == 16 &&
              offsetof(TFRectInfo, brush) == 40 && offsetof(TFRectInfo, background) == 56 &&
              offsetof(TFRectInfo, x) == 72 && offsetof(TFRectInfo, y) == 80 && offsetof(TFRectInfo, width) == 88 &&
              offsetof(TFRectInfo, height) == 96 && offsetof(TFRectInfo, tag) == 104 &&
              offsetof(TFRectInfo, pointer) == 112 && offsetof(TFRectInfo, flags) == 120);
// The size is 164, the same as for bitmaps and blobs, so a size comparison does not reveal a
// record of the wrong one of these types.
static_assert(sizeof(TFRoundRectInfo) == 164 && offsetof(TFRoundRectInfo, name) == 8 &&
              offsetof(TFRoundRectInfo, pen) == 16 && offsetof(TFRoundRectInfo, brush) == 40 &&
              offsetof(TFRoundRectInfo, background) == 56 && offsetof(TFRoundRectInfo, x) == 72 &&
              offsetof(TFRoundRectInfo, y) == 80 && offsetof(TFRoundRectInfo, width) == 88 &&
              offsetof(TFRoundRectInfo, height) == 96 && offsetof(TFRoundRectInfo, ellipseWidth) == 104 &&
              offsetof(TFRoundRectInfo, ellipseHeight) == 112 && offsetof(TFRoundRectInfo, tag) == 120 &&
              offsetof(TFRoundRectInfo, pointer) == 128 && offsetof(TFRoundRectInfo, resizeable) == 136 &&
              offsetof(TFRoundRectInfo, moveable) == 140 && offsetof(TFRoundRectInfo, slideLeft) == 144 &&
              offsetof(TFRoundRectInfo, slideUpAllAbove) == 148 &&
              offsetof(TFRoundRectInfo, slideUpDirectlyAbove) == 152 && offsetof(TFRoundRectInfo, unused) == 156 &&
              offsetof(TFRoundRectInfo, hidesNaked) == 160);
// Flags at 120 and accessibility at 144, as in the blob record, although the fields before them
// differ.
static_assert(sizeof(TFBitmapInfo) == 164 && offsetof(TFBitmapInfo, name) == 8 &&
              offsetof(TFBitmapInfo, filename) == 16 && offsetof(TFBitmapInfo, x) == 24 &&
              offsetof(TFBitmapInfo, y) == 32 && offsetof(TFBitmapInfo, width) == 40 &&
              offsetof(TFBitmapInfo, height) == 48 && offsetof(TFBitmapInfo, invert) == 56 &&
              offsetof(TFBitmapInfo, tag) == 64 && offsetof(TFBitmapInfo, pointer) == 72 &&
              offsetof(TFBitmapInfo, border) == 80 && offsetof(TFBitmapInfo, html) == 88 &&
              offsetof(TFBitmapInfo, appendedHtml) == 112 && offsetof(TFBitmapInfo, flags) == 120 &&
              offsetof(TFBitmapInfo, access) == 144);
static_assert(sizeof(TFBlobInfo) == 164 && offsetof(TFBlobInfo, name) == 8 && offsetof(TFBlobInfo, x) == 16 &&
              offsetof(TFBlobInfo, y) == 24 && offsetof(TFBlobInfo, width) == 32 && offsetof(TFBlobInfo, height) == 40 &&
              offsetof(TFBlobInfo, table) == 48 && offsetof(TFBlobInfo, keyClause) == 56 &&
              offsetof(TFBlobInfo, dbName) == 64 && offsetof(TFBlobInfo, templateFile) == 72 &&
              offsetof(TFBlobInfo, oleClass) == 80 && offsetof(TFBlobInfo, clientName) == 88 &&
              offsetof(TFBlobInfo, tag) == 96 && offsetof(TFBlobInfo, pointer) == 104 &&
              offsetof(TFBlobInfo, border) == 112 && offsetof(TFBlobInfo, flags) == 120 &&
              offsetof(TFBlobInfo, access) == 144);
// Names each offset because 16-bit and 32-bit fields alternate from 88 on; one wrong width would
// otherwise surface only as shifted values in the designer.
static_assert(sizeof(TFInkpicInfo) == 228 && offsetof(TFInkpicInfo, name) == 8 && offsetof(TFInkpicInfo, x) == 16 &&
              offsetof(TFInkpicInfo, y) == 24 && offsetof(TFInkpicInfo, width) == 32 &&
              offsetof(TFInkpicInfo, height) == 40 && offsetof(TFInkpicInfo, table) == 48 &&
              offsetof(TFInkpicInfo, keyClause) == 56 && offsetof(TFInkpicInfo, dbName) == 64 &&
              offsetof(TFInkpicInfo, backImage) == 72 && offsetof(TFInkpicInfo, autoErase) == 80 &&
              offsetof(TFInkpicInfo, backColor) == 84 && offsetof(TFInkpicInfo, collectionMode) == 88 &&
              offsetof(TFInkpicInfo, dynamicRendering) == 90 && offsetof(TFInkpicInfo, editMode) == 94 &&
              offsetof(TFInkpicInfo, enabled) == 96 && offsetof(TFInkpicInfo, eraserMode) == 100 &&
              offsetof(TFInkpicInfo, eraserWidth) == 102 && offsetof(TFInkpicInfo, highContrastInk) == 106 &&
              offsetof(TFInkpicInfo, inkEnabled) == 110 && offsetof(TFInkpicInfo, marginX) == 114 &&
              offsetof(TFInkpicInfo, marginY) == 118 && offsetof(TFInkpicInfo, unused) == 122 &&
              offsetof(TFInkpicInfo, pictureSizeMode) == 126 && offsetof(TFInkpicInfo, antialiased) == 128 &&
              offsetof(TFInkpicInfo, ignorePressure) == 132 && offsetof(TFInkpicInfo, inkColor) == 136 &&
              offsetof(TFInkpicInfo, inkHeight) == 140 && offsetof(TFInkpicInfo, inkWidth) == 144 &&
              offsetof(TFInkpicInfo, penTip) == 148 && offsetof(TFInkpicInfo, transparency) == 150 &&
              offsetof(TFInkpicInfo, zero) == 152 && offsetof(TFInkpicInfo, tag) == 160 &&
              offsetof(TFInkpicInfo, pointer) == 168 && offsetof(TFInkpicInfo, border) == 176 &&
              offsetof(TFInkpicInfo, flags) == 184 && offsetof(TFInkpicInfo, access) == 208);
static_assert(sizeof(TFNestedReportInfo) == 152 && offsetof(TFNestedReportInfo, name) == 8 &&
              offsetof(TFNestedReportInfo, x) == 16 && offsetof(TFNestedReportInfo, y) == 24 &&
              offsetof(TFNestedReportInfo, width) == 32 && offsetof(TFNestedReportInfo, height) == 40 &&
              offsetof(TFNestedReportInfo, criteria) == 48 && offsetof(TFNestedReportInfo, dataObject) == 56 &&
              offsetof(TFNestedReportInfo, tag) == 64 && offsetof(TFNestedReportInfo, pointer) == 72 &&
              offsetof(TFNestedReportInfo, border) == 80 && offsetof(TFNestedReportInfo, arguments) == 88 &&
              offsetof(TFNestedReportInfo, resizeable) == 96 && offsetof(TFNestedReportInfo, moveable) == 100 &&
              offsetof(TFNestedReportInfo, slideLeft) == 104 && offsetof(TFNestedReportInfo, slideUpAllAbove) == 108 &&
              offsetof(TFNestedReportInfo, slideUpDirectlyAbove) == 112 &&
              offsetof(TFNestedReportInfo, heightAutosize) == 116 && offsetof(TFNestedReportInfo, hidesNaked) == 120 &&
              offsetof(TFNestedReportInfo, newPage) == 124 && offsetof(TFNestedReportInfo, trailFooter) == 128 &&
              offsetof(TFNestedReportInfo, access) == 132);
// The odd total, 433 + 4 = 437, shows the byte packing at work. Under the 2-byte packing of the
// other records the accessibility part would begin at 354.
static_assert(sizeof(TFColumnInfo) == 437 && offsetof(TFColumnInfo, name) == 8 && offsetof(TFColumnInfo, format) == 16 &&
              offsetof(TFColumnInfo, font) == 24 && offsetof(TFColumnInfo, background) == 120 &&
              offsetof(TFColumnInfo, color) == 136 && offsetof(TFColumnInfo, width) == 144 &&
              offsetof(TFColumnInfo, height) == 152 && offsetof(TFColumnInfo, x) == 160 &&
              offsetof(TFColumnInfo, y) == 168 && offsetof(TFColumnInfo, alignment) == 176 &&
              offsetof(TFColumnInfo, border) == 184 && offsetof(TFColumnInfo, tag) == 192 &&
              offsetof(TFColumnInfo, pointer) == 200 && offsetof(TFColumnInfo, html) == 208 &&
              offsetof(TFColumnInfo, valueIsHtml) == 232 && offsetof(TFColumnInfo, appendedHtml) == 240 &&
              offsetof(TFColumnInfo, editStyle) == 248 && offsetof(TFColumnInfo, editName) == 252 &&
              offsetof(TFColumnInfo, ddtfName) == 260 && offsetof(TFColumnInfo, ddtfDisplayColumn) == 268 &&
              offsetof(TFColumnInfo, ddtfDataColumn) == 276 && offsetof(TFColumnInfo, editFormat) == 284 &&
              offsetof(TFColumnInfo, protect) == 292 && offsetof(TFColumnInfo, rowInDetail) == 300 &&
              offsetof(TFColumnInfo, ddtfPercentWidth) == 304 && offsetof(TFColumnInfo, limit) == 306 &&
              offsetof(TFColumnInfo, columnNumber) == 308 && offsetof(TFColumnInfo, tabSequence) == 310 &&
              offsetof(TFColumnInfo, ddtfLines) == 312 && offsetof(TFColumnInfo, bitmapName) == 314 &&
              offsetof(TFColumnInfo, focusRectangle) == 318 && offsetof(TFColumnInfo, accelerator) == 322 &&
              offsetof(TFColumnInfo, flags) == 324 && offsetof(TFColumnInfo, options) == 352 &&
              offsetof(TFColumnInfo, access) == 353 && offsetof(TFColumnInfo, inkColor) == 373 &&
              offsetof(TFColumnInfo, inkHeight) == 377 && offsetof(TFColumnInfo, inkWidth) == 381 &&
              offsetof(TFColumnInfo, inkPenTip) == 385 && offsetof(TFColumnInfo, inkTransparency) == 387 &&
              offsetof(TFColumnInfo, inkRasterOperation) == 389 && offsetof(TFColumnInfo, inkFlags) == 391 &&
              offsetof(TFColumnInfo, inkEditFactoid) == 393 && offsetof(TFColumnInfo, inkEditRecognitionTimer) == 401 &&
              offsetof(TFColumnInfo, inkEditInkMode) == 405 && offsetof(TFColumnInfo, inkEditUnused) == 407 &&
              offsetof(TFColumnInfo, inkEditZoomFactor) == 409 && offsetof(TFColumnInfo, inkEditOptions) == 411 &&
              offsetof(TFColumnInfo, calendarColors) == 413 && offsetof(TFColumnInfo, calendarOptions) == 433);

// The nest-arguments block of a nested report: a 16-bit count at 0, then that many
// texts (8-byte pointers) from offset 2, made for the caller (freed by tfInfoEnd).
inline int16_t tfInfoNestArgumentCount(const void* block) {
    // Also the answer for a null block, so a nested report without arguments needs no separate
    // test before a loop over the count.
    int16_t count = 0;
    // Copied bytewise, because the block is untyped memory and nothing here relies on how it is
    // aligned.
    if (block) std::memcpy(&count, block, sizeof count);
    return count;
}
// Safe to call with an index outside the list: it answers null then. Valid indexes run from 0 to
// count - 1.
inline const char16_t* tfInfoNestArgumentText(const void* block, int16_t index) {
    const char16_t* text = nullptr;
    // The order matters. A negative index is refused before the offset is computed, where the
    // unsigned multiplication would turn it into a huge number. With two arguments, index 1 passes
    // and reads the 8 bytes at 2 + 1 * 8 = 10; index 2 fails and nothing beyond the block is read.
    if (block && index >= 0 && index < tfInfoNestArgumentCount(block))
        std::memcpy(&text, static_cast<const uint8_t*>(block) + 2 + index * sizeof text, sizeof text);
    // Null covers a missing block, an index out of range and a pointer stored as null alike; use
    // the count to tell them apart.
    return text;
}

// The caller supplies the record, and its old content is lost even when the answer is 0. Do not
// reuse one record to collect values from several objects.
TF_EXPORT int32_t tfInfoText(TFInfoState* state, void* object, TFTextInfo* info);
TF_EXPORT int32_t tfInfoCompute(TFInfoState* state, void* object, TFComputeInfo* info);
// Fills the byte-packed record; the caller must be built with the same packing or the fields from
// the options byte onwards will not line up.
TF_EXPORT int32_t tfInfoColumn(TFInfoState* state, void* object, TFColumnInfo* info);
TF_EXPORT int32_t tfInfoButton(TFInfoState* state, void* object, TFButtonInfo* info);
TF_EXPORT int32_t tfInfoGroupBox(TFInfoState* state, void* object, TFGroupBoxInfo* info);
TF_EXPORT int32_t tfInfoLine(TFInfoState* state, void* object, TFLineInfo* info);
TF_EXPORT int32_t tfInfoRect(TFInfoState* state, void* object, TFRectInfo* info);
// Takes the rectangle's record but not the rectangle's objects: choose between the two by the
// object's kind.
TF_EXPORT int32_t tfInfoOval(TFInfoState* state, void* object, TFRectInfo* info);
TF_EXPORT int32_t tfInfoRoundRect(TFInfoState* state, void* object, TFRoundRectInfo* info);
TF_EXPORT int32_t tfInfoBitmap(TFInfoState* state, void* object, TFBitmapInfo* info);
// The database name at 64 is that of the object's table column, found through the
// state's report.
TF_EXPORT int32_t tfInfoBlob(TFInfoState* state, void* object, TFBlobInfo* info);
// Like tfInfoBlob, it needs the state's report for the column's database name.
TF_EXPORT int32_t tfInfoInkpic(TFInfoState* state, void* object, TFInkpicInfo* info);
// Here the state matters beyond the lookup of the table: the argument block is made for the caller
// and lives until tfInfoEnd on the same enumeration.
TF_EXPORT int32_t tfInfoReport(TFInfoState* state, void* object, TFNestedReportInfo* info);

// A crosstab placeholder. The record is filled over what the caller left in it: the
// four bytes at 32 and the flag byte's other bits stay as they were, and so does the
// source-name list when the crosstab has no source names. The list (heap texts of
// the enumerated report, in order; null when the names are not valid) is the
// caller's, freed with tfDeleteCrosstabSourceList (tf_crosstab.h).
#pragma pack(push, 1)
struct ZVList;
// Set sourceNames to null before the call. A crosstab without source names leaves the field alone,
// so an old pointer there would look like a new list and could be freed a second time. Clear flags
// too if the byte is to be compared as a whole and not by its two bits.
struct TFCrosstabInfo {
    const char16_t* columns;          //   0
    const char16_t* rows;             //   8
    const char16_t* values;           //  16
    // Unlike the nested report's arguments, this list is not released with the enumeration; a
    // caller that drops the record without freeing the list leaves it behind.
    ZVList* sourceNames;              //  24
    uint32_t callerWord;              //  32 never written
    uint8_t flags;                    //  36 0x80 crosstabonly, 0x40 dynamic
    TFInfoAccessibility access;       //  37
};
#pragma pack(pop)
// 32 + 4 + 1 = 37 puts the accessibility part on an odd offset, which is why this record needs
// byte packing; 37 + 20 = 57.
static_assert(sizeof(TFCrosstabInfo) == 57 && offsetof(TFCrosstabInfo, sourceNames) == 24 &&
              offsetof(TFCrosstabInfo, callerWord) == 32 && offsetof(TFCrosstabInfo, flags) == 36 &&
              offsetof(TFCrosstabInfo, access) == 37);
// Masks for the flags byte. With both set, the byte masked with 0xC0 gives 0xC0; the lower six
// bits hold whatever the caller had there.
enum : uint8_t { TF_INFO_CROSSTAB_ONLY = 0x80, TF_INFO_CROSSTAB_DYNAMIC = 0x40 };

// Answers 0, the record untouched, for an object of another kind.
TF_EXPORT int32_t tfInfoCrosstab(TFInfoState* state, void* object, TFCrosstabInfo* info);

#pragma pack(push, 2)
// The display attributes of one graph text: its font, then backcolor, textcolor,
// alignment, format, autosize and displayexpression (texts).
struct TFGraphDispInfo {
    // Used for title, pie labels and legend, and twice in each axis, nine blocks in one graph
    // record. Its size of 96 + 6 * 8 = 144 therefore enters the graph's offsets nine times.
    TFInfoFont font;                  //   0
    const char16_t* backColor;        //  96
    const char16_t* textColor;        // 104
    const char16_t* alignment;        // 112
    const char16_t* format;           // 120
    const char16_t* autosize;         // 128
    const char16_t* displayExpression; // 136
};
static_assert(sizeof(TFGraphDispInfo) == 144 && offsetof(TFGraphDispInfo, backColor) == 96 &&
              offsetof(TFGraphDispInfo, displayExpression) == 136);

// One axis of a graph: its 23 settings (texts) in the order autoscale,
// displayeverynlabels, droplines, frame, label, majordivisions, majorgridline, majortic,
// maximumvalue, minimumvalue, maxvaldatetime, minvaldatetime, minordivisions,
// minorgridline, minortic, originline, primaryline, roundto, roundtounit, scaletype,
// scalevalue, secondaryline, shadebackedge; then the display attributes of its tick
// labels and of its label.
struct TFGraphAxisInfo {
    // Reached by index, so the order listed above is part of the interface: autoscale is 0, label
    // is 4, maximumvalue is 8 and shadebackedge is 22. Index 4 is the label's text, while the
    // member named label holds how that text is displayed.
    const char16_t* settings[23];     //   0
    TFGraphDispInfo text;             // 184
    TFGraphDispInfo label;            // 328
};
// 23 * 8 = 184, then two display blocks of 144 each: 328 and 472. A 24th setting would move both
// blocks and the axes that follow.
static_assert(sizeof(TFGraphAxisInfo) == 472 && offsetof(TFGraphAxisInfo, text) == 184 &&
              offsetof(TFGraphAxisInfo, label) == 328);

// A graph object: its attributes as texts, the display blocks of its title, pie labels
// and legend, its three axes, the data lists as written, the range, its seven layout
// flags and the result types of the first series, category and values expressions
// (column type codes: 2 number, 3 datetime, 5 time, 10 decimal, else 1).
struct TFGraphInfo {
    // Opens like the other records, but with no font or background sub-record: fonts belong to the
    // display blocks, one for each text the graph draws.
    const char16_t* visible;          //    0
    const char16_t* name;             //    8
    const char16_t* x;                //   16
    const char16_t* y;                //   24
    const char16_t* width;            //   32
    const char16_t* height;           //   40
    const char16_t* tag;              //   48
    const char16_t* pointer;          //   56
    const char16_t* graphType;        //   64
    const char16_t* color;            //   72
    const char16_t* backColor;        //   80
    const char16_t* shadeColor;       //   88
    const char16_t* perspective;      //   96
    const char16_t* rotation;         //  104
    const char16_t* title;            //  112
    TFGraphDispInfo titleDisp;        //  120
    TFGraphDispInfo pieDisp;          //  264
    // The three axes have equal size, so they lie at 408, 880 and 1352, 472 bytes apart, in the
    // order series, category, values.
    TFGraphAxisInfo seriesAxis;       //  408
    TFGraphAxisInfo categoryAxis;     //  880
    TFGraphAxisInfo valuesAxis;       // 1352
    const char16_t* series;           // 1824
    const char16_t* seriesSort;       // 1832
    const char16_t* category;         // 1840
    const char16_t* categorySort;     // 1848
    const char16_t* values;           // 1856
    const char16_t* spacing;          // 1864
    const char16_t* depth;            // 1872
    const char16_t* elevation;        // 1880
    const char16_t* overlapPercent;   // 1888
    const char16_t* border;           // 1896
    const char16_t* legend;           // 1904
    const char16_t* plotNullData;     // 1912
    TFGraphDispInfo legendDisp;       // 1920
    // The first field that is not a pointer or a block of pointers. Its two bytes put the flags
    // after it at 2066, off a multiple of four.
    int16_t range;                    // 2064
    int32_t resizeable;               // 2066
    int32_t moveable;                 // 2070
    // Takes the third place, where the shared text flags have heightAutosize. The seven flags are
    // written out here since this one has a different meaning.
    int32_t sizeToDisplay;            // 2074
    int32_t slideLeft;                // 2078
    int32_t slideUpAllAbove;          // 2082
    int32_t slideUpDirectlyAbove;     // 2086
    int32_t hidesNaked;               // 2090
    // Describes the first expression of the series list only; the text at 1824 may hold more than
    // one, and the others' types are not reported.
    int16_t seriesType;               // 2094
    int16_t categoryType;             // 2096
    int16_t valuesType;               // 2098
    TFInfoAccessibility access;       // 2100
};
// Checks chosen anchor points, not each field. Between two anchors the written offsets are the
// guide: exchanging two neighbouring texts would keep these sums and still hand the designer the
// wrong values.
static_assert(sizeof(TFGraphInfo) == 2120 && offsetof(TFGraphInfo, title) == 112 &&
              offsetof(TFGraphInfo, titleDisp) == 120 && offsetof(TFGraphInfo, seriesAxis) == 408 &&
              offsetof(TFGraphInfo, valuesAxis) == 1352 && offsetof(TFGraphInfo, series) == 1824 &&
              offsetof(TFGraphInfo, legendDisp) == 1920 && offsetof(TFGraphInfo, range) == 2064 &&
              offsetof(TFGraphInfo, seriesType) == 2094 && offsetof(TFGraphInfo, access) == 2100);
#pragma pack(pop)

// The record takes 2120 bytes, far more than the others, and is written in full on each call; one
// buffer can serve a whole walk if its values are used before the next call.
TF_EXPORT int32_t tfInfoGraph(TFInfoState* state, void* object, TFGraphInfo* info);
