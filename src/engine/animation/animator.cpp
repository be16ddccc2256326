/*
 * Plays clips by advancing one current state per layer, picking transitions from parameter values,
 * and writing the sampled track values straight into the object tree. Parameters and layer
 * positions belong to this animator, while the controller is read-only and may be shared. A new
 * controller is taken up lazily: public calls reach Bind first, which compares it with the one
 * last bound. Each frame Tick calls Step, which moves time on, tries a transition and applies the
 * pose. Layers run in index order, so a later one wins where two write the same property.
 */
#include "engine/animation/animator.h"

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Returned by reference when there is no name, so it has to outlive the calls that hand it out.
const std::string kNoName;

// Time in the state keeps growing; this maps it into the clip. With length 2 and time 5, a looping
// clip gives 1 and any other holds at 2.
float ClipTime(const AnimClip& clip, float time) {
  if (clip.length <= 0) return 0;
  if (clip.loop) return std::fmod(time, clip.length);
  return std::min(time, clip.length);
}

}  // namespace

glm::vec4 AnimTrack::Sample(float t) const {
  if (keys.empty()) return glm::vec4(0.0f);
  if (t <= keys.front().time) return keys.front().value;
  // Finds the first key later than t. The check on the front key guarantees one before it, so next
  // - 1 is valid. Of several keys at the same time the last is used as the start, which makes a
  // jump possible.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
  if (next == keys.end()) return keys.back().value;
  const Keyframe& a = *(next - 1);
  // Switches hold the earlier key's value until the next key's time; blending 0 and 1 would flip
  // them halfway.
  if (property == AnimProperty::Active || property == AnimProperty::GroupInput) return a.value;
  float span = next->time - a.time;
  // With x going from 10 at 0 s to 20 at 2 s, t = 0.5 gives s = 0.25 and x = 12.5.
  float s = span > 0 ? (t - a.time) / span : 1.0f;
  return a.value + (next->value - a.value) * s;
}

void Animator::Bind() {
  if (controller.get() == bound_) return;
  // Set before anything else, because StartLayers leads to State, which calls Bind again; that
  // inner call must find nothing to do.
  bound_ = controller.get();
  ResetParameters();
  layers_.clear();
  // An inactive animator has its parameters but no layers yet, so values can be set early while
  // Play and the state queries find nothing.
  if (IsActiveAndEnabled()) StartLayers();
}

void Animator::OnEnabled() {
  // Bind starts the layers itself. With an unchanged controller, enabling restarts the default
  // states but keeps the parameter values.
  if (controller.get() != bound_) return Bind();
  StartLayers();
}

void Animator::StartLayers() {
  layers_.assign(controller ? controller->layers.size() : 0, LayerState{});
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const AnimLayer& layer = controller->layers[i];
    // A default name that matches no state gives -1, and the layer then stays without a state
    // until Play names one.
    int start = layer.defaultState.empty() ? 0 : FindState(static_cast<int>(i), layer.defaultState);
    if (start >= 0 && start < static_cast<int>(layer.states.size())) Enter(static_cast<int>(i), start);
  }
}

void Animator::ResetParameters() {
  params_.clear();
  if (!controller) return;
  for (const AnimParameter& p : controller->parameters) params_[p.name] = {p.type, p.defaultValue};
}

// Binds first, so a value set right after assigning a controller lands in the new parameters
// instead of being reset by a later Bind. A wrong type counts as unknown: SetInteger on a boolean
// changes nothing.
int* Animator::Param(const std::string& name, ParamType type) {
  Bind();
  auto it = params_.find(name);
  return it != params_.end() && it->second.first == type ? &it->second.second : nullptr;
}

