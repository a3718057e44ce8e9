/*
 * Loads the scene's settings from SceneSettings.json and compares them with a default-constructed
 * SceneValues. The log is checked as well, since a rejected value shows itself only by a warning
 * and the default left in place.
 */
#include "TestWorld.h"
#include "scene/SceneValues.h"

namespace {

class SceneValuesTest : public TestWorld {};

TEST_F(SceneValuesTest, ShippedFileMatchesTheDefaultsInCode) {
  scene::SceneValues shipped = scene::SceneValues::Load();
  scene::SceneValues defaults;
  EXPECT_FLOAT_EQ(shipped.answerFeedbackSeconds, defaults.answerFeedbackSeconds);
  EXPECT_FLOAT_EQ(shipped.scorePopupSeconds, defaults.scorePopupSeconds);
  EXPECT_EQ(shipped.correctColor, defaults.correctColor);
  EXPECT_EQ(shipped.card, defaults.card);
  // Without this check, a file that failed to load would pass too, because its fallback equals the
  // defaults.
  EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "SceneSettings"));
}

TEST_F(SceneValuesTest, BadValuesKeepTheDefaultWithAWarning) {
  UseOwnResources();
  // Entries are judged one by one: a string for a number and a colour of two components are
  // refused, while the valid 2 beside them is taken.
  WriteResource("SceneSettings.json", R"({"scorePopupSeconds": "long", "accent": [1, 0], "answerFeedbackSeconds": 2})");
  scene::SceneValues v = scene::SceneValues::Load();
  scene::SceneValues defaults;
  EXPECT_FLOAT_EQ(v.answerFeedbackSeconds, 2);
  EXPECT_FLOAT_EQ(v.scorePopupSeconds, defaults.scorePopupSeconds);
  EXPECT_EQ(v.accent, defaults.accent);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "'scorePopupSeconds' is not a number"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "'accent' is not a colour"));

  WriteResource("SceneSettings.json", "{ not json");
  v = scene::SceneValues::Load();
  // The 2 from the earlier load is gone: an unparsable file gives the defaults, not the last good
  // values.
  EXPECT_FLOAT_EQ(v.answerFeedbackSeconds, defaults.answerFeedbackSeconds);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "SceneSettings could not be read"));
}

}  // namespace
