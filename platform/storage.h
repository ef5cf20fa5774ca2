/*
 * Structured storage of the platform layer: the IStorage, IStream and IEnumSTATSTG
 * interfaces as structures of function pointers in slot order, the statistics
 * record, the mode flags and result codes, and the compound files behind
 * StgCreateDocfile, StgOpenStorage and StgIsStorageFile.
 *
 * A compound file is written in version 3 of the compound file binary format
 * (512-byte sectors, a mini stream for streams below 4096 bytes) and opened in
 * direct mode only (STGM_DIRECT). The tree of storages is held in memory with the
 * streams below 4096 bytes; a larger stream's sectors are written to the file as
 * they come, never gathered in memory, and Commit writes the directory and the
 * allocation tables. Writing goes to a new file beside the old one
 * (PFFileReplacement, file_replace.h), begun at the first change and put in the old
 * one's place by Commit: until then, and after any failure, the old file stays as it
 * was. A stream given its size (SetSize) before its bytes are written is laid out
 * after the tables, so that a root holding one such stream makes the same file as
 * one written whole. No storage is made over a caller's bytes: this layer has no
 * byte-array interface and no caller needs one (the clipboard takes text; a
 * workbook, like every compound file, is written to a file). Element names are 1 to 31
 * UTF-16 units without "/", "\", ":" or "!", compared ignoring case.
 */
#pragma once
#include <cstdint>

#include "platform/com.h"

// Mode flags of roots and elements.
enum : DWORD {
    STGM_READ = 0x0, STGM_WRITE = 0x1, STGM_READWRITE = 0x2,
    STGM_SHARE_DENY_NONE = 0x40, STGM_SHARE_DENY_READ = 0x30, STGM_SHARE_DENY_WRITE = 0x20,
    STGM_SHARE_EXCLUSIVE = 0x10,
    STGM_FAILIFTHERE = 0x0, STGM_CREATE = 0x1000, STGM_CONVERT = 0x20000,
    STGM_DIRECT = 0x0, STGM_TRANSACTED = 0x10000, STGM_PRIORITY = 0x40000,
    STGM_DELETEONRELEASE = 0x4000000, STGM_SIMPLE = 0x8000000,
};

// Element types of statistics records.
enum : DWORD { STGTY_STORAGE = 1, STGTY_STREAM = 2, STGTY_LOCKBYTES = 3, STGTY_PROPERTY = 4 };
enum : DWORD { STATFLAG_DEFAULT = 0, STATFLAG_NONAME = 1 };
enum : DWORD { STREAM_SEEK_SET = 0, STREAM_SEEK_CUR = 1, STREAM_SEEK_END = 2 };
enum : DWORD { STGMOVE_MOVE = 0, STGMOVE_COPY = 1 };
enum : DWORD { STGC_DEFAULT = 0 };

constexpr HRESULT STG_E_INVALIDFUNCTION = HRESULT(0x80030001);
constexpr HRESULT STG_E_FILENOTFOUND = HRESULT(0x80030002);
constexpr HRESULT STG_E_PATHNOTFOUND = HRESULT(0x80030003);
constexpr HRESULT STG_E_ACCESSDENIED = HRESULT(0x80030005);
constexpr HRESULT STG_E_INSUFFICIENTMEMORY = HRESULT(0x80030008);
constexpr HRESULT STG_E_INVALIDPOINTER = HRESULT(0x80030009);
constexpr HRESULT STG_E_WRITEFAULT = HRESULT(0x8003001D);
constexpr HRESULT STG_E_READFAULT = HRESULT(0x8003001E);
constexpr HRESULT STG_E_FILEALREADYEXISTS = HRESULT(0x80030050);
constexpr HRESULT STG_E_INVALIDPARAMETER = HRESULT(0x80030057);
constexpr HRESULT STG_E_MEDIUMFULL = HRESULT(0x80030070);
constexpr HRESULT STG_E_INVALIDHEADER = HRESULT(0x800300FB);
constexpr HRESULT STG_E_INVALIDNAME = HRESULT(0x800300FC);
constexpr HRESULT STG_E_INVALIDFLAG = HRESULT(0x800300FF);
constexpr HRESULT STG_E_REVERTED = HRESULT(0x80030102);
constexpr HRESULT STG_E_DOCFILECORRUPT = HRESULT(0x80030109);

// A statistics record. pwcsName is the task allocator's: the caller frees it with
// CoTaskMemFree.
struct STATSTG {
    OLECHAR* pwcsName;
    DWORD type;
    uint64_t cbSize;
    FILETIME mtime;
    FILETIME ctime;
    FILETIME atime;
    DWORD grfMode;
    DWORD grfLocksSupported;
    CLSID clsid;
    DWORD grfStateBits;
    DWORD reserved;
};

// A list of element names, ended by a null pointer.
using SNB = OLECHAR**;

