/*
 * A report's buttons on an HTML page (see html_renderer.h): with client script a
 * button or picture button whose click hands its action to the page's client
 * object; without script a link that reloads the page's self link with the action
 * and the page's context as query arguments; in a plain input form a submit or
 * reset button; on other pages its label as text.
 */
#include "base/decimal_text.h"
#include "expr/attr_eval.h"
#include "model/object_record.h"
#include "model/report_callbacks.h"
#include "model/report_record.h"
#include "web/cell_style.h"
#include "web/html/button_link.h"
#include "web/html/html_renderer.h"
#include "web/html/link_address.h"
#include "web/html_gen_args.h"
#include "web/markup_escapes.h"
#include "web/page_context.h"
#include "web/script_includes.h"

namespace {

constexpr uint32_t kResolvedNameChars = 1024;

}  // namespace

void TFHTMLRenderer::WriteButton(TFObjectRecord* object, TFCellStyle* cell, const std::u16string& label) {
    auto* button = reinterpret_cast<TFButtonRecord*>(object);
    TFAttrReport* attrs = Attributes(currentRow_);
    if (!(button->buttonFlags & TF_BUTTON_ENABLED)) cell->enabled = 0;
    const int32_t action = button->action ? tfEvalAttrLong(attrs, button->action) : 0;
    const char16_t* actionName = tfButtonActionName(args_, action);
    TFHTML32& out = *args_.writer;

    if (!args_.pageMode) {
        if (!args_.switches.inputForm) {
            WriteObjectAsText(object, cell, currentRow_);
            return;
        }
        BeginControlLayer(cell, false);
        const char16_t* name = object->name ? object->name : u"";
        if (action == 3) out.WriteReset(name, label.c_str(), 0, cell, nullptr);
        else out.WriteSubmit(name, label.c_str(), 0, cell, nullptr);
        EndControlLayer(false);
        return;
    }
    const std::u16string name = GetElementName(object, -1);
    if (!args_.generateJavaScript) {
        if (actionName) WriteButtonLink(name, actionName, label);
        return;
    }

    std::u16string events;
    templateArgs_.Reset(currentRow_, -1, object->name, 0);
    templateArgs_.action = actionName ? actionName : u"";
    GetRegionBandKind(object, &templateArgs_.numbers[1], &templateArgs_.numbers[2]);
    if (HooksEvents()) {
        events = u" rowno=" + tfDecimalText(currentRow_) + u" gobname=\"" +
                 std::u16string(object->name ? object->name : u"") + u"\" bandid=" +
                 tfDecimalText(templateArgs_.numbers[1]) + u" grouplevel=" + tfDecimalText(templateArgs_.numbers[2]) +
                 u" tfaction=\"" + (actionName ? actionName : u"") + u"\"";
    } else {
        AppendSection(&events, u"ButtonEvents");
    }
    templateArgs_.action = nullptr;
    const std::u16string caption = LabelText(label);

    // The picture: the action's own under the resource base, or the button's file as
    // the host resolves it, else under the resource base.
    std::u16string picture;
    bool pictureButton = false;
    const char16_t* file = button->filename ? tfEvalAttrString(attrs, button->filename) : nullptr;
    if (actionName && (button->buttonFlags & TF_BUTTON_DEFAULT_PICTURE)) {
        pictureButton = true;
        picture = tfJoinUrl(args_.resourceBase.c_str(), (std::u16string(actionName) + u".gif").c_str());
    } else if (file && *file) {
        pictureButton = true;
        std::u16string resolved(kResolvedNameChars, u'\0');
        if (tfResolveFileName(record_, file, resolved.data(), kResolvedNameChars, 0, 0)) {
            picture = resolved.c_str();
        } else {
            picture = tfJoinUrl(args_.resourceBase.c_str(), file);
        }
    }
    BeginControlLayer(cell, false);
    if (!pictureButton) out.WriteButton(name.c_str(), caption.c_str(), events.data(), cell, nullptr);
    else if (!picture.empty()) out.WriteButtonElement(name.c_str(), caption.c_str(), picture.c_str(), events.data(), cell, nullptr);
    EndControlLayer(false);
}

void TFHTMLRenderer::WriteButtonLink(const std::u16string& name, const char16_t* actionName,
                                     const std::u16string& label) {
    std::u16string context;
    TFPageContext(args_).WritePageChangeCall(&context);
    const std::u16string address = tfButtonLinkAddress(args_, links(), currentRow_, actionName, context);
    TFHTML32& out = *args_.writer;
    out.WriteAnchorStart(name.c_str(), address.c_str(), nullptr, nullptr, nullptr);
    out.WriteEscapedText(label.c_str(), false, false);
    out.WriteAnchorEnd();
}
