/*
 * Simulates an ad network. A load draws its outcome at once on the main thread, and a job on the
 * NotifyThread delivers it when the latency has passed on the game clock. Showing an advert puts
 * the creative up through TestAdViews, whose callbacks come in on the main thread and are passed
 * to the NotifyThread to be raised. The network owns the shared Core, while adverts and banners
 * hold it weakly, so they may outlive the network. Publish has to be called each frame for timed
 * answers to fall due.
 */
#include "sdk/ads/TestAdNetwork.h"

#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/MainThreadQueue.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "sdk/NotifyThread.h"
#include "sdk/ads/TestAdViews.h"

namespace sdk::ads {

std::string AdError::ToString() const {
  return "Code: " + std::to_string(m_code) + ", Message: " + m_message + ", Domain: " + m_domain;
}

// State shared by the network and the adverts it hands out. Queued jobs hold adverts and adverts
// refer back to the Core, so a strong reference there would form a cycle.
struct TestAdNetwork::Core {
  explicit Core(TestAdConfig c, TestAdViews* v) : config(std::move(c)), views(v) {}
  const TestAdConfig config;
  TestAdViews* views;  // main thread only; empty after shutdown
  NotifyThread thread;
  const void* shownBanner = nullptr;  // main thread only
  int creatives = 0;                  // main thread only
  mutable std::mutex mutex;           // guards the three below
  std::vector<Request> requests;
  std::map<std::string, size_t> requestCounts;
  int initializeCalls = 0;

  void Note(Request r) {
    std::lock_guard lock(mutex);
    // Counted before `r` is moved away below. The counts are not trimmed with the list: after 300
    // banner loads requestCount gives 300 while requests() holds the last 256.
    ++requestCounts[r.kind];
    // A day of play asks for a banner every few seconds.
    if (requests.size() >= kKeptRequests) requests.erase(requests.begin());
    requests.push_back(std::move(r));
  }
};

namespace {

using Core = TestAdNetwork::Core;

// A chance of 0 or 1 is settled without drawing a number, so it does not advance the random
// sequence of a seeded run. For 0.8 the draw must be below 800000.
bool Chance(double p) {
  if (p <= 0) return false;
  if (p >= 1) return true;
  return engine::Random::Range(0, 1000000) < static_cast<int>(p * 1000000);
}

// What answers a load, drawn on the main thread when the load is asked for.
LoadAdErrorPtr DrawLoadError(const TestAdKind& kind, const std::string& unitId) {
  // The checks run from the request outwards, and the first that fails decides the error; null
  // means the load succeeds.
  if (unitId.empty()) return std::make_shared<LoadAdError>(1, "Invalid request: the ad unit id is empty.");
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable ||
      Chance(kind.networkError))
    return std::make_shared<LoadAdError>(2, "Network error: the test network could not be reached.");
  // Fill applies only to loads that got past the network check: with error=0.2 and fill=0.5, a
  // fifth of loads fail as network errors, two fifths get no fill and two fifths get an advert.
  if (!Chance(kind.fill)) return std::make_shared<LoadAdError>(3, "No fill: the test network had no advert to serve.");
  return nullptr;
}

// The creative number tells adverts apart: kind "rewarded" with number 3 gives "test-rewarded-3".
std::string Response(const std::string& kind, const std::string& unitId, int creative) {
  return "{ \"network\": \"Quiz Test Network\", \"format\": \"" + kind + "\", \"adUnitId\": \"" + unitId +
         "\", \"creative\": \"test-" + kind + "-" + std::to_string(creative) + "\", \"test\": true }";
}

// A show goes from Loaded to Showing to Done. A failed opening goes straight from Loaded to Done,
// and Destroy moves Loaded or Done to Destroyed. No step leads back to Loaded, so an advert can be
// shown once.
enum class ShowState { Loaded, Showing, Done, Destroyed };

// What both full-screen kinds share: the state of one show.
template <class Base>
class FullScreenAd : public Base, public std::enable_shared_from_this<FullScreenAd<Base>> {
 public:
  FullScreenAd(std::weak_ptr<Core> core, std::string response, bool opens)
      : m_core(std::move(core)), m_response(std::move(response)), m_opens(opens) {}

  bool CanShowAd() const override { return m_state.load() == ShowState::Loaded; }
  void Destroy() override {
    // A show in progress ends on its own; a destroyed advert just cannot be shown again.
    ShowState expected = ShowState::Loaded;
    m_state.compare_exchange_strong(expected, ShowState::Destroyed);
    // A failed exchange writes the actual state into `expected`, so it has to be set again before
    // the second try.
    expected = ShowState::Done;
    m_state.compare_exchange_strong(expected, ShowState::Destroyed);
  }
  std::string GetResponseInfo() const override { return m_response; }

