/*
 * The XML export's place for the save of rows (see xml_output_hook.h).
 */
#include "web/xml_output_hook.h"

namespace {

TFXmlOutputHooks installed{};
bool placed = false;

}  // namespace

void tfSetXmlOutputHooks(const TFXmlOutputHooks& hooks) {
    installed = hooks;
    placed = true;
}

const TFXmlOutputHooks* tfXmlOutputHooks() { return placed ? &installed : nullptr; }
