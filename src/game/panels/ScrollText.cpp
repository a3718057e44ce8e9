/*
 * Lays out lines of text in a column and scrolls them by moving the text objects, not their
 * parent. SetLines builds the objects and records each line's top and the total height; Layout
 * then places everything from those and m_offset. The wheel and the drag both go through ScrollTo,
 * which clamps the offset before calling Layout. Wrap is a separate helper that cuts a long text
 * into lines beforehand.
 */
#include "game/panels/ScrollText.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"

namespace game {

namespace {
// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so the two bytes of "é" count
// as one.
size_t Utf8Length(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
}  // namespace

// Fills lines greedily. With maxChars 7, "one two three" gives "one two" (3 + 1 + 3 = 7 still
// fits) and then "three". Runs of spaces collapse into one, and an empty text gives a single empty
// line.
std::vector<std::string> ScrollText::Wrap(std::string_view text, size_t maxChars) {
  std::vector<std::string> out;
  std::string current;
  size_t currentLength = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t space = text.find(' ', start);
    std::string_view word =
        text.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start);
    // After the last word, start goes past size() to end the loop; a text ending in a space makes
    // one more pass with an empty word.
    start = space == std::string_view::npos ? text.size() + 1 : space + 1;
    if (word.empty()) continue;
    size_t length = Utf8Length(word);
    if (currentLength > 0 && currentLength + 1 + length > maxChars) {
      out.push_back(std::move(current));
      // A moved-from string has no guaranteed content, so it is cleared before reuse.
      current.clear();
      currentLength = 0;
    }
    if (currentLength > 0) {
      current += ' ';
      ++currentLength;
    }
    current += word;
    currentLength += length;
  }
  if (currentLength > 0 || out.empty()) out.push_back(std::move(current));
  return out;
}

void ScrollText::SetLines(std::vector<Line> lines) {
  // The old lines and bar are children of the content object and go with it; the pointers to them
  // are replaced below.
  if (m_content) scene().Destroy(m_content);
  m_content = scene().CreateObject("Content", gameObject());
  m_content->rect().Stretch();
  m_texts.clear();
  m_tops.clear();
  // Lines as tall as the player's text size draws them.
  const float grow = engine::Text::FitScale();
  float y = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    Line& l = lines[i];
    engine::GameObject* o = scene().CreateObject("Line" + std::to_string(i), m_content);
    auto& r = o->rect();
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    // The row grows with the text size while fontSize keeps the plain size: 40 at scale 1.2 and
    // spacing 1.32 gives 63.36, rounded up to 64.
    const float h = std::ceil(l.size * grow * lineSpacing);
    r.sizeDelta = {-2 * sidePadding, h};
    auto* t = o->AddComponent<engine::Text>();
    t->text = std::move(l.text);
    t->fontSize = l.size;
    t->color = l.color;
    t->verbatim = l.verbatim;
    t->alignment = engine::Text::Align::MiddleLeft;
    t->wrap = false;
    // A line the wrap guessed too long for the box shrinks rather than spills.
    t->bestFit = true;
    m_texts.push_back(t);
    m_tops.push_back(y);
    y += h;
  }
  m_height = y;
  m_offset = 0;
  MakeBar();
  Layout();
}

// The bar hangs under the content object, which stays still while Layout moves the lines, so it
// needs no correction when scrolling. Neither image is a raycast target, which leaves presses on
// the bar to whatever lies beneath.
void ScrollText::MakeBar() {
  // A thin track on the right with a thumb as long as the share in view:
  // the sign that there is more below.
  m_thumb = nullptr;
  m_bar = scene().CreateObject("Bar", m_content);
  auto& br = m_bar->rect();
  br.anchorMin = {1, 0};
  br.anchorMax = {1, 1};
  br.pivot = {1, 0.5f};
  br.sizeDelta = {barWidth, 0};
  br.anchoredPosition = {0, 0};
  auto* track = m_bar->AddComponent<engine::Image>();
  track->color = engine::Color{1, 1, 1, 0.12f};
  track->raycastTarget = false;
  engine::GameObject* thumb = scene().CreateObject("Thumb", m_bar);
  auto& tr = thumb->rect();
  tr.anchorMin = {0, 1};
  tr.anchorMax = {1, 1};
  tr.pivot = {0.5f, 1};
  m_thumb = thumb->AddComponent<engine::Image>();
  m_thumb->color = engine::Color{1, 1, 1, 0.55f};
  m_thumb->raycastTarget = false;
}

float ScrollText::maxOffset() const { return std::max(0.0f, m_height - rectTransform().size().y); }

void ScrollText::ScrollTo(float offset) {
  m_offset = std::clamp(offset, 0.0f, maxOffset());
  Layout();
}

void ScrollText::Layout() {
  const float view = rectTransform().size().y;
  for (size_t i = 0; i < m_texts.size(); ++i) {
    engine::Text* t = m_texts[i];
    // Tops are measured downwards from the box's upper edge, while the UI's y axis points up,
    // hence the minus sign when the line is placed.
    const float top = m_tops[i] - m_offset;
    const float bottom = top + t->gameObject()->rect().sizeDelta.y;
    t->gameObject()->rect().anchoredPosition = {0, -top};
    // Wholly outside the box: not drawn (and not measured).
    t->SetEnabled(bottom > 0 && top < view);
  }
  if (m_bar) {
    const float most = maxOffset();
    m_bar->SetActive(most > 0);
    if (most > 0 && m_thumb) {
      // The thumb takes the visible share of the box. With a view of 600 and a height of 1000 it
      // is 360 long and has 240 to travel; at offset 200 of 400 it sits 120 down. Two bar widths
      // are the least it shrinks to. A positive maxOffset means m_height is above zero, so the
      // division holds.
      const float length = std::max(barWidth * 2, view * view / m_height);
      auto& tr = m_thumb->gameObject()->rect();
      tr.sizeDelta = {0, length};
      tr.anchoredPosition = {0, -(view - length) * (m_offset / most)};
    }
  }
}

void ScrollText::Update() {
  const float wheel = engine::Input::GetAxis("Mouse ScrollWheel");
  // Wheel up shows what is above; not while another panel lies over it.
  if (std::abs(wheel) > 0.01f && Uncovered()) ScrollTo(m_offset - wheel * wheelSpeed);
}

// Tests the centre of the box: the wheel counts only if the selectable found there is this one.
bool ScrollText::Uncovered() {
  return engine::EventSystem::SelectableAt(scene(), rectTransform().WorldCenter()) == this;
}

void ScrollText::OnPointerDown(engine::Vector2 p) {
  Selectable::OnPointerDown(p);
  m_lastY = p.y;
}

void ScrollText::OnPointerDrag(engine::Vector2 p) {
  if (!m_pressed) return;
  // The content follows the pointer: dragging up brings later lines in.
  ScrollTo(m_offset + (p.y - m_lastY));
  // Updated even when ScrollTo stopped at an end, so that reversing the drag moves the content at
  // once.
  m_lastY = p.y;
}

}  // namespace game
