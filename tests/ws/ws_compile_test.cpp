/*
 * Proxies made when a web-service report is compiled: always in a running
 * application, at design time only when the host's setting says "yes", and a
 * generator failure becomes the compile's error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/shr/module_registry.h"
#include "host/shr/settings.h"
#include "host/shr/wstr.h"
#include "host/ws/ws_runtime.h"
#include "tabulaform.h"
#include "tests/tools/scratch_dir.h"
#include "tests/ws/staff_server.h"

namespace {

class WSCompile : public testtools::ScratchDirTest {
protected:
    WSCompile() : ScratchDirTest("ws-compile-") {}
    void SetUp() override {
        ScratchDirTest::SetUp();
        server = &wstest::staffServer();
        ASSERT_GT(server->port, 0);
        zvwsRegisterModules();
    }
    // The module registration and the profile setting belong to the process, not to the fixture,
    // so both are undone here. Otherwise a design-time test would leave the next one at design
    // time. The library is released before its registration goes.
    void TearDown() override {
        if (design) FreeLibrary(design);
        zvshrUnregisterModule(u"zvTFP110.dll");
        zvshrSetProfileString(u"tabula form", u"GenerateWSAssembliesOnCompile", nullptr);
        ScratchDirTest::TearDown();
    }
    // Compiles a report over the WSDL location with its proxy in the scratch folder;
    // the compile's error text, empty when it succeeded.
    std::u16string compile(const std::u16string& wsdl, const std::u16string& deleteWsdl = u"") {
        // Without a second location the report has a retrieve method alone. With one, a delete
        // method gets its own proxy file, delete.tfws, so a test can tell which of the two was
        // generated.
        std::u16string methods;
        if (!deleteWsdl.empty())
            methods = u" delete.type=WS delete.webservice=( wsdl=\"" + deleteWsdl + u"\" assembly=\"" +
                      path("delete.tfws") + u"\" method=\"DeleteStaff\")";
        const std::u16string text = u"release 11;\r\ndetail(height=20)\r\ntable(column=(type=long name=id dbname=\"id\")"
                                    u" webservice=( wsdl=\"" + wsdl + u"\" assembly=\"" + path("staff.tfws") +
                                    u"\" namespace=\"urn:tabulaform:staff\" classname=\"StaffService\" method=\"GetIds\")" +
                                    methods + u")\r\n";
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        TFReportRecord* record = tfCompile(text.c_str(), error, nullptr, 0);
        if (record) tfFree(record);
        // The record is already freed here; its pointer is only compared with null to choose
        // between the empty string and the error text.
        return record ? std::u16string() : std::u16string(error);
    }
    // Registers a module of this name with no content and loads it. From then on a compile makes
    // the proxy only if the setting allows it, until TearDown releases the module.
    void designTime() {
        zvshrRegisterModule(u"zvTFP110.dll", nullptr, 0, nullptr, 0);
        design = LoadLibraryW(u"zvTFP110.dll");
        ASSERT_NE(design, nullptr);
    }

    const wstest::StaffServer* server = nullptr;
    HMODULE design = nullptr;
};

TEST_F(WSCompile, ARunningApplicationAlwaysMakesTheProxy) {
    EXPECT_EQ(compile(server->url16() + u"?wsdl"), u"");
    EXPECT_TRUE(std::filesystem::exists(dir / "staff.tfws"));
}

TEST_F(WSCompile, AtDesignTimeOnlyTheExactSettingMakesIt) {
    designTime();
    // Null stands for a missing setting, and "Yes" differs from the accepted "yes" by case alone.
    // Both compiles still succeed, just without a proxy. These cases come before "yes" because the
    // file made there would spoil the checks for absence.
    for (const char16_t* setting : {static_cast<const char16_t*>(nullptr), u"Yes"}) {
        zvshrSetProfileString(u"tabula form", u"GenerateWSAssembliesOnCompile", setting);
        EXPECT_EQ(compile(server->url16() + u"?wsdl"), u"");
        EXPECT_FALSE(std::filesystem::exists(dir / "staff.tfws"));
    }
    zvshrSetProfileString(u"tabula form", u"GenerateWSAssembliesOnCompile", u"yes");
    EXPECT_EQ(compile(server->url16() + u"?wsdl"), u"");
    EXPECT_TRUE(std::filesystem::exists(dir / "staff.tfws"));
}

TEST_F(WSCompile, AGeneratorFailureIsTheCompilesErrorAndStopsBeforeTheMethods) {
    const std::u16string missing = server->url16() + u"missing?wsdl";
    // The delete method's WSDL is the good one, so the absence of delete.tfws shows that the
    // compile stopped at the first failure and not that the second one failed too.
    const std::u16string error = compile(missing, server->url16() + u"?wsdl");
    EXPECT_NE(error.find(u"HTTP status 404"), std::u16string::npos) << zvshrUtf16ToUtf8(error);
    EXPECT_FALSE(std::filesystem::exists(dir / "delete.tfws"));

    // A long text is cut to the error room.
    std::ofstream(dir / "broken.wsdl") << "<definitions xmlns='http://schemas.xmlsoap.org/wsdl/'><" << std::string(400, 'x')
                                       << " a='1' a='2'/></definitions>";
    // Repeating the attribute makes the file malformed XML. The two checks together show that the
    // message keeps its beginning when it is shortened.
    const std::u16string broken = compile(path("broken.wsdl"));
    EXPECT_EQ(broken.rfind(u"The WSDL does not parse", 0), 0u) << zvshrUtf16ToUtf8(broken);
    EXPECT_LE(broken.size(), 255u);
}

}  // namespace
