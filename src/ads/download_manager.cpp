/*
 * Drives the promoted-games catalogue from request to usable adverts. After a short start delay,
 * Tick either requests the catalogue or reads the stored copy, and a finished transfer reports to
 * OnTransferDone_, which picks the next step. A fresh catalogue becomes PromoGame entries, whose
 * stale images are queued and fetched one at a time; UpdateContent then turns the files on disk
 * into textures, adverts and list icons. Dates stored under keys made from the game names decide
 * what is stale, and file names tie the download queue, the delete list and the duplicate check
 * together.
 */
#include "ads/download_manager.h"

#include "ads/ap_in_house_b.h"
#include "ads/ap_in_house_i.h"
#include "ads/app_settings.h"
#include "ads/in_house_ad.h"
#include "ads/more_game_element.h"
#include "ads/more_games_web.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/downloader.h"
#include "engine/platform/log.h"
#include "engine/platform/services.h"
#include "engine/render/texture.h"
#include "engine/storage/files.h"
#include "engine/storage/settings_store.h"
#include "shell/prefs.h"

#include <algorithm>

namespace plovik {

eng::Ref<DownloadManager> DownloadManager::dm;

// A reported error and the fallback texture both become 0, so callers have a single failure value
// to test.
DownloadManager::ImageDecoder DownloadManager::decodeImage = [](std::span<const std::uint8_t> bytes) -> eng::TextureId {
  std::string error;
  const eng::TextureId t = eng::LoadTextureFromMemory(bytes, &error);
  if (!error.empty() || t == eng::FallbackTexture()) return 0;
  return t;
};

DownloadManager::ImageSize DownloadManager::imageSize = [](eng::TextureId t) {
  const glm::ivec2 s = eng::TextureSize(t);
  return std::pair<int, int>(s.x, s.y);
};

namespace {

eng::DateTime Stamp1999() { return eng::MakeDateTime(1999, 1, 1); }
// Written over a game's "_LD" date when one of its images proves bad, so that a catalogue update
// date later than this queues the game again.
eng::DateTime Stamp1986() { return eng::MakeDateTime(1986, 5, 7); }

std::string DateText(eng::DateTime t) { return eng::FormatDateTime(t, DeviceCulture()); }

// Has three outcomes: a missing key gives the fallback, readable text gives its date, and
// unreadable text gives nullopt. CreateImageTasks_ takes nullopt as stale, while DownloadRequired
// replaces it with the 1999 date.
std::optional<eng::DateTime> StoredDate(const std::string& key, eng::DateTime fallback) {
  auto& store = Prefs::Store();
  if (!store.HasKey(key)) return fallback;
  return eng::ParseDateTime(store.GetString(key), DeviceCulture());
}

void StoreDate(const std::string& key, eng::DateTime t) { Prefs::Store().SetString(key, DateText(t)); }

eng::RuntimePlatform Running() {
  if (const auto& sys = eng::Services::Get().system) return sys->Platform();
  return eng::RuntimePlatform::LinuxDesktop;
}

std::string RemoveBlanks(std::string s) {
  std::erase(s, ' ');
  return s;
}

bool LandscapeScreen() {
  const glm::vec2 s = AdScreenSize();
  return s.x > s.y;
}

// Keeps empty fields, a trailing one included: "a;;b" gives "a", "" and "b", and empty text gives
// one empty string. FromRecord needs this, because a blank store link must not shift the fields
// after it.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const auto end = text.find(sep, start);
    out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

// A name from the catalogue names files, settings keys and request paths:
// refuse anything that could leave the data folder or change a request.
bool UsableName(const std::string& n) {
  if (n.empty() || n.find("..") != std::string::npos) return false;
  for (unsigned char c : n)
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == '%' || c == '?' || c == '#' || c == ':') return false;
  // Tests the name with a series suffix attached, the form in which it is later used for files.
  return eng::Files::IsPlainName(n + "_B_1.jpg");
}

}  // namespace

