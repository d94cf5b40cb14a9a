#pragma once
// The attribution tokens of the deployment: the app token, the level events and the four
// impression-record tokens, for each mobile platform. Loaded from the deployment settings
// ("attribution.android", "attribution.ios"). Tokens are secrets of the deployment: never log them.
#include "services/AdjustLevelEvent.h"

#include <string>
#include <vector>

namespace vx {

class AdjustKeySettings {
 public:
  /// The settings asset named "AdjustKeySettings", read from the deployment settings.
  static AdjustKeySettings Load();

  std::string adjustKeyAndroid;
  std::vector<AdjustLevelEvent> levelEventsAndroid;
  std::string adImpression1KeyAndroid;
  std::string adImpression2KeyAndroid;
  std::string adImpression3KeyAndroid;
  std::string adImpression4KeyAndroid;
  std::string adjustKeyIos;
  std::vector<AdjustLevelEvent> levelEventsIos;
  std::string adImpression1KeyIos;
  std::string adImpression2KeyIos;
  std::string adImpression3KeyIos;
  std::string adImpression4KeyIos;

  // The values of the platform the game runs on (the Android ones everywhere but Apple phones).
  const std::string& AdjustKey() const;
  const std::vector<AdjustLevelEvent>& LevelEvents() const;
  const std::string& AdImpression1Key() const;
  const std::string& AdImpression2Key() const;
  const std::string& AdImpression3Key() const;
  const std::string& AdImpression4Key() const;

  /// 12 lowercase letters and digits.
  static bool IsTokenShaped(const std::string& token);

 private:
  static bool UseIos();
};

}  // namespace vx
