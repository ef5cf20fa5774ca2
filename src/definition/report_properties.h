/*
 * The report's own properties as Describe answers them and Modify changes them, by
 * their id of the report keyword table. The routing to bands, groups and the table
 * is the report object's (report_route.cpp); these handle what is left.
 */
#pragma once
#include <cstdint>

struct TFDescribeContext;
struct TFModifyContext;

// Appends the answer of the property: 0, or 1 when the property has no answer here
// (not describable, or its subsystem is missing).
int tfDescribeReportProperty(TFDescribeContext& ctx, uint16_t id);

// Reads the value after the "=" (already consumed) and applies it with its side
// effects: 0, or 1 with the record unchanged.
int tfModifyReportProperty(TFModifyContext& ctx, uint16_t id);
