#pragma once
// A player's journey: a scripted run of real input (taps, drags, the wheel, the back key)
// through the real scenes from a fresh start, taking a numbered picture at each moment worth
// seeing (the film strip) and checking the flow rules there (FlowRules): a way back from every
// place, readable text, nothing to tap under the banner, lists that scroll, no prompt twice.
#include "tools/gallery_app/FlowRules.h"
#include "tools/gallery_app/GallerySession.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class JourneyRecorder {
 public:
  JourneyRecorder(GallerySession& session, std::filesystem::path folder, int width, int height);
  ~JourneyRecorder();
  JourneyRecorder(const JourneyRecorder&) = delete;
  JourneyRecorder& operator=(const JourneyRecorder&) = delete;

  /// Settles, writes the next picture ("07_Map_Home.png") and checks the rules here.
  bool Shot(std::string_view label, double settle = 0.5);
  /// Drags and wheel-turns every list in view (put back afterwards).
  void ProbeLists();
  /// The back key, as a player on a phone or at a keyboard presses it.
  void Back();

  struct Picture {
    std::string label;
    std::filesystem::path png;
    std::string place;
  };
  const std::vector<Picture>& pictures() const { return pictures_; }
  const std::vector<FlowFinding>& findings() const { return findings_; }
  GallerySession& session() { return session_; }

 private:
  void Add(std::vector<FlowFinding> found, std::string_view at);
  GallerySession& session_;
  std::filesystem::path folder_;
  int width_, height_;
  std::vector<Picture> pictures_;
  std::vector<FlowFinding> findings_;
  FlowRules::PromptWatch prompts_;
  int hook_ = 0;
};

struct Journey {
  std::string name;
  std::string what;
  std::function<bool(JourneyRecorder&)> play;
  nlohmann::json remote = nlohmann::json::object();
  nlohmann::json settings = nlohmann::json::object();
};

/// Every journey, in the order the tool plays them.
const std::vector<Journey>& Journeys();
const Journey* FindJourney(std::string_view name);

/// Plays one journey here in a fresh session; writes its pictures, its contact sheet
/// (`out`/<name>-contact.png) and its findings (`out`/<name>-findings.txt). The exit status.
int RunJourney(const Journey& journey, const std::filesystem::path& out, int width, int height,
               const std::filesystem::path& dataDir);

}  // namespace vx
