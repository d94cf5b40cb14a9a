#include "platform/sdk/LocalCloudFileStore.h"
#include "services/ServicesFixture.h"
#include "services/TestHttpServer.h"

#include <gtest/gtest.h>

#include <optional>

namespace vx::test {
namespace {

class CloudFileStoreTest : public ServicesFixture {
 protected:
  std::optional<DownloadResult> Get(LocalCloudFileStore& store, const std::string& address,
                                    const std::filesystem::path& to) {
    std::optional<DownloadResult> result;
    store.GetFile(address, to, nullptr, [&](const DownloadResult& r) { result = r; });
    const auto wall = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!result && std::chrono::steady_clock::now() < wall) {
      engine_->Step(0.05);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return result;
  }
};

TEST_F(CloudFileStoreTest, StoreAddressesAndWebAddresses) {
  const auto bucket = dataFolder() / "bucket";
  std::filesystem::create_directories(bucket / "promo");
  std::ofstream(bucket / "promo" / "clip.mp4") << "video bytes";
  TestHttpServer server;
  server.SetReply({200, "web bytes"});
  LocalCloudFileStore store(bucket, 0.2);
  struct Case {
    std::string address;
    bool faulted;
    const char* content;
  };
  const Case cases[] = {{"gs://vexaloo.appspot.com/promo/clip.mp4", false, "video bytes"},
                        {"gs://vexaloo.appspot.com/promo/none.mp4", true, nullptr},
                        {"gs://vexaloo.appspot.com/../secret", true, nullptr},
                        {server.Url("/clip.mp4"), false, "web bytes"}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    const auto to = dataFolder() / ("out" + std::to_string(n++) + ".mp4");
    auto r = Get(store, c.address, to);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->faulted, c.faulted);
    EXPECT_FALSE(r->cancelled);
    if (c.content) {
      EXPECT_EQ(ReadFile(to), c.content);
    } else {
      EXPECT_FALSE(std::filesystem::exists(to));
    }
  }
}

}  // namespace
}  // namespace vx::test
