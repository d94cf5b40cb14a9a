#pragma once
// Layouts of the skins scenes and of the home screen's skins page.
#include "platform/core/Engine.h"

#include <map>
#include <string_view>

namespace vx {

class GameObject;
class Scene;

/// Name of the home screen's skins page template.
inline constexpr std::string_view SkinsPageTemplate = "SkinsPage";

/// The skin-unlock offer (GameScene::SkinUnlock).
void BuildSkinUnlockScene(Scene& scene);
/// The skins screen (GameScene::Skins).
void BuildSkinsScene(Scene& scene);
/// The skins list with its character view and unlocked modal, over the whole of `parent` (a
/// canvas of its own either way). As the scene it has a background and the back control; as the
/// home page it is see-through and keeps clear of the navigation bar at the bottom.
GameObject* BuildSkinsPage(GameObject* parent, bool asScene);

/// Adds both scenes under their GameScene numbers and registers the "SkinsPage" template.
void RegisterSkinScenes(std::map<int, SceneInfo>& list);
/// Registers the "SkinsPage" template alone (safe to call again).
void RegisterSkinTemplates();

}  // namespace vx
