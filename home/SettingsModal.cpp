#include "home/SettingsModal.h"

#include "ads/AdService.h"
#include "ads/PrivacyConsent.h"
#include "core/DataManager.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/SceneMaster.h"
#include "gameplay/ColorSymbols.h"
#include "home/ToggleSwitch.h"
#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "social/SocialService.h"
#include "ui/AlertManager.h"
#include "ui/ConfirmModal.h"

namespace vx {

void SettingsModal::OnEnable() {
  gameObject()->SetAsLastSibling();
  AdService* ads = AdService::Instance();
  PrivacyConsent* consent = PrivacyConsent::Instance();
  // On the direct network's path the consent controller's own form answers the button.
  Button* privacyButton = gdprSettingsBtn ? gdprSettingsBtn->GetComponentInChildren<Button>(true) : nullptr;
  consentBound_ = ads && ads->UseAdmob() && privacyButton && consent;
  if (consentBound_) consent->BindPrivacyButton(*privacyButton);
  if (gdprSettingsBtn && ads) gdprSettingsBtn->SetActive(ads->IsGDPR());
  if (fullScreenRow) fullScreenRow->SetActive(Application::fullScreenAvailable());
  CloseUpHiddenRows();
  // The switches mirror the audio service each time the dialog opens.
  if (started_) RefreshView();
}

void SettingsModal::CloseUpHiddenRows() {
  GameObject* anyRow = gdprSettingsBtn ? gdprSettingsBtn : fullScreenRow;
  GameObject* panel = anyRow ? anyRow->parent() : nullptr;
  if (!panel) return;
  if (laidOut_.empty()) {
    panelHeight_ = panel->transform().sizeDelta.y;
    for (std::size_t i = 0; i < panel->childCount(); ++i) {
      GameObject* row = panel->child(i);
      laidOut_.emplace_back(row, row->transform().anchoredPosition.y);
    }
  }
  auto laidOutY = [&](GameObject* row) {
    for (const auto& [r, y] : laidOut_) {
      if (r == row) return y;
    }
    return 0.0f;
  };
  // Each hidden row makes the panel one row shorter: the rows above it move down half a row,
  // those under it up half a row, and the panel keeps its centre.
  struct Hidden {
    float at, half;
  };
  std::vector<Hidden> hidden;
  for (auto [row, step] : {std::pair{gdprSettingsBtn, privacyRowStep}, std::pair{fullScreenRow, fullScreenRowStep}}) {
    if (row && step > 0 && !row->activeSelf()) hidden.push_back({laidOutY(row), step / 2});
  }
  float shrink = 0;
  for (const auto& h : hidden) shrink += 2 * h.half;
  panel->transform().sizeDelta.y = panelHeight_ - shrink;
  for (auto& [row, y] : laidOut_) {
    float moved = y;
    for (const auto& h : hidden) moved += y < h.at ? h.half : -h.half;
    row->transform().anchoredPosition.y = moved;
  }
}

void SettingsModal::Start() {
  if (vibrationToggle) vibrationToggle->onValueChange = [](bool on) { AudioManager::SetVibration(on); };
  if (audioToggle) audioToggle->onValueChange = [](bool on) { AudioManager::Instance()->SwitchSfx(on); };
  if (musicToggle) {
    musicToggle->onValueChange = [](bool on) {
      if (AudioManager::MuteMusic() == on) AudioManager::Instance()->ToggleMuteMusic();
    };
  }
  if (colorSymbolsToggle) colorSymbolsToggle->onValueChange = [](bool on) { ColorSymbols::SetEnabled(on); };
  if (fullScreenToggle) fullScreenToggle->onValueChange = [](bool on) { Application::SetFullScreen(on); };
  started_ = true;
  RefreshView();
}

void SettingsModal::RefreshView() {
  if (vibrationToggle) vibrationToggle->SetValue(AudioManager::Vibration());
  if (audioToggle) audioToggle->SetValue(AudioManager::SfxOn());
  if (musicToggle) musicToggle->SetValue(!AudioManager::MuteMusic());
  if (colorSymbolsToggle) colorSymbolsToggle->SetValue(ColorSymbols::Enabled());
  if (fullScreenToggle) fullScreenToggle->SetValue(Application::fullScreen());
  if (versionLabel) versionLabel->text = Application::version();
  RefreshSignIn();
}

bool SettingsModal::OpenPrivacyPolicy() {
  const std::string url = privacyUrl.empty() ? Settings::Instance().GetString(PrivacyUrlSetting) : privacyUrl;
  // Only a web page: the address comes from a file, and the handler must never see anything else.
  if (!Application::IsWebAddress(url)) {
    Log::Warning("[Settings] Privacy page address refused: not an http or https address");
    AlertManager::Instance()->ShowAlert("PRIVACY POLICY", "The page is not available right now.", AlertIcon::Error);
    return false;
  }
  AudioManager::Instance()->PlayButton();
  if (!Application::OpenURL(url)) {
    AlertManager::Instance()->ShowAlert("PRIVACY POLICY", "No browser could be opened.<br>Read it at " + url,
                                        AlertIcon::Error);
    return false;
  }
  AlertManager::Instance()->ShowAlert("PRIVACY POLICY", "The page opens in your browser:<br>" + url,
                                      AlertIcon::Success);
  return true;
}

void SettingsModal::AskResetProgress() {
  if (!resetConfirm) {
    Log::Warning("[Settings] No reset confirmation dialog; progress left as it is");
    return;
  }
  AudioManager::Instance()->PlayButton();
  resetConfirm->Show();
}

void SettingsModal::ResetProgress() {
  GameManager::GameData().ResetProgress();
  DataManager::Save();
  // Back to the main list's first level, with the intro of a fresh start, even from a pack.
  GameContext::Current().PlayRequest({.levels = LevelRequest::Levels::Main, .intro = true});
}

void SettingsModal::SignIn() {
  AudioManager::Instance()->PlayButton();
  SocialService* social = SocialService::Instance();
  if (social->SignedIn()) {
    ShowSignedIn();
    return;
  }
  Handle<SettingsModal> self(this);
  // A failed or silent sign-in is told by the service's own alert.
  social->SignInThen([self] {
    if (SettingsModal* me = self.Get()) me->ShowSignedIn();
  });
}

void SettingsModal::ShowSignedIn() {
  RefreshSignIn();
  const std::string name = SocialService::PlayerName();
  AlertManager::Instance()->ShowAlert("SIGNED IN", name.empty() ? "You are signed in." : "You are signed in as " + name + ".",
                                      AlertIcon::Success);
}

void SettingsModal::RefreshSignIn() {
  if (signInLabel) signInLabel->text = SocialService::Instance()->SignedIn() ? "SIGNED IN" : "SIGN IN";
}

void SettingsModal::Leaderboard() {
  AudioManager::Instance()->PlayButton();
  SocialService::Instance()->SignInThen([] { SceneMaster::EnterScene(GameScene::Leaderboard); });
}

void SettingsModal::GdprSettings() {
  // The bound button opens the form itself.
  if (consentBound_ && PrivacyConsent::Instance()) return;
  AdService* ads = AdService::Instance();
  if (!ads) {
    Log::Warning("[Settings] No ad service; no privacy options to show");
    return;
  }
  AlertManager::Instance()->ShowAlert("PROCESSING", "Loading privacy options", true);
  ads->LoadAndShowCmpFlow();
}

void SettingsModal::OpenCredits() {
  AudioManager::Instance()->PlayButton();
  if (credits) credits->Show();
}

void SettingsModal::Hide() {
  AudioManager::Instance()->PlayBackButton();
  BasicModal::Hide();
}

}  // namespace vx