void Animator::SetTrigger(const std::string& name) {
  if (int* p = Param(name, ParamType::Trigger)) *p = 1;
}
void Animator::ResetTrigger(const std::string& name) {
  if (int* p = Param(name, ParamType::Trigger)) *p = 0;
}
void Animator::SetBool(const std::string& name, bool value) {
  if (int* p = Param(name, ParamType::Bool)) *p = value ? 1 : 0;
}
bool Animator::GetBool(const std::string& name) const {
  int* p = const_cast<Animator*>(this)->Param(name, ParamType::Bool);
  return p && *p != 0;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (int* p = Param(name, ParamType::Int)) *p = value;
}
int Animator::GetInteger(const std::string& name) const {
  int* p = const_cast<Animator*>(this)->Param(name, ParamType::Int);
  return p ? *p : 0;
}

// Null when the layer is out of range or has no state. The cast lets const queries take up a new
// controller too.
const AnimState* Animator::State(int layer) const {
  const_cast<Animator*>(this)->Bind();
  if (!controller || layer < 0 || layer >= static_cast<int>(layers_.size())) return nullptr;
  int s = layers_[static_cast<std::size_t>(layer)].state;
  const auto& states = controller->layers[static_cast<std::size_t>(layer)].states;
  return s >= 0 && s < static_cast<int>(states.size()) ? &states[static_cast<std::size_t>(s)] : nullptr;
}

const std::string& Animator::CurrentClipName(int layer) const {
  const AnimState* s = State(layer);
  return s && s->clip ? s->clip->name : kNoName;
}

const std::string& Animator::CurrentStateName(int layer) const {
  const AnimState* s = State(layer);
  return s ? s->name : kNoName;
}

float Animator::NormalizedTime(int layer) const {
  const AnimState* s = State(layer);
  if (!s || !s->clip || s->clip->length <= 0) return 0;
  // Not wrapped for loops: 5 s into a 2 s clip is 2.5, which is how an exit time of 2 can mean two
  // full loops.
  return layers_[static_cast<std::size_t>(layer)].time / s->clip->length;
}

// Needs a controller and a valid layer index; callers check both. The first of two equal names
// wins.
int Animator::FindState(int layer, const std::string& name) const {
  const auto& states = controller->layers[static_cast<std::size_t>(layer)].states;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::Play(const std::string& state, int layer) {
  Bind();
  if (!controller || layer < 0 || layer >= static_cast<int>(layers_.size())) return;
  // Entering the current state again restarts it from time 0. Parameters, including set triggers,
  // are left alone.
  if (int s = FindState(layer, state); s >= 0) Enter(layer, s);
}

bool Animator::Holds(const AnimCondition& c) const {
  auto it = params_.find(c.parameter);
  // A missing parameter fails every mode, even IfNot and NotEqual.
  if (it == params_.end()) return false;
  int v = it->second.second;
  switch (c.mode) {
    case CondMode::If:
      return v != 0;
    case CondMode::IfNot:
      return v == 0;
    case CondMode::Greater:
      return v > c.threshold;
    case CondMode::Less:
      return v < c.threshold;
    case CondMode::Equals:
      return v == c.threshold;
    case CondMode::NotEqual:
      return v != c.threshold;
  }
  return false;
}

const AnimTransition* Animator::ChooseTransition(int layer) const {
  const AnimLayer& def = controller->layers[static_cast<std::size_t>(layer)];
  const std::string& current = CurrentStateName(layer);
  auto ready = [&](const AnimTransition& t) {
    if (t.hasExitTime && NormalizedTime(layer) < t.exitTime) return false;
    // Without an exit time or conditions a transition would fire at once, so it is ignored. With
    // an exit time alone, the empty condition list passes.
    if (!t.hasExitTime && t.conditions.empty()) return false;
    return std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimCondition& c) { return Holds(c); });
  };
  // Transitions from any state come first.
  for (int pass = 0; pass < 2; ++pass)
    for (const AnimTransition& t : def.transitions) {
      bool fromAny = t.from.empty();
      // Pass 0 takes just the transitions from any state, pass 1 just those from the current one.
      // Within a pass the list order decides.
      if (fromAny != (pass == 0) || (!fromAny && t.from != current)) continue;
      if (fromAny && t.to == current && !t.canTransitionToSelf) continue;
      if (ready(t)) return &t;
    }
  return nullptr;
}

