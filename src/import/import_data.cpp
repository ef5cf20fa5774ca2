/*
 * The importer every source format derives from and its import loop (see
 * import_data.h).
 */
#include "import/import_data.h"

#include <climits>
#include <cstring>

#include "host/shr/regional.h"
#include "host/shr/wstr.h"
#include "import/import_refresh.h"
#include "model/report_record.h"
#include "model/rows_changed.h"
#include "model/table_block.h"
#include "platform/prompt.h"
#include "rows/code_table.h"
#include "rows/data_buffer.h"
#include "rows/edit_list.h"
#include "rows/row.h"
#include "rows/row_insert.h"
#include "rows/row_records.h"
#include "rows/table_rows.h"
#include "rows/text_to_value.h"

namespace {

// Runs an import from a source that the derived importers open and position. Import appends a row,
// asks NextColumn and NextField for column and text in step, hands the text to storeField and
// moves on with NextLine, until the end row or the end of the source. The base versions of the
// reading methods parse delimited text from position_, which they share and advance; a format with
// another layout overrides them. Texts live on the report's heap, because a stored text can become
// an item's value.
constexpr char16_t kQuestion[] = u"Item validation error on IMPORT. Continue IMPORT?";
constexpr char16_t kErrorTitle[] = u"Tabulaform Error";

bool isLineEnd(char16_t c) { return c == u'\r' || c == u'\n'; }

// A setting longer than one character counts by its first one.
char16_t firstChar(const char16_t* key, const char16_t* fallback) {
    char16_t buffer[8] = {};
    zvshrGetIntlString(nullptr, key, fallback, buffer, 8);
    return buffer[0];
}

}  // namespace

// A null report gives the importer a heap of its own and leaves the separators at comma and point.
TFImportData::TFImportData(TFReportRecord* record, const TFImportOptions& options)
    : record_(record), source_(options.source) {
    if (record_) {
        heap_ = record_->heap;
        prompt_ = (record_->state2 & TF_STATE2_NO_USER_PROMPTS) == 0;
        thousandsSeparator_ = firstChar(u"sThousand", u",");
        decimalSeparator_ = firstChar(u"sDecimal", u".");
    } else {
        heap_ = zvshrHeapCreate(0);
        ownHeap_ = true;
    }
    // The group gathers what belongs to the import itself, so the destructor can free it in one
    // go. Field texts are kept out of it.
    group_ = zvshrPoolNewGroup(heap_);
    zvshrPoolNameGroup(heap_, group_, u"import");

    const uint16_t flags = options.flags;
    // With several source bits set, file wins over string and string over clipboard.
    sourceKind_ = flags & TF_IMPORT_FILE        ? TF_IMPORT_SOURCE_FILE
                  : flags & TF_IMPORT_STRING    ? TF_IMPORT_SOURCE_STRING
                  : flags & TF_IMPORT_CLIPBOARD ? TF_IMPORT_SOURCE_CLIPBOARD
                                                : TF_IMPORT_SOURCE_NONE;
    // A leading byte order mark would otherwise become part of the first field and hide an opening
    // quote.
    if (sourceKind_ == TF_IMPORT_SOURCE_STRING && source_ && source_[0] == 0xFEFF) ++source_;
    // CSV is tested first and so wins when the XML bit is set too. With neither bit the format
    // stays tab-delimited.
    if (flags & TF_IMPORT_CSV) {
        format_ = TF_IMPORT_CSV;
        delimiter_ = u',';
    } else if (flags & TF_IMPORT_XML) {
        format_ = TF_IMPORT_XML;
        delimiter_ = 0;
    }

    if (record_ && record_->table) {
        importableColumns_ = 0;
        for (int32_t c = 1; c < int32_t(record_->table->descriptorCount); ++c)
            if (receives(c)) ++importableColumns_;
    }
    startRow_ = options.startRow;
    endRow_ = options.endRow <= 0 ? INT32_MAX : options.endRow;
    startColumn_ = options.startColumn <= 0 ? 1 : options.startColumn;
    reportStartColumn_ = options.reportStartColumn < 1 ? 1 : options.reportStartColumn;
    // The last field a line can fill; one past it when no usable bound was given.
    const int64_t last = int64_t(startColumn_) - reportStartColumn_ + importableColumns_;
    // With start column 3, report start column 2 and 5 importable columns, last is 3 - 2 + 5 = 6,
    // so fields 3 to 6 are read. An end column of 0 or 9 then becomes 7. The sum is made in 64
    // bits so that large caller values cannot overflow.
    endColumn_ = options.endColumn >= 1 && options.endColumn <= last ? options.endColumn
                                                                     : int32_t(std::min<int64_t>(last + 1, INT32_MAX));
    currentLine_ = startRow_;
}

TFImportData::~TFImportData() {
    if (ownHeap_) {
        zvshrHeapDestroy(heap_);
        return;
    }
    // On a report's heap just the import's group goes. Texts in group 0 may by now be values in
    // the rows.
    zvshrPoolFreeGroup(heap_, group_);
}

