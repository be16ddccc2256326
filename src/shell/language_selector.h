#pragma once
// The language chooser of the logo scene: shown on a first start or when a
// language was added since the last choice; otherwise the stored language is
// applied and the main menu loads.

#include "engine/core/object.h"
#include "engine/storage/culture.h"

namespace eng {
class CanvasGroup;
}

namespace plovik {

class LanguageSelector : public eng::Component {
 public:
  static eng::Ref<LanguageSelector> ls;

  /// The chooser is wanted on screen.
  bool show = false;
  eng::Ref<eng::CanvasGroup> cg;

  void CheckLoadOrLanguage();
  /// A language button, id 1..5.
  void SetLang(int id);
  bool NewLanguageAdded();

  /// Release date of the newest language of the table.
  static eng::DateTime NewestLanguageDate();

 protected:
  void OnCreate() override;
  void Tick() override;
};

}  // namespace plovik