// --- promoted games ---------------------------------------------------------

std::string PromoGame::FileName() const { return RemoveBlanks(name); }

std::optional<PromoGame> PromoGame::FromRecord(const std::string& record) {
  const auto fields = Split(record, ';');
  if (fields.size() < 6) return std::nullopt;
  PromoGame g;
  g.name = fields[0];
  g.description = fields[1];
  // Catalogue dates are read in one fixed culture, unlike the stored dates, which use the device's
  // own.
  const auto release = eng::ParseDateTime(fields[2], eng::Culture::DeDe());
  if (!release || !UsableName(g.FileName())) return std::nullopt;
  g.release = *release;
  g.ios = fields[3];
  g.android = fields[4];
  g.windows = fields[5];
  std::optional<eng::DateTime> last;
  if (fields.size() > 6) last = eng::ParseDateTime(fields[6], eng::Culture::DeDe());
  // A missing or unreadable update date becomes the current time. That is later than a stamp
  // stored earlier, so CreateImageTasks_ queues this game's images again.
  g.lastUpdate = last ? *last : DeviceNow();
  return g;
}

void PromoGame::UpdateContent() {
  LoadIcon();
  LoadBanner();
  LoadInterstitial();
}

// Returns 0 for every kind of failure; the two optional flags let a caller tell a missing file
// from one that could not be read and from one whose content was refused.
eng::TextureId DownloadManager::DecodeFile(const std::string& fileName, bool* existed, bool* readError) {
  eng::Files* files = Prefs::Data();
  if (existed) *existed = files && files->Exists(fileName);
  if (readError) *readError = false;
  if (!files || !files->Exists(fileName)) return 0;
  const auto bytes = files->ReadBytes(fileName);
  if (!bytes) {
    if (readError) *readError = true;
    return 0;
  }
  if (bytes->empty() || !decodeImage) return 0;
  const eng::TextureId t = decodeImage(*bytes);
  if (t == 0) return 0;
  const auto [w, h] = imageSize ? imageSize(t) : std::pair<int, int>(0, 0);
  // Only square images are held to the minimum size: 59x59 is refused, while 60x60 and 59x40 pass.
  // Without an imageSize function the size counts as 0x0 and the image is refused.
  if (w <= 0 || h <= 0 || (w == h && w < kSmallImage)) return 0;
  return t;
}

void PromoGame::LoadIcon() {
  const std::string file = FileName() + ".jpg";
  bool existed = false;
  const eng::TextureId t = DownloadManager::DecodeFile(file, &existed);
  // A missing file leaves the present icon as it is; only a file that exists but gives no texture
  // clears it.
  if (!existed) return;
  if (t) {
    icon = t;
    iconAvaiable = true;
    if (uiElement) uiElement->SetIcon(icon);
    return;
  }
  icon = 0;
  iconAvaiable = false;
  // Backdating the stamp and deleting the file belong together: the bad copy is not loaded again,
  // and the old date makes the game stale.
  StoreDate(FileName() + "_LD", Stamp1986());
  if (eng::Files* files = Prefs::Data()) files->Delete(file);
}