// Computed, blob and deleted columns take no values. Without a table the answer is false for any
// column.
bool TFImportData::receives(int32_t column) const {
    const TFTableBlock* table = record_ ? record_->table : nullptr;
    if (!table || column < 1 || column >= int32_t(table->descriptorCount)) return false;
    const TFTableColumn& c = table->columns[column];
    return !c.computeText && c.type != TF_COL_BLOB && (c.flags & TF_COLF_DELETED) == 0;
}

int TFImportData::numberForm() const { return TF_NUMBER_FORM_REGIONAL; }

char16_t* TFImportData::heapCopy(const char16_t* text, size_t length) {
    // Group 0: the text of a text column becomes the item's value and outlives the import.
    auto* block = static_cast<char16_t*>(zvshrPoolAlloc(heap_, (length + 1) * sizeof(char16_t), 0));
    if (!block) return nullptr;
    if (length) std::memcpy(block, text, length * sizeof(char16_t));
    block[length] = 0;
    return block;
}

int TFImportData::NextColumn(int32_t* column) {
    *column = *column == 0 ? reportStartColumn_ : *column + 1;
    return 0;
}

// Going through NextField keeps a line break inside quotes from ending the line. CR, LF and CR LF
// each count as one break. A break that is the last thing in the text answers TF_IMPORT_END, so it
// makes no empty extra row.
int TFImportData::NextLine() {
    if (!position_) return TF_IMPORT_END;
    // Fields the line still holds past the end column are read away, quotes and all.
    while (*position_ && !isLineEnd(*position_)) NextField(nullptr);
    if (*position_ == u'\r') ++position_;
    if (*position_ == u'\n') ++position_;
    return *position_ ? 0 : TF_IMPORT_END;
}

int TFImportData::NextField(char16_t** text) {
    if (text) *text = nullptr;
    const char16_t* p = position_;
    // The line end is left unread here; NextLine steps over it. So "a,,b" gives "a", an empty text
    // and "b", while "a," gives just "a", because after the comma the line has already ended.
    if (!p || !*p || isLineEnd(*p)) return text ? TF_IMPORT_NO_TEXT : 0;
    const bool quotable = format_ == TF_IMPORT_TAB || format_ == TF_IMPORT_CSV;
    std::u16string quoted;
    const char16_t* start = p;
    size_t length = 0;
    bool isQuoted = quotable && *p == u'"';
    if (isQuoted) {
        ++p;
        // A doubled quote stands for one quote, and delimiters and line breaks are plain text in
        // here. A quote that is never closed runs to the end of the whole text, not of the line.
        for (;;) {
            if (!*p) break;
            if (*p == u'"') {
                if (p[1] == u'"') {
                    quoted += u'"';
                    p += 2;
                    continue;
                }
                ++p;
                break;
            }
            quoted += *p++;
        }
        // What follows the closing quote up to the delimiter is dropped.
        while (*p && !isLineEnd(*p) && *p != delimiter_) ++p;
    } else {
        while (*p && !isLineEnd(*p) && *p != delimiter_) ++p;
        length = size_t(p - start);
    }
    // With a delimiter of 0, the terminator would match it; the second test keeps the position
    // from moving past the end of the text.
    if (*p == delimiter_ && delimiter_) ++p;
    position_ = p;
    if (!text) return 0;
    *text = isQuoted ? heapCopy(quoted.data(), quoted.size()) : heapCopy(start, length);
    return *text ? 0 : TF_IMPORT_NO_TEXT;
}

int TFImportData::SkipLeadingFields() {
    for (int32_t i = 1; i < startColumn_; ++i) {
        // The text is asked for although it is thrown away: with a null argument NextField answers
        // 0 at the line end, and a short line would go unnoticed. Such a line still answers 0
        // here, and the import loop then finds no field in it.
        char16_t* text = nullptr;
        int answer = NextField(&text);
        if (text) zvshrPoolFree(heap_, text);
        if (answer == TF_IMPORT_NO_TEXT) return 0;
        if (answer) return answer;
    }
    return 0;
}

int TFImportData::SkipToStartRow() {
    if (!position_ || !*position_) return TF_IMPORT_END;
    // Start row 3 moves on twice; 1 or less stays on the first line.
    for (int32_t i = 1; i < startRow_; ++i)
        if (NextLine()) return TF_IMPORT_END;
    return 0;
}

void TFImportData::removeRow(uint32_t row) {
    TFDataBuffer* primary = tfBufferByKind(record_->table, TF_BUFFER_PRIMARY);
    if (!primary || row >= primary->rowCount()) return;
    // The row's contents are released while its pointer is still in the buffer; after the removal
    // the index would mean another row.
    tfFreeRow(record_, primary->storage(), primary->row(row));
    primary->RemoveRowPointer(row);
}

bool TFImportData::continueAfterRefusal() {
    // A report that must not prompt counts as a "no", so the first refused value stops the import.
    if (!prompt_) return false;
    PFPrompt box;
    const char16_t* title = record_->messageTitle;
    box.title = title && *title ? title : kErrorTitle;
    box.text = kQuestion;
    box.style = MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL;
    return pfPrompt(box) == IDYES;
}

