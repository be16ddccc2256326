/*
 * Saves a level's track as text records and rebuilds a track from such text over many frames. Load
 * picks the text, StartRebuild parses it, clears the level and sets loadingUserData, and from then
 * on Tick drives RunStep until Settle calls EndRebuild. The steps share parsed_ and keep a counter
 * each, so a step can stop after its share of a frame and go on at the next record. Rail points
 * come before the connections between them, and signals after the track. In the menu, currentID is
 * 0 for a new entry, 1 and up for a saved one and -99 for the built-in layout.
 */
#include "construction/layout_manager.h"

#include "construction/arch_line.h"
#include "construction/architect.h"
#include "construction/build_manager.h"
#include "construction/save_reminder.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/storage/files.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/idle_manager.h"
#include "shell/major_tom.h"
#include "shell/prefs.h"
#include "track/play_polygon.h"
#include "track/rail_container.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"
#include "track/rp_connector.h"
#include "track/signal.h"
#include "tutorial/tutorial_manager.h"

#include <cmath>

namespace plovik {

eng::Ref<LayoutManager> LayoutManager::lm;

namespace {

/// Work per frame of an instant rebuild.
constexpr int kPerFrame = 11;
// Seconds between two objects in an animated load. The step's timer is set to minus this value and
// counts up to 0.
constexpr float kPointDelay = 0.1f;
constexpr float kSignalDelay = 0.13f;
/// Height of the pencil marks above the track.
constexpr float kMarkHeight = 45;
/// Content below the middle of the last entry: half an entry and a margin.
constexpr float kListTail = 64;

GameManager* Gm() { return GameManager::gm.Get(); }

void SetGroup(eng::CanvasGroup* g, bool on) {
  if (!g) return;
  g->SetAlpha(on ? 1.0f : 0.0f);
  g->interactable = on;
  g->blocksRaycasts = on;
}

void SetInteractable(const eng::Ref<eng::Button>& b, bool on) {
  if (b) b->interactable = on;
}

std::string Text(std::string_view key) { return MajorTom::mt ? MajorTom::mt->GetText(key) : std::string(); }

// Cuts at each bar and keeps empty pieces: "a||b" gives "a", "" and "b", and an empty text gives
// one empty string.
std::vector<std::string> SplitRecords(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = text.find('|', start);
    out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

}  // namespace

// --- lifetime -----------------------------------------------------------------

void LayoutManager::OnCreate() {
  lm = this;
  readEN = eng::Culture::EnUs();
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
  if (nowLoading && !loadText) loadText = nowLoading->GetObject().GetInChildren<eng::Text>(true);
  buttons.clear();
  buttonIMG.clear();
  // Slot 0 of both lists belongs to the new-entry button, so that a button's index equals the ID
  // SelectElement gets; saved entries follow from 1.
  if (newButton) {
    buttons.emplace_back(newButton->Get<eng::Button>());
    buttonIMG.emplace_back(newButton->GetInChildren<eng::Image>(true));
  }
  elementNames.clear();
  SetGroup(cg.Get(), false);
  SetInteractable(load, false);
  SetInteractable(remove, false);
  SetInteractable(save, false);
  GetObject().SetActive(false);
}

void LayoutManager::OnDisabled() {
  // The pencil sound stops here once the sound service exists.
}

bool LayoutManager::TutorialRuns() const { return bool(TutorialManager::tm); }

int LayoutManager::Level() const { return MajorTom::mt ? MajorTom::mt->currentLevelID : 0; }

// Replaces the height in a record with the play polygon's maxExt.y and keeps x and z. Points,
// connections and signals all pass through here, so they land on one common height.
glm::vec3 LayoutManager::OnSurface(glm::vec3 p) const {
  if (PlayPolygon::pp) p.y = PlayPolygon::pp->maxExt.y;
  return p;
}

void LayoutManager::Tick() {
  if (Gm() && (Gm()->gameMode == GameManager::GameMode::play || Gm()->gameMode == GameManager::GameMode::pause) && cg &&
      cg->interactable)
    HideMenu(true);
  eng::Clock& clock = eng::Clock::Get();
  if (!loadingUserData) {
    if (savingData) {
      ShowSavingMessage();
      return;
    }
    // With no rebuild or saving message running, the frame time is sampled as the normal pace that
    // Settle later compares with. A smoothed time below 0.01 s gives way to the plain frame time.
    avgTime = clock.SmoothDeltaTime() < 0.01f ? clock.UnscaledDeltaTime() : clock.SmoothDeltaTime();
    if (nowLoading && nowLoading->interactable) ShowStatusPanel(false);
    soundStopped = true;
    return;
  }
  if (beautifulLoad) soundStopped = false;
  if (nowLoading && !nowLoading->interactable) ShowStatusPanel(true);
  RunStep();
  // A balance that falls below zero during a rebuild is lifted to a tenth of the start money. The
  // amount stored in the layout replaces it when BuildSignals ends.
  if (loadingUserData && Accounting::acc && Accounting::acc->currentMoney < 0)
    Accounting::acc->currentMoney = Accounting::acc->startMoney * 0.1f;
}

// Runs one step per frame. The working steps raise loadStep themselves when they are done, so a
// step that returns early is entered again in the next frame. Step 3 has work only in an animated
// load, and from 6 on Settle runs until the rebuild ends.
void LayoutManager::RunStep() {
  switch (loadStep) {
    case 0:
      LoadRailpoints();
      SetStatus(".");
      break;
    case 1:
      BuildConnections();
      SetStatus("..");
      break;
    case 2:
      BuildDecoLines();
      SetStatus("...");
      break;
    case 3:
      if (beautifulLoad) {
        FillConnections();
        SetStatus("....");
      } else {
        loadStep = 4;
      }
      break;
    case 4:
      BuildSignals();
      SetStatus(".....");
      break;
    case 5:
      loadStep = 6;
      break;
    default:
      Settle();
      break;
  }
}

void LayoutManager::SetStatus(std::string_view dots) {
  if (loadText) loadText->text = Text("loading") + std::string(dots);
}

void LayoutManager::ShowStatusPanel(bool on) { SetGroup(nowLoading.Get(), on); }

// --- layout text ------------------------------------------------------------------

glm::vec3 LayoutManager::Rounded(glm::vec3 v) { return LayoutText::Rounded(v); }

// One map serves the whole program. It starts empty at the first call and is returned by
// reference, so what a caller stores here is what GetBlueprint finds.
std::map<int, std::string>& LayoutManager::Blueprints() {
  static std::map<int, std::string> blueprints;
  return blueprints;
}

// Accepts -1 and 1 to 25. Other IDs, and valid ones without an entry, give an empty string.
std::string LayoutManager::GetBlueprint(int id) {
  if (id != -1 && (id < 1 || id > 25)) return {};
  auto it = Blueprints().find(id);
  return it == Blueprints().end() ? std::string() : it->second;
}

// Writes the money, then each of the player's rail points followed by the segments at its
// connectors, then the signals. Static and start points get no record of their own, but a segment
// that joins one to a player's point is still written through the player's end. A segment listed
// by connectors at both ends yields two records. Without a game manager the text holds the money
// alone.
std::string LayoutManager::WriteLayoutText() const {
  std::string out = LayoutText::MoneyRecord(Accounting::acc ? Accounting::acc->currentMoney : 0);
  if (!Gm()) return out;
  for (const auto& rp : Gm()->railPoints) {
    if (!rp || rp->staticRP || rp->startPoint) continue;
    const eng::Transform& tf = rp->GetTransform();
    out += LayoutText::RailPointRecord(tf.Position(), tf.EulerAngles(), rp->bufferStop);
    for (const auto& con : rp->connectors) {
      if (!con) continue;
      for (const auto& seg : con->railSegments) {
        // A connection record consists of the two end positions, so a segment that lacks a rail
        // point at either end cannot be expressed and is passed over.
        if (!seg || !seg->startCon || !seg->goalCon || !seg->startCon->prp || !seg->goalCon->prp) continue;
        out += LayoutText::ConnectionRecord(seg->startCon->prp->GetTransform().Position(),
                                            seg->goalCon->prp->GetTransform().Position());
      }
    }
  }
  for (const auto& s : Gm()->signals)
    if (s) out += LayoutText::SignalRecord(s->GetTransform().Position());
  return out;
}

// ID 0 with a typed name creates an entry; an ID from 1 to the number of names overwrites that
// entry's file under its present name, whatever was typed. Other selections, such as -99, write
// nothing.
void LayoutManager::Save() {
  SetGroup(overwrite.Get(), false);
  const int level = Level();
  std::string file;
  std::vector<std::string> names;
  bool newEntry = false;
  if (currentID == 0 && !saveName.empty()) {
    std::string clean = LayoutIndex::CleanName(saveName);
    if (clean.empty()) return;
    names.push_back(clean);
    // The new name goes to the front and an equal older one is dropped, so the index holds it
    // once: saving B over A, B gives B, A.
    for (const auto& n : elementNames)
      if (n != clean) names.push_back(n);
    file = LayoutIndex::EntryName(level, clean);
    newEntry = true;
  } else if (currentID >= 1 && currentID <= static_cast<int>(elementNames.size())) {
    file = LayoutIndex::EntryName(level, elementNames[currentID - 1]);
  } else {
    return;
  }
  eng::Files* files = Prefs::Data();
  // The layout first, then the index: a failure leaves the older file and an
  // index that lists only what was written, and says nothing of success.
  if (!files || !files->WriteText(file, WriteLayoutText())) return;
  if (newEntry && !files->WriteText(LayoutIndex::IndexFileName(level), LayoutIndex::IndexText(names, level))) return;
  GetAllEntries();
  if (SaveReminder::sr) SaveReminder::sr->lastSave = SaveReminder::Now();
  // ShowSavingMessage counts up from here, so 0 makes it begin with its first text. Tick calls it
  // as long as savingData is set.
  savingDelay = 0;
  savingData = true;
}

// --- files and index ---------------------------------------------------------------

void LayoutManager::GetAllEntries() {
  // An entry's ID is its place in this list plus one. A change of the index therefore shifts IDs,
  // and the buttons, which carry them, are generated again right after.
  elementNames = GetSavedNames();
  std::vector<std::string> entries;
  for (const auto& n : elementNames) entries.push_back(LayoutIndex::EntryName(Level(), n));
  GenerateButtons(entries);
}

bool LayoutManager::LevelHasUserLayouts() const { return !GetSavedNames().empty(); }

std::vector<std::string> LayoutManager::GetSavedNames() const {
  eng::Files* files = Prefs::Data();
  if (!files) return {};
  auto text = files->ReadText(LayoutIndex::IndexFileName(Level()));
  if (!text) return {};
  return LayoutIndex::Names(*text, Level());
}

std::string LayoutManager::MakeNameString(std::string_view tempContent) {
  return LayoutIndex::MakeNameString(tempContent);
}

// Takes the name out of the index before deleting the layout file, so the index never goes on
// listing a layout whose file has gone. When no index text is left, the index file itself is
// deleted.
void LayoutManager::Erase() {
  if (currentID < 1 || currentID > static_cast<int>(elementNames.size())) return;
  const int level = Level();
  std::vector<std::string> names = elementNames;
  std::string erased = names[currentID - 1];
  names.erase(names.begin() + (currentID - 1));
  eng::Files* files = Prefs::Data();
  if (!files) return;
  std::string index = LayoutIndex::IndexText(names, level);
  bool indexDone = index.empty() ? files->Delete(LayoutIndex::IndexFileName(level))
                                 : files->WriteText(LayoutIndex::IndexFileName(level), index);
  if (!indexDone) return;  // the entry is still listed: keep its file too
  files->Delete(LayoutIndex::EntryName(level, erased));
  GetAllEntries();
}

// --- loading -----------------------------------------------------------------------

void LayoutManager::Load() {
  uselessWaitText = 0;
  finalCheckDelay = 0;
  updatesStatic41s = 0;
  const int level = Level();
  // The built-in layout is the blueprint with the level's own number, or blueprint -1 when the
  // level number is below 1. Blanks are removed from it, while a player's file is parsed as it was
  // read.
  if (currentID == -99) {
    std::string text;
    if (level >= 1) {
      text = LayoutText::RemoveBlanks(GetBlueprint(level));
      if (SaveReminder::sr) SaveReminder::sr->lastSave = SaveReminder::Now();
    } else {
      text = LayoutText::RemoveBlanks(GetBlueprint(-1));
    }
    StartRebuild(text);
    return;
  }
  // Without a valid selection, for example with ID 0 for the new entry, the present track stays
  // untouched.
  if (currentID < 1 || currentID > static_cast<int>(elementNames.size())) return;
  eng::Files* files = Prefs::Data();
  std::string file = LayoutIndex::EntryName(level, elementNames[currentID - 1]);
  if (!files || !files->Exists(file)) {
    ResetCounters();
    return;
  }
  auto text = files->ReadText(file);
  if (!text || text->empty()) return;
  StartRebuild(*text);
}

void LayoutManager::StartRebuild(std::string_view text) {
  // A damaged layout is refused before anything of the present track goes.
  auto parsed = LayoutText::Parse(text);
  if (!parsed) return;
  parsed_ = std::move(*parsed);
  fileElements = SplitRecords(text);
  ClearLevel();
  if (BuildManager::bm) {
    // A load that starts while one runs keeps the distance saved by the first.
    if (!loadingUserData) savedSnapDist = BuildManager::bm->rpSnapDistance;
    // The narrower radius leaves fewer neighbouring rail points within reach of a stored end.
    // EndRebuild puts the saved value back.
    BuildManager::bm->rpSnapDistance = 4;
  }
  // Set only after the test above, which has to see whether an earlier rebuild was still running.
  // From here on Tick does the work.
  loadingUserData = true;
  ResetCounters();
}

// Each counter marks where its step resumes. They go back together with loadStep, or a second
// rebuild would start in the middle of its records.
void LayoutManager::ResetCounters() {
  loadStep = 0;
  loadRPCounter = 0;
  loadConCounter = 0;
  loadSignalCounter = 0;
  currentFillId = 0;
}

void LayoutManager::ClearLevel() {
  if (Gm()) Gm()->DestroyUserElements();
  if (Accounting::acc) Accounting::acc->Reset();
}

// Turns a running animated rebuild into an instant one: the remaining records are then handled in
// batches without waiting. Step 3 only plays the fill animation, so it is left at once.
void LayoutManager::CancelLoadAnim() {
  beautifulLoad = false;
  if (Gm())
    for (const auto& s : Gm()->railSegments)
      if (s) s->CancelAnimation();
  if (loadStep == 3) loadStep = 4;
}

void LayoutManager::ToggleSegmentsDynamic(bool /*state*/) {}

void LayoutManager::LoadRailpoints() {
  if (beautifulLoad) {
    rpBuildDelay += eng::Clock::Get().UnscaledDeltaTime();
    // The timer restarts at -0.1 whenever it reaches 0, which gives one rail point about every 0.1
    // s and never more than one per frame.
    if (rpBuildDelay < 0) return;
    rpBuildDelay = -kPointDelay;
  }
  BuildManager* bm = BuildManager::bm.Get();
  const auto& records = parsed_.records;
  int made = 0;
  while (loadRPCounter < static_cast<int>(records.size())) {
    const LayoutText::Record& r = records[loadRPCounter++];
    if (r.tag != LayoutText::Tag::RP || !bm) continue;
    eng::Object& o = GetWorld().Instantiate(bm->baseRailPoint, RailContainer::Parent());
    o.GetTransform().SetPosition(OnSurface(r.a));
    o.GetTransform().SetRotation(eng::QuatFromEuler(r.b));
    ++made;
    // An instant load makes up to 11 points per frame. With 25 points the frames make 11, 11 and
    // 3, and the third also reaches the end of the records and moves on to the next step.
    if (beautifulLoad || made == kPerFrame) return;
  }
  loadStep += 1;
}

void LayoutManager::BuildConnections() {
  BuildManager* bm = BuildManager::bm.Get();
  // Snapping stays off between the batches too, and comes back only when the last record has been
  // handled.
  if (bm) bm->snapping = false;
  const auto& records = parsed_.records;
  int built = 0;
  while (loadConCounter < static_cast<int>(records.size())) {
    const LayoutText::Record& r = records[loadConCounter++];
    if (r.tag != LayoutText::Tag::CON || !bm) continue;
    // The ends get the same surface height as the rail points did, so that both match in all three
    // axes.
    bm->StartSegmentBuild(OnSurface(r.a), OnSurface(r.b));
    if (++built == kPerFrame) return;
  }
  loadStep += 1;
  if (bm) bm->snapping = true;
  ApplyBufferStops();
}

void LayoutManager::ApplyBufferStops() {
  // The player's buffer stops, now that their points carry their track.
  if (!Gm()) return;
  for (const auto& r : parsed_.records) {
    if (r.tag != LayoutText::Tag::RP || !r.flag) continue;
    glm::vec3 at = OnSurface(r.a);
    RailPoint* best = nullptr;
    // Compared with a squared distance: the point has to lie less than 1 unit from the record, and
    // the nearest one wins.
    float bestDist = 1;  // records are rounded to 0.1
    for (const auto& rp : Gm()->railPoints) {
      if (!rp || rp->staticRP || rp->startPoint) continue;
      glm::vec3 d = rp->GetTransform().Position() - at;
      float dist = glm::dot(d, d);
      if (dist < bestDist) bestDist = dist, best = rp.Get();
    }
    if (best && !best->bufferStop && best->BufferBuildAvaiable()) best->BuildBuffer();
  }
}

// Lays randomly chosen dashes end to end from 5 units before start to 5 units beyond goal. They
// start inactive and are handed to the Architect's decoLines, to be shown later. The last dash may
// reach past the end: for points 100 apart the line is 110 long, and dashes of 40 take three,
// ending at 120.
void LayoutManager::DrawLine(glm::vec3 start, glm::vec3 goal) {
  Architect* a = Architect::a.Get();
  if (!a || a->archLines.empty() || !a->archLines[0]) return;
  ArchLine& shapes = *a->archLines[0];
  // Dash objects and their lengths are parallel lists, so the shorter one limits the random pick.
  const int kinds = static_cast<int>(std::min(shapes.lineVisObjs.size(), shapes.lineVisLength.size()));
  if (kinds == 0) return;
  glm::vec3 d = eng::SafeNormalize(goal - start);
  glm::vec3 from = start - 5.0f * d;
  glm::vec3 to = goal + 5.0f * d;
  float length = glm::distance(from, to);
  if (!(length > 0)) return;
  float s = 0;
  do {
    int u = eng::Random::Range(0, kinds);
    if (!(shapes.lineVisLength[u] > 0)) return;  // a dash of no length would never end the line
    eng::Object& dash = GetWorld().Instantiate(shapes.lineVisObjs[u], RailContainer::Parent());
    dash.GetTransform().SetForward(d);
    dash.GetTransform().SetPosition(from + d * s + glm::vec3(0, kMarkHeight, 0));
    if (auto* mr = dash.GetInChildren<eng::MeshRenderer>(true); mr && Gm() && Gm()->levelAtlas) {
      mr->SetMaterial(Gm()->levelAtlas);
    }
    dash.SetActive(false);
    a->decoLines.emplace_back(&dash);
    s += shapes.lineVisLength[u];
  } while (s < length);
}

// Looks at rail points less than 150 units apart (150 squared is 22500) and marks how track could
// join them: a straight line, or two lines that meet at a corner. The loops visit each pair in
// both orders. The Architect gets the finished list afterwards, to animate it or show it at once.
void LayoutManager::BuildDecoLines() {
  if (Gm()) {
    const auto& rps = Gm()->railPoints;
    for (std::size_t i = 0; i < rps.size(); ++i) {
      for (std::size_t j = 0; j < rps.size(); ++j) {
        if (i == j || !rps[i] || !rps[j]) continue;
        const eng::Transform& ti = rps[i]->GetTransform();
        const eng::Transform& tj = rps[j]->GetTransform();
        glm::vec3 pi = ti.Position(), pj = tj.Position();
        glm::vec3 diff = pi - pj;
        if (glm::dot(diff, diff) >= 22500) continue;
        bool drawn = false;
        // Points that differ by less than 1 unit in z or in x count as lying on one line. Both
        // tests can hold for points almost on top of each other, and then both draw.
        if (std::fabs(pi.z - pj.z) < 1) {
          DrawLine(pi, pj);
          drawn = true;
        }
        if (std::fabs(pi.x - pj.x) < 1) {
          DrawLine(pi, pj);
        } else if (!drawn && std::fabs(pi.x - pj.x) - std::fabs(pi.z - pj.z) < 5) {
          float cosAngle = glm::dot(eng::SafeNormalize(ti.Forward()), eng::SafeNormalize(tj.Forward()));
          float angle = glm::degrees(std::acos(std::clamp(cosAngle, -1.0f, 1.0f)));
          // The tolerance is 0.00009 degrees, so two points whose forward directions meet at 89.9
          // degrees get no corner.
          if (std::fabs(angle - 90) <= 90 * 1e-6f) {
            float y = (pi.y + pj.y) / 2;
            // For points at x, z of (0, 0) and (50, 50), corner A is (0, 50) and corner B is (50,
            // 0). If the first point's forward direction lies within 10 degrees of the direction
            // from A to that point, it faces away from A, and B is taken.
            glm::vec3 cornerA{pi.x, y, pj.z}, cornerB{pj.x, y, pi.z};
            glm::vec3 toA = eng::SafeNormalize(pi - cornerA);
            float toAAngle =
                glm::degrees(std::acos(std::clamp(glm::dot(eng::SafeNormalize(ti.Forward()), toA), -1.0f, 1.0f)));
            glm::vec3 corner = toAAngle < 10 ? cornerB : cornerA;
            DrawLine(pi, corner);
            DrawLine(pj, corner);
          }
        }
      }
    }
  }
  if (Architect::a) {
    Architect::a->CleanDecoLines();
    if (beautifulLoad)
      Architect::a->AnimLayoutLines();
    else
      Architect::a->ShowDecoLines();
  }
  loadStep += 1;
}

// Starts the fill of one segment each time more than 0.1 s of game time has gathered. After the
// last one the delay is no longer reset, so it has to pass 0.2 s before the step ends. A segment
// that has gone still uses up its turn.
void LayoutManager::FillConnections() {
  fillDelay += eng::Clock::Get().DeltaTime();
  if (fillDelay <= 0.1f) return;
  const int count = Gm() ? static_cast<int>(Gm()->railSegments.size()) : 0;
  if (currentFillId < count) {
    fillDelay = 0;
    if (RailSegment* s = Gm()->railSegments[currentFillId].Get()) s->StartFill();
    currentFillId += 1;
  } else if (fillDelay > 0.2f) {
    loadStep += 1;
  }
}

void LayoutManager::BuildSignals() {
  if (beautifulLoad) {
    signalBuildDelay += eng::Clock::Get().UnscaledDeltaTime();
    if (signalBuildDelay < 0) return;
    signalBuildDelay = -kSignalDelay;
  }
  BuildManager* bm = BuildManager::bm.Get();
  int count = 0;
  for (const auto& r : parsed_.records) {
    if (r.tag != LayoutText::Tag::SL) continue;
    // The signal records are numbered from the start on each call, and those below
    // loadSignalCounter are already placed. With two placed, records 0 and 1 are passed over and
    // record 2 is next.
    if (count++ < loadSignalCounter || !bm) continue;
    glm::vec3 p = OnSurface(r.a);
    bm->StartSignalBuild(p);
    bm->UpdateSignalBuild(p);
    bm->UpdateSignalBuild(p);
    bm->IdleSignalBuild();
    loadSignalCounter += 1;
    if (beautifulLoad) return;
  }
  // The stored balance is set after all building, so it replaces whatever the balance became on
  // the way. Only the first money record counts.
  for (const auto& r : parsed_.records) {
    if (r.tag != LayoutText::Tag::M) continue;
    if (Accounting::acc) Accounting::acc->currentMoney = r.money;
    break;
  }
  loadStep += 1;
}

// Keeps the rebuild open until the frame rate has recovered. A frame counts as calm when its
// smoothed time is at most 1.25 times the pace sampled before the load, and more than 2 s of calm
// frames, not necessarily in a row, end the rebuild. With a pace of 0.04 s, a frame of 0.048 s
// counts and one of 0.06 s does not. After 10 s every frame counts, so a level that stays slow
// still finishes.
void LayoutManager::Settle() {
  eng::Clock& clock = eng::Clock::Get();
  if (finalCheckDelay == 0) {
    SetStatus("......");
    ToggleSegmentsDynamic(false);
  }
  finalCheckDelay += clock.SmoothDeltaTime();
  compTime = clock.SmoothDeltaTime();
  if (finalCheckDelay > 7.5f && uselessWaitText != 3) {
    SetStatus(".......");
    uselessWaitText = 3;
  } else if (finalCheckDelay > 5 && finalCheckDelay < 15 && uselessWaitText != 2) {
    SetStatus("........");
    uselessWaitText = 2;
  } else if (finalCheckDelay > 2.5f && finalCheckDelay < 10 && uselessWaitText != 1) {
    SetStatus(".........");
    uselessWaitText = 1;
  } else if (finalCheckDelay > 0 && finalCheckDelay < 5 && uselessWaitText != 0) {
    SetStatus("..........");
    uselessWaitText = 0;
  }
  float reference = avgTime;
  // A very short sample would set a limit that is hard to meet: 0.005 s would allow only 0.00625
  // s. Taking 0.04 s instead allows 0.05 s.
  if (reference < 0.01f) reference = avgTime = 0.04f;
  if (compTime <= 1.25f * reference || finalCheckDelay > 10) {
    // A single frame adds at most 0.1 s, so one long stall cannot fill the 2 s; it takes at least
    // 20 counted frames.
    updatesStatic41s += std::clamp(clock.DeltaTime(), 0.0f, 0.1f);
    if (updatesStatic41s > 2) EndRebuild();
  }
}

void LayoutManager::EndRebuild() {
  ToggleSegmentsDynamic(false);
  beautifulLoad = false;
  // Has to be cleared before HideMenu below, which leaves this object switched on as long as a
  // rebuild runs.
  loadingUserData = false;
  loadStep = 0;
  if (BuildManager* bm = BuildManager::bm.Get()) {
    bm->rpSnapDistance = savedSnapDist;
    bm->ToggleRailPointSelection(bm->currentRP.Get());
  }
  if (Accounting::acc) Accounting::acc->SetBuildFunds();
  if (SaveReminder::sr) SaveReminder::sr->lastSave = SaveReminder::Now();
  HideMenu(true);
  if (IdleManager::im) {
    IdleManager::im->Show();
    IdleManager::im->SetInteractable();
  }
}

// --- menu ----------------------------------------------------------------------------

void LayoutManager::ShowMenu() { ShowMenu(false); }

void LayoutManager::ShowMenu(bool loadOnly) {
  SetGroup(cg.Get(), true);
  SetGroup(overwrite.Get(), false);
  SetInteractable(remove, !loadOnly);
  SetInteractable(exit, !loadOnly);
  SetInteractable(save, !loadOnly);
  GetAllEntries();
  // RequestSave takes the selected entry's name only when this is empty, so a name left from an
  // earlier visit would win over the selection.
  saveName.clear();
  // The name field shows the name a save would use: none, until one is typed.
  if (inputBG)
    if (auto* field = inputBG->GetObject().Get<eng::InputField>()) field->SetText("");
}

bool LayoutManager::IsShowing() const { return cg && cg->interactable; }

void LayoutManager::HideMenu() { HideMenu(false); }

void LayoutManager::HideMenu(bool always) {
  // In idle mode the menu stays open unless the caller insists. The end of a saving message does
  // not insist; the end of a rebuild does.
  if (!always && Gm() && Gm()->gameMode == GameManager::GameMode::idle) return;
  SetGroup(cg.Get(), false);
  // A rebuild runs in this object's frame routine: it stays on until the
  // rebuild ends, which hides the menu again.
  if (!loadingUserData) GetObject().SetActive(false);
}

void LayoutManager::GenerateButtons(const std::vector<std::string>& elements) {
  // Each saved entry goes whole: the object placed under the list, not only
  // the button inside it.
  const eng::Transform* list = contentParentTransform ? &contentParentTransform->GetTransform() : nullptr;
  // Starts at 1 because slot 0, the new-entry button, is part of the menu and outlives each list.
  for (std::size_t i = 1; i < buttons.size(); ++i) {
    if (!buttons[i]) continue;
    eng::Transform* entry = &buttons[i]->GetTransform();
    while (list && entry->Parent() && entry->Parent() != list) entry = entry->Parent();
    eng::Destroy(entry->Owner());
  }
  buttons.resize(std::min<std::size_t>(buttons.size(), 1));
  buttonIMG.resize(std::min<std::size_t>(buttonIMG.size(), 1));
  eng::Ref<LayoutManager> self = this;
  if (!buttons.empty() && buttons[0]) {
    // The same button is set up again for every new list. Without the removal each pass would add
    // one more call per click.
    buttons[0]->onClick.RemoveAllListeners();
    buttons[0]->onClick.AddListener([self] {
      if (self) self->SelectElement(0);
    });
  }
  ConfigureOfficialButton();
  int i = 0;
  for (const auto& e : elements) {
    if (e.empty()) continue;
    eng::Transform* parent = contentParentTransform ? &contentParentTransform->GetTransform() : nullptr;
    eng::Object& o = GetWorld().Instantiate(baseButton, parent);
    o.GetTransform().SetLocalScale(glm::vec3(1.0f));
    if (auto* rt = o.Get<eng::RectTransform>()) {
      rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};
      // Saved entries begin two pitches below the first slot. The last of n entries thus sits at
      // kFirstEntryDepth plus n + 1 pitches, the depth on which the content height at the end is
      // based.
      rt->SetAnchoredPosition({0, -kEntryPitch * static_cast<float>(i + 2) - kFirstEntryDepth});
    }
    if (auto* t = o.GetInChildren<eng::Text>(true)) t->text = MakeNameString(e);
    // A constant copy for the handler, taken before i moves on. The first saved entry gets 1, its
    // index in the button lists.
    const int id = i + 1;
    auto* b = o.GetInChildren<eng::Button>(true);
    if (b)
      b->onClick.AddListener([self, id] {
        if (self) self->SelectElement(id);
      });
    // Both lists grow by one per entry even when no button or image was found, which keeps their
    // indexes equal to the IDs.
    buttons.emplace_back(b);
    buttonIMG.emplace_back(o.GetInChildren<eng::Image>(true));
    ++i;
  }
  // The content area reaches below the last entry (the built-in one when no
  // layout is saved), so that a list that scrolls it can show every entry.
  if (contentParentTransform)
    contentParentTransform->sizeDelta.y = kFirstEntryDepth + kEntryPitch * static_cast<float>(i + 1) + kListTail;
}

void LayoutManager::ConfigureOfficialButton() {
  if (!officialButton) return;
  officialButton->SetActive(true);
  eng::Ref<LayoutManager> self = this;
  if (auto* b = officialButton->GetInChildren<eng::Button>(true)) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([self] {
      if (self) self->SelectElement(-99);
    });
  }
  if (auto* t = officialButton->GetInChildren<eng::Text>(true)) t->text = Text("offLO");
}

