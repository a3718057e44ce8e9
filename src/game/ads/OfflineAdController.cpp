#include "game/ads/OfflineAdController.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/I18n.h"
#include "engine/Log.h"
#include "engine/Video.h"
#include "engine/Web.h"
#include "game/Ui.h"
#include "game/audio/AudioManager.h"
#include "game/state/Player.h"

namespace game {

using engine::Log;
using engine::VideoPlayer;
using engine::WebRequest;

namespace {

constexpr const char* kPromoFile = "promo-ES.mp4";
constexpr const char* kPackedPromo = "VideoPromo/promo-ES.mp4";
// What the banner's strip shows (1080x150 of the canvas) on the largest
// screens, with room for a picture made at twice the size: a larger
// download costs memory and shows nothing more.
constexpr int kBannerMaxWidth = 2160;
constexpr int kBannerMaxHeight = 540;

// A whole number of 64 bits, nothing else around it.
bool ParseInt64(const std::string& s, long long& out) {
  if (s.empty()) return false;
  // strtoll sets errno on overflow but does not clear it on success, so an old error would look
  // like a new one.
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(s.c_str(), &end, 10);
  // Rejects overflow, text without digits, and anything after the number: "12a" stops at the 'a'.
  if (errno != 0 || end == s.c_str() || *end != '\0') return false;
  out = v;
  return true;
}

// The outcome of a check made on another thread, for a routine to wait on.
struct Check {
  // Separate from ok, so that a finished check with a bad result differs from one still running.
  bool done = false;
  bool ok = false;
  std::string error;
};

}  // namespace

void OfflineAdController::Awake() {
  Show(bannerPanel, false);
  Show(interstitialPanel, false);
  Show(rewardedPanel, false);
  Show(confirmationClosePanel, false);
}

void OfflineAdController::OnEnable() {
  // The id doubles as a guard: 0 means not subscribed, so enabling twice does not add a second
  // listener.
  if (rewardedVideoPlayer && !m_videoEndedId)
    m_videoEndedId = rewardedVideoPlayer->loopPointReached.Add([this](VideoPlayer* vp) { OnVideoEnded(vp); });
}

void OfflineAdController::OnDisable() {
  if (rewardedVideoPlayer && m_videoEndedId) rewardedVideoPlayer->loopPointReached.Remove(m_videoEndedId);
  // Back to 0, so the next OnEnable subscribes again.
  m_videoEndedId = 0;
  // The rotation is a routine of this object and ends with it.
  rotationRoutine = {};
}

void OfflineAdController::Start() {
  findVideo = false;
  localVideoPromoPath = engine::Files::DataPath(kPromoFile);
  // Must come before the downloads below, whose temporary files follow the very naming pattern
  // this removes.
  RemoveUnfinishedDownloads();
  if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable) {
    Log::Info("🌐 Internet disponible. Intentando descargar banners y vídeos...");
    if (remoteBannerUrl1.empty())
      Log::Warning("⚠️ URL del banner 1 no asignada.");
    else
      StartRoutine(DownloadBannerImage(remoteBannerUrl1, 1));
    if (remoteBannerUrl2.empty())
      Log::Warning("⚠️ URL del banner 2 no asignada.");
    else
      StartRoutine(DownloadBannerImage(remoteBannerUrl2, 2));
    if (remoteVideoPromoUrl.empty())
      Log::Warning("⚠️ URL del interstitial no asignada.");
    else
      StartRoutine(DownloadVideo(remoteVideoPromoUrl, localVideoPromoPath));
  } else {
    Log::Info("📴 No hay conexión. Se usarán recursos locales si están disponibles.");
  }
  if (!bannerImage1) Log::Warning("⚠️ bannerImage1 no asignado. Se usará imagen por defecto si es necesario.");
  if (!bannerImage2) Log::Warning("⚠️ bannerImage2 no asignado. Se usará imagen por defecto si es necesario.");
}

void OfflineAdController::RemoveUnfinishedDownloads() {
  // Left by a run that ended in the middle of a download; none of this run
  // has started yet.
  engine::Files::RemoveFilesNamed(engine::Files::DataDir(), "." + std::string(kPromoFile) + ".", ".part");
}

