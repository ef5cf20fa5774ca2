/*
 * Printing prompts on the message stream (see prompt_printer.h).
 */
#include "host/program/prompt_printer.h"

#include <ostream>

#include "host/program/console_text.h"
#include "host/program/dialog_driver.h"

namespace tabulaform {

PromptPrinter::PromptPrinter(std::ostream& err, AnswerQueue& answers)
    : previous_(pfSetPromptHandler([this, &err, &answers](const PFPrompt& prompt) {
          ++printed_;
          writeLine(err, prompt.title + u": " + prompt.text);
          err.flush();
          std::optional<PromptAnswer> answer = answers.take();
          if (prompt.kind == PFPrompt::MessageBox) {
              if (!answer) return pfDefaultMessageBoxAnswer(prompt.style);
              if (!answer->fields.empty()) err << "--answer: a message box takes a button alone\n";
              return promptButtonId(answer->button);
          }
          if (!answer) return -1;
          std::string error;
          const int button = driveDialog(prompt, *answer, error);
          if (button < 0) err << "--answer: " << error << '\n';
          return button;
      })) {}

PromptPrinter::~PromptPrinter() { pfSetPromptHandler(std::move(previous_)); }

} // namespace tabulaform
