#include "platform/sdk/notifications/ScheduledNotifications.h"

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace vx {

namespace {

constexpr std::size_t MaxFileBytes = 1u << 20;
constexpr Color kCard{0.16f, 0.17f, 0.20f, 0.96f};
constexpr Color kInk{1, 1, 1, 1};
constexpr Color kMuted{0.78f, 0.80f, 0.84f, 1};

LocalNotifications* current_ = nullptr;
Handle<ScheduledNotifications> owned_;

std::int64_t SystemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

Text* Line(const char* name, GameObject* parent, Vec2 position, float size, Color color, std::string text) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->transform().anchoredPosition = position;
  obj->transform().sizeDelta = {760, size * 1.4f};
  auto* label = obj->AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = size;
  label->color = color;
  label->alignment = TextAnchor::MiddleLeft;
  label->horizontalOverflow = Text::Wrap::Overflow;
  label->raycastTarget = false;
  return label;
}

}  // namespace

LocalNotifications& LocalNotifications::Current() {
  if (current_) return *current_;
  if (!owned_.Get()) {
    owned_ = ScheduledNotifications::Create(Application::persistentDataPath() /
                                            std::string(ScheduledNotifications::FileName));
  }
  return *owned_.Get();
}

void LocalNotifications::SetCurrent(LocalNotifications* notifications) { current_ = notifications; }

ScheduledNotifications* ScheduledNotifications::Create(std::filesystem::path file) {
  GameObject* obj = GameObject::Create("Notifications");
  GameObject::DontDestroyOnLoad(obj);
  auto* n = obj->AddComponent<ScheduledNotifications>();
  n->file_ = std::move(file);
  n->Load();
  return n;
}

void ScheduledNotifications::RegisterChannel(const NotificationChannel& channel) {
  channels_[channel.id] = channel;
  Log::Info("[Notifications] channel {} registered", channel.id);
}

int ScheduledNotifications::Schedule(const LocalNotification& n) {
  if (!n.channel.empty() && !channels_.count(n.channel)) {
    Log::Warning("[Notifications] channel {} is not registered; sent anyway", n.channel);
  }
  const int id = nextId_++;
  scheduled_[id] = {n, id};
  Save();
  Log::Info("[Notifications] scheduled {} at {} (repeat {} s): {}", id, n.fireTime, n.repeatInterval, n.text);
  return id;
}

void ScheduledNotifications::Cancel(int id) {
  if (scheduled_.erase(id) == 0) return;
  Save();
  Log::Info("[Notifications] cancelled {}", id);
}

void ScheduledNotifications::Update() {
  if (bannerLeft_ > 0) {
    bannerLeft_ -= Time::unscaledDeltaTime();
    if (bannerLeft_ <= 0 && banner_.Get()) banner_.Get()->SetActive(false);
  }
  sinceCheck_ += Time::unscaledDeltaTime();
  if (sinceCheck_ < 1) return;
  sinceCheck_ = 0;
  Deliver();
}

void ScheduledNotifications::Deliver() {
  const std::int64_t t = now ? now() : SystemNow();
  bool changed = false;
  for (auto it = scheduled_.begin(); it != scheduled_.end();) {
    LocalNotification& n = it->second.notification;
    if (n.fireTime > t) {
      ++it;
      continue;
    }
    Log::Info("[Notifications] {} \"{}\": {}", it->first, n.title, n.text);
    ShowBanner(n);
    ++delivered_;
    changed = true;
    if (n.repeatInterval > 0) {
      // Missed repeats while the game was closed are not shown one by one.
      while (n.fireTime <= t) n.fireTime += n.repeatInterval;
      ++it;
    } else {
      it = scheduled_.erase(it);
    }
  }
  if (changed) Save();
}

void ScheduledNotifications::ShowBanner(const LocalNotification& n) {
  if (GameObject* old = banner_.Get()) GameObject::Destroy(old);
  GameObject* root = GameObject::Create("NotificationBanner");
  GameObject::DontDestroyOnLoad(root);
  root->transform().StretchToParent();
  root->AddComponent<Canvas>()->sortingOrder = SortingOrder;
  GameObject* card = GameObject::Create("Card", root);
  auto& t = card->transform();
  t.anchorMin = {0.5f, 1};
  t.anchorMax = {0.5f, 1};
  t.pivot = {0.5f, 1};
  t.anchoredPosition = {0, -40};
  t.sizeDelta = {1000, 200};
  auto* bg = card->AddComponent<Image>();
  bg->color = kCard;
  bg->raycastTarget = false;  // a banner never blocks the game
  Line("Title", card, {40, 35}, 44, kInk, n.title);
  Line("Text", card, {40, -35}, 38, kMuted, n.text);
  banner_ = root;
  bannerLeft_ = BannerSeconds;
}

void ScheduledNotifications::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::string error;
  auto text = ReadFileBounded(file_, MaxFileBytes, &error);
  if (!text) {
    Log::Warning("[Notifications] {} unreadable: {}", file_.string(), error);
    return;
  }
  const auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object()) {
    Log::Warning("[Notifications] {} is not a JSON object; starting empty", file_.string());
    return;
  }
  nextId_ = doc.value("nextId", 1);
  if (auto it = doc.find("scheduled"); it != doc.end() && it->is_array()) {
    for (const auto& j : *it) {
      if (!j.is_object() || !j.contains("id") || !j["id"].is_number_integer()) continue;
      Entry e;
      e.id = j["id"].get<int>();
      auto& n = e.notification;
      n.title = j.value("title", "");
      n.text = j.value("text", "");
      n.smallIcon = j.value("smallIcon", "");
      n.largeIcon = j.value("largeIcon", "");
      n.fireTime = j.value("fireTime", std::int64_t{0});
      n.repeatInterval = j.value("repeatInterval", std::int64_t{0});
      n.autoCancel = j.value("autoCancel", true);
      n.channel = j.value("channel", "");
      if (e.id >= nextId_) nextId_ = e.id + 1;
      scheduled_[e.id] = e;
    }
  }
}

void ScheduledNotifications::Save() const {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [id, e] : scheduled_) {
    const auto& n = e.notification;
    list.push_back({{"id", id},
                    {"title", n.title},
                    {"text", n.text},
                    {"smallIcon", n.smallIcon},
                    {"largeIcon", n.largeIcon},
                    {"fireTime", n.fireTime},
                    {"repeatInterval", n.repeatInterval},
                    {"autoCancel", n.autoCancel},
                    {"channel", n.channel}});
  }
  const nlohmann::json doc = {{"nextId", nextId_}, {"scheduled", list}};
  if (!WriteFileDurable(file_, doc.dump(), false)) {
    Log::Warning("[Notifications] could not write {}", file_.string());
  }
}

void ScheduledNotifications::OnDestroy() {
  if (current_ == this) current_ = nullptr;
  if (GameObject* b = banner_.Get()) GameObject::Destroy(b);
}

}  // namespace vx