eng::Object* LayoutManager::GetOfficialLayout() const { return officialButton.Get(); }

// Sets which actions the selection allows: a new entry can only be saved, the built-in layout only
// loaded, a saved one loaded, removed or overwritten. While the tutorial runs, load and remove are
// not switched on here. The built-in layout's image is handled apart from the loop, since -99 is
// no index in buttonIMG.
void LayoutManager::SelectElement(int id) {
  currentID = id;
  if (!TutorialRuns()) SetInteractable(load, true);
  auto look = [](eng::Image* img, const std::shared_ptr<eng::Sprite>& s) {
    if (img && s) img->sprite = *s;
  };
  eng::Image* official = officialButton ? officialButton->GetInChildren<eng::Image>(true) : nullptr;
  if (id == 0) {
    SetInteractable(save, true);
    SetInteractable(load, false);
    SetInteractable(remove, false);
  } else if (id == -99) {
    look(official, selected);
    SetInteractable(remove, false);
    SetInteractable(save, false);
  } else {
    look(official, unselected);
    if (!TutorialRuns()) SetInteractable(remove, true);
    SetInteractable(save, true);
  }
  for (std::size_t i = 0; i < buttonIMG.size(); ++i)
    look(buttonIMG[i].Get(), static_cast<int>(i) == id ? selected : unselected);
  // Comes last because it overrides the choices above: in idle mode a layout can be loaded, but
  // not saved or removed.
  if (Gm() && Gm()->gameMode == GameManager::GameMode::idle) {
    SetInteractable(exit, false);
    SetInteractable(remove, false);
    SetInteractable(save, false);
  }
}

