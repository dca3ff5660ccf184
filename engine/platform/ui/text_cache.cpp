/*
 * Measures text and packs rendered pieces into a single-channel atlas, row by row on shelves. A
 * request for a texture looks up its key, and on a miss renders the text, finds a place, uploads
 * it and remembers the corners. `open` must succeed first with a GL context current, and
 * `endFrame` must run each frame, since the frame number tells text still on screen from old text.
 * Restarting the atlas forgets every entry at once.
 */
#include "engine/platform/ui/text_cache.hpp"

#include <algorithm>
#include <vector>

#include <SDL_ttf.h>

namespace hd::platform {

namespace {

constexpr int kFirstSide = 1024;
constexpr int kLargestSide = 4096;
constexpr int kWhite = 4;    // the white patch's side, in the atlas's top-left corner
constexpr int kPadding = 2;  // between pieces, so filtering never reaches a neighbour

// Fonts and cache keys both go through this, so a request for 2 pixels measures and draws at 4.
int clampSize(int px) { return std::clamp(px, 4, 400); }

}  // namespace

// The GL context must still be current here, and the fonts have to be closed before SDL_ttf shuts
// down.
TextCache::~TextCache() {
  if (atlas_) glDeleteTextures(1, &atlas_);
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  if (ttfStarted_) TTF_Quit();
}

std::string TextCache::open(const std::filesystem::path& fontDir) {
  regular_ = (fontDir / "DejaVuSans.ttf").string();
  bold_ = (fontDir / "DejaVuSans-Bold.ttf").string();
  if (!ttfStarted_) {
    if (TTF_Init() != 0) return std::string("the font renderer did not start: ") + TTF_GetError();
    ttfStarted_ = true;
  }
  for (const std::string& file : {regular_, bold_})
    if (!std::filesystem::is_regular_file(file)) return "the font " + file + " is missing";
  // Opening one size shows whether the regular file really is a font, which its existence does
  // not.
  if (!font(16, false, false)) return "the font " + regular_ + " cannot be read: " + TTF_GetError();
  // These callbacks hold `this`; the class cannot be copied, so they keep pointing at the right
  // cache.
  measurer_.width = [this](const std::string& t, int px, bool b, bool i) { return width(t, px, b, i); };
  measurer_.metrics = [this](int px, bool b) { return metrics(px, b); };
  startAtlas(kFirstSide);
  return {};
}

void TextCache::startAtlas(int side) {
  // Queued quads still refer to the old places in the atlas, so they must be drawn before anything
  // moves.
  if (beforeChange) beforeChange();
  entries_.clear();
  // At an unchanged side the texture and its white patch are kept, and only the bookkeeping starts
  // over.
  if (side != side_) {
    if (atlas_) glDeleteTextures(1, &atlas_);
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    std::vector<std::uint8_t> clear(std::size_t(side) * std::size_t(side), 0);
    // Rows are one byte a pixel; GL's default alignment of 4 would expect padding after widths
    // that are not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE, clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const std::vector<std::uint8_t> white(kWhite * kWhite, 255);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWhite, kWhite, GL_RED, GL_UNSIGNED_BYTE, white.data());
    side_ = side;
  }
  shelfX_ = kWhite + kPadding;
  shelfY_ = 0;
  shelfHeight_ = kWhite;
}

// The middle of the patch is two texels from its edges, so linear filtering reads only white.
glm::vec2 TextCache::whiteUv() const { return glm::vec2(kWhite * 0.5f / float(std::max(side_, 1))); }

// In a 1024 atlas a piece 40 wide at x = 1000 does not fit (1042 > 1024), so it opens a new shelf
// below the tallest piece of this one. A failed call may already have moved to the new shelf.
bool TextCache::place(int w, int h, int& x, int& y) {
  if (w + kPadding > side_ || h + kPadding > side_) return false;
  if (shelfX_ + w + kPadding > side_) {  // the next shelf down
    shelfY_ += shelfHeight_ + kPadding;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + kPadding > side_) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + kPadding;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

TTF_Font* TextCache::font(int pixelSize, bool bold, bool italic) {
  const int px = clampSize(pixelSize);
  // The style takes the values 0 to 3 below the size, so 16 bold italic is 67 and no two fonts
  // share a key.
  const int key = px * 4 + (bold ? 1 : 0) + (italic ? 2 : 0);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont((bold ? bold_ : regular_).c_str(), px);
  if (!f) return nullptr;
  if (italic) TTF_SetFontStyle(f, TTF_STYLE_ITALIC);
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  fonts_[key] = f;
  return f;
}

// Returns 0 when the font cannot be opened or the text measured, so callers must not divide by it
// unchecked.
float TextCache::width(const std::string& text, int pixelSize, bool bold, bool italic) {
  TTF_Font* f = font(pixelSize, bold, italic);
  int w = 0, h = 0;
  if (!f || text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
  return float(w);
}

FontMetrics TextCache::metrics(int pixelSize, bool bold) {
  TTF_Font* f = font(pixelSize, bold, false);
  if (!f) return {float(pixelSize), float(pixelSize) * 1.2f};
  return {float(TTF_FontAscent(f)), float(TTF_FontLineSkip(f))};
}

const TextTexture* TextCache::texture(const std::string& text, int pixelSize, bool bold, bool italic) {
  if (text.empty() || !atlas_) return nullptr;
  std::string key = std::to_string(clampSize(pixelSize)) + (bold ? "b" : "-") + (italic ? "i" : "-") + text;
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return &it->second.texture;
  }
  TTF_Font* f = font(pixelSize, bold, italic);
  if (!f) return nullptr;
  // Rendered in white, so the alpha channel alone carries the glyph shapes; ARGB8888 puts it in
  // the top byte of each pixel value.
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return nullptr;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return nullptr;
  const int w = std::min(surface->w, kLargestSide - kPadding), h = std::min(surface->h, kLargestSide - kPadding);
  std::vector<std::uint8_t> coverage(std::size_t(w) * std::size_t(h));
  SDL_LockSurface(surface);
  for (int y = 0; y < h; ++y) {
    // Rows are stepped by the surface's pitch, which can be larger than the width times 4.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                             std::size_t(y) * std::size_t(surface->pitch));
    for (int x = 0; x < w; ++x) coverage[std::size_t(y) * std::size_t(w) + std::size_t(x)] = std::uint8_t(row[x] >> 24);
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);

  int x = 0, y = 0;
  if (!place(w, h, x, y)) {
    // Full: start over, larger while most of it is text still on screen.
    std::size_t usedNow = 0;
    for (const auto& [k, e] : entries_)
      if (e.lastUsed == frame_) usedNow += std::size_t(e.texture.width) * std::size_t(e.texture.height);
    // A 1024 atlas has 1048576 texels, so it doubles only when this frame's pieces cover more than
    // 524288; otherwise old text filled it and clearing is enough.
    const bool grow = side_ < kLargestSide && usedNow * 2 > std::size_t(side_) * std::size_t(side_);
    startAtlas(grow ? side_ * 2 : side_);
    bool placed = place(w, h, x, y);
    // A piece too large even for the fresh atlas, such as one 3000 wide in 1024, goes straight to
    // the largest side.
    if (!placed && side_ < kLargestSide) {
      startAtlas(kLargestSide);
      placed = place(w, h, x, y);
    }
    if (!placed) return nullptr;
  }
  if (beforeChange) beforeChange();
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
  Entry e;
  e.texture.width = w;
  e.texture.height = h;
  // Half a texel in from the edges: a piece drawn turned or scaled never samples its neighbours.
  const float s = float(side_);
  e.texture.uv0 = glm::vec2((float(x) + 0.5f) / s, (float(y) + 0.5f) / s);
  e.texture.uv1 = glm::vec2((float(x + w) - 0.5f) / s, (float(y + h) - 0.5f) / s);
  e.lastUsed = frame_;
  // Adding entries leaves this pointer valid; restarting the atlas on a later call destroys what
  // it points to.
  return &entries_.emplace(std::move(key), e).first->second.texture;
}

}  // namespace hd::platform
