// Texts with numbers and names put in, and counted forms.
#include <gtest/gtest.h>

#include "engine/I18n.h"

namespace {

TEST(I18nTest, FillPutsArgumentsInTheirNumberedPlaces) {
  struct Case {
    const char* pattern;
    const char* expect;
  } cases[] = {
      {"Question {0} - {1} points", "Question 18 - 137 points"},
      {"{1} then {0}", "137 then 18"},               // a translation may reorder
      {"{0}{0}", "1818"},                            // used twice
      {"{2} stays", "{2} stays"},                    // no such argument
      {"{x} and { 0} and {", "{x} and { 0} and {"},  // not a place
  };
  for (const Case& c : cases) EXPECT_EQ(engine::Fill(c.pattern, {"18", "137"}), c.expect) << c.pattern;
}

TEST(I18nTest, EnglishCountsAreSingularForOneOnly) {
  EXPECT_EQ(engine::TrN("{0} life", "{0} lives", 1), "{0} life");
  EXPECT_EQ(engine::TrN("{0} life", "{0} lives", 0), "{0} lives");
  EXPECT_EQ(engine::TrN("{0} life", "{0} lives", 2), "{0} lives");
  EXPECT_EQ(engine::Tr("PLAY"), "PLAY");
}

}  // namespace