namespace {

// Reads an image series N + infix + k + ".jpg" for k = 1, 2, ... until a file
// is missing or bad. A read error marks the game's images for fetching again.
std::vector<eng::TextureId> ReadSeries(const std::string& n, const std::string& infix) {
  std::vector<eng::TextureId> out;
  for (int k = 1;; ++k) {
    bool existed = false;
    bool readError = false;
    const eng::TextureId t = DownloadManager::DecodeFile(n + infix + std::to_string(k) + ".jpg", &existed, &readError);
    if (readError) StoreDate(n + "_LD", Stamp1986());
    // A gap ends the series: with files 1, 2 and 4 on disk, two textures are returned.
    if (!t) break;
    out.push_back(t);
  }
  return out;
}

// The advert is created beneath the provider's object because InHouseAd::OnStart searches upwards
// for a provider to register with. OnStart also destroys an advert that does not list the running
// platform, so the platforms pushed here decide whether it survives.
eng::Ref<InHouseAd> MakeAdvert(eng::Object& providerObject, const std::string& objectName, const PromoGame& g,
                               const std::vector<eng::TextureId>& imgs) {
  eng::Object& o = providerObject.GetWorld().Create(objectName, &providerObject.GetTransform());
  auto& advert = o.Add<InHouseAd>();
  advert.platforms.clear();
  advert.imgs = imgs;
  if (!g.android.empty()) {
    advert.linkAndroid = g.android;
    advert.platforms.push_back(eng::RuntimePlatform::Android);
  }
  if (!g.ios.empty()) {
    advert.linkIOS = g.ios;
    advert.platforms.push_back(eng::RuntimePlatform::IPhone);
  }
  // No Windows store platform runs this build: the link is kept, no platform added.
  if (!g.windows.empty()) advert.linkWSA = g.windows;
  advert.showTime = 15;
  return eng::Ref<InHouseAd>(advert);
}

}  // namespace

// Repeated calls refresh the images of the existing advert instead of adding a second object. When
// no image can be read, an existing advert keeps the images it already has, although bannerImgs is
// now empty.
void PromoGame::LoadBanner() {
  if (!AP_InHouse_B::ih) return;
  bannerImgs = ReadSeries(FileName(), "_B_");
  if (bannerImgs.empty()) return;
  if (bannerAd)
    bannerAd->imgs = bannerImgs;
  else
    bannerAd = MakeAdvert(AP_InHouse_B::ih->GetObject(), FileName() + "_B", *this, bannerImgs);
}

void PromoGame::LoadInterstitial() {
  if (!AP_InHouse_I::ih) return;
  // CreateImageTasks_ picks its marker by the same orientation test, so the names match as long as
  // the orientation has not changed in between. A square screen counts as portrait.
  interstitialImgs = ReadSeries(FileName(), LandscapeScreen() ? "_I_L_" : "_I_P_");
  if (interstitialImgs.empty()) return;
  if (interstitialAd)
    interstitialAd->imgs = interstitialImgs;
  else
    interstitialAd = MakeAdvert(AP_InHouse_I::ih->GetObject(), FileName() + "_I", *this, interstitialImgs);
}

// --- downloader -------------------------------------------------------------

void DownloadManager::ReadAppSettings_() {
  const std::string host = AppSetting("promotionHost");
  serverAdress = host.empty() ? std::string() : host + std::string(kPromoPath);
}

void DownloadManager::OnCreate() {
  dm = this;
  downloadTasks.clear();
  deleteTasks.clear();
  promoGames.clear();
  if (readAppSettings) ReadAppSettings_();
  if (!GetObject().Parent()) GetObject().KeepAcrossLoads();
}

void DownloadManager::OnDisabled() {
  // Cleared before the cancel, so a completion reported from inside Cancel is already ignored.
  listening_ = false;
  if (client && client->Busy()) client->Cancel();
}

// Returns true while less than half a second has built up. It does not reset the timer, so a step
// that goes on must zero timeBasedDelay itself or the next step starts without its pause.
bool DownloadManager::WaitStep_() {
  timeBasedDelay += eng::Clock::Get().DeltaTime();
  return timeBasedDelay < kStepDelay;
}

