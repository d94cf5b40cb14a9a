#include "home/HomeCanvas.h"

#include "core/GameManager.h"
#include "gameplay/GameController.h"
#include "levels/LevelService.h"
#include "platform/core/GameObject.h"
#include "rewards/DailyGiftModal.h"
#include "platform/log/Log.h"
#include "platform/storage/ResourceStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/ParticleAttractor.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "rewards/ScreenPoint.h"
#include "services/RemoteConfig.h"

namespace vx {

void HomeCanvas::Start() {
  UpdateView();
  UpdateBackground();
}

void HomeCanvas::UpdateView() { SetHintsLabel(GameManager::GameData().Hints); }

void HomeCanvas::SetCoinsLabel(long long amount) {
  if (_coinsLabel) _coinsLabel->text = FormatN0(amount);
}

void HomeCanvas::SetHintsLabel(long long amount) {
  if (hintsLabel) hintsLabel->text = FormatN0(amount);
}

void HomeCanvas::SpawnCoinParticles(int amount, std::function<void()> onAttracted, float delay) {
  const Vec2 at = _coinsIcon ? ScreenPoint::Of(_coinsIcon->gameObject()) : Vec2{0, 0};
  Spawn(_coinParticleSystem, _coinParticleAttractor, at, amount, std::move(onAttracted), delay);
}

void HomeCanvas::SpawnHintParticles(int amount, std::function<void()> onAttracted, float delay) {
  const Vec2 at = _hintsIcon ? ScreenPoint::Of(_hintsIcon->gameObject()) : Vec2{0, 0};
  Spawn(hintParticleSystem, particleAttractor, at, amount, std::move(onAttracted), delay);
}

void HomeCanvas::SpawnCoinParticlesReversed(Vec3 target, int amount, std::function<void()> onAttracted,
                                            float delay) {
  Canvas* c = GetComponent<Canvas>();
  const Camera* camera = c ? c->rootCanvas()->EffectiveCamera() : nullptr;
  const Vec2 at = RectTransformUtility::WorldToScreenPoint(camera, target);
  Spawn(_reverseCoinParticleSystem, _reverseCoinParticleAttractor, at, amount, std::move(onAttracted), delay);
}

void HomeCanvas::Spawn(ParticleSystem* system, ParticleAttractor* attractor, Vec2 screenTarget, int amount,
                       std::function<void()> onAttracted, float delay) {
  if (!system || !attractor) {
    Log::Warning("[HomeCanvas] Reward particles are not set up; nothing flies");
    return;
  }
  ScreenPoint::Place(attractor->gameObject(), screenTarget);
  // One caller at a time owns the landings: earlier listeners would count twice.
  attractor->onAttracted.Clear();
  if (onAttracted) attractor->onAttracted.Add(std::move(onAttracted));
  StartRoutine(Emit(system, amount, delay));
}

Routine HomeCanvas::Emit(ParticleSystem* system, int amount, float delay) {
  Handle<ParticleSystem> live(system);
  for (int i = 0; i < amount; ++i) {
    if (!live) co_return;
    live->Emit(1);
    co_await WaitSeconds(delay);
  }
}

void HomeCanvas::UpdateBackground() {
  if (!bgImage) return;
  const auto& pack = LevelService::Instance()->activeFlagPack();
  bgImage->SetSprite(pack && !pack->homeBgSprite.empty() ? pack->homeBgSprite : defaultBgSprite);
}

void HomeCanvas::BackgroundCrossFade(std::optional<std::string> newBackground) {
  if (!bgImage) return;
  const std::string next = newBackground.value_or(defaultBgSprite);
  GameObject* old = bgImage->gameObject();
  GameObject* copy = GameObject::Create(old->name() + "Fade", old->parent());
  copy->transform() = old->transform();
  copy->SetSiblingIndex(old->SiblingIndex() + 1);
  auto* image = copy->AddComponent<Image>(bgImage->sprite);
  image->color = bgImage->color;
  image->type = bgImage->type;
  image->preserveAspect = bgImage->preserveAspect;
  image->raycastTarget = false;
  bgImage->SetSprite(next);
  DOFade(image, 0, CrossFadeDuration).OnComplete([copy] { GameObject::Destroy(copy); });
}

GameObject* HomeCanvas::TryShowDailyGift() {
  GameObject* modal = nullptr;
  if (!_triedGift() && GameController::CanShowDailyHint() && GameManager::GameData().IsDailyGiftReady() &&
      RemoteConfig::DailyHint()) {
    ResourceStore& store = ResourceStore::Instance();
    if (!store.HasTemplate(DailyGiftTemplate)) {
      Log::Warning("[HomeCanvas] No \"DailyGiftModal\" template; the daily gift is not offered");
    } else {
      modal = store.Instantiate(DailyGiftTemplate, modalParent ? modalParent : gameObject());
      if (auto* gift = modal ? modal->GetComponent<DailyGiftModal>() : nullptr) {
        Handle<HomeCanvas> self(this);
        gift->OnClaim = [self] {
          if (self) self->UpdateView();
        };
        gift->OnHintCredited = gift->OnClaim;
        gift->SpawnHintParticles = [self](int count, std::function<void()> landed) {
          if (self) self->SpawnHintParticles(count, std::move(landed), DailyGiftModal::HintInterval);
        };
      }
    }
  }
  _triedGift() = true;
  return modal;
}

}  // namespace vx
