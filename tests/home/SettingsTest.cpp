#include "HomeFixture.h"

#include "core/DataManager.h"
#include "gameplay/ColorSymbols.h"
#include "home/CreditsModal.h"
#include "home/SettingsModal.h"
#include "home/ToggleSwitch.h"
#include "levels/FlagPack.h"
#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "platform/audio/AudioSource.h"
#include "services/AudioManager.h"
#include "ui/AlertManager.h"
#include "ui/ConfirmModal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vx::test {
namespace {

class SettingsTest : public HomeFixture {
 protected:
  void SetUp() override {
    HomeFixture::SetUp();
    Application::SetUrlHandler([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    Application::SetUrlHandler(nullptr);
    HomeFixture::TearDown();
  }
  /// Enters home and opens the settings through its button.
  SettingsModal* OpenSettings() {
    EXPECT_TRUE(Input::TapObject("SettingsButton"));
    Frames(2);
    GameObject* obj = GameObject::Find("SettingsModal");
    return obj ? obj->GetComponent<SettingsModal>() : nullptr;
  }
  std::vector<std::string> opened_;
};

TEST_F(SettingsTest, SwitchesWriteTheAudioSettingsAndShowThemWhenReopened) {
  EnterHome();
  SettingsModal* modal = OpenSettings();
  ASSERT_NE(modal, nullptr);
  EXPECT_TRUE(modal->vibrationToggle->isOn);
  EXPECT_TRUE(modal->audioToggle->isOn);
  EXPECT_TRUE(modal->musicToggle->isOn);
  EXPECT_FALSE(modal->colorSymbolsToggle->isOn);

  struct Row {
    const char* path;
    const char* key;
    int stored;  ///< the preference after switching from the default
  };
  for (const Row& row : {Row{"SettingsModal/Panel/VibrationRow/Switch", "vibration", 0},
                         Row{"SettingsModal/Panel/MusicRow/Switch", "muteMusic", 1},
                         Row{"SettingsModal/Panel/SoundRow/Switch", "sfx", 0},
                         Row{"SettingsModal/Panel/ColorSymbolsRow/Switch", "colorSymbols", 1}}) {
    SCOPED_TRACE(row.key);
    ASSERT_TRUE(Input::TapObject(row.path));
    Frames(2);
    EXPECT_EQ(Prefs::GetInt(row.key, -1), row.stored);
  }
  EXPECT_FALSE(AudioManager::Vibration());
  EXPECT_FALSE(AudioManager::SfxOn());
  EXPECT_TRUE(AudioManager::MuteMusic());
  EXPECT_TRUE(ColorSymbols::Enabled());
  Advance(0.3);
  EXPECT_FLOAT_EQ(modal->vibrationToggle->knob->gameObject()->transform().localPosition.x,
                  modal->vibrationToggle->leftValue);

  modal->Hide();
  Advance(1);
  ASSERT_FALSE(modal->IsActive());
  // Changed elsewhere meanwhile: the dialog shows the audio service's value.
  AudioManager::SetSfxOn(true);
  modal = OpenSettings();
  EXPECT_FALSE(modal->vibrationToggle->isOn);
  EXPECT_FALSE(modal->musicToggle->isOn);
  EXPECT_TRUE(modal->audioToggle->isOn);
  EXPECT_TRUE(modal->colorSymbolsToggle->isOn);
  EXPECT_EQ(modal->vibrationToggle->background->color, modal->vibrationToggle->backgroundDefaultColor);
}

TEST_F(SettingsTest, SoundSwitchTakesEffectAtOnceAfterAStartWithSoundOff) {
  Prefs::SetInt("sfx", 0);
  EnterHome();
  SettingsModal* modal = OpenSettings();
  ASSERT_NE(modal, nullptr);
  ASSERT_FALSE(modal->audioToggle->isOn);
  AudioManager* audio = AudioManager::Instance();
  ASSERT_TRUE(audio->sfxSource->mute());

  ASSERT_TRUE(Input::TapObject("SettingsModal/Panel/SoundRow/Switch"));
  Frames(2);
  EXPECT_TRUE(AudioManager::SfxOn());
  EXPECT_FALSE(audio->sfxSource->mute());
  silent_->ClearPlayed();
  audio->PlayAudio("Pop");
  EXPECT_EQ(Played("Pop"), 1);

  ASSERT_TRUE(Input::TapObject("SettingsModal/Panel/SoundRow/Switch"));
  Frames(2);
  EXPECT_FALSE(AudioManager::SfxOn());
  EXPECT_TRUE(audio->sfxSource->mute());
  Advance(0.2);
  silent_->ClearPlayed();
  audio->PlayAudio("Pop");
  ASSERT_TRUE(Input::TapObject("SettingsModal/Panel/VibrationRow/Switch"));
  Frames(2);
  EXPECT_TRUE(silent_->EffectNames().empty());
}

TEST_F(SettingsTest, SetValueNeverCallsBackAndToggleAlways) {
  EnterHome();
  SettingsModal* modal = OpenSettings();
  ToggleSwitch* t = modal->audioToggle;
  std::vector<bool> calls;
  t->onValueChange = [&](bool v) { calls.push_back(v); };
  t->SetValue(false);
  t->SetValue(true);
  EXPECT_TRUE(calls.empty());
  EXPECT_FLOAT_EQ(t->knob->gameObject()->transform().localPosition.x, -t->leftValue);
  t->Toggle();
  t->Toggle();
  EXPECT_EQ(calls, (std::vector<bool>{false, true}));
}

TEST_F(SettingsTest, PrivacyPageOpensOnlyWebAddressesWithoutAShell) {
  EnterHome();
  SettingsModal* modal = OpenSettings();
  ASSERT_TRUE(Input::TapObject("SettingsModal/Panel/PrivacyPolicyButton"));
  Frames(2);
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0], Settings::Instance().GetString("app.privacy_url"));

