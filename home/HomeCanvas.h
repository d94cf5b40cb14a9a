#pragma once
// The hub screen between levels: coin and hint counters, the background (the active flag
// pack's picture, else the default), the emitters that fly rewards into the counters, the
// navigation bar, and the once-per-run daily gift offer.
#include "core/GameContext.h"
#include "platform/core/Math.h"
#include "ui/CanvasController.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

class GameObject;
class HomeNavbar;
class Image;
class ParticleAttractor;
class ParticleSystem;
class Text;

class HomeCanvas : public CanvasController {
 public:
  static constexpr std::string_view DailyGiftTemplate = "DailyGiftModal";
  static constexpr float CrossFadeDuration = 2.5f;

  // ---- Set by the scene builder ----
  HomeNavbar* navbar = nullptr;
  Text* _coinsLabel = nullptr;
  Image* _coinsIcon = nullptr;
  Text* hintsLabel = nullptr;
  Image* _hintsIcon = nullptr;
  ParticleSystem* hintParticleSystem = nullptr;
  ParticleAttractor* particleAttractor = nullptr;
  ParticleSystem* _coinParticleSystem = nullptr;
  ParticleAttractor* _coinParticleAttractor = nullptr;
  ParticleSystem* _reverseCoinParticleSystem = nullptr;
  ParticleAttractor* _reverseCoinParticleAttractor = nullptr;
  Image* bgImage = nullptr;
  std::string defaultBgSprite = "UI/Background_Gradient";
  /// Where modals made by this screen go (the daily gift); the screen's own object when unset.
  GameObject* modalParent = nullptr;

  /// Whether the daily gift was offered in this run of the app; never reset.
  static bool& _triedGift() { return GameContext::Current().triedDailyGift; }

  HomeNavbar* Navbar() const { return navbar; }

  void Start() override;

  /// Writes GameData.Hints into the hint counter.
  void UpdateView();
  void SetCoinsLabel(long long amount);
  void SetHintsLabel(long long amount);

  /// Coins fly into the coin counter: `amount` particles, `delay` seconds apart; `onAttracted`
  /// runs on every landing (the caller ticks the counter).
  void SpawnCoinParticles(int amount, std::function<void()> onAttracted, float delay);
  void SpawnHintParticles(int amount, std::function<void()> onAttracted, float delay);
  /// Coins fly out of the counter to the world position `target`.
  void SpawnCoinParticlesReversed(Vec3 target, int amount, std::function<void()> onAttracted, float delay);

  /// The active flag pack's home picture, or the default one.
  void UpdateBackground();
  /// Fades from the current picture to `newBackground` (nothing = the default) over 2.5 s.
  void BackgroundCrossFade(std::optional<std::string> newBackground);
  /// Offers the daily gift at most once per run, its hints flying into the counter; the modal
  /// made, or null.
  GameObject* TryShowDailyGift();

 private:
  void Spawn(ParticleSystem* system, ParticleAttractor* attractor, Vec2 screenTarget, int amount,
             std::function<void()> onAttracted, float delay);
  Routine Emit(ParticleSystem* system, int amount, float delay);
};

}  // namespace vx
