#pragma once
// The game's state, all of it: what a process of the game holds beyond its scenes' objects.
// The application owns one and each test builds its own, so a fresh context starts from nothing.
// Scene builders hand it to the components they make; the class-wide names the rest of the game
// reads (GameManager::GameData(), RemoteConfig, SceneMaster::Params(), Singleton<T>::Instance())
// are thin accessors onto the context its owner installed with a Scope.
#include "core/ContextSlots.h"
#include "core/GameData.h"
#include "core/GameEvents.h"
#include "core/GameScene.h"
#include "core/LevelCompleteState.h"
#include "core/LevelRequest.h"
#include "core/MapWalk.h"
#include "core/PlayState.h"
#include "core/RemoteSnapshot.h"
#include "core/SceneFlow.h"

#include <memory>
#include <optional>

namespace vx {

class GameContext {
 public:
  GameContext() = default;
  ~GameContext();
  GameContext(const GameContext&) = delete;
  GameContext& operator=(const GameContext&) = delete;

  /// The installed context. Reading it with none installed is a programmer error: one line on
  /// the standard error and an abort, never a context made on demand.
  static GameContext& Current();
  static GameContext* TryCurrent();

  /// Installs a context as Current() for the scope's life; the one before comes back after it.
  class Scope {
   public:
    explicit Scope(GameContext& context);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    GameContext* previous_;
    GameContext* installed_;
  };

  // ---- The player's record ----------------------------------------------------------------
  /// The record DataManager::Save() writes; read from the save file on first use.
  GameData& Data();
  /// Reads the record from the save file again (the game manager's creation step does).
  GameData& LoadData();
  /// The record in place of whatever was read (tests, tools); nothing is written.
  void SetData(GameData data) { data_ = std::move(data); }
  /// The record if it has been read, else null; never reads the file.
  GameData* LoadedData() { return data_ ? &*data_ : nullptr; }

  // ---- Process flags ----------------------------------------------------------------------
  /// Set by the loading scene once its start-up sequence launches the game.
  bool isLoadingComplete = false;
  GameState gameState = GameState::Home;

  // ---- The remote values --------------------------------------------------------------------
  /// The snapshot in force; it stays valid for whoever holds it after a newer one is swapped in.
  const std::shared_ptr<const RemoteSnapshot>& Remote() const { return remote_; }
  void SwapRemote(std::shared_ptr<const RemoteSnapshot> next);

  // ---- What the main scene plays ------------------------------------------------------------
  PlayState play;
  /// The one way into a level: the levels page, explore, the map, the game screen and every
  /// screen that goes back to painting ask here, and nothing else enters the main scene.
  void PlayRequest(const LevelRequest& request);

  // ---- Between screens ----------------------------------------------------------------------
  /// The world map's walk after a won level (MapController::CurrentCountry(), TargetCountry).
  MapWalk map;
  /// The level-complete screen's pack progress bar (LevelCompleteScreen::CanShowProgressBar(), ...).
  LevelCompleteState levelComplete;
  /// The scene parameters and the switch in progress (SceneMaster::Params(), LevelLoading).
  SceneFlow scenes;

  // ---- Flags of one run -----------------------------------------------------------------------
  /// The home screen has tried to offer the daily gift in this run (HomeCanvas::_triedGift()).
  bool triedDailyGift = false;
  /// A pack bought with coins is paying out its coins (FlagPackItemLocked::UnlockInFlight).
  bool packUnlockInFlight = false;
  /// The last connectivity answer (ConnectionManager::IsConnected).
  bool connected = false;

  // ---- Events between components that hold no reference to each other ----------------------
  GameEvents events;

  // ---- Services and the folders' own state --------------------------------------------------
  /// Singleton<T>'s registered instances and the state of types core does not know.
  ContextSlots slots;

 private:
  std::optional<GameData> data_;
  std::shared_ptr<const RemoteSnapshot> remote_ = std::make_shared<const RemoteSnapshot>();
};

}  // namespace vx
