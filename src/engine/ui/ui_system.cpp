#include "engine/ui/ui_system.h"

#include "engine/input/input.h"
#include "engine/ui/layout.h"
#include "engine/ui/screen_bounds.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <typeinfo>

namespace eng {

namespace {

ClipRect Intersect(const ClipRect& a, const ClipRect& b) { return {glm::max(a.min, b.min), glm::min(a.max, b.max)}; }

bool Inside(const ClipRect& c, glm::vec2 p) {
  return p.x >= c.min.x && p.y >= c.min.y && p.x <= c.max.x && p.y <= c.max.y;
}

bool HasCanvas(Object& o) {
  auto* c = o.Get<Canvas>();
  return c && c->Enabled();
}

// What the layout looks for on an object. Most objects carry few of these
// kinds, so the layout first learns which kinds an object's components are
// of at all and asks for a component only where one may be found; the
// asking itself is as before (it also leaves out components being destroyed).
enum Kind : unsigned {
  kCanvas = 1,
  kGroup = 2,
  kRect = 4,
  kFitter = 8,
  kLayoutGroup = 16,
  kMask = 32,
  kGraphic = 64,
};

unsigned KindsOf(const Component& c) {
  struct Entry {
    const std::type_info* type = nullptr;
    unsigned kinds = 0;
  };
  // Learnt once per class, kept in a small table of the classes last met.
  thread_local std::array<Entry, 256> known;
  const std::type_info* type = &typeid(c);
  Entry& e = known[(reinterpret_cast<std::uintptr_t>(type) >> 4) & (known.size() - 1)];
  if (e.type != type) {
    e.type = type;
    e.kinds = (dynamic_cast<const Canvas*>(&c) ? kCanvas : 0u) | (dynamic_cast<const CanvasGroup*>(&c) ? kGroup : 0u) |
              (dynamic_cast<const RectTransform*>(&c) ? kRect : 0u) |
              (dynamic_cast<const ContentSizeFitter*>(&c) ? kFitter : 0u) |
              (dynamic_cast<const LayoutGroup*>(&c) ? kLayoutGroup : 0u) |
              (dynamic_cast<const RectMask*>(&c) ? kMask : 0u) | (dynamic_cast<const Graphic*>(&c) ? kGraphic : 0u);
  }
  return e.kinds;
}

unsigned KindsOf(const Object& o) {
  unsigned kinds = 0;
  for (const auto& c : o.Components()) kinds |= KindsOf(*c);
  return kinds;
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {}

void UiSystem::Layout(glm::vec2 screenSize) {
  screenSize_ = screenSize;
  moved_ = false;
  std::vector<Canvas*> canvases = LiveCanvases();
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  // The lists are kept from frame to frame, so that a layout allocates nothing.
  canvases_.resize(canvases.size());
  for (std::size_t k = 0; k < canvases.size(); ++k) {
    Canvas* c = canvases[k];
    c->SetScreenSize(screenSize);
    UiRect full{glm::vec2(0.0f), c->SizeInUnits()};
    glm::mat4 toScreen = glm::scale(glm::mat4(1.0f), glm::vec3(c->ScaleFactor(), c->ScaleFactor(), 1));
    std::vector<Item>& items = canvases_[k];
    items.clear();
    Object& root = c->GetObject();
    GroupState group = root.Parent() ? GroupStateOf(*root.Parent()) : GroupState{};
    if (auto* g = root.Get<CanvasGroup>(); g && g->Enabled()) group = group.With(*g);
    for (std::size_t i = 0; i < root.ChildCount(); ++i) Visit(root.Child(i), full, toScreen, group, {}, items);
  }
  settled_ = gathering_ && !moved_;
}

void UiSystem::LayoutUnlessSettled(glm::vec2 screenSize) {
  if (gathering_ && settled_ && SameBits(screenSize, screenSize_)) return;
  Layout(screenSize);
}

void UiSystem::BeginInputGathering() {
  gathering_ = true;
  settled_ = false;
}

std::vector<Canvas*> UiSystem::LiveCanvases() {
  // A canvas joins the live ones only by becoming live; between searches the
  // ones found are asked again whether they still are (a canvas or its object
  // marked for destruction is left out at once, while still live).
  if (canvasesVersion_ != Canvas::LiveVersion()) {
    canvasesVersion_ = Canvas::LiveVersion();
    std::vector<Canvas*> found = world_.FindComponents<Canvas>();
    canvasesInWorldOrder_.clear();
    for (Canvas* c : found)
      if (c->IsActiveAndEnabled()) canvasesInWorldOrder_.emplace_back(*c);
  }
  thread_local std::vector<Canvas*> onObject;
  std::vector<Canvas*> out;
  out.reserve(canvasesInWorldOrder_.size());
  for (const Ref<Canvas>& r : canvasesInWorldOrder_) {
    Canvas* c = r.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    const Object& o = c->GetObject();
    if (o.IsMarkedForDestruction() || !o.ActiveInHierarchy()) continue;
    onObject.clear();
    o.GetAll(onObject);
    if (std::find(onObject.begin(), onObject.end(), c) != onObject.end()) out.push_back(c);
  }
  return out;
}

void UiSystem::Visit(Object& o, const UiRect& parentRect, const glm::mat4& parentToScreen, GroupState group,
                     ClipRect clip, std::vector<Item>& items) {
  if (!o.ActiveInHierarchy() || o.IsMarkedForDestruction()) return;
  const unsigned kinds = KindsOf(o);
  if ((kinds & kCanvas) && HasCanvas(o)) return;
  if (auto* g = kinds & kGroup ? o.Get<CanvasGroup>() : nullptr; g && g->Enabled()) group = group.With(*g);
  UiRect rect = parentRect;
  auto* rt = kinds & kRect ? o.Get<RectTransform>() : nullptr;
  // A rect transform places itself; only other objects go by their transform
  // (worked out only for an object with children to hand it to).
  glm::mat4 toScreen(1.0f);
  if (!rt && o.ChildCount() > 0) toScreen = parentToScreen * LocalMatrix(o.GetTransform());
  if (rt) {
    // What a pass reads before it writes it, were it changed, would be read
    // anew by the next pass: a fitted size (read by the parent's group and
    // fitter), a child placed by a group, and the parent rectangle a fitter
    // read before the refresh.
    bool fitted = false;
    if (auto* fitter = kinds & kFitter ? o.Get<ContentSizeFitter>() : nullptr; fitter && fitter->Enabled()) {
      fitted = true;
      if (fitter->Fit(*rt)) moved_ = true;
    }
    if (rt->Refresh(parentRect, parentToScreen) && fitted) moved_ = true;
    if (auto* lg = kinds & kLayoutGroup ? o.Get<LayoutGroup>() : nullptr; lg && lg->Enabled() && lg->Arrange(*rt))
      moved_ = true;
    rect = rt->Rect();
    toScreen = rt->LocalToScreenMatrix();
    if (auto* mask = kinds & kMask ? o.Get<RectMask>() : nullptr; mask && mask->Enabled())
      clip = Intersect(clip, ScreenBounds(*rt));
    graphics_.clear();  // done with before the children are visited
    if (kinds & kGraphic) o.GetAll(graphics_);
    for (Graphic* gr : graphics_)
      if (gr->IsActiveAndEnabled()) items.push_back({gr, group.alpha, group.blocksRaycasts, clip});
  }
  for (std::size_t i = 0; i < o.ChildCount(); ++i) Visit(o.Child(i), rect, toScreen, group, clip, items);
}

Graphic* UiSystem::Raycast(glm::vec2 p) {
  for (auto canvas = canvases_.rbegin(); canvas != canvases_.rend(); ++canvas)
    for (auto it = canvas->rbegin(); it != canvas->rend(); ++it) {
      Graphic* g = it->graphic.Get();
      if (!g || !g->raycastTarget || !it->blocks || !Inside(it->clip, p)) continue;
      auto* rt = g->GetObject().Get<RectTransform>();
      if (rt && rt->ContainsScreenPoint(p)) return g;
    }
  return nullptr;
}

bool UiSystem::IsPointerOverUi(glm::vec2 screenPoint) {
  LayoutUnlessSettled(screenSize_);
  return Raycast(screenPoint) != nullptr;
}

UiBehaviour* UiSystem::HandlerFor(Graphic* hit, bool (UiBehaviour::*wants)() const) const {
  if (!hit) return nullptr;
  for (Object* o = &hit->GetObject(); o; o = o->Parent()) {
    std::vector<UiBehaviour*> found;
    o->GetAll(found);
    for (UiBehaviour* b : found)
      if (b->IsActiveAndEnabled() && (b->*wants)()) return b;
    if (HasCanvas(*o)) break;
  }
  return nullptr;
}

void UiSystem::Select(UiBehaviour* b) {
  if (selected_.Get() == b) {
    if (b) b->OnSelect();  // it may have let go by itself (a submitted field)
    return;
  }
  if (UiBehaviour* old = selected_.Get()) old->OnDeselect();
  selected_ = b;
  if (b) b->OnSelect();
}

void UiSystem::ProcessInput(Input& input) {
  input.SetOverUiTest(*this, [this](glm::vec2 p) { return IsPointerOverUi(p); });
  LayoutUnlessSettled(glm::vec2(input.ScreenSize()));
  // From here on handlers run, and with them anything.
  gathering_ = settled_ = false;
  for (const Finger& f : input.FingersDown()) PointerDown(f.id, f.startPosition);
  for (const Finger& f : input.Fingers())
    if (f.delta != glm::vec2(0.0f)) PointerMove(f.id, f.position, f.delta);
  for (const Finger& f : input.FingersUp()) {
    if (f.delta != glm::vec2(0.0f)) PointerMove(f.id, f.position, f.delta);
    PointerUp(f.id, f.position, f.canceled);
  }
  UiBehaviour* target = selected_.Get();
  for (const InputEvent& e : input.TextEvents())
    if (target && target->IsActiveAndEnabled() && target->HandlesText()) target->OnTextInput(e);
}

void UiSystem::PointerDown(std::int64_t id, glm::vec2 p) {
  Graphic* hit = Raycast(p);
  Pointer ptr;
  ptr.press = HandlerFor(hit, &UiBehaviour::HandlesPress);
  ptr.drag = HandlerFor(hit, &UiBehaviour::HandlesDrag);
  ptr.pressPosition = p;
  UiBehaviour* typed = HandlerFor(hit, &UiBehaviour::HandlesText);
  Select(typed);
  pointers_[id] = ptr;
  if (ptr.press) ptr.press->OnPointerDown({id, p, glm::vec2(0.0f), p});
}

void UiSystem::PointerMove(std::int64_t id, glm::vec2 p, glm::vec2 delta) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  Pointer& ptr = it->second;
  PointerEvent e{id, p, delta, ptr.pressPosition};
  if (!ptr.dragging && ptr.drag && glm::distance(p, ptr.pressPosition) >= kDragThreshold) {
    ptr.dragging = true;
    if (ptr.press.Get() != ptr.drag.Get()) {
      // The drag belongs to something else (a scroll view): the press is over.
      if (UiBehaviour* press = ptr.press.Get()) press->OnPointerUp(e);
      ptr.press.Reset();
      ptr.eligibleForClick = false;
    }
    if (UiBehaviour* drag = ptr.drag.Get()) drag->OnBeginDrag(e);
  }
  if (UiBehaviour* drag = ptr.drag.Get(); drag && ptr.dragging) drag->OnDrag(e);
}

void UiSystem::PointerUp(std::int64_t id, glm::vec2 p, bool canceled) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  Pointer ptr = it->second;
  pointers_.erase(it);
  PointerEvent e{id, p, glm::vec2(0.0f), ptr.pressPosition};
  if (UiBehaviour* press = ptr.press.Get()) {
    press->OnPointerUp(e);
    Layout(screenSize_);  // a release handler may have moved things
    bool over = HandlerFor(Raycast(p), &UiBehaviour::HandlesPress) == press;
    if (over && ptr.eligibleForClick && !canceled) press->OnPointerClick(e);
  }
  if (UiBehaviour* drag = ptr.drag.Get(); drag && ptr.dragging) drag->OnEndDrag(e);
}

void UiSystem::BuildDrawList(DrawList2D& out, glm::vec2 screenSize) {
  gathering_ = settled_ = false;
  Layout(screenSize);
  for (const auto& canvas : canvases_)
    for (const Item& item : canvas) {
      const Graphic* g = item.graphic.Get();
      if (!g) continue;
      glm::vec4 color = g->color * g->stateTint;
      color.w *= item.alpha;
      if (color.w <= 0) continue;
      UiDrawContext ctx{out, *g->GetObject().Get<RectTransform>(), color, item.clip};
      g->Emit(ctx);
    }
}

// --- immediate mode ------------------------------------------------------------

namespace {
DrawList2D* gGuiList = nullptr;
float gGuiHeight = 0;
}  // namespace

void UiSystem::BuildGuiList(DrawList2D& out, glm::vec2 screenSize) {
  Gui::Begin(out, screenSize);
  world_.RunGuiPass();
  Gui::End();
}

void Gui::Begin(DrawList2D& list, glm::vec2 screenSize) {
  gGuiList = &list;
  gGuiHeight = screenSize.y;
}

void Gui::End() { gGuiList = nullptr; }

bool Gui::InPass() { return gGuiList != nullptr; }

void Gui::DrawTexture(glm::vec4 rect, TextureId texture, glm::vec4 color) {
  if (!gGuiList) return;
  glm::vec2 a(rect.x, gGuiHeight - rect.y - rect.w), b(rect.x + rect.z, gGuiHeight - rect.y);
  gGuiList->AddQuad(texture, a, b, glm::vec2(0.0f), glm::vec2(1.0f), color);
}

void Gui::Label(glm::vec4 rect, std::string_view text, float size, glm::vec4 color, TextAnchor alignment) {
  TextShaper* shaper = TextShaper::Current();
  if (!gGuiList || !shaper) return;
  TextLayoutRequest req;
  req.text = text;
  req.size = size;
  req.alignment = alignment;
  req.box = {rect.z, rect.w};
  glm::vec2 origin(rect.x, gGuiHeight - rect.y - rect.w);
  for (const TextGlyph& g : shaper->Layout(req).glyphs)
    gGuiList->AddQuad(g.texture, origin + g.min, origin + g.max, g.uvMin, g.uvMax, color);
}

}  // namespace eng
