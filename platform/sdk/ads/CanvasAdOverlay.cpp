#include "platform/sdk/ads/CanvasAdOverlay.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

#include <fmt/format.h>

namespace vx {

namespace {

constexpr Color kBackdrop{0.07f, 0.08f, 0.11f, 1};
constexpr Color kCard{0.16f, 0.19f, 0.27f, 1};
constexpr Color kInk{0.95f, 0.96f, 0.98f, 1};
constexpr Color kMuted{0.62f, 0.66f, 0.74f, 1};
constexpr Color kBannerStrip{0.92f, 0.93f, 0.95f, 1};
constexpr Color kBannerInk{0.25f, 0.27f, 0.32f, 1};

using UiBuild::Label;

GameObject* Root(const char* name, int order) {
  GameObject* root = GameObject::Create(name);
  GameObject::DontDestroyOnLoad(root);
  root->transform().StretchToParent();
  root->AddComponent<Canvas>()->sortingOrder = order;
  return root;
}

std::string Headline(const AdOverlayView& v) {
  switch (v.format) {
    case AdFormat::Rewarded: return "Rewarded video";
    case AdFormat::AppOpen: return "Welcome back";
    default: return "Advertisement";
  }
}

std::string CountdownText(const AdOverlayView& v) {
  if (v.format == AdFormat::Rewarded) {
    if (v.rewardEarned) return "Reward earned!";
    return fmt::format("Reward in {}", v.secondsLeft);
  }
  if (v.secondsLeft > 0) return fmt::format("Closes in {}", v.secondsLeft);
  return "Tap \u00d7 to close";
}

}  // namespace

CanvasAdOverlay::~CanvasAdOverlay() {
  if (GameObject* g = fullScreen_.Get()) GameObject::Destroy(g);
  if (GameObject* g = banner_.Get()) GameObject::Destroy(g);
}

void CanvasAdOverlay::BuildFullScreen() {
  GameObject* root = Root("AdOverlay", SortingOrder);
  GameObject* backdrop = GameObject::Create("Backdrop", root);
  backdrop->transform().StretchToParent();
  // Catches every tap so nothing under the advert reacts.
  backdrop->AddComponent<Image>()->color = kBackdrop;

  GameObject* card = UiBuild::Child("Card", root, {0, 0}, {900, 1300});
  card->AddComponent<Image>()->color = kCard;
  title_ = Label("Title", card, {-40, 520}, {700, 100}, 60, kInk);
  title_->fontStyle = Text::Style::Bold;
  countdown_ = Label("Countdown", card, {0, 0}, {820, 160}, 88, kInk);
  countdown_->fontStyle = Text::Style::Bold;
  Label("Note", card, {0, -520}, {820, 80}, 36, kMuted)->text = "Simulated advert";

  GameObject* close = UiBuild::Child("Close", card, {380, 580}, {110, 110});
  close->AddComponent<Image>()->color = kMuted;
  close->AddComponent<Button>()->onClick.Add([this] {
    if (onCloseTapped) onCloseTapped();
  });
  Label("Label", close, {0, 0}, {110, 110}, 64, kCard)->text = "\u00d7";
  close_ = close;
  fullScreen_ = root;
}

void CanvasAdOverlay::ShowFullScreen(const AdOverlayView& view) {
  if (!fullScreen_) BuildFullScreen();
  title_->text = Headline(view) + (view.network.empty() ? "" : " \u00b7 " + view.network);
  countdown_->text = CountdownText(view);
  close_->SetActive(view.closable);
  fullScreen_->SetActive(true);
  fullScreen_->SetAsLastSibling();
}

void CanvasAdOverlay::HideFullScreen() {
  if (GameObject* g = fullScreen_.Get()) g->SetActive(false);
}

void CanvasAdOverlay::BuildBanner() {
  GameObject* root = Root("AdBanner", SortingOrder - 1);
  GameObject* strip = GameObject::Create("Strip", root);
  auto& t = strip->transform();
  t.anchorMin = {0, 0};
  t.anchorMax = {1, 0};
  t.pivot = {0.5f, 0};
  t.sizeDelta = {0, BannerHeight};
  t.anchoredPosition = {0, 0};
  strip->AddComponent<Image>()->color = kBannerStrip;
  bannerLabel_ = Label("Label", strip, {0, 0}, {1000, BannerHeight}, 40, kBannerInk);
  banner_ = root;
}

void CanvasAdOverlay::SetBannerVisible(bool visible, const std::string& network) {
  if (!visible) {
    if (GameObject* g = banner_.Get()) g->SetActive(false);
    return;
  }
  if (!banner_) BuildBanner();
  bannerLabel_->text = "Ad \u00b7 " + (network.empty() ? std::string("Simulated banner") : network);
  banner_->SetActive(true);
}

}  // namespace vx