// The code table may swap the text, or turn it into null, before conversion. False makes the loop
// stop with TF_IMPORT_STOPPED.
bool TFImportData::storeField(uint32_t row, int32_t column, char16_t* text) {
    TFTableBlock* table = record_->table;
    text = tfCodeTableDataOf(record_, uint32_t(column), text);
    // The conversion reads the target row and column as the current item.
    const int32_t savedRow = table->currentRow;
    const uint32_t savedEdit = table->editCurrent;
    const int32_t edit = editEntries_[size_t(column)];
    table->currentRow = int32_t(row);
    table->editCurrent = uint32_t(edit < 0 ? 0 : edit);
    const TFColumnRecord* object = edit < 0 ? nullptr : table->editObjects[edit];
    int accepted = 1;
    const bool wasNull = text == nullptr;
    void* value = tfTextToItemValue(record_, text, row, uint32_t(column), object, &accepted, numberForm(),
                                    decimalSeparator_, thousandsSeparator_);
    // Restored before the question can appear and on all paths, so the import does not move the
    // report's current item.
    table->currentRow = savedRow;
    table->editCurrent = savedEdit;
    if (!accepted) return continueAfterRefusal();
    TFDataBuffer* primary = tfBufferByKind(table, TF_BUFFER_PRIMARY);
    // A failed store also stops the import, without asking. An accepted text that converts to no
    // value leaves the item as the new row had it.
    if (value) return primary->SetItem(row, uint32_t(column), value);
    // A null from the code table replaces the initial value.
    if (wasNull) primary->SetItem(row, uint32_t(column), nullptr);
    return true;
}

int TFImportData::Import() {
    // A failed Open returns without Close, so an Open must release what it took before it answers
    // an error.
    int answer = Open();
    if (answer) return answer;
    TFTableBlock* table = record_ ? record_->table : nullptr;
    TFTableRows* rows = table ? tfTableRowsOf(record_) : nullptr;
    if (!rows || (record_->state1 & TF_STATE1_QUERYMODE)) {
        Close();
        return TF_IMPORT_BAD_RANGE;
    }
    TFDataBuffer* primary = rows->primary;
    // Each column's entry in the edit list, found once for all rows.
    editEntries_.assign(table->descriptorCount, -1);
    for (uint32_t c = 1; c < table->descriptorCount; ++c) editEntries_[c] = tfFindEditObject(record_, c);
    // Taken before the first append, since the refresh at the end needs to know the state before
    // the import.
    const bool wasEmpty = primary->rowCount() == 0;
    const int32_t lastColumn = int32_t(table->descriptorCount) - 1;
    int32_t imported = 0;
    currentLine_ = startRow_ - 1;
    int error = 0;
    for (;;) {
        if (currentLine_ >= endRow_) break;
        ++currentLine_;
        const int64_t made = tfTableAppendNewRow(table, TF_BUFFER_PRIMARY);
        if (made < 0) {
            error = TF_IMPORT_NO_MEMORY;
            break;
        }
        const uint32_t row = uint32_t(made);
        error = SkipLeadingFields();
        int32_t column = 0;
        for (int32_t field = startColumn_; !error && field <= endColumn_; ++field) {
            // A line end reported at the first field is ignored, as that field opens the line now
            // being read.
            if (NextColumn(&column) == TF_IMPORT_LINE_ENDS && field > startColumn_) break;
            // Columns that take no values are passed by; an importer whose next
            // column stays put has none left for the line.
            while (column >= 1 && column <= lastColumn && !receives(column)) {
                const int32_t passed = column;
                NextColumn(&column);
                if (column == passed) column = 0;
            }
            if (column < 1 || column > lastColumn) break;
            char16_t* text = nullptr;
            int read = NextField(&text);
            // A short line is normal: the remaining columns keep what the new row gave them.
            if (read == TF_IMPORT_NO_TEXT) break;
            if (read) {
                error = read;
                break;
            }
            // An empty field stores nothing but keeps its place, so the next field still goes to
            // the next column.
            if (!text || !*text) {
                if (text) zvshrPoolFree(heap_, text);
                continue;
            }
            if (!storeField(row, column, text)) error = TF_IMPORT_STOPPED;
        }
        // A value the person (or a report that asks no one) refused to go on after
        // stops the import in a row that keeps what it took: it stays as an imported
        // row. A source that fails mid-line leaves no half-read row.
        if (error && error != TF_IMPORT_STOPPED) {
            removeRow(row);
            break;
        }
        primary->row(row)->trailer.status |= TF_ROW_NEW | TF_ROW_MODIFIED;
        table->tableFlags |= TF_TABLE_ROWS_CHANGED;
        if (error) break;
        ++imported;
        const int next = NextLine();
        if (next) {
            error = next;
            break;
        }
    }
    // Reached after errors as well, because rows taken earlier stay in the buffer and the report
    // must show them.
    Close();
    tfImportRefresh(record_, wasEmpty);
    // TF_IMPORT_END is the normal finish and gives the count. Other errors are returned in place
    // of the count, even when rows were added.
    if (error && error != TF_IMPORT_END) return error;
    tfRichTextRowsChanged(record_);
    return imported;
}
