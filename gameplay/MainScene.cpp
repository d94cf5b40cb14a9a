// Layout of the main scene. Behaviour lives in the components; this only creates and wires.
#include "gameplay/MainScene.h"

#include "core/GameContext.h"
#include "core/GameScene.h"
#include "gameplay/ColorButton.h"
#include "gameplay/GameCanvas.h"
#include "gameplay/GameController.h"
#include "gameplay/HowToPlayGuide.h"
#include "gameplay/PaletteController.h"
#include "gameplay/TutorialController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/log/Log.h"
#include "platform/storage/ResourceStore.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "rewards/LevelCompleteScreen.h"
#include "rewards/ParticleAttractionSystem.h"
#include "rewards/RewardTemplates.h"
#include "rewards/TrophyFlag.h"
#include "services/AudioManager.h"
#include "ui/BackControl.h"
#include "ui/BasicModal.h"
#include "ui/LayoutKit.h"
#include "ui/NoConnectionModal.h"
#include "ui/RatingModal.h"
#include "ui/UiArt.h"

#include <string>

namespace vx {

using namespace LayoutKit;

namespace {

/// The page behind the flag: a soft paper white, so the dark outline reads like a colouring
/// page. Unpainted regions have a look of their own (BlankPattern).
constexpr Color kPaper{0.93f, 0.95f, 0.98f, 1};
constexpr Color kInk = UiArt::Ink;
constexpr Color kBadgeRed{0xE8 / 255.0f, 0x3A / 255.0f, 0x48 / 255.0f, 1};  // white on it 4:1

/// A template modal of another screen family, when its builder is registered.
BasicModal* OptionalModal(std::string_view templateName, GameObject* parent) {
  auto& store = ResourceStore::Instance();
  if (!store.HasTemplate(templateName)) return nullptr;
  GameObject* obj = store.Instantiate(templateName, parent);
  return obj ? obj->GetComponentInChildren<BasicModal>(true) : nullptr;
}

ColorButton* MakeSwatch(GameObject* parent) {
  Button* button = SpriteButton("Swatch", parent, "UI/Palette/Swatch", {0, 0}, {128, 128}, Press::Scale);
  GameObject* obj = button->gameObject();
  auto* image = obj->GetComponent<Image>();
  Picture("Gloss", obj, "UI/Palette/Swatch_Gloss", {0, 0}, {128, 128});
  Picture("Rim", obj, "UI/Palette/Swatch_Rim", {0, 0}, {128, 128});
  Image* symbol = Picture("Symbol", obj, "", {0, 0}, {68, 68});
  symbol->raycastTarget = false;
  symbol->gameObject()->SetActive(false);
  Image* ring = Picture("Outline", obj, "UI/Palette/Swatch_Selected", {0, 0}, {150, 150}, kInk);
  ring->transform().localScale = {0, 0, 0};
  auto* swatch = obj->AddComponent<ColorButton>();
  swatch->colorImage = image;
  swatch->outline = ring->gameObject();
  swatch->button = button;
  swatch->symbol = symbol;
  return swatch;
}

void BuildPalette(GameObject* root, GameCanvas& canvas, CanvasGroup*& group) {
  GameObject* palette = Child("Palette", root, {0, 330}, {1040, 190}, {0.5f, 0});
  auto* bar = palette->AddComponent<Image>();
  UiArt::Apply(*bar, "UI/Palette/Bar", Color::White());
  bar->raycastTarget = false;
  group = palette->AddComponent<CanvasGroup>();
  GameObject* colors = Child("Colors", palette, {0, 0}, {1000, 160});
  auto* controller = palette->AddComponent<PaletteController>();
  controller->colorsRoot = colors;
  controller->canvasGroup = group;
  controller->colorPrefab = MakeSwatch;
  (void)canvas;
}

void BuildHintButton(GameObject* root, GameCanvas& canvas) {
  Button* button = SpriteButton("HintButton", root, "UI/IconButtons/Hint", {-130, 560}, {170, 170}, Press::Scale,
                                {1, 0});
  GameObject* obj = button->gameObject();
  GameObject* pill = Picture("Count", obj, "UI/WhiteCircle", {60, 60}, {72, 72}, kBadgeRed)->gameObject();
  canvas.hintLabel = Label("Label", pill, "0", {0, 2}, {72, 64}, 44, Color::White());
  canvas.hintAdIcon = Picture("AdBadge", obj, "UI/AdBadge", {58, 58}, {98, 70})->gameObject();
  canvas.hintButton = obj;
  GameCanvas* c = &canvas;
  button->onClick.Add([c] { c->Hint(); });
}

void BuildSkipButton(GameObject* root, GameCanvas& canvas) {
  Button* button = SpriteButton("SkipButton", root, "UI/IconButtons/Skip", {130, 560}, {150, 150}, Press::Scale,
                                {0, 0});
  Picture("AdBadge", button->gameObject(), "UI/AdBadge", {52, 52}, {90, 64});
  canvas.skipButton = button->gameObject();
  GameCanvas* c = &canvas;
  button->onClick.Add([c] { c->Skip(); });
}

void BuildTopSection(GameObject* root, GameCanvas& canvas) {
  GameObject* top = GameObject::Create("TopSection", root);
  RectTransform& t = top->transform();
  t.anchorMin = {0, 1};
  t.anchorMax = {1, 1};
  t.pivot = {0.5f, 1};
  t.sizeDelta = {0, 220};
  t.anchoredPosition = {0, -20};
  canvas.topSection = top;
  GameCanvas* c = &canvas;

  const auto icon = [top](std::string_view name, std::string_view sprite, float x) {
    return SpriteButton(name, top, sprite, {x, 0}, {150, 150}, Press::Scale);
  };
  BackControl::Mark(icon("BackButton", "UI/IconButtons/Back", -430))->onClick.Add([c] { c->Back(); });
  icon("SkinsButton", "UI/IconButtons/Skins", -255)->onClick.Add([c] { c->OpenSkins(); });
  Button* leaderboard = icon("LeaderboardButton", "UI/IconButtons/Leaderboard", 255);
  leaderboard->onClick.Add([c] { c->OpenLeaderboard(); });
  canvas.leaderboardButton = leaderboard->gameObject();

  GameObject* field = Picture("ScoreField", top, "UI/WhiteRounded", {20, 0}, {260, 100})->gameObject();
  Picture("Trophy", field, "UI/Trophy", {-120, 4}, {130, 130});
  canvas.scoreLabel = Label("ScoreLabel", field, "0", {35, 2}, {170, 90}, 54, kInk);
  canvas.scoreField = field;
}

void BuildSettingsButton(GameObject* root, GameCanvas& canvas) {
  Button* button =
      SpriteButton("SettingsButton", root, "UI/IconButtons/Settings", {-110, -130}, {150, 150}, Press::Scale, {1, 1});
  canvas.settingsButton = button->gameObject();
  GameObject* host = root;
  button->onClick.Add([host] {
    static constexpr std::string_view kSettings = "SettingsModal";
    if (BasicModal* modal = OptionalModal(kSettings, host)) {
      modal->Show();
    } else {
      Log::Info("[GameCanvas] no settings screen in this build");
    }
  });
}

void BuildLevelName(GameObject* root, GameCanvas& canvas) {
  // Under the top row of buttons, whatever the screen's length.
  GameObject* group = PinTop(Child("LevelNameGroup", root, {0, 640}, {1000, 220}));
  canvas.levelNameGroup = group->AddComponent<CanvasGroup>();
  canvas.levelNameGroup->blocksRaycasts = false;
  canvas.levelLabel = Label("LevelLabel", group, "", {0, 30}, {1000, 110}, 76, kInk, FontBold, TextFit::Wrap);
  canvas.levelLabel->resizeTextForBestFit = true;
  canvas.levelLabel->resizeTextMaxSize = 76;
  canvas.levelLabel->resizeTextMinSize = 40;
  canvas.levelNumberLabel = Label("LevelNumberLabel", group, "", {0, -62}, {700, 70}, 46,
                                  {kInk.r, kInk.g, kInk.b, 0.8f}, FontMedium);
}

HowToPlayGuide* BuildHowToPlay(GameObject* root, GameCanvas& canvas) {
  GameObject* obj = Stretched("HowToPlay", root);
  obj->SetActive(false);
  auto* group = obj->AddComponent<CanvasGroup>();
  Image* pill = Picture("Bubble", obj, "UI/WhiteRounded", {0, 640}, {480, 100},
                        {kInk.r, kInk.g, kInk.b, 0.92f});
  pill->transform().anchorMin = pill->transform().anchorMax = {0.5f, 0};
  Text* label = Label("Label", pill->gameObject(), "", {0, 2}, {450, 90}, 52, Color::White(), FontBold);
  Image* hand = Picture("Hand", obj, "UI/TutorialHand", {0, 0}, {150, 150});
  hand->transform().pivot = {62 / 160.0f, 1 - 12 / 160.0f};  // the fingertip

  auto* guide = obj->AddComponent<HowToPlayGuide>();
  guide->hand = hand->gameObject();
  guide->bubble = pill->gameObject();
  guide->label = label;
  guide->group = group;
  canvas.howToPlay = guide;
  return guide;
}

GameObject* BuildPanel(GameObject* root, std::string_view name, std::string_view ribbon, std::string_view text) {
  // Under the flag, where the palette was: the finished flag stays in view.
  Image* image = Picture(name, root, ribbon, {0, -470}, {960, 300});  // the ribbon's own proportions
  image->type = Image::Type::Simple;  // scaled whole: it pops in from nothing
  GameObject* panel = image->gameObject();
  Label("Label", panel, text, {0, 18}, {700, 120}, 80, Color::White());
  panel->SetActive(false);
  return panel;
}

/// Under the TRY AGAIN ribbon, a loss teaches: the flag as it should have been, beside its name.
TrophyFlag* BuildRightFlag(GameObject* panel) {
  constexpr Vec2 kCard{600, 160};
  constexpr Vec2 kBox{200, 120};
  Image* card = Picture("RightFlag", panel, "UI/WhiteRounded", {0, -225}, kCard);
  card->raycastTarget = false;
  GameObject* holder = Child("FlagSpot", card->gameObject(), {-170, 0}, kBox);
  // A grey frame: the white of a flag shows against it and against the white card.
  GameObject* frame = Picture("Frame", holder, "UI/WhiteRounded", {0, 0}, kBox, {0.80f, 0.83f, 0.90f, 1})->gameObject();
  Picture("Flag", frame, "", {0, 0}, kBox)->raycastTarget = false;
  frame->SetActive(false);
  Label("Caption", card->gameObject(), "RIGHT FLAG", {110, 2}, {340, 110}, 48, kInk, FontBold, TextFit::Shrink);
  auto* flag = holder->AddComponent<TrophyFlag>();
  flag->frame = frame;
  flag->picture = frame->FindChild("Flag")->GetComponent<Image>();
  flag->box = kBox;
  flag->padding = 5;
  return flag;
}

GameObject* BuildConfetti(GameObject* root) {
  GameObject* confetti = Child("Confetti", root, {0, 40}, {10, 10}, {0.5f, 1});
  static constexpr std::string_view kPieces[] = {"UI/Confetti/Confetti_Rect", "UI/Confetti/Confetti_Circle",
                                                 "UI/Confetti/Confetti_Star", "UI/Confetti/Confetti_Squiggle"};
  static constexpr Color kColours[][2] = {{{1.0f, 0.35f, 0.40f, 1}, {1.0f, 0.79f, 0.24f, 1}},
                                          {{0.25f, 0.55f, 1.0f, 1}, {0.24f, 0.77f, 0.43f, 1}},
                                          {{1.0f, 0.60f, 0.18f, 1}, {0.56f, 0.42f, 1.0f, 1}},
                                          {{1.0f, 0.44f, 0.71f, 1}, {0.15f, 0.76f, 0.79f, 1}}};
  for (std::size_t i = 0; i < std::size(kPieces); ++i) {
    GameObject* obj = Child("Pieces_" + std::to_string(i), confetti, {0, 0}, {10, 10});
    auto* ps = obj->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 1.5f;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 24}, {0.25f, 16}};
    ps->shape = ParticleSystem::ShapeType::Rectangle;
    ps->boxSize = {1000, 10};
    ps->direction = -90;
    ps->angle = 35;
    ps->startSpeed = MinMax(300, 700);
    ps->startLifetime = MinMax(2.2f, 3.2f);
    ps->startSize = MinMax(26, 44);
    ps->startRotation = MinMax(0, 360);
    ps->startAngularVelocity = MinMax(-240, 240);
    ps->gravity = {0, -600};
    ps->drag = 0.6f;
    ps->randomBetweenColors = true;
    ps->startColor = kColours[i][0];
    ps->startColor2 = kColours[i][1];
    ps->maxParticles = 120;
    ps->sprite = UiArt::Load(kPieces[i]);
    ps->raycastTarget = false;
  }
  confetti->SetActive(false);
  return confetti;
}

