/*
 * The client script library file (see js_file.h) and its export.
 */
#include "web/js_file.h"

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_buffer.h"
#include "base/web_template_resource.h"
#include "control/export_guard.h"
#include "host/shr/heap.h"
#include "platform/file_replace.h"
#include "platform/kernel.h"
#include "tf_web.h"
#include "web/html_tag_writer.h"
#include "web/html_template_args.h"

namespace {

// The sections of each group, in the order the file holds them.
const char16_t* const kCommon[] = {u"CommonClass", u"TF_ShowCodeTableDisplayValue", u"TF_Between",
                                   u"TF_BetweenByFunc", u"TF_In", u"TF_InByFunc"};
const char16_t* const kDate[] = {u"DatetimeManagement", u"TF_FormatDate", u"TF_DaysAfter", u"TF_SecondsAfter",
                                 u"TF_DatetimeToDate", u"TF_DatetimeToTime", u"TF_RelativeDate",
                                 u"TF_RelativeTime", u"TF_DatetimeCompare", u"TF_DateCompare", u"TF_TimeCompare",
                                 u"TF_DayNumber", u"TF_DayName"};
const char16_t* const kNumber[] = {u"NumberManagement", u"TF_FormatNumber", u"TF_Fact", u"TF_Sign", u"TF_Truncate"};
const char16_t* const kString[] = {u"StringManagement", u"TF_FormatString", u"TF_LeftTrim", u"TF_RightTrim",
                                   u"TF_ConvertLike", u"TF_Fill", u"TF_Mid", u"TF_Replace", u"TF_Right",
                                   u"TF_Space", u"TF_WordCap"};

// The expanded text as the file's bytes: every line ending CR LF, and a character
// outside ASCII (the template holds none) as "?".
void appendAscii(std::string& out, const char16_t* text, uint32_t length) {
    for (uint32_t i = 0; i < length; ++i) {
        const char16_t c = text[i];
        if (c == u'\r') continue;
        if (c == u'\n') out += "\r\n";
        else out += c < 0x80 ? char(c) : '?';
    }
}

}  // namespace

// The answer is the position of the list in the braces below, so reordering the lists changes what
// callers receive. "TF_Fact" misses the common and date lists, which raises `group` to 2, and is
// found in the number list. The match is exact, case included.
int32_t tfScriptFileGroupOf(const char16_t* section) {
    const std::u16string_view name = section ? section : u"";
    int32_t group = 0;
    for (const auto& sections : {std::vector<const char16_t*>(std::begin(kCommon), std::end(kCommon)),
                                 std::vector<const char16_t*>(std::begin(kDate), std::end(kDate)),
                                 std::vector<const char16_t*>(std::begin(kNumber), std::end(kNumber)),
                                 std::vector<const char16_t*>(std::begin(kString), std::end(kString))}) {
        for (const char16_t* listed : sections)
            if (name == listed) return group;
        ++group;
    }
    // "CommonClassHeader", which tfWriteJSFile writes whatever the options are, is in none of the
    // lists and ends here too.
    return -1;
}

// The bytes are gathered in memory and the file is touched only in the last step, so a missing
// name, option array or template returns before anything is written.
int32_t tfWriteJSFile(const char16_t* fileName, const int32_t* options) {
    if (!fileName || !*fileName || !options) return TF_E_FAIL;
    const char16_t* templ = tfWebTemplate();
    if (!templ) return TF_E_FAIL;

    // A report that sets nothing, with every client feature on, as a page that loads
    // the file may use any of them.
    TFWebGenSwitches switches;
    switches.xmlWeb = switches.inputForm = switches.rowFocusIndicator = switches.dynamicEventHook = true;
    switches.clientCallbackable = switches.shareDataRendering = switches.queryModeRendering = true;
    switches.clientEvents = options[TF_JS_CLIENT_EVENTS] != 0;
    switches.clientScriptable = options[TF_JS_SCRIPTABLE] != 0;
    switches.javaScript40 = options[TF_JS_JAVASCRIPT40] != 0;
    TFHTMLTemplateArgs args(&switches, u"htmltf", nullptr);

    // The header section comes first and depends on no option; with all four groups off it is the
    // only section expanded.
    std::vector<const char16_t*> sections = {u"CommonClassHeader"};
    auto add = [&](int option, const auto& group) {
        // A group is taken only for the value 1, while the three switches above accept any
        // non-zero value.
        if (options[option] == 1) sections.insert(sections.end(), std::begin(group), std::end(group));
    };
    add(TF_JS_COMMON, kCommon);
    add(TF_JS_DATE, kDate);
    add(TF_JS_NUMBER, kNumber);
    add(TF_JS_STRING, kString);

    std::string bytes;
    ZVHeap* heap = zvshrHeapCreate(0);
    {
        // The inner block ends the writer's life before the heap it was given is destroyed.
        TFHTML32 writer(heap, false, false, false);
        for (const char16_t* section : sections) {
            // Each section gets a fresh buffer, whose text is copied into `bytes` and then
            // returned to the heap. A section that leaves no text adds nothing.
            TFTextBuffer buffer{heap, 0, nullptr, 0, 0};
            writer.WriteTemplateSection(templ, section, &args, &buffer);
            if (buffer.text) {
                appendAscii(bytes, buffer.text, buffer.length);
                zvshrPoolFree(heap, buffer.text);
            }
        }
    }
    zvshrHeapDestroy(heap);
    const bool written = pfReplaceFile(pfSystemPath(fileName), [&](const PFByteSink& sink) {
        return sink(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    });
    return written ? 0 : TF_E_WRITE;
}

// The array bound in the parameter is not enforced by the language: the caller must pass
// TF_JS_OPTION_COUNT entries, as tfWriteJSFile indexes them unchecked.
TF_EXPORT int32_t tfGenJSFile(const char16_t* fileName, const int32_t options[TF_JS_OPTION_COUNT]) {
    return tfExportBoundary(nullptr, TF_E_FAIL, [&] { return tfWriteJSFile(fileName, options); });
}
