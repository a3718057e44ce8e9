#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace quizpack {

struct Finding {
  bool problem = true;  // false: a warning, which leaves the bank usable
  std::string text;
  // "problem: ..." or "warning: ...", as printed.
  std::string Line() const { return (problem ? "problem: " : "warning: ") + text; }
};

// The picture that stands out least from the card.
struct ContrastFigure {
  std::string picture;   // "KEY (SHEET)"; empty when no picture was measured
  double cardMatch = 0;  // share of its visible pixels that match the card
};

struct ValidateResult {
  std::vector<Finding> findings;  // bank, mapping, sheets, then questions in bank order
  int questions = 0;
  int sheets = 0;
  ContrastFigure leastContrast;
  // A line a translated bank: how much of it is translated.
  std::vector<std::string> translations;
  int problems() const;
  int warnings() const;
  // "N questions, M sheets, K problems"
  std::string Summary() const;
};

// Options that differ only by letter case or blanks (no-break spaces
// too) read as the same answer: the same key.
std::string OptionKey(std::string_view s);

// Checks ASSETS_DIR/Resources as the game reads it: the bank "jsonData", the
// mapping "Atlas_Mapping" and every sheet under "Atlas/" that the mapping
// names or the folder holds. Uses the process's resource loader and log, and
// leaves both as it found them (the sheet cache is cleared).
ValidateResult Validate(const std::string& assetsDir);

}  // namespace quizpack
