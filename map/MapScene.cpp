// Layout of the map scene. Behaviour lives in the components; this only creates and wires.
#include "map/MapScene.h"

#include "core/GameContext.h"
#include "core/GameScene.h"
#include "levels/FlagPack.h"
#include "levels/LevelService.h"
#include "map/MapCamera.h"
#include "map/MapCanvas.h"
#include "map/MapController.h"
#include "map/FactsCard.h"
#include "map/MapData.h"
#include "map/MapOverview.h"
#include "map/MapPart.h"
#include "map/MapZoom.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Letterbox.h"
#include "platform/storage/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "ui/BackControl.h"
#include "ui/LayoutKit.h"
#include "ui/UiArt.h"

namespace vx {

using namespace LayoutKit;

namespace {

constexpr Color kSea{0.62f, 0.80f, 0.90f, 1};
/// World units shown above and below the screen's centre: a few neighbouring countries.
constexpr float kMapZoom = 800;

/// Map plane (y down from the top-left) to world units (y up, centred on the map).
struct Plane {
  float width, height;
  Vec2 operator()(Vec2 p) const { return {p.x - width * 0.5f, height * 0.5f - p.y}; }
};

MapController* BuildMap(int index, Camera* camera, MapCamera* follow) {
  auto data = ResourceStore::Instance().Load<MapData>(MapData::AssetName(index));
  if (!data) {
    Log::Error("[Map] map {} is missing", index);
    return nullptr;
  }
  GameObject* world = GameObject::Create("Map_" + std::to_string(index));
  world->SetActive(false);
  world->transform().sizeDelta = {0, 0};
  auto* canvas = world->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::WorldSpace;
  canvas->worldCamera = camera;
  const Plane plane{data->width, data->height};

  GameObject* background = Child("Background", world, {0, 0}, {data->width, data->height});
  auto* bg = background->AddComponent<Image>();
  bg->SetSprite(data->background);
  bg->raycastTarget = false;

  GameObject* partsRoot = Child("Parts", world, {0, 0}, {0, 0});
  Child("Markers", world, {0, 0}, {0, 0});
  auto* controller = world->AddComponent<MapController>();
  controller->context = &GameContext::Current();
  controller->map = data;
  controller->world = world;
  controller->mapCamera = follow;
  controller->packMap = index != 0;
  controller->mapParts.assign(data->mapParts.size(), nullptr);
  const float s = data->maskScale > 0 ? data->maskScale : 1;
  for (std::size_t i = 0; i < data->mapParts.size(); ++i) {
    const auto& part = data->mapParts[i];
    if (!part) continue;
    const Vec2 topLeft{part->maskX / s, part->maskY / s};
    const Vec2 size{part->maskW / s, part->maskH / s};
    GameObject* obj = Child(part->name, partsRoot, plane(topLeft + size * 0.5f), size);
    auto* image = obj->AddComponent<Image>();
    image->raycastTarget = false;
    image->SetEnabled(false);
    auto* view = obj->AddComponent<MapPart>();
    view->data = part;
    view->meshRenderer = image;
    view->standPosition = plane(part->position);
    view->maskScale = s;
    controller->mapParts[i] = view;
  }
  return controller;
}

MapOverview* BuildOverview(GameObject* root) {
  // Over the sea above the whole world, between the home and walk buttons.
  GameObject* panel = Child("Overview", root, {0, -50}, {720, 400}, {0.5f, 1});
  panel->transform().pivot = {0.5f, 1};
  auto* image = panel->AddComponent<Image>();
  UiArt::Apply(*image, "UI/Panels/Panel", Color::White());
  image->raycastTarget = false;
  auto* overview = panel->AddComponent<MapOverview>();
  overview->group = panel->AddComponent<CanvasGroup>();
  overview->group->blocksRaycasts = false;
  overview->group->interactable = false;
  overview->title = Label("Title", panel, "DISCOVERED", {0, -70}, {640, 80}, 54, Ink, FontBold, TextFit::Shrink);
  // Two columns, each a name flush left and its numbers flush right, 30 units in from the
  // panel's sides and 40 apart.
  constexpr float kColumn = 300, kInset = 30, kDigits = 90;
  const auto column = [&](std::string_view name, float x, float width, TextAnchor align) {
    // One line a continent at one size in all four labels, so that the rows stay level.
    Text* t = Label(name, panel, "", {x, -130}, {width, 58}, 28, Ink, FontMedium, TextFit::Overflow);
    t->transform().anchorMin = t->transform().anchorMax = {0.5f, 1};
    t->transform().pivot = {0.5f, 1};
    t->alignment = align;
    return t;
  };
  // Each column: the names in its left part, the numbers in its right part, never over each other.
  for (const bool right : {false, true}) {
    const float start = right ? 360 - kInset - kColumn : -360 + kInset;
    const float nameWidth = kColumn - kDigits - 6;
    Text* names = column(right ? "CountsRight" : "Counts", start + nameWidth / 2, nameWidth, TextAnchor::UpperLeft);
    Text* digits = column(right ? "NumbersRight" : "Numbers", start + kColumn - kDigits / 2, kDigits, TextAnchor::UpperRight);
    (right ? overview->countsRight : overview->counts) = names;
    (right ? overview->numbersRight : overview->numbers) = digits;
  }
  overview->title->transform().anchorMin = overview->title->transform().anchorMax = {0.5f, 1};
  panel->SetActive(false);
  return overview;
}

MapZoom* BuildZoom(GameObject* root) {
  // Under everything else of the screen: whatever a tap does not hit falls to the map.
  GameObject* area = Stretched("ZoomArea", root);
  area->AddComponent<Image>()->color = Color::Clear();
  return area->AddComponent<MapZoom>();
}

void BuildOverlay(GameObject* root, MapCanvas& canvas) {
  // On a ribbon of its own: white letters alone are lost on the pale land.
  GameObject* tour2 = Child("Tour2", root, {0, -200}, {760, 180}, {0.5f, 1});
  auto* tour2Ribbon = tour2->AddComponent<Image>();
  UiArt::Apply(*tour2Ribbon, "UI/Ribbon_Purple", Color::White());
  tour2Ribbon->raycastTarget = false;
  Label("Label", tour2, "SECOND TOUR", {0, 14}, {500, 100}, 60, Color::White(), FontBold, TextFit::Shrink);
  tour2->SetActive(false);
  canvas.tour2Obj = tour2;

  GameObject* ribbon = Child("PercentageRibbon", root, {0, 560}, {860, 220}, {0.5f, 0});
  auto* ribbonImage = ribbon->AddComponent<Image>();
  UiArt::Apply(*ribbonImage, "UI/Ribbon_Blue", Color::White());
  ribbonImage->raycastTarget = false;
  canvas.percentageRibbon = ribbon;
  canvas.percentageTitle =
      Label("Title", ribbon, "", {0, 16}, {600, 110}, 64, Color::White(), FontBold, TextFit::Shrink);

  Button* button =
      SpriteButton("PlayButton", root, "UI/Buttons/Button_Green", {0, 300}, {760, 190}, Press::Scale, {0.5f, 0});
  GameObject* play = button->gameObject();
  // One line, smaller for a long name ("PLAY BOSNIA AND HERZEGOVINA").
  canvas.levelLabel = Label("Label", play, "", {0, 8}, {680, 130}, 64, Color::White(), FontBold, TextFit::Overflow);
  canvas.levelLabel->resizeTextForBestFit = true;
  canvas.levelLabel->resizeTextMinSize = 28;
  canvas.levelLabel->resizeTextMaxSize = 64;
  play->SetActive(false);
  canvas.continueButton = play;
  MapCanvas* c = &canvas;
  button->onClick.Add([c] {
    if (MapController* map = c->ActiveMap()) map->Continue();
  });

  Button* walk = SpriteButton("WalkButton", root, "UI/IconButtons/Map", {-100, -130}, {150, 150}, Press::Scale,
                              {1, 1});
  walk->gameObject()->SetActive(false);

  // The way out, there at every visit (the back key presses it too).
  Button* home = SpriteButton("HomeButton", root, "UI/IconButtons/Home", {100, -130}, {150, 150}, Press::Scale,
                              {0, 1});
  BackControl::Mark(home)->onClick.Add([c] {
    if (MapController* map = c->ActiveMap()) map->GoHome();
  });

  GameObject* blackout = FullScreen("Blackout", root);
  canvas.blackoutImg = blackout->AddComponent<Image>();
  canvas.blackoutImg->color = Color::Black();
  canvas.blackoutImg->raycastTarget = false;
}

}  // namespace

void BuildMapScene(Scene& /*scene*/) {
  const auto& pack = LevelService::Instance()->activeFlagPack();
  const int index = pack ? pack->targetMap : 0;

  GameObject* cameraObj = GameObject::Create("MapCamera");
  auto* camera = cameraObj->AddComponent<Camera>();
  // The same map units per canvas unit on every screen: a longer screen sees more of the map.
  camera->orthographicSize = kMapZoom * Engine::Current().referenceSize().y / Letterbox::Design.y;
  camera->backgroundColor = kSea;
  auto* follow = cameraObj->AddComponent<MapCamera>();
  follow->camera = camera;

  MapController* map = BuildMap(index, camera, follow);

  GameObject* root = GameObject::Create("MapCanvas");
  root->SetActive(false);
  root->AddComponent<Canvas>()->sortingOrder = 10;
  auto* canvas = root->AddComponent<MapCanvas>();
  MapZoom* zoom = BuildZoom(root);
  MapOverview* overview = BuildOverview(root);
  BuildOverlay(root, *canvas);
  zoom->mapCamera = follow;
  zoom->camera = camera;
  zoom->map = map;
  zoom->overview = overview;
  zoom->card = FactsCard::Build(root, {0, 200});
  zoom->markers = map ? map->world->FindChild("Markers") : nullptr;
  GameObject* walk = root->FindChild("WalkButton");
  zoom->walkButton = walk;
  if (walk) walk->GetComponent<Button>()->onClick.Add([zoom] {
    AudioManager::Instance()->PlayButton();
    zoom->ReturnToWalk();
  });
  canvas->maps.assign(static_cast<std::size_t>(index) + 1, nullptr);
  canvas->maps[static_cast<std::size_t>(index)] = map;
  if (map) map->canvas = canvas;
  root->SetActive(true);
}

void RegisterMapScene(std::map<int, SceneInfo>& list) {
  list[static_cast<int>(GameScene::Map)] = {"Map", BuildMapScene};
}

}  // namespace vx
