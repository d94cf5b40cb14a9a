#include "tools/gallery_app/GalleryState.h"

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/SceneMaster.h"
#include "gameplay/ColorSymbols.h"
#include "gameplay/DyeArea.h"
#include "gameplay/FlagController.h"
#include "gameplay/GameController.h"
#include "gameplay/PaintPlan.h"
#include "levels/LevelService.h"
#include "levels/Levels.h"
#include "map/MapController.h"
#include "map/MapPart.h"
#include "map/MapZoom.h"
#include "platform/ui/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/storage/Prefs.h"
#include "social/LeaderboardCanvas.h"
#include "social/SocialService.h"
#include "platform/video/VideoPlayer.h"
#include "startup/CrossPromotionController.h"
#include "startup/VideoPlayerController.h"
#include "ui/AlertManager.h"

#include <chrono>
#include <thread>

namespace vx {
namespace {

using S = GallerySession;

/// The main level number of a flag, by its asset name (the list's order changes with the content).
int MainLevelOf(std::string_view asset) {
  const auto* list = LevelService::Instance()->GetLevelList();
  const int index = list ? list->GetIndex(asset) : -1;
  return index < 0 ? 1 : index + 1;
}

// The Central African Republic: five colours over ten regions.
int ColourfulLevel() { return MainLevelOf("Level_140"); }
// Malaysia: fourteen stripes 32 units tall, so the flag zooms.
int ZoomingLevel() { return MainLevelOf("Level_458"); }

// The confirmation RESET PROGRESS opens.
constexpr std::string_view ResetConfirmObject = "ResetConfirmModal";

GameController* Controller() {
  return GameManager::HasInstance() ? GameManager::Instance()->GameController() : nullptr;
}

bool Active(std::string_view path) {
  GameObject* o = S::Find(path);
  return o && o->activeInHierarchy();
}

bool WaitActive(S& s, std::string_view path, double timeout = 10) {
  return s.RunUntil([path] { return Active(path); }, timeout, path);
}

/// A player past the first-run offers: rating asked, explore notice seen.
void Seasoned(S& s, int level, int coins = 300) {
  s.SetLevel(level);
  s.Data().Coins = coins;
  s.Save();
  Prefs::SetInt("ReviewShown", 1);
  Prefs::SetInt("explore_unlock_noticed", 1);
}

bool Home(S& s, int level, int coins = 300) {
  Seasoned(s, level, coins);
  return s.BootToHome();
}

bool Then(S& s, bool ok, double settle = 0.3) {
  if (ok) s.Settle(settle);
  return ok && !s.Failed();
}

/// From home into the level of the counter, its intro played.
bool EnterGame(S& s, int level) {
  if (!Home(s, level) || !s.Tap("PlayButton") || !s.WaitScene(GameScene::Main)) return false;
  const bool ready = s.RunUntil([] {
    GameController* c = Controller();
    return c && c->levelData && c->ActiveFlag && !c->preventPlay;
  }, 10, "the level to be playable");
  return Then(s, ready, 0.5);
}

/// Taps like a player until `regions` more regions hold paint (all when negative), each tap in
/// a frame of its own; `wrong` paints other colours than the flag's.
bool Paint(S& s, int regions, bool wrong = false) {
  int painted = 0;
  for (int taps = 0; taps < 400 && (regions < 0 || painted < regions); ++taps) {
    GameController* c = Controller();
    if (!c || c->preventPlay) return regions < 0;
    const PaintStep step = PaintPlan::Next(*c, wrong);
    if (step.kind == PaintStep::Kind::None) return regions < 0;
    Input::Tap(step.screen);
    s.Frames(6);
    if (step.kind == PaintStep::Kind::Region) ++painted;
  }
  return regions < 0 || painted >= regions;
}

/// A level won from its first tap to the level-complete screen settled.
bool WinToLevelComplete(S& s, int level) {
  return EnterGame(s, level) && Paint(s, -1) && WaitActive(s, "ContinueButton", 15) && Then(s, true, 0.5);
}

/// Past the level-complete screen of `level` into the scene that follows it.
bool WinAndContinue(S& s, int level, GameScene next) {
  if (!WinToLevelComplete(s, level)) return false;
  s.Seconds(1.0);
  if (!s.Tap("ContinueButton")) return false;
  // An interstitial advert may come first; close it as a player would.
  return s.RunUntil([&s, next] {
    if (Active("AdOverlay/Card/Close")) s.Tap("AdOverlay/Card/Close");
    return SceneMaster::CompareScene(next);
  }, 30, "the scene after the level");
}

bool Explore(S& s, const std::function<void(GameData&)>& packs) {
  Seasoned(s, 60, 2600);
  packs(s.Data());
  s.Save();
  return s.BootToHome() && s.Tap("ExploreButton") && Then(s, true, 0.5);
}

/// The leaderboard's remote switch, which also shows the podium and race entries.
const nlohmann::json LeaderboardOn = {{"leaderboard", true}};

/// The climb of a player at 70 points who now has 95, among saved rows ranked from 3.
bool Climb(S& s) {
  if (!Home(s, 40)) return false;
  const std::string me = SocialService::PlayerName();
  GameData& d = s.Data();
  d.SavedUsers.clear();
  const std::int64_t scores[] = {120, 110, 100, 90, 80, 70, 60, 50};
  const char* names[] = {"SkyTycoon88", "PixelNinja412", "WebSage77", "NeoGuru305", "AceLord19", "", "DataHero640",
                         "GoSultan23"};
  for (int i = 0; i < 8; ++i) {
    LeaderboardData row;
    row.score = scores[i];
    row.rank = 3 + i;
    row.id = "g" + std::to_string(i);
    row.username = names[i][0] ? std::string(names[i]) : me;
    d.SavedUsers.push_back(row);
  }
  d.OldScore = 70;
  d.Score = 95;
  s.Save();
  SceneMaster::SetSceneParams({LeaderboardCanvas::TransitionParam});
  SceneMaster::EnterScene(GameScene::Leaderboard);
  return s.WaitScene(GameScene::Leaderboard);
}

/// From home into a race, a name already chosen unless `named` is false.
bool EnterRace(S& s, bool named = true) {
  if (named) Prefs::SetString("Username", "PaintPro204");
  return Home(s, 40) && s.Tap("RaceButton") && s.WaitScene(GameScene::Race);
}

/// Into a race and past its match-found modal to the first flag.
bool RaceUnderway(S& s) {
  if (!EnterRace(s)) return false;
  const bool ready = s.RunUntil([] {
    GameController* c = Controller();
    return c && c->levelData && c->ActiveFlag && !c->preventPlay;
  }, 10, "the race's first flag");
  return Then(s, ready, 0.5);
}

/// Cross-promotion on for the demo clip, which the shipped settings' stand-in bucket holds.
const nlohmann::json kDemoPromotion = nlohmann::json{
    {"active", true},
    {"interval", 0},
    {"games",
     {{{"bundle", "com.vexaloo.demo"},
       {"name", "Vexaloo Demo"},
       {"creatives",
        {{{"file", "gs://vexaloo-demo.appspot.com/promo_demo.mp4?token=promo_demo"}, {"url", "https://vexaloo.example/"}}}}}}}}
                                          .dump();

/// Frames, each once the video's decoder is a frame ahead (on its own thread), until `done`:
/// the picture shown is the same in every run.
bool FramesWithVideo(S& s, const std::function<bool()>& done, double wallSeconds = 10) {
  VideoPlayer* player = VideoPlayerController::Instance()->videoPlayer();
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    while (player && !player->HasFrameAhead() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    s.Frames(1);
  }
  return true;
}

/// The home screen with the promoted game's video 1.5 s in.
bool HomeWithPromotion(S& s) {
  if (!Home(s, 120)) return false;
  auto showing = [] {
    GameObject* layer = S::Find("CrossPromotion");
    auto* card = layer ? layer->GetComponent<CrossPromotionController>() : nullptr;
    return card && card->IsShowing();
  };
  if (!FramesWithVideo(s, showing)) {
    s.Fail("the cross-promotion card did not show");
    return false;
  }
  s.Settle();
  VideoPlayer* player = VideoPlayerController::Instance()->videoPlayer();
  return FramesWithVideo(s, [player] { return player->playbackTime() >= 1.5; }) && !s.Failed();
}

}  // namespace

const std::vector<GalleryState>& GalleryStates() {
  static const std::vector<GalleryState> states = {
      // ---- Start ----
      {"Loading", [](S& s) { s.Frames(20); return true; }},
      {"NoConnection",
       [](S& s) {
         // A probe address nothing answers: every check fails at once.
         return WaitActive(s, "NoConnectionModal", 10) && Then(s, true, 1.0);
       },
       {}, {{"connectivity", {{"probe_url", "http://127.0.0.1:9/"}}}}, true},
      {"Update", [](S& s) { return WaitActive(s, "UpdateModal", 20) && Then(s, true, 1.0); },
       {{"force_update", true}, {"version", "99.1"}}},

      // ---- Home ----
      {"Home_Levels_NewGame", [](S& s) { return s.BootToHome(); }},
      {"Home_Levels_Level120", [](S& s) { return Home(s, 120); }},
      {"Home_Levels_CrossPromotion", HomeWithPromotion, {{"cross_promotion", kDemoPromotion}}},
      {"Home_Levels_Leaderboard", [](S& s) { return Home(s, 40) && Then(s, true, 1.0); }, LeaderboardOn},
      {"Home_Skins", [](S& s) { return Home(s, 120) && s.Tap("SkinsTab") && Then(s, true, 1.0); }},
      {"ExploreUnlocked_Notice",
       [](S& s) {
         Seasoned(s, 51);
         Prefs::SetInt("explore_unlock_noticed", 0);
         return s.BootToHome() && WaitActive(s, "ExploreUnlockModal") && Then(s, true, 1.0);
       }},
      {"ExploreLocked_Notice", [](S& s) { return Home(s, 12) && s.Tap("ExploreButton") && Then(s, true, 1.0); }},
      {"DailyGift_Before",
       [](S& s) {
         Seasoned(s, 12);
         s.Data().lastRewardTime = 0;
         s.Save();
         return s.BootToHome() && WaitActive(s, "Gift_1") && Then(s, true, 1.5);
       },
       {{"daily_hint", true}}},
      {"DailyGift_Picked",
       [](S& s) {
         Seasoned(s, 12);
         s.Data().lastRewardTime = 0;
         s.Save();
         return s.BootToHome() && WaitActive(s, "Gift_1") && Then(s, true, 1.5) && s.Tap("Gift_1") &&
                WaitActive(s, "CollectButton") && Then(s, true, 1.0);
       },
       {{"daily_hint", true}}},
      {"Settings", [](S& s) { return Home(s, 12) && s.Tap("SettingsButton") && Then(s, true, 1.0); }},
      {"ResetConfirm",
       [](S& s) {
         if (!Home(s, 12) || !s.Tap("SettingsButton") || !Then(s, true, 1.0) ||
             !s.Tap("SettingsModal/Panel/ResetProgressButton")) {
           return false;
         }
         if (!s.RunUntil([] { return Active(ResetConfirmObject); }, 3, "")) {
           return s.Absent("no reset confirmation after RESET PROGRESS");
         }
         return Then(s, true, 1.0);
       }},

      // ---- Game screen ----
      {"Game_Before", [](S& s) { return EnterGame(s, 1); }},
      {"Game_During", [](S& s) { return EnterGame(s, 1) && Paint(s, 1) && (s.Seconds(0.4), true); }},
      {"Game_Painted", [](S& s) { return EnterGame(s, 1) && Paint(s, -1) && (s.Seconds(0.8), true); }},
      {"Game_Won", [](S& s) { return EnterGame(s, 1) && Paint(s, -1) && (s.Seconds(2.2), true); }},
      {"Game_Lost", [](S& s) { return EnterGame(s, 1) && Paint(s, -1, true) && (s.Seconds(2.2), true); }},
      {"ColourSymbols",
       [](S& s) {
         // A flag of many colours, half painted, with a symbol for every colour.
         Prefs::SetInt(ColorSymbols::PrefKey, 1);
         return EnterGame(s, ColourfulLevel()) && Paint(s, 3) && (s.Seconds(0.9), true);
       }},
      {"Game_Zoomed",
       [](S& s) {
         // A flag with fine parts, zoomed twice around a point of its stripes.
         if (!EnterGame(s, ZoomingLevel())) return false;
         GameController* c = Controller();
         const Vec2 at = c && c->ActiveFlag ? c->ActiveFlag->dyeAreas.back()->TapPoint() : Vec2{540, 1000};
         Input::Scroll(at, 3);
         return Then(s, true, 0.8);
       }},
      {"Game_ZoomHint",
       [](S& s) {
         // The first flag with fine parts says that it zooms.
         return EnterGame(s, ZoomingLevel()) && Then(s, true, 0.5);
       }},
      {"Rating",
       [](S& s) {
         // Asked when a level starts straight after another one, from the map.
         if (!WinAndContinue(s, 5, GameScene::Map) || !WaitActive(s, "PlayButton", 20)) return false;
         Prefs::SetInt("ReviewShown", 0);
         s.Settle(1.0);
         return s.Tap("PlayButton") && s.WaitScene(GameScene::Main) && WaitActive(s, "RatingModal") &&
                Then(s, true, 1.0);
       }},
      {"Alert_NoVideo",
       [](S& s) {
         // No advert fills: the doubled daily gift waits for one, then says so.
         Seasoned(s, 12);
         s.Data().lastRewardTime = 0;
         s.Save();
         return s.BootToHome() && WaitActive(s, "Gift_1") && Then(s, true, 1.5) && s.Tap("Gift_1") &&
                WaitActive(s, "DoubleButton") && Then(s, true, 1.0) && s.Tap("DoubleButton") &&
                WaitActive(s, "AlertManager/Alert", 15) && s.RunUntil([] {
                  return AlertManager::Instance()->canDismiss;
                }, 15, "the error alert") && Then(s, true, 1.0);
       },
       {{"daily_hint", true}}, {{"ads", {{"simulated", {{"fill_rate", 0}}}}}}},

      // ---- Between levels ----
      {"LevelComplete_Before", [](S& s) { return WinToLevelComplete(s, 33); }},
      {"Facts",
       [](S& s) { return WinToLevelComplete(s, 33) && s.Tap("Trophy/Frame") && Then(s, true, 0.6); }},
      {"LevelComplete_Collected",
       [](S& s) { return WinToLevelComplete(s, 33) && s.Tap("ContinueButton") && (s.Seconds(0.8), true); }},
      {"Map_Walk", [](S& s) { return WinAndContinue(s, 33, GameScene::Map) && (s.Seconds(1.6), true); }},
      {"Map_Arrival",
       [](S& s) { return WinAndContinue(s, 33, GameScene::Map) && WaitActive(s, "PlayButton", 20) && Then(s, true, 1.0); }},
      {"Map_Arrival_French",
       [](S& s) { return WinAndContinue(s, 33, GameScene::Map) && WaitActive(s, "PlayButton", 20) && Then(s, true, 1.0); },
       {}, {}, false, "fr"},
      {"Explore_Owned_Spanish", [](S& s) {
         return Explore(s, [](GameData& d) {
           d.OwnedPacks = {"us"};
           d.FlagPackLevels["us"] = 13;
         });
       }, {}, {}, false, "es"},
      {"MapOverview",
       [](S& s) {
         // Zoomed out to the whole world with two fingers, after 120 levels.
         if (!WinAndContinue(s, 120, GameScene::Map) || !WaitActive(s, "PlayButton", 20)) return false;
         s.Settle(0.5);
         Input::Pinch({540, 960}, 700, 60, 20);
         s.Frames(30);
         Input::Pinch({540, 960}, 500, 100, 20);
         return Then(s, true, 1.0);
       }},
      {"Map_CountryFacts",
       [](S& s) {
         // Zoomed out, a tap on a painted country: Japan, the first flag of the list.
         if (!WinAndContinue(s, 120, GameScene::Map) || !WaitActive(s, "PlayButton", 20)) return false;
         s.Settle(0.5);
         Input::Pinch({540, 960}, 600, 200, 20);
         s.Frames(40);
         GameObject* area = S::Find("ZoomArea");
         MapZoom* zoom = area ? area->GetComponent<MapZoom>() : nullptr;
         MapPart* japan = zoom && zoom->map ? zoom->map->Part(392) : nullptr;
         if (!japan) return s.Absent("no part for Japan on the map");
         const Vec3 at = zoom->camera->WorldToScreenPoint({japan->standPosition.x, japan->standPosition.y, 0});
         Input::Tap({at.x, at.y});
         return WaitActive(s, "FactsCard", 3) && Then(s, true, 0.6);
       }},
      {"SkinUnlock", [](S& s) { return WinAndContinue(s, 9, GameScene::SkinUnlock) && Then(s, true, 1.0); }},
      {"TourTransition", [](S& s) { return WinAndContinue(s, 205, GameScene::ModeTransition) && Then(s, true, 1.0); }},

      // ---- Explore and flag packs ----
      {"Explore_Locked", [](S& s) { return Explore(s, [](GameData&) {}); }},
      {"Explore_Owned", [](S& s) {
         return Explore(s, [](GameData& d) {
           d.OwnedPacks = {"us"};
           d.FlagPackLevels["us"] = 13;
         });
       }},
      {"Explore_Finished", [](S& s) {
         return Explore(s, [](GameData& d) {
           d.OwnedPacks = {"us", "ca"};
           d.FlagPackLevels["us"] = 13;
           d.FlagPackLevels["ca"] = 14;
           d.FlagPackRewardClaimed["ca"] = true;
         });
       }},
      {"FlagPackUnlock_Video",
       [](S& s) { return Explore(s, [](GameData&) {}) && s.Tap("AdButton") && Then(s, true, 1.0); }},
      {"Alert_PackUnlockedByVideo",
       [](S& s) {
         if (!Explore(s, [](GameData&) {}) || !s.Tap("AdButton") || !Then(s, true, 1.0) ||
             !s.Tap("FlagPackUnlockRvModal/Panel/Button")) {
           return false;
         }
         // The simulated advert is watched to its end (15 s), then closed as a player would.
         int watched = 0;
         return s.RunUntil([&s, &watched] {
           if (Active("AdOverlay/Card/Close") && ++watched > 16 * 60) s.Tap("AdOverlay/Card/Close");
           return Active("AlertManager/Alert");
         }, 40, "the pack to be unlocked by the video") && Then(s, true, 1.0);
       }},
      {"Explore_UnlockedWithCoins",
       [](S& s) { return Explore(s, [](GameData&) {}) && s.Tap("UnlockButton") && (s.Seconds(2.0), true); }},
      {"NotEnoughCoins",
       [](S& s) {
         return Explore(s, [](GameData& d) { d.Coins = 10; }) && s.Tap("UnlockButton") && Then(s, true, 1.0);
       }},
      {"FlagPackReward",
       [](S& s) {
         return Explore(s, [](GameData& d) {
           d.OwnedPacks = {"ca"};
           d.FlagPackLevels["ca"] = 14;
         }) && WaitActive(s, "FlagPackRewardModal", 5) && Then(s, true, 1.0);
       }},

      // ---- Leaderboard ----
      {"Leaderboard", [](S& s) {
         if (!Home(s, 40)) return false;
         // A player in the middle of the board, its row highlighted once the list has scrolled to it.
         SocialService::Instance()->Authenticate();
         if (!s.RunUntil([] { return SocialService::Instance()->Authenticated(); }, 10, "the sign-in")) return false;
         s.Data().Score = 5850;
         s.Save();
         SocialService::Instance()->ReportScore(5850);
         s.Settle(1.0);
         return s.Tap("LeaderboardButton") && s.WaitScene(GameScene::Leaderboard) &&
                WaitActive(s, "LeaderboardCanvas/Viewport/Content/Entry", 10) && Then(s, true, 2.0);
       }, LeaderboardOn},
      {"Leaderboard_Climb", [](S& s) { return Climb(s) && (s.Seconds(4.5), true); }, LeaderboardOn},

      // ---- Race ----
      {"Race_Username", [](S& s) { return EnterRace(s, false) && WaitActive(s, "UsernameModal") && s.Tap("RandomizeButton") && Then(s, true, 1.0); },
       LeaderboardOn},
      {"Race_MatchFound", [](S& s) { return EnterRace(s) && WaitActive(s, "MatchFoundModal") && (s.Seconds(1.6), true); },
       LeaderboardOn},
      {"Race_Midway", [](S& s) {
         // The first flag done and the second half painted, the bot a stop along.
         return RaceUnderway(s) && Paint(s, -1) && (s.Seconds(14.0), true) && Paint(s, 1) && (s.Seconds(2.0), true);
       }, LeaderboardOn},
      {"Race_Finish", [](S& s) {
         if (!RaceUnderway(s)) return false;
         for (int flag = 0; flag < 3; ++flag) {
           if (!Paint(s, -1)) return false;
           if (flag < 2 && !s.RunUntil([] { GameController* c = Controller(); return c && !c->preventPlay; }, 10,
                                       "the next race flag")) return false;
         }
         return WaitActive(s, "MainMenuButton", 10) && Then(s, true, 1.5);
       }, LeaderboardOn},

      // ---- Skins ----
      {"Skins", [](S& s) {
         return EnterGame(s, 25) && s.Tap("SkinsButton") && s.WaitScene(GameScene::Skins) && Then(s, true, 1.0);
       }},
  };
  return states;
}

const GalleryState* FindGalleryState(const std::string& name) {
  for (const GalleryState& s : GalleryStates()) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

}  // namespace vx
