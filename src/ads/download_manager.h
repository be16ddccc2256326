#pragma once
// Keeps the catalogue of the maker's other games and their images in the data
// folder, fetched over HTTP every few days, and turns it into promoted games
// for the more-games panel and the in-house adverts. All work is a small step
// machine run a step at a time from the frame, one transfer at a time.

#include "engine/core/object.h"
#include "engine/platform/downloader.h"
#include "engine/render/draw2d.h"
#include "engine/storage/culture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plovik {

class MoreGameElement;
class InHouseAd;

/// One promoted game, read from one catalogue record.
struct PromoGame {
  std::string name;
  std::string description;
  eng::DateTime release{};
  eng::DateTime lastUpdate{};
  std::string ios;
  std::string android;
  std::string windows;
  /// 0 when no good icon is loaded.
  eng::TextureId icon = 0;
  std::vector<eng::TextureId> bannerImgs;
  std::vector<eng::TextureId> interstitialImgs;
  bool iconAvaiable = false;
  eng::Ref<MoreGameElement> uiElement;
  eng::Ref<InHouseAd> bannerAd;
  eng::Ref<InHouseAd> interstitialAd;

  PromoGame() = default;
  /// Reads one record; false (and an unusable game) for a short record, a bad
  /// release date or a name that cannot name a file.
  static std::optional<PromoGame> FromRecord(const std::string& record);
  /// The name without blanks: names the game's files and settings keys.
  std::string FileName() const;
  void UpdateContent();
  void LoadIcon();
  void LoadBanner();
  void LoadInterstitial();
};

class DownloadManager : public eng::Component {
 public:
  enum class Step {
    Idle = 0,
    DownloadingBaseFile = 1,
    UpdatingLocalBaseFile = 5,
    ReadingBaseFile = 2,
    DownloadingImages = 3,
    UpdatingImages = 4
  };

  static eng::Ref<DownloadManager> dm;

  std::unique_ptr<eng::Downloader> client;
  bool heavyUpdateRequired = true;
  std::string uri;
  std::string newFileName;
  /// Host name followed by the catalogue path; empty host means no request.
  std::string serverAdress;
  bool downloading = false;
  Step currentStep = Step::Idle;
  float timeBasedDelay = 0;
  std::vector<std::string> downloadTasks;
  std::vector<std::string> deleteTasks;
  std::vector<PromoGame> promoGames;
  float deleteDelay = 0;
  bool init = false;
  bool wasUpdating = false;
  std::string prevFile;
  bool checkUniqueFile = false;
  bool downloadFailed = false;
  /// Time and size bounds of every transfer.
  eng::DownloadLimits transferLimits_{};
  /// Read the promotion host from assets/app.json at creation.
  bool readAppSettings = true;

  /// Decodes image bytes into a texture; 0 when they are no image. The
  /// renderer's decoder by default (tests install their own).
  using ImageDecoder = std::function<eng::TextureId(std::span<const std::uint8_t> bytes)>;
  static ImageDecoder decodeImage;
  /// Pixel size of a decoded texture.
  using ImageSize = std::function<std::pair<int, int>(eng::TextureId)>;
  static ImageSize imageSize;

  void PerformHeavyJobs();
  bool DownloadRequired();
  void DownloadBaseFile();
  void DownloadFile();
  void ReadBaseFile();

  static constexpr std::string_view kPromoPath = "/QimGames/Promo/";
  static constexpr std::string_view kCatalogue = "MoreGames.txt";
  static constexpr std::string_view kCatalogueDownload = "MoreGames_DL.txt";
  static constexpr std::string_view kLastDownloadKey = "lastPromoDownload";
  static constexpr float kStartDelay = 0.25f;
  static constexpr float kStepDelay = 0.5f;
  static constexpr int kSeriesLength = 5;
  static constexpr int kSamples = 25;
  static constexpr int kSmallImage = 60;

  /// Decodes a cached image file; 0 when missing, undecodable or too small.
  static eng::TextureId DecodeFile(const std::string& fileName, bool* existed = nullptr, bool* readError = nullptr);

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnDisabled() override;

 private:
  void OnTransferDone_(const eng::DownloadResult& result);
  void RemoveRemainingTasks_();
  void CheckUniqueFile_();
  void CreateImageTasks_();
  void RemoveCurrentGames_();
  void FilterForPlatform_();
  void RunDeletePass_();
  bool WaitStep_();
  void ReadAppSettings_();
  static std::vector<PromoGame> ParseCatalogue_(const std::string& text);
  /// Percent-encodes a file name for the request path.
  static std::string EncodePath_(std::string_view name);
  /// Names of the icon files whose transfer failed in this run of the queue.
  std::vector<std::string> failedIcons_;
  /// A transfer that could not start fails at the next frame, never inside DownloadFile.
  bool failPending_ = false;
  std::string failReason_;
  /// Completions after the downloader was disabled are ignored.
  bool listening_ = true;
};

}  // namespace plovik
