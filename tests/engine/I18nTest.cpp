// Texts with numbers and names put in, counted forms, and catalogues read
// from their compiled form, damaged ones included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "MoWriter.h"
#include "TestWorld.h"
#include "engine/Catalogue.h"
#include "engine/I18n.h"

namespace {

// Header text for MakeMo. The rule's value is the index of the form: n != 1 gives 0 for one and 1
// for any other count.
const std::string kSpanish =
    "Content-Type: text/plain; charset=UTF-8\nLanguage: es\nPlural-Forms: nplurals=2; plural=(n != 1);\n";
// Three forms. 22 ends in 2 and 22 % 100 is at least 20, so it takes form 1; 12 also ends in 2 but
// lies between 10 and 19, so it takes form 2.
const std::string kPolish =
    "Language: pl\nPlural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 "
    ": 2);\n";

// Fill replaces only a whole {number} that has an argument; anything else in braces stays in the
// text as written.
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

// TrN only chooses the form. The {0} is still in its result, and putting the number in is a step
// of its own, done by Fill.
TEST(I18nTest, EnglishCountsAreSingularForOneOnly) {
  // The language in use is global, so the test sets it rather than rely on what ran before.
  engine::i18n::Use(nullptr, "en");
  EXPECT_EQ(engine::TrN("{0} life", "{0} lives", 1), "{0} life");
  EXPECT_EQ(engine::TrN("{0} life", "{0} lives", 0), "{0} lives");
  EXPECT_EQ(engine::TrN("{0} life", "{0} lives", 2), "{0} lives");
  EXPECT_EQ(engine::Tr("PLAY"), "PLAY");
}

// A text is looked up by its source, and a counted one by its singular, with the forms joined by
// NUL bytes in the catalogue. Whatever has no translation comes back as the source text.
TEST(I18nTest, ACatalogueGivesTextsAndItsOwnPluralForms) {
  std::string error;
  auto es = engine::Catalogue::FromMo(
      MakeMo(kSpanish, {{"PLAY", "JUGAR"},
                        {"Untranslated", ""},
                        {std::string("{0} life\0{0} lives", 17), std::string("{0} vida\0{0} vidas", 18)}}),
      error);
  ASSERT_TRUE(es) << error;
  EXPECT_EQ(es->language(), "es");
  // The catalogue is moved away here, so its own language() had to be asked before.
  engine::i18n::Use(std::move(es), "es");
  EXPECT_EQ(engine::i18n::Language(), "es");
  EXPECT_EQ(engine::Tr("PLAY"), "JUGAR");
  EXPECT_EQ(engine::Tr("Untranslated"), "Untranslated");  // empty msgstr: the source
  EXPECT_EQ(engine::Tr("Not there"), "Not there");
  // In a .mo file the empty source text is the key of the header, which must not reach the screen.
  EXPECT_EQ(engine::Tr(""), "");  // never the header
  EXPECT_EQ(engine::TrN("{0} life", "{0} lives", 1), "{0} vida");
  EXPECT_EQ(engine::TrN("{0} life", "{0} lives", 2), "{0} vidas");
  EXPECT_EQ(engine::TrN("{0} life", "{0} lives", 0), "{0} vidas");

  auto pl = engine::Catalogue::FromMo(
      MakeMo(kPolish, {{std::string("{0} life\0{0} lives", 17), std::string("{0} życie\0{0} życia\0{0} żyć", 32)}}),
      error);
  ASSERT_TRUE(pl) << error;
  struct Case {
    long n;
    size_t form;
  } cases[] = {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {22, 1}, {25, 2}, {112, 2}, {0, 2}};
  // 112 shows why the rule looks at n % 100: it ends in 2, but 112 % 100 is 12, so it takes form 2
  // and not 1.
  for (const Case& c : cases) EXPECT_EQ(pl->PluralIndex(c.n), c.form) << c.n;
  engine::i18n::Use(std::move(pl), "pl");
  EXPECT_EQ(engine::TrN("{0} life", "{0} lives", 22), "{0} życia");
  // Puts the source texts back, so that no later test runs in Polish.
  engine::i18n::Use(nullptr, "en");
  EXPECT_EQ(engine::Tr("PLAY"), "PLAY");
  EXPECT_EQ(engine::i18n::Language(), "en");
}

// FromMo gives either a whole catalogue or none, with a reason in `error`. The last case is a
// well-formed rule, refused only for its 500 nested brackets.
TEST(I18nTest, ADamagedCatalogueIsRefusedWhole) {
  const std::string good = MakeMo(kSpanish, {{"PLAY", "JUGAR"}, {"QUIT", "SALIR"}});
  std::string truncated = good.substr(0, good.size() - 3);
  std::string badOffset = good;
  uint32_t far = 0x7fffffff;
  // Past the 28 bytes of the header and the 8 of the first table entry, a length and an offset, to
  // the offset of the second entry. It then points far beyond the end of the bytes.
  std::memcpy(&badOffset[28 + 8 + 4], &far, 4);
  std::string badMagic = good;
  badMagic[0] = 'x';
  struct Case {
    const char* what;
    // A std::string, because a catalogue's bytes contain zeros that would end a C string.
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"short", good.substr(0, 20)},
      {"magic", badMagic},
      {"truncated", truncated},
      {"offset", badOffset},
      {"plural rule", MakeMo("Plural-Forms: nplurals=2; plural=(n != ;\n", {})},
      {"plural count", MakeMo("Plural-Forms: nplurals=0; plural=0;\n", {})},
      {"deep rule",
       MakeMo("Plural-Forms: nplurals=2; plural=" + std::string(500, '(') + "n" + std::string(500, ')') + ";\n", {})},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(engine::Catalogue::FromMo(c.bytes, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

// A rule that parses is accepted even if it can give no usable form; that shows only in
// PluralIndex, which then answers 0. In the three-form rule 21 takes form 0, but 11 is kept out by
// n % 100 != 11 and ends at form 2.
TEST(I18nTest, PluralRulesOfManyLanguages) {
  struct Case {
    const char* rule;
    long n;
    size_t form;
  } cases[] = {
      {"nplurals=1; plural=0;", 5, 0},
      {"nplurals=2; plural=(n > 1);", 1, 0},  // French: 0 and 1 are singular
      {"nplurals=2; plural=(n > 1);", 0, 0},
      {"nplurals=2; plural=(n > 1);", 2, 1},
      {"nplurals=2; plural=n != 1;", 1, 0},
      {"nplurals=3; plural=n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2;", 21, 0},
      {"nplurals=3; plural=n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2;", 11, 2},
      {"nplurals=2; plural=n/0;", 3, 0},  // no crash on a division by zero
      {"nplurals=2; plural=!(n==1);", 1, 0},
      {"nplurals=2; plural=9;", 1, 0},  // a form out of range falls back to the first
  };
  for (const Case& c : cases) {
    std::string error;
    // A header without texts is enough for a catalogue that only has to count.
    auto cat = engine::Catalogue::FromMo(MakeMo(std::string("Plural-Forms: ") + c.rule + "\n", {}), error);
    ASSERT_TRUE(cat) << c.rule << ": " << error;
    EXPECT_EQ(cat->PluralIndex(c.n), c.form) << c.rule << " n=" << c.n;
  }
}

// FromLocale gets the variables' values as arguments, so the test need not touch the environment.
// Region, encoding and modifier are dropped before comparing: en_GB finds "en", es@euro finds
// "es".
TEST(I18nTest, TheLocaleChoosesAShippedLanguage) {
  const std::vector<engine::i18n::LanguageInfo> shipped = {{"en", "English"}, {"es", "Español"}, {"fr", "Français"}};
  struct Case {
    const char *language, *lcAll, *lcMessages, *lang, *expect;
  } cases[] = {
      {"", "", "", "es_ES.UTF-8", "es"},
      {"", "", "fr_CA.UTF-8", "es_ES.UTF-8", "fr"},  // LC_MESSAGES over LANG
      {"", "es_MX", "fr_FR", "de_DE", "es"},         // LC_ALL over both
      {"de:fr:es", "", "", "es_ES.UTF-8", "fr"},     // LANGUAGE's list first
      {"es", "", "", "C", "en"},                     // but not in the C locale
      {"", "", "", "C.UTF-8", "en"},
      {"", "", "", "de_DE.UTF-8", "en"},  // not shipped
      {"", "", "", "", "en"},
      {"", "", "", "es@euro", "es"},
      {"en_GB:es", "", "", "es_ES.UTF-8", "en"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::i18n::FromLocale(c.language, c.lcAll, c.lcMessages, c.lang, shipped), c.expect)
        << c.language << "|" << c.lcAll << "|" << c.lcMessages << "|" << c.lang;
}

// For tests that change the language and also need files or a scene.
class I18nWorldTest : public TestWorld {
 protected:
  void TearDown() override {
    // The language outlives the fixture, so it is put back even when an assertion ended the test
    // early.
    engine::i18n::Use(nullptr, "en");
    TestWorld::TearDown();
  }
};

// Spanish is in use when the damaged French file is tried: a failed change must go to English, not
// stay with the catalogue before.
TEST_F(I18nWorldTest, ResourcesGiveTheCatalogueAndAMissingOrDamagedOneLeavesEnglish) {
  UseOwnResources();
  WriteResource("Locale/es.mo", MakeMo(kSpanish, {{"PLAY", "JUGAR"}}));
  WriteResource("Locale/fr.mo", "not a catalogue at all");
  EXPECT_TRUE(engine::i18n::UseLanguage("es"));
  EXPECT_EQ(engine::Tr("PLAY"), "JUGAR");
  EXPECT_FALSE(engine::i18n::UseLanguage("fr"));
  EXPECT_EQ(engine::i18n::Language(), "en");
  EXPECT_EQ(engine::Tr("PLAY"), "PLAY");
  EXPECT_TRUE(log().Contains("is damaged"));
  EXPECT_FALSE(engine::i18n::UseLanguage("de"));
  EXPECT_TRUE(log().Contains("No catalogue Locale/de.mo"));
  // A language name that is a path gives no catalogue and leaves the language as it was.
  EXPECT_FALSE(engine::i18n::UseLanguage("../../etc/passwd"));
  EXPECT_EQ(engine::i18n::Language(), "en");
}

// Set with a TrMsg keeps the message beside the text, so it can be translated again. A string
// assigned to `text` afterwards wins over that message.
TEST_F(I18nWorldTest, TextsSetAsMessagesFollowALanguageChange) {
  UseOwnResources();
  WriteResource("Locale/es.mo", MakeMo(kSpanish, {{"PLAY", "JUGAR"}, {"QUIT", "SALIR"}}));
  auto* title = Make("Title")->AddComponent<engine::Text>();
  auto* score = Make("Score")->AddComponent<engine::Text>();
  auto* overwritten = Make("Later")->AddComponent<engine::Text>();
  // Builds its text out of a translation, which no single message could hold, so it has to make it
  // again in the callback.
  struct Composer : engine::Component {
    engine::Text* out = nullptr;
    void OnLanguageChanged() override { out->text = engine::Tr("QUIT") + "!"; }
  };
  auto* hidden = Make("Hidden");
  auto* composer = hidden->AddComponent<Composer>();
  composer->out = hidden->AddComponent<engine::Text>();
  // Inactive from before Awaken on, yet LanguageChanged must still reach its components.
  hidden->SetActive(false);
  Awaken();
  title->Set(engine::TrMsg("PLAY"));
  score->text = "70";
  overwritten->Set(engine::TrMsg("QUIT"));
  overwritten->text = "Paris";  // a name written over a label

  engine::i18n::UseLanguage("es");
  // Called after UseLanguage, because Composer asks Tr in its callback and needs the new catalogue
  // in place by then.
  scene().LanguageChanged();
  EXPECT_EQ(title->text, "JUGAR");
  EXPECT_EQ(score->text, "70");
  EXPECT_EQ(overwritten->text, "Paris");
  EXPECT_EQ(composer->out->text, "SALIR!");  // hidden ones too

  // No Locale/en.mo was written: English is the source texts themselves.
  engine::i18n::UseLanguage("en");
  scene().LanguageChanged();
  EXPECT_EQ(title->text, "PLAY");
  EXPECT_EQ(overwritten->text, "Paris");
  EXPECT_EQ(composer->out->text, "QUIT!");
}

}  // namespace
