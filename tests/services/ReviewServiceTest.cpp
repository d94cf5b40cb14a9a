#include "services/ReviewService.h"

#include "core/PrefKeys.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/sdk/review/ReviewSheet.h"
#include "platform/sdk/review/SimulatedReview.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "support/GameFixture.h"
#include "ui/RatingModal.h"
#include "ui/StarRatingInput.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

class ReviewServiceTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Audio::UseSilent();
    Input::Reset();
    SimulatedReview::SetOptions(SimulatedReviewOptions{});
    SimulatedReview::ResetCounts();
    GameObject* canvas = GameObject::Create("GameCanvas");
    canvas->transform().StretchToParent();
    canvas->AddComponent<Canvas>();
    modal_ = RatingModal::Build(canvas);
  }
  void TearDown() override {
    SimulatedReview::SetOptions(std::nullopt);
    Input::Reset();
    GameFixture::TearDown();
    Audio::SetBackend(nullptr);
  }

  GameObject* Star(int n) const { return modal_->rateInput->stars[n - 1]; }
  bool Filled(int n) const { return Star(n)->child(0)->activeSelf(); }
  ReviewSheet& Sheet() { return SimulatedReview::Sheet(); }
  /// Opens the modal, taps `stars` and the rate button.
  void RateWith(int stars) {
    modal_->Show();
    Frames(1);
    ASSERT_TRUE(Input::TapObject(Star(stars)));
    Frames(1);
    ASSERT_TRUE(Input::TapObject(modal_->rateButton->gameObject()));
    Frames(1);
  }

  RatingModal* modal_ = nullptr;
};

TEST_F(ReviewServiceTest, TheRateButtonWaitsForAStarEveryTimeTheModalOpens) {
  modal_->Show();
  Frames(1);
  EXPECT_FALSE(modal_->rateButton->interactable);
  ASSERT_TRUE(Input::TapObject(Star(2)));
  Frames(1);
  EXPECT_EQ(modal_->rateInput->Rating(), 2);
  EXPECT_TRUE(modal_->rateButton->interactable);

  modal_->Hide();
  Advance(1);
  modal_->Show();
  Frames(1);
  EXPECT_EQ(modal_->rateInput->Rating(), 2) << "the row keeps its rating";
  EXPECT_FALSE(modal_->rateButton->interactable) << "but the button waits for a new tap";
  EXPECT_EQ(modal_->gameObject()->SiblingIndex(),
            static_cast<int>(modal_->gameObject()->parent()->childCount()) - 1) << "drawn above its siblings";
}

TEST_F(ReviewServiceTest, StarsFillUpToTheRatingAndShrinkAwayAboveIt) {
  modal_->Show();
  Frames(1);
  modal_->rateInput->SetRating(5);
  for (int n = 1; n <= 5; ++n) EXPECT_TRUE(Filled(n)) << n;
  Advance(0.3);
  EXPECT_FLOAT_EQ(Star(5)->child(0)->transform().localScale.x, 1.0f);

  modal_->rateInput->SetRating(2);
  for (int n = 3; n <= 5; ++n) EXPECT_TRUE(Filled(n)) << "still shrinking: " << n;
  Advance(StarRatingInput::PopDuration + 0.05);
  const bool expected[] = {true, true, false, false, false};
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(Filled(n), expected[n - 1]) << n;
  EXPECT_FLOAT_EQ(Star(2)->child(0)->transform().localScale.x, 1.0f);

  // A new rating during a shrink finishes it first.
  modal_->rateInput->SetRating(1);
  modal_->rateInput->SetRating(3);
  EXPECT_FALSE(Filled(4));
  Advance(StarRatingInput::PopDuration + 0.05);
  EXPECT_TRUE(Filled(3));
  EXPECT_FLOAT_EQ(Star(3)->child(0)->transform().localScale.x, 1.0f);
}

struct RateCase {
  int stars;
  bool sheet;
};

class RateTest : public ReviewServiceTest, public testing::WithParamInterface<RateCase> {};

TEST_P(RateTest, RatingEndsThePromptAndOnlyHighRatingsGoToTheStore) {
  const RateCase& c = GetParam();
  EXPECT_EQ(Prefs::GetInt(PrefKey::ReviewShown, 0), 0);
  RateWith(c.stars);
  EXPECT_EQ(Prefs::GetInt(PrefKey::ReviewShown, 0), 1);
  EXPECT_TRUE(modal_->willDismiss());
  Advance(2);
  EXPECT_FALSE(modal_->IsActive());
  EXPECT_EQ(SimulatedReview::Requests(), c.sheet ? 1 : 0);
  EXPECT_EQ(Sheet().IsShowing(), c.sheet);
  EXPECT_EQ(log_.Contains("[InAppReview] review sheet shown"), c.sheet);
}

