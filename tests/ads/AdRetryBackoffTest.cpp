#include "ads/AdRetryBackoff.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(AdRetryBackoffTest, DelaysDoubleFromTwoSecondsUpToSixtyFourWithTwentyPercentJitter) {
  Random::InitState(3);
  struct Row {
    int count;
    float low, high;
  };
  const Row rows[] = {{0, 1.6f, 2.4f},   {1, 3.2f, 4.8f},   {2, 6.4f, 9.6f},    {3, 12.8f, 19.2f},
                      {4, 25.6f, 38.4f}, {5, 51.2f, 76.8f}, {6, 51.2f, 76.8f}, {40, 51.2f, 76.8f},
                      {1000, 51.2f, 76.8f}};
  for (const Row& r : rows) {
    float lo = 1e9f, hi = 0;
    for (int i = 0; i < 2000; ++i) {
      const float d = AdRetryBackoff::GetDelaySeconds(r.count);
      lo = std::min(lo, d);
      hi = std::max(hi, d);
    }
    EXPECT_GE(lo, r.low) << "count " << r.count;
    EXPECT_LE(hi, r.high) << "count " << r.count;
    // The jitter really spreads the delays over most of the band.
    EXPECT_GT(hi - lo, (r.high - r.low) * 0.8f) << "count " << r.count;
  }
  EXPECT_EQ(AdRetryBackoff::MaxRetries, 5);
}

TEST(AdRetryBackoffTest, NeverBelowHalfASecond) {
  Random::InitState(4);
  for (int count : {-30, -3, -1}) {
    for (int i = 0; i < 200; ++i) EXPECT_GE(AdRetryBackoff::GetDelaySeconds(count), 0.5f);
  }
}

TEST(AdRetryBackoffTest, DrawsFromTheSharedGeneratorSoSeededRunsRepeat) {
  Random::InitState(11);
  const float a = AdRetryBackoff::GetDelaySeconds(2);
  Random::InitState(11);
  EXPECT_EQ(AdRetryBackoff::GetDelaySeconds(2), a);
}

}  // namespace
}  // namespace vx
