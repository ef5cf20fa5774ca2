/*
 * Host strings made from engine texts (see host_string.h).
 */
#include "model/host_string.h"

ZVXmlString** tfWideStringToHostString(ZVXmlString** holder, const char16_t* text) {
    *holder = nullptr;
    if (!text) return holder;
    ZVXmlString* made = nullptr;
    if (ZVXmlString::Create(text, &made) >= 0) *holder = made;
    return holder;
}