  struct Case {
    const char* url;
    bool opens;
  };
  for (const Case& c : {Case{"http://vexaloo.example/p", true}, Case{"https://vexaloo.example/privacy?x=1", true},
                        Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                        Case{"ftp://vexaloo.example", false}, Case{"https://a.example/$(reboot)\n", false},
                        Case{"sh -c 'rm -rf ~'", false}}) {
    SCOPED_TRACE(c.url);
    opened_.clear();
    log_.Clear();
    modal->privacyUrl = c.url;
    EXPECT_EQ(modal->OpenPrivacyPolicy(), c.opens);
    EXPECT_EQ(opened_.size(), c.opens ? 1u : 0u);
    EXPECT_EQ(log_.Contains("[Settings] Privacy page address refused"), !c.opens);
  }
}

TEST_F(SettingsTest, EachControlShowsItsResult) {
  EnterHome();
  SettingsModal* modal = OpenSettings();
  ASSERT_NE(modal, nullptr);
  AlertManager* alerts = AlertManager::Instance();
  const auto alertSays = [&](const char* title, const char* words) {
    return alerts->modal->IsActive() && alerts->titleLabel->text == title &&
           alerts->messageLabel->text.find(words) != std::string::npos;
  };
  const auto closeAlert = [&] {
    alerts->ForceDismiss();
    Advance(1);
  };

  // The privacy page: where it opens, or where to read it when no browser starts.
  for (const bool browser : {true, false}) {
    SCOPED_TRACE(browser ? "a browser" : "no browser");
    Application::SetUrlHandler([browser](const std::string&) { return browser; });
    ASSERT_TRUE(Input::TapObject("SettingsModal/Panel/PrivacyPolicyButton"));
    Frames(2);
    EXPECT_TRUE(alertSays("PRIVACY POLICY", browser ? "opens in your browser" : "No browser could be opened"));
    EXPECT_NE(alerts->messageLabel->text.find(Settings::Instance().GetString("app.privacy_url")), std::string::npos);
    closeAlert();
  }

  // Signing in: the alert says so and the button reads SIGNED IN, now and when reopened.
  EXPECT_EQ(modal->signInLabel->text, "SIGN IN");
  ASSERT_TRUE(Input::TapObject("SettingsModal/Panel/SignInButton"));
  Frames(2);
  for (int i = 0; i < 900 && !alertSays("SIGNED IN", "signed in"); ++i) Frames(1);
  ASSERT_TRUE(alertSays("SIGNED IN", "signed in"));
  EXPECT_EQ(modal->signInLabel->text, "SIGNED IN");
  closeAlert();
  modal->Hide();
  Advance(1);
  OpenSettings();
  EXPECT_EQ(modal->signInLabel->text, "SIGNED IN");

  // The ranking: the game's own leaderboard.
  ASSERT_TRUE(Input::TapObject("SettingsModal/Panel/SettingsLeaderboardButton"));
  Frames(3);
  EXPECT_NE(GameObject::Find("LeaderboardMarker"), nullptr);
}

TEST_F(SettingsTest, ResetAsksFirstAndOnlyResetGoesBackToLevelOneKeepingCoinsHintsAndSkins) {
  Data().SetCurrentLevel(57);
  Prefs::SetInt("explore_unlock_noticed", 1);
  Data().Coins = 4321;
  Data().Hints = 9;
  Data().Score = 880;
  Data().UnlockedSkins = {0, 3, 5};
  Data().SelectedSkin = 3;
  DataManager::Save();
  EnterHome();
  SettingsModal* settings = OpenSettings();
  ASSERT_NE(settings->resetConfirm, nullptr);
  ConfirmModal* confirm = settings->resetConfirm;

  // Every way out but Reset leaves the progress as it was, the settings still open.
  struct Leave {
    const char* name;
    std::function<void()> tap;
  };
  const std::vector<Leave> leaves = {
      {"Cancel", [] { Input::TapObject("ResetConfirmModal/Panel/CancelButton"); }},
      {"Close", [] { Input::TapObject("ResetConfirmModal/Panel/CloseButton"); }},
      {"Backdrop", [] { Input::Tap({30, 1800}); }},
  };
  for (const Leave& leave : leaves) {
    SCOPED_TRACE(leave.name);
    ASSERT_TRUE(Input::TapObject("SettingsModal/Panel/ResetProgressButton"));
    Frames(2);
    Advance(0.6);
    ASSERT_TRUE(confirm->IsActive());
    EXPECT_EQ(confirm->titleLabel->text, "RESET ALL PROGRESS?");
    EXPECT_FALSE(InMain());
    EXPECT_EQ(GameData::StoredCurrentLevel(), 57);
    leave.tap();
    Frames(2);
    Advance(0.6);
    EXPECT_FALSE(confirm->IsActive());
    EXPECT_TRUE(settings->IsActive());
    EXPECT_FALSE(InMain());
    EXPECT_EQ(GameData::StoredCurrentLevel(), 57);
    EXPECT_EQ(Saved().at("Score").get<int>(), 880);
  }

  ASSERT_TRUE(Input::TapObject("SettingsModal/Panel/ResetProgressButton"));
  Frames(2);
  Advance(0.6);
  ASSERT_TRUE(Input::TapObject("ResetConfirmModal/Panel/ConfirmButton"));
  Frames(2);
  EXPECT_TRUE(InMain());
  EXPECT_EQ(GameData::StoredCurrentLevel(), 1);
  const auto saved = Saved();
  EXPECT_EQ(saved.at("Coins").get<int>(), 4321);
  EXPECT_EQ(saved.at("Hints").get<int>(), 9);
  EXPECT_EQ(saved.at("Score").get<int>(), 0);
  EXPECT_EQ(saved.at("UnlockedSkins").get<std::vector<int>>(), (std::vector<int>{0, 3, 5}));
  EXPECT_EQ(saved.at("SelectedSkin").get<int>(), 3);
}

TEST_F(SettingsTest, ResetDuringAPackGoesBackToTheFirstMainLevelWithTheFullIntro) {
  Data().SetCurrentLevel(57);
  Prefs::SetInt("explore_unlock_noticed", 1);
  DataManager::Save();
  GameContext& game = GameContext::Current();
  game.play.pack = FlagPack::Load("FlagPacks/ca");
  ASSERT_NE(game.play.pack, nullptr);
  game.play.packLevel = 4;
  game.play.quickStart = true;
  EnterHome();
  OpenSettings();
  ASSERT_TRUE(Input::TapObject("SettingsModal/Panel/ResetProgressButton"));
  Frames(2);
  Advance(0.6);
  ASSERT_TRUE(Input::TapObject("ResetConfirmModal/Panel/ConfirmButton"));
  Frames(2);
  EXPECT_TRUE(InMain());
  EXPECT_EQ(game.play.pack, nullptr);
  EXPECT_FALSE(game.play.quickStart);
  EXPECT_EQ(GameData::StoredCurrentLevel(), 1);
}

TEST_F(SettingsTest, TheFullScreenSwitchShowsWhereThereIsAWindowAndDrivesIt) {
  EnterHome();
  SettingsModal* modal = OpenSettings();
  ASSERT_NE(modal->fullScreenRow, nullptr);
  EXPECT_FALSE(modal->fullScreenRow->activeSelf()) << "no window to fill";
  GameObject* panel = modal->fullScreenRow->parent();
  const float closedUp = panel->transform().sizeDelta.y;
  modal->Hide();
  Advance(1);

  bool full = false;
  std::vector<bool> asked;
  Application::SetFullScreenHandler([&] { return full; }, [&](bool on) {
    asked.push_back(on);
    full = on;
  });
  modal = OpenSettings();
  ASSERT_TRUE(modal->fullScreenRow->activeSelf());
  EXPECT_NEAR(panel->transform().sizeDelta.y - closedUp, 150, 0.5f) << "one row more";
  const float symbols = panel->FindChild("ColorSymbolsRow")->transform().anchoredPosition.y;
  EXPECT_NEAR(symbols - modal->fullScreenRow->transform().anchoredPosition.y, 150, 0.5f);
  EXPECT_FALSE(modal->fullScreenToggle->isOn);
  ASSERT_TRUE(Input::TapObject("SettingsModal/Panel/FullScreenRow/Switch"));
  Frames(2);
  EXPECT_EQ(asked, std::vector<bool>{true});
  modal->Hide();
  Advance(1);
  full = false;  // left full screen with F11 meanwhile
  modal = OpenSettings();
  EXPECT_FALSE(modal->fullScreenToggle->isOn);
  Application::SetFullScreenHandler(nullptr, nullptr);
}

TEST_F(SettingsTest, CreditsOpenFromTheSettingsAndListTheContentsSources) {
  EnterHome();
  SettingsModal* settings = OpenSettings();
  ASSERT_NE(settings->credits, nullptr);
  ASSERT_TRUE(Input::TapObject("SettingsModal/Panel/CreditsButton"));
  Frames(2);
  Advance(0.6);
  auto* credits = static_cast<CreditsModal*>(settings->credits);
  ASSERT_TRUE(credits->IsActive());
  std::string all;
  for (std::size_t i = 0; i < credits->content->childCount(); ++i) {
    all += credits->content->child(i)->GetComponent<Text>()->text + "\n";
  }
  for (const char* source : {"Natural Earth", "Michael Bostock", "CC BY 4.0", "Unicode", "Open Font License"}) {
    EXPECT_NE(all.find(source), std::string::npos) << source;
  }
  const Rect view = RectTransformUtility::WorldRect(credits->content->parent());
  EXPECT_GT(credits->content->transform().sizeDelta.y, view.height) << "more than a screenful: it scrolls";
  const Rect last = RectTransformUtility::WorldRect(credits->content->child(credits->content->childCount() - 1));
  const Rect content = RectTransformUtility::WorldRect(credits->content);
  EXPECT_GE(last.y, content.y) << "every paragraph inside the content";

  ASSERT_TRUE(Input::TapObject("CreditsModal/Panel/CloseButton"));
  Frames(2);
  Advance(0.6);
  EXPECT_FALSE(credits->IsActive());
  EXPECT_TRUE(settings->IsActive()) << "back on the settings";
}

class SettingsPrivacyRuleTest : public SettingsTest, public testing::WithParamInterface<bool> {
 protected:
  SimulatedAdConfig Config() override {
    SimulatedAdConfig c = SimulatedAdConfig::Deterministic();
    c.consentGdpr = GetParam();
    return c;
  }
};

TEST_P(SettingsPrivacyRuleTest, PrivacyOptionsShowOnlyWhereConsentRulesApply) {
  StartAds();
  EnterHome();
  SettingsModal* modal = OpenSettings();
  ASSERT_NE(modal->gdprSettingsBtn, nullptr);
  EXPECT_EQ(modal->gdprSettingsBtn->activeSelf(), GetParam());
  // No empty row where the privacy button is hidden: the next button follows the last switch
  // row one row on.
  GameObject* panel = modal->gdprSettingsBtn->parent();
  const float vibration = panel->FindChild("ColorSymbolsRow")->transform().anchoredPosition.y;
  GameObject* next = GetParam() ? modal->gdprSettingsBtn : panel->FindChild("PrivacyPolicyButton");
  EXPECT_NEAR(vibration - next->transform().anchoredPosition.y, 150, 0.5f);
  const Rect box = RectTransformUtility::WorldRect(panel);
  const Rect version = RectTransformUtility::WorldRect(modal->versionLabel->gameObject());
  EXPECT_LT(version.y - box.y, 120.0f) << "no empty row at the bottom either";
  EXPECT_GT(version.y - box.y, 20.0f) << "the version line inside the panel, clear of its rim";
  const Rect first = RectTransformUtility::WorldRect(panel->FindChild("SoundRow"));
  EXPECT_LT(box.y + box.height - (first.y + first.height), 200.0f) << "no empty row at the top";
}

INSTANTIATE_TEST_SUITE_P(Consent, SettingsPrivacyRuleTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "ConsentRulesApply" : "NoConsentRules");
                         });

}  // namespace
}  // namespace vx::test
