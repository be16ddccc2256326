#pragma once
// The dialog shown when the player starts building: keep or clear the track.

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace plovik {

class CGMenu;

class BuildStartDialog : public eng::Component {
 public:
  static eng::Ref<BuildStartDialog> bsd;
  eng::Ref<CGMenu> cgm;

  void Show();
  void Hide();
  void ClearData();

 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace plovik