void Animator::Enter(int layer, int state) {
  layers_[static_cast<std::size_t>(layer)] = {state, 0};
  // The first pose is applied before the event, so handlers see the new state already showing.
  Apply(layer);
  onStateEntered.Invoke(layer, CurrentStateName(layer));
}

void Animator::Step(float seconds) {
  Bind();
  if (!controller) return;
  Ref<Animator> self(this);
  // Handlers of onStateEntered run inside this loop and may disable or change this animator, so
  // the conditions are tested again before every layer.
  for (int layer = 0; layer < static_cast<int>(layers_.size()) && self && IsActiveAndEnabled(); ++layer) {
    const AnimState* s = State(layer);
    if (!s) continue;
    layers_[static_cast<std::size_t>(layer)].time += seconds * speed * s->speed;
    if (const AnimTransition* t = ChooseTransition(layer)) {
      // Uses up the triggers that led here. ResetTrigger ignores booleans and integers, so those
      // keep their values; triggers of transitions not taken stay set.
      for (const AnimCondition& c : t->conditions) ResetTrigger(c.parameter);
      int to = FindState(layer, t->to);
      if (to >= 0) {
        Enter(layer, to);
        // Enter has applied the new state at time 0. Time past the exit point is not carried over,
        // and a layer makes at most one transition per step.
        continue;
      }
    }
    Apply(layer);
  }
}

void Animator::Tick() {
  const Clock& clock = Clock::Get();
  Step(unscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime());
}

void Animator::Apply(int layer) {
  const AnimState* s = State(layer);
  // A state without a clip leaves the objects as the previous state set them.
  if (!s || !s->clip) return;
  float t = ClipTime(*s->clip, layers_[static_cast<std::size_t>(layer)].time);
  for (const AnimTrack& track : s->clip->tracks) ApplyTrack(track, t);
}

void Animator::ApplyTrack(const AnimTrack& track, float t) {
  Object* target = track.path.empty() ? &GetObject() : GetObject().Find(track.path);
  // Tracks for objects or components that aren't there are skipped, so a shared controller can
  // drive trees that differ.
  if (!target) return;
  glm::vec4 v = track.Sample(t);
  Transform& tf = target->GetTransform();
  switch (track.property) {
    case AnimProperty::GroupAlpha:
      if (auto* g = target->Get<CanvasGroup>()) g->SetAlpha(v.x);
      break;
    case AnimProperty::LocalPosition:
      tf.SetLocalPosition(glm::vec3(v));
      break;
    case AnimProperty::LocalScale:
      tf.SetLocalScale(glm::vec3(v));
      break;
    case AnimProperty::LocalEuler:
      tf.SetLocalEulerAngles(glm::vec3(v));
      break;
    case AnimProperty::AnchoredPosition:
      if (auto* rt = target->Get<RectTransform>()) rt->SetAnchoredPosition(glm::vec2(v));
      break;
    case AnimProperty::GraphicColor:
      if (auto* g = target->Get<Graphic>()) g->color = v;
      break;
    case AnimProperty::Active:
      // Calls SetActive just on a change, not every frame.
      if (target->ActiveSelf() != (v.x > 0.5f)) target->SetActive(v.x > 0.5f);
      break;
    case AnimProperty::GroupInput:
      if (auto* g = target->Get<CanvasGroup>()) g->interactable = g->blocksRaycasts = v.x > 0.5f;
      break;
    case AnimProperty::SizeDelta:
      if (auto* rt = target->Get<RectTransform>()) rt->sizeDelta = glm::vec2(v);
      break;
  }
}

}  // namespace eng
