#pragma once
// Fewer draws for a 2D list without changing what it shows: a command joins
// an earlier one with the same texture, clip and alpha source when nothing
// drawn between the two covers any of its pixels (draws that do not overlap
// may swap places).

#include "engine/render/draw2d.h"

#include <cstdint>
#include <vector>

namespace eng::detail {

struct Batch2D {
  TextureId texture = 0;
  ClipRect clip;
  bool alphaFromRed = false;
  std::uint32_t firstIndex = 0;  ///< into the merged index list
  std::uint32_t indexCount = 0;
};

/// Commands from earlier than this many batches back are not searched.
inline constexpr std::size_t kBatch2DReach = 64;

/// Regroups list's commands; indices receives the index list the batches point into.
std::vector<Batch2D> MergeCommands(const DrawList2D& list, std::vector<std::uint32_t>& indices);

}  // namespace eng::detail
