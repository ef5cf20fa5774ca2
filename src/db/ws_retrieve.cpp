/*
 * The web-service retrieve: readying, arguments, the result's description, the
 * invocation and the rows made from what came back.
 */
#include "db/ws_retrieve.h"

#include <string>

#include "db/report_update_site.h"
#include "db/retrieve_statement.h"
#include "db/ws_arguments.h"
#include "db/ws_binding.h"
#include "db/ws_error_report.h"
#include "db/ws_types.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/wstr.h"
#include "host/ws/ws_engine.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"

namespace {

// Carries out one web-service retrieve: readies the call, sets the arguments, learns the shape of
// the result, invokes the method and stores what came back as rows. run holds the order, and what
// prepareResult finds out before the invocation steers storeRows after it. A failure at any of
// these steps goes through report, which records the last error, raises the event and answers -17.
// The object lasts for one retrieve, while the method call it uses belongs to the binding and
// keeps its engine for the next.
constexpr int32_t kFailed = -17;

// Two reports may be involved: the source, the last error and the event belong to record_, while
// the columns, the heap and the buffer come from rows_.
class WSRetrieve {
public:
    WSRetrieve(TFReportRecord* record, TFReportRecord* rows, TFWSMethodCall* call)
        : record_(record), rows_(rows), table_(rows->table), source_(record->table->webService), call_(call) {}

    int32_t run(const std::vector<TFRetrieveArgValue>& arguments);

private:
    int32_t report(const char16_t* operation, const char16_t* why = nullptr) {
        // A given reason wins over the engine's last text, and without either the message is
        // empty. The record is not used after tfReportWSError, because the owner may end the
        // report while handling the event.
        const std::u16string message = why                                       ? std::u16string(why)
                                       : call_ && call_->lastException() ? *call_->lastException()
                                                                          : u"";
        TFReportUpdateSite(record_).setLastError(-1, message.c_str());
        tfReportWSError(record_, operation, 0, u"Primary", location(), source_->method, message.c_str());
        return kFailed;
    }
    const char16_t* location() const { return tfWSSourceLocation(source_); }
    int32_t setArguments(const std::vector<TFRetrieveArgValue>& arguments);
    int32_t setArgument(int32_t position, int32_t code, const TFRetrieveArgValue& argument);
    int32_t prepareResult();
    void storeRows();
    // Columns count from 1 here. The value is converted to the column's type, and the variant
    // stays the caller's to clear.
    void storeValue(uint32_t row, uint32_t column, const VARIANT& value) {
        primary_->InsertRowAt(row, column,
                              tfWSItemValueFromVariant(rows_->heap, 0, value, uint8_t(table_->columns[column].type)));
    }
    // Descriptor 0 is not a column, so 4 descriptors mean 3 columns; the test keeps a count of 0
    // from wrapping.
    uint32_t columnCount() const { return table_->descriptorCount > 0 ? table_->descriptorCount - 1u : 0u; }

