/*
 * Report file objects: TFFile > TFTLRFile > TFUnicodeTLRFile / TFAnsiTLRFile, whose
 * operations each read or write one kind of stream of a report file (tlr_layout.h).
 * The two classes differ in how texts are stored; the ANSI class reads the older 8-bit
 * form and writes nothing. The factories choose the class that suits an open storage
 * or data stream.
 *
 * Readers trust nothing in a stream: a count must fit the bytes that follow it, an item
 * its column's type, a name its field; what does not hold refuses the stream (-8).
 * Rows go into the fresh buffers of a TFFreshRows, never straight into a report.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "crosstab/crosstab_source.h"
#include "platform/storage.h"

class TFFreshRows;
class TFStorage;
class TFStream;
class TFTabulaform;
class TFChildLookup;
class TFDataBuffer;
struct TFHostObject;
struct TFReportRecord;
struct TFRow;

constexpr int16_t TF_TLR_FAILED = -8;
constexpr uint16_t TF_TLR_NO_CHILD = 0xFFFF;

class TFFile {
public:
    virtual ~TFFile() = default;
    // Deletes the object; 0.
    int32_t Discard();
};

class TFTLRFile : public TFFile {
public:
    // Reads a data stream into the fresh buffer of the kind (0 primary, 1 delete,
    // 2 filter), with 18-byte row headers when `rowStates`: 0, or -8.
    virtual int16_t ReadData(TFStream* stream, TFTabulaform* report, int kind, TFFreshRows& into, bool rowStates) = 0;
    // Reads an original-values stream into the rows of the fresh buffer: 0, or -8.
    virtual int16_t ReadOriginalValues(TFStream* stream, TFTabulaform* report, TFDataBuffer* rows) = 0;
    // Reads the column records of a primary data stream (column 0 left out) and the
    // count of the rows that follow them, whatever the report's table: 0, or -8.
    virtual int16_t ReadStoredColumns(TFStream* stream, std::vector<TFCrosstabSourceColumn>& columns,
                                      uint32_t* rows) = 0;
    // Reads "tflookup" into the table: 1 when entries were read, 0 for an empty lookup,
    // -8 for one that does not hold together (a name without its terminator, a count
    // beyond the bytes left).
    virtual int32_t ReadChildLookup(TFStream* stream, TFChildLookup& out) = 0;
    // Compiles "source" (or "source_N" for a child number below 0xFFFF) of the storage:
    // the new report, or null.
    virtual TFReportRecord* LoadSource(TFStorage* storage, TFHostObject* host, uint16_t child) = 0;
    // Writes a data stream of the rows: 0, or -8 (1 for a class that writes nothing).
    virtual int16_t WriteData(TFStream* stream, TFTabulaform* report, TFRow* const* rows, uint32_t count, int kind,
                              bool rowStates) = 0;
    // Writes an original-values stream of the rows: 0, or -8 (1 as above).
    virtual int16_t WriteOriginalValues(TFStream* stream, TFTabulaform* report, TFRow* const* rows,
                                        uint32_t count) = 0;
    // Whether texts are 8-bit ones.
    virtual bool ansi() const = 0;
};

// The form the engine writes: UTF-16 texts.
class TFUnicodeTLRFile : public TFTLRFile {
public:
    int16_t ReadData(TFStream* stream, TFTabulaform* report, int kind, TFFreshRows& into, bool rowStates) override;
    int16_t ReadOriginalValues(TFStream* stream, TFTabulaform* report, TFDataBuffer* rows) override;
    int16_t ReadStoredColumns(TFStream* stream, std::vector<TFCrosstabSourceColumn>& columns,
                              uint32_t* rows) override;
    int32_t ReadChildLookup(TFStream* stream, TFChildLookup& out) override;
    TFReportRecord* LoadSource(TFStorage* storage, TFHostObject* host, uint16_t child) override;
    int16_t WriteData(TFStream* stream, TFTabulaform* report, TFRow* const* rows, uint32_t count, int kind,
                      bool rowStates) override;
    int16_t WriteOriginalValues(TFStream* stream, TFTabulaform* report, TFRow* const* rows, uint32_t count) override;
    bool ansi() const override { return false; }
};

// The older form, read only: 8-bit texts of code page 1252.
class TFAnsiTLRFile : public TFUnicodeTLRFile {
public:
    int16_t WriteData(TFStream*, TFTabulaform*, TFRow* const*, uint32_t, int, bool) override { return 1; }
    int16_t WriteOriginalValues(TFStream*, TFTabulaform*, TFRow* const*, uint32_t) override { return 1; }
    bool ansi() const override { return true; }
};

// Factories: S_OK with the object (out null when none could be made), or E_FAIL.
// A new UTF-16 object.
HRESULT tfNewUnicodeTLRFile(TFTLRFile** out);
// By the storage's "FSInfo" (version 100 or more: UTF-16, less: ANSI) or, without it,
// by the version of its "object" image (1000 or more: UTF-16; less or unreadable:
// ANSI); E_FAIL without "FSInfo" and "object".
HRESULT tfNewTLRFileForStorage(TFStorage* storage, TFTLRFile** out);
HRESULT tfNewTLRFileForIStorage(IStorage* storage, TFTLRFile** out);
HRESULT tfNewTLRFileForPath(const char16_t* path, TFTLRFile** out);
// By the data version of the named stream (1 to 99: ANSI, else UTF-16); E_FAIL when
// the stream cannot be opened.
HRESULT tfNewTLRFileForStorageStream(TFStorage* storage, const char16_t* stream, TFTLRFile** out);

// Streams and storages are opened exclusive for reading, made exclusive read-write.
constexpr DWORD TF_TLR_OPEN_MODE = STGM_SHARE_EXCLUSIVE;
constexpr DWORD TF_TLR_CREATE_MODE = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
// Files are opened for reading (deny write) or read-write.
constexpr DWORD TF_TLR_FILE_READ = STGM_SHARE_DENY_WRITE;
constexpr DWORD TF_TLR_FILE_WRITE = STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

// The 12-byte header of the stream, read from its start; false when it is shorter.
bool tfTLRReadHeader(TFStream* stream, uint8_t* header);
