/*
 * DC journals; see journal.h.
 */
#include "platform/journal.h"

#include <cstdio>

#include <unicode/unistr.h>

#include "platform/gdi_store.h"
#include "platform/metafile_recorder.h"
#include "platform/region.h"

namespace pf {

struct Journal {
    std::vector<PFJournalEntry> entries;
};

namespace {

std::string hex(COLORREF c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

std::string utf8(const std::u16string& s) {
    std::string out;
    icu::UnicodeString(s.data(), int32_t(s.size())).toUTF8String(out);
    return out;
}

std::string brushText(const GdiObject* b) {
    if (b->brushStyle == BS_NULL) return "null";
    if (b->brushStyle == BS_HATCHED) return "hatch " + std::to_string(b->hatch) + " " + hex(b->color);
    if (b->brushStyle == BS_PATTERN) return "pattern";
    return "solid " + hex(b->color);
}

} // namespace

std::string journalRect(const RECT& rc) {
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom);
}

std::string journalText(const char16_t* text, int count) {
    return utf8(std::u16string(text, size_t(count)));
}

void journalCall(DC* dc, const char* call, const std::string& args, GdiObject* brush) {
    if (!dc->journal) return;
    if (dc->meta) {
        // A metafile DC keeps its calls as records; its journal only carries
        // the latest call's source pixels to them.
        metaCall(dc, call, args, brush);
        dc->journal->entries.clear();
    }
    PFJournalEntry e;
    e.call = call;
    e.args = args;
    if (GdiObject* p = findObject(dc->st.pen, GdiKind::Pen))
        e.pen = std::to_string(p->penStyle) + "," + std::to_string(p->penWidth) + "," + hex(p->color);
    if (GdiObject* b = brush ? brush : findObject(dc->st.brush, GdiKind::Brush)) e.brush = brushText(b);
    if (GdiObject* f = findObject(dc->st.font, GdiKind::Font))
        e.font = utf8(f->logFont.lfFaceName) + "," + std::to_string(f->logFont.lfHeight) + "," +
                 std::to_string(f->logFont.lfWeight);
    e.textColor = dc->st.textColor;
    e.bkColor = dc->st.bkColor;
    e.bkMode = dc->st.bkMode;
    e.rop2 = dc->st.rop2;
    GetClipBox(dc->handle, &e.clipBox);
    dc->journal->entries.push_back(std::move(e));
}

void journalAttach(DC* dc, std::shared_ptr<const PFJournalImage> image) {
    if (dc->meta && image) metaImage(dc, *image);
    if (dc->journal && !dc->journal->entries.empty()) dc->journal->entries.back().image = std::move(image);
}

void startJournal(DC* dc) {
    if (!dc->journal) dc->journal.reset(new Journal);
}

void JournalDeleter::operator()(Journal* j) const { delete j; }

} // namespace pf

std::string PFJournalEntry::text() const {
    return call + "(" + args + ") pen=" + pen + " brush=" + brush + " font=" + font + " text=" +
           pf::hex(textColor) + " bk=" + pf::hex(bkColor) + " mode=" + std::to_string(bkMode) +
           " rop2=" + std::to_string(rop2) + " clip=" + pf::journalRect(clipBox);
}

BOOL pfStartJournal(HDC hdc) {
    pf::DC* dc = pf::findDC(hdc);
    if (!dc) return FALSE;
    pf::startJournal(dc);
    return TRUE;
}

std::vector<PFJournalEntry> pfJournal(HDC hdc) {
    pf::DC* dc = pf::findDC(hdc);
    if (!dc || !dc->journal) return {};
    return dc->journal->entries;
}

std::string pfJournalCalls(HDC hdc) {
    std::string out;
    for (const PFJournalEntry& e : pfJournal(hdc)) out += e.call + "(" + e.args + ")\n";
    return out;
}

void pfClearJournal(HDC hdc) {
    pf::DC* dc = pf::findDC(hdc);
    if (dc && dc->journal) dc->journal->entries.clear();
}
