#pragma once
// The promoted game's card on the levels page: a framed video with the game's name under it and
// a PLAY tag, the whole card a tap-through. Built hidden; its controller shows it.
namespace vx {

class CrossPromotionController;
class GameObject;

/// Builds the card's layer as a full-screen child of `parent` (the home screen), drawn over the
/// pages and under the home screen's counters and dialogs.
CrossPromotionController* BuildCrossPromotionCard(GameObject* parent);

}  // namespace vx
