/*
 * The PostScript-to-PDF conversion (see distill.h): the interpreter is the module
 * libzvdistill.so, opened at the first conversion.
 */
#include "host/shr/distill.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/shr/optional_modules.h"
#include "host/shr/wstr.h"
#include "platform/file_replace.h"
#include "platform/printer.h"

namespace {

// The interpreter's entry, the module opened the first time; null when it cannot be.
ZVDistillEntry interpreter() {
    static ZVDistillEntry entry = nullptr;
    if (!entry) entry = zvshrOptionalEntry<ZVDistillEntry>(kZvDistillModule, kZvDistillEntry);
    return entry;
}

} // namespace

int32_t zvshrDistillPostScript(const char16_t* psPath, const char16_t* pdfPath, int32_t mode) {
    if (mode != ZV_DISTILL_PS_TO_PDF || !psPath || !pdfPath || !*pdfPath) return -1;
    const std::string input = zvshrUtf16ToUtf8(psPath), target = zvshrUtf16ToUtf8(pdfPath);
    std::error_code error;
    if (!std::filesystem::is_regular_file(input, error)) return -1;
    // The interpreter writes a scratch file beside the target, whose bytes then
    // replace the target the one way every whole file is replaced.
    const ZVDistillEntry run = interpreter();
    if (!run) return -3;
    const std::string scratch = pfTemporaryBeside(pfReplacedFile(target));
    int32_t answer = -2;
    if (run(input.c_str(), scratch.c_str())) {
        PFFileReplacement out;
        answer = out.Begin(target) && out.WriteFileOf(scratch) && out.Commit() ? 0 : -1;
    }
    std::filesystem::remove(scratch, error);
    return answer;
}

namespace {

// The platform's "pdf" printers take raw PostScript jobs through this conversion:
// the bytes into a scratch file of the owner's alone beside the target, converted,
// the scratch file removed.
bool distillRawJob(const std::string& postScript, const std::string& pdfPath) {
    const std::string scratch = pfTemporaryBeside(pfReplacedFile(pdfPath));
    const int fd = open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = write(fd, postScript.data(), postScript.size()) == ssize_t(postScript.size());
    const bool closed = close(fd) == 0;
    const bool made = written && closed &&
                      zvshrDistillPostScript(zvshrUtf8ToUtf16(scratch).c_str(), zvshrUtf8ToUtf16(pdfPath).c_str(),
                                             ZV_DISTILL_PS_TO_PDF) == 0;
    std::error_code error;
    std::filesystem::remove(scratch, error);
    return made;
}

const bool rawJobsDistilled = [] {
    pfSetRawDistiller(distillRawJob);
    return true;
}();

} // namespace
