// The answer history's screens from the start screen: the statistics, and
// the notice that a row could not be kept.
#include "game/history/AnswerHistory.h"
#include "game/panels/StatisticsPanel.h"
#include "scene/Orientation.h"
#include "scene/SceneBuilder.h"

namespace scene::build {

namespace {
// The screen's blocks, each a fixed size: portrait stacks them, landscape
// puts them in two columns, scaled to the window's height.
constexpr Vector2 kHeader{1000, 120};
// Both orientations use these sizes, so a change here moves the portrait stack and the landscape
// columns alike. In portrait Topics covers y 23 to 613, Games -370 to 20 and MixUps -600 to -380;
// only 3 units separate Topics from Games, so making a block taller means moving its neighbours as
// well.
constexpr Vector2 kTopics{1000, 590};
constexpr Vector2 kGames{1000, 390};
constexpr Vector2 kMixUps{1000, 220};
constexpr Vector2 kButtons{1000, 120};
// Row centres run from 190 down to 190 - 7 * 64 = -258, so the eighth row ends at -286, just
// inside the block's lower edge at -295. A ninth row needs a taller kTopics.
constexpr int kBars = 8;
// Rows are 56 high, which leaves 8 units between two of them.
constexpr float kBarStep = 64;

}  // namespace

// Builds the whole panel once, hands the game::StatisticsPanel pointers to each part it fills in,
// and leaves the screen switched off. The start screen has to exist already, since its statistics
// button is used at the end, and StatisticsLandscape has to come later because it looks these
// objects up by name.
void Builder::StatisticsScreen() {
  GameObject* screen = ui.Node(canvas, "Statistics", Box::Fill());
  ui.Image(screen, "Backdrop", Box::Fill(), v.background);
  auto* sp = screen->AddComponent<game::StatisticsPanel>();
  sp->history = history;
  sp->panel = screen;
  sp->lowColor = v.incorrectColor;
  sp->midColor = v.accent;
  sp->highColor = v.correctColor;
  const Color dim = WithAlpha(v.textLight, 0.7f);
  const Color card = WithAlpha(v.textLight, 0.08f);

  GameObject* header = ui.Node(screen, "Header", Box::Center({0, 870}, kHeader));
  Fit(ui.Label(header, "Title", Box::Center({0, 0}, {760, 100}), TrMsg("Your statistics"), 72, v.accent));
  engine::Button* close = ui.IconButton(header, "Close", Box::Center({440, 0}, {90, 90}), "UI/close", v.textLight);
  // Hangs from the screen and not from Content, so it can be shown while Content is switched off.
  sp->emptyText = Fit(ui.Label(screen, "Empty", Box::Center({0, 200}, {900, 300}),
                               TrMsg("Play a few questions: your statistics will appear here."), 50, dim));

  GameObject* content = ui.Node(screen, "Content", Box::Fill());
  sp->content = content;
  GameObject* tiles = ui.Node(content, "Tiles", Box::Center({0, 710}, {kHeader.x, 170}));
  // The last parameter is a reference to one of the panel's own pointers, so a single call both
  // builds the tile and connects its number. Tiles 310 wide at -340, 0 and 340 leave gaps of 30
  // and span -495 to 495 of the 1000 units.
  auto tile = [&](const char* name, float x, engine::Msg caption, engine::Text*& number) {
    engine::Image* t = ui.Image(tiles, name, Box::Center({x, 0}, {310, 170}), card, "UI/round", true, 40);
    t->raycastTarget = false;
    number = ui.Label(t->gameObject(), "Number", Box::Center({0, 25}, {290, 100}), "", 76, Color::White());
    return Fit(ui.Label(t->gameObject(), "Caption", Box::Center({0, -50}, {290, 50}), caption, 30, dim));
  };
  tile("Games", -340, TrMsg("GAMES PLAYED"), sp->gamesPlayed);
  tile("Best", 0, TrMsg("BEST SCORE"), sp->bestScore);
  tile("Streak", 340, TrMsg("BEST DAILY STREAK"), sp->streak);

  GameObject* topics = ui.Node(content, "Topics", Box::Center({0, 318}, kTopics));
  Fit(ui.Label(topics, "Title", Box::Center({0, 260}, {1000, 64}), TrMsg("Right at the first try, by topic"), 44,
               v.textLight));
  // Within a row the name ends at x -100, the track runs from -80 to 340 and the percentage starts
  // at 350, so widening one column pushes into the next.
  for (int i = 0; i < kBars; ++i) {
    GameObject* row = ui.Node(topics, "Bar" + std::to_string(i + 1),
                              Box::Center({0, 190 - kBarStep * static_cast<float>(i)}, {1000, 56}));
    game::StatisticsPanel::Bar bar;
    bar.row = row;
    bar.topic = Fit(ui.Label(row, "Topic", Box::Center({-300, 0}, {400, 52}), "", 36, v.textLight, Align::MiddleRight));
    // Marked the same way as the names on the topic screen's tiles, which are the bank's own and
    // not catalogue texts.
    bar.topic->verbatim = true;
    engine::Image* track = ui.Image(row, "Track", Box::Center({130, 0}, {420, 40}), card, "UI/round", true, 20);
    track->raycastTarget = false;
    // Grows from the track's left end, rounded at both of its own.
    bar.fill = ui.Image(track->gameObject(), "Fill", {{0, 0}, {0, 1}, {0, 0}, {420, 0}, {0, 0.5f}}, v.correctColor,
                        "UI/round", true, 20);
    bar.fill->raycastTarget = false;
    bar.percent = ui.Label(row, "Percent", Box::Center({420, 0}, {140, 52}), "", 36, v.textLight, Align::MiddleRight);
    // The vector keeps a copy, so every field of bar must be set before this. The order of the
    // entries is the order of the rows, top first.
    sp->bars.push_back(bar);
  }

  GameObject* games = ui.Node(content, "Games", Box::Center({0, -175}, kGames));
  sp->gamesTitle = Fit(ui.Label(games, "Title", Box::Center({0, 160}, {1000, 64}), "", 44, v.textLight));
  ui.Image(games, "Plot", Box::Center({0, -30}, {980, 300}), card, "UI/round", true, 40)->raycastTarget = false;
  GameObject* chart = ui.Node(games, "Chart", Box::Center({20, -30}, {860, 220}));
  sp->chart = chart;
  // Centred 2 units below the chart's lower edge and 4 thick, so its top lies exactly at the
  // chart's zero height. It reaches 10 units past the chart on both sides.
  ui.Image(chart, "Base", Box::At({0.5f, 0}, {0, -2}, {880, 4}), dim)->raycastTarget = false;
  // The chart is 220 high around y -30, so its upper edge is at 80: this label is centred on that
  // edge, just left of the chart.
  sp->chartTop = ui.Label(games, "Top", Box::Center({-455, 80}, {80, 40}), "", 28, dim, Align::MiddleLeft);
  sp->noGames = Fit(ui.Label(games, "None", Box::Center({0, -30}, {800, 80}), TrMsg("No game finished yet."), 38, dim));
  // Joining kLastGames points takes one line fewer, hence the i + 1 in the condition.
  for (int i = 0; i + 1 < game::HistoryQueries::kLastGames; ++i) {
    // Anchored to the chart's lower left corner, like the points below, so positions are measured
    // from there. Place and length here are only a start, until the panel lays the lines out.
    engine::Image* s = ui.Image(chart, "Line" + std::to_string(i + 1), Box::At({0, 0}, {0, 0}, {10, 6}), v.accent);
    s->raycastTarget = false;
    sp->segments.push_back(s);
  }
  // Made after the lines, so the dots come later among the chart's children than the lines they
  // join.
  for (int i = 0; i < game::HistoryQueries::kLastGames; ++i) {
    engine::Image* p = ui.Image(chart, "Point" + std::to_string(i + 1), Box::At({0, 0}, {0, 0}, {22, 22}),
                                Color::White(), "UI/circle");
    p->raycastTarget = false;
    sp->points.push_back(p);
  }

  GameObject* mixups = ui.Node(content, "MixUps", Box::Center({0, -490}, kMixUps));
  Fit(ui.Label(mixups, "Title", Box::Center({0, 78}, {1000, 60}), TrMsg("Mix-ups"), 44, v.textLight));
  for (int i = 0; i < 3; ++i) {
    engine::Text* t = Fit(ui.Label(mixups, "Line" + std::to_string(i + 1),
                                   Box::Center({0, 22 - 54.0f * static_cast<float>(i)}, {980, 52}), "", 36, dim));
    sp->confusions.push_back(t);
  }
  sp->noConfusions = Fit(ui.Label(mixups, "None", Box::Center({0, -30}, {900, 60}), TrMsg("No mix-ups yet."), 36, dim));

  GameObject* buttons = ui.Node(screen, "Buttons", Box::Center({0, -700}, kButtons));
  // The one button that gets no listener here; it is kept in m_practiseButton so that its action
  // can be attached elsewhere.
  engine::Button* practise =
      ui.Button(buttons, "Practise", Box::Center({-250, 0}, {460, 115}), TrMsg("PRACTISE"), v.correctColor, 50);
  sp->resetButton = ui.Button(buttons, "Reset", Box::Center({250, 0}, {460, 115}), TrMsg("RESET STATISTICS"),
                              WithAlpha(v.textLight, 0.16f), 42);

  // Asked first: nothing of it comes back.
  GameObject* confirm = ui.Node(screen, "ResetConfirm", Box::Fill());
  ui.Image(confirm, "Shade", Box::Fill(), v.shade);
  GameObject* w = Window(confirm, {880, 620});
  Fit(ui.Label(w, "Title", Box::Center({0, 200}, {800, 100}), TrMsg("Reset statistics?"), 70, v.accent));
  Fit(ui.Label(w, "Text", Box::Center({0, 50}, {780, 160}),
               TrMsg("Every game and answer this device keeps will be deleted."), 44, v.textLight));
  engine::Button* yes =
      ui.Button(w, "Yes", Box::Center({-200, -180}, {340, 130}), TrMsg("RESET"), v.incorrectColor, 52);
  engine::Button* no = ui.Button(w, "No", Box::Center({200, -180}, {340, 130}), TrMsg("KEEP THEM"), v.correctColor, 52);
  sp->resetConfirm = confirm;

  // The listeners hold the bare panel pointer, so the panel must live as long as these buttons and
  // the start screen's one.
  close->AddListener([sp] { sp->Close(); });
  sp->resetButton->AddListener([sp] { sp->AskReset(); });
  yes->AddListener([sp] { sp->ConfirmReset(); });
  no->AddListener([sp] { sp->KeepStatistics(); });
  m_statistics = sp;
  m_practiseButton = practise;

  // The start screen's place for it.
  m_start.statistics->gameObject()->SetActive(true);
  m_start.statistics->AddListener([sp] { sp->Open(); });
  // Switched off on its own as well as through its parent; otherwise activating the screen would
  // bring the question up with it.
  confirm->SetActive(false);
  screen->SetActive(false);
}

// At 0.8 a block 1000 wide covers 800. The column anchors, 0.26 and 0.74, are 0.48 of the width
// apart, so the columns stay clear of each other from a canvas about 1667 units wide.
void Builder::StatisticsLandscape(OrientationLayout& layout) {
  // Two columns under the title, scaled to fit the window's height.
  constexpr float kScale = 0.8f;
  // Paths must match the names given in StatisticsScreen. Backdrop, Content and ResetConfirm have
  // no pose because their boxes fill the parent in either orientation.
  auto pose = [&](const char* path, Vector2 anchor, Vector2 pos, Vector2 size) {
    layout.Add(scene.Find(std::string("Canvas/Statistics/") + path), Box::At(anchor, pos, size), kScale);
  };
  pose("Header", {0.5f, 1}, {0, -70}, kHeader);
  pose("Empty", {0.5f, 0.5f}, {0, 0}, {900, 300});
  // Content fills the screen, so anchors of its children still refer to the whole window.
  pose("Content/Tiles", {0.26f, 1}, {0, -250}, {kHeader.x, 170});
  pose("Content/Topics", {0.26f, 0.5f}, {0, -120}, kTopics);
  pose("Content/Games", {0.74f, 1}, {0, -300}, kGames);
  pose("Content/MixUps", {0.74f, 0.5f}, {0, -40}, kMixUps);
  pose("Buttons", {0.74f, 0}, {0, 215}, kButtons);
}

// Hangs from the canvas and not from the statistics screen, so it can show while that screen is
// closed. It starts hidden, and history must be set before this runs, as it receives the object to
// switch on.
void Builder::HistoryNotice() {
  // Over everything, above the banner's strip; it never takes a press.
  engine::Image* strip = ui.Image(canvas, "HistoryNotice", Box::At({0.5f, 0}, {0, 250}, {980, 120}),
                                  WithAlpha(v.panel, 0.95f), "UI/round", true, 40);
  strip->raycastTarget = false;
  engine::Text* t = ui.Label(strip->gameObject(), "Text", Box::Fill(20),
                             TrMsg("Your answers are not being recorded: the disk is full."), 38, v.accent);
  t->bestFit = true;
  history->notice = strip->gameObject();
  strip->gameObject()->SetActive(false);
}

}  // namespace scene::build
