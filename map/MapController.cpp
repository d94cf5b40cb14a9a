#include "map/MapController.h"

#include "core/GameManager.h"
#include "core/GameScene.h"
#include "core/SceneMaster.h"
#include "levels/FlagPack.h"
#include "levels/LevelData.h"
#include "levels/LevelService.h"
#include "levels/Levels.h"
#include "map/MapCamera.h"
#include "map/MapCanvas.h"
#include "map/MapCharacter.h"
#include "map/MapData.h"
#include "map/MapPart.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/storage/ResourceStore.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "services/AudioManager.h"
#include "skins/SkinData.h"

#include <algorithm>
#include <charconv>

namespace vx {
namespace {

constexpr std::size_t LevelPrefixLength = 6;  // "Level_"

int CountryNumber(const std::string& levelName) {
  if (levelName.size() <= LevelPrefixLength) return -1;
  int n = -1;
  const char* begin = levelName.data() + LevelPrefixLength;
  std::from_chars(begin, levelName.data() + levelName.size(), n);
  return n;
}

}  // namespace

MapPart* MapController::Part(int number) const {
  if (number < 1 || number > static_cast<int>(mapParts.size())) return nullptr;
  return mapParts[static_cast<std::size_t>(number - 1)];
}

int MapController::FinishedLevels() const {
  if (packMap) {
    const int count = levels ? static_cast<int>(levels->list.size()) : 0;
    return std::min(count, static_cast<int>(CurrentCountry));
  }
  return (GameManager::GameData().CurrentLevel() - 1) % TourLength;
}

int MapController::Percentage() {
  LevelService* service = LevelService::Instance();
  if (service->activeFlagPack) {
    const float count = static_cast<float>(service->activeFlagPack->levels.list.size());
    if (count <= 0) return 0;
    return static_cast<int>(static_cast<float>(service->packLevel - 1) / count * 100.0f);
  }
  const int finished = (GameManager::GameData().CurrentLevel() - 1) % TourLength;
  return static_cast<int>(static_cast<float>(finished) / static_cast<float>(TourLength) * 100.0f);
}

void MapController::Start() {
  Log::Info("Current: {} Next: {}", CurrentCountry, TargetCountry);
  // The map is shown again after every level: its background, the largest picture of the game,
  // is held between visits (one map's at a time) so the scene does not decode it each time.
  static std::shared_ptr<Sprite> heldBackground;
  if (map && !map->background.empty()) heldBackground = Sprite::Load(map->background);
  levels = LevelService::Instance()->GetLevelList();
  PaintDiscovered();
  CreateCharacter();
  if (mapCamera) mapCamera->SetTarget(character ? character->gameObject() : nullptr);
  Invoke("MoveChar", WalkStartDelay, [this] { MoveChar(); });
}

void MapController::PaintDiscovered() {
  if (!levels) return;
  const int finished = FinishedLevels();
  Log::Info("[Map] finished levels: {}", finished);
  for (int k = 0; k < finished && k < static_cast<int>(levels->list.size()); ++k) {
    MapPart* part = packMap ? Part(k + 1) : Part(CountryNumber(levels->list[static_cast<std::size_t>(k)]));
    if (!part) continue;
    part->fillLevel = levels->AssetName(k);
    part->FillWithFlag();
    if (part->IsPending()) pending_.push_back(part);
  }
}

void MapController::CreateCharacter() {
  const int skinIndex = GameManager::GameData().SelectedSkin;
  auto skin = ResourceStore::Instance().Load<SkinData>(SkinData::AssetName(skinIndex + 1));
  if (!skin) Log::Warning("[Map] no skin {}, the map has no character", skinIndex);
  // Footprints go under the character, above the countries.
  GameObject* trail = GameObject::Create("Trail", world);
  trail->transform().sizeDelta = {0, 0};
  GameObject* obj = GameObject::Create("Character", world);
  obj->transform().sizeDelta = {0, 0};
  // The character is drawn twice the size of its frames, as on the other screens' scale.
  obj->transform().localScale = {2, 2, 2};
  if (skin && !skin->gamePrefab.shadow.empty()) {
    GameObject* shadow = GameObject::Create("Shadow", obj);
    shadow->transform().sizeDelta = {64, 20};
    auto* image = shadow->AddComponent<Image>();
    image->SetSprite(skin->gamePrefab.shadow);
    image->raycastTarget = false;
  }
  GameObject* bodyObj = GameObject::Create("Body", obj);
  auto* body = bodyObj->AddComponent<Image>();
  body->raycastTarget = false;
  character = obj->AddComponent<MapCharacter>();
  character->skin = skin;
  character->body = body;
  character->trail = trail;
  if (MapPart* start = Part(CurrentCountry)) {
    const MapPart* next = Part(TargetCountry);
    obj->transform().anchoredPosition = StandSpot(*start, next ? next->standPosition : start->standPosition);
  }
}

Vec2 MapController::StandSpot(const MapPart& part, Vec2 towards) const {
  const Vec2 inner = part.standPosition;
  const Rect box = part.Box();
  const Vec2 walker = character ? character->Extent() : MapCharacter::DefaultExtent;
  if (box.width >= RoomyWidths * walker.x && box.height >= RoomyHeights * walker.y) return inner;
  const bool left = towards.x < inner.x;
  const float edge = left ? inner.x - box.x : box.x + box.width - inner.x;
  const float step = std::clamp(edge, 0.0f, MaxClearance) + walker.x / 2 + StandGap;
  // Level with the country: the figure's middle at the inner point's height.
  return {inner.x + (left ? -step : step), inner.y - walker.y / 2};
}

void MapController::MoveChar() {
  MapPart* targetPart = Part(TargetCountry);
  LevelService* service = LevelService::Instance();
  const int level = service->activeFlagPack ? service->packLevel : GameManager::GameData().CurrentLevel();
  std::shared_ptr<LevelData> next;
  if (levels) next = LevelService::GetLevel(*levels, (level - 1) % TourLength);
  if (!next) return;  // sent home
  const std::string nextName = next->Name;
  if (!targetPart || !character) {
    Log::Warning("[Map] no part {} to walk to", TargetCountry);
    OnWalkEnded(nextName);
    return;
  }
  character->Move(StandSpot(*targetPart, character->Position())).OnComplete([this, nextName] { OnWalkEnded(nextName); });
  targetPart->Highlight(mapUnlockedColor);
  if (mapCamera) mapCamera->SetOffset(true);
}

void MapController::OnWalkEnded(const std::string& nextName) {
  if (canvas) {
    canvas->ShowPercentage(Percentage());
    canvas->SetLevelLabel(nextName);
    canvas->ShowButton();
  }
  AudioManager::Instance()->PlayAudio(AudioManager::Sound::MapUnlock);
  AudioManager::Instance()->Vibrate(VibrationType::Medium);
  if (mapCamera) mapCamera->SetOffset(false);
}

void MapController::Update() {
  if (pending_.empty() || (character && character->running)) return;
  // A fixed number per frame, not a time budget: the same frames on every machine and build.
  const std::size_t done = std::min(pending_.size(), PicturesPerFrame);
  for (std::size_t i = 0; i < done; ++i) pending_[i]->PaintPending();
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(done));
}

void MapController::Continue() {
  AudioManager::Instance()->PlayButton();
  SceneMaster::EnterScene(GameScene::Main);
}

}  // namespace vx
