#include "map/MapController.h"

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "core/SceneMaster.h"
#include "levels/FlagCatalogue.h"
#include "levels/FlagPack.h"
#include "levels/LevelData.h"
#include "levels/LevelService.h"
#include "levels/Levels.h"
#include "map/MapCamera.h"
#include "map/MapCanvas.h"
#include "map/MapCharacter.h"
#include "map/MapData.h"
#include "map/MapPart.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/storage/ResourceStore.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "services/AudioManager.h"
#include "skins/SkinData.h"

#include <algorithm>
#include <charconv>
#include <cmath>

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

namespace {

/// Even-odd over every ring: holes count out.
bool InsidePolygons(const std::vector<std::vector<std::vector<Vec2>>>& polygons, Vec2 p) {
  bool inside = false;
  for (const auto& polygon : polygons) {
    for (const auto& ring : polygon) {
      for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Vec2 a = ring[i], b = ring[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
      }
    }
  }
  return inside;
}

}  // namespace

MapPart* MapController::PartAt(Vec2 world, float markerReach) const {
  MapPart* best = nullptr;
  float bestArea = 0;
  const float w = map ? map->width : 0, h = map ? map->height : 0;
  const Vec2 plane{world.x + w / 2, h / 2 - world.y};
  for (MapPart* part : mapParts) {
    if (!part || !part->data) continue;
    const MapPartData& d = *part->data;
    const bool nearMarker = d.small && (plane - d.position).Length() <= markerReach;
    const bool inBox = plane.x >= d.boundsMin.x && plane.x <= d.boundsMax.x && plane.y >= d.boundsMin.y &&
                       plane.y <= d.boundsMax.y;
    if (!nearMarker && !(inBox && InsidePolygons(d.polygons, plane))) continue;
    const float area = (d.boundsMax.x - d.boundsMin.x) * (d.boundsMax.y - d.boundsMin.y);
    if (!best || area < bestArea) {
      best = part;
      bestArea = area;
    }
  }
  return best;
}

int MapController::FinishedLevels() const {
  if (packMap) {
    const int count = levels ? static_cast<int>(levels->list.size()) : 0;
    // Looking from home, the walker stands at the level to play, which is not finished yet.
    const int finished = Context().map.CurrentCountry - (Context().map.browse ? 1 : 0);
    return std::clamp(finished, 0, count);
  }
  return (GameManager::GameData().CurrentLevel() - 1) % TourLength;
}

int MapController::DiscoveredCount() const {
  LevelService* service = LevelService::Instance();
  if (packMap) return service->activeFlagPack() ? std::max(0, service->packLevel() - 1) : FinishedLevels();
  return (GameManager::GameData().CurrentLevel() - 1) % TourLength;
}

int MapController::Percentage() {
  LevelService* service = LevelService::Instance();
  if (service->activeFlagPack()) {
    const float count = static_cast<float>(service->activeFlagPack()->levels.list.size());
    if (count <= 0) return 0;
    return static_cast<int>(static_cast<float>(service->packLevel() - 1) / count * 100.0f);
  }
  const int finished = (GameManager::GameData().CurrentLevel() - 1) % TourLength;
  return static_cast<int>(static_cast<float>(finished) / static_cast<float>(TourLength) * 100.0f);
}

void MapController::Start() {
  Log::Info("Current: {} Next: {}", Context().map.CurrentCountry, Context().map.TargetCountry);
  // The map is shown again after every level: its background, the largest picture of the game,
  // is held between visits (one map's at a time) so the scene does not decode it each time.
  struct HeldBackground {
    std::shared_ptr<Sprite> sprite;
  };
  if (map && !map->background.empty()) {
    Context().slots.Get<HeldBackground>().sprite = Sprite::Load(map->background);
  }
  levels = LevelService::Instance()->GetLevelList();
  // The walker first: the flags are made sharp where the camera will look.
  CreateCharacter();
  PaintDiscovered();
  if (mapCamera) mapCamera->SetTarget(character ? character->gameObject() : nullptr);
  if (Context().map.browse) {
    MoveChar();  // nothing to walk: the ribbon and the play button come at once
    return;
  }
  Invoke("MoveChar", WalkStartDelay, [this] { MoveChar(); });
}

void MapController::OpenFromHome(GameContext& context) {
  LevelService* service = LevelService::Instance();
  int country = 0;
  if (service->activeFlagPack()) {
    country = service->packLevel();
  } else if (const Levels* list = service->GetLevelList()) {
    const int level = GameManager::GameData().CurrentLevel();
    if (auto next = LevelService::GetLevel(*list, (level - 1) % TourLength)) country = next->Number();
  }
  if (country <= 0) return;  // the lookup has sent the player home
  context.map.CurrentCountry = country;
  context.map.TargetCountry = country;
  context.map.browse = true;
  SceneMaster::EnterScene(GameScene::Map);
}

void MapController::GoHome() {
  AudioManager::Instance()->PlayBackButton();
  Context().map.browse = false;
  SceneMaster::EnterScene(GameScene::Home);
}

