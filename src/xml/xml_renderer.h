/*
 * The XML outputs of a report: the data document (TFXMLRenderer), its XML Schema
 * (TFXSDRenderer) and its DTD (TFDTDRenderer), each made from the report's export
 * template or, when it names none, from a default template generated from the
 * report's columns, groups or nested reports; the walk that runs them with the
 * report's current row kept; and the saves of the three documents. A renderer owns
 * its export context.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/com.h"
#include "xml/export_context.h"

struct ZVXmlTextFile;

class TFXMLRendererBase {
public:
    explicit TFXMLRendererBase(std::unique_ptr<TFXMLExportContext> context);
    virtual ~TFXMLRendererBase();
    TFXMLRendererBase(const TFXMLRendererBase&) = delete;
    TFXMLRendererBase& operator=(const TFXMLRendererBase&) = delete;

    // Runs the template (the default one, made first, when the context has none).
    HRESULT Render();
    // Writes TextForFile's text into the file (a failed write keeps the old file).
    HRESULT SaveToFile(const std::u16string& fileName, const std::u16string& encoding);
    // The text a file of the output holds in the encoding given (empty: the output's
    // own), with the encoding it is written in; E_FAIL after a failed run.
    virtual HRESULT TextForFile(const std::u16string& encoding, ZVXmlTextFile* out) = 0;
    virtual HRESULT SaveToText(std::u16string* out) = 0;
    // The default template of the report, its root element named `rootName`.
    std::u16string BuildDefaultTemplate(const std::u16string& rootName) const;
    TFXMLExportContext* context() const { return context_.get(); }

protected:
    virtual HRESULT RunTemplate() = 0;

    TFReportRecord* record_;
    std::unique_ptr<TFXMLExportContext> context_;
};

class TFXMLRenderer : public TFXMLRendererBase {
public:
    using TFXMLRendererBase::TFXMLRendererBase;
    // The data document; a run that failed anywhere, or made no document, saves
    // nothing and answers E_FAIL.
    HRESULT TextForFile(const std::u16string& encoding, ZVXmlTextFile* out) override;
    HRESULT SaveToText(std::u16string* out) override;

protected:
    HRESULT RunTemplate() override;

private:
    // The internal subset: the template entry's, else the DTD written inside.
    void PrepareDocumentType();
};

class TFXSDRenderer : public TFXMLRendererBase {
public:
    using TFXMLRendererBase::TFXMLRendererBase;
    HRESULT TextForFile(const std::u16string& encoding, ZVXmlTextFile* out) override;
    HRESULT SaveToText(std::u16string* out) override;

protected:
    HRESULT RunTemplate() override;
};

class TFDTDRenderer : public TFXMLRendererBase {
public:
    using TFXMLRendererBase::TFXMLRendererBase;
    // The DTD after a text declaration naming the encoding written (UTF-16LE when
    // none is given).
    HRESULT TextForFile(const std::u16string& encoding, ZVXmlTextFile* out) override;
    HRESULT SaveToText(std::u16string* out) override;

protected:
    HRESULT RunTemplate() override;
};

class TFXMLRenderWalker {
public:
    TFXMLRenderWalker(TFXMLRendererBase* renderer, TFReportRecord* record) : renderer_(renderer), record_(record) {}
    // Renders with the report's current row at 0, put back afterwards.
    HRESULT Run();

private:
    TFXMLRendererBase* renderer_;
    TFReportRecord* record_;
};
