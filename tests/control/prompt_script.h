// A test's answers to the engine's prompts: every prompt goes to the test's
// function and is kept; the handler before it comes back at the end.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/prompt.h"

namespace controltest {

class PromptScript {
public:
    explicit PromptScript(std::function<int(const PFPrompt&)> answer)
        : previous_(pfSetPromptHandler([this](const PFPrompt& p) {
              seen.push_back(p);
              return answer_(p);
          })),
          answer_(std::move(answer)) {}
    ~PromptScript() { pfSetPromptHandler(previous_); }
    PromptScript(const PromptScript&) = delete;
    PromptScript& operator=(const PromptScript&) = delete;

    // The texts of the message boxes seen, in order.
    std::vector<std::u16string> boxes() const {
        std::vector<std::u16string> out;
        for (const PFPrompt& p : seen)
            if (p.kind == PFPrompt::MessageBox) out.push_back(p.text);
        return out;
    }

    std::vector<PFPrompt> seen;

private:
    PFPromptHandler previous_;
    std::function<int(const PFPrompt&)> answer_;
};

} // namespace controltest