void MapController::PaintDiscovered() {
  if (!levels) return;
  const int finished = FinishedLevels();
  Log::Info("[Map] finished levels: {}", finished);
  const float sharp = DrawDensity();
  const Rect viewed = ViewedArea();
  for (int k = 0; k < finished && k < static_cast<int>(levels->list.size()); ++k) {
    MapPart* part = packMap ? Part(k + 1) : Part(CountryNumber(levels->list[static_cast<std::size_t>(k)]));
    if (!part) continue;
    part->fillLevel = levels->AssetName(k);
    const Rect box = part->Box();
    const bool seen = box.x < viewed.x + viewed.width && viewed.x < box.x + box.width &&
                      box.y < viewed.y + viewed.height && viewed.y < box.y + box.height;
    part->density = seen ? sharp : 0;
    part->FillWithFlag();
    if (part->IsPending()) pending_.push_back(part);
  }
  std::stable_partition(pending_.begin(), pending_.end(), [](const MapPart* p) { return p->density > 0; });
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
  if (MapPart* start = Part(Context().map.CurrentCountry)) {
    const MapPart* next = Part(Context().map.TargetCountry);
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

float MapController::DrawDensity() const {
  const float base = map && map->maskScale > 0 ? map->maskScale : 1;
  Renderer* renderer = Display::renderer();
  const Camera* camera = mapCamera ? mapCamera->camera : nullptr;
  if (!renderer || !camera || camera->orthographicSize <= 0) return base;
  // The camera spreads 2 x orthographicSize map units over the canvas height.
  const Vec2 reference = Engine::Current().referenceSize();
  const float density = renderer->letterbox(reference).scale * reference.y / (2 * camera->orthographicSize);
  return std::clamp(std::round(density * 20) / 20, base, MaxDensity);
}

Rect MapController::ViewedArea() const {
  const Camera* camera = mapCamera ? mapCamera->camera : nullptr;
  const float halfHeight = camera ? camera->orthographicSize : 960;
  float aspect = 1080.0f / 1920.0f;
  if (Renderer* renderer = Display::renderer()) {
    int w = 0, h = 0;
    renderer->OutputSize(w, h);
    if (h > 0) aspect = std::max(aspect, static_cast<float>(w) / static_cast<float>(h));
  }
  Vec2 from = character ? character->Position() : Vec2{};
  Vec2 to = from;
  if (const MapPart* next = Part(Context().map.TargetCountry)) to = StandSpot(*next, from);
  // The camera rests a little off the walker, and follows it closely while it walks.
  const float reach = halfHeight + SharpMargin + (mapCamera ? std::fabs(mapCamera->mainOffset.y) : 0);
  const float across = halfHeight * aspect + SharpMargin;
  const float x0 = std::min(from.x, to.x) - across, x1 = std::max(from.x, to.x) + across;
  const float y0 = std::min(from.y, to.y) - reach, y1 = std::max(from.y, to.y) + reach;
  return {x0, y0, x1 - x0, y1 - y0};
}

void MapController::MoveChar() {
  MapPart* targetPart = Part(Context().map.TargetCountry);
  LevelService* service = LevelService::Instance();
  const int level = service->activeFlagPack() ? service->packLevel() : GameManager::GameData().CurrentLevel();
  std::shared_ptr<LevelData> next;
  if (levels) next = LevelService::GetLevel(*levels, (level - 1) % TourLength);
  if (!next) return;  // sent home
  const std::string nextName = FlagCatalogue::Current().Name(*next);
  if (!targetPart || !character) {
    Log::Warning("[Map] no part {} to walk to", Context().map.TargetCountry);
    OnWalkEnded(nextName);
    return;
  }
  if (Context().map.browse) {
    targetPart->Highlight(mapUnlockedColor);
    OnWalkEnded(nextName);
    return;
  }
  const Vec2 arrival = StandSpot(*targetPart, character->Position());
  character->Move(arrival).OnComplete([this, nextName] { OnWalkEnded(nextName); });
  targetPart->Highlight(mapUnlockedColor);
  if (mapCamera) mapCamera->SetOffset(true);
}

void MapController::OnWalkEnded(const std::string& nextName) {
  if (canvas) {
    const int total = packMap ? (levels ? static_cast<int>(levels->list.size()) : 0) : TourLength;
    canvas->ShowPercentage(Percentage(), DiscoveredCount(), total);
    canvas->SetLevelLabel(nextName);
    canvas->ShowButton();
  }
  AudioManager::Instance()->PlayAudio(AudioManager::Sound::MapUnlock);
  AudioManager::Instance()->Vibrate(VibrationType::Medium);
  if (mapCamera) mapCamera->SetOffset(false);
}

void MapController::Update() {
  if (pending_.empty() || (character && character->running)) return;
  // A fixed amount per frame, not a time budget: the same frames on every machine and build.
  std::size_t done = 0;
  float spent = 0;
  while (done < pending_.size()) {
    // Reading the level's masks costs about the same for every picture; pixels add to it.
    const float cost = 1 + pending_[done]->PicturePixels() / PictureUnitPixels;
    if (done > 0 && spent + cost > PicturesPerFrame) break;
    spent += cost;
    pending_[done++]->PaintPending();
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(done));
}

void MapController::Continue() {
  AudioManager::Instance()->PlayButton();
  // From home the level starts as it does from the levels page.
  const bool browse = Context().map.browse;
  Context().map.browse = false;
  Context().PlayRequest({.intro = browse});
}

}  // namespace vx
