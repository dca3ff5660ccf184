/*
 * Forwards SQLite's file and system calls to the default VFS, with a gate in front of those that
 * change a file's contents. faultOpen wraps the default layer's file in a FaultFile whose method
 * table leads back here, so later calls on that file pass through these functions first. Writes,
 * truncations and syncs ask admit(), which works from the counter and switches in the one FaultVfs
 * of the process. Nothing is cached per file, so a changed switch takes effect on files that are
 * already open.
 */
#include "tests/engine/settings/fault_vfs.hpp"

#include <cstring>

namespace hd::test {

namespace {

// SQLite knows this block as a sqlite3_file*, so base must stay the first member for the casts to
// and from that type to hold.
struct FaultFile {
  sqlite3_file base;
  sqlite3_file* real;  // the default layer's file, right after this struct
};

sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<FaultFile*>(file)->real; }
// Relies on the constructor having put the default VFS into pAppData.
sqlite3_vfs* realVfs(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

int faultClose(sqlite3_file* f) {
  const int rc = real(f)->pMethods->xClose(real(f));
  // A null method table tells SQLite that the file is not open, so it will not be closed twice.
  f->pMethods = nullptr;
  return rc;
}
int faultRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
  return real(f)->pMethods->xRead(real(f), out, amount, offset);
}
int faultWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  // The gate comes before the real write, so a refused call leaves the file untouched instead of
  // half written, and the hook run by admit sees the file without this call's data.
  if (const int rc = FaultVfs::get().admit(); rc != SQLITE_OK) return rc;
  return real(f)->pMethods->xWrite(real(f), data, amount, offset);
}
int faultTruncate(sqlite3_file* f, sqlite3_int64 size) {
  if (const int rc = FaultVfs::get().admit(); rc != SQLITE_OK) return rc;
  return real(f)->pMethods->xTruncate(real(f), size);
}
// Syncs share the numbering with writes and truncations, so a sync can be the call at which
// failures begin.
int faultSync(sqlite3_file*, int) { return FaultVfs::get().admit(); }
int faultFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int faultLock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int faultUnlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int faultCheckReservedLock(sqlite3_file* f, int* out) {
  return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int faultFileControl(sqlite3_file* f, int op, void* arg) {
  return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int faultSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int faultDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int faultShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  // Returns before the default layer is asked, so this call creates no shared memory file.
  if (FaultVfs::get().noSharedMemory) return SQLITE_CANTOPEN;
  return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
}
int faultShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void faultShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int faultShmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
int faultFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
int faultUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
  return real(f)->pMethods->xUnfetch(real(f), offset, page);
}

// The entries are positional and must follow the order of sqlite3_io_methods. Version 3 is what
// makes SQLite look at xFetch and xUnfetch; the shared memory entries came with version 2.
const sqlite3_io_methods kMethods = {
    3,           faultClose,           faultRead,        faultWrite,      faultTruncate, faultSync,
    faultFileSize, faultLock,          faultUnlock,      faultCheckReservedLock, faultFileControl,
    faultSectorSize, faultDeviceCharacteristics, faultShmMap, faultShmLock, faultShmBarrier,
    faultShmUnmap, faultFetch,         faultUnfetch,
};

int faultOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* wrapped = reinterpret_cast<FaultFile*>(file);
  // The default layer's file lies in the same allocation, directly behind the wrapper; the
  // constructor asks for the room through szOsFile.
  wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
  file->pMethods = nullptr;
  const int rc = realVfs(vfs)->xOpen(realVfs(vfs), name, wrapped->real, flags, outFlags);
  // Follows the real method table and not rc: SQLite calls xClose after a failed open too if
  // pMethods is set, and the default layer must then get its close.
  if (wrapped->real->pMethods) file->pMethods = &kMethods;
  return rc;
}

int faultAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  // The query itself succeeds and the answer is no, hence SQLITE_OK with 0 in out. Questions about
  // existence still reach the default layer, and writes are not stopped by this switch.
  if (flags == SQLITE_ACCESS_READWRITE && FaultVfs::get().readOnly) return *out = 0, SQLITE_OK;
  return realVfs(vfs)->xAccess(realVfs(vfs), name, flags, out);
}

