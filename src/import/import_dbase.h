/*
 * The importer of dBase II and III table files: the header and field descriptors
 * are read field by field (numbers little-endian), records play the part of lines
 * and fields of a line's fields. Character, logical and numeric fields give their
 * code page 1252 text without trailing blanks, date fields a date text in the
 * regional date order ("iDate"); other field types give nothing.
 */
#pragma once
#include <string>
#include <vector>

#include "import/import_data.h"

struct ZVFile;

class TFImportDataDBF : public TFImportData {
public:
    TFImportDataDBF(TFReportRecord* record, const TFImportOptions& options);
    ~TFImportDataDBF() override;

    // Opens the file named by the source and reads its header: 0, TF_IMPORT_BAD_RANGE,
    // TF_IMPORT_NO_FILE, TF_IMPORT_DAMAGED (a short header, descriptors past the
    // header length, a field past the record, a record length below 1),
    // TF_IMPORT_BAD_VERSION or TF_IMPORT_END.
    int Open() override;
    int Close() override;
    // The next record that is not deleted: 0, TF_IMPORT_END, or TF_IMPORT_DAMAGED
    // for a short record.
    int NextLine() override;
    // The current field's text; fields past the last descriptor give empty texts.
    int NextField(char16_t** text) override;
    int SkipToStartRow() override;

protected:
    int numberForm() const override;

private:
    struct Field {
        char type;
        uint32_t length;
        uint32_t offset;   // in the record, after the deletion byte
        uint8_t places;
    };
    int readHeader2();
    int readHeader3();
    bool readBytes(void* data, size_t count);
    std::u16string fieldText(const Field& field) const;

    ZVFile* file_ = nullptr;
    std::vector<Field> fields_;
    size_t currentField_ = 0;
    std::vector<unsigned char> recordBytes_;
    int32_t recordLength_ = 0;
    int dateOrder_ = 0;
};
