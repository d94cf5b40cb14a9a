#include "platform/sdk/ads/SimulatedAdConsent.h"
#include "platform/storage/Prefs.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace vx::test {
namespace {

class SimulatedAdConsentTest : public GameFixture {
 protected:
  void TearDown() override {
    consent_.reset();
    GameFixture::TearDown();
  }
  SimulatedAdConsent& Make(SimulatedConsentConfig config) {
    config.updateLatencySeconds = 0.2f;
    config.formSeconds = 1.0f;
    consent_ = std::make_unique<SimulatedAdConsent>(config);
    return *consent_;
  }
  /// Runs `call` and waits for its completion; true when it reported an error.
  template <class Call>
  std::optional<AdError> Await(Call call, double seconds = 1.5) {
    std::optional<AdError> result;
    bool done = false;
    call([&](std::optional<AdError> e) {
      result = e;
      done = true;
      offMain_ = offMain_ && std::this_thread::get_id() != main_;
    });
    Advance(seconds);
    EXPECT_TRUE(done);
    return result;
  }
  std::optional<AdError> Update() {
    return Await([&](AdConsent::Completion c) { consent_->RequestConsentInfoUpdate({}, std::move(c)); });
  }
  std::optional<AdError> Form() {
    return Await([&](AdConsent::Completion c) { consent_->LoadAndShowConsentFormIfRequired(std::move(c)); });
  }
  std::optional<AdError> PrivacyForm() {
    return Await([&](AdConsent::Completion c) { consent_->ShowPrivacyOptionsForm(std::move(c)); });
  }

  std::unique_ptr<SimulatedAdConsent> consent_;
  std::thread::id main_ = std::this_thread::get_id();
  bool offMain_ = true;
};

TEST_F(SimulatedAdConsentTest, TheFlowFollowsWhetherConsentIsRequiredAndGiven) {
  struct Case {
    bool required, given;
    ConsentStatus afterUpdate;
    bool formShown;
    bool canRequestAds;
    PrivacyOptionsRequirement privacy;
  };
  const Case cases[] = {
      {false, false, ConsentStatus::NotRequired, false, true, PrivacyOptionsRequirement::NotRequired},
      {true, true, ConsentStatus::Required, true, true, PrivacyOptionsRequirement::Required},
      {true, false, ConsentStatus::Required, true, false, PrivacyOptionsRequirement::Required},
  };
  for (const Case& c : cases) {
    Prefs::DeleteKey(SimulatedAdConsent::StatusKey);
    auto& consent = Make({c.required, c.given});
    EXPECT_FALSE(consent.CanRequestAds()) << "nothing stored yet";
    EXPECT_FALSE(Update());
    EXPECT_EQ(consent.consentStatus(), c.afterUpdate);
    EXPECT_EQ(consent.IsConsentFormRequired(), c.required);
    EXPECT_EQ(consent.privacyOptionsRequirement(), c.privacy);
    EXPECT_FALSE(Form());
    EXPECT_EQ(consent.consentFormsShown(), c.formShown ? 1 : 0);
    EXPECT_EQ(consent.CanRequestAds(), c.canRequestAds) << "required " << c.required << " given " << c.given;
    EXPECT_TRUE(offMain_) << "completions come on the worker thread";
  }
}

TEST_F(SimulatedAdConsentTest, TheFormTakesThePlayersTimeAndAnswersOnce) {
  auto& consent = Make({true, true});
  Update();
  int answers = 0;
  consent.LoadAndShowConsentFormIfRequired([&](std::optional<AdError>) { ++answers; });
  EXPECT_TRUE(consent.formShowing());
  Advance(0.9);
  EXPECT_EQ(answers, 0);
  EXPECT_FALSE(consent.CanRequestAds());
  Advance(0.2);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(consent.consentStatus(), ConsentStatus::Obtained);
}

TEST_F(SimulatedAdConsentTest, ALaterRunMayRequestAdvertsFromTheStoredAnswerBeforeItsUpdate) {
  Make({true, true});
  Update();
  Form();
  auto& later = Make({true, true});
  EXPECT_EQ(later.consentStatus(), ConsentStatus::Unknown);
  EXPECT_TRUE(later.CanRequestAds());
  Update();
  EXPECT_EQ(later.consentStatus(), ConsentStatus::Obtained) << "no form again";
  Form();
  EXPECT_EQ(later.consentFormsShown(), 0);
  later.ResetStoredConsent();
  EXPECT_FALSE(later.CanRequestAds());
}

TEST_F(SimulatedAdConsentTest, AFailedUpdateReportsAnErrorAndChangesNothing) {
  SimulatedConsentConfig config{true, true};
  config.updateFails = true;
  auto& consent = Make(config);
  auto error = Update();
  ASSERT_TRUE(error);
  EXPECT_EQ(consent.consentStatus(), ConsentStatus::Unknown);
  EXPECT_FALSE(consent.CanRequestAds());
}

TEST_F(SimulatedAdConsentTest, ThePrivacyOptionsFormOpensOnlyWhereItIsRequiredAndMayWithdrawConsent) {
  auto& open = Make({false, true});
  Update();
  EXPECT_TRUE(PrivacyForm()) << "not required: an error";
  EXPECT_EQ(open.privacyFormsShown(), 0);

  auto& gdpr = Make({true, true});
  Update();
  Form();
  ASSERT_TRUE(gdpr.CanRequestAds());
  gdpr.config().given = false;
  EXPECT_FALSE(PrivacyForm());
  EXPECT_EQ(gdpr.privacyFormsShown(), 1);
  EXPECT_FALSE(gdpr.CanRequestAds()) << "consent withdrawn";
}

}  // namespace
}  // namespace vx::test
