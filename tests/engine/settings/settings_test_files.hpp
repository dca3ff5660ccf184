#pragma once
// Files for the settings store's tests: a fresh folder per test, bytes in and out, and what a
// file holds as SQLite itself sees it.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <variant>

#include <sqlite3.h>

#include "engine/settings/settings_store.hpp"

namespace hd::test {

// A fresh folder, removed afterwards.
class SettingsTempDir {
public:
  SettingsTempDir() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("hd_settings_files_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~SettingsTempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

inline std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void putFileBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::filesystem::path companion(std::filesystem::path file, const char* suffix) {
  file += suffix;
  return file;
}

// "ok", or what SQLite's integrity check (through the default file layer) finds.
inline std::string integrityOf(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string answer;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, "unix") != SQLITE_OK) {
    answer = std::string("cannot open: ") + sqlite3_errmsg(db);
  } else {
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
          auto& text = *static_cast<std::string*>(out);
          text += (text.empty() ? "" : "; ") + std::string(values[0] ? values[0] : "");
          return 0;
        },
        &answer, nullptr);
  }
  sqlite3_close(db);
  return answer;
}

// Every key and its value, for comparing whole stores.
using StoredValues = std::map<std::string, std::variant<int, std::string>>;

inline StoredValues valuesOf(const SettingsStore& store) {
  StoredValues values;
  for (const std::string& key : store.keys()) {
    if (store.getText(key, "\x01") != "\x01" || store.getText(key, "\x02") != "\x02") values[key] = store.getText(key);
    else values[key] = store.getInt(key);
  }
  return values;
}

}  // namespace hd::test
