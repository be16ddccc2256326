#pragma once
// Camera-facing textured particles, simulated on the CPU and drawn as one
// mesh (one draw call) per system.

#include "engine/render/mesh.h"
#include "engine/render/renderable.h"

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace eng {

struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;
};

enum class EmitterShape : std::uint8_t {
  Forward,  ///< start in a disc of the radius across the emitter's +z, move along +z
  Sphere,   ///< start inside a sphere of the radius, move outward
};

enum class SimulationSpace : std::uint8_t { Local, World };

class ParticleSystem : public Renderable {
 public:
  bool emitting = true;
  /// Particles a second while emitting.
  float rate = 10.0f;
  FloatRange lifetime{1.0f, 1.0f};    ///< seconds
  FloatRange startSpeed{1.0f, 1.0f};  ///< world units a second; negative runs backwards
  float startSize = 0.2f;             ///< world units across
  glm::vec4 startColor{1.0f};
  EmitterShape shape = EmitterShape::Forward;
  float radius = 0.0f;
  /// World units a second squared, in world space.
  glm::vec3 gravity{0.0f};
  SimulationSpace space = SimulationSpace::Local;
  std::size_t maxParticles = 1000;
  /// Texture, colour and blend of the billboards; alpha blended white by default.
  std::shared_ptr<Material> material;

  /// Emits count particles at once (a burst), even while not emitting.
  void Emit(int count);
  /// Removes every particle.
  void Clear() { particles_.clear(); }
  std::size_t ParticleCount() const { return particles_.size(); }
  void Seed(std::uint32_t seed) { random_.seed(seed); }
  /// Advances by seconds; Tick calls it with the frame's scaled time.
  void Simulate(float seconds);

  void Collect(const Camera& camera, std::vector<DrawItem>& out) override;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float lifetime;
  };
  float Random(FloatRange r);
  void EmitOne();
  void BuildMesh(const Camera& camera);

  std::vector<Particle> particles_;
  float emitDebt_ = 0.0f;
  std::mt19937 random_{1};
  std::unique_ptr<Mesh> mesh_;
};

}  // namespace eng
