#pragma once
// Country names run from "Chad" to eighty letters in some languages.

namespace vx {

class Text;

/// Keeps a name's label on one line when the text fits there at the label's smallest size
/// (its best-fit minimum, else its size), and wraps it otherwise, so a long name is never cut.
/// Call after setting the text.
void FitName(Text& label);

}  // namespace vx
