// A stand-in for the XSL-FO processor that records how it was run: its arguments
// one a line, its JAVA_ARGS, and a copy of the configuration it was given; it
// writes a small output file and exits with FOP_EXIT (default 0), printing an
// [ERROR] and a SEVERE line when that is not 0. FOP_SLEEP makes it wait first.
#pragma once
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fakefop {

class Processor {
public:
    explicit Processor(const std::filesystem::path& dir) : dir_(dir) {
        script_ = dir / "fop";
        std::ofstream(script_) << "#!/bin/sh\n"
                                  "[ -n \"$FOP_SLEEP\" ] && sleep \"$FOP_SLEEP\"\n"
                                  "printf '%s\\n' \"$@\" > '" << (dir / "args").string() << "'\n"
                                  "printf '%s\\n' \"$JAVA_ARGS\" > '" << (dir / "java_args").string() << "'\n"
                                  "out=''; prev=''; conf=''\n"
                                  "for a in \"$@\"; do\n"
                                  "  [ \"$prev\" = -pdf ] || [ \"$prev\" = -ps ] && out=\"$a\"\n"
                                  "  [ \"$prev\" = -c ] && conf=\"$a\"\n"
                                  "  prev=\"$a\"\n"
                                  "done\n"
                                  "[ -n \"$conf\" ] && cp \"$conf\" '" << (dir / "conf").string() << "'\n"
                                  "if [ \"${FOP_EXIT:-0}\" = 0 ]; then printf '%%PDF-new' > \"$out\"; else\n"
                                  "  echo '[INFO] starting'; echo '[ERROR] FOP - the document is broken';\n"
                                  "  echo 'Dec 30, 2026 SEVERE: worse still' >&2; fi\n"
                                  "exit \"${FOP_EXIT:-0}\"\n";
        std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
        setenv("ZV_FOP", script_.c_str(), 1);
        unsetenv("FOP_EXIT");
        unsetenv("FOP_SLEEP");
    }
    ~Processor() {
        unsetenv("ZV_FOP");
        unsetenv("FOP_EXIT");
        unsetenv("FOP_SLEEP");
    }
    // The arguments of the last run, program name left out.
    std::vector<std::string> arguments() const { return lines(dir_ / "args"); }
    std::string javaArgs() const { return text(dir_ / "java_args"); }
    std::string configuration() const { return text(dir_ / "conf"); }
    const std::filesystem::path& script() const { return script_; }

    static std::string text(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

private:
    static std::vector<std::string> lines(const std::filesystem::path& file) {
        std::vector<std::string> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    std::filesystem::path dir_;
    std::filesystem::path script_;
};

}  // namespace fakefop
