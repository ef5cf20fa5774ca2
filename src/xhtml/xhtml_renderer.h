/*
 * The base of the XHTML page: what the render walk calls for the page, its rows and
 * its bands, writing every element through the XHTML writer of the page's generation
 * arguments (which the renderer owns). It opens the page document and its form,
 * names the page's elements (band ids, element names, the report's id), decides
 * which objects a band writes and hands each to the writer of its kind
 * (xhtml_objects.cpp), writes a tree view's node icons (xhtml_tree_icons.cpp),
 * builds the objects' layout cells (xhtml_cells.cpp) and ends
 * the page with its style sheet inline or published (xhtml_page_end.cpp). The
 * positioned layout (xhtml_abs_renderer.h) supplies the band regions.
 *
 * Pages with client script are not written by this renderer: the front end refuses
 * them before a walk starts.
 */
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "base/text_buffer.h"
#include "web/render_walker.h"

struct TFAttrReport;
struct TFBandRecord;
struct TFCellStyle;
struct TFColumnRecord;
struct TFLinkBlock;
struct TFMeasureGrid;
struct TFObjectRecord;
struct TFXHTMLGenArgs;
class TFAbsoluteUnits;
class TFLinkAddresses;
class TFRecordAttrReport;

// The kinds a band counts as on an XHTML page.
enum TFXhtmlBandKind : int32_t {
    TF_XHTML_BAND_DETAIL = 0, TF_XHTML_BAND_HEADER, TF_XHTML_BAND_FOOTER, TF_XHTML_BAND_SUMMARY,
    TF_XHTML_BAND_GROUP_HEADER, TF_XHTML_BAND_GROUP_TRAILER,
};

// A text of the definition as a text node shows it: "&&" is one "&", "&nbsp;" a
// non-breaking space, and every other "&" (a mnemonic mark) is dropped.
std::u16string tfXhtmlLabelText(std::u16string_view text);

// The class of a label's frame: the page's object name, the sheet's number and the
// label's place on it, both in hexadecimal.
std::u16string tfXhtmlLabelFrameName(const std::u16string& objectName, int32_t sheet, int32_t place);

// A nested report's child page for one parent row: the child's arguments hold its
// document (its rules went into the parent's rule document), `height` the height its
// bands reached in layout lengths.
struct TFXhtmlNestedPage {
    std::unique_ptr<TFXHTMLGenArgs> args;
    int32_t height = 0;
};

class TFXHTMLRenderer : public TFTextRenderer {
public:
    // Takes the arguments over (null: BeginReport makes arguments of its own).
    explicit TFXHTMLRenderer(std::unique_ptr<TFXHTMLGenArgs> args);
    ~TFXHTMLRenderer() override;
    TFXHTMLRenderer(const TFXHTMLRenderer&) = delete;
    TFXHTMLRenderer& operator=(const TFXHTMLRenderer&) = delete;

    void BeginReport(TFReportRecord* record) override;
    // The page's rows: a page of `pageSize` rows from the remembered first row when
    // the page is paged (tree views only past 100 rows), an input form's given
    // range, else every row.
    void GetRowRange(int32_t* first, int32_t* end, int32_t* step) override;
    // Opens the page document and its rule document, and the page's form.
    void BeginDocument() override;
    // The row being written; row 0 of a report without rows is none (-1).
    void BeginRow(int32_t row, int32_t boundary) override;
    void EndRow(int32_t, int32_t) override {}
    // Closes the form, writes the style sheet inline or into its files (linked from
    // the page) and appends the serialised page to the output (a TFHTMLOutput).
    void EndDocument(TFRenderOutput* output) override;

    // The band-level attributes of a band's division (its row on a data page).
    void WriteRegionAttributes(std::u16string* out, const TFBandRecord* band);
    // Whether the band writes the object: not below a band of a height (unless the
    // detail band autosizes), not of a kind or button action the page leaves out, and
    // visible for the current row.
    bool AcceptsObject(TFObjectRecord* object, const TFCellStyle* cell, const TFCellStyle* band);
    // AcceptsObject, and when accepted the object written by its kind; `text` is its
    // display text of the row.
    bool RenderObject(TFObjectRecord* object, TFCellStyle* cell, const TFCellStyle* band, const std::u16string& text,
                      bool sortHook);

