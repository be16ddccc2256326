#pragma once
// Small animation state machines: parameters (triggers, booleans, integers),
// states playing keyframed clips on the animator's object tree, and
// transitions on conditions and exit times. Controllers are built in C++ and
// shared between animators.

#include "engine/core/object.h"
#include "engine/ui/ui_event.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

enum class AnimProperty : std::uint8_t {
  GroupAlpha,        ///< x: the CanvasGroup's alpha
  LocalPosition,     ///< xyz
  LocalScale,        ///< xyz
  LocalEuler,        ///< xyz degrees
  AnchoredPosition,  ///< xy of the RectTransform
  GraphicColor,      ///< rgba of the first Graphic
  Active,            ///< x > 0.5 means active; steps, never blends
  GroupInput,        ///< x > 0.5: the CanvasGroup is interactable and blocks raycasts; steps
  SizeDelta,         ///< xy of the RectTransform
};

struct Keyframe {
  float time = 0;  ///< seconds
  glm::vec4 value{0.0f};
};

struct AnimTrack {
  /// "" is the animator's own object; "a/b" names objects below it.
  std::string path;
  AnimProperty property = AnimProperty::LocalPosition;
  std::vector<Keyframe> keys;  ///< in time order
  /// The value at time t, linear between keys and held beyond them.
  glm::vec4 Sample(float t) const;
};

struct AnimClip {
  std::string name;
  float length = 1;  ///< seconds
  bool loop = false;
  std::vector<AnimTrack> tracks;
};

enum class ParamType : std::uint8_t { Trigger, Bool, Int };
enum class CondMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimParameter {
  std::string name;
  ParamType type = ParamType::Trigger;
  int defaultValue = 0;  ///< booleans: 0 or 1
};

struct AnimCondition {
  std::string parameter;
  CondMode mode = CondMode::If;  ///< If / IfNot for triggers and booleans
  int threshold = 0;
};

struct AnimTransition {
  /// Empty means from any state.
  std::string from;
  std::string to;
  std::vector<AnimCondition> conditions;
  bool hasExitTime = false;
  /// Share of the clip length (1 = its end; above 1 counts loops).
  float exitTime = 1;
  bool canTransitionToSelf = false;
};

struct AnimState {
  std::string name;
  std::shared_ptr<const AnimClip> clip;  ///< may be empty
  float speed = 1;
};

struct AnimLayer {
  std::string name;
  std::vector<AnimState> states;
  std::string defaultState;  ///< empty: the first state
  std::vector<AnimTransition> transitions;
};

struct AnimatorController {
  std::vector<AnimParameter> parameters;
  std::vector<AnimLayer> layers;
};

class Animator : public Component {
 public:
  std::shared_ptr<const AnimatorController> controller;
  /// Runs on real time (menus while the game is paused).
  bool unscaledTime = false;
  float speed = 1;
  /// Layer index and state name, each time a state is entered.
  UiEvent<int, const std::string&> onStateEntered;

  // Unknown parameter names are ignored; reads of them give false or 0.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;

  /// Name of the clip the layer plays; empty when none.
  const std::string& CurrentClipName(int layer = 0) const;
  const std::string& CurrentStateName(int layer = 0) const;
  /// Time in the current state as a share of its clip length.
  float NormalizedTime(int layer = 0) const;
  /// Jumps to a state at once (no transition).
  void Play(const std::string& state, int layer = 0);
  /// Advances by seconds (Tick uses the frame time).
  void Step(float seconds);

 protected:
  void OnEnabled() override;
  void Tick() override;

 private:
  struct LayerState {
    int state = -1;
    float time = 0;
  };
  const AnimState* State(int layer) const;
  int FindState(int layer, const std::string& name) const;
  bool Holds(const AnimCondition& c) const;
  const AnimTransition* ChooseTransition(int layer) const;
  void Enter(int layer, int state);
  void Apply(int layer);
  void ApplyTrack(const AnimTrack& track, float t);
  void ResetParameters();
  /// Takes up a newly assigned controller: default parameters and states.
  void Bind();
  void StartLayers();
  int* Param(const std::string& name, ParamType type);

  std::map<std::string, std::pair<ParamType, int>> params_;
  std::vector<LayerState> layers_;
  const AnimatorController* bound_ = nullptr;
};

}  // namespace eng
