/*
 * A graph object drawn as a picture for a web page (see graph_picture.h).
 */
#include "web/html/graph_picture.h"

#include "bgr_graph.h"
#include "definition/web_blocks.h"
#include "graph/report/graph_prepare.h"
#include "model/graph_record.h"
#include "model/report_record.h"
#include "platform/gdi.h"
#include "tf_events.h"

namespace {

// Counted in UTF-16 units with the closing zero included, so at most 1023 units of an address are
// returned.
constexpr int32_t kAddressRoom = 1024;

// A memory device context of the screen with a bitmap of the size selected into it,
// released on every way out.
class GraphCanvas {
public:
    GraphCanvas(int32_t width, int32_t height) {
        // The screen's context is needed only to make compatible objects and is given back at
        // once. The bitmap is made from the screen, not from the new memory context, whose initial
        // bitmap is monochrome and would yield a monochrome one.
        HDC screen = GetDC(nullptr);
        if (!screen) return;
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        // Set only when both objects exist and the selection worked, which is why ok() needs to
        // test nothing else.
        if (dc_ && bitmap_) before_ = SelectObject(dc_, bitmap_);
    }
    ~GraphCanvas() {
        // GDI does not delete a bitmap that is still selected into a context, so the earlier one
        // goes back in first.
        if (before_) SelectObject(dc_, before_);
        if (bitmap_) DeleteObject(bitmap_);
        if (dc_) DeleteDC(dc_);
    }
    GraphCanvas(const GraphCanvas&) = delete;
    GraphCanvas& operator=(const GraphCanvas&) = delete;

    bool ok() const { return before_ != nullptr; }
    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ before_ = nullptr;
};

// The graph-built event held back while the page draws.
class QuietDrawing {
public:
    explicit QuietDrawing(TFReportRecord* record)
        : record_(record), wanted_(record->eventMask[0] & TF_EVMASK1_GRAPHCREATE) {
        record_->eventMask[0] &= ~uint32_t(TF_EVMASK1_GRAPHCREATE);
    }
    // Puts back just the bit that was set at construction: an event that was off stays off, and
    // other bits changed meanwhile are kept.
    ~QuietDrawing() { record_->eventMask[0] |= wanted_; }
    QuietDrawing(const QuietDrawing&) = delete;
    QuietDrawing& operator=(const QuietDrawing&) = delete;

private:
    TFReportRecord* record_;
    uint32_t wanted_;
};

// Releases the object's engine graphs on every way out when asked to.
class RowGraphs {
public:
    RowGraphs(TFReportRecord* record, TFGraphRecord* graph, bool destroy)
        : record_(record), graph_(graph), destroy_(destroy) {}
    ~RowGraphs() {
        if (destroy_) tfDestroyGobRowGraphs(record_, graph_);
    }
    RowGraphs(const RowGraphs&) = delete;
    RowGraphs& operator=(const RowGraphs&) = delete;

private:
    TFReportRecord* record_;
    TFGraphRecord* graph_;
    bool destroy_;
};

}  // namespace

std::u16string tfGraphPictureAddress(TFReportRecord* record, TFGraphRecord* graph, int32_t row, int32_t width,
                                     int32_t height, bool destroyRowGraphs) {
    const TFWebBlockRecord* block = tfWebBlockRecord(record, TF_WEB_HTMLGEN);
    const TFWebImageCallback callback = block && block->runtime ? block->runtime->imageCallback : nullptr;
    // Tested before any drawing, so a host without a callback costs no bitmap and no engine graph.
    if (!callback || !graph || width < 1 || height < 1) return {};
    GraphCanvas canvas(width, height);
    if (!canvas.ok()) return {};
    // Declared after the canvas and so destroyed before it: the graphs are released while the
    // context they were prepared with still exists.
    RowGraphs release(record, graph, destroyRowGraphs);
    {
        // The inner block ends before the callback is called, so the host's code runs with the
        // event mask already restored.
        QuietDrawing quiet(record);
        BGRGraph* drawn = tfPrepareGraphGob(record, graph, width, height, canvas.dc());
        if (!drawn) return {};
        BGR_ShowGraph(drawn, canvas.dc(), 0, 0, width, height);
    }
    // Starts zeroed, so a callback that succeeds without writing anything yields an empty address.
    char16_t address[kAddressRoom] = {};
    if (!callback(canvas.bitmap(), graph->header.name, row, address)) return {};
    // Ends the string even when the callback filled the whole buffer.
    address[kAddressRoom - 1] = 0;
    return address;
}