    // The id of a band's division for the row; empty for a band of no kind.
    std::u16string GetBandElementId(const TFBandRecord* band, int32_t row) const;
    // The object's element name: client object name, its name (a fresh "no_name_N"
    // for an unnamed one), then on a row object the index when not negative and the
    // row on the page, or "_nested" on a nested page. A cell with its own class or no
    // rule takes the name without the row as its class.
    std::u16string MakeElementName(const TFObjectRecord* object, TFCellStyle* cell, int32_t index);
    // "NAME_tabulaform" with the page's object name.
    std::u16string MakeReportElementId() const;
    // The band's kind, and the group level of a group band (other bands keep `level`).
    void GetBandKind(const TFBandRecord* band, int32_t* kind, int32_t* level) const;

    // The object's cell for the row: place, font, colours, border and tab index;
    // its display text into `text`. For a column the band's column extent grows by
    // the lines its text wraps to beyond the first.
    void BuildObjectCell(TFObjectRecord* object, TFCellStyle* cell, int32_t row, std::u16string* text);
    // The tab index of a column's cell on the row: one without tab stop takes none
    // (0x7FFE, kept for Internet Explorer at JavaScript 4.0, else 0xFFFF); one with a
    // tab order its place among the tab-ordered columns, a row's worth of columns per
    // row and the page's base, in 32 bits and never past 32764.
    uint16_t TabIndexOf(const TFColumnRecord* column, int32_t row) const;
    // The lines beyond the first that a single-line cell's text wraps to at `width`
    // with the character width: a line ends at the last blank that fits (a hyphen
    // where no blank is left); a word longer than a line overflows to its end.
    static int32_t ExtraLinesOf(std::u16string_view text, int32_t width, int32_t charWidth);

    // Thin borders, while the host's thin-border switch is on. The width of a
    // bordered cell's line: a box or an underline 1 pixel, a sunken or raised border
    // 2 (the thin keyword on Internet Explorer); none, shadow and resize borders keep
    // theirs.
    void SetThinBorderKind(TFCellStyle* cell) const;
    // Moves the cell back by what its border takes on the axes (1 across, 2 down,
    // 3 both), never before 0; nothing on a grid-like page.
    void OffsetForThinBorder(TFCellStyle* cell, int32_t axes) const;
    // Widens the cell by what its border takes, on Internet Explorer only (its boxes
    // hold their border) and not in standards mode; nothing on a grid-like page.
    void WidenForThinBorder(TFCellStyle* cell, int32_t axes) const;

    // The arguments, handed over once the walk is done (a nested page's document
    // outlives its renderer).
    std::unique_ptr<TFXHTMLGenArgs> ReleaseArgs() { return std::move(args_); }
    // The child pages of the nested reports of the band being written, by object.
    std::map<const TFObjectRecord*, TFXhtmlNestedPage> nestedPages;

