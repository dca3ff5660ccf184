#pragma once
// Easing curves of the tween kit: map a tween's progress (0..1) to the share of the way the
// value has gone. Tweens that name no curve use kDefaultEase.
namespace hd {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine };

// Quick at first, settling gently at the end: a bar or a counter moves at once and lands softly.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// `t` is clamped to 0..1; every curve gives exactly 0 at 0 and 1 at 1.
float applyEase(Ease ease, float t);

}  // namespace hd
