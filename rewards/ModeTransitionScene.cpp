// Layout and animation of the mode-transition scene, clear of a phone's status bar at the top. The first stage pops the trophy and the
// title in and, once it has played, moves the modal to its second stage, which brings the
// next-tour message and the continue button.
#include "rewards/ModeTransitionScene.h"

#include "core/GameScene.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "rewards/AllCompleteModal.h"
#include "ui/LayoutKit.h"
#include "ui/AutoRotate.h"
#include "ui/UiArt.h"

namespace vx {

using namespace LayoutKit;

namespace {

/// Seconds of the first stage before it hands over to the second.
constexpr float FirstStageLength = 2.6f;
constexpr Color kPurple{0x8f / 255.0f, 0x6b / 255.0f, 1, 1};

std::function<float(float)> Eased(Ease ease) {
  return [ease](float t) { return Evaluate(ease, t); };
}

ParticleSystem* Confetti(GameObject* parent, std::string_view sprite, Color color, float rate) {
  GameObject* obj = Child("Confetti", parent, {0, 1000}, {10, 10});
  auto* ps = obj->AddComponent<ParticleSystem>();
  ps->shape = ParticleSystem::ShapeType::Rectangle;
  ps->boxSize = {1100, 10};
  ps->direction = -90;
  ps->angle = 20;
  ps->startSpeed = MinMax(150, 320);
  ps->gravity = {0, -120};
  ps->startLifetime = MinMax(5, 7);
  ps->startSize = MinMax(28, 44);
  ps->startRotation = MinMax(0, 360);
  ps->startAngularVelocity = MinMax(-180, 180);
  ps->rateOverTime = rate;
  ps->simulationSpace = ParticleSystem::SimulationSpace::World;
  ps->startColor = color;
  ps->sprite = UiArt::Load(sprite);
  return ps;
}

}  // namespace

void BuildModeTransitionScene(Scene& /*scene*/) {
  GameObject* root = GameObject::Create("ModeTransitionCanvas");
  root->transform().StretchToParent();
  root->AddComponent<Canvas>();
  auto* bg = FullScreen("Background", root)->AddComponent<Image>();
  UiArt::Apply(*bg, "UI/Background_Gradient", Color::White());
  FullScreen("Pattern", root)->AddComponent<Image>()->sprite = UiArt::Load("UI/Background_Pattern");
  root->FindChild("Pattern")->GetComponent<Image>()->color = {1, 1, 1, 0.25f};

  GameObject* confetti = Stretched("Confetti", root);
  Confetti(confetti, "UI/Confetti/Confetti_Rect", {1.0f, 0.35f, 0.40f, 1}, 7);
  Confetti(confetti, "UI/Confetti/Confetti_Star", {1.0f, 0.79f, 0.24f, 1}, 6);
  Confetti(confetti, "UI/Confetti/Confetti_Circle", {0.25f, 0.55f, 1.0f, 1}, 6);
  Confetti(confetti, "UI/Confetti/Confetti_Squiggle", {0.24f, 0.77f, 0.43f, 1}, 5);

  GameObject* modalObj = Stretched("AllCompleteModal", root);
  modalObj->SetActive(false);  // wired before its first activation

  GameObject* shine = Picture("Shine", modalObj, "UI/Shine", {0, 340}, {1000, 1000}, {1, 0.9f, 0.5f, 0.5f})->gameObject();
  auto* spin = shine->AddComponent<AutoRotate>();
  spin->axis = {0, 0, 1};
  spin->speed = 0.3f;
  spin->stepsPerSecond = AutoRotate::ShineSteps;
  GameObject* trophy = Picture("Trophy", modalObj, "UI/Trophy", {0, 340}, {440, 440})->gameObject();
  GameObject* title = Picture("Title", modalObj, "UI/Ribbon_Purple", {0, 710}, {960, 240})->gameObject();
  Label("Label", title, "ALL FLAGS PAINTED!", {0, 14}, {760, 110}, 66);

  Picture("Card", modalObj, "UI/Panels/Panel", {0, -150}, {980, 480});

  auto* stage1 = Child("Stage1", modalObj, {0, -120}, {960, 300})->AddComponent<CanvasGroup>();
  Text* done = Label("Message", stage1->gameObject(), "You painted every flag\nof the world.\nWhat a journey!",
                     {0, 0}, {900, 260}, 58, Ink);
  done->horizontalOverflow = Text::Wrap::Wrap;

  auto* stage2 = Child("Stage2", modalObj, {0, -160}, {960, 420})->AddComponent<CanvasGroup>();
  Label("Heading", stage2->gameObject(), "TOUR 2", {0, 110}, {900, 130}, 104, kPurple);
  Text* next = Label("Message", stage2->gameObject(), "More points for every flag,\nand extra colours to trick you!",
                     {0, -70}, {900, 200}, 50, Ink);
  next->horizontalOverflow = Text::Wrap::Wrap;
  stage2->alpha = 0;

  auto* modal = modalObj->AddComponent<AllCompleteModal>();
  Button* play = SpriteButton("ContinueButton", modalObj, "UI/Buttons/Button_Green", {0, -620}, {560, 180});
  Label("Label", play->gameObject(), "CONTINUE", {0, 8}, {480, 120}, 66);
  play->onClick.Add([modal] { modal->Continue(); });
  play->gameObject()->SetActive(false);

  auto* animator = modalObj->AddComponent<Animator>();
  AnimState& first = animator->AddState("Sequence_1");
  first.AddTrack(AnimProperty::Scale(trophy), {{0, 0}, {0.6f, 1.15f, Eased(Ease::OutBack)}, {1.0f, 1}});
  first.AddTrack(AnimProperty::Scale(title), {{0, 0}, {0.3f, 0}, {0.8f, 1, Eased(Ease::OutBack)}});
  first.AddTrack(AnimProperty::Alpha(stage1), {{0, 0}, {0.8f, 0}, {1.3f, 1}});
  first.AddTrack(AnimProperty::Alpha(stage2), {{0, 0}});
  first.AddEvent(FirstStageLength, [modal] { modal->NextSequence(); });
  AnimState& second = animator->AddState("Sequence_2");
  second.AddTrack(AnimProperty::Alpha(stage1), {{0, 1}, {0.3f, 0}});
  second.AddTrack(AnimProperty::Alpha(stage2), {{0, 0}, {0.3f, 0}, {0.8f, 1}});
  second.AddTrack(AnimProperty::Scale(trophy), {{0, 1}, {0.25f, 1.12f, Eased(Ease::OutSine)}, {0.6f, 1}});
  GameObject* playObj = play->gameObject();
  second.AddTrack(AnimProperty::Active(playObj), {{0, 0}, {0.9f, 0}, {0.9f, 1}});
  second.AddTrack(AnimProperty::Scale(playObj), {{0, 0}, {0.9f, 0}, {1.3f, 1, Eased(Ease::OutBack)}});
  animator->defaultState = "Sequence_1";
  animator->AddTransition("", AllCompleteModal::SecondStageTrigger, "Sequence_2");
  modal->animator = animator;

  modalObj->SetActive(true);
}

void RegisterModeTransitionScene(std::map<int, SceneInfo>& list) {
  list[static_cast<int>(GameScene::ModeTransition)] = {"ModeTransition", BuildModeTransitionScene};
}

}  // namespace vx
