/*
 * The PostScript-to-PDF conversion (see distill.h) over the system's PostScript
 * interpreter library.
 */
#include "host/shr/distill.h"

#include <ghostscript/iapi.h>
#include <ghostscript/ierrors.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "host/shr/wstr.h"
#include "platform/file_replace.h"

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

// Runs the interpreter over `input`, writing the PDF into `output`; true when it
// finished without an error.
bool runInterpreter(const std::string& input, const std::string& output) {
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

} // namespace

int32_t zvshrDistillPostScript(const char16_t* psPath, const char16_t* pdfPath, int32_t mode) {
    if (mode != ZV_DISTILL_PS_TO_PDF || !psPath || !pdfPath || !*pdfPath) return -1;
    const std::string input = zvshrUtf16ToUtf8(psPath), target = zvshrUtf16ToUtf8(pdfPath);
    std::error_code error;
    if (!std::filesystem::is_regular_file(input, error)) return -1;
    // The interpreter writes a scratch file beside the target, whose bytes then
    // replace the target the one way every whole file is replaced.
    const std::string scratch = pfTemporaryBeside(pfReplacedFile(target));
    int32_t answer = -2;
    if (runInterpreter(input, scratch)) {
        PFFileReplacement out;
        answer = out.Begin(target) && out.WriteFileOf(scratch) && out.Commit() ? 0 : -1;
    }
    std::filesystem::remove(scratch, error);
    return answer;
}
