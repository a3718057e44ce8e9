/*
 * Turns a folder of numbered PNG pictures into sprite sheets, each a PNG with a JSON description
 * beside it, and records in the mapping file where each key landed. Pack drives the steps:
 * ReadPictures filters and decodes, Arrange assigns pictures to sheets, Compose and SheetJson
 * produce the two files, and MergeMapping runs last. A bad picture or a failed sheet becomes a
 * line in PackResult while the others go on. Placed points into the vector of pictures, so that
 * vector must stay alive and unchanged from Arrange until the last sheet is written.
 */
#include "app/quizpack/Pack.h"

#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>

#include "app/quizpack/Png.h"
#include "app/quizpack/Scopes.h"
#include "engine/Files.h"
#include "game/play/AtlasMapping.h"

namespace quizpack {

namespace fs = std::filesystem;

namespace {

struct Picture {
  std::string file;  // name in the pictures folder
  // Digits before the first '-' of the file name; also used as the sprite name and the mapping
  // key.
  std::string key;
  Pixels pixels;
};

// The picture is borrowed, not owned. With padding 2, a rectangle packed at 0,0 gives x = 2, y =
// 2.
struct Placed {
  const Picture* picture;
  int x, y;  // of the sprite itself, padding excluded
};

// The empty test matters because all_of is true on an empty range: "-france.png" has an empty key
// and must be refused.
bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Folds ASCII letters only, so "1001.PNG" counts whatever the locale.
bool IsPngName(const fs::path& p) {
  std::string ext = p.extension().string();
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ext == ".png";
}

// Digit keys in numeric order; "01" and "1" are different keys, kept apart.
bool KeyLess(const std::string& a, const std::string& b) {
  // Drops leading zeros; a key of zeros only becomes empty and so sorts before the other numbers.
  auto digits = [](const std::string& s) {
    size_t i = s.find_first_not_of('0');
    return i == std::string::npos ? std::string() : s.substr(i);
  };
  std::string da = digits(a), db = digits(b);
  // Without leading zeros the shorter number is the smaller one, so "9" comes before "10" with no
  // conversion that a long key could overflow.
  if (da.size() != db.size()) return da.size() < db.size();
  if (da != db) return da < db;
  // Keeps "01" and "1" from comparing equal; in the map of MergeMapping one would otherwise
  // replace the other.
  return a < b;
}

// Writes through the atomic writer; its failure message is the reason.
bool Write(const std::string& path, const std::string& content, std::string& error) {
  // Has to exist before the write, or the writer's message would not be caught.
  LogCapture log;
  if (engine::Files::WriteAll(path, content)) return true;
  auto lines = log.Take();
  error = lines.empty() ? "could not write " + path : lines.back();
  return false;
}

// Nothing is escaped: keys are digits, and the image name relies on a sheet name that IsSheetName
// accepts.
std::string SheetJson(const std::string& image, const std::vector<Placed>& placed) {
  std::string out = "{\"image\": \"" + image + "\", \"sprites\": [\n";
  for (size_t i = 0; i < placed.size(); ++i) {
    const Placed& p = placed[i];
    out += "  {\"name\": \"" + p.picture->key + "\", \"x\": " + std::to_string(p.x) +
           ", \"y\": " + std::to_string(p.y) + ", \"w\": " + std::to_string(p.picture->pixels.width) +
           ", \"h\": " + std::to_string(p.picture->pixels.height) + "}" + (i + 1 < placed.size() ? ",\n" : "\n");
  }
  return out + "]}\n";
}

// Each sprite with its padding ring filled by its nearest edge pixel, so
// filtering at the sprite's border never picks up a neighbour.
Pixels Compose(const std::vector<Placed>& placed, int padding) {
  Pixels sheet;
  for (const Placed& p : placed) {
    // p.x already includes the left padding, so only the right one is added: a sprite 100 wide at
    // x = 2 with padding 2 needs 104.
    sheet.width = std::max(sheet.width, p.x + p.picture->pixels.width + padding);
    sheet.height = std::max(sheet.height, p.y + p.picture->pixels.height + padding);
  }
  // Zero bytes leave the gaps between sprites fully transparent.
  sheet.rgba.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height) * 4, 0);
  for (const Placed& p : placed) {
    const Pixels& src = p.picture->pixels;
    for (int y = -padding; y < src.height + padding; ++y) {
      // Clamping repeats the edge: with padding 2, rows -2 and -1 read row 0, and the ring's
      // corners read the corner pixel. It needs a picture of at least one pixel a side.
      int sy = std::clamp(y, 0, src.height - 1);
      for (int x = -padding; x < src.width + padding; ++x) {
        int sx = std::clamp(x, 0, src.width - 1);
        const unsigned char* from = &src.rgba[(static_cast<size_t>(sy) * src.width + sx) * 4];
        // p.y + y cannot go negative before the cast, since p.y is at least the padding and y at
        // least minus the padding.
        unsigned char* to = &sheet.rgba[(static_cast<size_t>(p.y + y) * sheet.width + (p.x + x)) * 4];
        std::copy(from, from + 4, to);
      }
    }
  }
  return sheet;
}

