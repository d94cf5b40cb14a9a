#pragma once
// Layout checks over the frame shown now, read from the draw list with the graphic that drew
// each command:
//   overflow  a label's letters reach outside its own rectangle, or outside the button it names
//   clipped   a label's letters are cut by a clipping mask above it (lists that scroll excepted)
//   covered   a label or a button is hidden in part by a later-drawn element it does not
//             belong to (neither its ancestor nor its descendant); particles do not count
//   backdrop  a pop-up's dark layer leaves part of the screen uncovered, or something that is
//             not the pop-up's own is drawn over it
//   edge      what shows of a label or a button lies outside the safe area (under a notch, a
//             rounded corner, a gesture bar, or off the screen) or under the advert banner
// Elements under a dark layer are the pop-up's background and are not checked.
#include "platform/core/Math.h"
#include "platform/render/Letterbox.h"

#include <string>
#include <vector>

namespace vx {

struct LayoutFinding {
  std::string check;    ///< "overflow", "clipped", "covered", "backdrop", "edge"
  std::string element;  ///< path of the object at fault
  std::string other;    ///< the covering element or the clipping box, when there is one
  std::string detail;
  /// "check<TAB>element<TAB>other<TAB>detail".
  std::string Line() const;
  static LayoutFinding Parse(const std::string& line);
};

class LayoutCheck {
 public:
  /// Checks the scene as the display would draw it now.
  static std::vector<LayoutFinding> Run();
  /// Checks the scene drawn into `box`.
  static std::vector<LayoutFinding> Run(const Letterbox& box);
  /// The path of an object from its root ("HomeCanvas/TopBar/Coins").
  static std::string PathOf(const class GameObject* obj);
};

}  // namespace vx
