#pragma once
// The ranges of the game's integer preferences. A stored value outside its range is read like one
// of the wrong type: the file is kept aside, the value taken from the backup when it holds a good
// one, and one line logged.
namespace vx {

class PrefRanges {
 public:
  PrefRanges() = delete;
  /// Tells the preferences the ranges; call before they are opened.
  static void Install();
};

}  // namespace vx
