#pragma once
// One map (the world or a pack's): paints the countries of the levels already won, walks the
// character from the country just won to the next one with the camera following, then shows
// the discovered share and the play button.
#include "core/GameContext.h"
#include "core/Tour.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vx {

class GameObject;
class MapCamera;
class MapCanvas;
class MapCharacter;
class MapPart;
struct Levels;
struct MapData;

class MapController : public Component {
 public:
  /// Walk between two levels: 1-based part of the level just won and of the next one. The
  /// level controller sets both before the map scene is entered.
  static std::int32_t& CurrentCountry() { return GameContext::Current().map.CurrentCountry; }
  static std::int32_t& TargetCountry() { return GameContext::Current().map.TargetCountry; }

  static constexpr int TourLength = Tour::TotalLevels;
  static constexpr float WalkStartDelay = 1.0f;
  /// Flag pictures not cached yet made per frame (only the first visit of a process has
  /// many), about 2 ms each, a large one counting once more per PictureUnitPixels; at least one
  /// a frame. None are made during the walk, which must stay smooth; the ones the camera shows
  /// come first, so they are done before it starts.
  static constexpr float PicturesPerFrame = 4;
  static constexpr float PictureUnitPixels = 40000;

  /// The game context, handed over by the scene builder (the installed one when none was).
  GameContext* context = nullptr;
  GameContext& Context() const { return context ? *context : GameContext::Current(); }

  MapCamera* mapCamera = nullptr;
  /// Slot i is the part numbered i + 1; null for an empty slot.
  std::vector<MapPart*> mapParts;
  Color mapUnlockedColor{1.0f, 0.80f, 0.25f, 1};
  const Levels* levels = nullptr;
  MapCharacter* character = nullptr;
  MapCanvas* canvas = nullptr;
  /// Parent of the parts and the character (the world-space canvas).
  GameObject* world = nullptr;
  std::shared_ptr<const MapData> map;
  /// Filled by a flag pack's map; the world map otherwise.
  bool packMap = false;

  void Start() override;
  void Update() override;
  /// The play button: the next level.
  void Continue();
  /// The home screen's way in: the map to look at, the walker at the next level's country.
  static void OpenFromHome(GameContext& context);
  /// The map's way out: the home screen.
  void GoHome();

  /// A country this many walkers wide and tall shows around one standing in it.
  static constexpr float RoomyWidths = 3;
  static constexpr float RoomyHeights = 2;
  /// Farthest a walker steps out from a part's inner point to stand clear of it; a long chain
  /// of islands is not walked around.
  static constexpr float MaxClearance = 120;
  static constexpr float StandGap = 12;
  /// Finest flag pictures made, in pixels per map unit (a 1080 x 1920 screen).
  static constexpr float MaxDensity = 1.2f;
  /// Map units around the camera's views of a visit whose parts are made sharp too.
  static constexpr float SharpMargin = 200;

  /// The part numbered `number` (1-based), or null.
  MapPart* Part(int number) const;
  /// The part whose shape holds the world point `world`, or whose small-part marker lies
  /// within `markerReach` world units of it; the smallest such part, or null.
  MapPart* PartAt(Vec2 world, float markerReach) const;
  /// Where the walker stands at `part`: inside a roomy country, else beside it on the side
  /// facing `towards`, so the country it stands for stays in sight.
  Vec2 StandSpot(const MapPart& part, Vec2 towards) const;
  /// Output pixels per map unit as the camera draws the map, within [mask scale, MaxDensity]
  /// in steps of 0.05; the mask scale without a display.
  float DrawDensity() const;
  /// The map units the camera shows in this visit, from the walk's start to its end.
  Rect ViewedArea() const;
  /// Finished levels counted on this map (logged at start).
  int FinishedLevels() const;
  /// The discovered share shown when the walk ends.
  static int Percentage();
  /// The flags discovered on this map when the walk ends (the share's numerator).
  int DiscoveredCount() const;
  /// Parts still waiting for their flag picture.
  std::size_t PendingFills() const { return pending_.size(); }

 private:
  void PaintDiscovered();
  void CreateCharacter();
  void MoveChar();
  void OnWalkEnded(const std::string& nextName);
  std::vector<MapPart*> pending_;
};

}  // namespace vx
