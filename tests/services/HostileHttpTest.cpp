// The remote-configuration fetch against servers that misbehave: each ends in the registered
// defaults with one warning that says what went wrong, within its timeout and without holding
// what the server sends.
#include "platform/net/HttpClient.h"
#include "services/FirebaseManager.h"
#include "services/HostileHttpServer.h"
#include "services/ServicesFixture.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <optional>

namespace vx::test {
namespace {

using Behaviour = HostileHttpServer::Behaviour;

long PeakKiB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class HostileHttpTest : public ServicesFixture {
 protected:
  static constexpr int TimeoutMs = 1000;

  /// Fetches from `url` with the game's defaults and a short timeout; the answer, if any came.
  std::optional<SdkTask<bool>> Fetch(const std::string& url) {
    InstallSdks({"", url});
    remote().SetDefaults(FirebaseManager::DefaultValues(), nullptr);
    remote().SetConfigSettings({TimeoutMs, 0}, nullptr);
    std::optional<SdkTask<bool>> answer;
    remote().FetchAndActivate([&](const SdkTask<bool>& t) { answer = t; });
    PumpUntil([&] { return answer.has_value(); }, 10.0);
    return answer;
  }
};

TEST_F(HostileHttpTest, EachMisbehaviourEndsInTheDefaultsWithOneClearLine) {
  struct Case {
    Behaviour behaviour;
    const char* reason;  ///< part of the one warning line
  };
  const Case cases[] = {
      {Behaviour::NotHttp, "not an HTTP answer"},
      {Behaviour::GarbageBody, "is not a JSON object"},
      {Behaviour::Silent, "timed out"},
      {Behaviour::TrickleHeaders, "timed out"},
      {Behaviour::TrickleBody, "timed out"},
      {Behaviour::RedirectLoop, "redirects"},
      {Behaviour::Gigabyte, "larger than 1048576 bytes"},
      {Behaviour::EndlessChunked, "larger than 1048576 bytes"},
      {Behaviour::GzipBomb, "larger than 1048576 bytes"},
      {Behaviour::HugeHeader, "response headers larger than"},
      {Behaviour::ManyHeaders, "response headers larger than 65536 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.behaviour));
    HostileHttpServer server(c.behaviour);
    log_.Clear();
    const long peakBefore = PeakKiB();
    const auto started = std::chrono::steady_clock::now();

    const auto answer = Fetch(server.Url());

    ASSERT_TRUE(answer) << "no answer within 10 s";
    EXPECT_TRUE(answer->faulted);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(3 * TimeoutMs));
    const ConfigValue grace = remote().GetValue("int_grace_level");
    EXPECT_EQ(grace.source(), ConfigSource::Default);
    EXPECT_EQ(grace.StringValue(), "2");
    // A client that kept what it was sent would have grown by most of it.
    EXPECT_LT(PeakKiB() - peakBefore, 32 * 1024);
    // And one that kept reading would have been sent far more than the socket buffers hold.
    EXPECT_LT(server.BytesSent(), 32u << 20);
    std::vector<std::string> warnings;
    for (const auto& line : log_.Lines()) {
      if (line.level >= LogLevel::Warning) warnings.push_back(line.text);
    }
    ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
    EXPECT_EQ(warnings[0].rfind("[RemoteConfigService] fetch failed: " + server.Url(), 0), 0u) << warnings[0];
    EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
    EXPECT_LT(warnings[0].size(), 300u) << "one short line, not the server's bytes";
    server.Stop();
    HttpClient::Instance().CancelAll();
  }
}

}  // namespace
}  // namespace vx::test
