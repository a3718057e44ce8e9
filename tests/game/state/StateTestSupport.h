/*
 * Gives the state tests their common ground: texts for the bank and session files, a fixture that
 * starts the reader and writer, and helpers that look at the outcome. A test writes its files
 * first and then calls Launch, because the bank is read while the scene comes up. The game keeps
 * its state in statics, so the fixture clears them around each test and on each simulated restart.
 */
#pragma once
// A tiny scene for the bank reader and writer: one object with LeerJson and
// EscribirJson, one error panel, and a shipped bank of the test's own.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "game/state/EscribirJson.h"
#include "game/state/JsonList.h"
#include "game/state/LeerJson.h"
#include "game/state/Player.h"
#include "game/state/SessionToJson.h"

namespace statetest {

// A bank text whose questions are "<tag>" with options "<tag>-ok", "<tag>-w1"...
inline std::string BankText(int version, const std::vector<std::string>& tags) {
  // ordered_json keeps the keys in the order they are added; the plain json type would sort them
  // by name.
  nlohmann::ordered_json bank;
  bank["version"] = version;
  bank["questions"] = nlohmann::ordered_json::array();
  // Ids run on from 100 in list order, so tags S0 and S1 get 100 and 101.
  int id = 100;
  for (const auto& t : tags)
    bank["questions"].push_back({{"id", id++},
                                 {"topic", "Topic " + t},
                                 {"image", "img-" + t},
                                 {"question", t},
                                 {"option_correct", t + "-ok"},
                                 {"option2", t + "-w1"},
                                 {"option3", t + "-w2"},
                                 {"option4", t + "-w3"}});
  return bank.dump(2);
}

// The session file exactly as the game writes it.
inline std::string SessionText(const std::string& marker, const std::string& volumen = "0.5",
                               const std::string& mute = "false") {
  // volumen and mute go in without quotes, so they must be valid JSON values such as 0.5 and
  // false.
  return "[\n  {\n    \"session\": \"" + marker + "\",\n    \"volumen\": " + volumen + ",\n    \"mute\": " + mute +
         "\n  }\n]\n";
}

class StateWorld : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    ResetState();
    UseOwnResources();
  }
  void TearDown() override {
    // Cancels write failures a test asked for but did not use up, so they cannot hit the next
    // test.
    engine::Files::FailNextWrites(0);
    TestWorld::TearDown();
    // Done last, so that anything the scene changes in the statics while it is torn down is
    // cleared as well.
    ResetState();
  }
  static void ResetState() {
    game::Player::ResetStatics();
    game::ListFromJson::ResetStatics();
    game::ListToJson::ResetStatics();
    game::SessionToJson::ResetStatics();
  }

  void ShipBank(const std::string& text) { WriteResource("jsonData.json", text); }

  // Builds the scene, runs the creation steps and the first frame.
  void Launch() {
    errorPanel = Make("ErrorPanel");
    engine::GameObject* holder = Make("Json");
    leer = holder->AddComponent<game::LeerJson>();
    // Set before Awaken, since the reader can already need the panel while it loads there.
    leer->errorPanel = errorPanel;
    escribir = holder->AddComponent<game::EscribirJson>();
    Awaken();
    Frames(1);
  }
  // Clearing the statics stands in for a new process, while the data files carry over. Launch then
  // replaces errorPanel, leer and escribir, so pointers a test saved earlier must not be used
  // afterwards.
  void RelaunchApp() {
    Relaunch();
    ResetState();
    Launch();
  }

  std::vector<std::string> Loaded() const {
    std::vector<std::string> out;
    for (const auto& q : game::ListFromJson::listJson) out.push_back(q->question.value_or("<absent>"));
    return out;
  }
  // Level and full text must both match; use the log's own Contains or Count to look for part of a
  // line.
  bool HasLine(engine::LogLevel level, const std::string& text) {
    for (const auto& e : log().entries())
      if (e.level == level && e.text == text) return true;
    return false;
  }
  size_t ErrorCount() {
    size_t n = 0;
    // The comparison gives true or false, which adds 1 or 0.
    for (const auto& e : log().entries()) n += e.level == engine::LogLevel::Error;
    return n;
  }
  // Looks at the plain file name alone, so a bank set aside as .damaged counts as not stored.
  bool Stored() const { return engine::Files::Exists(DataFile("openJsonData.json")); }

  engine::GameObject* errorPanel = nullptr;
  game::LeerJson* leer = nullptr;
  game::EscribirJson* escribir = nullptr;
};

}  // namespace statetest
