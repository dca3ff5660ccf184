/*
 * Checks recorded sounds from file to voice: Ogg Vorbis bytes are decoded to mono samples, the
 * bank loads the listed files, and the mixer plays what the bank holds. The JSON index, the
 * soundFiles() table and the loaded bank must agree on length, looping and kind. Broken input must
 * give an error text and no samples. The failure test fills a bank of its own from a temporary
 * folder, so the shipped sounds stay untouched.
 */
#include "engine/platform/audio/sound_files.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/audio/audio_mixer.hpp"
#include "engine/platform/audio/sound_bank.hpp"
#include "engine/platform/audio/vorbis_decoder.hpp"
#include "game/game_setup.hpp"

namespace hd::test {
namespace {

std::filesystem::path soundDir() { return game::contentDir() / "sounds"; }

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& p) {
  // Binary mode keeps bytes that look like line endings unchanged. A file that does not open gives
  // an empty vector.
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
  // The stream flushes and closes when the function returns, so the bytes are in place when a bank
  // loads the file right after.
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Where the stream's last page begins.
std::size_t lastPage(const std::vector<std::uint8_t>& b) {
  const std::string capture = "OggS";
  // Each Ogg page starts with this mark, so its last occurrence starts the last page. Without a
  // match the result is the size of the whole vector.
  auto it = std::find_end(b.begin(), b.end(), capture.begin(), capture.end());
  return std::size_t(it - b.begin());
}

// Loads the shipped sounds on the first call and returns the same bank afterwards, so calling it
// in a loop does not decode the files again. The check on errors still runs at each call.
const SoundBank& loadedBank() {
  static SoundBank bank;
  static const std::vector<std::string> errors = bank.load(soundDir());
  // The message is only evaluated when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  return bank;
}

TEST(SoundFiles, EveryFileDecodesToWhatTheIndexSays) {
  std::ifstream in(soundDir() / "sounds.json");
  const nlohmann::json index = nlohmann::json::parse(in);
  // Equal sizes, plus index.at below throwing on a missing stem, show that neither list has an
  // entry the other lacks, provided the stems are distinct.
  ASSERT_EQ(index.size(), soundFiles().size());
  for (const SoundFile& f : soundFiles()) {
    SCOPED_TRACE(std::string(f.stem));
    const nlohmann::json& entry = index.at(std::string(f.stem));
    const Sound& s = loadedBank().sound(f.id);
    EXPECT_EQ(s.id, f.id);
    // The bank holds one channel, so one frame in the index is one sample here.
    EXPECT_EQ(s.samples.size(), entry.at("frames").get<std::size_t>());
    EXPECT_EQ(s.loopable, entry.at("loop").get<bool>());
    EXPECT_EQ(s.loopable, f.loop);
    EXPECT_EQ(s.music, entry.at("kind") == "music");
    EXPECT_EQ(s.music, f.music);
    float peak = 0;
    for (float v : s.samples) peak = std::max(peak, std::fabs(v));
    // Audible, with headroom for a few at once.
    EXPECT_GE(peak, 0.1f);
    EXPECT_LE(peak, 0.8f);
  }
}

TEST(SoundFiles, FilesComeInAsWritten) {
  const DecodedAudio d = readVorbisFile(soundDir() / "door.ogg");
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.channels, 1);
  EXPECT_EQ(d.rate, kAudioSampleRate);
  // A one-shot begins and ends at silence (the encoder leaves a trace of noise).
  EXPECT_NEAR(d.samples.front(), 0.0f, 0.01f);
  EXPECT_NEAR(d.samples.back(), 0.0f, 0.01f);
}

// Half a second of a 440 Hz tone at 24 kHz in stereo, the channels alike or opposite.
TEST(SoundFiles, StereoIsMixedDownAndOtherRatesAreResampled) {
  const std::filesystem::path fixtures = std::filesystem::path(HD_SOURCE_DIR) / "tests/engine/platform/audio/fixtures";
  struct Case {
    const char* file;
    float minPeak, maxPeak;
  };
  // Averaging leaves alike channels at their level and cancels opposite ones to almost nothing. A
  // decoder that took just one channel would leave the tone in the second file and break its 0.05
  // limit.
  const Case cases[] = {{"stereo-24k-alike.ogg", 0.44f, 0.54f}, {"stereo-24k-opposite.ogg", 0.0f, 0.05f}};
  for (const Case& c : cases) {
    const DecodedAudio d = readVorbisFile(fixtures / c.file);
    ASSERT_EQ(d.error, "") << c.file;
    EXPECT_EQ(d.channels, 2) << c.file;
    // The channel count and rate describe the file as it was, not the samples, which are already
    // mixed down and resampled.
    EXPECT_EQ(d.rate, 24000) << c.file;
    // Half a second at 24 kHz is 12000 frames; as one channel at 48 kHz that becomes 24000
    // samples, give or take two at the ends.
    EXPECT_NEAR(double(d.samples.size()), 24000.0, 2.0) << c.file;
    float peak = 0;
    for (float v : d.samples) peak = std::max(peak, std::fabs(v));
    EXPECT_GE(peak, c.minPeak) << c.file;
    EXPECT_LE(peak, c.maxPeak) << c.file;
  }
}

TEST(SoundFiles, DamagedOrForeignBytesGiveNoSoundAndSayWhy) {
  const std::vector<std::uint8_t> good = bytesOf(soundDir() / "crowd.ogg");  // many pages long
  // The cuts and the overwrite below need this length. With 10001 bytes the overwrite covers
  // offsets 5000 to 7999 and ends well inside the file.
  ASSERT_GT(good.size(), 10000u);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* error;
  };
  const std::string wav = "RIFF\x24\x00\x00\x00WAVEfmt ";
  std::vector<std::uint8_t> scrambled = good;  // a stretch of the audio overwritten
  // The start and the tail stay as they were, so the stream still opens as Vorbis and only the
  // stretch between shows the damage.
  std::fill(scrambled.begin() + std::ptrdiff_t(good.size() / 2), scrambled.begin() + std::ptrdiff_t(good.size() / 2 + 3000),
            std::uint8_t(0xA5));
  // The first cut leaves only whole pages, so no page looks broken by itself; what is missing is
  // the last page, which carries the end-of-stream mark. The second cut normally stops partway
  // through a page, and both must give the same error.
  const Case cases[] = {
      {"cut at its last page", {good.begin(), good.begin() + std::ptrdiff_t(lastPage(good))}, "it is cut short"},
      {"cut inside a page", {good.begin(), good.begin() + std::ptrdiff_t(good.size() * 2 / 3)}, "it is cut short"},
      {"cut inside its headers", {good.begin(), good.begin() + 200}, "it is not an Ogg Vorbis file"},
      {"its headers only", {good.begin(), good.begin() + 60}, "it is not an Ogg Vorbis file"},
      {"overwritten in the middle", scrambled, "it is damaged"},
      {"a WAV file", {wav.begin(), wav.end()}, "it is not an Ogg Vorbis file"},
      {"empty", {}, "it is not an Ogg Vorbis file"},
  };
  for (const Case& c : cases) {
    const DecodedAudio d = decodeVorbis(c.bytes);
    EXPECT_EQ(d.error, c.error) << c.what;
    // Samples decoded before the fault was met are dropped too, so a caller does not get half a
    // sound.
    EXPECT_TRUE(d.samples.empty()) << c.what;
  }
}

