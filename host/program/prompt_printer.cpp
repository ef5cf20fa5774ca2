/*
 * Printing prompts on the message stream (see prompt_printer.h).
 */
#include "host/program/prompt_printer.h"

#include <ostream>

#include "host/program/console_text.h"
#include "host/program/dialog_driver.h"

namespace tabulaform {
namespace {

bool isErrorBox(const PFPrompt& prompt) {
    const uint32_t icon = prompt.style & 0xF0;
    return prompt.kind == PFPrompt::MessageBox && (prompt.style & 0x0F) == MB_OK &&
           (icon == MB_ICONEXCLAMATION || icon == MB_ICONHAND);
}

} // namespace

PromptPrinter::PromptPrinter(std::ostream& err, AnswerQueue& answers)
    : previous_(pfSetPromptHandler([this, &err, &answers](const PFPrompt& prompt) {
          ++printed_;
          if (isErrorBox(prompt)) ++errors_;
          writeLine(err, prompt.title + u": " + prompt.text);
          err.flush();
          if (const std::optional<int> nested = answerNestedPrompt(prompt)) return *nested;
          if (prompt.kind == PFPrompt::MessageBox) {
              // A box takes the next answer only when it is one of its buttons; else
              // its default, the answer staying for the prompt it was meant for.
              const PromptAnswer* next = answers.next();
              if (!next || !next->fields.empty() || !messageBoxHasButton(prompt.style, promptButtonId(next->button)))
                  return pfDefaultMessageBoxAnswer(prompt.style);
              return promptButtonId(answers.take()->button);
          }
          std::optional<PromptAnswer> answer = answers.take();
          if (!answer) return -1;
          std::string error;
          const int button = driveDialog(prompt, *answer, error);
          if (button < 0) err << "--answer: " << error << '\n';
          return button;
      })) {}

PromptPrinter::~PromptPrinter() { pfSetPromptHandler(std::move(previous_)); }

} // namespace tabulaform