// Decides whether to save at once or ask first. An empty name is filled from the selected entry;
// if there is none, the name field turns light red and nothing is saved. With ID 0 a free name is
// saved directly, while the same name typed with entry 2 selected opens the question, since Save
// would then overwrite entry 2.
void LayoutManager::RequestSave() {
  const int count = static_cast<int>(elementNames.size());
  if (saveName.empty() && currentID >= 1 && currentID <= count) saveName = elementNames[currentID - 1];
  if (saveName.empty()) {
    if (inputBG) inputBG->color = {1, 0.8f, 0.8f, 1};
    return;
  }
  // Names are compared as they will be stored, and a saved entry that is
  // selected is never replaced without the question.
  std::string clean = LayoutIndex::CleanName(saveName);
  bool taken =
      clean == "MyOfficialLayout" || std::find(elementNames.begin(), elementNames.end(), clean) != elementNames.end();
  if (!taken && currentID < 1) {
    Save();
    return;
  }
  SetGroup(overwrite.Get(), true);
}

void LayoutManager::CancelOverwrite() { SetGroup(overwrite.Get(), false); }

void LayoutManager::SetSaveName(std::string_view s) {
  saveName = std::string(s);
  if (!saveName.empty() && inputBG) inputBG->color = glm::vec4(1.0f);
}

// Tick calls this each frame after a save: the saving text for 1 s, the success text until 3 s,
// then the menu closes. The files were already written in Save, so the delay only times the
// display.
void LayoutManager::ShowSavingMessage() {
  if (nowLoading && !nowLoading->interactable) ShowStatusPanel(true);
  savingDelay += eng::Clock::Get().SmoothDeltaTime();
  if (savingDelay < 1) {
    if (loadText) loadText->text = Text("save");
  } else if (savingDelay < 3) {
    if (loadText) loadText->text = Text("success");
  } else {
    savingData = false;
    HideMenu(false);
  }
}

}  // namespace plovik