TEST(SoundFiles, AFileThatCannotBeReadIsNamedAndStaysSilentWhileTheRestPlay) {
  const auto dir = std::filesystem::temp_directory_path() / "hd_sound_files_test";
  // A run that stopped early leaves its folder behind. copy_file throws when the target exists,
  // and an old birds.ogg would spoil the missing-file case.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  for (const SoundFile& f : soundFiles()) {
    const std::string name = std::string(f.stem) + ".ogg";
    if (f.id != SoundId::Door && f.id != SoundId::Birds) std::filesystem::copy_file(soundDir() / name, dir / name);
  }
  std::vector<std::uint8_t> junk(300, 0x55);
  write(dir / "door.ogg", junk);  // birds.ogg is missing altogether

  SoundBank bank;
  const std::vector<std::string> errors = bank.load(dir);
  // The indices below rely on the door being reported before the birds.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "Sound file " + (dir / "door.ogg").string() +
                           " cannot be played: it is not an Ogg Vorbis file; it stays silent");
  EXPECT_EQ(errors[1], "Sound file " + (dir / "birds.ogg").string() + " cannot be read: it is not there; it stays silent");
  EXPECT_TRUE(bank.sound(SoundId::Door).samples.empty());
  EXPECT_TRUE(bank.sound(SoundId::Birds).samples.empty());
  EXPECT_FALSE(bank.sound(SoundId::Crowd).samples.empty());
  EXPECT_FALSE(bank.sound(SoundId::Click).samples.empty());  // synthesised, untouched

  // The silent sound starts no voice; the game plays on.
  AudioMixer mixer;
  mixer.start(bank.forClip("door"), 1, false);
  mixer.start(bank.forClip("crowd"), 1, true);
  EXPECT_EQ(mixer.voiceCount(), 1u);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hd::test
