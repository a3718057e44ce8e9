// The quiz maker's check of the translations: what a shipped language
// lacks, what a translator got wrong, and a compiled catalogue left stale.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "MoWriter.h"
#include "app/quizpack/PoCheck.h"
#include "e2e/RunBinary.h"

namespace {

namespace fs = std::filesystem;

// One message of each sort: plain, with numbered places, plural, and one split over two lines. The
// raw string keeps \n as the two characters that PO files use for a line break.
const char* kTemplate = R"(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

#: src/game/panels/A.cpp
msgid "PLAY"
msgstr ""

msgid "Question {0} of {1}"
msgstr ""

msgid "Reward in {0} second"
msgid_plural "Reward in {0} seconds"
msgstr[0] ""
msgstr[1] ""

msgid "Two\n"
"lines"
msgstr ""
)";

// Two plural forms are declared, which is why the plural entries below have msgstr[0] and
// msgstr[1].
const char* kHeader = R"(msgid ""
msgstr ""
"Language: es\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"
)";

class PoCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTempDir("pocheck");
    fs::create_directories(dir + "/po");
    fs::create_directories(dir + "/Resources/Locale");
    Write("po/quiz.pot", kTemplate);
    Write("Resources/Locale/languages.json",
          R"([{"code": "en", "name": "English"}, {"code": "es", "name": "Español"}])");
  }
  void TearDown() override { fs::remove_all(dir); }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the check reads it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir + "/" + name) << text; }
  // Runs the check afresh on each call, so a test may rewrite a file and ask again. An empty
  // result means no findings.
  std::string All() {
    std::string all;
    for (const auto& f : quizpack::CheckCatalogues(dir + "/Resources", dir + "/po")) all += f.Line() + "\n";
    return all;
  }
  std::string dir;
};

const std::string kGoodEntries = R"(
msgid "PLAY"
msgstr "JUGAR"

msgid "Question {0} of {1}"
msgstr "Pregunta {0} de {1}"

msgid "Reward in {0} second"
msgid_plural "Reward in {0} seconds"
msgstr[0] "Recompensa en {0} segundo"
msgstr[1] "Recompensa en {0} segundos"

msgid "Two\nlines"
msgstr "Dos\nlíneas"
)";

// The plural message is left out, and the clean test still expects no finding, so the comparison
// with the PO file does not ask for it.
const std::string kGoodMo =
    MakeMo("Language: es\n",
           {{"PLAY", "JUGAR"}, {"Question {0} of {1}", "Pregunta {0} de {1}"}, {"Two\nlines", "Dos\nlíneas"}});

TEST_F(PoCheckTest, ACompleteLanguageWithItsCatalogueHasNoProblem) {
  Write("po/es.po", kHeader + kGoodEntries);
  Write("Resources/Locale/es.mo", kGoodMo);
  EXPECT_EQ(All(), "");
}

TEST_F(PoCheckTest, EachFaultOfAShippedLanguageIsOneLine) {
  // Four faults at once: a fuzzy entry, a translation that lost {1}, an empty second plural form,
  // and no entry for the two-line message.
  Write("po/es.po", std::string(kHeader) + R"(
#, fuzzy
msgid "PLAY"
msgstr "JUGAR"

msgid "Question {0} of {1}"
msgstr "Pregunta {0}"

msgid "Reward in {0} second"
msgid_plural "Reward in {0} seconds"
msgstr[0] "Recompensa en {0} segundo"
msgstr[1] ""
)");
  // Of the texts only the question line counts as different: the catalogue still has {1} and the
  // PO file does not.
  Write("Resources/Locale/es.mo", MakeMo("Language: es\n", {{"Question {0} of {1}", "Pregunta {0} de {1}"}}));
  const std::string all = All();
  // Each part must occur somewhere; order and further lines are left open. The line break in "Two
  // lines" is printed as a space, which keeps a finding on one line.
  for (const char* part : {"\"PLAY\" is fuzzy",
                           "\"Question {0} of {1}\" and its translation \"Pregunta {0}\" have "
                           "different {N} places",
                           "\"Reward in {0} second\" is not translated", "no entry for \"Two lines\"",
                           "Locale/es.mo differs from po/es.po in 1 texts"})
    EXPECT_NE(all.find(part), std::string::npos) << part << "\n" << all;
}

TEST_F(PoCheckTest, OfferedLanguagesNeedTheirFilesAndOthersOnlyReadWell) {
  // Spanish gets a PO file but no compiled catalogue, Portuguese gets neither.
  Write("Resources/Locale/languages.json",
        R"([{"code": "es", "name": "Español"}, {"code": "pt", "name": "Português"}])");
  Write("po/es.po", kHeader + kGoodEntries);
  // Half done and not offered: nothing is asked of it but to be a PO file.
  Write("po/de.po", std::string(kHeader) + "\nmsgid \"PLAY\"\nmsgstr \"\"\n");
  const std::string all = All();
  EXPECT_NE(all.find("Locale/es.mo is missing"), std::string::npos) << all;
  EXPECT_NE(all.find("language 'pt' is offered but has no po/pt.po"), std::string::npos) << all;
  EXPECT_EQ(all.find("de.po"), std::string::npos) << all;
  // Even a language that is not offered must parse, so the broken second line is reported.
  Write("po/de.po", "msgid \"PLAY\"\nthis is not a PO line\n");
  EXPECT_NE(All().find("po/de.po: line 2 is not PO"), std::string::npos);
}

}  // namespace
