#pragma once
// The scene parent of all track objects of a level.

#include "engine/core/object.h"

namespace plovik {

class RailContainer : public eng::Component {
 public:
  static eng::Ref<RailContainer> rc;

  /// The container's transform, or nullptr when the level has none.
  static eng::Transform* Parent();

 protected:
  void OnCreate() override;
};

/// Tag: marks helper objects of a level scene. No behaviour.
class RPParHelper : public eng::Component {};

/// Tag: marks the grid object of a level scene. No behaviour.
class Grid : public eng::Component {};

/// Removes the "GridSnap?" and "Inpoint?" helper objects of a level at start.
class IrrelevantRemover : public eng::Component {
 protected:
  void OnStart() override;
};

}  // namespace plovik
