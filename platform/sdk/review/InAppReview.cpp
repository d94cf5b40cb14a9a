#include "platform/sdk/review/InAppReview.h"

#include "platform/sdk/review/SimulatedReview.h"

namespace vx {

namespace {
InAppReview::Factory& FactorySlot() {
  static InAppReview::Factory factory;
  return factory;
}
}  // namespace

std::unique_ptr<ReviewManager> InAppReview::CreateManager() {
  if (FactorySlot()) return FactorySlot()();
  return std::make_unique<SimulatedReviewManager>(SimulatedReview::Options());
}

void InAppReview::SetFactory(Factory factory) { FactorySlot() = std::move(factory); }

}  // namespace vx
