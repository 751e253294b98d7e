// Easing: the curves hit their end points exactly, follow the usual equations
// in between, and the punch swing rests at both ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/data/codecs.h"
#include "engine/tween/easing.h"

namespace {

using engine::Ease;
using engine::EaseKind;

// Relies on the enumerators running from 0 to kEaseCount - 1 without gaps. The index is not
// checked, so callers must keep it in that range.
EaseKind KindAt(int index) {
  return static_cast<EaseKind>(index);
}

TEST(Ease, EveryCurveIsExactlyZeroAtTheStartAndOneAtTheEnd) {
  for (int i = 0; i < engine::kEaseCount; ++i) {
    const EaseKind ease = KindAt(i);
    SCOPED_TRACE(std::string(engine::EaseName(ease)));
    // Compared exactly, not within a tolerance, because the bare formulas do not all reach their
    // ends. OutExpo as 1 - 2^(-10t) gives 0.9990234 at t = 1, so a curve like that needs its end
    // points handled apart.
    EXPECT_EQ(Ease(ease, 0.0f), 0.0f);
    EXPECT_EQ(Ease(ease, 1.0f), 1.0f);
    EXPECT_EQ(Ease(ease, -0.5f), 0.0f) << "progress before the start reads as the start";
    EXPECT_EQ(Ease(ease, 1.5f), 1.0f) << "progress past the end reads as the end";
  }
}

TEST(Ease, CurvesFollowTheStandardEquations) {
  // Samples lie on either side of the middle because the InOut curves use a different formula in
  // each half. InOutQuad at 0.3 is 2 * 0.09 = 0.18, while InOutQuart at 0.8 is 1 - 8 * 0.2^4 =
  // 0.9872. The Back and Elastic kinds may leave the range 0 to 1, as InBack does with -0.0876975.
  struct Case {
    EaseKind ease;
    float t;
    float expected;
  };
  // Worked out from the closed forms, not from this implementation.
  const Case cases[] = {
      {EaseKind::Linear, 0.3f, 0.3f},          {EaseKind::InSine, 0.5f, 0.2928932f},
      {EaseKind::OutSine, 0.3f, 0.4539905f},   {EaseKind::InOutSine, 0.8f, 0.9045085f},
      {EaseKind::InQuad, 0.3f, 0.09f},         {EaseKind::OutQuad, 0.3f, 0.51f},
      {EaseKind::InOutQuad, 0.3f, 0.18f},      {EaseKind::InCubic, 0.5f, 0.125f},
      {EaseKind::OutCubic, 0.5f, 0.875f},      {EaseKind::InOutCubic, 0.3f, 0.108f},
      {EaseKind::InQuart, 0.5f, 0.0625f},      {EaseKind::OutQuart, 0.5f, 0.9375f},
      {EaseKind::InOutQuart, 0.8f, 0.9872f},   {EaseKind::InQuint, 0.5f, 0.03125f},
      {EaseKind::OutQuint, 0.5f, 0.96875f},    {EaseKind::InOutQuint, 0.3f, 0.03888f},
      {EaseKind::InExpo, 0.5f, 0.03125f},      {EaseKind::OutExpo, 0.5f, 0.96875f},
      {EaseKind::InOutExpo, 0.8f, 0.9921875f}, {EaseKind::InCirc, 0.8f, 0.4f},
      {EaseKind::OutCirc, 0.5f, 0.8660254f},   {EaseKind::InOutCirc, 0.3f, 0.1f},
      {EaseKind::InBack, 0.5f, -0.0876975f},   {EaseKind::OutBack, 0.5f, 1.0876975f},
      {EaseKind::InOutBack, 0.8f, 1.0925557f}, {EaseKind::InElastic, 0.8f, -0.125f},
      {EaseKind::OutElastic, 0.1f, 1.25f},     {EaseKind::InOutElastic, 0.3f, 0.0239389f},
      {EaseKind::InBounce, 0.3f, 0.069375f},   {EaseKind::OutBounce, 0.8f, 0.94f},
      {EaseKind::InOutBounce, 0.8f, 0.88625f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Ease(c.ease, c.t), c.expected, 2e-6f) << engine::EaseName(c.ease) << " at " << c.t;
}

TEST(Ease, OutMirrorsInAndInOutIsSymmetricAboutItsMiddle) {
  // Every family after Linear is declared as In, Out, InOut.
  for (int in = 1; in < engine::kEaseCount; in += 3) {
    // Depends on the declaration order: with Linear at 0, the In kinds sit at 1, 4, 7 and so on.
    // The count must be one more than a multiple of three, or KindAt(in + 2) would go past the
    // last kind.
    const EaseKind inEase = KindAt(in), outEase = KindAt(in + 1), inOutEase = KindAt(in + 2);
    SCOPED_TRACE(std::string(engine::EaseName(inEase)));
    EXPECT_NEAR(Ease(inOutEase, 0.5f), 0.5f, 1e-6f);
    // Steps through 0.05, 0.15 and on to 0.95, staying clear of the clamped end points and of the
    // middle, which is checked above.
    for (float t = 0.05f; t < 1.0f; t += 0.1f) {
      // For example, OutQuad(0.3) = 1 - InQuad(0.7) = 1 - 0.49 = 0.51, the value in the table of
      // the previous test.
      EXPECT_NEAR(Ease(outEase, t), 1.0f - Ease(inEase, 1.0f - t), 1e-5f) << "t = " << t;
      EXPECT_NEAR(Ease(inOutEase, t), 1.0f - Ease(inOutEase, 1.0f - t), 1e-5f) << "t = " << t;
    }
  }
}

TEST(Ease, NamesAreTheEnumeratorsAndReadBack) {
  EXPECT_EQ(engine::EaseName(EaseKind::OutBack), "OutBack");
  EXPECT_EQ(engine::EaseName(engine::kDefaultEase), "OutQuad");
  // If two kinds shared a name, looking it up could give back only one of them, and the round trip
  // would fail for the other.
  for (int i = 0; i < engine::kEaseCount; ++i)
    EXPECT_EQ(engine::FindEase(engine::EaseName(KindAt(i))), KindAt(i)) << "names must be unique";
  EXPECT_EQ(engine::FindEase("outback"), std::nullopt) << "names are matched exactly";

  // Content fields of the ease kind read and write the same names.
  std::vector<engine::ContentIssue> issues;
  engine::ReadContext read;
  read.issues = &issues;
  // Starts from OutQuad, which differs from the name being read, so the check below passes only if
  // Read really stores its result.
  EaseKind ease = engine::kDefaultEase;
  engine::Codec<EaseKind>::Read(engine::Json("InOutBounce"), ease, read);
  EXPECT_EQ(ease, EaseKind::InOutBounce);
  EXPECT_TRUE(issues.empty());
  engine::WriteContext write;
  EXPECT_EQ(engine::Codec<EaseKind>::Write(EaseKind::OutBack, write), engine::Json("OutBack"));
}

TEST(Ease, PunchWaveRestsAtBothEndsAndFirstSwingsOutFully) {
  struct Case {
    int vibrato;
    float elasticity;
  };
  for (const Case c : {Case{1, 0.0f}, Case{10, 1.0f}, Case{4, 0.5f}, Case{7, 0.0f}}) {
    SCOPED_TRACE("vibrato " + std::to_string(c.vibrato) + ", elasticity " + std::to_string(c.elasticity));
    EXPECT_EQ(engine::PunchWave(0.0f, c.vibrato, c.elasticity), 0.0f);
    EXPECT_EQ(engine::PunchWave(1.0f, c.vibrato, c.elasticity), 0.0f);
    // With vibrato 10 the crest lies at progress 0.05, with vibrato 4 at 0.125, and with vibrato 1
    // at the middle, 0.5.
    EXPECT_NEAR(engine::PunchWave(0.5f / static_cast<float>(c.vibrato), c.vibrato, c.elasticity), 1.0f, 1e-6f)
        << "the crest of the first swing is the full punch";
    // Both extremes start at the rest value 0, so a wave that stays on the near side leaves lowest
    // at 0 and still meets the bound of -0 when elasticity is 0.
    float lowest = 0.0f, highest = 0.0f;
    for (int i = 0; i <= 1000; ++i) {
      const float w = engine::PunchWave(static_cast<float>(i) / 1000.0f, c.vibrato, c.elasticity);
      lowest = std::min(lowest, w);
      highest = std::max(highest, w);
    }
    EXPECT_LE(highest, 1.0f);
    EXPECT_GE(lowest, -c.elasticity) << "swings to the far side are held to the elasticity";
    // A single swing has no far side, and zero elasticity forbids one. Only two cases get here:
    // {10, 1.0} must dip below -0.5 and {4, 0.5} below -0.25.
    if (c.vibrato > 1 && c.elasticity > 0.0f) {
      EXPECT_LT(lowest, -0.5f * c.elasticity) << "and do reach past the rest";
    }
  }
}

}  // namespace
