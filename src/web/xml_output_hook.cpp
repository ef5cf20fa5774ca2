/*
 * The XML export's place for the save of rows (see xml_output_hook.h).
 */
#include "web/xml_output_hook.h"

#include "base/missing_layer.h"

namespace {

TFXmlOutputHooks installed{};
bool placed = false;

}  // namespace

void tfSetXmlOutputHooks(const TFXmlOutputHooks& hooks) {
    installed = hooks;
    placed = true;
}

const TFXmlOutputHooks& tfXmlOutputHooks() {
    if (!placed) tfMissingLayer("the XML and XSL-FO outputs");
    return installed;
}
