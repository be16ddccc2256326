/*
 * Borrows the play polygon's mesh at creation and turns a blackness value into an opaque grey on
 * its renderer's first material.
 */
#include "menus/night_level_ground.h"

#include "engine/render/mesh_renderer.h"
#include "track/play_polygon.h"

namespace plovik {

eng::Ref<NightLevelGround> NightLevelGround::nlg;

void NightLevelGround::OnCreate() {
  nlg = this;
  auto* own = GetObject().Get<eng::MeshRenderer>();
  if (!own) return;
  // The mesh is fetched only here, so PlayPolygon must already have it.
  if (PlayPolygon::pp)
    if (auto* area = PlayPolygon::pp->GetObject().Get<eng::MeshRenderer>()) own->mesh = area->mesh;
  own->SetEnabled(true);
  if (own->materials.empty()) own->SetMaterial(std::make_shared<eng::Material>());
  m = own->materials.front();
  GetTransform().SetLocalScale(glm::vec3(1.0f));
  SetBlackness(1);
}

void NightLevelGround::SetBlackness(float blackVal) {
  if (!m) return;
  // A blackness of 0.33 gives a grey of 0.67.
  const float grey = 1.0f - blackVal;
  m->color = glm::vec4(grey, grey, grey, 1.0f);
}

}  // namespace plovik
