/*
 * Acquiring and releasing a report's transaction (see transaction.h); a failure to get
 * one goes the database-failure road.
 */
#include "db/transaction.h"

#include "base/format_message.h"
#include "db/db_error_report.h"

namespace {

constexpr int kEventNeedTransaction = 2341;
constexpr int kEventDbError = 1536;
constexpr uint32_t kMaskDbError = 0x20000000;
constexpr int16_t kMsgCannotConnect = 50;
constexpr int16_t kMsgNoTransaction = 81;

// Tests pointers only: a null array or a null among the seven entries makes the settings
// incomplete, while an empty text counts as present.
bool settingsComplete(const char16_t* const* settings) {
    if (settings == nullptr) return false;
    for (int i = 0; i < 7; ++i)
        if (settings[i] == nullptr) return false;
    return true;
}

// Reports message id (filled with text) with code on the database-failure road.
void report(TFDbSite* site, int16_t id, int32_t code, const char16_t* text) {
    ZVHeap* heap = site->heap();
    char16_t* message = text ? tfFormatMessage(heap, 0, id, {text}) : tfFormatMessage(heap, 0, id);
    tfReportDbError(site, {code, message});
    zvshrPoolFree(heap, message);
}

// Success is read from the error code left on the transaction, not from a call's own result; a
// holder without a transaction counts as failed.
bool noError(const TFTransHolder* holder) {
    return holder->transaction != nullptr && holder->transaction->errorCode == 0;
}

}  // namespace

// True means the owner was notified and its reply is in answer; with the mask bit clear nothing is
// sent, answer is 0 and the result is false.
bool TFDbSite::dbError(int32_t code, const char16_t* message, const char16_t*, int, uint32_t, int* answer) {
    *answer = 0;
    if ((eventMask() & kMaskDbError) == 0) return false;
    *answer = notify(kEventDbError, code, message);
    return true;
}

// Answers 1 with a transaction in the holder, else 0. The holder is overwritten without releasing
// what it held, so an earlier transaction must be released first. A source kind other than 2, 3 or
// 4 gives 0 with no error reported.
int tfAcquireTransaction(TFDbSite* site, TFTransHolder* holder) {
    *holder = TFTransHolder{};
    const uint8_t kind = site->sourceKind();
    if (kind != 2 && kind != 3 && kind != 4) return 0;
    const char16_t* const* settings = site->storedSettings();
    if (!settingsComplete(settings)) {
        site->notify(kEventNeedTransaction, 0, nullptr);   // the owner may give one now
        // Asked only after the event, because the handler may supply the transaction while it
        // runs.
        if (ZVDbiTransaction* host = site->hostTransaction()) {
            holder->site = site;
            holder->transaction = host;
            return 1;
        }
        report(site, kMsgNoTransaction, -1, nullptr);
        return 0;
    }
    holder->site = site;
    ZVDbiTransaction* t = zvshrDbiCreateTransaction(site->heap(), settings);
    if (t->errorCode == 0) zvshrDbiConnect(t);
    if (t->errorCode == 0) {
        holder->transaction = t;
        holder->ownTransaction = true;
        return 1;
    }
    const int32_t code = t->errorCode;
    // Copied before the transaction is released, because the report below still needs the text.
    const std::u16string why = t->errorText;   // the interface never puts a password in it
    if (t->connected) zvshrDbiFreeStatement(t);
    else zvshrDbiDestroyTransaction(t);
    report(site, kMsgCannotConnect, code, why.c_str());
    return 0;
}

int tfReleaseTransaction(TFTransHolder* holder) {
    if (holder->statement) {
        zvshrDbiCloseCursor(holder->statement);
        zvshrDbiFreeStatement(holder->statement);
    }
    // Only a transaction that tfAcquireTransaction connected itself is freed; one lent by the host
    // stays open for the host.
    if (holder->transaction && holder->ownTransaction) zvshrDbiFreeStatement(holder->transaction);
    *holder = TFTransHolder{};
    return 1;
}

bool tfTransBegin(TFTransHolder* holder) {
    if (holder->transaction) zvshrDbiBegin(holder->transaction);
    return noError(holder);
}

bool tfTransCommit(TFTransHolder* holder) {
    if (holder->transaction) zvshrDbiCommit(holder->transaction);
    return noError(holder);
}

bool tfTransRollback(TFTransHolder* holder) {
    if (holder->transaction) zvshrDbiRollback(holder->transaction);
    return noError(holder);
}

bool tfTransExecuteSql(TFTransHolder* holder, const char16_t* text) {
    if (holder->transaction == nullptr) return false;
    // Execute runs only when prepare gave 0; either way the error code on the transaction decides
    // the answer.
    if (zvshrDbiPrepare(holder->transaction, text, 1) == 0) zvshrDbiExecute(holder->transaction, 0, text);
    return noError(holder);
}
