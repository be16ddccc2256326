/*
 * Creates the build-mode widgets as children of a level's canvas and wires their buttons to
 * components added alongside them. The two entry points fill separate parts of the same canvas,
 * and what joins them is looked up late: the play button made by the first finds the save reminder
 * through a static pointer when pressed. Panels that open on demand are created at once but start
 * with an invisible group that lets touches through, so nothing has to be built when they appear.
 * Components get their references by plain assignment just after they are added, which is why
 * groups, fields and images are created before the lines that hand them over.
 */
#include "scenes/build_interface.h"

#include "construction/build_deco.h"
#include "construction/build_error_panel.h"
#include "construction/build_manager.h"
#include "construction/build_menu.h"
#include "construction/build_play_anim.h"
#include "construction/build_start_dialog.h"
#include "construction/layout_manager.h"
#include "construction/save_input.h"
#include "construction/save_reminder.h"
#include "construction/ui_build_play_switch.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "menus/ui_vis_mgr.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"
#include "toolkit/cg_menu.h"
#include "toolkit/int_text.h"
#include "track/signal_button.h"

#include <memory>

namespace scenes {
namespace {

namespace w = widgets;

// The listener keeps an eng::Ref, not the reference it was given, and tests it at each press, so a
// press with an empty Ref does nothing. The callable is copied into the listener and outlives the
// function that builds the interface, so it must not capture locals by reference.
template <class T, class F>
void OnClick(eng::Button& b, T& target, F f) {
  b.onClick.AddListener([t = eng::Ref<T>(&target), f] {
    if (t) f(*t);
  });
}

// Calls the build tool as it is when pressed (it is made with the level).
template <class F>
void OnClickTool(eng::Button& b, F f) {
  // The static pointer is read inside the listener, not captured. Capturing it would fix the value
  // it had while the interface was being built; read here, a press while it is null does nothing.
  b.onClick.AddListener([f] {
    if (plovik::BuildManager::bm) f(*plovik::BuildManager::bm);
  });
}

/// An entry of the layout list. A name that wraps keeps its two lines clear
/// of the entry's drawn edges.
eng::Button& ListEntry(eng::Object& parent, const std::string& name, std::string_view caption, glm::vec2 anchor,
                       glm::vec2 offset = {}) {
  // A caption 64 high in an entry 96 high leaves 32 units of height free of text. The entry size
  // is repeated in the layout manager's entry template further down, so change both together.
  constexpr glm::vec2 kEntrySize{420, 96};
  constexpr float kCaptionHeight = 64;
  eng::Button& b = w::TextButton(parent, name, caption, anchor, kEntrySize, offset);
  // From here to the end of the if, caption means the child object and hides the parameter of the
  // same name. If the child or its RectTransform is not found, the entry is still returned, with
  // the caption height it was made with.
  if (auto* caption = b.GetObject().Find("Caption"))
    if (auto* rt = caption->Get<eng::RectTransform>()) rt->sizeDelta.y = kCaptionHeight;
  return b;
}

// An invisible group can still catch touches, and these panels lie in the middle of the screen, so
// blocking raycasts is switched off as well. Whatever shows the panel has to turn both back on.
// The object itself stays active.
eng::Object& HiddenGroup(eng::Object& o) {
  w::Group(o, 0, false).blocksRaycasts = false;
  return o;
}

}  // namespace

void AddBuildInterface(eng::World& world, eng::Canvas& canvas) {
  eng::Object& root = canvas.GetObject();

  // The toolbar down the left edge: layouts, signals, automatic signals,
  // finger offset, clear all.
  eng::Image& bar = w::Card(root, "BuildMenu", {0, 0.5f}, {112, 470}, {70, 0});
  eng::Object& barObj = bar.GetObject();
  w::Group(barObj, 1, true);
  auto& menu = barObj.Add<plovik::BuildMenu>();
  menu.on = w::Art("icons/check");
  menu.off = w::Art("icons/close");
  // The five toolbar buttons sit 90 units apart from -55 to -415. At 72 units each they leave gaps
  // of 18, and 19 units remain above the first and below the last in the 470-high card, so a sixth
  // button needs a taller card.
  eng::Button& layouts = w::IconButton(barObj, "layouts", "settings", {0.5f, 1}, 72, {0, -55});
  OnClick(layouts, menu, [](plovik::BuildMenu& m) { m.ToggleSaveButton(); });
  eng::Button& signalBtn = w::IconButton(barObj, "signals", "ebrake", {0.5f, 1}, 72, {0, -145});
  auto& sb = signalBtn.GetObject().Add<plovik::SignalButton>();
  sb.bg = signalBtn.GetObject().Get<eng::Image>();
  sb.red = std::make_shared<eng::Sprite>(w::Art("world/signal_red"));
  sb.green = std::make_shared<eng::Sprite>(w::Art("world/signal_green"));
  // The button opens with the red picture. This image is also given to the menu as signalIMG, so
  // the two components share one image and a change made by either shows on the same button.
  if (sb.bg) sb.bg->sprite = *sb.red;
  OnClick(signalBtn, sb, [](plovik::SignalButton& s) { s.OnClick(); });
  menu.signalIMG = sb.bg;
  eng::Button& autoSignals = w::IconButton(barObj, "autoSignals", "redirect", {0.5f, 1}, 72, {0, -235});
  OnClickTool(autoSignals, [](plovik::BuildManager& bm) { bm.AutoBuildSignals(); });
  menu.autoSignalIMG = &w::Picture(autoSignals.GetObject(), "flash", "fx/halo", {0.5f, 0.5f}, {72, 72});
  // The halo covers the whole 72-unit button, so it must not take touches itself, or it could
  // catch the taps meant for the button beneath.
  menu.autoSignalIMG->raycastTarget = false;
  eng::Button& offset = w::IconButton(barObj, "offset", "finger", {0.5f, 1}, 72, {0, -325});
  OnClick(offset, menu, [](plovik::BuildMenu& m) { m.ToggleOffsetMode(); });
  eng::Image& offsetMark = w::Picture(offset.GetObject(), "state", "icons/close", {1, 0}, {30, 30});
  offsetMark.raycastTarget = false;
  menu.offsetImage = &offsetMark;
  eng::Button& clear = w::IconButton(barObj, "clear", "restart", {0.5f, 1}, 72, {0, -415});
  OnClick(clear, menu, [](plovik::BuildMenu& m) { m.RemoveAllData(); });

  // The build/play switch: the symbol fills from one to the other.
  eng::Object& sw = w::Node(root, "BuildPlaySwitch", {1, 0}, {120, 120}, {-80, 80});
  w::Group(sw, 1, true);
  sw.Add<plovik::UIBuildPlaySwitch>();
  eng::Button& go = w::IconButton(sw, "buildPlay", "build", {0.5f, 0.5f}, 110);
  // The reminder decides whether to ask for a save first.
  go.onClick.AddListener([] {
    // The reminder component is created by AddLayoutScreens, not here, so it is looked up at the
    // press. While the pointer is null the button does nothing, and play does not start from it.
    if (plovik::SaveReminder::sr) plovik::SaveReminder::sr->GoPlay();
  });
  auto& anim = sw.Add<plovik::BuildPlayAnim>();
  for (int k = 0; k < 2; ++k) {
    eng::Image& img = w::Picture(go.GetObject(), k == 0 ? "build" : "play", k == 0 ? "icons/build" : "icons/play",
                                 {0.5f, 0.5f}, {64, 64});
    img.type = eng::ImageType::Filled;
    img.fillMethod = eng::FillMethod::Radial360;
    // Both symbols lie on the same spot. With k = 0 the build symbol starts at 1, fully drawn, and
    // with k = 1 the play symbol starts at 0, not drawn, so the button opens showing build.
    img.SetFillAmount(k == 0 ? 1 : 0);
    img.raycastTarget = false;
    (k == 0 ? anim.build : anim.play) = &img;
  }
  // The round button's own icon gives way to the two fills.
  for (eng::Image* icon : go.GetObject().GetAllInChildren<eng::Image>(true))
    if (icon != go.GetObject().Get<eng::Image>() && icon != anim.build.Get() && icon != anim.play.Get())
      icon->color.w = 0;

  // Shown when the player starts building: keep the track or start afresh.
  eng::Image& dialog = w::Card(root, "BuildStartDialog", {0.5f, 0.5f}, {560, 300});
  HiddenGroup(dialog.GetObject());
  dialog.GetObject().Add<plovik::CGMenu>();
  auto& bsd = dialog.GetObject().Add<plovik::BuildStartDialog>();
  w::Keyed(w::Label(dialog.GetObject(), "title", "Build mode", 44, {0.5f, 0.8f}, {500, 60}), "buildStart");
  w::Keyed(w::Label(dialog.GetObject(), "text", "Keep the track you laid, or start from a clean sheet?", 28,
                    {0.5f, 0.55f}, {500, 80}),
           "buildStartText");
  eng::Button& keep = w::Keyed(w::TextButton(dialog.GetObject(), "keep", "Keep", {0.3f, 0.2f}, {200, 64}), "keepTrack");
  OnClick(keep, bsd, [](plovik::BuildStartDialog& d) { d.Hide(); });
  eng::Button& wipe =
      w::Keyed(w::TextButton(dialog.GetObject(), "clear", "Clear", {0.7f, 0.2f}, {200, 64}), "clearTrack");
  OnClick(wipe, bsd, [](plovik::BuildStartDialog& d) { d.ClearData(); });

  // The check before play: unconnected track or platforms.
  eng::Image& err = w::Card(root, "BuildErrorPanel", {0.5f, 0.5f}, {600, 320});
  HiddenGroup(err.GetObject());
  auto& bep = err.GetObject().Add<plovik::BuildErrorPanel>();
  // The panel receives each message's own object, so it can show one without the other. On a card
  // 320 high, anchors 0.72 and 0.55 put the lines about 54 units apart, more than their height of
  // 50, so both also fit at once.
  bep.railContainer =
      &w::Keyed(w::Label(err.GetObject(), "rail", "Some track is not connected.", 30, {0.5f, 0.72f}, {540, 50}),
                "looseRail")
           .GetObject();
  bep.platformContainer =
      &w::Keyed(w::Label(err.GetObject(), "platform", "A platform is not connected.", 30, {0.5f, 0.55f}, {540, 50}),
                "loosePlatform")
           .GetObject();
  eng::Button& proceed = w::TextButton(err.GetObject(), "proceed", "Play anyway", {0.3f, 0.2f}, {240, 64});
  w::Keyed(proceed, "playAnyway");
  OnClick(proceed, bep, [](plovik::BuildErrorPanel& p) { p.ProceedAnyway(); });
  eng::Button& back = w::TextButton(err.GetObject(), "back", "Keep building", {0.7f, 0.2f}, {240, 64});
  w::Keyed(back, "keepBuilding");
  OnClick(back, bep, [](plovik::BuildErrorPanel& p) { p.ReturnToBuild(); });

  // A strip of masking tape along the top while building.
  eng::Object& deco = w::Node(root, "BuildDeco", {0.5f, 1}, {10, 10});
  auto& bd = deco.Add<plovik::BuildDeco>();
  // The tape and its label go in a child because the child is switched off below. The component
  // sits on the outer object, which stays active while the strip is hidden.
  eng::Object& container = w::Node(deco, "container", {0.5f, 0.5f}, {10, 10});
  w::Picture(container, "tape", "ui/tape", {0.5f, 0.5f}, {240, 56}, {0, -30}).raycastTarget = false;
  eng::Text& label = w::Label(container, "label", "", 30, {0.5f, 0.5f}, {240, 56}, {0, -30});
  label.raycastTarget = false;
  label.GetObject().Add<plovik::IntText>().key = "buildMode";
  bd.container = &container;
  container.SetActive(false);  // levels open in idle mode
  (void)world;
}

// The overwrite question and the loading note are children of the menu card, while the save
// reminder hangs directly from the canvas. That keeps the reminder clear of the menu's group, so
// it can be shown while the menu is hidden.
void AddLayoutScreens(eng::World& world, eng::Canvas& canvas) {
  eng::Object& root = canvas.GetObject();

  // The layout menu: the list on the left, the name field and the actions on the right.
  eng::Image& card = w::Card(root, "LoadSave", {0.5f, 0.5f}, {900, 620});
  eng::Object& menuObj = card.GetObject();
  w::Group(menuObj, 0, false).blocksRaycasts = false;
  auto& lm = menuObj.Add<plovik::LayoutManager>();
  // This finds the group added two lines above, so that call has to stay before it.
  lm.cg = menuObj.Get<eng::CanvasGroup>();
  lm.selected = std::make_shared<eng::Sprite>(w::Art("ui/sticky_note"));
  lm.unselected = std::make_shared<eng::Sprite>(w::Art("ui/card", glm::vec4(24)));
  // The entries scroll inside the list once there are more than it shows. The
  // list clips them; its scrolling view starts a little lower, so that the
  // first entry, which stands out above the content's top, is not cut.
  eng::Object& list = w::Node(menuObj, "list", {0.3f, 0.5f}, {460, 560});
  list.Add<eng::RectMask>();
  eng::Object& view = w::Node(list, "view", {0.5f, 1}, {460, 540}, {0, -20});
  // With the pivot on the top edge, the offset of -20 is where the view's top lies. Its 540 units
  // then end at 560, exactly the bottom of the list.
  view.Get<eng::RectTransform>()->pivot = {0.5f, 1};
  eng::Object& content = w::Node(view, "content", {0.5f, 1}, {460, 540});
  // A pivot at the top makes the content grow downwards when its height is raised, so entries
  // anchored to its top keep their places.
  content.Get<eng::RectTransform>()->pivot = {0.5f, 1};
  view.Add<eng::ScrollRect>().content = content.Get<eng::RectTransform>();
  lm.contentParentTransform = content.Get<eng::RectTransform>();
  // The same pitch as the saved entries below them, which the layout manager places.
  using Lm = plovik::LayoutManager;
  // Both fixed entries are placed by the manager's own constants: this one at the first depth, the
  // official one a pitch lower. The next free place is therefore two pitches below this one.
  eng::Button& fresh = ListEntry(content, "new", "New layout", {0.5f, 1}, {0, -Lm::kFirstEntryDepth});
  w::Keyed(fresh, "newLayout");
  lm.newButton = &fresh.GetObject();
  eng::Button& official =
      ListEntry(content, "official", "Official layout", {0.5f, 1}, {0, -Lm::kFirstEntryDepth - Lm::kEntryPitch});
  w::Keyed(official, "offLO");
  lm.officialButton = &official.GetObject();
  // A template: the function runs for each entry made from it, later than this code, so it
  // captures nothing. The button is a child named "entry" and not on the entry's root, so code
  // that needs it has to look among the children.
  lm.baseButton = {"LayoutEntry", [](eng::Object& o) {
                     o.Add<eng::RectTransform>().sizeDelta = {420, 96};
                     ListEntry(o, "entry", "", {0.5f, 0.5f});
                   }};

  eng::Object& side = w::Node(menuObj, "side", {0.78f, 0.5f}, {360, 560});
  eng::Image& fieldBG = w::Card(side, "nameField", {0.5f, 1}, {340, 80}, {0, -60});
  lm.inputBG = &fieldBG;
  auto& field = fieldBG.GetObject().Add<eng::InputField>();
  field.textComponent = &w::Label(fieldBG.GetObject(), "text", "", 30, {0.5f, 0.5f}, {300, 60});
  field.placeholder =
      &w::Keyed(w::Label(fieldBG.GetObject(), "hint", "Name", 30, {0.5f, 0.5f}, {300, 60}), "layoutName");
  field.characterLimit = 24;
  auto& input = fieldBG.GetObject().Add<plovik::SaveInput>();
  input.input = &field;
  // Focusing the name field selects element 0, whatever was selected before. Typed text goes to
  // the SaveInput by the second listener, not straight to the manager.
  field.onSelect.AddListener([l = eng::Ref<plovik::LayoutManager>(&lm)] {
    if (l) l->SelectElement(0);
  });
  field.onValueChanged.AddListener([i = eng::Ref<plovik::SaveInput>(&input)](const std::string& s) {
    if (i) i->NewInput(s);
  });
  // The return type is spelled out because a lambda would otherwise deduce a plain Button and lose
  // the reference. Capturing by reference is fine here since the helper is used within this
  // function and never stored in a listener.
  auto action = [&](const char* name, const char* caption, const char* key, float y) -> eng::Button& {
    return w::Keyed(w::TextButton(side, name, caption, {0.5f, 1}, {300, 72}, {0, y}), key);
  };
  eng::Button& load = action("load", "Load", "load", -170);
  eng::Button& save = action("save", "Save", "save", -260);
  eng::Button& remove = action("remove", "Erase", "erase", -350);
  eng::Button& exit = action("exit", "Close", "close", -440);
  lm.load = &load;
  lm.save = &save;
  lm.remove = &remove;
  lm.exit = &exit;
  OnClick(load, lm, [](plovik::LayoutManager& m) { m.Load(); });
  // This asks through RequestSave, while the Replace button of the question below calls Save
  // directly. Wiring Save here would bypass the question.
  OnClick(save, lm, [](plovik::LayoutManager& m) { m.RequestSave(); });
  OnClick(remove, lm, [](plovik::LayoutManager& m) { m.Erase(); });
  OnClick(exit, lm, [](plovik::LayoutManager& m) { m.HideMenu(); });

  // Asked before a saved layout is replaced, over a shade that keeps the
  // menu behind it quiet.
  eng::Object& ow = w::Fill(menuObj, "overwrite");
  w::Group(ow, 0, false).blocksRaycasts = false;
  lm.overwrite = ow.Get<eng::CanvasGroup>();
  auto& shade = w::Fill(ow, "Shade").Add<eng::Image>();
  shade.color = glm::vec4(theme::kPaper.x, theme::kPaper.y, theme::kPaper.z, 0.6f);
  eng::Object& question = w::Card(ow, "question", {0.5f, 0.5f}, {520, 260}).GetObject();
  w::Keyed(w::Label(question, "text", "Replace the saved layout?", 32, {0.5f, 0.7f}, {480, 60}), "replaceAsk");
  eng::Button& yes = w::Keyed(w::TextButton(question, "yes", "Replace", {0.3f, 0.25f}, {200, 64}), "replace");
  OnClick(yes, lm, [](plovik::LayoutManager& m) { m.Save(); });
  eng::Button& no = w::Keyed(w::TextButton(question, "no", "Cancel", {0.7f, 0.25f}, {200, 64}), "cancel");
  OnClick(no, lm, [](plovik::LayoutManager& m) { m.CancelOverwrite(); });

  // The loading note: over the whole screen, but never in the way of a touch.
  eng::Object& loading = w::Node(menuObj, "nowLoading", {0.5f, 0.5f}, {520, 90});
  auto& note = w::Group(loading, 0, false);
  note.blocksRaycasts = false;
  // The note is a child of the menu, whose group starts invisible. Without this flag it would fade
  // with the menu and could not be seen while the menu is closed.
  note.ignoreParentGroups = true;
  lm.nowLoading = &note;
  // Stretched to the note's size like the selected entries, not kept square.
  w::Picture(loading, "note", "ui/sticky_note", {0.5f, 0.5f}, {520, 90}).preserveAspect = false;
  lm.loadText = &w::Label(loading, "text", "", 34, {0.5f, 0.5f}, {480, 70});
  lm.loadText->raycastTarget = false;

  // The reminder before play: save first, play anyway, or stay.
  eng::Image& rem = w::Card(root, "SaveReminder", {0.5f, 0.5f}, {600, 300});
  w::Group(rem.GetObject(), 0, false).blocksRaycasts = false;
  auto& sr = rem.GetObject().Add<plovik::SaveReminder>();
  sr.cg = rem.GetObject().Get<eng::CanvasGroup>();
  eng::Object& box = w::Fill(rem.GetObject(), "container");
  sr.container = &box;
  w::Keyed(w::Label(box, "text", "Save this layout before you play?", 32, {0.5f, 0.72f}, {540, 60}), "saveAsk");
  // Anchors 0.2, 0.5 and 0.8 on a card 600 wide put the centres at 120, 300 and 480, so the
  // 160-wide buttons have gaps of 20 and margins of 40.
  eng::Button& rs = w::Keyed(w::TextButton(box, "save", "Save", {0.2f, 0.25f}, {160, 64}), "save");
  OnClick(rs, sr, [](plovik::SaveReminder& r) { r.Save(); });
  eng::Button& rp = w::Keyed(w::TextButton(box, "play", "Play", {0.5f, 0.25f}, {160, 64}), "play");
  OnClick(rp, sr, [](plovik::SaveReminder& r) { r.Play(); });
  eng::Button& rc = w::Keyed(w::TextButton(box, "cancel", "Cancel", {0.8f, 0.25f}, {160, 64}), "cancel");
  OnClick(rc, sr, [](plovik::SaveReminder& r) { r.Cancel(); });

  // The link is made once, here, and is skipped without notice if no UIVisMgr is found, so that
  // component must be in the world before this function runs.
  if (auto* uiv = world.FindComponent<plovik::UIVisMgr>(true)) uiv->loadSave = &menuObj;
}

}  // namespace scenes
