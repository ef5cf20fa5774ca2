// Custom month and day names: copied, replaced, and dropped when all are null.
#include <gtest/gtest.h>

#include <string>

#include "model/custom_date_names.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "tabulaform.h"

// Sets custom names through tfSetCustomDateNames and reads them back through customDateNames().
// One compiled record carries the whole sequence, so each step starts from the state the step
// before it left: no set, a first set, a replacing set, none again, and a last one for tfFree.
TEST(CustomDateNames, AreCopiedReplacedAndDropped) {
    TFReportRecord* record = tfCompile(u"release 11;\ntable()", nullptr, nullptr, 0);
    ASSERT_NE(record, nullptr);
    TFTabulaform* report = record->reportObject;
    EXPECT_EQ(report->customDateNames(), nullptr);
    std::u16string months[12] = {u"Jänner", u"Feber", u"März", u"April", u"Mai", u"Juni",
                                 u"Juli", u"August", u"September", u"Oktober", u"November", u"Dezember"};
    const char16_t* monthNames[12];
    for (int i = 0; i < 12; ++i) monthNames[i] = months[i].c_str();
    // A null entry within a given array reads back as an empty name, while a null array leaves its
    // has flag false.
    const char16_t* days[7] = {u"So", u"Mo", u"Di", u"Mi", nullptr, u"Fr", u"Sa"};
    tfSetCustomDateNames(report, monthNames, nullptr, days, nullptr);
    months[0] = u"changed";
    const TFCustomDateNames* names = report->customDateNames();
    ASSERT_NE(names, nullptr);
    EXPECT_TRUE(names->hasMonthsA);
    EXPECT_FALSE(names->hasMonthsB);
    EXPECT_EQ(std::u16string(names->monthsA[0]), u"Jänner") << "the names are copies";
    EXPECT_EQ(std::u16string(names->daysA[4]), u"");
    // A call replaces the set as a whole and merges nothing: with months only in the second place,
    // hasMonthsA turns false.
    tfSetCustomDateNames(report, nullptr, monthNames, nullptr, nullptr);
    EXPECT_FALSE(report->customDateNames()->hasMonthsA);
    EXPECT_EQ(std::u16string(report->customDateNames()->monthsB[0]), u"changed");
    tfSetCustomDateNames(report, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(report->customDateNames(), nullptr);
    tfSetCustomDateNames(report, monthNames, nullptr, nullptr, nullptr);
    tfFree(record);   // the report frees the set it holds
}
