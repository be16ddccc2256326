#include "scenes/logo_scene.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/platform/assets.h"
#include "engine/render/camera.h"
#include "menus/logo_cam.h"
#include "menus/logo_color_rotation.h"
#include "menus/logo_flash_movement.h"
#include "scenes/app_scene.h"
#include "scenes/menu_art.h"
#include "scenes/sound_bank.h"
#include "scenes/theme.h"

namespace scenes {
namespace {

/// Half the visible height in world units.
constexpr float kViewHalfHeight = 5;
/// Left of the logo, so the sweep crosses it before it stops at x = 6.
constexpr float kFlashStartX = -9;

}  // namespace

void BuildLogoScene(eng::World& world) {
  AddApplicationObject(world);
  AddSoundService(world);
  AddLanguageChooser(world);

  eng::Object& camObj = world.Create("LogoCamera");
  camObj.GetTransform().SetPosition({0, 0, -10});
  auto& cam = camObj.Add<eng::Camera>();
  cam.orthographic = true;
  cam.orthographicSize = kViewHalfHeight;
  cam.clearColor = theme::kPaper;
  auto& sound = camObj.Add<eng::AudioSource>();
  sound.SetClip(eng::AudioClip::Load(eng::AssetPath("sound/choo_choo.ogg").string()));
  camObj.Add<plovik::logoCam>().qimSound = &sound;

  eng::Object& logo = world.Create("Logo");
  menu_art::Quad(logo, "logo/logo", {8, 4});

  // The coloured part: the stamp slides and turns a little beside the name.
  eng::Object& part = world.Create("LogoColour");
  part.GetTransform().SetPosition({2.6f, -1.4f, -0.1f});
  menu_art::Quad(part, "ui/stamp", {1.4f, 1.4f});
  part.Add<plovik::LogoColorRotation>();

  eng::Object& flash = world.Create("LogoFlash");
  flash.GetTransform().SetPosition({kFlashStartX, 0, -0.2f});
  menu_art::Quad(flash, "fx/halo", {2.5f, 5}, glm::vec4(1, 1, 1, 0.6f));
  flash.Add<plovik::LogoFlashMovement>();
}

}  // namespace scenes
