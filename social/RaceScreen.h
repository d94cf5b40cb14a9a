#pragma once
// The race's own pieces on a painting screen: the track, the username and match-found modals,
// the finish menu, the controller that starts the bot and the session that runs the race.
// The screen that hosts them wires the session to its painting.
namespace vx {

class GameObject;
class MPProgressBar;
class RaceSession;

struct RaceScreen {
  RaceSession* session = nullptr;
  MPProgressBar* track = nullptr;
};

/// Builds the race's pieces under `root` (inactive, wired before it is activated), the track
/// centred at `trackY` from the screen's centre.
RaceScreen BuildRaceScreen(GameObject* root, float trackY);

}  // namespace vx
