/*
 * Moves particles on the CPU and draws them as one mesh of quads facing the camera. Tick passes
 * the frame time to Simulate, which ages, moves and drops particles before it emits new ones;
 * Collect then builds the mesh for the camera at hand. Particles are held in local or world space
 * as the setting says, and BuildMesh brings local ones into the world.
 */
#include "engine/render/particle_system.h"

#include "engine/core/clock.h"
#include "engine/render/camera.h"

#include <glm/gtc/constants.hpp>

namespace eng {

void ParticleSystem::OnCreate() {
  if (material) return;
  material = std::make_shared<Material>();
  material->blend = BlendMode::Alpha;
  material->depthWrite = false;
}

void ParticleSystem::Tick() { Simulate(Clock::Get().DeltaTime()); }

float ParticleSystem::Random(FloatRange r) {
  return r.min + (r.max - r.min) * std::uniform_real_distribution<float>(0.0f, 1.0f)(random_);
}

void ParticleSystem::EmitOne() {
  if (particles_.size() >= maxParticles) return;
  const glm::vec3 unit(Random({-1, 1}), Random({-1, 1}), Random({-1, 1}));
  // A vector near zero has no usable direction, so +z stands in for it.
  const glm::vec3 outward = glm::length(unit) > 1e-4f ? glm::normalize(unit) : glm::vec3(0, 0, 1);
  const float reach = radius * Random({0, 1});
  glm::vec3 position{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  if (shape == EmitterShape::Sphere) {
    position = outward * reach;
    direction = outward;
  } else {
    const float angle = Random({0, glm::two_pi<float>()});
    // The square root spreads starts evenly over the disc: half of them land beyond 0.71 of the
    // radius.
    position = glm::vec3(std::cos(angle), std::sin(angle), 0.0f) * std::sqrt(Random({0, 1})) * radius;
  }
  Particle p{position, direction * Random(startSpeed), 0.0f, Random(lifetime)};
  if (space == SimulationSpace::World) {
    p.position = GetTransform().TransformPoint(p.position);
    p.velocity = GetTransform().TransformDirection(p.velocity);
  }
  particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0.0f) return;
  // Gravity is given in world space, so local particles need it turned into their own.
  const glm::vec3 pull = space == SimulationSpace::World ? gravity : GetTransform().InverseTransformDirection(gravity);
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity += pull * seconds;
    p.position += p.velocity * seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting) return;
  emitDebt_ += rate * seconds;
  // The fraction is carried over so that slow rates still emit: at rate 10 and steps of 0.25 s,
  // the first step owes 2.5 and emits 2, the next owes 3 and emits 3.
  const int due = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(due);
  Emit(due);
}

void ParticleSystem::BuildMesh(const Camera& camera) {
  static constexpr glm::vec2 kCorners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  const glm::vec3 right = camera.GetTransform().Right() * (startSize * 0.5f);
  const glm::vec3 up = camera.GetTransform().Up() * (startSize * 0.5f);
  MeshData d;
  for (const Particle& p : particles_) {
    const glm::vec3 center = space == SimulationSpace::World ? p.position : GetTransform().TransformPoint(p.position);
    const auto base = static_cast<std::uint32_t>(d.positions.size());
    for (glm::vec2 c : kCorners) {
      d.positions.push_back(center + right * c.x + up * c.y);
      d.uvs.push_back(c * 0.5f + 0.5f);
      d.colors.push_back(startColor);
    }
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) d.indices.push_back(base + k);
  }
  if (!mesh_) mesh_ = std::make_unique<Mesh>();
  mesh_->SetData(std::move(d));
}

void ParticleSystem::Collect(const Camera& camera, std::vector<DrawItem>& out) {
  if (particles_.empty() || !material) return;
  // Built before the visibility test, which needs the new bounds. Each camera's call overwrites
  // the same mesh, so its item must be drawn before the next camera collects.
  BuildMesh(camera);
  if (!camera.IsVisible(mesh_->BoundsMin(), mesh_->BoundsMax())) return;
  out.push_back({mesh_.get(), material.get(), glm::mat4(1.0f), (mesh_->BoundsMin() + mesh_->BoundsMax()) * 0.5f});
}

}  // namespace eng
