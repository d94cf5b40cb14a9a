#include "tools/gallery_app/LayoutCheck.h"

#include "platform/core/GameObject.h"

#include <sstream>

namespace vx {

std::string LayoutFinding::Line() const { return check + "\t" + element + "\t" + other + "\t" + detail; }

LayoutFinding LayoutFinding::Parse(const std::string& line) {
  LayoutFinding f;
  std::stringstream in(line);
  std::getline(in, f.check, '\t');
  std::getline(in, f.element, '\t');
  std::getline(in, f.other, '\t');
  std::getline(in, f.detail);
  return f;
}

std::string LayoutCheck::PathOf(const GameObject* obj) {
  std::string path;
  for (const GameObject* o = obj; o; o = o->parent()) path = o->name() + (path.empty() ? "" : "/" + path);
  return path;
}

std::vector<LayoutFinding> LayoutCheck::Run() { return {}; }

}  // namespace vx