struct IStream;
struct IStreamVtbl {
    HRESULT (*QueryInterface)(IStream* self, REFIID iid, void** out);
    ULONG (*AddRef)(IStream* self);
    ULONG (*Release)(IStream* self);
    HRESULT (*Read)(IStream* self, void* data, ULONG count, ULONG* read);
    HRESULT (*Write)(IStream* self, const void* data, ULONG count, ULONG* written);
    HRESULT (*Seek)(IStream* self, int64_t move, DWORD origin, uint64_t* position);
    HRESULT (*SetSize)(IStream* self, uint64_t size);
    HRESULT (*CopyTo)(IStream* self, IStream* destination, uint64_t count, uint64_t* read, uint64_t* written);
    HRESULT (*Commit)(IStream* self, DWORD flags);
    HRESULT (*Revert)(IStream* self);
    HRESULT (*LockRegion)(IStream* self, uint64_t offset, uint64_t count, DWORD lockType);
    HRESULT (*UnlockRegion)(IStream* self, uint64_t offset, uint64_t count, DWORD lockType);
    HRESULT (*Stat)(IStream* self, STATSTG* out, DWORD flags);
    HRESULT (*Clone)(IStream* self, IStream** out);
};
struct IStream {
    const IStreamVtbl* lpVtbl;
};

struct IEnumSTATSTG;
struct IEnumSTATSTGVtbl {
    HRESULT (*QueryInterface)(IEnumSTATSTG* self, REFIID iid, void** out);
    ULONG (*AddRef)(IEnumSTATSTG* self);
    ULONG (*Release)(IEnumSTATSTG* self);
    // Fills up to `count` records; S_OK when all were filled, else S_FALSE.
    HRESULT (*Next)(IEnumSTATSTG* self, ULONG count, STATSTG* out, ULONG* fetched);
    HRESULT (*Skip)(IEnumSTATSTG* self, ULONG count);
    HRESULT (*Reset)(IEnumSTATSTG* self);
    HRESULT (*Clone)(IEnumSTATSTG* self, IEnumSTATSTG** out);
};
struct IEnumSTATSTG {
    const IEnumSTATSTGVtbl* lpVtbl;
};

struct IStorage;
struct IStorageVtbl {
    HRESULT (*QueryInterface)(IStorage* self, REFIID iid, void** out);
    ULONG (*AddRef)(IStorage* self);
    ULONG (*Release)(IStorage* self);
    HRESULT (*CreateStream)(IStorage* self, const OLECHAR* name, DWORD mode, DWORD reserved1, DWORD reserved2,
                            IStream** out);
    HRESULT (*OpenStream)(IStorage* self, const OLECHAR* name, void* reserved1, DWORD mode, DWORD reserved2,
                          IStream** out);
    HRESULT (*CreateStorage)(IStorage* self, const OLECHAR* name, DWORD mode, DWORD reserved1, DWORD reserved2,
                             IStorage** out);
    HRESULT (*OpenStorage)(IStorage* self, const OLECHAR* name, IStorage* priority, DWORD mode, SNB exclude,
                           DWORD reserved, IStorage** out);
    HRESULT (*CopyTo)(IStorage* self, DWORD excludedIidCount, const IID* excludedIids, SNB excludedNames,
                      IStorage* destination);
    HRESULT (*MoveElementTo)(IStorage* self, const OLECHAR* name, IStorage* destination, const OLECHAR* newName,
                             DWORD flags);
    HRESULT (*Commit)(IStorage* self, DWORD flags);
    HRESULT (*Revert)(IStorage* self);
    HRESULT (*EnumElements)(IStorage* self, DWORD reserved1, void* reserved2, DWORD reserved3,
                            IEnumSTATSTG** out);
    HRESULT (*DestroyElement)(IStorage* self, const OLECHAR* name);
    HRESULT (*RenameElement)(IStorage* self, const OLECHAR* oldName, const OLECHAR* newName);
    HRESULT (*SetElementTimes)(IStorage* self, const OLECHAR* name, const FILETIME* created,
                               const FILETIME* accessed, const FILETIME* modified);
    HRESULT (*SetClass)(IStorage* self, REFCLSID clsid);
    HRESULT (*SetStateBits)(IStorage* self, DWORD bits, DWORD mask);
    HRESULT (*Stat)(IStorage* self, STATSTG* out, DWORD flags);
};
struct IStorage {
    const IStorageVtbl* lpVtbl;
};

extern const IID IID_ISequentialStream;
extern const IID IID_IStream;
extern const IID IID_IStorage;
extern const IID IID_IEnumSTATSTG;

// Creates a compound file at `path` and answers its root. A named file takes the
// name's place at the root's first Commit; a root released before it leaves the
// name as it was. A null path makes a new temporary file, a compound file at once,
// removed again when the root goes if the mode has STGM_DELETEONRELEASE. After the
// first Commit, the root's last Release writes what changed since. The mode must ask
// for writing; STGM_CREATE replaces a file that exists, without it an existing file
// gives STG_E_FILEALREADYEXISTS. Transacted and simple modes give
// STG_E_INVALIDFLAG. `reserved` must be 0.
HRESULT StgCreateDocfile(const OLECHAR* path, DWORD mode, DWORD reserved, IStorage** out);

// Opens the compound file at `path` and answers its root, the file's tables and
// small streams read; writable when the mode asks for writing, the root's last
// Release writing what changed. A missing file gives STG_E_FILENOTFOUND, a file
// that is no compound file STG_E_FILEALREADYEXISTS, a damaged one
// STG_E_DOCFILECORRUPT (or STG_E_INVALIDHEADER for a header this layer does not
// read). A priority storage or an exclusion list gives STG_E_INVALIDFUNCTION.
HRESULT StgOpenStorage(const OLECHAR* path, IStorage* priority, DWORD mode, SNB exclude, DWORD reserved,
                       IStorage** out);

// S_OK when the file at `path` begins with the compound file signature, S_FALSE
// when it does not, STG_E_FILENOTFOUND when it cannot be read.
HRESULT StgIsStorageFile(const OLECHAR* path);
