#pragma once
#include "platform/core/Component.h"
#include "platform/ui/TextAnchor.h"

#include <cstdint>

namespace vx {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

/// Arranges the active children (not ignoring layout) in a row or a column. Layouts run before
/// every draw; call LayoutRebuilder::ForceRebuildLayoutImmediate to read final positions in
/// the same frame.
class HorizontalOrVerticalLayoutGroup : public Component {
 public:
  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  /// Set the children's sizes (from min/preferred/flexible); otherwise only positions.
  bool childControlWidth = false;
  bool childControlHeight = false;
  /// Hand extra space to the children (or spread them when their size is not controlled).
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;

  /// Arranges the children now (after their own preferred sizes are known).
  void SetLayout();
  /// What the arrangement is made from: the group's settings and rectangle, and each child's
  /// activity, placement and sizes. The rebuild before a draw skips a group whose inputs are
  /// those it last arranged (its layout is dirty only when one of them changed).
  std::uint64_t InputsSignature() const;
  /// SetLayout when the inputs changed since the last arrangement; true when it ran.
  bool LayoutIfDirty();
  /// Times SetLayout ran (tests).
  int layoutCount() const { return layoutCount_; }
  /// Min / preferred / flexible of the group on one axis (0 = x, 1 = y).
  void CalcAlongAxis(int axis, float& min, float& preferred, float& flexible) const;
  bool isVertical() const { return vertical_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t laidOut_ = 0;  ///< signature after the last arrangement; 0 = dirty
  int layoutCount_ = 0;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) { SetRole(Role::LayoutGroup); }

 private:
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

/// Sizes its own rectangle to its layout's (or graphic's) min or preferred size.
class ContentSizeFitter : public Component {
 public:
  ContentSizeFitter() { SetRole(Role::SizeFitter); }
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  /// Sizes the rectangle now.
  void SetLayout();
  void OnEnable() override;
  void OnDisable() override;
};

class GameObject;

/// Layout sizes of any object as a layout group sees it.
struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
};

class LayoutRebuilder {
 public:
  /// Runs every layout group and fitter in the subtree of `root` now (children first for
  /// sizes, then parents arrange).
  static void ForceRebuildLayoutImmediate(GameObject* root);
  /// Min/preferred/flexible of `obj` on `axis` (0 = x, 1 = y): its LayoutElement, else its
  /// layout group, else its graphic, else zero.
  static LayoutSizes GetSizes(const GameObject* obj, int axis);
  /// Every enabled fitter, deepest first, then every enabled group whose layout is dirty,
  /// outermost first.
  static void RebuildAll();
};

}  // namespace vx