void DownloadManager::Tick() {
  listening_ = true;
  // Polled ahead of the switch, so a result delivered here is acted on in the same frame.
  if (client) client->Poll();
  if (failPending_) {
    // Cleared before the report, so one refused transfer is reported once, and a refusal raised
    // later in this frame waits for the next.
    failPending_ = false;
    eng::DownloadResult failed;
    failed.error = failReason_;
    OnTransferDone_(failed);
  }

  if (!init) {
    timeBasedDelay += eng::Clock::Get().DeltaTime();
    if (timeBasedDelay > kStartDelay) {
      init = true;
      // The start delay and the step pauses share this timer; zeroing it gives the first step its
      // full pause.
      timeBasedDelay = 0;
      if (DownloadRequired())
        DownloadBaseFile();
      else
        ReadBaseFile();
    }
  }

  eng::Files* files = Prefs::Data();
  switch (currentStep) {
    case Step::Idle:
      // wasUpdating is set while a catalogue request is under way, so the date is stored once when
      // that run comes to rest and not after a plain read of the stored copy. A failed catalogue
      // transfer does not lead to Idle, so the old date stands.
      if (wasUpdating) {
        wasUpdating = false;
        StoreDate(std::string(kLastDownloadKey), DeviceNow());
      }
      break;
    case Step::DownloadingBaseFile:
      wasUpdating = true;
      break;
    case Step::UpdatingLocalBaseFile: {
      if (WaitStep_()) break;
      // The old games' objects have to be destroyed now: ReadingBaseFile assigns promoGames
      // outright, which would drop the references to adverts and list entries still in the world.
      RemoveCurrentGames_();
      const auto text = files ? files->ReadText(kCatalogueDownload) : std::nullopt;
      if (!text) {
        currentStep = Step::Idle;
        return;
      }
      // A page that holds no game (a portal's login page, say) keeps the good copy.
      if (text->empty() || !ParseCatalogue_(*text).empty()) files->WriteText(kCatalogue, *text);
      currentStep = Step::ReadingBaseFile;
      timeBasedDelay = 0;
      break;
    }
    case Step::ReadingBaseFile: {
      if (WaitStep_()) break;
      const auto text = files ? files->ReadText(kCatalogue) : std::nullopt;
      if (!text) {
        currentStep = Step::Idle;
        return;
      }
      promoGames = ParseCatalogue_(*text);
      FilterForPlatform_();
      // Also moves currentStep on to DownloadingImages. The UpdateContent calls that follow show
      // whatever is already on disk while the queue is being fetched.
      CreateImageTasks_();
      for (PromoGame& g : promoGames) g.UpdateContent();
      if (MoreGamesWeb::mgw) MoreGamesWeb::mgw->CreateUIElements();
      heavyUpdateRequired = true;
      timeBasedDelay = 0;
      break;
    }
    case Step::DownloadingImages:
      // The check must come before the next transfer, because newFileName still names the file
      // just received and is overwritten below. A finished catalogue sets this flag too, so on a
      // first run its file becomes the first prevFile.
      if (checkUniqueFile) {
        CheckUniqueFile_();
        break;
      }
      // The short circuit holds the timer still during a transfer, so the pause is counted from
      // the transfer's end.
      if (downloading || WaitStep_()) break;
      timeBasedDelay = 0;
      if (downloadTasks.empty()) {
        currentStep = Step::Idle;
        // Stamp first: loading may mark a bad icon for fetching again.
        for (const PromoGame& g : promoGames) {
          const std::string icon = g.FileName() + ".jpg";
          // A game whose icon failed keeps its old stamp and stays stale for the next catalogue
          // run. Failed banner or interstitial images do not hold the stamp back, since a series
          // may be shorter than the queue assumes.
          if (std::find(failedIcons_.begin(), failedIcons_.end(), icon) == failedIcons_.end())
            StoreDate(g.FileName() + "_LD", DeviceNow());
        }
        failedIcons_.clear();
        for (PromoGame& g : promoGames) g.UpdateContent();
        heavyUpdateRequired = true;
      } else {
        // Copied and not removed: OnTransferDone_ takes the entry off, alone on success or with
        // the rest of its series on failure.
        newFileName = downloadTasks.front();
        uri = "http://" + serverAdress + EncodePath_(newFileName);
        DownloadFile();
      }
      break;
    case Step::UpdatingImages:
      break;
  }

  if (downloadFailed) ReadBaseFile();
  RunDeletePass_();
}