// Fetches both pictures again without asking whether they changed; an empty address is skipped.
void OfflineAdController::TryReloadRemoteBanners() {
  if (!remoteBannerUrl1.empty()) StartRoutine(DownloadBannerImage(remoteBannerUrl1, 1));
  if (!remoteBannerUrl2.empty()) StartRoutine(DownloadBannerImage(remoteBannerUrl2, 2));
}

void OfflineAdController::TryReloadRemoteVideo() {
  // A reload may come before Start has set the path.
  if (localVideoPromoPath.empty()) localVideoPromoPath = engine::Files::DataPath(kPromoFile);
  if (!remoteVideoPromoUrl.empty()) StartRoutine(DownloadVideo(remoteVideoPromoUrl, localVideoPromoPath));
}

engine::Routine OfflineAdController::DownloadBannerImage(std::string url, int index) {
  auto request = WebRequest::GetTexture(url);
  request->SetMaxPicture(kBannerMaxWidth, kBannerMaxHeight);
  co_await request->Send();
  if (request->succeeded()) {
    engine::SpritePtr sprite =
        engine::Resources::SpriteFromTexture(request->texture(), "banner" + std::to_string(index));
    if (index == 2)
      bannerImage2 = sprite;
    else if (index == 1)
      bannerImage1 = sprite;
    if (bannerImageComponent) {
      bannerImageComponent->sprite = sprite;
      Log::Info("✅ Imagen del banner " + std::to_string(index) + " cargada desde internet.");
    }
  } else {
    Log::Warning("❌ Fallo al descargar banner " + std::to_string(index) + ". Usando imagen local.");
  }
}

engine::Routine OfflineAdController::DownloadVideo(std::string url, std::string savePath) {
  // The copy that holds the data folder keeps the video up to date.
  if (engine::Files::DataHeldByAnother()) {
    Log::Info("Promo video not downloaded: the game is already open with this data folder.");
    co_return;
  }
  long long announced = -1;
  {
    auto head = WebRequest::Head(url);
    co_await head->Send();
    long long value = 0;
    if (head->succeeded())
      if (auto length = head->GetResponseHeader("Content-Length"); length && ParseInt64(*length, value))
        announced = value;
  }
  if (engine::Files::Exists(savePath)) {
    auto size = engine::Files::Size(savePath);
    if (announced > 0 && size && static_cast<unsigned long long>(announced) == *size) {
      Log::Info("📦 Video en local ya está actualizado, no se descarga.");
      co_return;
    }
    Log::Info("🔄 El vídeo cambió en el servidor, descargando de nuevo...");
  }

  // Into a file of its own first (another download, or another copy of the
  // game, may be writing beside it): only a body that plays replaces the copy.
  std::string part = engine::Files::TemporaryPath(savePath);
  auto get = WebRequest::GetToFile(url, part);
  co_await get->Send();
  if (!get->succeeded()) {
    Log::Warning("❌ Error al descargar el video desde: " + url + " - " + get->error());
    std::remove(part.c_str());
    co_return;
  }
  // A connection that closes early without a length of its own ends like a
  // whole body: the size the server announced, either time, tells them apart.
  {
    long long said = -1;
    if (auto length = get->GetResponseHeader("Content-Length"); length) ParseInt64(*length, said);
    for (long long expected : {announced, said}) {
      if (expected <= 0 || static_cast<unsigned long long>(expected) == get->bytesReceived()) continue;
      Log::Warning("❌ Error al descargar el video desde: " + url + " - " + std::to_string(get->bytesReceived()) +
                   " bytes came, the server announced " + std::to_string(expected));
      std::remove(part.c_str());
      co_return;
    }
  }

  auto check = std::make_shared<Check>();
  if (engine::IVideoBackend* video = engine::Video::backend()) {
    video->Probe(part, [check](bool playable, const std::string& why) {
      check->done = true;
      check->ok = playable;
      check->error = why;
    });
    // Named: g++ 12 mishandles a temporary awaitable that holds a lambda.
    engine::WaitUntil checked{[check] { return check->done; }};
    co_await checked;
  } else {
    check->error = "no video playback here to check it";
  }
  if (!check->ok) {
    Log::Warning("❌ Error al descargar el video desde: " + url + " - " + "not a playable video (" + check->error + ")");
    std::remove(part.c_str());
    co_return;
  }
  // Renamed into place and its folder flushed, as every other write.
  if (std::string why; !engine::Files::MoveIntoPlace(part, savePath, why)) {
    Log::Warning("❌ Error al descargar el video desde: " + url + " - " + "cannot replace " + savePath + " (" + why +
                 ")");
    std::remove(part.c_str());
    co_return;
  }
  Log::Info("✅ Video descargado en: " + savePath);
}

