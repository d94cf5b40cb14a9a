#include "tools/gallery_app/Journey.h"

#include "app/GameApp.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/SceneMaster.h"
#include "gameplay/GameController.h"
#include "gameplay/PaintPlan.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/storage/Prefs.h"
#include "tools/gallery_app/ContactSheet.h"

#include <fmt/format.h>

#include <fstream>
#include <iostream>

namespace vx {

// ---- The recorder ----

JourneyRecorder::JourneyRecorder(GallerySession& session, std::filesystem::path folder, int width, int height)
    : session_(session), folder_(std::move(folder)), width_(width), height_(height) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // Prompts are watched at every frame: one that comes and goes between two pictures counts too.
  hook_ = session_.app().engine().AddHook(FramePhase::Draw, [this] { Add(prompts_.Look(), "a frame"); });
}

JourneyRecorder::~JourneyRecorder() {
  if (hook_) session_.app().engine().RemoveHook(hook_);
}

void JourneyRecorder::Add(std::vector<FlowFinding> found, std::string_view at) {
  for (FlowFinding& f : found) {
    f.detail += fmt::format(" (at {})", at);
    findings_.push_back(std::move(f));
  }
}

bool JourneyRecorder::Shot(std::string_view label, double settle) {
  if (settle > 0) session_.Settle(settle);
  const std::string name = fmt::format("{:02d}_{}", pictures_.size() + 1, label);
  const std::filesystem::path png = folder_ / (name + ".png");
  Display::RasteriseFrame();
  if (!session_.SavePng(png)) {
    session_.Fail(fmt::format("no picture for {}", name));
    return false;
  }
  const std::string place = FlowRules::Place();
  pictures_.push_back({name, png, place});
  Add(FlowRules::WayBack(), name);
  Add(FlowRules::UnderBanner(), name);
  const Vec2 reference = Engine::Current().referenceSize();
  const Letterbox box = Display::renderer() ? Display::renderer()->letterbox(reference)
                                            : Letterbox::Fit(width_, height_, reference);
  Add(FlowRules::Contrast(box, width_, height_), name);
  Log::Info("[Journey] {} at {}", name, place);
  return !session_.Failed();
}

void JourneyRecorder::ProbeLists() {
  const std::string at = pictures_.empty() ? "the start" : pictures_.back().label;
  Add(FlowRules::Lists([this](int frames) { session_.Frames(frames); }), at);
}

void JourneyRecorder::Back() {
  Input::PressKey(Input::Key::Back);
  session_.Frames(3);
}

// ---- The journeys ----

