/*
 * Builds the game's own adverts: a banner strip, two full-screen video panels and the question
 * asked before a rewarded video is closed. HouseBanner has to run before HouseAds, which hands the
 * banner's parts to the controller and hooks up its buttons. HouseAds in turn has to run before
 * Adverts, which passes the controller's object to the ad manager. Both video panels show one
 * shared surface, owned by a component on the HouseAds root.
 */
#include "game/ads/OfflineAdController.h"
#include "scene/SceneBuilder.h"

namespace scene::build {

namespace {
// Landscape keeps clear of this strip too, so a taller banner means moving the lower parts of the
// screens.
constexpr float kBannerHeight = 150;
// Both video images keep this 9:16 shape, whatever the shape of the canvas.
constexpr Vector2 kVideoSurface{540, 960};
}  // namespace

// The box stretches across the canvas and is centred 75 above the bottom edge, so it covers
// heights 0 to 150. The banner hangs on the canvas and not on the HouseAds root, so switching that
// root off does not hide it.
void Builder::HouseBanner() {
  // The strip below the options, kept free for a banner.
  GameObject* banner =
      ui.Node(canvas, "HouseBanner", {{0, 0}, {1, 0}, {0, kBannerHeight / 2}, {0, kBannerHeight}, {0.5f, 0.5f}});
  ui.Image(banner, "Backdrop", Box::Fill(), Color{0.05f, 0.06f, 0.13f, 1});
  engine::Image* picture = ui.Image(banner, "Picture", Box::Fill(), Color::White(), "HouseAds/banner1");
  picture->preserveAspect = true;
  // The whole picture is the button that opens the promotion.
  engine::Button* open = picture->gameObject()->AddComponent<engine::Button>();
  // Created after the picture, so it lies over it and takes its own presses in the corner.
  engine::Image* closeBg =
      ui.Image(banner, "CloseButton", Box::At({1, 1}, {-30, -30}, {52, 52}), Color{0, 0, 0, 0.55f}, "UI/circle");
  engine::Button* close = closeBg->gameObject()->AddComponent<engine::Button>();
  Icon(closeBg->gameObject(), "Icon", Box::Fill(12), "UI/close", Color::White());
  m_houseBanner = banner;
  m_bannerImage = picture;
  m_bannerOpen = open;
  m_bannerClose = close;
}

// Builds one video panel and returns it, writing the player, the countdown text and the close
// button through the reference parameters. The first two go straight into the controller's fields;
// the button comes back so that HouseAds can attach the right handler. A caption with an empty
// source gets no pill.
GameObject* Builder::VideoPanel(GameObject* parent, const std::string& name, engine::RenderTexture& surface,
                                engine::VideoPlayer*& player, engine::Text*& countdown, engine::Button*& close,
                                engine::Msg caption) {
  GameObject* panel = ui.Node(parent, name, Box::Fill());
  // Catches every press meant for the game beneath.
  ui.Image(panel, "Backdrop", Box::Fill(), Color::Black());
  engine::Image* video = ui.Image(panel, "Video", Box::Fill(), Color::White());
  video->sprite = surface.sprite();
  video->preserveAspect = true;
  // Presses pass through the picture and the pills to the backdrop, which stops them.
  video->raycastTarget = false;
  player = video->gameObject()->AddComponent<engine::VideoPlayer>();

  engine::Image* pill = ui.Image(panel, "CountdownPill", Box::At({0, 1}, {120, -95}, {170, 92}), Color{0, 0, 0, 0.6f},
                                 "UI/round", true, 46);
  pill->raycastTarget = false;
  countdown = ui.Label(pill->gameObject(), "Countdown", Box::Fill(), "", 50, Color::White());
  // The pill is 96 tall and centred at 240, so its lower edge is at 192, clear of the 150 tall
  // strip.
  if (!caption.source.empty()) {
    // Above the bottom strip, which a network banner may cover.
    engine::Image* cap = ui.Image(panel, "CaptionPill", Box::At({0.5f, 0}, {0, 240}, {760, 96}), Color{0, 0, 0, 0.6f},
                                  "UI/round", true, 48);
    cap->raycastTarget = false;
    ui.Label(cap->gameObject(), "Caption", Box::Fill(10), caption, 42, v.accent);
  }
  engine::Image* closeBg =
      ui.Image(panel, "CloseButton", Box::At({1, 1}, {-95, -95}, {96, 96}), Color{0, 0, 0, 0.6f}, "UI/circle");
  close = closeBg->gameObject()->AddComponent<engine::Button>();
  Icon(closeBg->gameObject(), "Icon", Box::Fill(24), "UI/close", Color::White());
  return panel;
}

void Builder::HouseAds() {
  // The house-advert object: inactive until the ad manager turns it on.
  GameObject* root = ui.Node(canvas, "HouseAds", Box::Fill());
  // Kept as a reference because the controller stores its address below; a copy would leave it
  // pointing at a local that dies with this method.
  auto& surface = root->AddComponent<engine::RenderTextureAsset>(static_cast<int>(kVideoSurface.x),
                                                                 static_cast<int>(kVideoSurface.y))
                      ->surface;
  auto* c = root->AddComponent<game::OfflineAdController>();

  engine::Button *closeInterstitial = nullptr, *closeRewarded = nullptr;
  GameObject* interstitial = VideoPanel(root, "Interstitial", surface, c->interstitialVideoPlayer,
                                        c->interstitialCountdownText, closeInterstitial, engine::Msg{});
  GameObject* rewarded = VideoPanel(root, "Rewarded", surface, c->rewardedVideoPlayer, c->rewardedCountdownText,
                                    closeRewarded, TrMsg("Watch to the end to win a life"));

  // Made after the two video panels, so it covers whichever one is showing.
  GameObject* confirm = ui.Node(root, "ConfirmClose", Box::Fill());
  ui.Image(confirm, "Shade", Box::Fill(), v.shade);
  GameObject* w = Window(confirm, {900, 620});
  ui.Label(w, "Title", Box::Center({0, 200}, {820, 100}), TrMsg("Close the video?"), 66, v.accent);
  ui.Label(w, "Text", Box::Center({0, 40}, {800, 180}), TrMsg("Close it now and you will not win the extra life."), 44,
           v.textLight);
  engine::Button* keep =
      ui.Button(w, "No", Box::Center({-205, -190}, {370, 130}), TrMsg("KEEP WATCHING"), v.correctColor, 44);
  engine::Button* leave =
      ui.Button(w, "Yes", Box::Center({205, -190}, {370, 130}), TrMsg("CLOSE ANYWAY"), v.incorrectColor, 44);

  c->bannerPanel = m_houseBanner;
  c->interstitialPanel = interstitial;
  c->rewardedPanel = rewarded;
  c->confirmationClosePanel = confirm;
  c->sharedRenderTexture = &surface;
  c->promoUrl = v.promoUrl;
  c->bannerImageComponent = m_bannerImage;
  // Picture one is also what HouseBanner puts in the strip at first, so the two names should
  // change together.
  c->bannerImage1 = UiKit::Sprite("HouseAds/banner1");
  c->bannerImage2 = UiKit::Sprite("HouseAds/banner2");
  c->bannerSwitchInterval = v.bannerSwitchInterval;
  c->remoteBannerUrl1 = v.remoteBannerUrl1;
  c->remoteBannerUrl2 = v.remoteBannerUrl2;
  c->remoteVideoPromoUrl = v.remoteVideoPromoUrl;

  // Each close button has its own handler, and the confirmation's two answers go back to the same
  // controller.
  closeInterstitial->AddListener([c] { c->OnClickCloseInterstitial(); });
  closeRewarded->AddListener([c] { c->OnClickCloseRewarded(); });
  keep->AddListener([c] { c->NoCloseConfirmation(); });
  leave->AddListener([c] { c->YesCloseConfirmation(); });
  m_bannerOpen->AddListener([c] { c->OnClickPromo(); });
  m_bannerClose->AddListener([c] { c->OnClickCloseBanner(); });

  // Inactive until the ad manager turns it on.
  root->SetActive(false);
  // Adverts reads this to find the object the ad manager switches on.
  refs.offlineAds = c;
}

}  // namespace scene::build
