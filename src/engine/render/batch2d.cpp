/*
 * Two passes turn a list's commands into batches. The first gives a command its clipped bounding
 * box and walks back through the groups made so far, until it can join one of equal state or meets
 * one it overlaps. The second writes the groups' indices one after another. Vertices are neither
 * copied nor moved, so the new indices still point into list.vertices.
 */
#include "engine/render/batch2d.h"

#include <algorithm>

namespace eng::detail {

namespace {

struct Box {
  glm::vec2 min{1e30f};
  glm::vec2 max{-1e30f};
  void Add(glm::vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void Add(const Box& b) {
    min = glm::min(min, b.min);
    max = glm::max(max, b.max);
  }
  // The comparisons are strict: boxes that only share an edge, such as x 0..10 and 10..20, do not
  // overlap.
  bool Overlaps(const Box& b) const { return min.x < b.max.x && b.min.x < max.x && min.y < b.max.y && b.min.y < max.y; }
};

/// Where a command can draw: its triangles' bounds within its clip.
Box BoundsOf(const DrawList2D& list, const DrawCommand2D& cmd) {
  Box box;
  for (std::uint32_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; ++i)
    box.Add(list.vertices[list.indices[i]].position);
  box.min = glm::max(box.min, cmd.clip.min);
  box.max = glm::min(box.max, cmd.clip.max);
  return box;
}

bool SameState(const Batch2D& b, const DrawCommand2D& cmd) {
  return b.texture == cmd.texture && b.alphaFromRed == cmd.alphaFromRed && b.clip.min == cmd.clip.min &&
         b.clip.max == cmd.clip.max;
}

struct Group {
  Batch2D state;
  Box box;
  std::vector<const DrawCommand2D*> members;
};

}  // namespace

std::vector<Batch2D> MergeCommands(const DrawList2D& list, std::vector<std::uint32_t>& indices) {
  std::vector<Group> groups;
  for (const DrawCommand2D& cmd : list.commands) {
    if (cmd.indexCount == 0 || cmd.firstIndex + cmd.indexCount > list.indices.size()) continue;
    const Box box = BoundsOf(list, cmd);
    // The latest group it could join, provided no later group covers it.
    Group* join = nullptr;
    // With 70 groups stop is 6, so groups 69 down to 6 are searched, 64 in all.
    const std::size_t stop = groups.size() > kBatch2DReach ? groups.size() - kBatch2DReach : 0;
    for (std::size_t g = groups.size(); g-- > stop;) {
      // State is tested before overlap: joining a group it overlaps keeps the order, since the
      // command goes after that group's members.
      if (SameState(groups[g].state, cmd)) {
        join = &groups[g];
        break;
      }
      if (groups[g].box.Overlaps(box)) break;
    }
    if (!join) {
      groups.push_back({{cmd.texture, cmd.clip, cmd.alphaFromRed, 0, 0}, {}, {}});
      // Taken after push_back, which may move the groups in memory.
      join = &groups.back();
    }
    join->box.Add(box);
    join->members.push_back(&cmd);
  }
  // This must not be list.indices itself, which is still read below.
  indices.clear();
  std::vector<Batch2D> out;
  out.reserve(groups.size());
  for (Group& g : groups) {
    g.state.firstIndex = static_cast<std::uint32_t>(indices.size());
    for (const DrawCommand2D* cmd : g.members)
      indices.insert(indices.end(), list.indices.begin() + cmd->firstIndex,
                     list.indices.begin() + cmd->firstIndex + cmd->indexCount);
    g.state.indexCount = static_cast<std::uint32_t>(indices.size()) - g.state.firstIndex;
    out.push_back(g.state);
  }
  return out;
}

}  // namespace eng::detail