// The timer runs only while names are waiting, so a file is deleted a little over half a second
// after the list starts to fill. The list is cleared whether or not each delete succeeded, so
// there is no second try.
void DownloadManager::RunDeletePass_() {
  if (deleteTasks.empty()) return;
  deleteDelay += eng::Clock::Get().DeltaTime();
  if (deleteDelay <= kStepDelay) return;
  eng::Files* files = Prefs::Data();
  for (const std::string& name : deleteTasks)
    if (!files || !files->Delete(name)) eng::LogLine(name + " didn't exist anyway...");
  deleteTasks.clear();
  deleteDelay = 0;
}

// The stored catalogue may be two days old on a LAN and seven days old otherwise, also when no
// system service exists. With a three-day-old date, a LAN asks for a new one and a mobile
// connection does not. A missing or unreadable date counts as 1999 and is overdue, and a missing
// or empty catalogue is requested whatever its date.
bool DownloadManager::DownloadRequired() {
  const auto last = StoredDate(std::string(kLastDownloadKey), Stamp1999()).value_or(Stamp1999());
  const auto& sys = eng::Services::Get().system;
  const bool lan = sys && sys->Network() == eng::Reachability::Lan;
  const auto updateTime = std::chrono::hours(24 * (lan ? 2 : 7));
  if (DeviceNow() - last > updateTime) return true;
  eng::Files* files = Prefs::Data();
  const auto text = files ? files->ReadText(kCatalogue) : std::nullopt;
  return !text || text->empty();
}

void DownloadManager::DownloadBaseFile() {
  currentStep = Step::DownloadingBaseFile;
  uri = "http://" + serverAdress + std::string(kCatalogue);
  // Received under a separate name, so the stored catalogue stays intact until the new text has
  // been checked. The "txt" ending also matters: OnTransferDone_ uses it to tell the catalogue
  // from an image.
  newFileName = std::string(kCatalogueDownload);
  DownloadFile();
}

void DownloadManager::DownloadFile() {
  downloading = true;
  eng::Files* files = Prefs::Data();
  // No promotion host configured: a failed transfer, and no network touched.
  if (serverAdress.empty() || !files || !files->Usable()) {
    failPending_ = true;
    failReason_ = serverAdress.empty() ? "no promotion host" : "no data folder";
    return;
  }
  if (!client) client = std::make_unique<eng::Downloader>(files->Folder(), transferLimits_);
  eng::Ref<DownloadManager> self(this);
  const bool started = client->Start(uri, newFileName, nullptr, [self](const eng::DownloadResult& r) {
    // Both tests come before the manager is touched, so a result that arrives while the component
    // is disabled is dropped.
    if (self && self->listening_) self->OnTransferDone_(r);
  });
  if (!started) {
    failPending_ = true;
    failReason_ = "transfer refused: " + newFileName;
  }
}

void DownloadManager::OnTransferDone_(const eng::DownloadResult& result) {
  if (!result.ok) {
    eng::LogLine(result.error.empty() ? newFileName + ": failed" : result.error);
    const bool catalogue = currentStep == Step::DownloadingBaseFile;
    RemoveRemainingTasks_();
    // An image that failed keeps the games read; only a failed catalogue
    // falls back to the cached copy.
    if (catalogue) downloadFailed = true;
    downloading = false;
    return;
  }
  checkUniqueFile = true;
  eng::LogLine(newFileName + ": Completed");
  timeBasedDelay = 0;
  downloading = false;
  // Looks at what follows the first dot: "MoreGames_DL.txt" gives "txt" and starts the catalogue
  // step, while "Chess.jpg" gives "jpg" and leaves the queue. A dotted game name such as "A.B.jpg"
  // gives "B.jpg" and still counts as an image.
  const auto dot = newFileName.find('.');
  if (dot != std::string::npos && newFileName.substr(dot + 1) == "txt") {
    currentStep = Step::UpdatingLocalBaseFile;
    timeBasedDelay = 0;
  } else if (!downloadTasks.empty()) {
    downloadTasks.erase(downloadTasks.begin());
  }
}

