// The shared library exports exactly the names of its version script, the version
// script names exactly the functions the exported headers declare, and every engine
// function of the exported families whose part the engine holds is among them.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> definedDynamicSymbols(const std::string& library) {
    std::set<std::string> names;
    FILE* pipe = popen(("nm -D --defined-only '" + library + "'").c_str(), "r");
    if (!pipe) return names;
    char line[4096];
    while (fgets(line, sizeof line, pipe)) {
        std::istringstream words(line);
        std::string address, kind, name;
        if (words >> address >> kind >> name) names.insert(name);
    }
    pclose(pipe);
    return names;
}

std::set<std::string> versionScriptNames(const std::string& text) {
    std::set<std::string> names;
    const size_t global = text.find("global:"), local = text.find("local:");
    std::regex name(R"(([A-Za-z_][A-Za-z0-9_]*)\s*;)");
    const std::string part = text.substr(global, local - global);
    for (std::sregex_iterator it(part.begin(), part.end(), name), end; it != end; ++it) names.insert((*it)[1]);
    return names;
}

std::set<std::string> declaredExports(const std::filesystem::path& include) {
    std::set<std::string> names;
    std::regex declaration(R"((?:^|\n)TF_EXPORT\s+[^;{(]*?\b([A-Za-z_][A-Za-z0-9_]*)\s*\()");
    std::regex slot(R"(X\(\d+,\s*(tfrte_[A-Za-z0-9_]+),)");
    for (const auto& entry : std::filesystem::directory_iterator(include)) {
        const std::string text = slurp(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it)
            names.insert((*it)[1]);
        // The rich-text callbacks are declared from their slot list.
        if (entry.path().filename() == "tf_rich_text.h")
            for (std::sregex_iterator it(text.begin(), text.end(), slot), end; it != end; ++it) names.insert((*it)[1]);
    }
    return names;
}

TEST(ExportedNames, TheLibraryTheScriptAndTheHeadersAgree) {
    const std::set<std::string> script = versionScriptNames(slurp(TF_SOURCE_DIR "/cmake/zvtfe110.map"));
    ASSERT_FALSE(script.empty());
    EXPECT_EQ(definedDynamicSymbols(TF_BINARY_DIR "/libzvtfe110.so"), script);
    EXPECT_EQ(declaredExports(TF_SOURCE_DIR "/include"), script);
}

