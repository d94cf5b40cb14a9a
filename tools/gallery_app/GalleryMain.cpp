// vexaloo_gallery OUT_DIR [--sizes WxH[@T,R,B,L],...] [--only STATE,...] [--jobs N] [--keep-data]
// vexaloo_gallery --one STATE [--size WxH] --data-dir DIR [--png FILE] [--layout FILE] [--tree]
// vexaloo_gallery --list
#include "tools/gallery_app/GalleryRunner.h"
#include "tools/gallery_app/GalleryState.h"

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream in(s);
  for (std::string part; std::getline(in, part, ',');) {
    if (!part.empty()) out.push_back(part);
  }
  return out;
}

bool ParseSize(const std::string& s, vx::GallerySize& size) { return vx::GallerySize::Parse(s, size); }

int Usage() {
  std::cerr << "usage: vexaloo_gallery OUT_DIR [--sizes WxH[@T,R,B,L],...] [--only STATE,...] [--jobs N] [--keep-data]\n"
               "       vexaloo_gallery --one STATE [--size WxH] --data-dir DIR [--png FILE] [--layout FILE] [--tree]\n"
               "       vexaloo_gallery --list\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  vx::GalleryRunner::ChildOptions child;
  vx::GalleryRunner::Options all;
  bool one = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool more = i + 1 < args.size();
    if (a == "--list") {
      for (const auto& s : vx::GalleryStates()) std::cout << s.name << "\n";
      return 0;
    } else if (a == "--one" && more) {
      one = true;
      child.state = args[++i];
    } else if (a == "--size" && more) {
      if (!ParseSize(args[++i], child.size)) return Usage();
    } else if (a == "--data-dir" && more) {
      child.dataDir = args[++i];
    } else if (a == "--png" && more) {
      child.png = args[++i];
    } else if (a == "--layout" && more) {
      child.layout = args[++i];
    } else if (a == "--tree") {
      child.tree = true;
    } else if (a == "--sizes" && more) {
      all.sizes.clear();
      std::vector<std::string> parts = Split(args[++i]);
      // "WxH@T,R,B,L": the insets' own commas join the four numbers back to their size.
      for (std::size_t k = 0; k < parts.size(); ++k) {
        if (parts[k].find('@') == std::string::npos) continue;
        for (int n = 0; n < 3 && k + 1 < parts.size(); ++n) {
          parts[k] += "," + parts[k + 1];
          parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        }
      }
      for (const std::string& s : parts) {
        vx::GallerySize size;
        if (!ParseSize(s, size)) return Usage();
        all.sizes.push_back(size);
      }
    } else if (a == "--only" && more) {
      all.only = Split(args[++i]);
      for (const std::string& name : all.only) {
        if (!vx::FindGalleryState(name)) {
          std::cerr << "vexaloo_gallery: no state named " << name << " (--list shows them)\n";
          return 2;
        }
      }
    } else if (a == "--jobs" && more) {
      if (std::sscanf(args[++i].c_str(), "%d", &all.jobs) != 1 || all.jobs < 1) return Usage();
    } else if (a == "--keep-data") {
      all.keepData = true;
    } else if (!a.empty() && a[0] != '-' && all.outDir.empty()) {
      all.outDir = a;
    } else {
      return Usage();
    }
  }
  if (one) {
    if (child.dataDir.empty()) return Usage();
    return vx::GalleryRunner::RunChild(child);
  }
  if (all.outDir.empty()) return Usage();
  return vx::GalleryRunner::RunAll("/proc/self/exe", all);
}