void OfflineAdController::ShowBannerOffline() {
  // Shown before the checks, so the panel appears with its default picture even when nothing can
  // be assigned.
  Show(bannerPanel, true);
  if (!bannerImageComponent) {
    Log::Warning("⚠️ No se ha asignado el Image del banner en el Inspector.");
    return;
  }
  if (bannerImage1 && bannerImage2) {
    bannerImageComponent->sprite = bannerImage1;
    useFirstBanner = true;
    // AdsManager calls this repeatedly; the guard keeps a second rotation from starting beside the
    // first.
    if (!rotationRoutine.IsRunning()) rotationRoutine = StartRoutine(SwitchBannerImage());
    Log::Info("✅ Mostrando banners alternos (1 y 2)");
  } else if (bannerImage1) {
    bannerImageComponent->sprite = bannerImage1;
    Log::Info("✅ Mostrando solo bannerImage1");
  } else if (bannerImage2) {
    bannerImageComponent->sprite = bannerImage2;
    Log::Info("✅ Mostrando solo bannerImage2");
  } else {
    Log::Info("⚠️ No hay banners locales ni remotos. Se mantiene la imagen por defecto del objeto Image.");
  }
}

engine::Routine OfflineAdController::SwitchBannerImage() {
  for (;;) {
    if (bannerImageComponent) {
      // The pictures are looked up anew at each turn, so a banner downloaded meanwhile joins the
      // rotation without a restart. With both present, the flag picks bannerImage1 when true and
      // bannerImage2 when false, then flips.
      if (bannerImage1 && bannerImage2) {
        bannerImageComponent->sprite = useFirstBanner ? bannerImage1 : bannerImage2;
        useFirstBanner = !useFirstBanner;
      } else if (bannerImage1) {
        bannerImageComponent->sprite = bannerImage1;
      } else if (bannerImage2) {
        bannerImageComponent->sprite = bannerImage2;
      } else {
        Log::Info("⚠️ No hay banners definidos. Se mantiene imagen por defecto.");
      }
    }
    co_await engine::WaitForSeconds{bannerSwitchInterval};
  }
}

void OfflineAdController::OnClickCloseBanner() {
  // The routine has to stop as well as the panel; otherwise it would go on changing a hidden
  // picture.
  if (rotationRoutine) {
    StopRoutine(rotationRoutine);
    rotationRoutine = {};
  }
  Show(bannerPanel, false);
}

void OfflineAdController::OnClickPromo() { engine::Application::OpenURL(promoUrl); }

engine::Routine OfflineAdController::PlayPromoVideo(VideoPlayer* vp, engine::GameObject* panel,
                                                    engine::Text* countdownText) {
  findVideo = false;
  SetText(countdownText, "");
  const std::string fallback = engine::Files::StreamingPath(kPackedPromo);
  if (localVideoPromoPath.empty()) localVideoPromoPath = engine::Files::DataPath(kPromoFile);
  std::string path;
  if (engine::Files::Exists(localVideoPromoPath)) {
    findVideo = true;
    Log::Info("📥 Usando video descargado desde internet.");
    path = localVideoPromoPath;
  } else {
    auto request = WebRequest::Get(fallback);
    co_await request->Send();
    if (!request->succeeded()) {
      Log::Warning("❌ El video no existe en StreamingAssets (Android): " + fallback);
      co_return;
    }
    findVideo = true;
    Log::Info("📦 Usando video desde StreamingAssets (Android).");
    path = fallback;
  }
  if (!vp) co_return;
  Show(panel, true);
  vp->targetTexture = sharedRenderTexture;
  vp->url = path;
  // The video's sound follows the game's volume and mute.
  if (AudioManager::Instance) vp->audioOutput = AudioManager::Instance->audioSource;
  ListenForPrepared(vp, countdownText);
  ListenForError(vp, panel);
  vp->Play();
  vp->Prepare();
}

