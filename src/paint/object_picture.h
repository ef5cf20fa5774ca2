/*
 * The picture a picture object or a button shows, loaded from its file for painting.
 * A picture that cannot be loaded leaves the object blank, and the person is told
 * once, in the report's message box, which file it is and why it cannot be shown;
 * the object tells again only after a Modify changed its picture.
 */
#pragma once
#include <cstdint>

#include "host/shr/picture.h"

struct TFReportRecord;

// The loader's arguments (zvshrPictureLoad) besides the file name.
struct TFPictureRequest {
    HDC dc;
    uint32_t flags;
    COLORREF transparent;
    int width, height, rotation;
};

// The picture of `name`, or null after telling why when `told` is still clear (it is
// set then). The caller owns the picture.
ZVPicture* tfLoadObjectPicture(TFReportRecord* record, const char16_t* name, const TFPictureRequest& request,
                               uint8_t* told);
