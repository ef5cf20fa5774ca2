/*
 * What a nested report object leaves behind when it is destroyed (the nested reports
 * place the call, model/nested_hooks.h): the child instances of every row it had, each child with
 * its window once no other row shows it, and what the object kept at run time.
 */
#pragma once

struct TFObjectRecord;
struct TFReportRecord;

// Releases the children of the record's nested object; nothing for another kind.
void tfReleaseNestedObject(TFReportRecord* record, TFObjectRecord* object);
