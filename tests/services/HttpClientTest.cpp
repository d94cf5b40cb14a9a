#include "platform/core/GameObject.h"
#include "platform/net/HttpClient.h"
#include "services/ServicesFixture.h"
#include "services/TestHttpServer.h"

#include <gtest/gtest.h>

#include <optional>

namespace vx::test {
namespace {

class HttpClientTest : public ServicesFixture {
 protected:
  std::optional<HttpResponse> Send(HttpRequest request) {
    std::optional<HttpResponse> answer;
    HttpClient::Instance().Send(std::move(request), [&](const HttpResponse& r) { answer = r; });
    EXPECT_TRUE(PumpUntil([&] { return answer.has_value(); }));
    return answer;
  }
  TestHttpServer server_;
};

TEST_F(HttpClientTest, AnswersOnTheMainThreadInALaterFrame) {
  server_.SetReply({200, R"({"a":1})"});
  bool answered = false;
  HttpClient::Instance().Send({HttpMethod::Get, server_.Url()}, [&](const HttpResponse&) { answered = true; });
  // However fast the server is, nothing arrives before a frame drains the dispatcher.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(answered);
  EXPECT_TRUE(PumpUntil([&] { return answered; }));
}

TEST_F(HttpClientTest, ResultsByKindOfAnswer) {
  struct Case {
    const char* name;
    HttpMethod method;
    TestHttpServer::Reply reply;
    bool refused;
    HttpResult result;
    long status;
    std::string body;
  };
  const Case cases[] = {
      {"GET with body", HttpMethod::Get, {200, "hello"}, false, HttpResult::Success, 200, "hello"},
      {"HEAD is headers only", HttpMethod::Head, {204, "ignored"}, false, HttpResult::Success, 204, ""},
      {"HTTP error keeps its body", HttpMethod::Get, {503, "down"}, false, HttpResult::ProtocolError, 503, "down"},
      {"redirect not followed", HttpMethod::Get, {302, ""}, false, HttpResult::ProtocolError, 302, ""},
      {"refused connection", HttpMethod::Head, {}, true, HttpResult::ConnectionError, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server_.SetReply(c.reply);
    auto r = Send({c.method, c.refused ? TestHttpServer::RefusedUrl() : server_.Url("/probe")});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->result, c.result);
    EXPECT_EQ(r->status, c.status);
    EXPECT_EQ(r->body, c.body);
    EXPECT_EQ(r->ok(), c.result == HttpResult::Success);
    EXPECT_EQ(r->error.empty(), r->ok());
  }
  const auto methods = server_.Methods();
  ASSERT_EQ(methods.size(), 4u);
  EXPECT_EQ(methods[1], "HEAD");
}

TEST_F(HttpClientTest, TimeoutEndsAStalledRequest) {
  server_.SetReply({.stall = true});
  HttpRequest request{HttpMethod::Get, server_.Url()};
  request.timeout = std::chrono::milliseconds(200);
  auto r = Send(request);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->result, HttpResult::ConnectionError);
  EXPECT_FALSE(r->error.empty());
}

TEST_F(HttpClientTest, OversizedBodyIsADataError) {
  server_.SetReply({200, std::string(5000, 'x')});
  HttpRequest request{HttpMethod::Get, server_.Url()};
  request.maxBodyBytes = 1000;
  auto r = Send(request);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->result, HttpResult::DataProcessingError);
  EXPECT_TRUE(r->body.empty());
}

TEST_F(HttpClientTest, DestroyedOwnerIsNotCalled) {
  struct Probe : Component {};
  auto* obj = GameObject::Create("Owner");
  auto* owner = obj->AddComponent<Probe>();
  server_.SetReply({200, "late", 0.2});
  bool called = false;
  HttpClient::Instance().Send({HttpMethod::Get, server_.Url()}, owner, [&](const HttpResponse&) { called = true; });
  GameObject::Destroy(obj);
  engine_->Step(0.0);
  EXPECT_TRUE(PumpUntil([] { return HttpClient::Instance().InFlight() == 0; }));
  Frames(2);
  EXPECT_FALSE(called);
  EXPECT_EQ(server_.Requests(), 1);
}

TEST_F(HttpClientTest, CancelAllEndsRequestsThatWouldNeverAnswer) {
  server_.SetReply({.stall = true});
  std::optional<HttpResponse> answer;
  HttpClient::Instance().Send({HttpMethod::Head, server_.Url()}, [&](const HttpResponse& r) { answer = r; });
  ASSERT_TRUE(PumpUntil([&] { return server_.Requests() == 1; }));
  HttpClient::Instance().CancelAll();
  EXPECT_EQ(HttpClient::Instance().InFlight(), 0u);
  engine_->Step(0.0);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->result, HttpResult::ConnectionError);
}

TEST_F(HttpClientTest, DownloadToAFileWithProgress) {
  const std::string payload(300000, 'v');
  server_.SetReplies({{200, payload}, {404, "missing"}});
  const auto target = dataFolder() / "promo" / "abc.mp4";
  std::vector<std::pair<std::int64_t, std::int64_t>> reports;
  HttpRequest request{HttpMethod::Get, server_.Url("/abc.mp4")};
  request.saveTo = target;
  request.progress = [&](std::int64_t now, std::int64_t total) { reports.emplace_back(now, total); };
  auto r = Send(request);
  ASSERT_TRUE(r && r->ok());
  EXPECT_TRUE(r->body.empty());
  EXPECT_EQ(ReadFile(target), payload);
  Frames(1);  // a last report may trail the answer by one post
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back(), (std::pair<std::int64_t, std::int64_t>(300000, 300000)));

  // A failed download never replaces or leaves a file.
  const auto other = dataFolder() / "promo" / "gone.mp4";
  request.saveTo = other;
  request.progress = nullptr;
  r = Send(request);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->result, HttpResult::ProtocolError);
  EXPECT_FALSE(std::filesystem::exists(other));
  EXPECT_FALSE(std::filesystem::exists(other.string() + ".part"));
}

}  // namespace
}  // namespace vx::test
