/*
 * The host program's --window: until reports have a control window it fails
 * with a clear message, after the actions before it ran.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/program/host_program.h"

namespace {

TEST(HostWindowAction, FailsClearlyWhileReportsHaveNoControlWindow) {
    std::istringstream in("release 11;\ntable(column=(type=char(10) name=a dbname=\"a\") retrieve=\"select a from t\")\n");
    std::ostringstream out, err;
    int status = tabulaform::runHostProgram({"-", "--window"}, in, out, err);
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.str().find("--window: reports have no control window yet"), std::string::npos);
}

} // namespace
