#pragma once
// One pooled effect player: deactivates its object when silent, to be reused.

#include "engine/core/object.h"

#include <glm/glm.hpp>

#include <memory>

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

namespace plovik {

class SoundEmitter : public eng::Component {
 public:
  eng::Ref<eng::AudioSource> aS;
  bool fadeOut = false;
  /// Seconds from full volume to 0.
  float fadeTime = 1;

  void Play(glm::vec3 p, std::shared_ptr<eng::AudioClip> c, bool l, float volumeFactor, bool randomPitch);
  /// False while fading out.
  bool IsPlaying() const;
  bool IsLooped() const;
  std::shared_ptr<eng::AudioClip> CurrentClip() const;
  /// At once.
  void Stop();
  /// Fades over fadeTime seconds of game time.
  void Stop(float fadeTime);

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void FindSource();
};

}  // namespace plovik
