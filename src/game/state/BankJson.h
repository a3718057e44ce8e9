#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/state/JsonList.h"
#include "game/state/SessionToJson.h"

namespace game {

// Text form of the bank and session files. Reading is by member name:
// unknown members are ignored, missing ones and nulls keep the empty value,
// and a member of the wrong type makes the whole text fail with a message
// naming it. Writing is indented JSON, two spaces, members in record order,
// absent values as null, ending with one line break.
class BankJson {
 public:
  // False, with `error` set, when the text is not valid UTF-8, not JSON,
  // not an object or has a member of the wrong type; `out` is then left
  // as it was.
  static bool ParseBank(const std::string& text, GameDataContainer& out, std::string& error);
  // Checks the whole bank like ParseBank but keeps only its version.
  static bool ParseBankVersion(const std::string& text, int32_t& version, std::string& error);
  // The session file: a JSON array of session objects.
  static bool ParseSessionList(const std::string& text, std::vector<Session>& out, std::string& error);

  static std::string BankText(int32_t version, const std::vector<GameData>& questions);
  static std::string BankText(const GameDataContainer& bank);
  static std::string SessionListText(const std::vector<Session>& list);
  // The same list on one line, for the log.
  static std::string SessionListLine(const std::vector<Session>& list);
};

}  // namespace game
