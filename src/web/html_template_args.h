/*
 * The answers a template expansion asks of a page writer: which conditions of the
 * client run-time template hold for this rendering (from the generation switches)
 * and the values of its placeholders (from what the writer set for the section it
 * expands next).
 */
#pragma once
#include <cstdint>
#include <string>

#include "web/sh_template_expander.h"
#include "web/web_gen_args.h"

class TFHTMLTemplateArgs : public SH_TEMPLATE_ARGS {
public:
    // The answers of a rendering's generation arguments, which outlive the object.
    explicit TFHTMLTemplateArgs(const TFWebGenArgs& args) { SetGenArgs(args); }
    // Answers from switches alone (a library file written without a report); the
    // switches and the two names stay the caller's for the object's life.
    TFHTMLTemplateArgs(const TFWebGenSwitches* switches, const char16_t* objectName, const char16_t* masterName)
        : switches_(switches), objectName_(objectName), masterName_(masterName) {}

    // Before each section: row, column, object name (null: "no_name") and index as
    // given; the texts and switches cleared and the five numbers -1.
    void Reset(int32_t row, int32_t column, const char16_t* objectName, int32_t index);
    void SetGenArgs(const TFWebGenArgs& args) {
        switches_ = &args.switches;
        objectName_ = args.objectName.c_str();
        masterName_ = args.masterObjectName.c_str();
    }

    // The condition whose name starts at `name`: each known name is compared over its
    // own length, ignoring case, in a fixed order (the first that matches answers);
    // any other name is false.
    int32_t GetCondition(const char16_t* name) override;
    // "0" to "S": the values below; anything else null. Numbers are written into a
    // text valid until the next question.
    const char16_t* GetArgument(char16_t code) override;

    int32_t row = 0, column = 0, index = 0;
    const char16_t* action = nullptr;       // $A
    const char16_t* body = nullptr;         // $B
    const char16_t* displayFormat = nullptr;   // $D
    const char16_t* editFormat = nullptr;      // $E
    const char16_t* object = u"no_name";    // $G
    const char16_t* text = nullptr;         // $S
    bool autoSelect = false;
    int32_t numbers[5] = {-1, -1, -1, -1, -1};   // $0 .. $4
    bool flags[5] = {};                          // $5 .. $9

private:
    const TFWebGenSwitches* switches_;
    const char16_t* objectName_;   // $N
    const char16_t* masterName_;   // $M
    std::u16string number_;
};