// Deletions do not pass through admit, so they are neither counted nor made to fail.
int faultDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
  return realVfs(vfs)->xDelete(realVfs(vfs), name, syncDir);
}
int faultFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
  return realVfs(vfs)->xFullPathname(realVfs(vfs), name, size, out);
}
void* faultDlOpen(sqlite3_vfs* vfs, const char* name) { return realVfs(vfs)->xDlOpen(realVfs(vfs), name); }
void faultDlError(sqlite3_vfs* vfs, int size, char* out) { realVfs(vfs)->xDlError(realVfs(vfs), size, out); }
// The declaration reads: a function that returns a pointer to a function taking and returning
// nothing, as xDlSym requires.
void (*faultDlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
  return realVfs(vfs)->xDlSym(realVfs(vfs), handle, symbol);
}
void faultDlClose(sqlite3_vfs* vfs, void* handle) { realVfs(vfs)->xDlClose(realVfs(vfs), handle); }
int faultRandomness(sqlite3_vfs* vfs, int size, char* out) {
  return realVfs(vfs)->xRandomness(realVfs(vfs), size, out);
}
int faultSleep(sqlite3_vfs* vfs, int micros) { return realVfs(vfs)->xSleep(realVfs(vfs), micros); }
int faultCurrentTime(sqlite3_vfs* vfs, double* out) { return realVfs(vfs)->xCurrentTime(realVfs(vfs), out); }
int faultGetLastError(sqlite3_vfs* vfs, int size, char* out) {
  return realVfs(vfs)->xGetLastError(realVfs(vfs), size, out);
}
int faultCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
  return realVfs(vfs)->xCurrentTimeInt64(realVfs(vfs), out);
}

}  // namespace

FaultVfs::FaultVfs() {
  // Looked up before this layer registers itself and then kept, so the wrapper cannot end up
  // forwarding to itself after makeDefault(true).
  real_ = sqlite3_vfs_find(nullptr);
  // Version 2 makes SQLite use xCurrentTimeInt64, the last entry filled in below.
  vfs_.iVersion = 2;
  // SQLite allocates this many bytes for each file. If FaultFile takes 16 bytes and the default
  // layer wants 120, each file gets 136.
  vfs_.szOsFile = static_cast<int>(sizeof(FaultFile)) + real_->szOsFile;
  vfs_.mxPathname = real_->mxPathname;
  vfs_.zName = kName;
  vfs_.pAppData = real_;
  vfs_.xOpen = faultOpen;
  vfs_.xDelete = faultDelete;
  vfs_.xAccess = faultAccess;
  vfs_.xFullPathname = faultFullPathname;
  vfs_.xDlOpen = faultDlOpen;
  vfs_.xDlError = faultDlError;
  vfs_.xDlSym = faultDlSym;
  vfs_.xDlClose = faultDlClose;
  vfs_.xRandomness = faultRandomness;
  vfs_.xSleep = faultSleep;
  vfs_.xCurrentTime = faultCurrentTime;
  vfs_.xGetLastError = faultGetLastError;
  vfs_.xCurrentTimeInt64 = faultCurrentTimeInt64;
  // The 0 leaves the default VFS as it is, so until makeDefault(true) an open has to name kName to
  // come through here.
  sqlite3_vfs_register(&vfs_, 0);
}

FaultVfs& FaultVfs::get() {
  // SQLite keeps a pointer to the registered vfs_, so the object has to live as long as the
  // process uses SQLite.
  static FaultVfs vfs;
  return vfs;
}

void FaultVfs::makeDefault(bool on) {
  // Registering a known VFS again just makes it the default. Connections that are already open
  // keep the one they were opened with.
  sqlite3_vfs_register(on ? &vfs_ : real_, 1);
}

// Leaves the choice made by makeDefault as it is.
void FaultVfs::reset() {
  changes = 0;
  failFrom = -1;
  failCode = SQLITE_IOERR_WRITE;
  readOnly = false;
  noSharedMemory = false;
  beforeChange = nullptr;
}

int FaultVfs::admit() {
  // Failing calls are counted too. With failFrom = 2, calls 0 and 1 pass, and call 2 and those
  // after it return failCode.
  const int call = changes++;
  // Runs before the decision, so a hook that sets failFrom affects this same call. By then changes
  // already reads call + 1.
  if (beforeChange) beforeChange(call);
  return failFrom >= 0 && call >= failFrom ? failCode : SQLITE_OK;
}

}  // namespace hd::test
