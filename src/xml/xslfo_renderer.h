/*
 * The XSL-FO renderer: a text renderer of the band walk that decides for each
 * object whether it is written, fills its cell (position, size, colours, font,
 * borders) and its text for the row, and hands both to the matching operation of
 * the markup writer. It also breaks pages itself when the paginate flag is set.
 * Making the regions and assembling the document belong to the absolutely
 * positioned renderer (xslfo_abs_renderer.h).
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "base/text_buffer.h"
#include "web/render_walker.h"
#include "xml/xslfo_writer.h"

struct TFAttrReport;
struct TFObjectRecord;
struct TFTextCell;
class TFGroupBreaks;
class TFRecordAttrReport;
class TFTabulaform;

// The holder that receives the document's text (on the report's heap; freed with it).
class TFXSLFOOutput : public TFRenderOutput {
public:
    explicit TFXSLFOOutput(TFReportRecord* record);
    ~TFXSLFOOutput() override;
    TFXSLFOOutput(const TFXSLFOOutput&) = delete;
    TFXSLFOOutput& operator=(const TFXSLFOOutput&) = delete;
    TFTextBuffer text;
};

class TFXSLFORenderer : public TFTextRenderer {
public:
    TFXSLFORenderer();
    ~TFXSLFORenderer() override;

    // Keeps the report and creates the writer, which switches the report's
    // conversions to thousandths of an inch until the renderer is deleted.
    void BeginReport(TFReportRecord* record) override;
    void GetRowRange(int32_t* first, int32_t* end, int32_t* step) override;
    void BeginDocument() override;
    void BeginRow(int32_t row, int32_t boundary) override;
    void EndRow(int32_t, int32_t) override {}
    void EndDocument(TFRenderOutput* output) override;
    // A page break before the row when it does not fit on the page (paginate flag),
    // with the headers of the groups that go on repeated.
    void PrepareRow() override;

    virtual bool IsShown(TFObjectRecord* object);
    virtual void RenderObject(TFObjectRecord* object, TFTextCell* cell, const std::u16string& text);
    virtual void WriteText(TFObjectRecord* object, TFTextCell* cell, const std::u16string& text, bool stripMnemonics);
    virtual std::u16string ObjectName(TFObjectRecord* object);
    virtual void WriteRadioGroup(TFObjectRecord* object, TFTextCell* cell, const std::u16string& text);
    virtual void WriteCheckBox(TFObjectRecord* object, TFTextCell* cell, const std::u16string& text);
    virtual void WriteColumn(TFObjectRecord* object, TFTextCell* cell, const std::u16string& text);
    virtual void WriteCompute(TFObjectRecord* object, TFTextCell* cell, const std::u16string& text);
    virtual void WritePictureCompute(TFObjectRecord* object, TFTextCell* cell, const std::u16string& fileName);
    virtual void WriteTextObject(TFObjectRecord* object, TFTextCell* cell, const std::u16string& text);
    virtual void WritePicture(TFObjectRecord* object, TFTextCell* cell, const std::u16string& fileName);
    virtual void WriteButton(TFObjectRecord* object, TFTextCell* cell, const std::u16string& caption);
    // Shapes and group boxes are not written.
    virtual void WriteGroupBox(TFObjectRecord*, TFTextCell*, const std::u16string&) {}
    virtual void WriteEllipse(TFObjectRecord*, TFTextCell*, const std::u16string&) {}
    virtual void WriteLine(TFObjectRecord* object, TFTextCell* cell, const std::u16string& text);
    virtual void WriteRectangle(TFObjectRecord*, TFTextCell*, const std::u16string&) {}
    virtual void WriteRoundRectangle(TFObjectRecord*, TFTextCell*, const std::u16string&) {}
    virtual void Dispatch(TFObjectRecord* object, TFTextCell* cell, const std::u16string& text);

    // Fills the cell and the value text of the object for the row, the band's colour
    // as the default background; answers the value text.
    const std::u16string& PrepareObject(TFObjectRecord* object, TFTextCell* cell, int32_t row,
                                        int32_t defaultBackground);

    // The mnemonic filter: "&&" becomes one "&", "&nbsp;" stays, any other "&" goes.
    static std::u16string StripMnemonics(const std::u16string& text);

    // What the regions use and change.
    TFReportRecord* record() const { return record_; }
    TFXSLFO* writer() const { return writer_.get(); }
    TFAttrReport* Attributes(int32_t row);
    // A band's height in thousandths of an inch (its autosized height when it autosizes).
    int32_t BandHeight(const TFBandRecord* band);
    // The band's colour for the row.
    int32_t BandColour(TFBandRecord* band, int32_t row);
    int32_t currentRow() const { return currentRow_; }
    int32_t bandBottom = 0;
    int32_t contentWidth = 0;
    int32_t documentHeight = 0;
    int32_t paginate = 0;
    int32_t pagePosition = 0;
    int32_t flowPosition = 0;
    int32_t footerExtent = 0;
    int32_t headerHeight = 0;
    int32_t pageCount = 1;

protected:
    // The word-wrap estimate: the cell's height grows by the lines the text needs.
    void EstimateWrap(TFTextCell* cell, std::u16string& text);

private:
    void prepareColumn(TFObjectRecord* object, TFTextCell* cell, int32_t row, int32_t defaultBackground);
    void applyFont(TFTextCell* cell, TFObjectRecord* object, int32_t defaultBackground, const std::u16string& text);
    void place(TFTextCell* cell, TFObjectRecord* object);
    int32_t rowHeightForPage(int32_t row, int32_t startLevel, int32_t endLevel);

    TFReportRecord* record_ = nullptr;
    std::unique_ptr<TFXSLFO> writer_;
    std::unique_ptr<TFRecordAttrReport> attrs_;
    std::unique_ptr<TFGroupBreaks> breaks_;
    int32_t currentRow_ = -1;
    int32_t container_ = 1;
    std::u16string valueText_;
};
