#pragma once
// The table of screens the gallery shows. A state names its screen first ("Skins",
// "DailyGift_Picked", ...), may lay remote values or settings over the shipped ones, and plays
// the real scenes up to the moment worth seeing. A new screen is one entry here.
#include "tools/gallery_app/GallerySession.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace vx {

struct GalleryState {
  std::string name;
  /// Runs after the program started with a fresh data folder (scene 0 loaded, nothing played);
  /// false when the state could not be reached.
  std::function<bool(GallerySession&)> drive;
  nlohmann::json remote = nlohmann::json::object();
  nlohmann::json settings = nlohmann::json::object();
  bool offline = false;
  std::string lang = "en";
};

/// Every state, in the order of the contact sheets.
const std::vector<GalleryState>& GalleryStates();
const GalleryState* FindGalleryState(const std::string& name);

}  // namespace vx