void OfflineAdController::ListenForError(VideoPlayer* vp, engine::GameObject* panel) {
  int& id = vp == rewardedVideoPlayer ? m_rewardedErrorId : m_interstitialErrorId;
  if (id) vp->errorReceived.Remove(id);
  id = vp->errorReceived.Add([this, panel](VideoPlayer* v, const std::string& why) { OnVideoError(v, panel, why); });
}

void OfflineAdController::OnVideoError(VideoPlayer* vp, engine::GameObject* panel, const std::string& why) {
  // Where nothing can play, no file is at fault.
  if (!engine::Video::backend()) return;
  const std::string fallback = engine::Files::StreamingPath(kPackedPromo);
  if (vp->url == localVideoPromoPath && engine::Files::Exists(fallback)) {
    // A kept copy that does not play would show a black advert with only a
    // close button: the packed copy plays instead, and once that one opens
    // (so the fault is the copy's, not the platform's) the copy goes.
    Log::Warning("The downloaded promo video does not play (" + why + "); the packed copy plays instead.");
    m_keptCopyFailed = true;
    vp->url = fallback;
    vp->Play();
    return;
  }
  // Nothing plays: no black panel waiting for a close, and a rewarded
  // advert reports no reward.
  Log::Warning("No promo video plays (" + why + ").");
  m_keptCopyFailed = false;
  EndPlayback(vp, vp == rewardedVideoPlayer ? rewardedCountdownText : interstitialCountdownText);
  Show(panel, false);
  if (vp == rewardedVideoPlayer) {
    Show(confirmationClosePanel, false);
    Player::rewardedAdsOK = false;
    Player::rewardedAdsOn = true;
  }
}

void OfflineAdController::SetAsideKeptCopy() {
  m_keptCopyFailed = false;
  if (engine::Files::DataHeldByAnother() || !engine::Files::Exists(localVideoPromoPath)) return;
  // Out of the way, so the next download replaces it; kept to be looked at.
  const std::string where = engine::Files::SetAside(localVideoPromoPath);
  Log::Warning("The downloaded promo video " + localVideoPromoPath + " is " +
               (where.empty() ? std::string("removed") : "set aside as " + where) + ": it does not play.");
}

void OfflineAdController::ListenForPrepared(VideoPlayer* vp, engine::Text* countdownText) {
  int& id = vp == rewardedVideoPlayer ? m_rewardedPreparedId : m_interstitialPreparedId;
  if (id) vp->prepareCompleted.Remove(id);
  id = vp->prepareCompleted.Add([this, countdownText](VideoPlayer* v) {
    if (m_keptCopyFailed && v->url != localVideoPromoPath) SetAsideKeptCopy();
    // Closing was asked for while it got ready: the confirmation decides.
    if (v == rewardedVideoPlayer && confirmationClosePanel && confirmationClosePanel->activeSelf()) return;
    v->Play();
    if (countdownText && isActiveAndEnabled()) StartRoutine(ShowCountdown(v, countdownText));
  });
}

void OfflineAdController::ListenForEnd(VideoPlayer* vp, engine::Text* countdownText) {
  // Same slot scheme as ListenForPrepared. On the rewarded player this works beside OnVideoEnded:
  // that one records the end, this one stops and rewinds.
  int& id = vp == rewardedVideoPlayer ? m_rewardedEndId : m_interstitialEndId;
  if (id) vp->loopPointReached.Remove(id);
  id = vp->loopPointReached.Add([this, countdownText](VideoPlayer* v) { EndPlayback(v, countdownText); });
}

engine::Routine OfflineAdController::ShowCountdown(VideoPlayer* vp, engine::Text* countdownText) {
  Log::Info("🎬 Comienza el contador");
  for (;;) {
    if (!vp->isPlaying() && !vp->isPaused()) {
      SetText(countdownText, "");
      co_return;
    }
    const float left = static_cast<float>(vp->length() - vp->time());
    // Nearest whole number, ties to the even one.
    long n = std::lrint(left);
    if (n < 0) n = 0;
    // TRANSLATORS: seconds left of the promo video, short: "12s".
    SetText(countdownText, engine::Fill(engine::Tr("{0}s"), {std::to_string(n)}));
    co_await engine::WaitForSeconds{1};
  }
}

