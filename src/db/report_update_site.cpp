/*
 * The update site of a report record (report_update_site.h).
 */
#include "db/report_update_site.h"

#include "base/format_message.h"
#include "db/db_error_report.h"
#include "db/retrieval.h"
#include "host/shr/live_registry.h"
#include "model/event_sender.h"
#include "model/jump_frame.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/object_lookup.h"
#include "platform/paint.h"

#include <vector>

namespace {

// Passes the steps of an update, and errors of selects, to the report's owner: arguments go into
// the record's numbered event slots, then tfNotifyOwner runs the handler and its answer travels
// back to the caller. Events other than the plain message of notify() are raised only when the
// record's event mask wants them. While a statement event runs, its text sits on a stack shared by
// all reports, which is how a handler can change it. TFRecordTransaction works beside this,
// borrowing the host's transaction or acquiring one of its own through a short-lived site.
constexpr uint16_t kEventUpdateStart = 0x400;
constexpr uint16_t kEventUpdateCounts = 0x401;
constexpr uint16_t kEventDbError = 0x600;
constexpr uint16_t kEventStatement = 0x90F;
// The kMask2 bits are tested in event mask word 1, kMask1DbError in word 0; the same bit value
// 0x20000000 means a different event in each.
constexpr uint32_t kMask2UpdateStart = 0x01000000;
constexpr uint32_t kMask2UpdateCounts = 0x02000000;
constexpr uint32_t kMask2Statement = 0x20000000;
constexpr uint32_t kMask1DbError = 0x20000000;

uintptr_t word(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// The statements whose events are running, innermost last (an owner's handler may
// update another report from inside its event).
struct RunningStatement {
    const TFReportRecord* record;
    std::u16string* text;
};
std::vector<RunningStatement>& runningStatements() {
    static std::vector<RunningStatement> running;
    return running;
}

// Keeps the statement findable by tfReplaceStatement while its event runs.
class StatementInEvent {
public:
    // Entries must leave in the reverse order they came, since the destructor pops whatever is
    // last. Scoped objects keep that order even when a handler throws; a copy would pop a second
    // entry belonging to an outer event.
    StatementInEvent(const TFReportRecord* record, std::u16string* text) { runningStatements().push_back({record, text}); }
    ~StatementInEvent() { runningStatements().pop_back(); }
    StatementInEvent(const StatementInEvent&) = delete;
    StatementInEvent& operator=(const StatementInEvent&) = delete;
};

}  // namespace

// Whether a jump frame is armed is read now, because checkAlive needs the answer when the record
// may no longer be readable.
TFReportUpdateSite::TFReportUpdateSite(TFReportRecord* record)
    : record_(record), frameArmed_(tfJumpFrameArmed(record)) {}

uint8_t TFReportUpdateSite::sourceKind() const { return record_->table ? record_->table->sourceKind : 0; }

const char16_t* const* TFReportUpdateSite::storedSettings() const {
    return record_->table ? record_->table->connectSettings : nullptr;
}

ZVDbiTransaction* TFReportUpdateSite::hostTransaction() const { return tfRetrievalOf(record_)->transaction; }

ZVHeap* TFReportUpdateSite::heap() const { return record_->heap; }

uint32_t TFReportUpdateSite::eventMask() const { return record_->eventMask[0]; }

// Asks no event mask. The code is widened with its sign, so -1 fills the whole slot and reads back
// as -1.
int TFReportUpdateSite::notify(int event, int32_t code, const char16_t* message) {
    tfSetEventArg(record_, 0, uintptr_t(intptr_t(code)));
    tfSetEventArg(record_, 1, word(message));
    return tfNotifyOwner(record_, uint16_t(event));
}

bool TFReportUpdateSite::promptsAllowed() const { return (record_->state2 & TF_STATE2_NO_USER_PROMPTS) == 0; }

const char16_t* TFReportUpdateSite::title() const { return record_->messageTitle; }

// Looks the record up by address alone, without reading through it. Call it after anything that
// can let the report be destroyed, before touching the record again.
void TFReportUpdateSite::checkAlive(int code) {
    if (zvshrLiveContains(record_)) return;
    // The report went while its message was up: nothing of it may be touched, its
    // frame included.
    if (frameArmed_) throw TFJump(code);
}

// The text is owned by the report's heap and replaced on each call; a null text is stored as an
// empty string.
void TFReportUpdateSite::setLastError(int32_t code, const char16_t* text) {
    TFTableBlock* table = record_->table;
    // Copied before the old text goes, so that a failed copy leaves the old one.
    char16_t* copy = zvshrPoolStrDup(record_->heap, text != nullptr ? text : u"", 0);
    if (table->lastErrorText != nullptr) zvshrPoolFree(record_->heap, table->lastErrorText);
    table->lastErrorCode = code;
    table->lastErrorText = copy;
}

int TFReportUpdateSite::updateStart() {
    if (!tfEventWanted(record_, 1, kMask2UpdateStart)) return 0;
    return tfNotifyOwner(record_, kEventUpdateStart);
}

int TFReportUpdateSite::statement(int type, std::u16string& text, int buffer, uint32_t row) {
    return tfNotifyStatement(record_, TF_STATEMENT_UPDATE, type, text, buffer, row);
}

void TFReportUpdateSite::counts(uint32_t inserted, uint32_t updated, uint32_t deleted) {
    if (!tfEventWanted(record_, 1, kMask2UpdateCounts)) return;
    tfSetEventArg(record_, 0, inserted);
    tfSetEventArg(record_, 1, updated);
    tfSetEventArg(record_, 2, deleted);
    tfNotifyOwner(record_, kEventUpdateCounts);
}

// The result tells whether the owner was asked, the answer what it said: false with 0 means nobody
// was asked, true with 0 that the handler answered 0.
bool TFReportUpdateSite::dbError(int32_t code, const char16_t* message, const char16_t* text, int buffer,
                                 uint32_t row, int* answer) {
    *answer = 0;
    if (!tfEventWanted(record_, 0, kMask1DbError)) return false;
    tfSetEventArg(record_, 0, uintptr_t(intptr_t(code)));
    tfSetEventArg(record_, 1, word(message));
    tfSetEventArg(record_, 2, word(text));
    tfSetEventArg(record_, 3, uintptr_t(buffer));
    tfSetEventArg(record_, 4, uintptr_t(row));
    *answer = tfNotifyOwner(record_, kEventDbError);
    return true;
}

void TFReportUpdateSite::serverValueStored(TFDataBuffer*, uint32_t, uint32_t column) {
    // A window-less report has nothing to invalidate, and an item no column object
    // shows is not on the screen. The whole client area is invalidated because the
    // item's place within it is the layout's to know.
    if (record_->window == nullptr || tfColumnObjectOf(record_, uint16_t(column)) == nullptr) return;
    // Only marks the area for a later paint, without erasing the background, so several stored
    // values can share one repaint.
    InvalidateRect(record_->window, nullptr, FALSE);
}

// An unwanted event answers 0, and a negative answer becomes 1: -1 gives 1, while 0 and 2 pass
// unchanged. A replacement made by the handler lands in the caller's own string.
int tfNotifyStatement(TFReportRecord* record, int request, int type, std::u16string& text, int buffer, uint32_t row) {
    if (!tfEventWanted(record, 1, kMask2Statement)) return 0;
    tfSetEventArg(record, 0, uintptr_t(request));
    tfSetEventArg(record, 1, uintptr_t(type));
    // This points into the string's own buffer, so the address holds only until tfReplaceStatement
    // assigns a new text.
    tfSetEventArg(record, 2, word(text.c_str()));
    tfSetEventArg(record, 3, uintptr_t(buffer));
    tfSetEventArg(record, 4, uintptr_t(row));
    // Must stand before the notification and live past it, or the handler would find no statement
    // to replace.
    StatementInEvent running(record, &text);
    const int answer = tfNotifyOwner(record, kEventStatement);
    return answer < 0 ? 1 : answer;
}

// Searches from the innermost event outwards: with events running for A, B and again A, asking for
// A gives the last one's text.
std::u16string* tfStatementInEvent(const TFReportRecord* record) {
    auto& running = runningStatements();
    for (auto it = running.rbegin(); it != running.rend(); ++it)
        if (it->record == record) return it->text;
    return nullptr;
}

// Works only from inside a statement event of this record; otherwise it changes nothing and
// answers false. A null text empties the statement.
bool tfReplaceStatement(const TFReportRecord* record, const char16_t* text) {
    std::u16string* statement = tfStatementInEvent(record);
    if (!statement) return false;
    *statement = text ? text : u"";
    return true;
}

void tfReportSelectError(TFReportRecord* record, int32_t code, const char16_t* dbText, const char16_t* statement,
                         int16_t message) {
    // Only message 48 takes the database's text as an argument; for other messages dbText goes
    // unused.
    char16_t* shown = message == 48 ? tfFormatMessage(record->heap, 0, message, {dbText})
                                    : tfFormatMessage(record->heap, 0, message);
    TFReportUpdateSite site(record);
    tfReportDbError(&site, {code, shown, statement});
    zvshrPoolFree(record->heap, shown);
}

// With a host transaction the holder stays empty, which later tells the destructor there is
// nothing to release.
TFRecordTransaction::TFRecordTransaction(TFReportRecord* record) {
    if (ZVDbiTransaction* host = tfRetrievalOf(record)->transaction) {
        transaction = host;
        return;
    }
    TFReportUpdateSite site(record);
    if (tfAcquireTransaction(&site, &holder)) transaction = holder.transaction;
    holder.site = nullptr;   // the site lives only here
}

// Tests the holder, not the transaction member, since that one may be the host's and must outlive
// this object.
TFRecordTransaction::~TFRecordTransaction() {
    if (holder.transaction) tfReleaseTransaction(&holder);
}
