#pragma once
// Checks of what a player sees rather than of the files: pictures that
// vanish on the card, wrong options that answer the same picture elsewhere,
// a question asked twice on one picture, option texts too wide for their
// button.
#include <optional>
#include <string>
#include <vector>

#include "app/quizpack/Png.h"
#include "app/quizpack/Validate.h"
#include "engine/Math.h"
#include "game/state/JsonList.h"

namespace quizpack {

// One question as the content checks see it.
struct ContentItem {
  std::string who;  // "question 12 (questions[11])"
  const game::GameData* question = nullptr;
  std::string key;                   // picture key; empty without a picture
  std::optional<std::string> atlas;  // its sheet, when the mapping has one
};

// A pixel "matches" the card when, laid over it, it lies within this
// distance of the card colour (0..255 a channel, straight-line in RGB).
constexpr double kCardMatchDistance = 40;
// A picture whose visible pixels match the card this much or more hardly shows.
constexpr double kCardMatchLimit = 0.5;

// The share of the picture's visible pixels (alpha at least half) that match
// `card`, 0..1; -1 when it has no visible pixel. rect in pixels from the top;
// `step` > 1 looks at every step-th pixel of every step-th row.
double CardMatch(const Pixels& sheet, int x, int y, int w, int h, engine::Color card, int step = 1);
// The same over RGBA rows `pitch` bytes apart.
struct PixelView {
  const unsigned char* rgba = nullptr;
  int width = 0, height = 0, pitch = 0;
};
double CardMatch(const PixelView& sheet, int x, int y, int w, int h, engine::Color card, int step = 1);

// An option a game shrinks below this (at the larger text sizes, or in the
// narrower landscape buttons) reads as small print.
constexpr int kMinOptionTextSize = 36;
// Options as the game lays them out, at every text size in both
// orientations: at the normal size in portrait none is shrunk, and none is
// ever shrunk below kMinOptionTextSize. One problem an option at most.
void CheckOptionFit(const std::vector<ContentItem>& items, std::vector<Finding>& out);

// Runs the three checks over `items`, with the resource root already on the
// folder being checked, appending its findings.
void CheckContent(const std::vector<ContentItem>& items, std::vector<Finding>& out, ContrastFigure& worst);

}  // namespace quizpack