void OfflineAdController::EndPlayback(VideoPlayer* vp, engine::Text* countdownText) {
  SetText(countdownText, "");
  if (!vp) return;
  // Errors of the player are swallowed so that callers still reach the lines that report the
  // outcome and hide the panel.
  try {
    vp->Stop();
    vp->SetFrame(0);
  } catch (...) {
  }
}

// Only notes the end. The reward is granted when the player presses close, in
// OnClickCloseRewarded.
void OfflineAdController::OnVideoEnded(VideoPlayer*) { videoFinished = true; }

void OfflineAdController::ShowInterstitialOffline() {
  findVideo = false;
  StartRoutine(InterstitialFlow());
}

engine::Routine OfflineAdController::InterstitialFlow() {
  // Waiting for the inner routine is what makes findVideo valid on the next line.
  co_await StartRoutine(PlayPromoVideo(interstitialVideoPlayer, interstitialPanel, interstitialCountdownText));
  if (findVideo && interstitialVideoPlayer) ListenForEnd(interstitialVideoPlayer, interstitialCountdownText);
}

void OfflineAdController::OnClickCloseInterstitial() {
  // Closed before its end: the video stops with the panel.
  if (interstitialVideoPlayer) EndPlayback(interstitialVideoPlayer, interstitialCountdownText);
  Show(interstitialPanel, false);
}

void OfflineAdController::ShowRewardedOffline() {
  // A true value left from an earlier video would grant the reward on the first press of close.
  videoFinished = false;
  findVideo = false;
  StartRoutine(RewardedFlow());
}

engine::Routine OfflineAdController::RewardedFlow() {
  co_await StartRoutine(PlayPromoVideo(rewardedVideoPlayer, rewardedPanel, rewardedCountdownText));
  if (findVideo && rewardedVideoPlayer) {
    ListenForEnd(rewardedVideoPlayer, rewardedCountdownText);
  } else {
    // Nothing could be played, so failure is reported at once; otherwise the lives popup would
    // wait for an outcome that does not come.
    Player::rewardedAdsOK = false;
    Player::rewardedAdsOn = true;
  }
}

void OfflineAdController::OnClickCloseRewarded() {
  // A video seen to its end pays out and closes. Before that, closing only pauses and asks, and
  // YesCloseConfirmation or NoCloseConfirmation settles it.
  if (videoFinished) {
    EndPlayback(rewardedVideoPlayer, rewardedCountdownText);
    Player::rewardedAdsOK = true;
    Player::rewardedAdsOn = true;
    videoFinished = false;
    Show(rewardedPanel, false);
    return;
  }
  if (rewardedVideoPlayer) rewardedVideoPlayer->Pause();
  Show(confirmationClosePanel, true);
}

void OfflineAdController::YesCloseConfirmation() {
  if (rewardedVideoPlayer) rewardedVideoPlayer->Stop();
  EndPlayback(rewardedVideoPlayer, rewardedCountdownText);
  // The verdict is written before rewardedAdsOn, the flag the popup waits for; leaving early earns
  // nothing.
  Player::rewardedAdsOK = false;
  Player::rewardedAdsOn = true;
  Show(confirmationClosePanel, false);
  Show(rewardedPanel, false);
}

void OfflineAdController::NoCloseConfirmation() {
  Show(confirmationClosePanel, false);
  VideoPlayer* vp = rewardedVideoPlayer;
  if (!vp) return;
  const double left = vp->length() - vp->time();
  // A video still getting ready has nothing watched yet: it goes on.
  if (!vp->isPrepared() || left > static_cast<double>(0.1f)) {
    vp->Play();
    if (rewardedCountdownText) StartRoutine(ShowCountdown(vp, rewardedCountdownText));
    return;
  }
  EndPlayback(vp, rewardedCountdownText);
  Player::rewardedAdsOK = true;
  Player::rewardedAdsOn = true;
  // Cleared once the reward is given, so the same viewing cannot pay twice.
  videoFinished = false;
  Show(rewardedPanel, false);
}

}  // namespace game