 protected:
  // Main thread. Starts the show, or raises the failure to open; true when
  // the creative is to be put up.
  bool BeginShow(const std::shared_ptr<Core>& core) {
    // The jobs below hold this reference, so the advert lives until its failure has been raised
    // even if the game drops it at once.
    auto self = this->shared_from_this();
    ShowState expected = ShowState::Loaded;
    // The exchange claims the advert in one step: a second Show finds it no longer Loaded, gets
    // error 4 and leaves the state as it was.
    if (!m_state.compare_exchange_strong(expected, ShowState::Showing)) {
      core->thread.Soon([self] {
        self->OnAdFullScreenContentFailed.Raise(
            std::make_shared<AdError>(4, "The advert was already shown or was destroyed."));
      });
      return false;
    }
    // Whether the advert opens was drawn at load time, so CanShowAd stays true until this point.
    // The failed attempt uses the advert up. `views` is also null after Shutdown.
    if (!m_opens || !core->views) {
      m_state = ShowState::Done;
      core->thread.Soon([self] {
        self->OnAdFullScreenContentFailed.Raise(
            std::make_shared<AdError>(5, "Failed to open: the test creative could not be shown."));
      });
      return false;
    }
    return true;
  }

  // The creative holds the advert while it is up: the game may let go of
  // an advert as soon as it has asked for it to be shown.
  // `afterClosed` runs on the main thread once the close is raised.
  TestAdViews::FullScreenCallbacks Callbacks(std::function<void()> onEarned, std::function<void()> afterClosed = {}) {
    std::shared_ptr<FullScreenAd> self = this->shared_from_this();
    std::weak_ptr<Core> wcore = m_core;
    // Queues a raise on the NotifyThread. `raise` is a plain function pointer, so the lambdas
    // passed in can capture nothing and receive the advert as their argument. Once the Core is
    // gone the event is dropped.
    auto onWorker = [wcore, self](void (*raise)(FullScreenAd&)) {
      if (auto c = wcore.lock()) c->thread.Soon([self, raise] { raise(*self); });
    };
    TestAdViews::FullScreenCallbacks cb;
    cb.onClicked = [onWorker] { onWorker([](FullScreenAd& a) { a.OnAdClicked.Raise(); }); };
    // Passed on unwrapped, so it runs on the main thread; the caller has to move any notification
    // to the NotifyThread itself.
    cb.onEarned = std::move(onEarned);
    cb.onClosed = [onWorker, self, afterClosed = std::move(afterClosed)] {
      ShowState expected = ShowState::Showing;
      // Done is set before the event is queued, so a Destroy called from a closed handler finds
      // the show finished and takes effect.
      self->m_state.compare_exchange_strong(expected, ShowState::Done);
      onWorker([](FullScreenAd& a) { a.OnAdFullScreenContentClosed.Raise(); });
      if (afterClosed) afterClosed();
    };
    return cb;
  }

  std::weak_ptr<Core> m_core;
  std::string m_response;
  bool m_opens;
  std::atomic<ShowState> m_state{ShowState::Loaded};
};

class TestInterstitial : public FullScreenAd<InterstitialAd> {
 public:
  using FullScreenAd::FullScreenAd;
  void Show() override {
    auto core = m_core.lock();
    // With the Core gone, Show returns without any notification; in the other failing cases
    // BeginShow has queued one.
    if (!core || !BeginShow(core)) return;
    auto self = std::static_pointer_cast<TestInterstitial>(shared_from_this());
    core->views->ShowInterstitial(core->config.closeDelay, Callbacks({}));
    // One job raises both, so the impression follows the opening with nothing from this thread in
    // between.
    core->thread.Soon([self] {
      self->OnAdFullScreenContentOpened.Raise();
      self->OnAdImpressionRecorded.Raise();
    });
  }
};

class TestRewarded : public FullScreenAd<RewardedInterstitialAd> {
 public:
  TestRewarded(std::weak_ptr<Core> core, std::string response, bool opens, int64_t paidMicros)
      : FullScreenAd(std::move(core), std::move(response), opens), m_paid(paidMicros) {}
  void Show(std::function<void(Reward)> onUserEarnedReward) override {
    auto core = m_core.lock();
    if (!core || !BeginShow(core)) return;
    auto self = std::static_pointer_cast<TestRewarded>(shared_from_this());
    std::weak_ptr<Core> wcore = m_core;
    // Queues the game's reward handler on the NotifyThread at `due`. A missing handler or a
    // vanished Core makes it do nothing.
    auto send = [wcore, reward = std::move(onUserEarnedReward)](double due) {
      if (auto c = wcore.lock(); c && reward) c->thread.At(due, [reward] { reward(Reward{10, "coins"}); });
    };
    const double late = core->config.rewardAfterClose;
    if (late <= 0) {
      // The views report the reward when the countdown ends, while the creative is still up, so it
      // is queued ahead of the close.
      core->views->ShowRewarded(core->config.rewardSeconds, Callbacks([send] { send(NotifyThread::kNow); }));
    } else {
      // As real networks sometimes do: the earned reward is told only after
      // the advert has closed.
      auto earned = std::make_shared<bool>(false);
      // The callbacks run on the main thread, so the shared flag needs no lock. An advert skipped
      // early leaves it false and pays nothing. With rewardlate=2 and a close at game time 50, the
      // reward falls due at 52.
      core->views->ShowRewarded(core->config.rewardSeconds, Callbacks([earned] { *earned = true; },
                                                                      [earned, send, late] {
                                                                        if (*earned)
                                                                          send(engine::Time::timeAsDouble() + late);
                                                                      }));
    }
    core->thread.Soon([self] {
      self->OnAdFullScreenContentOpened.Raise();
      self->OnAdImpressionRecorded.Raise();
      self->OnAdPaid.Raise(AdValue{self->m_paid, "USD"});
    });
  }

