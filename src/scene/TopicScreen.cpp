// The topic screen: a title, "Everything", the bank's topics under their
// headings, and the set of ticked topics with its own Play. The tiles are
// made on the first visit, from the topics the bank has, in a grid that
// fits what is left of the window above the banner's strip.
#include <algorithm>
#include <optional>

#include "engine/Canvas.h"
#include "game/panels/TopicPanel.h"
#include "game/state/ShippedBank.h"
#include "scene/Orientation.h"
#include "scene/SceneBuilder.h"

namespace scene::build {

namespace {
constexpr float kStrip = 150;  // the banner's
constexpr float kHeading = 52, kGroupGap = 16, kTileGap = 10;
constexpr float kMinTile = 64, kGoodTile = 88, kMaxTile = 116;
constexpr float kBoxWidth = 84;  // the tick's zone at a tile's left

// One tile's place, and its heading's when it starts a group.
struct Placed {
  Box tile;
  std::optional<Box> heading;
};

struct Area {
  float left, top, width, height;  // canvas units, y up from the bottom
};

// Fewest columns whose rows fit at a good height (wider tiles, longer
// names); failing that, the most columns and whatever height is left.
std::vector<Placed> Grid(const std::vector<game::TopicGroup>& groups, const Area& a, bool headingsBeside,
                         int minColumns, int maxColumns) {
  const float headingWidth = headingsBeside ? 250 : 0;
  const float tilesWidth = a.width - headingWidth;
  auto rowsFor = [&](int columns) {
    int rows = 0;
    for (const auto& g : groups) rows += (static_cast<int>(g.topics.size()) + columns - 1) / columns;
    return rows;
  };
  auto heightFor = [&](int columns) {
    const int rows = rowsFor(columns);
    const auto gs = static_cast<float>(groups.size());
    const float fixed = (headingsBeside ? 0 : gs * kHeading) + (gs - 1) * kGroupGap +
                        static_cast<float>(rows - static_cast<int>(groups.size())) * kTileGap;
    return (a.height - fixed) / static_cast<float>(std::max(rows, 1));
  };
  int columns = maxColumns;
  for (int c = minColumns; c <= maxColumns; ++c)
    if (heightFor(c) >= kGoodTile) {
      columns = c;
      break;
    }
  const float tileHeight = std::clamp(heightFor(columns), kMinTile, kMaxTile);
  const float tileWidth = (tilesWidth - static_cast<float>(columns - 1) * kTileGap) / static_cast<float>(columns);
  std::vector<Placed> out;
  float y = a.top;
  for (const auto& g : groups) {
    float groupTop = y;
    if (!headingsBeside) y -= kHeading;
    for (size_t i = 0; i < g.topics.size(); ++i) {
      const auto col = static_cast<float>(i % static_cast<size_t>(columns));
      if (i > 0 && i % static_cast<size_t>(columns) == 0) y -= tileHeight + kTileGap;
      Placed p;
      const float x = a.left + headingWidth + col * (tileWidth + kTileGap) + tileWidth / 2;
      p.tile = Box::At({0, 0}, {x, y - tileHeight / 2}, {tileWidth, tileHeight});
      if (i == 0) {
        const float hh = headingsBeside ? tileHeight : kHeading;
        p.heading =
            Box::At({0, 0}, {a.left + (headingsBeside ? headingWidth / 2 - 10 : a.width / 2), groupTop - hh / 2},
                    {headingsBeside ? headingWidth - 20 : a.width, hh});
      }
      out.push_back(p);
    }
    y -= tileHeight + kGroupGap;
  }
  return out;
}
}  // namespace

void Builder::TopicScreen() {
  GameObject* root = ui.Node(canvas, "TopicPanel", Box::Fill());
  auto* panel = root->AddComponent<game::TopicPanel>();
  ui.Image(root, "Backdrop", Box::Fill(), v.background);
  ui.Label(root, "Title", Box::At({0.5f, 1}, {0, -110}, {760, 100}), TrMsg("Choose what to play"), 66, v.accent)
      ->bestFit = true;
  engine::Button* back =
      ui.IconButton(root, "Back", Box::At({1, 1}, {-100, -110}, {96, 96}), "UI/close", WithAlpha(v.textLight, 0.85f));
  engine::Button* everything = ui.Button(root, "Everything", Box::At({0.5f, 1}, {0, -250}, {1000, 116}),
                                         TrMsg("EVERYTHING"), v.accent, 54, v.background);
  GameObject* topics = ui.Node(root, "Topics", Box::Fill());
  engine::Text* chosen =
      ui.Label(root, "Chosen", Box::At({0.5f, 0}, {0, kStrip + 170}, {1000, 56}), "", 38, WithAlpha(v.textLight, 0.8f));
  chosen->bestFit = true;
  engine::Button* playChosen = ui.Button(root, "PlayChosen", Box::At({0.5f, 0}, {0, kStrip + 80}, {620, 120}),
                                         TrMsg("PLAY THE TICKED TOPICS"), v.correctColor, 50);
  panel->chosenText = chosen;
  panel->playChosen = playChosen;
  back->AddListener([panel] { panel->Close(); });
  everything->AddListener([panel] { panel->PlayEverything(); });
  playChosen->AddListener([panel] { panel->PlayChosen(); });

  // The tiles, at the first visit: the bank is read after the scene is built.
  UiKit kit = ui;
  const SceneValues values = v;
  engine::Scene* s = &scene;
  panel->build = [kit, values, s, topics](game::TopicPanel& p) mutable {
    const auto groups = game::Topics::Groups(game::ShippedBank::Questions());
    const float landscapeWidth = std::min(1800.0f, engine::kLandscapeMinWidth - 60);
    const float bottom = kStrip + 210;
    const auto portrait =
        Grid(groups, {40, engine::kCanvasHeight - 330, engine::kCanvasWidth - 80, engine::kCanvasHeight - 330 - bottom},
             false, 2, 4);
    const float wideBottom = kStrip + 160;
    const auto landscape = Grid(groups,
                                {(engine::kLandscapeMinWidth - landscapeWidth) / 2, engine::kLandscapeHeight - 160,
                                 landscapeWidth, engine::kLandscapeHeight - 160 - wideBottom},
                                true, 3, 7);
    auto* layout = s->FindFirst<OrientationLayout>();
    // Landscape boxes are laid out on the narrowest landscape canvas and
    // kept centred on wider ones.
    auto centred = [](Box b) {
      b.anchorMin = b.anchorMax = {0.5f, 0};
      b.position.x -= engine::kLandscapeMinWidth / 2;
      return b;
    };
    size_t k = 0;
    for (const auto& g : groups) {
      GameObject* group = kit.Node(topics, g.name, Box::Fill());
      for (const auto& entry : g.topics) {
        const Placed& at = portrait[k];
        const Placed& wide = landscape[k];
        ++k;
        if (at.heading) {
          engine::Text* h = kit.Label(group, "Heading", *at.heading, g.title, 40, values.accent, Align::MiddleLeft);
          h->bestFit = true;
          if (layout) layout->Add(h->gameObject(), centred(*wide.heading));
        }
        std::string name = entry.topic;
        std::replace(name.begin(), name.end(), '/', '-');  // object paths split at '/'
        engine::Button* tile = kit.Button(group, name, at.tile, "", values.option, 34);
        GameObject* t = tile->gameObject();
        // The name beside the box the tick stands in, the count under it
        // in the corner.
        engine::Text* label = t->Find("Label")->GetComponent<engine::Text>();
        label->text = entry.name;
        label->verbatim = true;  // the bank's own name, in the bank's language
        label->alignment = engine::Text::Align::MiddleLeft;
        auto& lr = label->rectTransform();
        lr.anchorMin = {0, 0};
        lr.anchorMax = {1, 1};
        lr.sizeDelta = {-(kBoxWidth + 14), -30};
        lr.anchoredPosition = {(kBoxWidth - 14) / 2, 8};
        engine::Text* count = kit.Label(t, "Count", Box::At({1, 0}, {-44, 17}, {76, 28}),
                                        std::to_string(entry.questions), 24, WithAlpha(values.textLight, 0.65f));
        count->bestFit = true;
        engine::Image* box =
            kit.Image(t, "Box", Box{{0, 0}, {0, 1}, {kBoxWidth / 2, 0}, {kBoxWidth, 0}, {0.5f, 0.5f}}, Color::Clear());
        auto* toggle = box->gameObject()->AddComponent<engine::Button>();
        engine::Image* ring = kit.Image(box->gameObject(), "Ring", Box::Center({0, 0}, {52, 52}),
                                        WithAlpha(values.textLight, 0.35f), "UI/circle");
        ring->raycastTarget = false;
        engine::Image* tick =
            kit.Image(box->gameObject(), "Tick", Box::Center({0, 0}, {60, 60}), Color::White(), "UI/ok");
        tick->raycastTarget = false;
        tick->preserveAspect = true;
        tick->gameObject()->SetActive(false);
        const std::string topic = entry.topic;
        game::TopicPanel* pp = &p;
        tile->AddListener([pp, topic] { pp->PlayOnly(topic); });
        toggle->AddListener([pp, topic] { pp->Toggle(topic); });
        if (layout) layout->Add(t, centred(wide.tile));
        p.tiles.push_back({topic, tick->gameObject(), label});
      }
    }
  };

  root->SetActive(false);
  m_topicPanel = root;
  m_start.menu->topicPanel = panel;
  game::StartMenu* menu = m_start.menu;
  panel->choose = [menu](const game::TopicSet& set) { menu->Choose(set); };
  m_start.topics->AddListener([menu] { menu->ChooseTopics(); });
}

void Builder::TopicScreenLandscape(OrientationLayout& layout) {
  // The title and Everything share the top row, the set and its Play the
  // bottom one, so the tiles get the height between.
  auto pose = [&](const char* name, Vector2 anchor, Vector2 pos, Vector2 size) {
    layout.Add(m_topicPanel->Find(name), Box::At(anchor, pos, size));
  };
  pose("Title", {0.5f, 1}, {-450, -85}, {760, 90});
  pose("Everything", {0.5f, 1}, {430, -85}, {700, 100});
  pose("Back", {1, 1}, {-80, -85}, {90, 90});
  pose("Chosen", {0.5f, 0}, {-420, kStrip + 80}, {800, 56});
  pose("PlayChosen", {0.5f, 0}, {430, kStrip + 80}, {620, 110});
}

}  // namespace scene::build