std::vector<Picture> ReadPictures(const PackOptions& o, PackResult& r) {
  std::vector<fs::path> files;
  std::error_code ec;
  fs::directory_iterator it(o.picturesDir, ec);
  if (ec) {
    r.problems.push_back("cannot read the pictures folder " + o.picturesDir + ": " + ec.message());
    return {};
  }
  for (const auto& entry : it)
    if (IsPngName(entry.path()) && entry.is_regular_file(ec)) files.push_back(entry.path());
  // Directory order is unspecified; sorting makes the packing repeatable and settles which of two
  // files with the same key comes first.
  std::sort(files.begin(), files.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });

  std::vector<Picture> pictures;
  std::map<std::string, std::string> fileOfKey;
  for (const fs::path& path : files) {
    Picture p;
    p.file = path.filename().string();
    std::string stem = path.stem().string();
    // Without a '-', find gives npos and the whole stem is the key: "1001-france" and "1001" both
    // give 1001.
    p.key = stem.substr(0, stem.find('-'));
    // The mapping only knows keys made of digits.
    if (!AllDigits(p.key)) {
      r.problems.push_back(p.file + ": the name does not start with a number key followed by '-' or '.png' (like " +
                           "1001-france.png); skipped");
      continue;
    }
    if (auto found = fileOfKey.find(p.key); found != fileOfKey.end()) {
      r.problems.push_back(p.file + ": key " + p.key + " is already taken by " + found->second + "; skipped");
      continue;
    }
    auto bytes = engine::Files::ReadAll(path.string());
    if (!bytes) {
      r.problems.push_back(p.file + ": cannot be read; skipped");
      continue;
    }
    // The header tells an oversized picture before it is decoded.
    int width = 0, height = 0;
    std::string error;
    if (!PngSize(*bytes, width, height)) {
      // The full decode runs here only for its more exact message; the picture is skipped even if
      // it succeeds.
      if (DecodePng(*bytes, p.pixels, error)) error = "damaged PNG (unreadable header)";
      r.problems.push_back(p.file + ": " + error + "; skipped");
      continue;
    }
    // Widened to 64 bits so a huge width from the header cannot overflow. With the defaults, 2044
    // is the largest side that fits.
    if (int64_t{width} + 2 * o.padding > o.maxSize || int64_t{height} + 2 * o.padding > o.maxSize) {
      r.problems.push_back(p.file + ": " + std::to_string(width) + "x" + std::to_string(height) + " does not fit a " +
                           std::to_string(o.maxSize) + "x" + std::to_string(o.maxSize) + " sheet with " +
                           std::to_string(o.padding) + " px padding; skipped");
      continue;
    }
    if (!DecodePng(*bytes, p.pixels, error)) {
      r.problems.push_back(p.file + ": " + error + "; skipped");
      continue;
    }
    // The key is taken only once its picture has decoded, so a damaged file does not block a later
    // one with the same key.
    fileOfKey[p.key] = p.file;
    pictures.push_back(std::move(p));
  }
  return pictures;
}

// Splits the pictures over as few sheets as the packer manages: each sheet
// takes what fits, the rest goes on to the next.
std::vector<std::vector<Placed>> Arrange(const std::vector<Picture>& pictures, const PackOptions& o) {
  std::vector<std::vector<Placed>> sheets;
  std::vector<const Picture*> left;
  for (const Picture& p : pictures) left.push_back(&p);
  while (!left.empty()) {
    // One node per pixel of width, which lets stb_rect_pack work without rounding widths up. The
    // context points into this vector, so it must outlive the packing.
    std::vector<stbrp_node> nodes(static_cast<size_t>(o.maxSize));
    stbrp_context context;
    stbrp_init_target(&context, o.maxSize, o.maxSize, nodes.data(), o.maxSize);
    std::vector<stbrp_rect> rects(left.size());
    for (size_t i = 0; i < left.size(); ++i) {
      // Leads back from the rectangle to its picture after packing.
      rects[i].id = static_cast<int>(i);
      rects[i].w = left[i]->pixels.width + 2 * o.padding;
      rects[i].h = left[i]->pixels.height + 2 * o.padding;
    }
    stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));
    std::vector<Placed> sheet;
    std::vector<const Picture*> rest;
    for (const stbrp_rect& r : rects) {
      const Picture* p = left[static_cast<size_t>(r.id)];
      if (r.was_packed)
        sheet.push_back({p, r.x + o.padding, r.y + o.padding});
      else
        rest.push_back(p);
    }
    // A round that places nothing would leave the same list and loop forever.
    if (sheet.empty()) break;  // every picture fits an empty sheet, so this never happens
    sheets.push_back(std::move(sheet));
    left = std::move(rest);
  }
  return sheets;
}

}  // namespace

std::string MappingEntry::Line() const {
  return "\"" + key + "\": {\"sprite\": [\"" + sprite + "\", \"" + sheetFile + "\"]}";
}