 private:
  int64_t m_paid;
};

class TestBanner : public BannerView, public std::enable_shared_from_this<TestBanner> {
 public:
  TestBanner(std::weak_ptr<Core> core, std::string unitId, AdSize size)
      : m_core(std::move(core)), m_unitId(std::move(unitId)), m_size(size) {}

  // The throwing checks come before Note, so a refused request is not recorded. A banner can be
  // loaded repeatedly; each load outdates the answers still pending for earlier ones.
  void LoadAd(const AdRequest& request) override {
    if (m_destroyed) throw std::runtime_error("the banner view was destroyed");
    if (m_unitId.empty()) throw std::invalid_argument("the banner ad unit id is empty");
    auto core = m_core.lock();
    if (!core) throw std::runtime_error("the ads SDK has shut down");
    const double now = engine::Time::timeAsDouble();
    core->Note({"banner", m_unitId, request.Keywords, now});
    LoadAdErrorPtr error = DrawLoadError(core->config.banner, m_unitId);
    // Unlike the full-screen loads, a banner load uses up a creative number even when it fails.
    const int creative = ++core->creatives;
    m_response = Response("banner", m_unitId, creative);
    const int generation = ++m_generation;
    auto self = shared_from_this();
    core->thread.At(now + core->config.banner.latency, [self, error, generation] {
      // Runs on the NotifyThread, after Destroy or another LoadAd may have happened on the main
      // thread; either makes this answer stale and it is dropped silently.
      if (self->m_destroyed || self->m_generation != generation) return;
      if (error) {
        self->OnBannerAdLoadFailed.Raise(error);
        return;
      }
      // The creative goes up on the main thread, before the game hears of it.
      std::weak_ptr<TestBanner> weak = self;
      // The checks are repeated inside because the banner can be destroyed or reloaded while this
      // waits in the queue. The weak pointer keeps a waiting entry from prolonging the banner's
      // life.
      engine::MainThreadQueue::Post([weak, generation] {
        auto b = weak.lock();
        if (!b || b->m_destroyed || b->m_generation != generation) return;
        auto c = b->m_core.lock();
        if (!c || !c->views) return;
        // Records which banner owns the one visible strip, for Destroy to compare against.
        c->shownBanner = b.get();
        // Banners have no click notification the game listens to.
        c->views->ShowBanner(engine::TrMsg("A quiz a day keeps boredom away"), {});
      });
      self->OnBannerAdLoaded.Raise();
    });
  }

  // The flag is set first so that pending answers drop out. The strip is hidden only if this
  // banner is the one on it: destroying an old banner after a newer one has gone up leaves the
  // newer visible.
  void Destroy() override {
    m_destroyed = true;
    auto core = m_core.lock();
    if (core && core->shownBanner == this) {
      core->shownBanner = nullptr;
      if (core->views) core->views->HideBanner();
    }
  }

  std::string GetResponseInfo() const override { return m_response; }

 private:
  std::weak_ptr<Core> m_core;
  std::string m_unitId;
  AdSize m_size;
  std::string m_response;  // main thread only
  // This and the generation are atomic because the main thread writes them while the NotifyThread
  // reads them.
  std::atomic<bool> m_destroyed{false};
  std::atomic<int> m_generation{0};
};

}  // namespace

