/*
 * Places children in rows, columns or grids, and sizes objects to their content. Arrange works out
 * a bottom-left corner and size for each child in units measured from the parent's lower left, y
 * up, and writes them through Put, whose result tells the caller whether anything moved.
 * PreferredSize goes the other way, from the children's sizes to the room they need, and
 * ContentSizeFitter turns that into a sizeDelta.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::vector<RectTransform*> LayoutGroup::Children() const {
  std::vector<RectTransform*> out;
  const Transform& t = GetTransform();
  for (std::size_t i = 0; i < t.ChildCount(); ++i) {
    Object& o = t.Child(i).Owner();
    if (o.ActiveSelf() && !o.IsMarkedForDestruction())
      if (auto* rt = o.Get<RectTransform>()) out.push_back(rt);
  }
  return out;
}

glm::vec2 LayoutGroup::AlignmentShare() const {
  // Relies on TextAnchor listing three columns per row from the upper left: MiddleRight is 5, so x
  // is 2 * 0.5 = 1 and y is 1 - 1 * 0.5 = 0.5.
  int a = static_cast<int>(childAlignment);
  return {static_cast<float>(a % 3) * 0.5f, 1.0f - static_cast<float>(a / 3) * 0.5f};
}

glm::vec2 LayoutGroup::Inner(const RectTransform& self) const {
  return self.Size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
}

bool LayoutGroup::Put(RectTransform& child, glm::vec2 corner, glm::vec2 size) {
  // With both anchors at the parent's lower left, the anchored position is the pivot's distance
  // from there: corner (10, 20), size (100, 40) and a centred pivot give (60, 40).
  const glm::vec2 anchored = corner + size * child.pivot;
  // Must be compared before the writes below. Comparing bits also keeps an unchanged NaN from
  // counting as a change on each pass.
  const bool changed = !SameBits(child.anchorMin, glm::vec2(0.0f)) || !SameBits(child.anchorMax, glm::vec2(0.0f)) ||
                       !SameBits(child.sizeDelta, size) || !SameBits(child.StoredAnchoredPosition(), anchored);
  child.anchorMin = child.anchorMax = glm::vec2(0.0f);
  child.sizeDelta = size;
  child.SetAnchoredPosition(anchored);
  return changed;
}

bool LinearLayoutGroup::Arrange(const RectTransform& self) {
  auto kids = Children();
  // Also keeps the unsigned size() - 1 below from wrapping around.
  if (kids.empty()) return false;
  int along = axis_, across = 1 - axis_;
  glm::vec2 inner = Inner(self), share = AlignmentShare();
  bool controlAlong = along == 0 ? controlChildWidth : controlChildHeight;
  bool controlAcross = across == 0 ? controlChildWidth : controlChildHeight;
  float gaps = spacing * static_cast<float>(kids.size() - 1);
  // Three children in 320 units with a spacing of 10 get (320 - 20) / 3 = 100 each. The total then
  // equals the inner room, so alignment along the axis has no effect.
  float equal = (inner[along] - gaps) / static_cast<float>(kids.size());
  float total = gaps;
  for (auto* k : kids) total += controlAlong ? equal : k->sizeDelta[along];
  glm::vec2 origin(padding.left, padding.bottom);
  // Horizontal rows run left to right, vertical columns top to bottom.
  float cursor =
      along == 0 ? origin.x + (inner.x - total) * share.x : origin.y + inner.y - (inner.y - total) * (1 - share.y);
  bool changed = false;
  for (auto* k : kids) {
    glm::vec2 size = k->sizeDelta;
    if (controlAlong) size[along] = equal;
    if (controlAcross) size[across] = inner[across];
    glm::vec2 corner;
    corner[across] = origin[across] + (inner[across] - size[across]) * share[across];
    if (along == 0) {
      corner.x = cursor;
      cursor += size.x + spacing;
    } else {
      // The corner is the child's bottom, so a column steps down by the height before placing and
      // by the spacing after.
      cursor -= size.y;
      corner.y = cursor;
      cursor -= spacing;
    }
    // Unlike a short-circuiting ||, this places each child even after one has changed.
    changed |= Put(*k, corner, size);
  }
  return changed;
}

glm::vec2 LinearLayoutGroup::PreferredSize() const {
  auto kids = Children();
  glm::vec2 size(padding.left + padding.right, padding.top + padding.bottom);
  float along = kids.empty() ? 0.0f : spacing * static_cast<float>(kids.size() - 1), across = 0;
  // Reads the sizes children have now, including those an earlier Arrange gave them.
  for (auto* k : kids) {
    along += k->sizeDelta[axis_];
    across = std::max(across, k->sizeDelta[1 - axis_]);
  }
  size[axis_] += along;
  size[1 - axis_] += across;
  return size;
}

int GridLayoutGroup::Columns(float innerWidth) const {
  if (columnCount > 0) return columnCount;
  // n cells need n widths and n - 1 gaps, so one gap is added to the room before dividing: (320 +
  // 10) / (100 + 10) = 3 columns. A room too narrow for one cell still gets one column.
  return std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x) / (cellSize.x + spacing.x))));
}

bool GridLayoutGroup::Arrange(const RectTransform& self) {
  auto kids = Children();
  if (kids.empty()) return false;
  glm::vec2 inner = Inner(self), share = AlignmentShare();
  // Capped at the child count, so that a short single row is aligned by the width it really fills.
  int cols = std::min(Columns(inner.x), static_cast<int>(kids.size()));
  // Rounds up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows.
  int rows = (static_cast<int>(kids.size()) + cols - 1) / cols;
  glm::vec2 block(cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y);
  glm::vec2 topLeft(padding.left + (inner.x - block.x) * share.x,
                    padding.bottom + inner.y - (inner.y - block.y) * (1 - share.y));
  bool changed = false;
  for (std::size_t i = 0; i < kids.size(); ++i) {
    glm::vec2 cell(static_cast<float>(static_cast<int>(i) % cols), static_cast<float>(static_cast<int>(i) / cols));
    glm::vec2 corner(topLeft.x + cell.x * (cellSize.x + spacing.x),
                     topLeft.y - cell.y * (cellSize.y + spacing.y) - cellSize.y);
    changed |= Put(*kids[i], corner, cellSize);
  }
  return changed;
}

glm::vec2 GridLayoutGroup::PreferredSize() const {
  auto n = static_cast<int>(Children().size());
  // No width is known here, so a columnCount of 0 asks for all children in one row.
  int cols = std::max(1, columnCount > 0 ? columnCount : n);
  int rows = n == 0 ? 0 : (n + cols - 1) / cols;
  cols = std::min(cols, std::max(n, 1));
  glm::vec2 pad(padding.left + padding.right, padding.top + padding.bottom);
  auto span = [](int k, float cell, float gap) { return k == 0 ? 0.0f : k * cell + (k - 1) * gap; };
  return pad + glm::vec2(span(cols, cellSize.x, spacing.x), span(rows, cellSize.y, spacing.y));
}

bool ContentSizeFitter::Fit(RectTransform& self) const {
  glm::vec2 want(0.0f);
  if (auto* g = GetObject().Get<LayoutGroup>())
    want = g->PreferredSize();
  else if (auto* t = GetObject().Get<Text>())
    want = t->PreferredSize();
  else
    return false;
  const glm::vec2 before = self.sizeDelta;
  // Size() is the parent's share between the anchors plus sizeDelta, so this solves for the
  // sizeDelta that yields the wanted size. With a share of 200 and a wanted width of 260 it
  // becomes 60.
  if (fitWidth) self.sizeDelta.x = want.x - self.Size().x + self.sizeDelta.x;
  if (fitHeight) self.sizeDelta.y = want.y - self.Size().y + self.sizeDelta.y;
  return !SameBits(before, self.sizeDelta);
}

}  // namespace eng
