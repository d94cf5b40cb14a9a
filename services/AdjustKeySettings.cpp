#include "services/AdjustKeySettings.h"

#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/log/Log.h"
#include "platform/storage/JsonGuard.h"

#include <algorithm>
#include <cctype>

namespace vx {

namespace {

std::vector<AdjustLevelEvent> ReadLevelEvents(const std::string& path) {
  std::vector<AdjustLevelEvent> events;
  const auto* list = Settings::Instance().Find(path);
  if (!list) return events;
  if (!list->is_array()) {
    Log::Warning("[Adjust] setting {} is not a list; no level events", path);
    return events;
  }
  for (const auto& e : *list) {
    const auto level = e.is_object() && e.contains("level") ? JsonInt32(e["level"]) : std::nullopt;
    if (!level || !e["key"].is_string()) {
      Log::Warning("[Adjust] an entry of {} is not {{\"level\": number, \"key\": token}}; skipped", path);
      continue;
    }
    events.push_back({*level, e["key"].get<std::string>()});
  }
  return events;
}

}  // namespace

bool AdjustKeySettings::IsTokenShaped(const std::string& token) {
  return token.size() == 12 && std::all_of(token.begin(), token.end(), [](unsigned char c) {
           return std::isdigit(c) || (c >= 'a' && c <= 'z');
         });
}

AdjustKeySettings AdjustKeySettings::Load() {
  const auto& s = Settings::Instance();
  AdjustKeySettings k;
  k.adjustKeyAndroid = s.GetString("attribution.android.app_token");
  k.levelEventsAndroid = ReadLevelEvents("attribution.android.level_events");
  k.adImpression1KeyAndroid = s.GetString("attribution.android.ad_impression_1");
  k.adImpression2KeyAndroid = s.GetString("attribution.android.ad_impression_2");
  k.adImpression3KeyAndroid = s.GetString("attribution.android.ad_impression_3");
  k.adImpression4KeyAndroid = s.GetString("attribution.android.ad_impression_4");
  k.adjustKeyIos = s.GetString("attribution.ios.app_token");
  k.levelEventsIos = ReadLevelEvents("attribution.ios.level_events");
  k.adImpression1KeyIos = s.GetString("attribution.ios.ad_impression_1");
  k.adImpression2KeyIos = s.GetString("attribution.ios.ad_impression_2");
  k.adImpression3KeyIos = s.GetString("attribution.ios.ad_impression_3");
  k.adImpression4KeyIos = s.GetString("attribution.ios.ad_impression_4");

  int malformed = !IsTokenShaped(k.AdjustKey());
  for (const auto* t : {&k.AdImpression1Key(), &k.AdImpression2Key(), &k.AdImpression3Key(), &k.AdImpression4Key()}) {
    malformed += !IsTokenShaped(*t);
  }
  for (const auto& e : k.LevelEvents()) malformed += !IsTokenShaped(e.key);
  // Counted, never shown: the tokens are deployment secrets.
  if (malformed > 0) Log::Warning("[Adjust] {} attribution token(s) are not 12 lowercase letters and digits", malformed);
  return k;
}

bool AdjustKeySettings::UseIos() { return Application::platform() == "iOS"; }

const std::string& AdjustKeySettings::AdjustKey() const { return UseIos() ? adjustKeyIos : adjustKeyAndroid; }
const std::vector<AdjustLevelEvent>& AdjustKeySettings::LevelEvents() const {
  return UseIos() ? levelEventsIos : levelEventsAndroid;
}
const std::string& AdjustKeySettings::AdImpression1Key() const {
  return UseIos() ? adImpression1KeyIos : adImpression1KeyAndroid;
}
const std::string& AdjustKeySettings::AdImpression2Key() const {
  return UseIos() ? adImpression2KeyIos : adImpression2KeyAndroid;
}
const std::string& AdjustKeySettings::AdImpression3Key() const {
  return UseIos() ? adImpression3KeyIos : adImpression3KeyAndroid;
}
const std::string& AdjustKeySettings::AdImpression4Key() const {
  return UseIos() ? adImpression4KeyIos : adImpression4KeyAndroid;
}

}  // namespace vx
