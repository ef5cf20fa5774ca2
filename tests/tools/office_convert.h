// Runs LibreOffice, the independent reader of the spreadsheet and table formats, to
// convert files for a test. Its start is slow, so every file of one import filter goes
// through one run, and the runs of one call go side by side, each with a profile of
// its own in the test's scratch directory (tests running in parallel never share one).
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/command_output.h"

namespace testtools {

inline bool officeAvailable() { return std::system("command -v soffice > /dev/null 2>&1") == 0; }

// The skip message of a test that needs it.
inline const char* const kOfficeMissing = "soffice is not installed (scripts/packages.txt installs it)";

// The CSV export: comma, double quote, UTF-8, from the first line, cells as shown.
inline const char* const kOfficeCsv = "csv:Text - txt - csv (StarCalc):44,34,76,1";

// Files read with one import filter ("" lets the program tell the format; plain text
// files need one, or they open as documents).
struct OfficeRun {
    std::string inFilter;
    std::vector<std::filesystem::path> files;
};

// Converts the files of every run into `format` (a target such as kOfficeCsv or
// "dbf:dBase:1") in the scratch directory's "converted" folder; answers what the
// runs printed.
inline std::string officeConvert(const std::filesystem::path& scratch, const std::string& format,
                                 const std::vector<OfficeRun>& runs) {
    std::string command = "cd '" + scratch.string() + "' && export HOME='" + scratch.string() + "'; ";
    for (size_t i = 0; i < runs.size(); ++i) {
        command += "soffice --headless --norestore -env:UserInstallation=file://" +
                   (scratch / ("office-profile-" + std::to_string(i))).string();
        if (!runs[i].inFilter.empty()) command += " '--infilter=" + runs[i].inFilter + "'";
        command += " --convert-to '" + format + "' --outdir '" + (scratch / "converted").string() + "'";
        for (const auto& file : runs[i].files) command += " '" + file.string() + "'";
        command += " 2>&1 & ";
    }
    return run(command + "wait");
}

// The converted file of `source` with the extension, as bytes ("" when missing).
inline std::string officeConverted(const std::filesystem::path& scratch, const std::filesystem::path& source,
                                   const std::string& extension) {
    std::ifstream in(scratch / "converted" / source.filename().replace_extension(extension), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The rows of a CSV text (comma, double quotes doubled inside quotes, CR LF or LF).
inline std::vector<std::vector<std::string>> csvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') cell += c;
            else if (i + 1 < text.size() && text[i + 1] == '"') cell += text[++i];
            else quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(cell);
            cell.clear();
        } else if (c == '\n') {
            row.push_back(cell);
            rows.push_back(row);
            row.clear();
            cell.clear();
        } else if (c != '\r') {
            cell += c;
        }
    }
    if (!cell.empty() || !row.empty()) {
        row.push_back(cell);
        rows.push_back(row);
    }
    return rows;
}

} // namespace testtools
