/*
 * The padding is scaled in place at start and the component then destroys itself, since a second
 * pass would multiply values that are already scaled.
 */
#include "toolkit/lg_padding_scaler.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "toolkit/igui.h"

namespace plovik {

void LGPaddingScaler::OnStart() {
  if (!lg) lg = GetObject().Get<eng::LayoutGroup>();
  float scale = IGUI::igui && IGUI::igui->c ? IGUI::igui->c->ScaleFactor() : 1.0f;
  if (lg) {
    eng::Padding& p = lg->padding;
    // The casts drop the fraction: a padding of 5 at scale 1.5 becomes 7.
    ro = {static_cast<int>(scale * p.left), static_cast<int>(scale * p.right), static_cast<int>(scale * p.top),
          static_cast<int>(scale * p.bottom)};
    p = {static_cast<float>(ro.left), static_cast<float>(ro.right), static_cast<float>(ro.top),
         static_cast<float>(ro.bottom)};
  }
  eng::Destroy(*this);
}

}  // namespace plovik
