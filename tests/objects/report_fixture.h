// A compiled report for the object tests, freed at the end of the scope, with its
// definition text as the engine writes it back.
#pragma once
#include <string>

#include "base/text_buffer.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "tabulaform.h"

namespace objtest {

class Report {
public:
    explicit Report(const std::u16string& text) { record_ = tfCompile(text.c_str(), error_, nullptr, 0); }
    ~Report() { tfFree(record_); }
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
    TFReportRecord* get() const { return record_; }
    TFReportRecord* operator->() const { return record_; }
    std::string error() const { return std::string(error_, error_ + std::char_traits<char16_t>::length(error_)); }

    // The written definition text.
    std::u16string syntax() const {
        TFTextBuffer out{record_->heap, 0, nullptr, 0, 0};
        record_->reportObject->WriteSyntax(out);
        std::u16string text(out.text ? out.text : u"", out.length);
        zvshrPoolFree(record_->heap, out.text);
        return text;
    }

private:
    TFReportRecord* record_ = nullptr;
    char16_t error_[TF_ERROR_BUFFER_CHARS] = {};
};

inline std::string narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

} // namespace objtest
