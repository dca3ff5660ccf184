/*
 * Connects the C++ game to the web page through small JavaScript functions, which the static
 * methods of BrowserPage wrap with std::string arguments. The storage functions share one state
 * object, Module.hdStorage, made when the folder is mounted. Mounting comes first, then the caller
 * polls until the stored files are read in, and only then do saves make sense. Reports gather in
 * window.hdReport, where the page can read them.
 */
#include "app/web/browser_page.hpp"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

extern "C" void hd_link_web_audio_helpers();  // app/web/web_library.js

namespace {

// clang-format off
EM_JS(char*, hd_page_option, (const char* name), {
  const params = new URLSearchParams(window.location.search);
  const key = UTF8ToString(name);
  const value = params.has(key) ? (params.get(key) || "1") : "";
  const size = lengthBytesUTF8(value) + 1;
  const out = _malloc(size);
  stringToUTF8(value, out, size);
  return out;
});

// The state is made before anything can fail, so the refusal handler has an object to mark.
// syncfs(true) copies from IndexedDB into memory and finishes later, through its callback.
EM_JS(void, hd_mount_storage, (const char* folder), {
  const path = UTF8ToString(folder);
  Module.hdStorage = { ready: false, kept: true, saving: false, again: false, saves: 0 };
  const refused = function(why) {
    Module.hdStorage.kept = false;
    console.warn("The browser refuses its storage (" + why + "): progress lives in memory and is lost on reload.");
  };
  try {
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    refused(e);
    // Ready even though the mount failed: a caller polling storageReady() would otherwise wait
    // forever. `kept` tells the two outcomes apart.
    Module.hdStorage.ready = true;
    return;
  }
  FS.syncfs(true, function(err) {
    if (err) refused(err);
    Module.hdStorage.ready = true;
  });
});

// Before the mount there is no state object, and the answer is 0.
EM_JS(int, hd_storage_ready, (), { return Module.hdStorage && Module.hdStorage.ready ? 1 : 0; });
EM_JS(int, hd_storage_kept, (), { return Module.hdStorage && Module.hdStorage.kept ? 1 : 0; });

// One save at a time; a save asked for meanwhile follows it. A save can fail on a file that
// went while it ran (SQLite's journal): the next one tries again; three failures in a row
// mean the browser does not keep what it is given.
EM_JS(void, hd_save_storage, (), {
  const s = Module.hdStorage;
  if (!s || !s.kept) return;
  if (s.saving) { s.again = true; return; }
  s.saving = true;
  s.failures = s.failures || 0;
  FS.syncfs(false, function done(err) {
    // Counts failures in a row: two failures and then a success go back to 0.
    s.failures = err ? s.failures + 1 : 0;
    if (err && s.failures >= 3) {
      s.kept = false;
      console.warn("The browser refused to keep the progress (" + err + "): it lives in memory from now on.");
    }
    if (!err) {
      s.saves++;
      window.hdReport = window.hdReport || {};
      window.hdReport.storageSaves = s.saves;
    }
    // However many saves were asked for during this one, a single further pass covers them.
    // `saving` stays true meanwhile, so no second chain starts.
    if ((s.again || err) && s.kept) { s.again = false; FS.syncfs(false, done); return; }
    s.saving = false;
  });
});

EM_JS(void, hd_start_sound_on_first_gesture, (), {
  const start = function() {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === "suspended") ctx.resume();
    // resume() takes effect later, so the state is often still "suspended" here; a later gesture
    // finds it running and removes the listeners.
    if (!ctx || ctx.state !== "running") return;  // the game may open its sound later: keep listening
    ["pointerdown", "touchstart", "keydown"].forEach(function(e) { window.removeEventListener(e, start, true); });
  };
  ["pointerdown", "touchstart", "keydown"].forEach(function(e) { window.addEventListener(e, start, true); });
});

EM_JS(void, hd_report, (const char* key, const char* json), {
  window.hdReport = window.hdReport || {};
  window.hdReport[UTF8ToString(key)] = JSON.parse(UTF8ToString(json));
});

EM_JS(double, hd_page_milliseconds, (), { return performance.now(); });
// clang-format on

}  // namespace

namespace app::web {

// The JavaScript side allocates the text with malloc, and it is freed here after copying.
// `?autoplay` without a value comes back as "1", which is what lets hasOption() tell it from an
// absent name.
std::string BrowserPage::option(const std::string& name) {
  char* value = hd_page_option(name.c_str());
  std::string out(value);
  std::free(value);
  return out;
}

bool BrowserPage::hasOption(const std::string& name) { return !option(name).empty(); }

void BrowserPage::mountStorage(const std::string& folder) { hd_mount_storage(folder.c_str()); }
bool BrowserPage::storageReady() { return hd_storage_ready() != 0; }
bool BrowserPage::storageKept() { return hd_storage_kept() != 0; }
void BrowserPage::saveStorage() { hd_save_storage(); }
void BrowserPage::startSoundOnFirstGesture() {
  hd_link_web_audio_helpers();
  hd_start_sound_on_first_gesture();
}
// `json` must be valid JSON, as JSON.parse throws otherwise; plain text goes through jsonText()
// first.
void BrowserPage::report(const std::string& key, const std::string& json) { hd_report(key.c_str(), json.c_str()); }
double BrowserPage::pageMilliseconds() { return hd_page_milliseconds(); }

std::string BrowserPage::jsonText(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    // Where char is signed, UTF-8 bytes are negative and would pass for control characters without
    // the cast.
    if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
      out += escaped;
      continue;
    }
    out += c;
  }
  return out + "\"";
}

}  // namespace app::web