// Queues the current file for deletion and drops the tasks that depend on it. It serves both
// failed transfers and files that CheckUniqueFile_ finds to be duplicates.
void DownloadManager::RemoveRemainingTasks_() {
  deleteTasks.push_back(newFileName);
  const auto b = newFileName.rfind("_B_");
  const auto i = newFileName.rfind("_I_");
  const bool series = b != std::string::npos || i != std::string::npos;
  if (!series) {
    // The entry may already be gone: a completed transfer has taken it off the queue, and the
    // catalogue was never on it. So only an icon whose transfer failed is recorded in
    // failedIcons_.
    if (!downloadTasks.empty() && downloadTasks.front() == newFileName) {
      downloadTasks.erase(downloadTasks.begin());
      if (newFileName.ends_with(".jpg")) failedIcons_.push_back(newFileName);
    }
    return;
  }
  // The rest of this game's series: the same game and marker exactly.
  const std::size_t mark = (b == std::string::npos) ? i : (i == std::string::npos ? b : std::max(b, i));
  // The later marker counts, since a game's own name may contain one. For "Chess_B_2.jpg" the mark
  // is 5 and the prefix "Chess_B_", so images 2 to 5 leave the queue while the "Chess_I_" entries
  // stay.
  const std::string prefix = newFileName.substr(0, mark + 3);
  std::erase_if(downloadTasks, [&](const std::string& t) {
    if (!t.starts_with(prefix)) return false;
    const std::string rest = t.substr(prefix.size());
    // Spares a game whose name merely begins alike: "Chess_B_X_B_1.jpg" fits the prefix
    // "Chess_B_", but its rest "X_B_1.jpg" holds another marker, so it stays queued.
    return rest.find("_B_") == std::string::npos && rest.find("_I_") == std::string::npos;
  });
}

// Compares the file just received with the one before it, first by size and then at 25 random
// positions. A single difference ends the check; a match at all of them counts as the same
// content, and the newer file is dropped with the rest of its series.
void DownloadManager::CheckUniqueFile_() {
  checkUniqueFile = false;
  if (prevFile.empty()) {
    prevFile = newFileName;
    return;
  }
  eng::Files* files = Prefs::Data();
  const auto a = files ? files->ReadBytes(prevFile) : std::nullopt;
  const auto c = files ? files->ReadBytes(newFileName) : std::nullopt;
  // Moved on ahead of the returns below, so the next check starts from this file whatever the
  // outcome here.
  prevFile = newFileName;
  if (!a || !c) {
    eng::LogLine("Cannot compare " + newFileName);
    return;
  }
  if (a->size() != c->size() || a->empty()) return;
  for (int k = 0; k < kSamples; ++k) {
    const auto at = static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(a->size())));
    if ((*a)[at] != (*c)[at]) return;
  }
  eng::LogLine("Removing File " + newFileName);
  RemoveRemainingTasks_();
}

// Queues all icons first, then all banners, then the interstitials for the current orientation
// only. Two stale games give 2 icons, 10 banners and 10 interstitials, 22 entries in all.
void DownloadManager::CreateImageTasks_() {
  downloadTasks.clear();
  std::vector<std::string> names;
  for (const PromoGame& g : promoGames) {
    const auto stamp = StoredDate(g.FileName() + "_LD", Stamp1999());
    // The comparison is strict, so a stamp equal to the update date counts as current.
    if (!stamp || *stamp < g.lastUpdate) names.push_back(g.FileName());
  }
  for (const auto& n : names) downloadTasks.push_back(n + ".jpg");
  for (const auto& n : names)
    for (int k = 1; k <= kSeriesLength; ++k) downloadTasks.push_back(n + "_B_" + std::to_string(k) + ".jpg");
  const std::string o = LandscapeScreen() ? "L_" : "P_";
  for (const auto& n : names)
    for (int k = 1; k <= kSeriesLength; ++k) downloadTasks.push_back(n + "_I_" + o + std::to_string(k) + ".jpg");
  failedIcons_.clear();
  currentStep = Step::DownloadingImages;
}

