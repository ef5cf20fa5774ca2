/*
 * The built-in functions of dates and times. Numbers answer the null number and
 * date-times the null date-time (both parts null) for a null argument; a date
 * argument is null when its date part is, a time argument when its time part is.
 * Texts are read by the host's parsers: the canonical forms first, then the free
 * forms in the regional order.
 */
#pragma once
#include "expr/values.h"

// Parts of the date (year as written, month 1..12, day of month) and of the time.
double tfFnYear(const TFDateTime& d);
double tfFnMonth(const TFDateTime& d);
double tfFnDay(const TFDateTime& d);
double tfFnHour(const TFDateTime& d);
double tfFnMinute(const TFDateTime& d);
double tfFnSecond(const TFDateTime& d);
// 1 (Sunday) .. 7 (Saturday).
double tfFnDayNumber(const TFDateTime& d);
TFTextResult tfFnDayName(const TFDateTime& d);
// Whole days from d1 to d2 (positive when d2 is later); times are ignored.
double tfFnDaysAfter(const TFDateTime& d1, const TFDateTime& d2);
// Seconds from the time of day of t1 to that of t2; dates are ignored.
double tfFnSecondsAfter(const TFDateTime& t1, const TFDateTime& t2);
// The date n days after d (its time part kept); null outside the calendar.
TFDateTime tfFnRelativeDate(const TFDateTime& d, double n);
// The time of day n seconds after t, microseconds kept, date part null; null when it
// would leave the day (no carry into a date: 23:59:59 plus one second is null).
TFDateTime tfFnRelativeTime(const TFDateTime& t, double n);
// The current date and time of day; `printJobTime`, when not null, is the moment the
// running print job recorded, answered instead so every page shows the same value.
TFDateTime tfFnToday(const TFDateTime* printJobTime);
// The time part of the same moment, date part null.
TFDateTime tfFnNow(const TFDateTime* printJobTime);
// A date, datetime or time read from a text; null when no parser accepts it.
TFDateTime tfFnDateOfText(TFText s);
TFDateTime tfFnDateTimeOfText(TFText s);
TFDateTime tfFnTimeOfText(TFText s);
// The date part of a datetime (time null), resp. its time part (date null).
TFDateTime tfFnDateOf(const TFDateTime& d);
TFDateTime tfFnTimeOf(const TFDateTime& d);
// The date of year, month and day; null for an impossible date.
TFDateTime tfFnDateOfParts(double year, double month, double day);
// The date of d at midnight, resp. at the time of day of t (null when t is).
TFDateTime tfFnDateTimeOf(const TFDateTime& d);
TFDateTime tfFnDateTimeOf(const TFDateTime& d, const TFDateTime& t);
// Whether a text reads as a date, resp. a time (false for null).
int16_t tfFnIsDate(TFText s);
int16_t tfFnIsTime(TFText s);
