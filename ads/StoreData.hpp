#pragma once
// The build's data resource "StoreData": the alias of the key the build was signed with,
// written into the resource (content/resources/StoreData.json, by tools/content/store_data.py)
// when the build is made. Read by ANRHandler and the `test` panel.
#include <optional>
#include <string>

struct StoreData {
  std::string keystoreAlias;

  // The resource of the running engine; nullopt when it is missing or is not a StoreData.
  static std::optional<StoreData> load();
  // The resource's text: a JSON object with the text field "keystoreAlias".
  static std::optional<StoreData> parse(const std::string& text);
  // Why `text` is not a StoreData, as "<source>:<line>: <fault>" plus the script that writes the
  // file when the text names one; "" when it is one.
  static std::string fault(const std::string& text, const std::string& source);

 private:
  static std::optional<StoreData> read(const std::string& text, const std::string& source, std::string* fault);
};
