#pragma once
#include <string>
#include <vector>

namespace quizpack {

struct PackOptions {
  std::string picturesDir;
  std::string outDir;
  std::string name;         // sheets are NAME_1.png, NAME_2.png ...
  int maxSize = 2048;       // largest sheet side, padding included
  int padding = 2;          // extruded edge pixels around each sprite
  std::string mappingFile;  // empty: print the entries instead of merging
};

// One line of the mapping file: "KEY": {"sprite": ["SPRITE", "SHEET"]}.
struct MappingEntry {
  std::string key;
  std::string sprite;
  std::string sheetFile;  // "NAME_1.png"
  std::string Line() const;
};

struct PackResult {
  std::vector<std::string> problems;  // one line each: input skipped, a file not written
  std::vector<std::string> warnings;
  std::vector<MappingEntry> entries;  // of the sheets that were written, in sheet order
  int pictures = 0;                   // pictures placed on a written sheet
  int sheets = 0;
};

// Packs every *.png of picturesDir (by file name) into sheets of at most
// maxSize x maxSize, trimmed to the size their sprites need, each with its
// description beside it; merges the entries into mappingFile when one is
// given. Bad pictures are reported and skipped, the rest still packs.
PackResult Pack(const PackOptions& options);

// Reads `file` as the game reads a mapping (a missing file is an empty
// mapping), sets the given entries over it and writes it back atomically,
// keys in numeric order. False, with `error` set, when nothing was written.
bool MergeMapping(const std::string& file, const std::vector<MappingEntry>& entries, std::vector<std::string>& warnings,
                  std::string& error);

// Characters allowed in a sheet name: they end up unescaped in the mapping.
bool IsSheetName(const std::string& name);

}  // namespace quizpack
