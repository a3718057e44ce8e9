#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/UI.h"

namespace game {

// A column of text lines longer than its box: the wheel (unless another
// panel lies over it) and a drag (mouse or finger) move it, and a thin bar
// on its right shows how much there is and where the view is. Lines wholly
// outside the box are not drawn; the scene covers the strips just above and
// below it, so a line cut by an edge looks clipped. Line heights follow the
// player's text size when the lines are set. The object's own rectangle is
// the box; give it a raycast target.
class ScrollText : public engine::Selectable {
 public:
  struct Line {
    std::string text;
    float size = 40;
    engine::Color color = engine::Color::White();
    bool verbatim = false;  // the same in every language (see Text::verbatim)
  };

  // Canvas units moved per unit of the "Mouse ScrollWheel" axis (a notch
  // is 0.1 on the desktop).
  float wheelSpeed = 900;
  // Space between lines, as a share of each line's font size.
  float lineSpacing = 1.32f;
  float sidePadding = 10;
  float barWidth = 8;

  // Replaces the content: one text object per line, under a child "Content".
  void SetLines(std::vector<Line> lines);
  size_t lineCount() const { return m_texts.size(); }
  engine::Text* line(size_t i) const { return m_texts[i]; }

  float offset() const { return m_offset; }
  // How far the content can move: 0 when it fits.
  float maxOffset() const;
  void ScrollTo(float offset);

  void Update() override;
  void OnPointerDown(engine::Vector2 p) override;
  void OnPointerDrag(engine::Vector2 p) override;

  // Breaks text into lines of at most maxChars characters at spaces (a word
  // longer than that stands alone). UTF-8 sequences count as one character.
  static std::vector<std::string> Wrap(std::string_view text, size_t maxChars);

 private:
  void Layout();
  void MakeBar();
  bool Uncovered();

  engine::GameObject* m_content = nullptr;
  engine::GameObject* m_bar = nullptr;
  engine::Image* m_thumb = nullptr;
  std::vector<engine::Text*> m_texts;
  std::vector<float> m_tops;  // distance of each line's top from the content's top
  float m_height = 0;
  float m_offset = 0;
  float m_lastY = 0;
};

}  // namespace game
