#include "ads/AdRetryBackoff.h"

#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

namespace vx {

float AdRetryBackoff::GetDelaySeconds(int retryCount) {
  // ldexp overflows to infinity for large counts, which the cap then absorbs.
  const float d = std::min(std::ldexp(BaseDelaySeconds, retryCount), MaxDelaySeconds);
  const float r = Random::Range(-JitterFraction, JitterFraction);
  return std::max(d + r * d, MinDelaySeconds);
}

}  // namespace vx
