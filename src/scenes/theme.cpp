/*
 * Registers five font files with the application's shaper, each under the id its theme constant
 * holds, 0 to 4, so text naming those ids has its font only after LoadFonts has run.
 */
#include "scenes/theme.h"

#include "engine/platform/app.h"
#include "engine/platform/assets.h"
#include "engine/ui/font_shaper.h"

namespace scenes::theme {

void LoadFonts(eng::App& app) {
  eng::FontShaper& fonts = app.Fonts();
  fonts.AddFont(kHand, eng::AssetPath("fonts/ComicNeue-Regular.otf").string());
  fonts.AddFont(kHandBold, eng::AssetPath("fonts/ComicNeue-Bold.otf").string());
  fonts.AddFont(kTypewriter, eng::AssetPath("fonts/GNUTypewriter.ttf").string());
  fonts.AddFont(kBoard, eng::AssetPath("fonts/BebasNeue-Regular.otf").string());
  fonts.AddFont(kDrafting, eng::AssetPath("fonts/routed-gothic.ttf").string());
}

}  // namespace scenes::theme
