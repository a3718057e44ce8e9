/*
 * Finds questions that are unfair or hard to read on screen, and appends one finding for each.
 * CheckContent runs the checks in turn over the same items; they share no state but the list of
 * findings, and the contrast check also hands back the worst picture it measured. Contrast is
 * measured on decoded sheets through CardMatch, shared pictures and repeated questions are found
 * through maps keyed by picture, and option widths come from laying the texts out in the real
 * font. The maps hold pointers into `items`, so that vector must not change during a check.
 */
#include "app/quizpack/ContentChecks.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Typeface.h"
#include "game/panels/TextSizeSetting.h"
#include "platform/png/PngFile.h"
#include "scene/SceneBuilder.h"
#include "scene/SceneValues.h"

namespace quizpack {

namespace fs = std::filesystem;

namespace {

// As the option check of the bank: letter case and blanks at the ends do not
// make another answer.
std::string AnswerKey(const std::string& s) {
  // A text of blanks only gives npos here and becomes an empty key, as substr(npos) would throw. "
  // Paris " becomes "paris"; only A to Z are lowered, so accented letters keep their case.
  size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
  std::string out = b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string Percent(double share) { return std::to_string(static_cast<int>(std::lround(share * 100))) + " %"; }

std::string Rgb(engine::Color c) {
  auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char text[40];
  std::snprintf(text, sizeof text, "(%d, %d, %d)", b(c.r), b(c.g), b(c.b));
  return text;
}

// Points into the question rather than copying, so CheckSharedPictures can tell the right answer
// by its address. The question must outlive it.
struct Option {
  const char* field;
  const game::OptString* value;
};

std::vector<Option> OptionsOf(const game::GameData& q) {
  return {
      {"option_correct", &q.option_correct}, {"option2", &q.option2}, {"option3", &q.option3}, {"option4", &q.option4}};
}

std::string Ids(const std::vector<const ContentItem*>& users) {
  std::string out;
  // A picture used by many questions would flood the line: with 8 users, six ids are listed, then
  // "and 2 more".
  const size_t shown = std::min<size_t>(users.size(), 6);
  for (size_t i = 0; i < shown; ++i) out += (i ? ", " : "") + std::to_string(users[i]->question->id);
  if (users.size() > shown) out += " and " + std::to_string(users.size() - shown) + " more";
  return (users.size() == 1 ? "question " : "questions ") + out;
}

void Problem(std::vector<Finding>& out, const std::string& text) { out.push_back({true, engine::OneLine(text)}); }
void Warning(std::vector<Finding>& out, const std::string& text) { out.push_back({false, engine::OneLine(text)}); }

// A sheet as the game reads it (libpng), as RGBA bytes; empty when the game
// could not read it either (the sheet checks report that).
std::vector<unsigned char> DecodeSheet(const std::string& bytes, int& width, int& height) {
  platform::PngPixels px;
  std::string error;
  if (!platform::ReadPng(bytes, {}, px, error)) return {};
  width = px.area.w;
  height = px.area.h;
  std::vector<unsigned char> rgba(px.argb.size() * 4);
  // Each pixel comes packed with alpha in the top byte, then red, green and blue. CardMatch reads
  // bytes in the order R, G, B, A, so they are put in that order here.
  for (size_t i = 0; i < px.argb.size(); ++i) {
    const uint32_t c = px.argb[i];
    rgba[i * 4] = static_cast<unsigned char>(c >> 16);
    rgba[i * 4 + 1] = static_cast<unsigned char>(c >> 8);
    rgba[i * 4 + 2] = static_cast<unsigned char>(c);
    rgba[i * 4 + 3] = static_cast<unsigned char>(c >> 24);
  }
  return rgba;
}

// Pictures on the card: one sheet decoded at a time.
void CheckContrast(const std::vector<ContentItem>& items, std::vector<Finding>& out, ContrastFigure& worst) {
  const engine::Color card = scene::SceneValues::Load().card;
  // Grouping by sheet lets each one be decoded once, however many questions use it, and the sorted
  // maps keep the findings in the same order from run to run.
  std::map<std::string, std::map<std::string, std::vector<const ContentItem*>>> bySheet;  // sheet -> key -> users
  for (const ContentItem& it : items)
    if (!it.key.empty() && it.atlas && !it.atlas->empty()) bySheet[*it.atlas][it.key].push_back(&it);
  // Cleared even if no picture can be measured, so the caller does not see a figure left from
  // before.
  worst = {};
  bool measured = false;
  for (const auto& [sheet, keys] : bySheet) {
    auto bytes = engine::Files::ReadAll((fs::path(engine::Resources::Root()) / "Atlas" / (sheet + ".png")).string());
    // A sheet that cannot be read is reported by the sheet checks.
    if (!bytes) continue;
    int width = 0, height = 0;
    const std::vector<unsigned char> rgba = DecodeSheet(*bytes, width, height);
    if (rgba.empty()) continue;
    const PixelView pixels{rgba.data(), width, height, width * 4};
    std::map<std::string, engine::RectInt> rects;
    for (const engine::SpritePtr& s : engine::Resources::LoadAllSprites("Atlas/" + sheet)) rects[s->name] = s->rect;
    // The names and rects have been copied and the sprite pointers went with the loop, so nothing
    // below needs the loaded assets.
    engine::Resources::UnloadUnusedAssetsNow();
    for (const auto& [key, users] : keys) {
      auto r = rects.find(key);
      if (r == rects.end()) continue;
      const engine::RectInt& rc = r->second;
      // Every second pixel of every second row, about a quarter of the picture, is enough for a
      // share and saves time on large sheets.
      const double share = CardMatch(pixels, rc.x, rc.y, rc.w, rc.h, card, 2);
      const std::string who = "picture " + key + " (" + sheet + ", " + Ids(users) + "): ";
      if (share < 0) {
        Problem(out, who + "has no visible pixel");
        continue;
      }
      // `measured` lets the first picture in even when its share is 0, which would not beat the
      // starting figure by itself. Pictures without a visible pixel have left the loop above, so
      // their -1 does not count.
      if (!measured || share > worst.cardMatch) worst = {key + " (" + sheet + ")", share};
      measured = true;
      if (share >= kCardMatchLimit)
        Problem(out, who + Percent(share) + " of its pixels are within " +
                         std::to_string(static_cast<int>(kCardMatchDistance)) + " of the card colour " + Rgb(card) +
                         "; it hardly shows on the card");
    }
  }
}

// A wrong option that is the right answer of another question showing the
// same picture: the player who picks it is not wrong.
void CheckSharedPictures(const std::vector<ContentItem>& items, std::vector<Finding>& out) {
  // emplace keeps the first question for each answer on a picture, and later ones with the same
  // answer are not stored. All answers are gathered before any option is tested, so a clash is
  // found whichever question comes first in the bank.
  std::map<std::string, std::map<std::string, const ContentItem*>> answers;  // key -> answer -> first question
  for (const ContentItem& it : items)
    if (!it.key.empty() && it.question->option_correct)
      answers[it.key].emplace(AnswerKey(*it.question->option_correct), &it);
  for (const ContentItem& it : items) {
    if (it.key.empty()) continue;
    const auto& mine = answers[it.key];
    for (const Option& o : OptionsOf(*it.question)) {
      // Comparing addresses skips the option_correct field itself; comparing texts would also skip
      // a wrong option that happens to read the same.
      if (o.value == &it.question->option_correct || !*o.value) continue;
      auto hit = mine.find(AnswerKey(**o.value));
      // A hit on the question itself only says that its wrong option repeats its own answer, which
      // is not a clash between two questions.
      if (hit == mine.end() || hit->second == &it) continue;
      Problem(out, it.who + ": " + o.field + " '" + **o.value + "' is the answer of question " +
                       std::to_string(hit->second->question->id) + ", which shows the same picture " + it.key);
    }
  }
}

// The same text on the same picture twice: the player reads one question
// again, perhaps with another answer.
void CheckRepeatedQuestions(const std::vector<ContentItem>& items, std::vector<Finding>& out) {
  // The text must be the same to the byte. Only the first question of a pair is stored, so of
  // three alike the second and the third are both reported against the first.
  std::map<std::pair<std::string, std::string>, const ContentItem*> first;  // picture, text -> question
  for (const ContentItem& it : items) {
    if (it.key.empty() || !it.question->question) continue;
    auto [hit, fresh] = first.emplace(std::pair{it.key, *it.question->question}, &it);
    if (!fresh)
      Problem(out, it.who + ": asks '" + *it.question->question + "' as question " +
                       std::to_string(hit->second->question->id) + " does, on the same picture " + it.key);
  }
}

}  // namespace

void CheckOptionFit(const std::vector<ContentItem>& items, std::vector<Finding>& out) {
  namespace L = scene::build::L;
  const int size = static_cast<int>(L::kOptionTextSize);
  struct Box {
    const char* name;
    int w, h;
  };
  // Portrait has to stay first: the tests at the end of the loop read boxes[0] as the size a
  // button holds.
  const Box boxes[] = {{"portrait", static_cast<int>(L::kOptionLabelSize.x), static_cast<int>(L::kOptionLabelSize.y)},
                       {"landscape", static_cast<int>(L::kLandscapeOptionLabelSize.x),
                        static_cast<int>(L::kLandscapeOptionLabelSize.y)}};
  // Per text: its block at the size the portrait buttons start from, and
  // the smallest size the game shrinks it to anywhere.
  struct Fit {
    int w = 0, h = 0;
    int smallest = 0;
    std::string where;
  };
  engine::Typeface font;
  if (!font.Ready()) {
    Warning(out, "options: no font found, so option widths are not checked");
    return;
  }
  // Laying out a text at every size in both boxes is slow and many options recur across questions,
  // so each distinct text is measured once.
  std::map<std::string, Fit> measured;
  for (const ContentItem& it : items) {
    for (const Option& o : OptionsOf(*it.question)) {
      if (!*o.value || (*o.value)->empty()) continue;
      const std::string& s = **o.value;
      auto m = measured.find(s);
      if (m == measured.end()) {
        Fit f;
        if (!font.Measure(s, size, 0, f.w, f.h)) f.w = f.h = 0;  // nothing to draw
        f.smallest = size;
        // As the game lays out a button's label: started at the player's
        // text size, wrapped to the label and shrunk until it fits.
        for (int level = 0; level < game::TextSizeSetting::kLevels; ++level) {
          const int start = static_cast<int>(std::lround(size * game::TextSizeSetting::ScaleFor(level)));
          for (const Box& box : boxes) {
            engine::Typeface::Layout laid;
            // Only a size below the smallest so far counts, so the first place found is kept on a
            // tie. As `smallest` starts at the normal size, a large text that shrinks but stays at
            // or above that size is not recorded.
            if (!font.Lay({s, start, box.w, 1, box.w, box.h}, laid) || laid.sizePx >= f.smallest) continue;
            f.smallest = laid.sizePx;
            f.where = std::string("in ") + box.name + " at text size " +
                      std::string(game::TextSizeSetting::NameFor(level).source);
          }
        }
        m = measured.emplace(s, f).first;
      }
      const Fit& f = m->second;
      // The block measured on one unwrapped pass at the normal size is held against the portrait
      // label first. Only an option that passes is tested for its smallest size, which keeps it to
      // one problem an option.
      if (f.w > boxes[0].w || f.h > boxes[0].h)
        Problem(out, it.who + ": " + o.field + " '" + s + "' is " + std::to_string(f.w) + "x" + std::to_string(f.h) +
                         " px at size " + std::to_string(size) + "; its button holds " + std::to_string(boxes[0].w) +
                         "x" + std::to_string(boxes[0].h) + ", so the game would shrink it");
      else if (f.smallest < kMinOptionTextSize)
        Problem(out, it.who + ": " + o.field + " '" + s + "' shrinks to " + std::to_string(f.smallest) + " px " +
                         f.where + "; an option reads no smaller than " + std::to_string(kMinOptionTextSize) + " px");
    }
  }
}

double CardMatch(const Pixels& sheet, int x, int y, int w, int h, engine::Color card, int step) {
  // The rows of Pixels lie without gaps, so the pitch is width * 4. The view only borrows the
  // bytes for the length of the call.
  return CardMatch(PixelView{sheet.rgba.data(), sheet.width, sheet.height, sheet.width * 4}, x, y, w, h, card, step);
}

double CardMatch(const PixelView& sheet, int x, int y, int w, int h, engine::Color card, int step) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  const int cr = byte(card.r), cg = byte(card.g), cb = byte(card.b);
  // Laid over the card, a pixel differs from it by alpha * (colour - card).
  const int64_t limit = static_cast<int64_t>(kCardMatchDistance * kCardMatchDistance) * 255 * 255;
  // Clipped to the sheet, so a rect that sticks out reads no foreign memory and one wholly outside
  // gives no pixel and ends in -1.
  const int x0 = std::max(0, x), x1 = std::min(sheet.width, x + w);
  const int y0 = std::max(0, y), y1 = std::min(sheet.height, y + h);
  // A step of 0 would keep the loops below from ending.
  step = std::max(1, step);
  int64_t visible = 0, near = 0;
  for (int py = y0; py < y1; py += step) {
    const unsigned char* row = sheet.rgba + static_cast<size_t>(py) * sheet.pitch;
    for (int px = x0; px < x1; px += step) {
      const unsigned char* p = row + static_cast<size_t>(px) * 4;
      const int a = p[3];
      if (a < 128) continue;
      ++visible;
      // Each difference can reach 255 * 255 = 65025, whose square does not fit 32 bits, hence the
      // 64-bit sums.
      const int64_t dr = (p[0] - cr) * a, dg = (p[1] - cg) * a, db = (p[2] - cb) * a;
      if (dr * dr + dg * dg + db * db <= limit) ++near;
    }
  }
  // Tells "nothing visible" from "nothing matches", and avoids dividing by zero.
  return visible ? static_cast<double>(near) / static_cast<double>(visible) : -1;
}

void CheckContent(const std::vector<ContentItem>& items, std::vector<Finding>& out, ContrastFigure& worst) {
  CheckContrast(items, out, worst);
  CheckSharedPictures(items, out);
  CheckRepeatedQuestions(items, out);
  CheckOptionFit(items, out);
}

}  // namespace quizpack
