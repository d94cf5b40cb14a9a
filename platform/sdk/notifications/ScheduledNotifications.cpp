#include "platform/sdk/notifications/ScheduledNotifications.h"

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <sys/stat.h>

#include <chrono>

namespace vx {

namespace {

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
  const int id = state_.nextId;
  state_.nextId = id + 1 < NotificationFile::MaxId ? id + 1 : 1;
  if (auto why = NotificationFile::Invalid(n)) {
    Log::Warning("[Notifications] not scheduling {}: {}", id, *why);
    return id;
  }
  state_.scheduled[id] = {n, id};
  Save();
  Log::Info("[Notifications] scheduled {} at {} (repeat {} s): {}", id, n.fireTime, n.repeatInterval, n.text);
  return id;
}

void ScheduledNotifications::Cancel(int id) {
  if (state_.scheduled.erase(id) == 0) return;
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
  auto& scheduled = state_.scheduled;
  for (auto it = scheduled.begin(); it != scheduled.end();) {
    LocalNotification& n = it->second.notification;
    if (n.fireTime > t) {
      ++it;
      continue;
    }
    Log::Info("[Notifications] {} \"{}\": {}", it->first, n.title, n.text);
    ShowBanner(n);
    ++delivered_;
    changed = true;
    // Missed repeats while the game was closed are not shown one by one.
    const auto next = n.repeatInterval > 0 ? NotificationFile::NextFireTime(n.fireTime, n.repeatInterval, t)
                                           : std::nullopt;
    if (next) {
      n.fireTime = *next;
      ++it;
    } else {
      it = scheduled.erase(it);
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
  struct stat st;
  if (::lstat(file_.c_str(), &st) != 0) return;
  std::string error;
  bool dropped = false;
  auto text = ReadFileBounded(file_, NotificationFile::MaxFileBytes, &error);
  const bool read = text && NotificationFile::Parse(*text, state_, &error, &dropped);
  if (read && !dropped) return;
  // Keep the file's bytes for a look later, then write back what could be read.
  const auto aside = MoveAside(file_);
  const std::string what = read ? "held unusable entries"
                           : text ? "is not a JSON object: " + error
                                  : "is unreadable: " + error;
  Log::Error("[Notifications] {} {}{}", file_.string(), what,
             aside.empty() ? std::string() : "; moved it to " + aside.filename().string());
  // A file that could not be moved aside is evidence: leave it as it is for this run.
  frozen_ = aside.empty();
  Save();
}

void ScheduledNotifications::Save() const {
  if (frozen_) return;
  if (!WriteFileDurable(file_, state_.Serialize(), false)) {
    Log::Warning("[Notifications] could not write {}", file_.string());
  }
}

void ScheduledNotifications::OnDestroy() {
  if (current_ == this) current_ = nullptr;
  if (GameObject* b = banner_.Get()) GameObject::Destroy(b);
}

}  // namespace vx
