#pragma once
// Reads Ogg Vorbis into a sound: every channel mixed down to mono and resampled to the
// mixer's rate. A file that is not Ogg Vorbis, is damaged, or was cut short (its stream
// lacks its last page) gives no samples and a message saying which.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace hd {

struct DecodedAudio {
  std::vector<float> samples;  // mono at kAudioSampleRate, -1..1
  int channels = 0;            // as the file has them
  int rate = 0;                // as the file has it
  std::string error;           // empty when it decoded
};

DecodedAudio decodeVorbis(std::span<const std::uint8_t> bytes);
// The message names the file.
DecodedAudio readVorbisFile(const std::filesystem::path& path);

}  // namespace hd