INSTANTIATE_TEST_SUITE_P(Table, RateTest,
                         testing::Values(RateCase{1, false}, RateCase{3, false}, RateCase{4, true}, RateCase{5, true}),
                         [](const auto& info) { return std::to_string(info.param.stars) + "Stars"; });

TEST_F(ReviewServiceTest, TheThirdCloseCountsAsAnAnswer) {
  for (int closes = 1; closes <= ReviewService::DismissalsToStop; ++closes) {
    SCOPED_TRACE(closes);
    EXPECT_TRUE(ReviewService::Instance()->ShouldAsk(2, true));
    modal_->Show();
    Frames(1);
    ASSERT_TRUE(Input::TapObject("RatingModal/Panel/CloseButton"));
    Frames(1);
    Advance(1);
    EXPECT_FALSE(modal_->IsActive());
    EXPECT_EQ(Prefs::GetInt(PrefKey::ReviewDismissed, 0), closes);
  }
  EXPECT_EQ(Prefs::GetInt(PrefKey::ReviewShown, 0), 1);
  EXPECT_FALSE(ReviewService::Instance()->ShouldAsk(2, true));
  EXPECT_EQ(SimulatedReview::Requests(), 0);
}

TEST_F(ReviewServiceTest, TheSheetHoldsTheFlowUntilThePlayerAnswersIt) {
  ReviewService* service = ReviewService::Instance();
  service->RequestReview();
  EXPECT_TRUE(service->flowRunning());
  Advance(1);
  ASSERT_TRUE(Sheet().IsShowing());
  EXPECT_TRUE(service->reviewInfo.has_value()) << "the ticket is kept while the sheet is up";
  EXPECT_FALSE(Sheet().root()->FindChild("Card/Submit")->GetComponent<Button>()->interactable);

  service->RequestReview();  // a second request while one is under way changes nothing
  EXPECT_EQ(SimulatedReview::Requests(), 1);

  ASSERT_TRUE(Input::TapObject(Sheet().root()->FindChild("Card/Star4")));
  Frames(1);
  ASSERT_TRUE(Input::TapObject(Sheet().root()->FindChild("Card/Submit")));
  Frames(3);
  EXPECT_FALSE(Sheet().IsShowing());
  EXPECT_TRUE(log_.Contains("[InAppReview] review sheet closed: 4 stars submitted"));
  EXPECT_FALSE(service->reviewInfo.has_value());
  EXPECT_FALSE(service->flowRunning());
}

struct FlowCase {
  const char* name;
  bool requestFails;
  bool showSheet;
  const char* line;
};

class FlowTest : public ReviewServiceTest, public testing::WithParamInterface<FlowCase> {};

TEST_P(FlowTest, AFlowWithoutASheetEndsQuietly) {
  const FlowCase& c = GetParam();
  SimulatedReviewOptions options;
  options.requestFails = c.requestFails;
  options.showSheet = c.showSheet;
  SimulatedReview::SetOptions(options);
  ReviewService* service = ReviewService::Instance();
  service->RequestReview();
  Advance(2);
  EXPECT_FALSE(service->flowRunning());
  EXPECT_FALSE(service->reviewInfo.has_value());
  EXPECT_FALSE(Sheet().IsShowing());
  EXPECT_EQ(SimulatedReview::SheetsShown(), 0);
  EXPECT_TRUE(log_.Contains(c.line));
}

INSTANTIATE_TEST_SUITE_P(Table, FlowTest,
                         testing::Values(FlowCase{"RequestFails", true, true, "review flow request failed"},
                                         FlowCase{"QuotaReached", false, false, "no sheet shown"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReviewServiceTest, ASimulatedPlayerCanCloseTheSheetByItself) {
  SimulatedReviewOptions options;
  options.autoCloseSeconds = 1.5;
  SimulatedReview::SetOptions(options);
  ReviewService::Instance()->RequestReview();
  Advance(1);
  EXPECT_TRUE(Sheet().IsShowing());
  Advance(2);
  EXPECT_FALSE(Sheet().IsShowing());
  EXPECT_TRUE(log_.Contains("[InAppReview] review sheet closed: not now"));
  EXPECT_FALSE(ReviewService::Instance()->flowRunning());
}

}  // namespace
}  // namespace vx
