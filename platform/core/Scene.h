#pragma once
#include "platform/core/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

enum class LoadSceneMode { Single, Additive };

/// A loaded scene: the roots of its object tree.
class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  std::size_t rootCount() const { return roots_.size(); }
  GameObject* root(std::size_t i) const { return roots_[i].get(); }
  /// First root with this name, or a path below it ("Canvas/Panel").
  GameObject* Find(std::string_view path) const;

 private:
  friend class Engine;
  friend class GameObject;
  std::string name_;
  int buildIndex_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace vx
