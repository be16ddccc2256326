/*
 * Assembles the advertising objects in three separate places. AddAdObjects puts the manager, with
 * one child object for each source, under the application object. AddPrePlayWindow makes a level's
 * waiting window, driven by IGInterstitial. AddMoreGamesPanel builds a list that starts empty and
 * gives MoreGamesWeb a builder for its entries, along with the container, the default icon, the
 * waiting text and the marker it works with. Both panels start hidden, with input off.
 */
#include "scenes/ads_scene.h"

#include "ads/ad_drawer.h"
#include "ads/ad_manager.h"
#include "ads/ap_android_i.h"
#include "ads/ap_android_ir.h"
#include "ads/ap_engine_i.h"
#include "ads/ap_engine_ir.h"
#include "ads/ap_in_house_b.h"
#include "ads/ap_in_house_i.h"
#include "ads/download_manager.h"
#include "ads/ig_interstitial.h"
#include "ads/more_game_element.h"
#include "ads/more_games_panel.h"
#include "ads/more_games_web.h"
#include "engine/core/world.h"
#include "engine/platform/assets.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"
#include "shell/major_tom.h"
#include "toolkit/cg_menu.h"
#include "toolkit/int_text.h"

#include <string>

namespace scenes {
namespace {

namespace w = widgets;

/// Above the level's interface and its pause screen.
constexpr int kPrePlaySortOrder = 60;
constexpr glm::vec2 kPanel{860, 640};
constexpr glm::vec2 kEntry{780, 140};

// Takes an art name without folder or extension: "icons/close" becomes art/icons/close.png among
// the assets.
eng::TextureId Texture(const std::string& art) {
  return eng::LoadTexture(eng::AssetPath("art/" + art + ".png").string());
}

eng::Object& Child(eng::Object& parent, const std::string& name) {
  return parent.GetWorld().Create(name, &parent.GetTransform());
}

/// One entry of the list: icon, name, description, open button, new mark.
void BuildEntry(eng::Object& root) {
  // The rect comes first because the anchors of all the parts below refer to it. Its width equals
  // that of the list in AddMoreGamesPanel, so an entry fills the list from side to side.
  root.Add<eng::RectTransform>().sizeDelta = kEntry;
  auto& element = root.Add<plovik::MoreGameElement>();
  w::Card(root, "Card", {0.5f, 0.5f}, kEntry).raycastTarget = false;
  eng::Object& iconObj = w::Node(root, "Icon", {0, 0.5f}, {110, 110}, {70, 0});
  element.icon = &iconObj.Add<eng::RawImage>();
  eng::Text& name = w::Label(root, "Name", "", 30, {0, 1}, {440, 44}, {360, -30}, eng::TextAnchor::MiddleLeft);
  name.font = theme::kHandBold;
  element.headline = &name;
  element.description =
      &w::Label(root, "Description", "", 22, {0, 0}, {440, 70}, {360, 44}, eng::TextAnchor::UpperLeft);
  eng::Ref<plovik::MoreGameElement> ref = &element;
  eng::Button& open = w::TextButton(root, "Open", "", {1, 0.5f}, {150, 72}, {-95, 0});
  // The button is made with an empty caption, and the key supplies the text. If no child called
  // Caption is found, the button stays blank.
  if (eng::Object* caption = open.GetObject().Find("Caption")) caption->Add<plovik::IntText>().key = "play";
  open.onClick.AddListener([ref] {
    if (ref) ref->OpenLink();
  });
  eng::Image& highlight = w::Picture(root, "Highlight", "fx/halo", {0, 0.5f}, {150, 150}, {70, 0});
  highlight.raycastTarget = false;
  // The highlight and the new mark both start inactive. The element keeps pointers to them so that
  // it can switch them on for a new game.
  highlight.GetObject().SetActive(false);
  element.highlight = &highlight;
  eng::Text& mark = w::Keyed(w::Label(root, "New", "", 26, {0, 1}, {90, 36}, {60, -16}), "newGame");
  // Lets the text shrink from 26 to as little as 14, since a translation may be too long for the
  // 90 wide box.
  mark.bestFit = true;
  mark.maxSize = 26;
  mark.minSize = 14;
  mark.color = theme::kSignalRed;
  mark.font = theme::kHandBold;
  mark.GetObject().SetActive(false);
  element._new = &mark;
}

}  // namespace

void AddAdObjects(eng::Object& app) {
  eng::Object& ads = Child(app, "Ads");
  ads.Add<plovik::AdManager>();
  // The network sources are known by these names.
  Child(ads, "android_interstitial").Add<plovik::AP_Android_I>();
  Child(ads, "android_rewarded").Add<plovik::AP_Android_IR>();
  Child(ads, "engine_interstitial").Add<plovik::AP_Engine_I>();
  Child(ads, "engine_rewarded").Add<plovik::AP_Engine_IR>();
  eng::Object& inHouse = Child(ads, "InHouseInterstitial");
  // Both in-house objects get their AdDrawer before the source, so it is already there when the
  // source is added.
  inHouse.Add<plovik::AdDrawer>();
  auto& ih = inHouse.Add<plovik::AP_InHouse_I>();
  ih.exit = Texture("icons/close");
  ih.exitButton = Texture("ui/button_round");
  eng::Object& banner = Child(ads, "InHouseBanner");
  banner.Add<plovik::AdDrawer>();
  banner.Add<plovik::AP_InHouse_B>();
  Child(ads, "Downloader").Add<plovik::DownloadManager>();
}

void AddPrePlayWindow(eng::World& world) {
  eng::Canvas& canvas = w::Canvas(world, "PrePlay", kPrePlaySortOrder);
  eng::Object& root = w::Fill(canvas.GetObject(), "PrePlayWindow");
  // Authored hidden and not interactable: it blocks taps only while open.
  w::Group(root, 0, false);
  auto& shade = w::Fill(root, "Shade").Add<eng::Image>();
  // The paper colour at three quarters opacity leaves the level faintly visible behind the window.
  shade.color = glm::vec4(theme::kPaper.x, theme::kPaper.y, theme::kPaper.z, 0.75f);
  w::Card(root, "Card", {0.5f, 0.5f}, {420, 150}).raycastTarget = false;
  w::Label(root, "Text", "", 44, {0.5f, 0.5f}, {380, 100}).GetObject().Add<plovik::IntText>().key = "loading";
  // Added last, when the group on the same object and the window's contents exist. ReturnPanel
  // also goes through this component when the player returns to building.
  root.Add<plovik::IGInterstitial>();
}

void AddMoreGamesPanel(eng::Object& canvas) {
  eng::Object& panel = w::Node(canvas, "MoreGames", {0.5f, 0.5f}, kPanel);
  // The group goes on before CGMenu and MoreGamesPanel, which share this object with it.
  w::Group(panel, 0, false);
  panel.Add<plovik::CGMenu>();
  panel.Add<plovik::MoreGamesPanel>();
  w::Card(panel, "Card", {0.5f, 0.5f}, kPanel);
  eng::Text& title = w::Label(panel, "Title", "", 40, {0.5f, 1}, {700, 60}, {0, -50});
  title.font = theme::kHandBold;
  title.GetObject().Add<plovik::IntText>().key = "games";
  eng::Object& list = w::Node(panel, "List", {0.5f, 1}, {kEntry.x, 0}, {0, -100});
  auto* rt = list.Get<eng::RectTransform>();
  // The list starts with a height of 0. With the pivot at its top edge, added height extends it
  // downwards from below the title instead of in both directions.
  rt->pivot = {0.5f, 1};
  auto& layout = list.Add<eng::VerticalLayoutGroup>();
  // Taken from MoreGamesWeb, so the layout and that class work with one value; a literal here
  // could drift apart from it.
  layout.spacing = plovik::MoreGamesWeb::kSpacing;
  auto& web = panel.Add<plovik::MoreGamesWeb>();
  // Pairs a name with a function and builds nothing yet; BuildEntry runs later, once for each
  // entry that is made.
  web.gameUiElement = {"MoreGameEntry", BuildEntry};
  web.parentGameContainer = rt;
  web.defaultIcon = Texture("logo/logo");
  // Cleared as soon as the list is made.
  web.loading = &w::Label(panel, "Waiting", plovik::MajorTom::mt ? plovik::MajorTom::mt->GetText("loading") : "", 30,
                          {0.5f, 0.5f}, {600, 60});
  eng::Image& marker = w::Picture(panel, "NewMarker", "icons/star_full", {0.5f, 1}, {48, 48}, {250, -50});
  marker.raycastTarget = false;
  // The star beside the title starts hidden, and MoreGamesWeb receives its object to show it when
  // needed.
  marker.GetObject().SetActive(false);
  web.newGameHighlight = &marker.GetObject();
  eng::Ref<plovik::MoreGamesPanel> ref = panel.Get<plovik::MoreGamesPanel>();
  w::TextButton(panel, "Close", "OK", {0.5f, 0}, {180, 72}, {0, 56}).onClick.AddListener([ref] {
    if (ref) ref->Hide();
  });
}

}  // namespace scenes
