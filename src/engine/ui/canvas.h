#pragma once
// A screen-space canvas and the groups that fade and lock parts of it.

#include "engine/core/object.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace eng {

/// Root of an interface tree. Laid out in canvas units over the whole window;
/// the scale factor blends matching the reference width and height.
class Canvas : public Component {
 public:
  /// Higher draws later and is hit first.
  int sortOrder = 0;
  glm::vec2 referenceResolution{1280.0f, 800.0f};
  /// 0 matches the width, 1 the height, in between blends logarithmically.
  float matchWidthOrHeight = 0.5f;
  /// Scale so that the whole reference fits the screen: the canvas is then
  /// never smaller than the reference either way (matchWidthOrHeight unused).
  bool expand = false;

  /// Pixels per canvas unit for a screen of this size.
  float ScaleFactorFor(glm::vec2 screenSize) const;
  /// As of the last layout pass.
  float ScaleFactor() const { return scaleFactor_; }
  glm::vec2 SizeInUnits() const { return sizeInUnits_; }
  glm::vec2 ScreenToCanvas(glm::vec2 screen) const { return screen / scaleFactor_; }
  glm::vec2 CanvasToScreen(glm::vec2 units) const { return units * scaleFactor_; }

  /// Called by the layout pass.
  void SetScreenSize(glm::vec2 screenSize);

  /// Counts every canvas, in any world, becoming or ceasing to be active and
  /// enabled: the interface searches for its canvases again only when it moved.
  static std::uint64_t LiveVersion();

 protected:
  void OnEnabled() final;
  void OnDisabled() final;

 private:
  float scaleFactor_ = 1;
  glm::vec2 sizeInUnits_{1280.0f, 800.0f};
};

/// Fades and locks everything below it. Alpha multiplies down the hierarchy.
class CanvasGroup : public Component {
 public:
  float Alpha() const { return alpha_; }
  /// Clamped to 0..1; NaN reads as 0.
  void SetAlpha(float a);
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

 private:
  float alpha_ = 1;
};

/// What the groups above an object allow.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  GroupState With(const CanvasGroup& g) const;
};

/// The combined state of every enabled group on o and above it.
GroupState GroupStateOf(Object& o);

/// Marks an object whose rectangle clips everything below it (scroll viewports).
class RectMask : public Component {};

}  // namespace eng
