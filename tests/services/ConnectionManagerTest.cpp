#include "services/ConnectionManager.h"
#include "services/ServicesFixture.h"
#include "services/TestHttpServer.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

class ConnectionManagerTest : public ServicesFixture {
 protected:
  /// A manager probing `url`, recording what it tells.
  ConnectionManager* Make(const std::string& url) {
    auto* cm = ConnectionManager::Instance();
    cm->SetProbeUrl(url);
    cm->onPinged = [this](bool ok) { pings_.push_back(ok); };
    cm->onConnectionChange.Add([this](bool ok) { changes_.push_back(ok); });
    return cm;
  }
  bool WaitForPings(std::size_t n) {
    return PumpUntil([&] { return pings_.size() >= n; });
  }
  std::vector<bool> pings_;
  std::vector<bool> changes_;
  TestHttpServer server_;
};

TEST_F(ConnectionManagerTest, ProbeResults) {
  struct Case {
    const char* name;
    int status;  // 0: nothing listens
    bool online;
  };
  const Case cases[] = {{"success", 200, true}, {"no content", 204, true}, {"HTTP error", 500, false},
                        {"not found", 404, false}, {"refused", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pings_.clear();
    log_.Clear();
    server_.SetReply({c.status, "body"});
    auto* cm = Make(c.status ? server_.Url("/generate_204") : TestHttpServer::RefusedUrl());
    cm->CheckConnection();
    ASSERT_TRUE(WaitForPings(1));
    EXPECT_EQ(pings_, std::vector<bool>{c.online});
    EXPECT_EQ(ConnectionManager::IsConnected(), c.online);
    EXPECT_EQ(cm->checksInFlight(), 0);
    EXPECT_TRUE(log_.Contains(c.online ? "IsConnected" : "Failed"));
    GameObject::Destroy(cm->gameObject());
    Frames(1);
  }
  for (const auto& m : server_.Methods()) EXPECT_EQ(m, "HEAD");
}

TEST_F(ConnectionManagerTest, ProbeBehindARedirectCountsAsConnected) {
  TestHttpServer server;
  server.SetReplies({{.status = 302, .location = server.Url("/generate_204")}, {.status = 204}});
  auto* cm = Make(server.Url("/probe"));
  cm->CheckConnection();
  ASSERT_TRUE(WaitForPings(1));
  EXPECT_EQ(pings_, std::vector<bool>{true});
  EXPECT_EQ(server.Requests(), 2);
}

TEST_F(ConnectionManagerTest, OfflineAtStartRetriesEveryFiveSecondsUntilASuccess) {
  server_.SetReplies({{503}, {503}, {200}});
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  auto* cm = Make(server_.Url());
  EXPECT_FALSE(ConnectionManager::IsConnected());
  Advance(4.9);
  EXPECT_EQ(server_.Requests(), 0);
  Advance(0.2);
  ASSERT_TRUE(WaitForPings(1));
  EXPECT_EQ(server_.Requests(), 1);
  Advance(4.9);
  EXPECT_EQ(server_.Requests(), 1);
  Advance(0.2);
  ASSERT_TRUE(WaitForPings(2));
  Advance(5.0);
  ASSERT_TRUE(WaitForPings(3));
  EXPECT_EQ(pings_, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(changes_, std::vector<bool>{true});
  EXPECT_TRUE(ConnectionManager::IsConnected());
  // Online: idle until someone asks again.
  Advance(20.0);
  EXPECT_EQ(server_.Requests(), 3);
  EXPECT_EQ(cm->checksInFlight(), 0);
}

TEST_F(ConnectionManagerTest, ARetryWaitsOutAPausedApp) {
  server_.SetReplies({{200}});
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  Make(server_.Url());
  Advance(3);
  engine().SetPaused(true);
  Advance(30);
  EXPECT_EQ(server_.Requests(), 0) << "the retry's 5 s are game time, which stands still";
  engine().SetPaused(false);
  Advance(1.9);
  EXPECT_EQ(server_.Requests(), 0);
  Advance(0.2);
  ASSERT_TRUE(WaitForPings(1));
  EXPECT_EQ(server_.Requests(), 1);
}

TEST_F(ConnectionManagerTest, ScreensCheckingWhileOfflineJoinTheOneRetryChain) {
  server_.SetReply({503, ""});
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  auto* cm = Make(server_.Url());
  // Three screens open while offline, each with its own check.
  for (int screen = 0; screen < 3; ++screen) {
    Advance(0.5);
    cm->CheckConnection();
  }
  ASSERT_TRUE(WaitForPings(3));
  EXPECT_TRUE(cm->retryPending());
  // A minute offline: one check every 5 s, not one chain per screen.
  for (std::size_t i = 1; i <= 12; ++i) {
    Advance(5.05);
    ASSERT_TRUE(PumpUntil([&] { return cm->checksInFlight() == 0; }));
  }
  EXPECT_EQ(pings_.size(), 15u);
  EXPECT_EQ(server_.Requests(), 15);

  // A success of a screen's own check ends the chain.
  server_.SetReply({204, ""});
  cm->CheckConnection();
  ASSERT_TRUE(PumpUntil([&] { return !pings_.empty() && pings_.back(); }));
  EXPECT_FALSE(cm->retryPending());
  const int online = server_.Requests();
  Advance(20.0);
  EXPECT_EQ(server_.Requests(), online);
}

TEST_F(ConnectionManagerTest, StateChangesAreToldOnlyWhenTheyFlip) {
  server_.SetReplies({{200}, {500}, {500}, {200}});
  auto* cm = Make(server_.Url());
  ASSERT_TRUE(ConnectionManager::IsConnected());
  cm->CheckConnection();  // success while online: a ping, no change
  ASSERT_TRUE(WaitForPings(1));
  EXPECT_TRUE(changes_.empty());
  cm->CheckConnection();  // lost: told once
  ASSERT_TRUE(WaitForPings(2));
  Advance(5.1);  // the retry fails too: no second change
  ASSERT_TRUE(WaitForPings(3));
  Advance(5.1);
  ASSERT_TRUE(WaitForPings(4));
  EXPECT_EQ(pings_, (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(changes_, (std::vector<bool>{false, true}));
}

TEST_F(ConnectionManagerTest, ListenerMayClearItselfWhileTold) {
  auto* cm = Make("");
  int told = 0;
  cm->onPinged = [&](bool) {
    ++told;
    cm->onPinged = nullptr;
  };
  cm->CheckConnection();
  cm->CheckConnection();
  Frames(2);
  EXPECT_EQ(told, 1);
}

TEST_F(ConnectionManagerTest, EmptyProbeMeansConnectedWithoutARequest) {
  auto* cm = ConnectionManager::Instance();
  EXPECT_EQ(cm->probeUrl(), "");  // the shipped desktop settings
  cm->onPinged = [this](bool ok) { pings_.push_back(ok); };
  cm->CheckConnection();
  EXPECT_TRUE(pings_.empty());  // answers come on a later frame, as a real check's would
  Frames(2);
  cm->CheckConnection();
  Frames(2);
  EXPECT_EQ(pings_, (std::vector<bool>{true, true}));
  EXPECT_EQ(log_.Count("does not gate on connectivity"), 1);
  EXPECT_EQ(server_.Requests(), 0);
  EXPECT_TRUE(log_.Unexpected({}).empty());
}

}  // namespace
}  // namespace vx::test
