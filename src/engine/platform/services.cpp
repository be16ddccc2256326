/*
 * Implements the desktop services, the queue that carries ad callbacks to the polling thread, and
 * the SIGTERM watcher. Services is one shared instance: InstallDesktop fills its slots, and Poll
 * then drains the two ad queues.
 */
#include "engine/platform/services.h"

#include "engine/core/clock.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <semaphore.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <ctime>
#include <thread>

extern char** environ;

namespace eng {

Reachability DesktopSystemInfo::Network() const {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return Reachability::None;
  bool lan = false;
  // Stops at the first interface that is up, running, not loopback and has an IPv4 or IPv6
  // address. Interfaces without an address have a null ifa_addr.
  for (ifaddrs* a = list; a && !lan; a = a->ifa_next) {
    bool up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK);
    bool ip = a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
    lan = up && ip;
  }
  ::freeifaddrs(list);
  return lan ? Reachability::Lan : Reachability::None;
}

DateTime DesktopSystemInfo::Now() const {
  if (fixedStart_) {
    // Whole seconds only: at 12.9 s of unscaled time the clock shows the start plus 12 s.
    const auto elapsed = static_cast<std::int64_t>(Clock::Get().UnscaledTime());
    return *fixedStart_ + std::chrono::seconds(elapsed);
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 125 and 0 become year 2025, month 1.
  return MakeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

DesktopLinkOpener::DesktopLinkOpener(std::vector<std::string> schemes, std::string program)
    : schemes_(std::move(schemes)), program_(std::move(program)) {}

// Compares the lowercased text before the first colon with the list, so MAILTO: matches mailto.
// Links without a colon or with control characters are refused.
bool DesktopLinkOpener::Allowed(const std::string& url) const {
  auto colon = url.find(':');
  if (url.empty() || colon == std::string::npos) return false;
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; })) return false;
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return std::find(schemes_.begin(), schemes_.end(), scheme) != schemes_.end();
}

bool DesktopLinkOpener::Open(const std::string& url) {
  if (!Allowed(url)) return false;
  std::string program = program_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();  // reap it without blocking the frame
  // True means the program was started; its exit status is dropped.
  return true;
}

void MainThreadQueue::Post(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(fn));
}

void MainThreadQueue::Poll() {
  std::deque<std::function<void()>> ready;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole queue lets callbacks run without the lock, so one may call Post; what it
    // posts waits for the next Poll.
    ready.swap(queue_);
  }
  for (auto& fn : ready) fn();
}

void MobileAds::PostEvent(Event e) {
  queue_.Post([this, e = std::move(e)] {
    // The listener is looked up at delivery, so one set after the event was posted still receives
    // it.
    if (listener_) listener_(e);
  });
}

Services& Services::Get() {
  static Services services;
  return services;
}

void Services::InstallDesktop(const std::string& productName) {
  system = std::make_unique<DesktopSystemInfo>(productName);
  links = std::make_unique<DesktopLinkOpener>();
  analytics = std::make_unique<RecordingAnalytics>();
  mobileAds = std::make_unique<NoMobileAds>();
  placementAds = std::make_unique<NoPlacementAds>();
}

void Services::Poll() {
  if (mobileAds) mobileAds->Poll();
  if (placementAds) placementAds->Poll();
}

namespace {
sem_t terminationSemaphore;
std::atomic<bool> terminationRequested{false};

// Only posts the semaphore, because a signal handler may call very few functions; the real work
// happens on the watcher thread.
void OnSigterm(int) { ::sem_post(&terminationSemaphore); }  // async-signal-safe
}  // namespace

void InstallTerminationHandler(std::function<void()> onTerminate) {
  static bool installed = false;
  // Later calls return here and their onTerminate is dropped.
  if (installed) return;
  installed = true;
  ::sem_init(&terminationSemaphore, 0, 0);
  std::thread([fn = std::move(onTerminate)] {
    // sem_wait also returns nonzero when a signal interrupts it, so it is retried until a post is
    // taken.
    while (::sem_wait(&terminationSemaphore) != 0) {
    }
    // Set before the callback, so the main loop may see the request while fn is still running on
    // this thread.
    terminationRequested = true;
    if (fn) fn();
  }).detach();
  // Installed last, so the semaphore is ready before the handler can post to it.
  struct sigaction action {};
  action.sa_handler = OnSigterm;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
}

bool TerminationRequested() { return terminationRequested; }

}  // namespace eng
