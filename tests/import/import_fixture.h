// The import tests' shared pieces: a compiled report with a row store, texts of its
// primary rows, files written in the scratch directory, a prompt handler that
// records every prompt and answers from a list, and regional settings for a scope.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/shr/settings.h"
#include "host/shr/wstr.h"
#include "import/import_entry.h"
#include "platform/prompt.h"
#include "rows/value_text.h"
#include "tests/rows/rows_fixture.h"

// The primary row's item (both from 1) as a text; "<null>" for null.
inline std::string itemText(RowsReport& r, uint32_t row, uint32_t column) {
    TFDataBuffer* primary = r.primary();
    if (row < 1 || row > primary->rowCount()) return "<no row>";
    const void* value = primary->GetItem(row - 1, column);
    if (!value) return "<null>";
    char16_t* text = tfValueToText(r.get()->heap, 0, r.table()->columns[column].type, value);
    primary->ReleaseItem(column, value);
    std::string out = text ? zvshrUtf16ToUtf8(text) : "<blob>";
    zvshrPoolFree(r.get()->heap, text);
    return out;
}

// Every primary row as its items joined by "|".
inline std::vector<std::string> rowTexts(RowsReport& r) {
    std::vector<std::string> rows;
    for (uint32_t row = 1; row <= r.primary()->rowCount(); ++row) {
        std::string line;
        for (uint32_t c = 1; c < r.table()->descriptorCount; ++c) line += (c > 1 ? "|" : "") + itemText(r, row, c);
        rows.push_back(line);
    }
    return rows;
}

inline std::string scratchPath(const std::string& name) { return ::testing::TempDir() + "import_" + name; }

inline std::string writeFile(const std::string& name, const std::string& bytes) {
    std::string path = scratchPath(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

inline int32_t importInto(RowsReport& r, uint16_t flags, const std::u16string& source, int32_t startRow = 1,
                          int32_t endRow = 0, int32_t startColumn = 1, int32_t endColumn = 0,
                          int32_t reportStartColumn = 1) {
    TFImportOptions options;
    options.source = source.c_str();
    options.flags = flags;
    options.startRow = startRow;
    options.endRow = endRow;
    options.startColumn = startColumn;
    options.endColumn = endColumn;
    options.reportStartColumn = reportStartColumn;
    return tfImportRows(r.get(), options);
}

inline int32_t importFile(RowsReport& r, uint16_t format, const std::string& path) {
    return importInto(r, uint16_t(TF_IMPORT_FILE | format), zvshrUtf8ToUtf16(path));
}

// Records every prompt; message boxes are answered from the list in order, then
// with their default button.
class RecordingPrompts {
public:
    explicit RecordingPrompts(std::vector<int> answers = {}) : answers_(std::move(answers)) {
        previous_ = pfSetPromptHandler([this](const PFPrompt& p) {
            prompts.push_back(p);
            if (next_ < answers_.size()) return answers_[next_++];
            return pfDefaultMessageBoxAnswer(p.style);
        });
    }
    ~RecordingPrompts() { pfSetPromptHandler(std::move(previous_)); }
    RecordingPrompts(const RecordingPrompts&) = delete;
    RecordingPrompts& operator=(const RecordingPrompts&) = delete;

    std::vector<PFPrompt> prompts;

private:
    std::vector<int> answers_;
    size_t next_ = 0;
    PFPromptHandler previous_;
};

// Regional settings set for a scope and removed at its end.
class ScopedRegional {
public:
    ScopedRegional(std::initializer_list<std::pair<const char16_t*, const char16_t*>> values) {
        for (auto& [key, value] : values) {
            keys_.push_back(key);
            zvshrSetProfileString(u"intl", key, value);
        }
    }
    ~ScopedRegional() {
        for (const char16_t* key : keys_) zvshrSetProfileString(u"intl", key, nullptr);
    }
    ScopedRegional(const ScopedRegional&) = delete;
    ScopedRegional& operator=(const ScopedRegional&) = delete;

private:
    std::vector<const char16_t*> keys_;
};
