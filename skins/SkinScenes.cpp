#include "skins/SkinScenes.h"

#include "core/GameScene.h"
#include "platform/storage/ResourceStore.h"

#include <string>

namespace vx {

void BuildSkinsScene(Scene& /*scene*/) { BuildSkinsPage(nullptr, true); }

void RegisterSkinTemplates() {
  ResourceStore::Instance().RegisterTemplate(std::string(SkinsPageTemplate),
                                             [](GameObject* parent) { return BuildSkinsPage(parent, false); });
}

void RegisterSkinScenes(std::map<int, SceneInfo>& list) {
  list[static_cast<int>(GameScene::Skins)] = {"Skins", BuildSkinsScene};
  list[static_cast<int>(GameScene::SkinUnlock)] = {"SkinUnlock", BuildSkinUnlockScene};
  RegisterSkinTemplates();
}

}  // namespace vx
