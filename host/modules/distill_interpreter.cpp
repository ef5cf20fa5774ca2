/*
 * The module of the PostScript-to-PDF conversion (libzvdistill.so): the system's
 * PostScript interpreter library run over one file, loaded by distill.cpp when a
 * PDF is first made.
 */
#include <ghostscript/iapi.h>
#include <ghostscript/ierrors.h>

#include <mutex>
#include <string>
#include <vector>

#include "host/shr/optional_modules.h"

namespace {

// The interpreter keeps process-wide state: one conversion at a time.
std::mutex& interpreterLock() {
    static std::mutex lock;
    return lock;
}

// The interpreter's messages go nowhere: the answer says how it went.
int silent(void*, const char*, int length) { return length; }

// "%" in an output name asks the interpreter for numbered pages: written "%%" it is
// the character itself.
std::string literalOutputName(const std::string& path) {
    std::string out;
    for (char c : path) {
        out += c;
        if (c == '%') out += '%';
    }
    return out;
}

}  // namespace

extern "C" bool zvDistillRunInterpreter(const char* input, const char* output) {
    std::lock_guard<std::mutex> guard(interpreterLock());
    void* instance = nullptr;
    if (gsapi_new_instance(&instance, nullptr) < 0) return false;
    gsapi_set_stdio(instance, nullptr, silent, silent);
    gsapi_set_arg_encoding(instance, GS_ARG_ENCODING_UTF8);
    std::vector<std::string> args = {"distill", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dNOPROMPT",
                                     "-sDEVICE=pdfwrite", "-sOutputFile=" + literalOutputName(output), "-f", input};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    const int code = gsapi_init_with_args(instance, int(argv.size()), argv.data());
    const int exitCode = gsapi_exit(instance);
    gsapi_delete_instance(instance);
    return (code == 0 || code == gs_error_Quit) && exitCode == 0;
}