// The exported engine functions by family. The functions of parts the engine does
// not hold (OLE items, generated web pages and their XHTML templates) follow apart:
// each moves up when its part is built.
const char* const kEngineExports[] = {
    // items, status and types
    "tfGetItemString", "tfGetItemStringLong", "tfGetItemLength", "tfGetItemLengthLong", "tfGetItemDateTime",
    "tfGetItemDouble", "tfGetItemDecimal", "tfGetItemStatus", "tfGetItemType", "tfSetItemString", "tfSetItemDouble",
    "tfSetItemDateTime", "tfSetItemDecimal", "tfSetItemReal", "tfSetItemLong", "tfSetItemULong", "tfSetItemStatus",
    "tfClearOriginalValues",
    // columns and value lists
    "tfGetColumnNumber", "tfGetColumnType", "tfGetColumnFormat", "tfGetColumnFormatLength", "tfSetColumnFormat",
    "tfGetColumnValidation", "tfGetColumnValidationLength", "tfSetColumnValidation", "tfGetColumnValue",
    "tfGetColumnValueLength", "tfSetColumnValue", "tfResetColumnValues", "tfFitColumn",
    // the current item, rows and finding
    "tfGetCurrentRowCol", "tfGetCurrentCol", "tfSetCurrentRowCol", "tfGetCurrentText", "tfGetCurrentTextLength",
    "tfSetCurrentText", "tfFind", "tfFindGroupChange", "tfFindRequired", "tfGetNextModifiedRow", "tfGroupCalc",
    "tfSetDetailHeight", "tfRowsDiscard", "tfRowsMove", "tfShareData", "tfShareDataOff", "tfPosition",
    // transaction, database and SQL
    "tfSetTrans", "tfResetTrans", "tfDBCancel", "tfRetrieve", "tfGetDBError", "tfGetDBErrorLength", "tfGetDBvendor",
    "tfGetDBlogid", "tfGetDBlogpass", "tfGetDBserver", "tfGetDBdatabase", "tfGetDBuserid", "tfGetDBdatabasepass",
    "tfGetDBparm", "tfGetDBvendorLength", "tfGetDBlogidLength", "tfGetDBlogpassLength", "tfGetDBserverLength",
    "tfGetDBdatabaseLength", "tfGetDBuseridLength", "tfGetDBdatabasepassLength", "tfGetDBparmLength",
    "tfSetDBvendor", "tfSetDBlogid", "tfSetDBlogpass", "tfSetDBserver", "tfSetDBdatabase", "tfSetDBuserid",
    "tfSetDBdatabasepass", "tfSetDBparm", "tfSQLGetSyntax", "tfSQLSetSyntax", "tfUpdateSQLGetQ",
    "tfUpdateSQLGetRow",
    // events and the report record
    "tfSetEventFlags", "tfSetRC", "tfGetNotifyArgs", "DS_SetNotifyFunc", "tfGetMessageText", "tfGetProgram",
    "DS_Destroy", "TF_User_Prompts_Are_NOT_Allowed", "tfGDICacheControl", "tfSetWebLoadCallback", "tfSendMessage",
    "tfStyleChange",
    // mouse and drag
    "tfGetBandUnderMouse", "tfGetObjectUnderMouse", "tfGetRowColUnderPoint", "tfIsPointOutsideEditCol",
    "tfClientToObject", "tfDragObjectCreate", "tfDragObjectDestroy",
    // dialogs and expressions
    "tfExprDialog", "tfValidationExprDialog", "tfCrosstabDLG", "tfExprValidate",
    // output and libraries
    "tfSaveAsAscii", "tfStorageDump", "tfLoadLibrary", "tfSetLibrary", "tfSaveLibrary", "tfLoadMemory", "tfLoadFile",
    "tfLoadStorage", "tfLoadTF", "tfLoadData", "tfLoadDataProg", "tfLoadDataStorage", "tfLoadDataOle",
    "tfGetTlrDataVersion", "tfSaveFile", "tfSaveData", "tfSaveDataCopy", "tfSaveObjects", "tfSaveOle",
    "tfSaveStorage", "tfSaveDataStorage", "tfSaveDataCopyStorage", "tfTabSortCmp",
    // the rows' comparators and the print layout's warning
    "tfTableSortCmp", "tfTableAggrSortCmp", "tfGetExceedPageMessage",
    // in-place activation of OLE objects
    "tfOleGetControlInfo", "tfOleReset", "tfOleIPactivate", "tfOleDeactivate", "tfOleIPResize",
    "TF_ole_control_notify", "tfOleSortCmp", "tfOleActivateItem",
    // the control's accessibility object
    "ZV_CreateTabulaformAccessible",
    // the painter's template objects
    "CreateXMLTemplate", "CreateXHTMLTemplate", "CreateExportDataList", "CreateImportDataList",
    // the XML export's default encoding
    "tfXMLGetDefaultEncoding",
    // the action an interactive web page posts back
    "tfSetHTMLAction",
};
// The group sort's comparator waits for the group sort of the groups' own keys.
const char* const kExportsOfPartsNotHeld[] = {"tfGenerateHTMLForm", "tfBuildXHTMLTemplate",
                                              "tfTableGroupSortCmp"};

// The names of the list that the shared library does not resolve, one a line; the
// library is loaded in a child process, whose attach and detach would otherwise run
// inside the tests' own process.
std::string unresolvedNames() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        std::string missing;
        void* library = dlopen(TF_BINARY_DIR "/libzvtfe110.so", RTLD_LAZY | RTLD_LOCAL);
        if (!library) missing = std::string("the library does not load: ") + dlerror() + "\n";
        for (const char* name : kEngineExports)
            if (library && !dlsym(library, name)) missing += std::string(name) + "\n";
        if (write(pipeEnds[1], missing.data(), missing.size()) < 0) _exit(2);
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string missing;
    char chunk[512];
    for (ssize_t n; (n = read(pipeEnds[0], chunk, sizeof chunk)) > 0;) missing.append(chunk, size_t(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) missing += "the child did not finish\n";
    return missing;
}

TEST(ExportedNames, EveryEngineFunctionOfTheFamiliesIsExported) {
    const std::set<std::string> script = versionScriptNames(slurp(TF_SOURCE_DIR "/cmake/zvtfe110.map"));
    for (const char* name : kEngineExports)
        EXPECT_EQ(script.count(name), 1u) << name << " is not in the version script";
    for (const char* name : kExportsOfPartsNotHeld) EXPECT_EQ(script.count(name), 0u) << name;
    EXPECT_EQ(unresolvedNames(), "");
}

}  // namespace
