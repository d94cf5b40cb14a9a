#pragma once

namespace vx {

/// The tabs of the home screen's navigation bar.
enum class HomeScreen { Levels = 1, Skins = 2 };

}  // namespace vx