    TFReportRecord* record_;
    TFReportRecord* rows_;     // the report whose table takes the rows
    TFTableBlock* table_;
    TFWebServiceSource* source_;
    TFWSMethodCall* call_;
    TFDataBuffer* primary_ = nullptr;
    // The result's parameter position; -1 matches no entry of the parameter list.
    int32_t position_ = -1;
    std::u16string typeName_;
    // 0 stands for a structure, any other value is a column type.
    uint8_t kind_ = 0;
    bool isArray_ = false;
    bool isInOut_ = false;
};

// Answers 0 both when the value was set and when it was passed over, so the retrieve goes on in
// either case.
int32_t WSRetrieve::setArgument(int32_t position, int32_t code, const TFRetrieveArgValue& argument) {
    if (argument.isList) {
        // Lists go element by element in the form of their single values.
        std::vector<std::u16string> texts;
        std::vector<const char16_t*> pointers;
        for (uint32_t i = 0; i < argument.count; ++i) {
            const void* v = argument.values ? argument.values[i] : nullptr;
            switch (argument.type) {
            // A null element goes as an empty text, so the later elements keep their places.
            case TF_ARG_STRING: texts.push_back(v ? static_cast<const char16_t*>(v) : u""); break;
            case TF_ARG_DATETIME: case TF_ARG_DATE: case TF_ARG_TIME:
                texts.push_back(v ? tfWSDateTimeText(*static_cast<const TFDateTime*>(v)) : u"");
                break;
            case TF_ARG_DECIMAL: texts.push_back(v ? tfWSDecimalText(*static_cast<const TFDecimal*>(v)) : u""); break;
            case TF_ARG_NUMBER: {
                // Numbers go as doubles, which every numeric type of the service reads.
                std::vector<double> numbers;
                for (uint32_t j = 0; j < argument.count; ++j)
                    numbers.push_back(argument.values && argument.values[j]
                                          ? *static_cast<const double*>(argument.values[j]) : 0.0);
                // The whole list is gathered and sent during the first pass of the outer loop.
                // Only a double parameter receives it; for another type nothing is set.
                if (code != TF_WS_DOUBLE) return 0;
                return call_->SetArgArray(position, numbers.data(), TF_WS_DOUBLE, int32_t(numbers.size()));
            }
            default: return 0;
            }
        }
        // Pointers are taken only once texts is complete: a growing vector moves its strings, and
        // pointers taken earlier could dangle.
        for (const std::u16string& t : texts) pointers.push_back(t.c_str());
        const int32_t arrayCode = argument.type == TF_ARG_STRING ? TF_WS_STRING
                                  : argument.type == TF_ARG_DECIMAL ? TF_WS_DECIMAL : TF_WS_DATETIME;
        return call_->SetArgArray(position, pointers.data(), arrayCode, int32_t(pointers.size()));
    }
    // A null single value leaves the parameter unset and is no failure.
    if (argument.value == nullptr) return 0;
    switch (argument.type) {
    case TF_ARG_STRING:
        return call_->SetArgString(position, static_cast<const char16_t*>(argument.value));
    case TF_ARG_NUMBER: {
        // A number for a text, date or decimal parameter sets nothing.
        const int32_t answer = tfWSSetNumberArg(call_, position, code, *static_cast<const double*>(argument.value));
        return answer == 1 ? 0 : answer;
    }
    case TF_ARG_DATETIME:
    case TF_ARG_DATE:
    case TF_ARG_TIME:
        return tfWSSetDateTimeArg(call_, position, *static_cast<const TFDateTime*>(argument.value));
    case TF_ARG_DECIMAL: {
        const int32_t answer = tfWSSetDecimalArg(call_, position, code, *static_cast<const TFDecimal*>(argument.value));
        return answer == 1 ? 0 : answer;
    }
    default:
        return 0;
    }
}

// Matches arguments to the entries of a comma-separated "type:name" list. p counts all entries, a
// only the arguments used, since the result's own entry takes none. With "T1:x,T2:y,T3:z",
// position_ 1 and two arguments, entry 0 takes the first, entry 1 is skipped and entry 2 takes the
// second. Arguments beyond the list are ignored.
int32_t WSRetrieve::setArguments(const std::vector<TFRetrieveArgValue>& arguments) {
    const std::u16string list = source_->inputParms ? source_->inputParms : u"";
    if (arguments.empty() || list.empty()) return 0;
    size_t at = 0;
    size_t a = 0;
    for (int32_t p = 0; a < arguments.size(); ++p) {
        const size_t comma = list.find(u',', at);
        const std::u16string entry = list.substr(at, comma == std::u16string::npos ? std::u16string::npos : comma - at);
        if (p != position_) {
            const size_t colon = entry.find(u':');
            // An entry without a colon ends the matching, and the arguments still left are not
            // set.
            if (colon == std::u16string::npos) break;
            const int32_t code = tfWSTypeCodeOf(entry.substr(0, colon).c_str());
            const int32_t answer = setArgument(p, code, arguments[a]);
            // A refused value gets its own message, which counts arguments from 1; other failures
            // show the engine's text.
            if (answer == kWSArgumentRefused)
                return report(u"Retrieve", (u"Retrieval argument " + zvshrUtf8ToUtf16(std::to_string(a + 1)) +
                                            u" lies outside the range of its parameter's type.").c_str());
            if (answer != 0) return report(u"Retrieve");
            ++a;
        }
        if (comma == std::u16string::npos) break;
        at = comma + 1;
    }
    return 0;
}

// Must run before Invoke, because it may still set an in-out array. It does not report its
// failures itself; run does.
int32_t WSRetrieve::prepareResult() {
    const int32_t length = call_->GetParamTypeName(position_, nullptr);
    if (length < 1) return kFailed;
    typeName_.assign(size_t(length) + 1, u'\0');
    call_->GetParamTypeName(position_, typeName_.data());
    typeName_.resize(size_t(length));
    // The structure of the source, or an array of it: the type name's part after its
    // last "." (a namespace URI may hold dots of its own) is the structure's name.
    std::u16string last = typeName_.substr(typeName_.rfind(u'.') + 1);
    if (last.size() > 2 && last.compare(last.size() - 2, 2, u"[]") == 0) last.resize(last.size() - 2);
    const std::u16string structure = source_->structureName ? source_->structureName : u"";
    const bool isStructure = !structure.empty() && typeName_.find(u'.') != std::u16string::npos &&
                             structure.substr(0, structure.find(u'(')) == last;
    kind_ = isStructure ? 0 : tfWSColumnTypeOf(typeName_.c_str());
    // Kind 0 is reserved for structures, so an unknown plain type has to fail here or storeRows
    // would read it as one.
    if (!isStructure && kind_ == 0) return kFailed;
    // Without a fragment both flags stay false and the result is read as a single value or
    // structure.
    if (auto fragment = tfWSParamFragment(source_->methodDefinition, position_)) {
        isArray_ = tfWSParamIsArray(*fragment);
        isInOut_ = tfWSParamIsInOut(*fragment);
    }
    // setArguments skipped the result's entry, so an in-out array has to be set here.
    if (position_ == -1 || !isInOut_ || !isArray_) return 0;
    // An in-out array result is sent empty, in its element type.
    int32_t code;
    switch (kind_) {
    case 0: code = TF_WS_STRUCTURE; break;
    case TF_COL_CHAR: code = TF_WS_STRING; break;
    case TF_COL_DATETIME: case TF_COL_DATE: case TF_COL_TIME: code = TF_WS_DATETIME; break;
    case TF_COL_DECIMAL: case TF_COL_ULONG: code = TF_WS_DECIMAL; break;
    default: code = tfWSTypeCodeOf(typeName_.c_str()); break;
    }
    return call_->SetArgArray(position_, nullptr, code, 0) == 0 ? 0 : kFailed;
}

void WSRetrieve::storeRows() {
    const uint32_t columns = columnCount();
    // Rows kept by the retrieve stay: what came back is appended after them.
    const uint32_t first = primary_->rowCount();
    // A structure shown in a table with a single column takes the plain paths further down.
    if (kind_ == 0 && columns > 1) {
        if (isArray_) {
            // A null table asks for the number of elements, and the second call fills them. No
            // elements means no rows.
            const int32_t n = call_->GetStructArray(position_, nullptr);
            if (n <= 0) return;
            std::vector<ZVWSStructElement> elements(static_cast<size_t>(n));
            SAFEARRAYBOUND one{1, 0};
            for (ZVWSStructElement& e : elements) e.fields = SafeArrayCreate(VT_VARIANT, 1, &one);
            call_->GetStructArray(position_, elements.data());
            for (size_t i = 0; i < elements.size(); ++i) {
                for (uint32_t c = 1; c <= columns; ++c) {
                    VARIANT v;
                    VariantInit(&v);
                    const int32_t index = int32_t(c - 1);
                    // If the array has no such field, the read fails and v stays empty as
                    // initialised, so the column still gets a value.
                    if (elements[i].fields) SafeArrayGetElement(elements[i].fields, &index, &v);
                    storeValue(first + uint32_t(i), c, v);
                    // SafeArrayGetElement hands out a copy, which must be cleared for each column;
                    // destroying the array frees only its own contents.
                    VariantClear(&v);
                }
                SafeArrayDestroy(elements[i].fields);
            }
            return;
        }
        const int32_t n = call_->GetResultArray(position_, nullptr);
        // The vector zeroes its variants, so those the engine leaves unfilled are VT_EMPTY. A
        // structure always makes one row: with 2 fields and 3 columns, column 3 is stored from an
        // empty variant.
        std::vector<VARIANT> fields(size_t(n > 0 ? n : 0));
        if (n > 0) call_->GetResultArray(position_, fields.data());
        for (uint32_t c = 1; c <= columns; ++c) {
            VARIANT none;
            VariantInit(&none);
            storeValue(first, c, c - 1 < fields.size() ? fields[c - 1] : none);
        }
        for (VARIANT& v : fields) VariantClear(&v);
        return;
    }
    if (isArray_) {
        const int32_t n = call_->GetResultArray(position_, nullptr);
        if (n <= 0) return;
        std::vector<VARIANT> values(static_cast<size_t>(n));
        call_->GetResultArray(position_, values.data());
        for (size_t i = 0; i < values.size(); ++i) {
            // Each element becomes a row with only column 1 filled: after 3 kept rows, 2 elements
            // go to rows 3 and 4.
            storeValue(first + uint32_t(i), 1, values[i]);
            VariantClear(&values[i]);
        }
        return;
    }
    VARIANT single;
    VariantInit(&single);
    // A single value always adds one row, even when the engine gives back an empty or null
    // variant.
    call_->GetResult(&single, position_);
    storeValue(first, 1, single);
    VariantClear(&single);
}

int32_t WSRetrieve::run(const std::vector<TFRetrieveArgValue>& arguments) {
    // A source without a proxy cannot be readied: it fails here, not at a later step.
    if (source_->assembly == nullptr || source_->assembly[0] == 0)
        return report(u"Connect", u"The web-service source names no proxy file.");
    // The check above has ruled out a missing proxy, so -17 without any engine text is reported as
    // a runtime that cannot be loaded.
    if (const int32_t answer = tfLoadWSEngine(call_, source_); answer != 0)
        return report(u"Connect", answer == kFailed && !call_->lastException()
                                      ? u"The web-service runtime cannot be loaded." : nullptr);
    // Connect selects the method first; Prepare is not reached when that fails.
    if (call_->Connect(source_->methodDefinition) != 0 || call_->Prepare() != 0) return report(u"Connect");
    position_ = source_->resultSetParm;
    // setArguments has already reported its failure, and a second report here would raise the
    // event twice.
    if (setArguments(arguments) != 0) return kFailed;
    if (prepareResult() != 0) return report(u"Retrieve");
    if (call_->Invoke() != 0) return report(u"Retrieve");
    // The buffer is fetched only after the invocation succeeded, so a failed retrieve stores no
    // rows.
    primary_ = tfTableRowsOf(rows_)->primary;
    storeRows();
    return 0;
}

}  // namespace

// The record's table must hold a web-service source, because run reads it without a test. A null
// rows report means the record takes its own rows.
int32_t tfRetrieveWS(TFReportRecord* record, const std::vector<TFRetrieveArgValue>& arguments,
                     TFReportRecord* rows) {
    TFWSBinding* binding = tfWSBindingOf(record);
    // This is the call that tfWSConnectFromHost fills, so connection settings given earlier apply
    // to this retrieve.
    TFWSMethodCall* call = tfWSOperation(binding, 0);
    if (call == nullptr) call = binding->NewMethodCall(0);
    return WSRetrieve(record, rows ? rows : record, call).run(arguments);
}
