#pragma once
// A file layer for tests, over SQLite's default one: it counts the calls that change a file
// (xWrite, xSync, xTruncate) and can make them fail from a given call on (an I/O error, a full
// disk), run a hook before each (to copy the files as a process killed there leaves them), or
// say that nothing may be written (a read-only folder). Syncs are counted but not performed:
// what a killed process leaves does not depend on them, and the tests stay fast.
#include <functional>

#include <sqlite3.h>

namespace hd::test {

class FaultVfs {
public:
  static constexpr const char* kName = "hd-fault";

  // Registered on first use; `asDefault` makes every open in the process go through it.
  static FaultVfs& get();
  void makeDefault(bool on);

  // Back to passing everything through, counter at zero.
  void reset();

  int changes = 0;                      // change calls so far
  int failFrom = -1;                    // change calls from this number on fail; -1: none do
  int failCode = SQLITE_IOERR_WRITE;    // what a failing call returns (SQLITE_FULL: a full disk)
  bool readOnly = false;                // xAccess says no file may be written
  bool noSharedMemory = false;          // the WAL's -shm index cannot be made (a read-only folder)
  std::function<void(int call)> beforeChange;  // run before change call number `call` (0-based)

  // For the layer's functions: counts the call and says whether it may go ahead.
  int admit();

private:
  FaultVfs();
  sqlite3_vfs vfs_{};
  sqlite3_vfs* real_ = nullptr;
};

}  // namespace hd::test