namespace {

using R = JourneyRecorder;
using S = GallerySession;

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

bool Playable(S& s) {
  return s.WaitScene(GameScene::Main) && s.RunUntil([] {
    GameController* c = Controller();
    return c && c->levelData && c->ActiveFlag && !c->preventPlay;
  }, 10, "the level to be playable");
}

/// Taps like a player until `regions` more regions hold paint (all when negative).
bool Paint(S& s, int regions, bool wrong = false) {
  int painted = 0;
  for (int taps = 0; taps < 400 && (regions < 0 || painted < regions); ++taps) {
    GameController* c = Controller();
    if (!c || c->preventPlay) return regions < 0;
    const PaintStep step = PaintPlan::Next(*c, wrong);
    if (step.kind == PaintStep::Kind::None) return regions < 0;
    for (int i = 0; i < 300 && !PaintPlan::Reachable(step); ++i) s.Frames(1);
    Input::Tap(step.screen);
    s.Frames(6);
    if (step.kind == PaintStep::Kind::Region) ++painted;
  }
  return regions < 0 || painted >= regions;
}

/// From the painted flag's verdict on through the level-complete screen to the next scene.
bool Collect(R& r, std::string_view shot) {
  S& s = r.session();
  if (!WaitActive(s, "ContinueButton", 15)) return false;
  s.Seconds(1.0);
  if (!shot.empty() && !r.Shot(shot)) return false;
  if (!s.Tap("ContinueButton")) return false;
  return s.RunUntil([&s] {
    if (Active("AdOverlay/Card/Close")) s.Tap("AdOverlay/Card/Close");
    return !SceneMaster::CompareScene(GameScene::Main) && !SceneMaster::LevelLoading();
  }, 30, "the scene after the level");
}

/// The map's play button, popped in whole.
bool PlayButtonIn(S& s) {
  return s.RunUntil([] {
    GameObject* play = S::Find("MapCanvas/PlayButton");
    return play && play->activeInHierarchy() && play->transform().localScale.x > 0.99f;
  }, 20, "the map's play button");
}

/// The map's walk to its end, then its play button.
bool WalkAndPlay(R& r, std::string_view shot) {
  S& s = r.session();
  if (!s.WaitScene(GameScene::Map) || !PlayButtonIn(s)) return false;
  if (!shot.empty() && !r.Shot(shot)) return false;
  return s.Tap("PlayButton") && Playable(s);
}

bool Win(R& r, std::string_view levelShot, std::string_view completeShot, std::string_view mapShot) {
  S& s = r.session();
  if (!levelShot.empty() && !r.Shot(levelShot)) return false;
  if (!Paint(s, -1) || !Collect(r, completeShot)) return false;
  return WalkAndPlay(r, mapShot);
}

bool FirstSession(R& r) {
  S& s = r.session();
  if (!s.BootToHome() || !r.Shot("Home", 1.0)) return false;

  // Level 1 with the guide; the map; level 2 opens with the rating request, closed.
  if (!s.Tap("PlayButton") || !Playable(s)) return false;
  s.Seconds(2.0);
  if (!Win(r, "Level1_Guide", "Level1_Complete", "Map_AfterLevel1")) return false;
  if (!WaitActive(s, "RatingModal", 5) || !r.Shot("Level2_RatingRequest", 1.0)) return false;
  r.Back();
  s.Settle(0.8);

  // Level 2 lost: the right flag beside the player's, and the replay asks nothing.
  if (!Paint(s, -1, true) || !WaitActive(s, "GameOverPanel", 10)) return false;
  s.Seconds(1.0);
  if (!r.Shot("Level2_Lost", 0)) return false;
  if (!s.RunUntil([] { return !Active("GameOverPanel"); }, 10, "the replay") || !Playable(s)) return false;
  if (!r.Shot("Level2_Replay", 1.0)) return false;

  // A hint, then won; level 3 won and the map left for home.
  if (!s.Tap("HintButton")) return false;
  s.Seconds(1.5);
  if (!r.Shot("Level2_Hint", 0.3)) return false;
  if (!Paint(s, -1) || !Collect(r, "") || !WalkAndPlay(r, "")) return false;
  if (!Paint(s, -1) || !Collect(r, "")) return false;
  if (!s.WaitScene(GameScene::Map) || !PlayButtonIn(s)) return false;
  if (!r.Shot("Map_AfterLevel3")) return false;
  r.Back();
  if (!s.WaitScene(GameScene::Home) || !r.Shot("Home_BackFromMap", 1.0)) return false;

  // Home's way to the map, and back by its button.
  if (!s.Tap("MapButton") || !s.WaitScene(GameScene::Map) || !PlayButtonIn(s)) return false;
  if (!r.Shot("Map_FromHome", 1.0) || !s.Tap("HomeButton") || !s.WaitScene(GameScene::Home)) return false;

  // Levels 4 and 5.
  if (!s.Tap("PlayButton") || !Playable(s)) return false;
  s.Seconds(2.0);
  if (!Win(r, "", "", "") || !Paint(s, -1) || !Collect(r, "Level5_Complete")) return false;
  if (!WalkAndPlay(r, "Map_AfterLevel5")) return false;
  if (!r.Shot("Level6", 1.0)) return false;
  r.Back();
  if (!s.WaitScene(GameScene::Home) || !r.Shot("Home_AfterFiveLevels", 1.5)) return false;
  // The flag packs open at this level: the notice once.
  if (Active("ExploreUnlockModal")) {
    if (!r.Shot("ExploreUnlocked_Notice", 0.5)) return false;
    r.Back();
    s.Settle(0.8);
  }

  // Settings: sign in, and what it says.
  if (!s.Tap("SettingsButton") || !r.Shot("Settings", 1.0)) return false;
  if (!s.Tap("SettingsModal/Panel/SignInButton")) return false;
  s.Seconds(3.0);
  if (!r.Shot("Settings_SignIn", 0.5)) return false;
  for (int i = 0; i < 3 && Active("SettingsModal"); ++i) {
    r.Back();
    s.Settle(0.8);
  }

  // The leaderboard, scrolled by the wheel and by a drag.
  if (!s.Tap("LeaderboardButton") || !s.WaitScene(GameScene::Leaderboard)) return false;
  if (!WaitActive(s, "LeaderboardCanvas/Viewport/Content/Entry", 15) || !r.Shot("Leaderboard", 2.0)) return false;
  r.ProbeLists();
  if (GameObject* view = S::Find("LeaderboardCanvas/Viewport")) {
    (void)view;
    Input::Scroll({540, 900}, -6);
    s.Frames(3);
  }
  if (!r.Shot("Leaderboard_Wheel", 0.5)) return false;
  Input::Drag({540, 600}, {540, 1300}, 10);
  s.Frames(40);
  if (!r.Shot("Leaderboard_Dragged", 0.5)) return false;
  r.Back();
  if (!s.WaitScene(GameScene::Home)) return false;
  s.Settle(1.0);

  // Skins, then explore and a pack.
  if (!s.Tap("SkinsTab") || !r.Shot("Home_Skins", 1.0)) return false;
  r.ProbeLists();
  if (!s.Tap("LevelsTab")) return false;
  s.Settle(0.8);
  if (!s.Tap("ExploreButton") || !r.Shot("Explore", 1.0)) return false;
  r.ProbeLists();
  if (Active("UnlockButton")) {
    if (!s.Tap("UnlockButton") || !r.Shot("Explore_Unlock", 1.0)) return false;
    r.Back();
    s.Settle(0.8);
  }
  r.Back();
  s.Settle(0.8);
  return r.Shot("Home_End", 0.5);
}

bool DayTwo(R& r) {
  S& s = r.session();
  s.SetLevel(6);
  s.Data().lastRewardTime = GallerySession::Now - 26 * 3600;  // yesterday's gift
  s.Save();
  Prefs::SetInt("explore_unlock_noticed", 1);
  if (!s.BootToHome() || !WaitActive(s, "Gift_1", 10) || !r.Shot("DailyGift", 1.5)) return false;
  if (!s.Tap("Gift_1") || !WaitActive(s, "CollectButton", 10) || !r.Shot("DailyGift_Picked", 1.0)) return false;
  if (!s.Tap("CollectButton")) return false;
  s.Seconds(3.0);
  if (!r.Shot("Home_AfterGift", 1.0)) return false;
  if (!s.Tap("PlayButton") || !Playable(s)) return false;
  s.Seconds(2.0);
  if (!r.Shot("Level6", 0.5)) return false;
  // The rating request waits for a level that follows a win.
  if (Active("RatingModal")) s.Fail("the rating request opened a level started from home");
  r.Back();
  return s.WaitScene(GameScene::Home) && r.Shot("Home_End", 1.0);
}

}  // namespace

