#pragma once
// The interface of one world: lays out every canvas, routes pointers and typed
// text to widgets, and fills the draw lists. Each frame the application calls
// ProcessInput after the input update and before the component ticks, then
// BuildDrawList and BuildGuiList after them.

#include "engine/core/world.h"
#include "engine/render/draw2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"

#include <map>
#include <vector>

namespace eng {

class Input;

class UiSystem : public Tracked {
 public:
  explicit UiSystem(World& world);

  /// The application calls this before it gathers a frame's input. Until
  /// ProcessInput nothing but the input runs (nothing that moves the
  /// interface), so a layout in between that moved nothing serves every
  /// "is the pointer over the interface" question and ProcessInput's own.
  void BeginInputGathering();
  /// Lays out, then delivers this frame's presses, drags, releases and text.
  void ProcessInput(Input& input);
  /// True when a raycast target of a live canvas lies under the point.
  bool IsPointerOverUi(glm::vec2 screenPoint);
  /// The top-most raycast target under the point, or null.
  Graphic* Raycast(glm::vec2 screenPoint);
  /// Lays out and emits every active canvas, lowest sort order first.
  void BuildDrawList(DrawList2D& out, glm::vec2 screenSize);
  /// Runs the world's immediate-mode pass into out (drawn over everything).
  void BuildGuiList(DrawList2D& out, glm::vec2 screenSize);
  /// Recomputes every rectangle for this screen size.
  void Layout(glm::vec2 screenSize);

  /// The text field (or other widget) that receives typed text.
  UiBehaviour* Selected() const { return selected_.Get(); }
  void Select(UiBehaviour* b);

  /// Pixels a pointer moves before a press becomes a drag.
  static constexpr float kDragThreshold = 10;

 private:
  struct Item {
    Ref<Graphic> graphic;
    float alpha;
    bool blocks;
    ClipRect clip;
  };
  struct Pointer {
    Ref<UiBehaviour> press, drag;
    glm::vec2 pressPosition{0.0f};
    bool dragging = false;
    bool eligibleForClick = true;
  };

  /// Every live canvas in the world's order; searched again only when a
  /// canvas has become or ceased to be live.
  std::vector<Canvas*> LiveCanvases();
  /// Layout, unless the last one is known to give the same at this size.
  void LayoutUnlessSettled(glm::vec2 screenSize);
  void Visit(Object& o, const UiRect& parentRect, const glm::mat4& parentToScreen, GroupState group, ClipRect clip,
             std::vector<Item>& items);
  void PointerDown(std::int64_t id, glm::vec2 p);
  void PointerMove(std::int64_t id, glm::vec2 p, glm::vec2 delta);
  void PointerUp(std::int64_t id, glm::vec2 p, bool canceled);
  UiBehaviour* HandlerFor(Graphic* hit, bool (UiBehaviour::*wants)() const) const;

  World& world_;
  glm::vec2 screenSize_{1280.0f, 800.0f};
  std::vector<std::vector<Item>> canvases_;  // draw order
  std::vector<Ref<Canvas>> canvasesInWorldOrder_;
  std::vector<Graphic*> graphics_;  // Visit's scratch
  std::uint64_t canvasesVersion_ = 0;
  // Between BeginInputGathering and ProcessInput.
  bool gathering_ = false;
  // The last layout ran while gathering and moved nothing that a layout
  // reads before it writes it, so another would give the same.
  bool settled_ = false;
  // The layout in progress has moved such a thing.
  bool moved_ = false;
  std::map<std::int64_t, Pointer> pointers_;
  Ref<UiBehaviour> selected_;
};

/// Immediate-mode drawing, only inside OnGuiPass. Rectangles are window
/// pixels with the origin top-left, y down: (x, y, width, height).
class Gui {
 public:
  static void DrawTexture(glm::vec4 rect, TextureId texture, glm::vec4 color = glm::vec4(1.0f));
  /// Text in a rectangle through the current text shaper.
  static void Label(glm::vec4 rect, std::string_view text, float size, glm::vec4 color = glm::vec4(1.0f),
                    TextAnchor alignment = TextAnchor::UpperLeft);
  static bool InPass();

 private:
  friend class UiSystem;
  static void Begin(DrawList2D& list, glm::vec2 screenSize);
  static void End();
};

}  // namespace eng
