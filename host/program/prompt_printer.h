/*
 * The host program's answer to every prompt of the engine: the prompt is printed as
 * "title: text" on the message stream and answered with the next answer queued by
 * --answer (a dialog is filled in by the dialog driver first). Without one a message
 * box takes its default button and a dialog is left unanswered (it fails), so a run
 * never waits for a person.
 */
#pragma once
#include <cstddef>
#include <iosfwd>

#include "host/program/answer_queue.h"
#include "platform/prompt.h"

namespace tabulaform {

// Installs the printing handler for as long as it lives, then restores the handler
// it replaced.
class PromptPrinter {
public:
    PromptPrinter(std::ostream& err, AnswerQueue& answers);
    ~PromptPrinter();
    PromptPrinter(const PromptPrinter&) = delete;
    PromptPrinter& operator=(const PromptPrinter&) = delete;

    // The prompts printed so far.
    size_t printed() const { return printed_; }
    // The message boxes of an error (the exclamation or stop icon with OK alone)
    // printed so far: what an action that gets no answer of its failure counts.
    size_t errors() const { return errors_; }

private:
    size_t printed_ = 0;
    size_t errors_ = 0;
    PFPromptHandler previous_;
};

} // namespace tabulaform
