/*
 * Decodes Ogg Vorbis held in memory by giving vorbisfile callbacks that read, seek and tell within
 * a byte span. readVorbisFile() loads the file and calls decodeVorbis(), which opens the stream,
 * averages the channels block by block, checks that the stream is whole and resamples. Failures
 * travel as text in the result, not as exceptions thrown here, and come with no samples.
 */
#include "engine/platform/audio/vorbis_decoder.hpp"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/platform/audio/sound.hpp"

namespace hd {

namespace {

// Borrows the caller's bytes, which must outlive the decoding; `at` stays between 0 and the size.
struct Reader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

// Follows fread: it returns the number of items, not bytes, and 0 at the end.
std::size_t readBytes(void* into, std::size_t size, std::size_t count, void* source) {
  auto* r = static_cast<Reader*>(source);
  const std::size_t n = std::min(size * count, r->bytes.size() - r->at);
  if (n == 0) return 0;  // an empty file has no data pointer to copy from
  std::memcpy(into, r->bytes.data() + r->at, n);
  r->at += n;
  return size ? n / size : 0;
}

int seekBytes(void* source, ogg_int64_t offset, int whence) {
  auto* r = static_cast<Reader*>(source);
  const auto size = ogg_int64_t(r->bytes.size());
  ogg_int64_t to = offset;
  if (whence == SEEK_CUR) to += ogg_int64_t(r->at);
  if (whence == SEEK_END) to += size;
  // The exact end is a valid position, since vorbisfile seeks there to learn the stream's length.
  if (to < 0 || to > size) return -1;
  r->at = std::size_t(to);
  return 0;
}

long tellBytes(void* source) { return long(static_cast<Reader*>(source)->at); }

// The last page of a whole stream carries the end-of-stream flag; a file cut at a page
// boundary would otherwise read as a shorter sound.
bool endsWithLastPage(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kCapture[] = {'O', 'g', 'g', 'S'};
  auto it = std::find_end(bytes.begin(), bytes.end(), std::begin(kCapture), std::end(kCapture));
  // An Ogg page header is at least 27 bytes; the flags are in byte 5, and 0x04 marks the end of
  // the stream.
  if (it == bytes.end() || bytes.end() - it < 27) return false;
  const std::uint8_t headerType = *(it + 5);
  return (headerType & 0x04) != 0;
}

// Linear interpolation: the files are written at the mixer's rate, so this is the rare case.
std::vector<float> resample(const std::vector<float>& in, int fromRate) {
  if (fromRate == kAudioSampleRate || in.empty()) return in;
  // Input samples per output sample: from 44100 Hz it is 0.91875, so 44100 samples become 48000.
  const double step = double(fromRate) / kAudioSampleRate;
  const auto count = std::size_t(double(in.size()) / step);
  std::vector<float> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double x = double(i) * step;
    const auto k = std::size_t(x);
    // The last input sample has no neighbour after it, so it is held.
    const float a = in[k], b = k + 1 < in.size() ? in[k + 1] : in[k];
    out[i] = a + float(x - double(k)) * (b - a);
  }
  return out;
}

DecodedAudio failed(std::string why) {
  DecodedAudio d;
  d.error = std::move(why);
  return d;
}

}  // namespace

DecodedAudio decodeVorbis(std::span<const std::uint8_t> bytes) {
  Reader reader{bytes};
  OggVorbis_File file;
  // The close callback is null because the bytes belong to the caller.
  const ov_callbacks callbacks{&readBytes, &seekBytes, nullptr, &tellBytes};
  if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) return failed("it is not an Ogg Vorbis file");
  DecodedAudio out;
  const vorbis_info* info = ov_info(&file, -1);
  out.channels = info ? info->channels : 0;
  out.rate = info ? int(info->rate) : 0;
  std::vector<float> mono;
  // Reserving only saves reallocations; the loop below decides the true length.
  if (const ogg_int64_t total = ov_pcm_total(&file, -1); total > 0) mono.reserve(std::size_t(total));
  bool damaged = out.channels <= 0 || out.rate <= 0;
  while (!damaged) {
    float** pcm = nullptr;
    int section = 0;
    const long frames = ov_read_float(&file, &pcm, 4096, &section);
    if (frames == 0) break;
    // Negative means a gap or corrupt data. Playback could go on after it, but here the whole file
    // is refused.
    if (frames < 0) {
      damaged = true;
      break;
    }
    for (long i = 0; i < frames; ++i) {
      float sum = 0;
      for (int c = 0; c < out.channels; ++c) sum += pcm[c][i];
      // The average keeps the level: 0.5 and 0.3 give 0.4. The clamp is needed because lossy
      // decoding can overshoot full scale.
      mono.push_back(std::clamp(sum / float(out.channels), -1.0f, 1.0f));
    }
  }
  // Cleared before either failure return, so the decoder's memory is freed on every path after a
  // successful open.
  ov_clear(&file);
  if (damaged) return failed("it is damaged");
  if (!endsWithLastPage(bytes)) return failed("it is cut short");
  out.samples = resample(mono, out.rate);
  return out;
}

DecodedAudio readVorbisFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return failed("Sound file " + path.string() + " cannot be read: it is not there");
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  DecodedAudio d = decodeVorbis(bytes);
  // Puts the path in front of the reason, as decodeVorbis() knows only bytes.
  if (!d.error.empty()) d.error = "Sound file " + path.string() + " cannot be played: " + d.error;
  return d;
}

}  // namespace hd
