/*
 * What a report hands out to its host and must know again when the host names it or
 * gives it back: the texts of its answers, which the report frees once, its report
 * object and the result sets over its rows. All are known by the live registry as
 * blocks of their record, so a stale or foreign pointer is refused without being
 * touched.
 */
#pragma once

class TFTabulaform;
struct TFReportRecord;

// Hands a text on the record's heap (may be null) out to the host; answers it.
char16_t* tfHandOutText(TFReportRecord* record, char16_t* text);
// Frees a text the record handed out. A text given back already, one of another
// report, or anything else the record did not hand out as a text is left alone.
void tfGiveBackText(TFReportRecord* record, void* text);

// Makes the record's report object known as the live record's: when it goes live,
// and again whenever the record gets another report object.
void tfHandOutReportObject(TFReportRecord* record);
// The live record whose report object this is, or null.
TFReportRecord* tfRecordOfReportObject(const TFTabulaform* reportObject);

// Makes a result set over the record's rows known as the record's, until the record
// goes or the set is forgotten; the owner answers the live record whose rows the set
// reads, or null once that record is gone (a record made later at the same address
// never owns it).
void tfHandOutResultSet(TFReportRecord* record, const void* resultSet);
TFReportRecord* tfResultSetOwner(const void* resultSet);
void tfForgetResultSet(const void* resultSet);