TutorialController* BuildTutorial(GameObject* root, GameCanvas& canvas) {
  GameObject* obj = Stretched("Tutorial", root);
  obj->SetActive(false);
  auto* layer = obj->AddComponent<Canvas>();
  layer->overrideSorting = true;
  layer->sortingOrder = TutorialController::BackdropSortingOrder;
  auto* dark = FullScreen("Backdrop", obj)->AddComponent<Image>();
  dark->color = {0, 0, 0, 0};
  GameObject* content = Stretched("Content", obj);
  GameObject* panel = Picture("Panel", content, "UI/WhiteRounded", {0, -120}, {900, 170})->gameObject();
  Text* info = Label("Info", panel, "", {0, 0}, {860, 150}, 52, kInk);
  content->SetActive(false);
  Image* hand = Picture("Cursor", obj, "UI/TutorialHand", {0, 0}, {160, 160});

  auto* tutorial = obj->AddComponent<TutorialController>();
  tutorial->tutorialContent = content;
  tutorial->hintButton = canvas.hintButton ? canvas.hintButton->GetComponent<Button>() : nullptr;
  tutorial->cursor = hand->gameObject();
  tutorial->backdrop = layer;
  tutorial->backdropImage = dark;
  tutorial->infoLabel = info;
  return tutorial;
}

