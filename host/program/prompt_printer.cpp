/*
 * Printing prompts on the message stream (see prompt_printer.h).
 */
#include "host/program/prompt_printer.h"

#include <ostream>

#include "host/program/console_text.h"

namespace tabulaform {

PromptPrinter::PromptPrinter(std::ostream& err)
    : previous_(pfSetPromptHandler([this, &err](const PFPrompt& prompt) {
          ++printed_;
          writeLine(err, prompt.title + u": " + prompt.text);
          err.flush();
          return prompt.kind == PFPrompt::MessageBox ? pfDefaultMessageBoxAnswer(prompt.style) : IDOK;
      })) {}

PromptPrinter::~PromptPrinter() { pfSetPromptHandler(std::move(previous_)); }

} // namespace tabulaform
