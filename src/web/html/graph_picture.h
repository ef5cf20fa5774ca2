/*
 * A graph object of a report as a picture for a web page: the object's engine graph
 * for a row, drawn into a bitmap of its size, handed to the host's image callback,
 * which stores the picture where the page can find it and answers its address. Any
 * page writer (HTML or XHTML) that shows graphs as pictures asks here.
 */
#pragma once
#include <cstdint>
#include <string>

struct TFGraphRecord;
struct TFReportRecord;

// The address the host's image callback gave for the graph drawn for the report's
// current row at `width` by `height` pixels (`row` is handed to the callback); empty when the host set no callback, the callback
// declined or the size is empty. With `destroyRowGraphs` the object's engine graphs
// are released afterwards, so that each row's graph is built for that row. The
// graph-built event is not sent while the page draws it.
std::u16string tfGraphPictureAddress(TFReportRecord* record, TFGraphRecord* graph, int32_t row, int32_t width,
                                     int32_t height, bool destroyRowGraphs);
