/*
 * --save-as xhtml FILE: the report's XHTML page (Describe "DATA.XHTML") written as
 * a whole XHTML 1.0 Transitional document in UTF-8: the XML declaration, the
 * document type, "html" in the XHTML namespace with a "head" holding the report's
 * title and content type, and a "body" holding the page. The file is replaced only
 * once the whole document is written. A page the engine refuses fails the action
 * with the engine's message.
 */
#pragma once
#include <string>

#include "host/program/actions.h"

namespace tabulaform {

ActionOutcome saveAsXhtml(HostSession& session, const std::string& path);

} // namespace tabulaform
