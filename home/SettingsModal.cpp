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
  CloseUpUnderPrivacy();
  // The switches mirror the audio service each time the dialog opens.
  if (started_) RefreshView();
}

void SettingsModal::CloseUpUnderPrivacy() {
  if (!gdprSettingsBtn || privacyRowStep <= 0) return;
  GameObject* panel = gdprSettingsBtn->parent();
  if (!panel) return;
  if (laidOut_.empty()) {
    panelHeight_ = panel->transform().sizeDelta.y;
    for (std::size_t i = 0; i < panel->childCount(); ++i) {
      GameObject* row = panel->child(i);
      laidOut_.emplace_back(row, row->transform().anchoredPosition.y);
    }
  }
  // Without the privacy row the panel is one row shorter: the rows above it move down half a
  // row, those under it up half a row, and the panel keeps its centre.
  const float at = gdprSettingsBtn->transform().anchoredPosition.y;
  const float half = gdprSettingsBtn->activeSelf() ? 0.0f : privacyRowStep / 2;
  panel->transform().sizeDelta.y = panelHeight_ - 2 * half;
  for (auto& [row, y] : laidOut_) {
    if (row == gdprSettingsBtn) continue;
    row->transform().anchoredPosition.y = y < at ? y + half : y - half;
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
  started_ = true;
  RefreshView();
}

void SettingsModal::RefreshView() {
  if (vibrationToggle) vibrationToggle->SetValue(AudioManager::Vibration());
  if (audioToggle) audioToggle->SetValue(AudioManager::SfxOn());
  if (musicToggle) musicToggle->SetValue(!AudioManager::MuteMusic());
  if (colorSymbolsToggle) colorSymbolsToggle->SetValue(ColorSymbols::Enabled());
  if (versionLabel) versionLabel->text = Application::version();
}

bool SettingsModal::OpenPrivacyPolicy() {
  const std::string url = privacyUrl.empty() ? Settings::Instance().GetString(PrivacyUrlSetting) : privacyUrl;
  // Only a web page: the address comes from a file, and the handler must never see anything else.
  if (!Application::IsWebAddress(url)) {
    Log::Warning("[Settings] Privacy page address refused: not an http or https address");
    return false;
  }
  return Application::OpenURL(url);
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

void SettingsModal::SignIn() { SocialService::Instance()->Authenticate(); }

void SettingsModal::Leaderboard() { SocialService::Instance()->ShowLeaderboard(); }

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

void SettingsModal::Hide() {
  AudioManager::Instance()->PlayBackButton();
  BasicModal::Hide();
}

}  // namespace vx
