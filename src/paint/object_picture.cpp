/*
 * A layout object's picture loaded for painting (see object_picture.h).
 */
#include "paint/object_picture.h"

#include <string>

#include "model/report_message.h"

namespace {

// Loads a picture for painting and reports a failure once, using a flag the caller keeps.
constexpr int16_t kMsgPictureNotShown = 3295;

}  // namespace

ZVPicture* tfLoadObjectPicture(TFReportRecord* record, const char16_t* name, const TFPictureRequest& request,
                               uint8_t* told) {
    std::u16string why;
    ZVPicture* picture = zvshrPictureLoad(request.dc, name, u"imgman2", request.flags, request.transparent,
                                          request.width, request.height, request.rotation, &why);
    // The flag is set before the message is shown, so a repaint while the box is open does not
    // tell again.
    if (picture || *told) return picture;
    *told = 1;
    tfShowReportMessage(record, kMsgPictureNotShown, {name, why.c_str()});
    return nullptr;
}
