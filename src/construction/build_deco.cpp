/*
 * Switches the decoration container on and off, after lowering its own object two units along its
 * up axis at creation.
 */
#include "construction/build_deco.h"

#include "engine/core/transform.h"

namespace plovik {

eng::Ref<BuildDeco> BuildDeco::bd;

void BuildDeco::OnCreate() {
  bd = this;
  eng::Transform& tf = GetTransform();
  tf.SetPosition(tf.Position() - 2.0f * tf.Up());
}

void BuildDeco::ShowDeco() {
  if (container) container->SetActive(true);
}

void BuildDeco::HideDeco() {
  if (container) container->SetActive(false);
}

}  // namespace plovik
