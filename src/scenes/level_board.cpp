#include "scenes/level_board.h"

#include "engine/core/world.h"
#include "engine/platform/assets.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "menus/paper_flick.h"
#include "scenes/app_scene.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"
#include "shell/ls_button_star.h"
#include "shell/lvl_board.h"
#include "toolkit/cg_menu.h"

#include <fmt/format.h>

#include <filesystem>
#include <string>

namespace scenes {
namespace {

namespace w = widgets;

/// Board entries: the tutorials, then levels 1 to 25.
constexpr int kEntries = 26;
constexpr int kColumns = 5;
constexpr float kNote = 84;
constexpr float kNotePitch = 96;
constexpr glm::vec4 kLockedWash{0.86f, 0.85f, 0.82f, 0.6f};
constexpr glm::vec2 kSheetSize{640, 480};
constexpr glm::vec2 kSheetCentre{250, 40};
constexpr float kSmallStar = 16;
/// Where a note's stars and padlock sit: left of centre and clear of the
/// note's curled lower-right corner.
constexpr glm::vec2 kStarRow{0.42f, 0.36f};
/// The paging row under the sheet: "First" and "Last" at the ends, the page
/// arrows and "Newest" between them, with room for the longer languages.
constexpr glm::vec2 kPageEnd{150, 64};
constexpr float kPageEndX = 290;
constexpr glm::vec2 kPageNewest{170, 64};
// A level's page: its map on the left, the text to its right, above the lock stamp.
constexpr glm::vec2 kMapAnchor{0.37f, 0.5f};
constexpr glm::vec2 kMapSize{300, 195};
constexpr glm::vec2 kMapTextAnchor{0.79f, 0.58f};
constexpr glm::vec2 kMapTextSize{220, 170};

using Action = void (plovik::LVLBoard::*)();

void Bind(eng::Button& b, Action action) {
  b.onClick.AddListener([action] {
    if (plovik::LVLBoard::b) (plovik::LVLBoard::b.Get()->*action)();
  });
}

std::string EntryTitle(int entry) {
  return entry == 1 ? w::Word("tutorial", "Tutorial") : w::Word("level", "Level") + " " + std::to_string(entry - 1);
}

/// One note of the list: its number, three stars, a highlight ring behind it.
void BuildListNote(eng::Object& list, int k) {
  const int row = k / kColumns;
  const int col = k % kColumns;
  const glm::vec2 at{static_cast<float>(col) * kNotePitch, -static_cast<float>(row) * kNotePitch};
  eng::Object& o = w::Node(list, std::to_string(k), {0, 1}, {kNote, kNote}, at + glm::vec2(kNote / 2, -kNote / 2));
  auto& ring = w::Picture(o, "Highlight", "fx/halo", {0.5f, 0.5f}, glm::vec2(kNote * 1.5f));
  ring.preserveAspect = false;
  ring.SetEnabled(false);
  auto& note = o.Add<eng::Image>();
  note.sprite = w::Art("ui/post_it", {20, 28, 36, 36});
  note.type = eng::ImageType::Sliced;
  auto& button = o.Add<eng::Button>();
  button.targetGraphic = &note;
  auto& label = w::Label(o, "Number", k == 0 ? w::Word("tutorial", "Tutorial") : std::to_string(k), k == 0 ? 18 : 32,
                         {0.5f, 0.68f}, {kNote - 26, 40});
  label.font = theme::kHandBold;
  if (k == 0) {
    w::Keyed(label, "tutorial");  // follows a change of language
    label.bestFit = true;
    label.maxSize = 18;
    label.minSize = 10;
  }
  auto& star = o.Add<plovik::LS_Button_Star>();
  star.rect = &ring;
  for (int i = 0; i < 3; ++i) {
    auto& s = w::Picture(o, "Star" + std::to_string(i), "icons/star_empty", kStarRow, glm::vec2(kSmallStar),
                         {static_cast<float>(i - 1) * (kSmallStar + 1), 0});
    star.stars.emplace_back(&s);
  }
  // An entry not yet open: the note greyed over, a lock where the stars would be.
  eng::Object& lock = w::Fill(o, "Lock");
  auto& wash = lock.Add<eng::Image>();
  wash.sprite = note.sprite;
  wash.type = eng::ImageType::Sliced;
  wash.color = kLockedWash;
  wash.raycastTarget = false;
  w::Picture(lock, "Padlock", "icons/lock", kStarRow, glm::vec2(kSmallStar + 14)).raycastTarget = false;
  lock.SetActive(false);
  star.lockMark = &lock;
  eng::Ref<plovik::LS_Button_Star> ref = &star;
  button.onClick.AddListener([ref] {
    if (ref) ref->ShowLevel();
  });
}

/// The drawn map of a level, made from its file, if the game ships one.
std::string LevelMap(int entry) {
  const std::string art = fmt::format("maps/level{:02}", entry - 1);
  return std::filesystem::exists(eng::AssetPath("art/" + art + ".png")) ? art : std::string();
}

/// One page of the sheet: what the entry is, drawn in pieces that the sheet
/// reveals one by one. A level's page shows its map beside the text.
eng::Object& BuildPage(eng::Object& sheet, int entry) {
  eng::Object& page = w::Fill(sheet, "Page" + std::to_string(entry));
  auto& title = w::Label(page, "Title", EntryTitle(entry), 52, {0.5f, 0.86f}, {460, 70});
  title.font = theme::kHandBold;
  const std::string what =
      entry == 1 ? w::Word("tutorialText", "Learn to send trains, throw switches and lay track.")
                 : w::Word("levelText", "Earn enough to pass the goal. Keep the trains flowing for stars.");
  const std::string map = entry == 1 ? std::string() : LevelMap(entry);
  if (!map.empty()) {
    w::Picture(page, "Map", map, kMapAnchor, kMapSize);
    w::Label(page, "Text", what, 22, kMapTextAnchor, kMapTextSize);
    return page;
  }
  w::Label(page, "Text", what, 26, {0.56f, 0.6f}, {480, 90});
  const char* icons[] = {"play", "build", "money", "hourglass"};
  const int shown = entry == 1 ? 2 : 3;
  for (int i = 0; i < shown; ++i)
    w::Picture(page, std::string("Drawing") + icons[i], std::string("icons/") + icons[i], {0.5f, 0.36f}, {72, 72},
               {static_cast<float>(i) * 100 - (shown - 1) * 50.0f, 0});
  return page;
}

void BuildTutorialChooser(eng::Object& root, plovik::LVLBoard& board) {
  // Over the tutorials' page, clear of the notes beside it.
  eng::Object& panel = w::Node(root, "TutorialChooser", {0.5f, 0.5f}, {560, 300}, kSheetCentre);
  w::Group(panel, 0, false);
  board.tutSelect = &panel.Add<plovik::CGMenu>();
  w::Card(panel, "Card", {0.5f, 0.5f}, {560, 300});
  w::Keyed(w::Label(panel, "Question", "Which tutorial?", 40, {0.5f, 0.78f}, {480, 60}), "whichTutorial");
  Bind(w::Keyed(w::TextButton(panel, "TrainTutorial", "Trains", {0.3f, 0.35f}, {220, 80}), "tutTrains"),
       &plovik::LVLBoard::PlayTrainTut);
  Bind(w::Keyed(w::TextButton(panel, "BuildTutorial", "Building", {0.7f, 0.35f}, {220, 80}), "tutBuilding"),
       &plovik::LVLBoard::PlayBuildTut);
}

}  // namespace

void BuildLevelBoardScene(eng::World& world) {
  AddApplicationObject(world);
  auto& cam = world.Create("BoardCamera").Add<eng::Camera>();
  cam.clearColor = theme::kPaper;

  eng::Canvas& canvas = w::Canvas(world, "BoardUI", 5);
  eng::Object& root = canvas.GetObject();
  auto& paper = w::Fill(root, "Paper").Add<eng::Image>();
  paper.sprite = w::Art("world/paper");
  paper.raycastTarget = false;

  // The board registers before the notes and the sheet that read it.
  eng::Object& boardObj = world.Create("Board");
  auto& board = boardObj.Add<plovik::LVLBoard>();
  board.goodRating = w::Art("icons/star_full");

  eng::Object& sheetNode = w::Node(root, "Sheet", {0.5f, 0.5f}, kSheetSize, kSheetCentre);
  auto& sheet = sheetNode.Add<eng::Image>();
  sheet.sprite = w::Art("ui/board_sheet");
  sheet.raycastTarget = false;
  w::Picture(sheetNode, "Tape", "ui/tape", {0.5f, 1}, {180, 44}, {0, -6});
  for (int entry = 1; entry <= kEntries; ++entry) board.levelObj.emplace_back(&BuildPage(sheetNode, entry));
  eng::Object& lock = w::Node(sheetNode, "Locked", {0.82f, 0.24f}, {150, 150});
  w::Picture(lock, "Stamp", "ui/stamp", {0.5f, 0.5f}, {150, 150});
  w::Picture(lock, "Lock", "icons/lock", {0.5f, 0.5f}, {72, 72});
  auto& play = w::Keyed(w::TextButton(sheetNode, "PlayLevel", "Play", {0.5f, 0.13f}, {200, 80}), "play");
  Bind(play, &plovik::LVLBoard::PlayNewLevel);
  auto& flick = sheetNode.Add<plovik::PaperFlick>();
  flick.b = &board;
  flick.locked = &lock;
  flick.playButton = &play;
  board.pf = &flick;
  auto& record = w::Label(root, "Record", "", 28, {0.5f, 0.5f}, {420, 40}, kSheetCentre + glm::vec2(0, 270));
  record.color = theme::kMoneyGreen;
  board.hsTextUI = &record;

  eng::Object& list = w::Node(root, "LevelList", {0, 1}, {kColumns * kNotePitch, 6 * kNotePitch}, {24, -24});
  list.Get<eng::RectTransform>()->pivot = {0, 1};
  w::Card(list, "Card", {0.5f, 0.5f}, {kColumns * kNotePitch + 24, 6 * kNotePitch + 24});
  eng::Object& notes = w::Fill(list, "Notes");
  for (int k = 0; k < kEntries; ++k) BuildListNote(notes, k);

  const glm::vec2 paging = kSheetCentre + glm::vec2(0, -300);
  Bind(w::Keyed(w::TextButton(root, "First", "First", {0.5f, 0.5f}, kPageEnd, paging - glm::vec2(kPageEndX, 0)),
                "first"),
       &plovik::LVLBoard::ShowFirstLevel);
  Bind(w::IconButton(root, "Prev", "prev", {0.5f, 0.5f}, 72, paging + glm::vec2(-135, 0)),
       &plovik::LVLBoard::ShowPrevLevels);
  Bind(w::Keyed(w::TextButton(root, "Current", "Newest", {0.5f, 0.5f}, kPageNewest, paging), "newest"),
       &plovik::LVLBoard::ShowCurrentLevel);
  Bind(w::IconButton(root, "Next", "next", {0.5f, 0.5f}, 72, paging + glm::vec2(135, 0)),
       &plovik::LVLBoard::ShowNextLevels);
  Bind(w::Keyed(w::TextButton(root, "Last", "Last", {0.5f, 0.5f}, kPageEnd, paging + glm::vec2(kPageEndX, 0)), "last"),
       &plovik::LVLBoard::ShowLastLevel);
  Bind(w::Keyed(w::TextButton(root, "Random", "Surprise me", {1, 0}, {230, 72}, {-140, 56}), "surprise"),
       &plovik::LVLBoard::RandomLvl);
  auto& back = w::IconButton(root, "Back", "back", {0, 0}, 80, {64, 64});
  Bind(back, &plovik::LVLBoard::Back);
  board.Exit = &back;
  BuildTutorialChooser(root, board);
}

}  // namespace scenes
