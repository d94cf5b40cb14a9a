#pragma once
// One skin: the character worn on the world map and shown on the skins screen. Loaded from
// "Skins/Skin_<n>.json", where n is the skin's index + 1.
#include "platform/core/Math.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct RectTransform;

struct SkinAnimation {
  std::vector<std::string> frames;  ///< image asset names, played in order
  float fps = 8;
  bool loop = true;
  Vec2 size;   ///< frame size in pixels
  Vec2 pivot;  ///< the point between the feet, pixels from the top-left
  float pixelsPerUnit = 1;

  /// Sizes `t` to a frame and puts its pivot between the feet, so that the object's position is
  /// where the character stands.
  void Place(RectTransform& t) const;
  /// The frame on show `seconds` after the start: looping, or held on the last frame. Needs frames.
  int FrameAt(float seconds) const;
};

/// The map character of a skin.
struct MapCharacterData {
  std::string facing = "right";  ///< the side view looks this way; mirror to walk the other way
  std::string shadow;
  std::string defaultAnimation = "Idle";
  std::string runningAnimation = "Running";
  std::map<std::string, SkinAnimation> animations;

  const SkinAnimation* Find(std::string_view name) const;
};

struct SkinData {
  int number = 0;  ///< asset number (index + 1)
  std::string title;
  std::string icon;
  MapCharacterData gamePrefab;
  std::string storeAnimation = "StoreIdle_1";
  Vec3 storeRotation{0, 180, 0};
  std::string storePose;

  /// Name of the asset of skin number `number`: "Skins/Skin_<number>".
  static std::string AssetName(int number);
  /// Null and one log line when missing or malformed.
  static std::shared_ptr<SkinData> Load(std::string_view name);
  /// Reads the asset `name` from its text, as Load does once it has read the file.
  static std::shared_ptr<SkinData> Parse(std::string_view name, std::string_view text);
  static std::shared_ptr<SkinData> LoadResource(std::string_view name) { return Load(name); }
};

}  // namespace vx