bool IsSheetName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

PackResult Pack(const PackOptions& o) {
  PackResult r;
  std::vector<Picture> pictures = ReadPictures(o, r);
  // The general message is added only when no skipped file already explains the empty result.
  if (pictures.empty()) {
    if (r.problems.empty()) r.problems.push_back("no PNG picture to pack in " + o.picturesDir);
    return r;
  }
  if (!engine::Files::EnsureDir(o.outDir)) {
    r.problems.push_back("cannot create the output folder " + o.outDir);
    return r;
  }

  std::vector<std::vector<Placed>> sheets = Arrange(pictures, o);
  for (size_t n = 0; n < sheets.size(); ++n) {
    // Numbers start at 1. A sheet that fails keeps its number, so the names of later sheets do not
    // shift.
    const std::string stem = o.name + "_" + std::to_string(n + 1);
    const std::string image = stem + ".png";
    const std::vector<Placed>& placed = sheets[n];
    std::string png = EncodePng(Compose(placed, o.padding));
    std::string error;
    if (png.empty()) {
      r.problems.push_back(image + ": cannot be encoded; its " + std::to_string(placed.size()) +
                           " pictures are left out");
      continue;
    }
    // The description is written only if the image was. Counts and entries follow below once both
    // are on disk, so the mapping never gains a key of a failed sheet.
    if (!Write((fs::path(o.outDir) / image).string(), png, error) ||
        !Write((fs::path(o.outDir) / (stem + ".json")).string(), SheetJson(image, placed), error)) {
      r.problems.push_back(error + "; the " + std::to_string(placed.size()) + " pictures of " + image +
                           " are left out");
      continue;
    }
    ++r.sheets;
    r.pictures += static_cast<int>(placed.size());
    for (const Placed& p : placed) r.entries.push_back({p.picture->key, p.picture->key, image});
  }

  // A sheet left from an earlier, larger pack still holds old sprites.
  for (size_t n = sheets.size() + 1;; ++n) {
    // With two sheets now, NAME_3.png is tried first and the search ends at the first number that
    // does not exist.
    std::string old = o.name + "_" + std::to_string(n) + ".png";
    if (!engine::Files::Exists((fs::path(o.outDir) / old).string())) break;
    r.warnings.push_back(old + " in " + o.outDir + " is left from an earlier pack; remove it and its .json");
  }

  if (!o.mappingFile.empty() && !r.entries.empty()) {
    std::string error;
    if (!MergeMapping(o.mappingFile, r.entries, r.warnings, error)) r.problems.push_back(error);
  }
  return r;
}

bool MergeMapping(const std::string& file, const std::vector<MappingEntry>& entries, std::vector<std::string>& warnings,
                  std::string& error) {
  // The comparator is a function pointer and has to be passed in; a default-constructed map would
  // call a null one.
  std::map<std::string, MappingEntry, decltype(&KeyLess)> merged(&KeyLess);
  if (engine::Files::Exists(file)) {
    auto text = engine::Files::ReadAll(file);
    if (!text) {
      error = "mapping " + file + ": cannot be read; left untouched";
      return false;
    }
    // The game's own reader decides what the old file holds.
    fs::path path(file);
    game::AtlasMapping old;
    // The loader takes a resource name without ".json", so "map.json" becomes "map" under the
    // folder set as root below.
    old.resourceFileName = path.extension() == ".json" ? path.stem().string() : path.filename().string();
    {
      std::string folder = path.parent_path().empty() ? "." : path.parent_path().string();
      // The enclosing block ends both scopes early, so the old root is back before the merged file
      // is written.
      ResourceRoot root(folder);
      LogCapture log;
      old.LoadMappingFromResource();
      for (const std::string& w : log.Take()) warnings.push_back("mapping " + file + ": " + w + "; dropped");
    }
    std::string bare;
    // Strips blanks only to recognise an empty file or "{ }". Other text that yielded no entries
    // stops the merge, so it is not overwritten.
    for (char c : *text)
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n') bare += c;
    if (old.entries.empty() && !bare.empty() && bare != "{}") {
      error = "mapping " + file + ": holds no entry the game can read; left untouched";
      return false;
    }
    for (const game::AtlasEntry& e : old.entries) {
      if (e.atlasName.empty()) continue;
      // A later entry of a key wins, as in the game's dictionary.
      merged.insert_or_assign(e.id, MappingEntry{e.id, e.spriteName, e.atlasName + ".png"});
    }
  }
  // Set after the old entries, so a repacked key replaces its former sprite and sheet.
  for (const MappingEntry& m : entries) merged.insert_or_assign(m.key, m);

  std::string out = "{\n";
  size_t i = 0;
  // Map order gives the numeric order, and the count leaves the last line without a comma.
  for (const auto& [key, m] : merged) out += "  " + m.Line() + (++i < merged.size() ? ",\n" : "\n");
  out += "}\n";
  if (!Write(file, out, error)) {
    error = "mapping " + file + ": " + error;
    return false;
  }
  return true;
}

}  // namespace quizpack