    TFXHTMLGenArgs& args() { return *args_; }
    const TFXHTMLGenArgs& args() const { return *args_; }
    TFReportRecord* record() const { return record_; }
    int32_t currentRow() const { return currentRow_; }
    int32_t firstRow() const { return firstRow_; }
    int32_t endRow() const { return endRow_; }
    // The report's attributes evaluated at `row`.
    TFAttrReport* Attributes(int32_t row);
    // The largest extra height of the band's wrapped column texts.
    int32_t columnExtent = 0;
    // A length of `pixels` screen pixels in layout lengths.
    int32_t OutputLength(int32_t pixels) const;
    // The page's lengths as the platform's text measuring takes them.
    TFMeasureGrid MeasureGrid() const;
    // A length of report units across or down as a layout length.
    int32_t LayoutLengthX(int32_t units) const;
    int32_t LayoutLengthY(int32_t units) const;
    // A sheet of labels: one empty framed division at each label's place of the page,
    // so that the labels' outlines show. `contentWidth` becomes the frames' right
    // edge (0 for a sheet without labels).
    void RenderLabelFrames(int32_t* contentWidth);

protected:
    // The element writers by kind (xhtml_objects.cpp).
    void RenderObjectByKind(TFObjectRecord* object, TFCellStyle* cell, const std::u16string& text, bool sortHook);
    void RenderText(TFObjectRecord* object, TFCellStyle* cell, const std::u16string& text, bool convert);
    // A column by its edit style (xhtml_columns.cpp): its display text on a page that
    // edits nothing, its control on an input form when it can be edited there.
    void RenderColumn(TFObjectRecord* object, TFCellStyle* cell, const std::u16string& text);
    void RenderColumnDropDownList(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text);
    void RenderColumnDropDownReport(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text);
    // An edit column: a text area when its cell holds several lines, else a text or
    // password input; an ink edit column the same without the password form; an
    // edit-mask column a text input.
    void RenderColumnEdit(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text);
    void RenderColumnInkEdit(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text);
    void RenderColumnEditMask(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text);
    void RenderColumnTextArea(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text);
    void RenderColumnTextInput(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text, bool password);
    // One radio button per code-table entry, in columns filled top to bottom, or
    // one check box with its label; `readOnly` on a page that edits nothing.
    void RenderColumnRadioButtons(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text,
                                  bool readOnly);
    void RenderColumnCheckBox(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text, bool readOnly);
    // A control's tab index and read-only state: a column out of the tab order has
    // none and is read-only.
    void ControlState(const TFCellStyle* cell, bool readOnly, uint16_t* tabIndex, bool* locked) const;
    // Whether an input form's column is written as its control: one locked (read-only
    // or out of the tab order) only where read-only controls show, and then not
    // when it also links or shows markup.
    bool ColumnEditable(const TFColumnRecord* column, const TFCellStyle* cell);
    void RenderLine(TFCellStyle* cell);
    void RenderRectangle(TFObjectRecord* object, TFCellStyle* cell);
    void RenderGroupBox(TFObjectRecord* object, TFCellStyle* cell, const std::u16string& text);
    void RenderBitmap(TFObjectRecord* object, TFCellStyle* cell);
    // A picture by its file name as the host resolves it, inside the object's link
    // when it has one: a bitmap, a column shown as a picture (`column`) or a
    // computed field whose expression gives a picture.
    void RenderLinkedPicture(TFObjectRecord* object, TFCellStyle* cell, const std::u16string& picture, bool column);
    // The picture the host's image callback made of the graph drawn for the row.
    void RenderGraph(TFObjectRecord* object, TFCellStyle* cell);
    // A button as a placed link to the page's self link with the button's action and
    // the page's context as query arguments; nothing when the page takes no action
    // of the button's code.
    void RenderButton(TFObjectRecord* object, TFCellStyle* cell, const std::u16string& text);
    // The child's page measured for the band, placed where the cell puts it.
    void RenderNestedReport(TFObjectRecord* object, TFCellStyle* cell);
    // A tree node's expand and collapse icons at its level's indent in a band of
    // `rowHeight` (xhtml_tree_icons.cpp); the first node of a level writes the
    // icons' style rule under their own class, later nodes reuse the class.
    void RenderTreeToggleIcons(int32_t level, int32_t rowHeight);
    // The collapsed and expanded pictures the tree definition gives the level (none
    // beyond its list of levels), their rule made by the level's first node.
    void RenderTreeStateIcons(int32_t level, int32_t rowHeight);

private:
    // The cell's font and colours, and a shape's pen and brush (xhtml_cells.cpp).
    void BuildShapeCell(TFObjectRecord* object, TFCellStyle* cell, int32_t row);
    // The border style of the object's border attribute for the row, and the thin
    // border it then takes (a bitmap's shadow is a box, its resize border raised).
    void BuildCellBorder(TFObjectRecord* object, TFCellStyle* cell, TFAttrReport* attrs);
    // Whether an object of the band counts as one of the rows.
    bool IsRowObject(const TFObjectRecord* object) const;

    std::unique_ptr<TFXHTMLGenArgs> args_;
    TFReportRecord* record_ = nullptr;
    std::unique_ptr<TFRecordAttrReport> attrs_;
    // A report in thousandths of an inch measures in them while its page is written.
    std::unique_ptr<TFAbsoluteUnits> absoluteUnits_;
    std::unique_ptr<TFLinkAddresses> links_;
    int32_t currentRow_ = -1;
    int32_t boundary_ = 0;
    int32_t firstRow_ = -1, endRow_ = -1;
    std::u16string formName_;
    bool documentOpen_ = false;
    // The deepest tree levels whose icon classes have their rule on the page.
    int32_t toggleIconLevel_ = -1;
    int32_t stateIconLevel_ = -1;
};