TestAdNetwork::TestAdNetwork(TestAdConfig config, TestAdViews* views)
    : m_core(std::make_shared<Core>(std::move(config), views)) {}

// Shutdown may have been called already, so it has to tolerate a second call.
TestAdNetwork::~TestAdNetwork() { Shutdown(); }

// The Core stays alive until the network itself is destroyed, so adverts can still lock it after
// this. That is why the code that shows or hides creatives tests `views` for null.
void TestAdNetwork::Shutdown() {
  m_core->thread.Stop();
  m_core->views = nullptr;
  m_core->shownBanner = nullptr;
}

void TestAdNetwork::Publish(double now) { m_core->thread.Publish(now); }

void TestAdNetwork::Initialize(std::function<void()> onComplete) {
  {
    std::lock_guard lock(m_core->mutex);
    ++m_core->initializeCalls;
  }
  // With the default initLatency of 0.3, a call at game time 5 completes at 5.3, on the
  // NotifyThread.
  m_core->thread.At(engine::Time::timeAsDouble() + m_core->config.initLatency, [onComplete] {
    if (onComplete) onComplete();
  });
}

// The advert or error is settled here and carried by the job, so what happens during the latency
// cannot change the answer. `onLoaded` runs on the NotifyThread with exactly one of the two set.
void TestAdNetwork::LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                       std::function<void(InterstitialAdPtr, LoadAdErrorPtr)> onLoaded) {
  const double now = engine::Time::timeAsDouble();
  m_core->Note({"interstitial", adUnitId, request.Keywords, now});
  const TestAdKind& kind = m_core->config.interstitial;
  LoadAdErrorPtr error = DrawLoadError(kind, adUnitId);
  InterstitialAdPtr ad;
  if (!error)
    ad = std::make_shared<TestInterstitial>(m_core, Response("interstitial", adUnitId, ++m_core->creatives),
                                            !Chance(kind.openFailure));
  m_core->thread.At(now + kind.latency, [onLoaded, ad, error] {
    if (onLoaded) onLoaded(ad, error);
  });
}

void TestAdNetwork::LoadRewardedInterstitialAd(
    const std::string& adUnitId, const AdRequest& request,
    std::function<void(RewardedInterstitialAdPtr, LoadAdErrorPtr)> onLoaded) {
  const double now = engine::Time::timeAsDouble();
  m_core->Note({"rewarded", adUnitId, request.Keywords, now});
  const TestAdKind& kind = m_core->config.rewarded;
  LoadAdErrorPtr error = DrawLoadError(kind, adUnitId);
  RewardedInterstitialAdPtr ad;
  if (!error) {
    // The counter is shared by all kinds, and the pay follows from it: creative 3 pays 1250 + 250
    // * 3 = 2000 micros, or 0.002 USD. The range is 1250 to 3000, repeating every eight creatives.
    const int creative = ++m_core->creatives;
    // Test adverts pay a made-up amount.
    ad = std::make_shared<TestRewarded>(m_core, Response("rewarded", adUnitId, creative), !Chance(kind.openFailure),
                                        1250 + 250 * (creative % 8));
  }
  m_core->thread.At(now + kind.latency, [onLoaded, ad, error] {
    if (onLoaded) onLoaded(ad, error);
  });
}

BannerViewPtr TestAdNetwork::CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) {
  (void)position;  // the test creative always sits at the bottom
  return std::make_shared<TestBanner>(m_core, adUnitId, size);
}

AdSize TestAdNetwork::CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
  // The canvas is 1080 wide; an anchored adaptive banner is about a twelfth
  // of the screen's short side high.
  if (width == FullWidth || width <= 0) width = 1080;
  // The height matches the 150 units TestAdViews gives its banner and does not vary with the
  // width.
  return {width, 150};
}

// Returns a copy made under the lock, so the caller can walk it while further requests are noted.
std::vector<TestAdNetwork::Request> TestAdNetwork::requests() const {
  std::lock_guard lock(m_core->mutex);
  return m_core->requests;
}

size_t TestAdNetwork::requestCount(const std::string& kind) const {
  std::lock_guard lock(m_core->mutex);
  // find, unlike operator[], works on a const map and adds no entry for a kind not seen yet.
  auto it = m_core->requestCounts.find(kind);
  return it == m_core->requestCounts.end() ? 0 : it->second;
}

const TestAdConfig& TestAdNetwork::config() const { return m_core->config; }

int TestAdNetwork::initializeCalls() const {
  std::lock_guard lock(m_core->mutex);
  return m_core->initializeCalls;
}

}  // namespace sdk::ads
