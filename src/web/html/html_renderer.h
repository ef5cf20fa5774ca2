/*
 * The base of the HTML layouts: what every HTML renderer shares over the band walk.
 * It keeps the report, the page's generation arguments and the row being written,
 * opens and closes the page (its form when the page posts to an action, the
 * document handed to the output), filters the objects a page writes, classifies
 * bands, and gives the names, ids and client event attributes by which a page's
 * script finds its elements, and writes each object in its cell (object_cells.cpp).
 * An interactive page (htmltf) also carries its rows, its context and its client
 * objects as script (row_script.cpp, page_script.cpp, client_objects.cpp).
 * The layouts (the table, grid and positioned renderers) supply the band regions
 * and place the cells.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/text_buffer.h"
#include "web/html/text_measure.h"
#include "web/html_template_args.h"
#include "web/render_walker.h"

struct TFAttrReport;
struct TFAttrValue;
struct TFBandRecord;
struct TFCellStyle;
struct TFColumnRecord;
struct TFComputeRecord;
struct TFHTMLGenArgs;
struct TFObjectRecord;
class TFDataBuffer;
class TFLinkAddresses;
class TFRecordAttrReport;

// The holder that receives a page's text (on the report's heap; the receiver frees it).
class TFHTMLOutput : public TFRenderOutput {
public:
    explicit TFHTMLOutput(TFReportRecord* record);
    ~TFHTMLOutput() override;
    TFHTMLOutput(const TFHTMLOutput&) = delete;
    TFHTMLOutput& operator=(const TFHTMLOutput&) = delete;
    TFTextBuffer text;
};

// The kinds a band counts as for the page's script.
enum TFHTMLBandKind : int32_t {
    TF_HTML_BAND_DETAIL = 0, TF_HTML_BAND_HEADER, TF_HTML_BAND_FOOTER, TF_HTML_BAND_SUMMARY,
    TF_HTML_BAND_GROUP_HEADER, TF_HTML_BAND_GROUP_TRAILER,
};

// The tab order of a column without a tab stop, and the tab index of a cell that
// takes no focus; the largest tab index a row's cells are given lies below both.
constexpr int32_t TF_HTML_NO_TAB_STOP = 0x7FFE;
constexpr int32_t TF_HTML_LARGEST_TAB_INDEX = 0x7FFC;

// The places of a label report's sheet line in the page's lengths: as many as the
// page steps rows at a time, `across` to a line, at the label pitch.
struct TFHTMLLabelSheet {
    int32_t places = 0, across = 1;
    int32_t width = 0, height = 0, gapX = 0, gapY = 0;
    int32_t Left(int32_t place) const { return place % across * (width + gapX); }
    int32_t Top(int32_t place) const { return place / across * (height + gapY); }
};

class TFHTMLRenderer : public TFTextRenderer {
public:
    // A control's event attributes and its id attribute (CellControlId).
    struct TFControlEvents {
        std::u16string events, id;
    };
    // What a control's kind brings to its events: its section, the hook's
    // attributes of the kind before and after the band.
    struct TFControlEventKind {
        const char16_t* section;
        std::u16string beforeBand, afterBand;
        bool alone = false;       // no double-click and right-button sections
        bool kindAttrs = true;    // column number and tab order among the hook's attributes
        bool withId = false;
    };
    // The arguments are the front end's and outlive the renderer.
    explicit TFHTMLRenderer(TFHTMLGenArgs& args);
    ~TFHTMLRenderer() override;
    TFHTMLRenderer(const TFHTMLRenderer&) = delete;
    TFHTMLRenderer& operator=(const TFHTMLRenderer&) = delete;

    void BeginReport(TFReportRecord* record) override;
    // The page's rows: an interactive page with a page size shows one page from the
    // page the report shows; an input form that names its first row starts there (and
    // ends at the named end row, or the last); every other page shows all rows.
    void GetRowRange(int32_t* first, int32_t* end, int32_t* step) override;
    // Opens the form of a page that posts to an action. An interactive page opens
    // its call-back division when asked, writes its script block and opens its data
    // form (none for the procedural web target).
    void BeginDocument() override;
    // The row being written; row 0 of a report without rows is none (-1). A row of
    // an interactive page with script gets its client row objects first.
    void BeginRow(int32_t row, int32_t boundary) override;
    void EndRow(int32_t, int32_t) override {}
    // Writes the drop-down columns' list frames, closes the form (and an interactive
    // page's division, then its completion script) and hands the page to the output
    // (a TFHTMLOutput).
    void EndDocument(TFRenderOutput* output) override;

    // Whether a page writes the object at all, by its kind (and for a button its
    // action); with both cells, an object below its band's cell is not written.
    virtual bool IsObjectRendered(TFObjectRecord* object, const TFCellStyle* cell, const TFCellStyle* enclosing);
    // Rendered, and its visible attribute not 0 for the current row.
    virtual bool IsObjectVisible(TFObjectRecord* object, const TFCellStyle* cell);

    // Whether the row's detail band shows selected: a selected row of an interactive
    // page takes the system's selection colours.
    bool ShowsSelected(const TFBandRecord* band, int32_t row) const;
    // The system colours of a selected row's band and objects.
    static constexpr int32_t kSelectedBackground = 0x800000D;
    static constexpr int32_t kSelectedText = 0x800000E;

    // The band's kind, and the group level of a group band (0 for the others).
    void GetBandKind(const TFBandRecord* band, int32_t* kind, int32_t* level) const;
    // The kind and level of the object's band.
    void GetRegionBandKind(const TFObjectRecord* object, int32_t* kind, int32_t* level) const;

    // The row an object of the band shows for the band's row: in a detail band of
    // several rows across, a column shows the row of its place.
    int32_t RowOfPlace(const TFBandRecord* band, const TFObjectRecord* object, int32_t row) const;

    // The object's element name for the current row: its name (a new "no_name_N"
    // for an unnamed object at each call), then in the detail band the index when
    // not negative and the row.
    std::u16string GetElementName(const TFObjectRecord* object, int32_t index);
    // "NAME_tabulaform" with the page's object name.
    std::u16string GetReportElementId() const;
    // The id of a band's element for the row; empty for a band of no kind that has one.
    std::u16string GetBandElementId(const TFBandRecord* band, int32_t row) const;

    // The client event attributes of a band's region element, appended to `out`.
    void WriteRegionEvents(std::u16string* out, const TFBandRecord* band);
    // The event attributes and appended HTML of a text-like cell (a text, a computed
    // field, a column shown as text); false when the object gets none.
    bool WriteObjectEvents(std::u16string* out, TFObjectRecord* object, const TFCellStyle* cell);
    // A text's events (on interactive pages) and its appended HTML for the row.
    void WriteTextEvents(std::u16string* out, TFObjectRecord* object, TFAttrValue* appendedHtml);
    // The attributes of a band's row element: on a nested child's page its row, band
    // kind and level; elsewhere the region's events.
    void WriteRegionAttributes(std::u16string* out, const TFBandRecord* band);
    // The attributes of an object's table cell: the text events, or on a nested
    // child's page its row, name, band kind and level for the texts, computed fields
    // and, on a page that edits nothing, columns. False when it gave none.
    bool WriteCellAttributes(std::u16string* out, TFObjectRecord* object, const TFCellStyle* cell);

    // Whether the page's browser shows read-only input controls.
    bool ShowsReadOnlyControls() const;
    // The tab index of a column's cell on the row. One without tab stop takes no
    // focus where read-only controls show, and has none (0xFFFF) elsewhere. One with
    // a tab order: its place among the columns with tab orders, then a row's worth of
    // the report's columns per row step, then the page's base; in 32 bits and never
    // past the largest tab index, however many rows the page holds.
    uint16_t TabIndexOf(const TFColumnRecord* column, int32_t row) const;

    // The cell's font, colours and tab index from the object's attributes for the row.
    void PrepareCellAttributes(TFObjectRecord* object, TFCellStyle* cell, int32_t row);
    // The object's content for the row, inside its link when it has one; in a
    // positioned layout inside an element of its own placed by the cell.
    void WriteObject(TFObjectRecord* object, TFCellStyle* cell, int32_t row);
    // The column's control by its edit style (column_controls.cpp): on an input
    // form the control of its style where the browser shows it, else its display
    // text; on other pages radio buttons and check boxes read-only, the rest text.
    // `text` is the column's text for the row as the page shows it.
    virtual void WriteColumn(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text);
    virtual void WriteEditColumn(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text);
    virtual void WriteInkEditColumn(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text);
    virtual void WriteEditMaskColumn(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text);
    // A code table as a SELECT, or a text input over the page's option list with a
    // drop-down arrow where lists are frames (option_lists.cpp).
    virtual void WriteDropDownListColumn(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text);
    // The rows of the column's drop-down report as a SELECT, or as the page's option
    // list and frame (option_lists.cpp).
    virtual void WriteDropDownReportColumn(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text);
    // One button per code-table entry in the columns of the style (radio_grid.cpp).
    virtual void WriteRadioButtonsColumn(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text,
                                         bool readOnly);
    // The box checked when the text is the on value, with its label (check_box.cpp).
    virtual void WriteCheckBoxColumn(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text,
                                     bool readOnly);
    // The ascending, descending and unsorted choice of a column in query sort
    // (sort_order_selector.cpp).
    virtual void WriteSortOrderSelector(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& sortText);
    // A button by the page: the control that hands its action to the page's client
    // object, a link to the self link with the action and context, a form button, or
    // its label as text (buttons.cpp).
    virtual void WriteButton(TFObjectRecord* button, TFCellStyle* cell, const std::u16string& label);
    // The column's value as text in its cell, inside its link, with its events.
    void WriteColumnText(TFColumnRecord* column, TFCellStyle* cell);

    // Why a nested child was not written (asked for from inside its own rendering),
    // or null: the page is then not written.
    const char16_t* refusal() const { return refusal_; }

    TFHTMLGenArgs& args() { return args_; }
    const TFHTMLGenArgs& args() const { return args_; }
    TFReportRecord* record() const { return record_; }
    int32_t currentRow() const { return currentRow_; }
    // The report's attributes evaluated at `row`.
    TFAttrReport* Attributes(int32_t row);
    TFLinkAddresses& links() { return *links_; }

    // Whether drop-down columns show their lists in frames: pages for Internet
    // Explorer with generateDDTFFrames on and SUPPRESSDYNAMICOPTIONS off, of a report
    // with a host resolver.
    bool UsesDropDownFrames() const;
    // A column's drop-down frame around the child's rows `rows` (this renderer being
    // the child's): a hidden IFRAME, then a hidden DIV "PARENT_COLUMN_ddtf" of the
    // width and height (page lengths; a shorter positive list height and 20 report
    // units when given) with its events and the frame's script, then the rows, or an
    // empty DIV the client fills when the host's resolver sends them later
    // (SCRIPTCALLBACKDDTF on, the column not exempted and no row count given). The
    // frame's script also goes to `script`. `rowCount` below 1 counts the child's rows.
    void WriteDropDownFrame(std::u16string* out, std::u16string* script, const std::u16string& rows,
                            const std::u16string& parentName, const std::u16string& columnName, int32_t width,
                            int32_t height, int32_t listHeight, int32_t rowCount);

    // The frames of the labels of one sheet line of a label report, one per label
    // place (as many as the report shows rows across) at the label pitch; gives the
    // largest right and bottom edges, 0 when there are no places.
    void WriteLabelCells(int32_t* right, int32_t* bottom);
    TFHTMLLabelSheet LabelSheet() const;

    // The cell's text measured through the platform's text calls, in the page's
    // lengths: on one line, and wrapped at the cell's width. False when it cannot be.
    bool MeasureText(const TFCellStyle& cell, std::u16string_view text, TFMeasuredText* out) const;
    bool MeasureWrappedText(const TFCellStyle& cell, std::u16string_view text, TFMeasuredText* out) const;
    static int32_t CountWrappedLines(std::u16string_view text, int32_t width, bool wordWrap, int32_t limit) {
        return tfCountWrappedLines(text, width, wordWrap, limit);
    }
    // The page's lengths for measuring.
    TFMeasureGrid MeasureGrid() const;
    // An autosizing text-like object of an autosizing detail band is as high as its
    // text for the row wrapped at its width; the cell keeps its height when it is
    // higher or the text cannot be measured.
    void MeasureAutosizedHeight(TFObjectRecord* object, TFCellStyle* cell, int32_t row);

    // The rows as script (row_script.cpp), their values as script expressions:
    // texts script-escaped between double quotes, dates as the client's date
    // objects, numbers in their shortest form with "." as point.
    void WriteItemValue(std::u16string* out, uint32_t column, const void* value) const;
    // The client's row object of a primary row: the RowCreation section, the key
    // values, the state (2 new, else 0) and every column's value, ");".
    void WriteRowCreation(std::u16string* out, const TFDataBuffer& primary, uint32_t row);
    // The client's row information object: the key (that of the row object when one
    // was `created`), the row's identifier and, for a selected row, the colours of
    // its band and of each of the band's objects.
    void WriteRowInfoCreation(std::u16string* out, const TFDataBuffer& primary, uint32_t row, bool created);

    // The page's script (page_script.cpp). A template section once a page: none
    // when written already, or when the page loads the library file that holds it.
    void WriteSectionOnce(std::u16string* out, const char16_t* section);
    void WriteSectionList(std::u16string* out, const std::vector<const char16_t*>& sections);
    // A client function of the expression (with the sections it calls) named
    // "OBJECT_NAME_KIND", its name answered; without an expression, or for one that
    // does not translate (then two comment lines), "null".
    std::u16string WriteExprFunction(std::u16string* out, const char16_t* objectName, const char16_t* kind,
                                     int32_t resultKind, const TFAttrValue* expression);
    // The client column object of a table column, with the sections of its type and
    // its validation functions.
    void WriteColumnCreation(std::u16string* out, uint32_t column);
    // The script block before the data form: the common classes, the submit form,
    // the client object's state, context and regional formats, the column objects.
    // A page rendered for page call-backs writes the state and context alone.
    void WritePageScript();
    // The client objects of a computed field and of a column object that show the
    // table column (client_objects.cpp): defined once a page, registered with the
    // column at every call. A computed field whose expression does not translate has
    // none.
    void WriteClientCompute(std::u16string* out, uint32_t column, TFComputeRecord* compute);
    void WriteClientColumn(std::u16string* out, uint32_t column, TFColumnRecord* object);
    // Behind the form: the client object tied to the page's forms and rows.
    void WriteFormCompletion();
    // The form of the next Netscape layer.
    void WriteLayerFormControl();

protected:
    // A length of `pixels` screen pixels in the page's lengths: pixels in a pixel
    // report, else thousandths of an inch while the report measures in them.
    int32_t OutputLength(int32_t pixels) const;
    // A length of the report's units down in the page's lengths.
    int32_t PageLengthY(int32_t reportUnits) const;
    // The height of a line of the cell's font in the page's lengths.
    int32_t LineHeight(const TFCellStyle* cell) const;

    // The event attributes of a column's control (column_controls.cpp), given the
    // event section, the dynamic attributes of its kind before and after the band
    // and whether the double-click and right-button sections may follow; the
    // cell's id (CellControlId) when the page shares data, or `withId` asks.
    TFControlEvents ColumnEvents(TFColumnRecord* column, const TFControlEventKind& kind, bool required,
                                 bool autoSelect, int32_t caseCode = -1,
                                 const char16_t* text = nullptr);
    // The SPAN and FORM a Netscape 4 layer needs around a control; `always` writes
    // the SPAN whenever layers are on (radio buttons and check boxes).
    void BeginControlLayer(TFCellStyle* cell, bool always);
    void EndControlLayer(bool always);
    // A button's link that reloads the page with its action and the page's context.
    void WriteButtonLink(const std::u16string& name, const char16_t* actionName, const std::u16string& label);
    // A borderless drop-down or selector cell sits where a bordered one would.
    void PlaceBorderlessCell(TFCellStyle* cell);
    // Whether the cell takes no edits: read-only, or out of the tab order.
    static bool CellLocked(const TFCellStyle* cell);
    // The column's appended HTML for the current row (empty when none).
    std::u16string AppendedHtml(TFColumnRecord* column);
    // The element name of a control: GetElementName with the index.
    std::u16string ControlName(TFColumnRecord* column, int32_t index);
    // A text area for a cell of several lines, else a password or text input.
    void WriteTextControl(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text,
                          const TFControlEvents& events, bool password);
    // Whether the page has yet to hold the column's option list; it then holds it.
    bool TakeOptionList(const char16_t* columnName);
    // A script block of the page holding the list's assignment.
    void WriteOptionScript(const std::u16string& list);
    // The read-only text input of a drop-down over its option list, with its arrow.
    void WriteDropDownInput(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text,
                            const TFControlEvents& events, int32_t units);
    // A box or label cell of a radio button or check box: a copy of the column's
    // cell with a class of its own and no border.
    static TFCellStyle PartCell(const TFCellStyle& cell);
    // Whether a radio button or check box is read-only: asked so, or its cell or the
    // report is, or it is out of the tab order (then without tab index, 0xFFFF).
    bool ChoiceLocked(const TFCellStyle* cell, bool readOnly, uint16_t* tabIndex) const;
    // The click text of a read-only radio button or check box when the page asks
    // for read-only events (ZVNETREADONLYEVENTS); empty for the fixed handler.
    std::u16string ReadOnlyEvents(const TFControlEvents& events, const char16_t* section);
    // A label's mnemonic markers dropped: "&&" is an escaped ampersand, "&nbsp;" stays.
    static std::u16string LabelText(const std::u16string& text);
    // The object as text-like content for the row (object_cells.cpp).
    void WriteObjectAsText(TFObjectRecord* object, TFCellStyle* cell, int32_t row);

private:
    // Appends a template section, expanded with the template arguments, to `out`.
    void AppendSection(std::u16string* out, const char16_t* section);
    // The type of a table column, 0 for none.
    uint8_t ColumnType(uint32_t column) const;
    // One script element of the text; nothing for an empty text.
    void AppendScriptElement(const std::u16string& text);
    // The template arguments of ControlState.
    void SetControlState(bool callback);
    // AssignContext with the page's context.
    void AppendContextSection(std::u16string* out);
    // The form the page posts its action and context through.
    void WriteSubmitForm();
    // A client format: a constant between quotes, an expression as a client function
    // of the kind, else the default between quotes, else "null".
    std::u16string ClientFormat(std::u16string* out, const char16_t* objectName, const char16_t* kind,
                                const TFAttrValue* format, const char16_t* defaultFormat);
    // The dynamic hook writes plain attributes in place of the sections.
    bool HooksEvents() const;
    // A line as a rule, or a stack of rules of at most 100 pixels for a tall one.
    void WriteLine(TFCellStyle* cell);
    // A captioned frame: FIELDSET and LEGEND in Internet Explorer 4 and later,
    // framed DIVs elsewhere.
    void WriteGroupBox(TFCellStyle* cell, const char16_t* caption);
    void WriteContent(TFObjectRecord* object, TFCellStyle* cell, int32_t row);
    // A graph as the picture the host's image callback made of it, at the object's
    // size in the report's real pixels; its events only for ZVNETBUTTONRENDERING.
    void WriteGraph(TFObjectRecord* object, TFCellStyle* cell, int32_t row);
    // The nested child's page for the row, in a box of the cell on a positioned page.
    void WriteNestedReport(TFObjectRecord* object, TFCellStyle* cell, int32_t row);
    // A definition's text keeps the entities it already holds; a data value
    // (`fromData`) is escaped whole; with `everyBlank` each blank is a non-breaking one.
    void WriteStaticText(const std::u16string& text, bool valueIsHtml, bool fromData, bool everyBlank);
    // With the process-wide clip-text switch, a text whose height does not grow is
    // cut at its cell, one line high breaking anywhere.
    void ClipText(TFObjectRecord* object, TFCellStyle* cell);
    // The double-click and right-button sections when the page asks for them.
    void AppendOptionalSections(std::u16string* out);

    TFHTMLGenArgs& args_;
    TFReportRecord* record_ = nullptr;
    std::unique_ptr<TFRecordAttrReport> attrs_;
    std::unique_ptr<TFLinkAddresses> links_;
    int32_t currentRow_ = -1;
    // The columns whose option lists this page already holds.
    std::vector<std::u16string> optionLists_;
    // Markup a page writes after its rows: the frames of the drop-down lists.
    std::u16string trailingHtml_;
    bool calendarNeeded_ = false;
    const char16_t* template_;
    TFHTMLTemplateArgs templateArgs_;
    const char16_t* refusal_ = nullptr;
    std::set<std::u16string> writtenSections_;
    std::set<const TFObjectRecord*> clientObjects_;   // client objects defined on this page
    int32_t layerCounter_ = 0;
    std::u16string scratchTexts_[3];   // texts the template arguments point to
};
