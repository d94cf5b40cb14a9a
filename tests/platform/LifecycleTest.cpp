#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

std::vector<std::string> g_events;

/// Records every lifecycle step as "name:Step".
class Spy : public Component {
 public:
  explicit Spy(std::string name) : name_(std::move(name)) {}
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Log(paused ? "Pause" : "Resume"); }
  void OnApplicationFocus(bool focused) override { Log(focused ? "Focus" : "Blur"); }
  void Log(const char* step) { g_events.push_back(name_ + ":" + step); }

 private:
  std::string name_;
};

class LifecycleTest : public testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }
  std::vector<std::string> Take() {
    auto out = g_events;
    g_events.clear();
    return out;
  }
  ManualClock clock_;
  Engine engine_{&clock_};
};

using Events = std::vector<std::string>;

TEST_F(LifecycleTest, AddedComponentAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
  auto* obj = GameObject::Create("a");
  obj->AddComponent<Spy>("a");
  EXPECT_EQ(Take(), (Events{"a:Awake", "a:OnEnable"}));
  engine_.Step();
  EXPECT_EQ(Take(), (Events{"a:Start", "a:Update", "a:LateUpdate"}));
  engine_.Step();
  EXPECT_EQ(Take(), (Events{"a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrder) {
  for (const char* n : {"c", "a", "b"}) GameObject::Create(n)->AddComponent<Spy>(n);
  engine_.Step();
  Take();
  engine_.Step();
  EXPECT_EQ(Take(), (Events{"c:Update", "a:Update", "b:Update", "c:LateUpdate", "a:LateUpdate", "b:LateUpdate"}));
}

/// Creates a child object with a spy during its own Update.
class Spawner : public Component {
 public:
  void Update() override {
    if (done_) return;
    done_ = true;
    GameObject::Create("late", gameObject())->AddComponent<Spy>("late");
  }
  bool done_ = false;
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  GameObject::Create("s")->AddComponent<Spawner>();
  engine_.Step();
  EXPECT_EQ(Take(), (Events{"late:Awake", "late:OnEnable"}));
  engine_.Step();
  EXPECT_EQ(Take(), (Events{"late:Start", "late:Update", "late:LateUpdate"}));
}

/// In its Start, enables a disabled spy, activates an object holding one and adds a third.
class Enabler : public Component {
 public:
  Spy* disabled = nullptr;
  GameObject* inactive = nullptr;
  void Start() override {
    g_events.push_back("enabler:Start");
    disabled->SetEnabled(true);
    inactive->SetActive(true);
    GameObject::Create("added")->AddComponent<Spy>("added");
  }
};

TEST_F(LifecycleTest, ComponentsEnabledDuringAStartCallStartInTheSameFrame) {
  auto* b = GameObject::Create("b")->AddComponent<Spy>("b");
  b->SetEnabled(false);
  GameObject* c = GameObject::Create("c");
  c->SetActive(false);
  c->AddComponent<Spy>("c");
  auto* enabler = GameObject::Create("enabler")->AddComponent<Enabler>();
  enabler->disabled = b;
  enabler->inactive = c;
  Take();
  engine_.Step();
  // A second pass over the starts would otherwise leave them for the next frame, one Update late.
  EXPECT_EQ(Take(), (Events{"enabler:Start", "b:OnEnable", "c:Awake", "c:OnEnable", "added:Awake", "added:OnEnable",
                            "b:Start", "c:Start", "added:Start", "b:Update", "c:Update", "added:Update",
                            "b:LateUpdate", "c:LateUpdate", "added:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
  auto* obj = GameObject::Create("a");
  obj->SetActive(false);
  obj->AddComponent<Spy>("a");
  engine_.Step();
  EXPECT_TRUE(Take().empty());
  obj->SetActive(true);
  EXPECT_EQ(Take(), (Events{"a:Awake", "a:OnEnable"}));
  engine_.Step();
  EXPECT_EQ(Take(), (Events{"a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, EnableParentFirstDisableChildrenFirst) {
  auto* parent = GameObject::Create("p");
  auto* child = GameObject::Create("c", parent);
  parent->AddComponent<Spy>("p");
  child->AddComponent<Spy>("c");
  Take();
  parent->SetActive(false);
  EXPECT_EQ(Take(), (Events{"c:OnDisable", "p:OnDisable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Events{"p:OnEnable", "c:OnEnable"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameChildrenFirst) {
  auto* parent = GameObject::Create("p");
  parent->AddComponent<Spy>("p");
  GameObject::Create("c", parent)->AddComponent<Spy>("c");
  engine_.Step();
  Take();
  Handle<GameObject> handle(parent);
  GameObject::Destroy(parent);
  EXPECT_TRUE(handle);  // still there until the frame ends
  engine_.Step();
  EXPECT_EQ(Take(), (Events{"p:Update", "c:Update", "p:LateUpdate", "c:LateUpdate", "c:OnDisable",
                            "p:OnDisable", "c:OnDestroy", "p:OnDestroy"}));
  EXPECT_FALSE(handle);
  engine_.Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateAndStartsWhenEnabled) {
  auto* spy = GameObject::Create("a")->AddComponent<Spy>("a");
  spy->SetEnabled(false);
  Take();
  engine_.Step();
  EXPECT_TRUE(Take().empty());
  spy->SetEnabled(true);
  engine_.Step();
  EXPECT_EQ(Take(), (Events{"a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, KeepAliveObjectsSurviveSingleSceneLoads) {
  engine_.SetSceneList({{0, {"A", [](Scene&) { GameObject::Create("inA")->AddComponent<Spy>("inA"); }}},
                        {1, {"B", [](Scene&) {}}}});
  engine_.LoadScene(0);
  engine_.Step();
  auto* keeper = GameObject::Create("keeper");
  keeper->AddComponent<Spy>("keeper");
  GameObject::DontDestroyOnLoad(keeper);
  Take();
  engine_.LoadScene(1);
  engine_.Step();
  const Events events = Take();
  EXPECT_NE(std::find(events.begin(), events.end(), "inA:OnDestroy"), events.end());
  EXPECT_EQ(std::find(events.begin(), events.end(), "keeper:OnDestroy"), events.end());
  EXPECT_EQ(GameObject::Find("keeper"), keeper);
  EXPECT_EQ(GameObject::Find("inA"), nullptr);
  EXPECT_EQ(engine_.ActiveScene()->name(), "B");
}

TEST_F(LifecycleTest, SceneLoadHappensAtTheEndOfTheFrameWithEvents) {
  std::vector<std::string> seen;
  engine_.SetSceneList({{0, {"A", [&](Scene& s) { seen.push_back("build " + s.name()); }}},
                        {1, {"B", [&](Scene& s) { seen.push_back("build " + s.name()); }}}});
  engine_.sceneLoaded.Add([&](Scene& s, LoadSceneMode) { seen.push_back("loaded " + s.name()); });
  engine_.sceneUnloaded.Add([&](Scene& s) { seen.push_back("unloaded " + s.name()); });
  engine_.LoadScene(0);
  EXPECT_TRUE(seen.empty());
  engine_.Step();
  engine_.LoadScene(1, LoadSceneMode::Additive);
  engine_.Step();
  engine_.UnloadSceneAsync(0);
  engine_.Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"build A", "loaded A", "build B", "loaded B", "unloaded A"}));
  EXPECT_EQ(engine_.LoadedScenes().size(), 1u);
}

TEST_F(LifecycleTest, HandleOfDestroyedComponentIsNull) {
  auto* obj = GameObject::Create("a");
  auto* spy = obj->AddComponent<Spy>("a");
  Handle<Spy> h(spy);
  GameObject::Destroy(spy);
  EXPECT_EQ(obj->GetComponent<Spy>(), nullptr);  // a component being destroyed is not found
  engine_.Step();
  EXPECT_FALSE(h);
  EXPECT_NE(GameObject::Find("a"), nullptr);
}

TEST_F(LifecycleTest, SiblingOrderAndReparenting) {
  auto* root = GameObject::Create("root");
  auto* a = GameObject::Create("a", root);
  auto* b = GameObject::Create("b", root);
  a->SetAsLastSibling();
  EXPECT_EQ(root->child(0), b);
  EXPECT_EQ(root->child(1), a);
  auto* other = GameObject::Create("other");
  other->SetActive(false);
  b->SetParent(other);
  EXPECT_FALSE(b->activeInHierarchy());
  EXPECT_EQ(other->FindChild("b"), b);
  root->SetParent(a);  // under its own child: refused
  EXPECT_EQ(root->parent(), nullptr);
}

TEST_F(LifecycleTest, PausedApplicationTimeStandsStillAndResumesWithoutAJump) {
  GameObject* obj = GameObject::Create("A");
  obj->AddComponent<Spy>("a");
  engine_.Step(0.5);
  const double before = Time::time(), unscaledBefore = Time::unscaledTime();
  Take();
  engine_.SetPaused(true);
  engine_.SetPaused(true);
  engine_.SetFocused(false);
  engine_.SetFocused(false);
  EXPECT_EQ(Take(), (Events{"a:Pause", "a:Blur"}));
  engine_.Step(5.0);
  engine_.Step(5.0);
  EXPECT_EQ(Time::time(), before);
  EXPECT_EQ(Time::unscaledTime(), unscaledBefore);
  EXPECT_EQ(Time::deltaTime(), 0);
  Take();
  engine_.SetPaused(false);
  engine_.SetFocused(true);
  engine_.Step(0.25);
  EXPECT_NEAR(Time::time(), before + 0.25, 1e-9);
  EXPECT_NEAR(Time::unscaledTime(), unscaledBefore + 0.25, 1e-9);
  Events e = Take();
  EXPECT_EQ((Events{e.begin(), e.begin() + 2}), (Events{"a:Resume", "a:Focus"}));
}

}  // namespace
}  // namespace vx
