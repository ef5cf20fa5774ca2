/*
 * The exported database functions (tf_database.h) over the report's database
 * operations and the retrieve.
 */
#include "tf_database.h"

#include "control/database_operations.h"
#include "control/export_guard.h"
#include "control/report_entries.h"
#include "tf_retrieve.h"

namespace {

int16_t getText(HWND__* window, TFConnectionText which, char16_t* buffer, int32_t length) {
    return tfWindowExport(window, int16_t(-5), [&](TFReportRecord* record) {
        return tfGetConnectionText(record, which, buffer, length);
    });
}

int16_t getLength(HWND__* window, TFConnectionText which) {
    return tfWindowExport(window, int16_t(-5),
                          [&](TFReportRecord* record) { return tfGetConnectionTextLength(record, which); });
}

int16_t setText(HWND__* window, TFConnectionText which, const char16_t* text) {
    return tfWindowExport(window, int16_t(-5),
                          [&](TFReportRecord* record) { return tfSetConnectionText(record, which, text); });
}

}  // namespace

TF_EXPORT int16_t tfSetTrans(HWND__* window, ZVDbiTransaction* transaction) {
    return tfWindowExport(window, int16_t(-5),
                          [&](TFReportRecord* record) { return tfSetTransaction(record, transaction); });
}

TF_EXPORT int16_t tfResetTrans(HWND__* window) {
    return tfWindowExport(window, int16_t(-5), tfResetTransaction);
}

TF_EXPORT int16_t tfDBCancel(HWND__* window) { return tfWindowExport(window, int16_t(-5), tfCancelDatabase); }

TF_EXPORT int32_t tfRetrieve(HWND__* window, const void* arguments, int32_t redraw) {
    return tfWindowExport(window, -5, [&](TFReportRecord* record) {
        return tfDoRetrieve(record, redraw, static_cast<const TFRetrieveArgBlock*>(arguments));
    });
}

TF_EXPORT int32_t tfGetDBError(HWND__* window, char16_t* buffer, int32_t length) {
    return tfWindowExport(window, -5,
                          [&](TFReportRecord* record) { return tfGetDBErrorText(record, buffer, length); });
}

TF_EXPORT int16_t tfGetDBErrorLength(HWND__* window) { return tfWindowExport(window, int16_t(-5), tfDBErrorLength); }

TF_EXPORT int16_t tfGetDBvendor(HWND__* w, char16_t* b, int32_t n) { return getText(w, TF_DB_VENDOR, b, n); }
TF_EXPORT int16_t tfGetDBlogid(HWND__* w, char16_t* b, int32_t n) { return getText(w, TF_DB_LOGID, b, n); }
TF_EXPORT int16_t tfGetDBlogpass(HWND__* w, char16_t* b, int32_t n) { return getText(w, TF_DB_LOGPASS, b, n); }
TF_EXPORT int16_t tfGetDBserver(HWND__* w, char16_t* b, int32_t n) { return getText(w, TF_DB_SERVER, b, n); }
TF_EXPORT int16_t tfGetDBdatabase(HWND__* w, char16_t* b, int32_t n) { return getText(w, TF_DB_DATABASE, b, n); }
TF_EXPORT int16_t tfGetDBuserid(HWND__* w, char16_t* b, int32_t n) { return getText(w, TF_DB_USERID, b, n); }
TF_EXPORT int16_t tfGetDBdatabasepass(HWND__* w, char16_t* b, int32_t n) {
    return getText(w, TF_DB_DATABASEPASS, b, n);
}
TF_EXPORT int16_t tfGetDBparm(HWND__* w, char16_t* b, int32_t n) { return getText(w, TF_DB_PARM, b, n); }

TF_EXPORT int16_t tfGetDBvendorLength(HWND__* w) { return getLength(w, TF_DB_VENDOR); }
TF_EXPORT int16_t tfGetDBlogidLength(HWND__* w) { return getLength(w, TF_DB_LOGID); }
TF_EXPORT int16_t tfGetDBlogpassLength(HWND__* w) { return getLength(w, TF_DB_LOGPASS); }
TF_EXPORT int16_t tfGetDBserverLength(HWND__* w) { return getLength(w, TF_DB_SERVER); }
TF_EXPORT int16_t tfGetDBdatabaseLength(HWND__* w) { return getLength(w, TF_DB_DATABASE); }
TF_EXPORT int16_t tfGetDBuseridLength(HWND__* w) { return getLength(w, TF_DB_USERID); }
TF_EXPORT int16_t tfGetDBdatabasepassLength(HWND__* w) { return getLength(w, TF_DB_DATABASEPASS); }
TF_EXPORT int16_t tfGetDBparmLength(HWND__* w) { return getLength(w, TF_DB_PARM); }

TF_EXPORT int16_t tfSetDBvendor(HWND__* w, const char16_t* t) { return setText(w, TF_DB_VENDOR, t); }
TF_EXPORT int16_t tfSetDBlogid(HWND__* w, const char16_t* t) { return setText(w, TF_DB_LOGID, t); }
TF_EXPORT int16_t tfSetDBlogpass(HWND__* w, const char16_t* t) { return setText(w, TF_DB_LOGPASS, t); }
TF_EXPORT int16_t tfSetDBserver(HWND__* w, const char16_t* t) { return setText(w, TF_DB_SERVER, t); }
TF_EXPORT int16_t tfSetDBdatabase(HWND__* w, const char16_t* t) { return setText(w, TF_DB_DATABASE, t); }
TF_EXPORT int16_t tfSetDBuserid(HWND__* w, const char16_t* t) { return setText(w, TF_DB_USERID, t); }
TF_EXPORT int16_t tfSetDBdatabasepass(HWND__* w, const char16_t* t) { return setText(w, TF_DB_DATABASEPASS, t); }
TF_EXPORT int16_t tfSetDBparm(HWND__* w, const char16_t* t) { return setText(w, TF_DB_PARM, t); }

TF_EXPORT const char16_t* tfSQLGetSyntax(HWND__* window) {
    return tfWindowExport(window, static_cast<const char16_t*>(nullptr), tfGetSQLSyntax);
}

TF_EXPORT int16_t tfSQLSetSyntax(HWND__* window, const char16_t* text) {
    return tfWindowExport(window, int16_t(-5), [&](TFReportRecord* record) { return tfSetSQLSyntax(record, text); });
}

TF_EXPORT int16_t tfUpdateSQLGetQ(HWND__* window) { return tfWindowExport(window, int16_t(-5), tfGetUpdateSQLBuffer); }

TF_EXPORT int32_t tfUpdateSQLGetRow(HWND__* window) { return tfWindowExport(window, -5, tfGetUpdateSQLRow); }
