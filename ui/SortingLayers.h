#pragma once
// Drawing order of the canvases that share a screen: pages, then the screen's own overlay
// (counters, navigation bar), then notices and dialogs, which dim everything under them.
namespace vx::SortingLayers {

inline constexpr int Page = 1;
inline constexpr int Overlay = 10;
inline constexpr int Notice = 30;
inline constexpr int Modal = 40;

}  // namespace vx::SortingLayers
