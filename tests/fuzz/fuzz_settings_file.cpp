// Any bytes as the settings file, or a real store's file with bytes overwritten here and there:
// the store opens (setting a bad file aside), takes a write, flushes, and a fresh open reads
// back what was written, every other key as the first open read it.
#include <fuzzer/FuzzedDataProvider.h>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/services/log.hpp"
#include "engine/settings/settings_store.hpp"

namespace fs = std::filesystem;

namespace {

using Value = std::variant<int, std::string>;

const fs::path& folder() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("hd_fuzz_settings_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

fs::path storeFile() { return folder() / "settings.db"; }

void removeStore() {
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder(), ec)) fs::remove_all(e.path(), ec);
}

std::vector<char> readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes of a store as the game leaves it: a few ints and texts, checkpointed into the file.
const std::vector<char>& realStore() {
  static const std::vector<char> bytes = [] {
    removeStore();
    {
      hd::Log log;
      auto store = hd::SettingsStore::openFile(storeFile(), log);
      store->setInt("Levels", 3);
      store->setInt("Coins", 1350);
      store->setText("UserName", "Name: Ann");
      store->setText("Reward_Claim_Datetime", "1/5/2026 3:04:05 PM");
      for (int i = 0; i < 12; ++i) store->setInt("SelectedBus" + std::to_string(i), i % 2);
      store->flush();
    }
    std::vector<char> b = readBytes(storeFile());
    removeStore();
    return b;
  }();
  return bytes;
}

std::map<std::string, Value> everything(const hd::SettingsStore& store) {
  std::map<std::string, Value> out;
  for (const std::string& k : store.keys()) {
    // A text reads the same whatever the default; an int reads as the default given.
    if (std::string text = store.getText(k, "a"); text == store.getText(k, "b")) out[k] = text;
    else out[k] = store.getInt(k);
  }
  return out;
}

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "settings file fuzz: %s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::vector<char>& real = realStore();
  removeStore();

  // The file: a real store with patches, or the bytes as they come.
  std::vector<char> file;
  const bool patched = in.ConsumeBool();
  const int intValue = in.ConsumeIntegral<int>();
  const std::string textValue = in.ConsumeRandomLengthString(64);
  if (patched) {
    file = real;
    const int patches = in.ConsumeIntegralInRange(0, 8);
    for (int p = 0; p < patches && !file.empty(); ++p) {
      const std::size_t at = in.ConsumeIntegralInRange<std::size_t>(0, file.size() - 1);
      const std::string bytes = in.ConsumeRandomLengthString(16);
      for (std::size_t i = 0; i < bytes.size() && at + i < file.size(); ++i) file[at + i] = bytes[i];
    }
    if (in.ConsumeBool()) file.resize(in.ConsumeIntegralInRange<std::size_t>(0, file.size()));
  } else {
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    file.assign(bytes.begin(), bytes.end());
  }
  std::ofstream(storeFile(), std::ios::binary).write(file.data(), std::streamsize(file.size()));

  std::map<std::string, Value> expected;
  {
    hd::Log log;
    auto store = hd::SettingsStore::openFile(storeFile(), log);
    if (!store->persistent()) return 0;  // fell back to memory: nothing on disk to read back
    expected = everything(*store);
    store->setInt("FuzzInt", intValue);
    store->setText("FuzzText", textValue);
    expected["FuzzInt"] = intValue;
    expected["FuzzText"] = textValue;
    if (!store->flush()) return 0;  // a failed flush is reported; what follows only holds after a good one
  }
  hd::Log log;
  auto reopened = hd::SettingsStore::openFile(storeFile(), log);
  const std::map<std::string, Value> now = everything(*reopened);
  if (now != expected) {
    std::string diff;
    for (const auto& [k, v] : expected)
      if (auto it = now.find(k); it == now.end() || it->second != v) diff += " " + k;
    for (const auto& [k, v] : now)
      if (!expected.count(k)) diff += " +" + k;
    fail("after a flush and a fresh open these keys differ:" + diff);
  }
  return 0;
}