void DownloadManager::ReadBaseFile() {
  // Tick calls this method while the flag is set, so it is cleared before the early return;
  // otherwise an unreadable catalogue would be tried again each frame. That return also leaves the
  // present games untouched.
  downloadFailed = false;
  eng::Files* files = Prefs::Data();
  const auto text = files ? files->ReadText(kCatalogue) : std::nullopt;
  if (!text) return;
  // Reading again replaces the games, with their adverts and list entries.
  RemoveCurrentGames_();
  promoGames = ParseCatalogue_(*text);
  std::stable_sort(promoGames.begin(), promoGames.end(),
                   [](const PromoGame& a, const PromoGame& b) { return a.release > b.release; });
  FilterForPlatform_();
  for (PromoGame& g : promoGames) g.UpdateContent();
  if (MoreGamesWeb::mgw) MoreGamesWeb::mgw->CreateUIElements();
}

// Drops the running product itself and the games without a link for this platform. Blanks are
// ignored on either side, so the product "Space Run" matches a game "SpaceRun" and the reverse.
// Outside Android and iPhone only the product test applies.
void DownloadManager::FilterForPlatform_() {
  const auto& sys = eng::Services::Get().system;
  const std::string product = sys ? sys->ProductName() : std::string();
  const auto platform = Running();
  // Goes backwards so that an erase does not shift entries still to be visited, and tests k before
  // lowering it so the unsigned index never wraps inside the loop.
  for (std::size_t k = promoGames.size(); k-- > 0;) {
    const PromoGame& g = promoGames[k];
    bool remove =
        !product.empty() && (g.name == product || g.name == RemoveBlanks(product) || product == RemoveBlanks(g.name));
    if (platform == eng::RuntimePlatform::Android && g.android.empty()) remove = true;
    if (platform == eng::RuntimePlatform::IPhone && g.ios.empty()) remove = true;
    if (remove) promoGames.erase(promoGames.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

// The objects are destroyed before the list is cleared, because the games hold the references
// through which they are found.
void DownloadManager::RemoveCurrentGames_() {
  for (std::size_t k = promoGames.size(); k-- > 0;) {
    PromoGame& g = promoGames[k];
    if (g.bannerAd) GetWorld().DestroyImmediate(g.bannerAd->GetObject());
    if (g.interstitialAd) GetWorld().DestroyImmediate(g.interstitialAd->GetObject());
    if (g.uiElement) GetWorld().DestroyImmediate(g.uiElement->GetObject());
  }
  promoGames.clear();
}

// The flag starts out true, so the first call reloads the content; later calls do nothing until a
// catalogue or image run sets it again.
void DownloadManager::PerformHeavyJobs() {
  if (heavyUpdateRequired)
    for (PromoGame& g : promoGames) g.UpdateContent();
  heavyUpdateRequired = false;
}

// Changes no member, which lets Tick use it as a trial run on a new page before storing that page.
std::vector<PromoGame> DownloadManager::ParseCatalogue_(const std::string& text) {
  std::vector<PromoGame> out;
  const std::string clean = eng::SanitizeUtf8(text);
  for (const std::string& record : Split(clean, '|')) {
    if (record.empty()) continue;
    // Bad records are skipped; the others still count.
    if (auto g = PromoGame::FromRecord(record)) out.push_back(std::move(*g));
  }
  return out;
}

// Works byte by byte: "&" is 0x26, so the high half gives 2, the low half gives 6, and the result
// is "%26". A slash is encoded too, so pass a single name and not a path.
std::string DownloadManager::EncodePath_(std::string_view name) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : name) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace plovik