const std::vector<Journey>& Journeys() {
  static const std::vector<Journey> journeys = {
      {"FirstSession",
       "a new player's first session: five levels with a loss, a hint, the rating request, the map, back "
       "home, settings, the leaderboard scrolled, skins, explore and a pack",
       FirstSession, {{"leaderboard", true}, {"explore_unlock_level", 5}}},
      {"DayTwo", "a returning player's second day: the daily gift, then a level", DayTwo, {{"daily_hint", true}}},
  };
  return journeys;
}

const Journey* FindJourney(std::string_view name) {
  for (const Journey& j : Journeys()) {
    if (j.name == name) return &j;
  }
  return nullptr;
}

int RunJourney(const Journey& journey, const std::filesystem::path& out, int width, int height,
               const std::filesystem::path& dataDir) {
  GallerySessionOptions options;
  options.width = width;
  options.height = height;
  options.dataDir = dataDir;
  options.remote = journey.remote;
  options.settings = journey.settings;
  GallerySession session(options);
  if (!session.Init()) return 1;
  bool played = false;
  std::vector<JourneyRecorder::Picture> pictures;
  std::vector<FlowFinding> findings;
  {
    JourneyRecorder recorder(session, out / journey.name, width, height);
    played = journey.play(recorder) && !session.Failed();
    pictures = recorder.pictures();
    findings = recorder.findings();
  }
  std::vector<ContactSheet::Entry> entries;
  for (const auto& p : pictures) entries.push_back({p.label, p.png});
  ContactSheet::Write(entries, width, height, out / (journey.name + "-contact.png"));
  std::ofstream list(out / (journey.name + "-findings.txt"));
  for (const FlowFinding& f : findings) list << journey.name << "\t" << f.Line() << "\n";
  std::ofstream places(out / (journey.name + "-places.txt"));
  for (const auto& p : pictures) places << p.label << "\t" << p.place << "\n";
  if (!played) {
    std::cerr << "journey " << journey.name << " stopped after " << pictures.size() << " pictures\n";
    return 1;
  }
  return 0;
}

}  // namespace vx
