/*
 * The end of an XHTML page (see xhtml_renderer.h): the form is closed, the CSS rules
 * gathered during the walk become a style element in the page or a style sheet file
 * (two when it grows past the split size) linked from it, and the page document is
 * serialised into the output. A nested page leaves its style sheet to its parent's
 * page and delivers nothing: its parent takes its document.
 */
#include "model/report_record.h"
#include "web/html/html_renderer.h"
#include "xhtml/css_writer.h"
#include "xhtml/xhtml_gen_args.h"
#include "xhtml/xhtml_renderer.h"

void TFXHTMLRenderer::EndDocument(TFRenderOutput* output) {
    TFXHTMLGenArgs& a = *args_;
    TFXHTML10& writer = *a.writer;
    if (!documentOpen_) return;
    const uint16_t style = record_->processing;
    if (!a.switches.fourGLWeb && !a.nested) writer.WriteFormEnd();
    if (style == 9 && !a.xmlData) writer.AppendFragment();
    if (a.templateBuild) return;

    const bool styleFiles = a.newGeneration || a.styleRefresh;
    // Tree views carry their rules in the page, as does a page without a publish path.
    const bool inlineCss = style == 8 || style == 9 || a.inlineResources;
    std::u16string cssText;
    bool split = false;
    if (styleFiles && !a.nested && (a.pagingMethod != 2 || a.secondPass)) {
        TFCSSWriter css;
        const int32_t r = inlineCss ? css.WriteToString(writer.cssDocument(), &cssText)
                                    : css.WriteToFile(writer.cssDocument(), a.css.path, a.secondCss.path, &split);
        if (r < 0) writer.ReportError(css.failure());
    }
    if (!a.nested) {
        if (split) writer.WriteStyleSheetLink(a.secondCss.href.c_str(), (a.objectName + u"_stylesheet1").c_str());
        const std::u16string id = a.objectName + u"_stylesheet";
        if (inlineCss) writer.WriteStyleBlock(cssText, id.c_str(), a.xmlData);
        else writer.WriteStyleSheetLink(a.css.href.c_str(), id.c_str());
    }
    const bool delivered = !a.xmlData || ((a.pagingMethod != 1 || styleFiles) && !a.secondPass);
    if (a.nested || !delivered) return;
    if (auto* page = dynamic_cast<TFHTMLOutput*>(output)) writer.GetOutput(&page->text, a.xmlData);
}