void BuildAnimator(GameCanvas& canvas, Animator& animator, CanvasGroup* palette) {
  GameCanvas* c = &canvas;
  // Before the entrance the palette waits unseen; the entrance brings it in and then runs the
  // screen's start action; the finish takes it away for the verdict.
  animator.AddState("Idle").AddTrack(AnimProperty::Alpha(palette), {{0, 0}});
  animator.AddState("Play")
      .AddTrack(AnimProperty::Alpha(palette), {{0, 0}, {0.4f, 1}})
      .AddEvent(0.4f, [c] { c->Play(); });
  auto& finish = animator.AddState("Finish").AddTrack(AnimProperty::Alpha(palette), {{0, 1}, {0.3f, 0}});
  if (canvas.hintButton) finish.AddTrack(AnimProperty::Scale(canvas.hintButton), {{0, 1}, {0.3f, 0}});
  animator.defaultState = "Idle";
  animator.AddTransition("", "Play", "Play");
  animator.AddTransition("", "Finish", "Finish");
}

}  // namespace

GameScreen BuildGameScreen(GameContext& game) {
  AudioManager::Instance();

  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->transform().localPosition = {540, 960, -10};
  auto* camera = camObj->AddComponent<Camera>();
  camera->backgroundColor = kPaper;

  // Everything is wired while the screen is inactive, so the creation steps see their references.
  GameObject* root = GameObject::Create("GameCanvas");
  root->SetActive(false);
  root->AddComponent<Canvas>();
  auto* canvas = root->AddComponent<GameCanvas>();
  canvas->context = &game;
  canvas->animator = root->AddComponent<Animator>();
  canvas->flagPosition = {0, 80};

  CanvasGroup* paletteGroup = nullptr;
  BuildPalette(root, *canvas, paletteGroup);
  BuildHintButton(root, *canvas);
  BuildSkipButton(root, *canvas);
  BuildLevelName(root, *canvas);
  BuildTopSection(root, *canvas);
  BuildSettingsButton(root, *canvas);
  HowToPlayGuide* howToPlay = BuildHowToPlay(root, *canvas);
  canvas->gameOver = BuildPanel(root, "GameOverPanel", "UI/Ribbon_Red", "TRY AGAIN");
  canvas->rightFlag = BuildRightFlag(canvas->gameOver);
  canvas->levelComplete = BuildPanel(root, "LevelCompletePanel", "UI/Ribbon_Green", "WELL DONE!");
  GameObject* confetti = BuildConfetti(root);
  // Out of the flag, onto the trophy icon of the score field.
  canvas->trophyAttraction = BuildTrophyAttraction(root, canvas->scoreField, canvas->flagPosition, {-120, 4});

  auto* backdrop = FullScreen("Backdrop", root)->AddComponent<Image>();
  backdrop->color = {0.05f, 0.04f, 0.09f, 0};
  canvas->backdrop = backdrop;
  canvas->tutorialController = BuildTutorial(root, *canvas);
  howToPlay->waitWhileActive = canvas->tutorialController->gameObject();
  auto* levelComplete = BuildLevelCompleteScreen(root)->GetComponent<LevelCompleteScreen>();
  canvas->noConnectionModal = NoConnectionModal::Build(root);
  canvas->ratingModal = RatingModal::Build(root);
  BuildAnimator(*canvas, *canvas->animator, paletteGroup);
  return {root, canvas, confetti, levelComplete};
}

void BuildMainScene(Scene&) {
  // The scene's components reach the game's state through the context handed to them here.
  GameContext& game = GameContext::Current();
  const GameScreen screen = BuildGameScreen(game);
  screen.root->SetActive(true);

  // The controller's creation step looks the game screen up, so it comes after it.
  GameObject* controllerObj = GameObject::Create("GameController");
  controllerObj->SetActive(false);
  auto* controller = controllerObj->AddComponent<GameController>();
  controller->context = &game;
  controller->confetti = screen.confetti;
  controller->gameCanvas = screen.canvas;
  screen.levelComplete->wonLevel = [won = Handle<GameController>(controller)]() -> std::shared_ptr<const LevelData> {
    const GameController* c = won.Get();
    return c ? c->levelData : nullptr;
  };
  controllerObj->SetActive(true);
}

void RegisterMainScene(std::map<int, SceneInfo>& list) {
  list[static_cast<int>(GameScene::Main)] = {"Main", BuildMainScene};
}

}  // namespace vx
