/*
 * Simulates an advertising service inside the engine's frame loop. Calls from the game are
 * recorded at once, but callbacks wait in a queue that Tick empties as its clock passes their due
 * times. ShownParts turns the current adverts into screen rectangles, and both Draw and
 * ReservedTop work from it, so the picture and the reserved space agree. HandleInput gives the
 * interstitial the input while it is up and closes it through its button. The service holds
 * adverts by weak pointer only: the game owns them, and one it lets go disappears.
 */
#include "platform/house_ads.h"

#include <algorithm>

namespace eng {

// Must be owned by a shared_ptr, since LoadLater takes a weak pointer from it. It keeps a plain
// reference to the service, which has to be alive whenever Load or Destroy is called.
class HouseAdService::Banner : public BannerView, public std::enable_shared_from_this<Banner> {
public:
    Banner(HouseAdService& s, std::string unit, AdSize adSize, AdPosition pos, bool wide)
        : service(s), unitId(std::move(unit)), size(adSize), position(pos), fullWidth(wide) {}
    void Load(const AdRequest&) override;
    void Destroy() override;
    HouseAdService& service;
    std::string unitId;
    AdSize size;
    AdPosition position;
    bool fullWidth;  // asked for the screen's width: it follows the screen when that changes
    bool loaded = false, destroyed = false;
    int generation = 0;  // a newer load or a destroy cancels older events
};

// Owned and bound to the service as a Banner is. Nothing clears shown again, so one object opens
// at most once, even if it is loaded anew.
class HouseAdService::Interstitial : public InterstitialAd,
                                     public std::enable_shared_from_this<Interstitial> {
public:
    Interstitial(HouseAdService& s, std::string unit) : service(s), unitId(std::move(unit)) {}
    void Load(const AdRequest&) override;
    bool IsLoaded() const override { return loaded && !destroyed; }
    void Show() override;
    void Destroy() override;
    void Close();
    HouseAdService& service;
    std::string unitId;
    bool loaded = false, destroyed = false, shown = false;
    int generation = 0;
};

HouseAdService::HouseAdService(HouseAdSettings settings)
    : settings_(settings), rng_(settings.seed) {}

HouseAdService::~HouseAdService() = default;

void HouseAdService::Record(std::string call, std::string detail) {
    calls_.push_back({std::move(call), std::move(detail)});
    if (calls_.size() > kKeptCalls) calls_.pop_front();  // a long session keeps no history
    if (onCall) onCall(calls_.back());
}

void HouseAdService::Later(float delay, std::function<void()> fn) {
    // A negative delay counts as none, while eventDelay is added to every entry. At clock 10 with
    // a latency of 0.3 and an eventDelay of 0.5, a load's event is due at 10.8.
    pending_.push_back({clock_ + std::max(0.0f, delay) + settings_.eventDelay, std::move(fn)});
}

bool HouseAdService::Fills() {
    // Clamped at each use because settings() lets callers change the rate at run time.
    return rng_.Value() < std::clamp(settings_.fillRate, 0.0f, 1.0f);
}

void HouseAdService::SetPauseOnBackground(bool pause) {
    pauseOnBackground_ = pause;
    Record("SetPauseOnBackground", pause ? "true" : "false");
}

void HouseAdService::SetRequestConfiguration(const AdRequestConfiguration& config) {
    config_ = config;
    std::string ids;
    for (const auto& id : config.testDeviceIds) ids += (ids.empty() ? "" : ",") + id;
    Record("SetRequestConfiguration", ids);
}

void HouseAdService::Initialize(std::function<void(const AdInitStatus&)> onComplete) {
    Record("Initialize");
    Later(settings_.latency, [cb = std::move(onComplete)] {
        if (cb) cb(AdInitStatus{});
    });
}

void HouseAdService::RunOnMainThread(std::function<void()> action) {
    Record("RunOnMainThread");
    Later(0, std::move(action));
}

namespace {

// An anchored adaptive banner WIDTH wide (kFullWidth: the screen's width) on SCREEN.
AdSize AdaptiveBannerSize(int width, ScreenSize screen) {
    int w = width == AdSize::kFullWidth ? screen.width : width;
    if (w <= 0) w = 320;
    // About 50/320 of the width tall, at least 50 pixels, and never more than 15 % of the
    // screen's height (wide screens would otherwise lose a third of it).
    int h = std::max(50, w * 50 / 320);
    // On 1080 x 2340 the width gives 168 and the cap is 351, so 168 stays. On 2340 x 1080 the
    // width gives 365 and the cap cuts it to 162. The inner max keeps the 50 pixel minimum on very
    // low screens, and a height of 0 skips the cap.
    if (screen.height > 0) h = std::min(h, std::max(50, screen.height * 15 / 100));
    return {w, h};
}

}  // namespace

AdSize HouseAdService::AnchoredAdaptiveBannerSize(int width) const {
    return AdaptiveBannerSize(width, screen_);
}

std::shared_ptr<BannerView> HouseAdService::CreateBanner(const std::string& unitId, AdSize size,
                                                         AdPosition position) {
    Record("CreateBanner", unitId);
    // The game may pass kFullWidth or the size AnchoredAdaptiveBannerSize gave it for this screen.
    // Both count as full width: on 1080 x 2340, a 1080 x 168 banner follows later screen changes,
    // while 1080 x 100 keeps its size.
    const bool fullWidth = size.width == AdSize::kFullWidth ||
                           (size.width == screen_.width &&
                            size.height == AdaptiveBannerSize(size.width, screen_).height);
    auto b = std::make_shared<Banner>(*this, unitId, size, position, fullWidth);
    banners_.push_back(b);
    return b;
}

std::shared_ptr<InterstitialAd> HouseAdService::CreateInterstitial(const std::string& unitId) {
    Record("CreateInterstitial", unitId);
    auto ad = std::make_shared<Interstitial>(*this, unitId);
    // Drops the entries of released adverts here, so the list does not grow with every advert
    // made.
    interstitials_.erase(std::remove_if(interstitials_.begin(), interstitials_.end(),
                                        [](const auto& w) { return w.expired(); }),
                         interstitials_.end());
    interstitials_.push_back(ad);
    return ad;
}

template <class Ad>
void HouseAdService::LoadLater(Ad& ad, const char* call) {
    Record(call, ad.unitId);
    if (ad.destroyed) return;
    // Two loads within the latency get generations 1 and 2; when the first event comes due it
    // finds 2 and is dropped. The loaded flag is left alone until the result arrives, so an advert
    // already loaded stays usable during a reload.
    int gen = ++ad.generation;
    // Drawn at the request, not at delivery, so a given seed ties results to the order of the load
    // calls, whatever the latency.
    bool fill = Fills();
    std::weak_ptr<Ad> self = ad.weak_from_this();
    Later(settings_.latency, [self, gen, fill] {
        auto a = self.lock();
        if (!a || a->destroyed || a->generation != gen) return;
        // Set before the callback, so an onLoaded handler can call Show straight away.
        a->loaded = fill;
        if (fill && a->events.onLoaded) a->events.onLoaded();
        if (!fill && a->events.onFailedToLoad) a->events.onFailedToLoad();
    });
}

void HouseAdService::Banner::Load(const AdRequest&) {
    service.LoadLater(*this, "LoadBanner");
}

void HouseAdService::Banner::Destroy() {
    service.Record("DestroyBanner", unitId);
    destroyed = true;
    loaded = false;
    ++generation;
}

void HouseAdService::Interstitial::Load(const AdRequest&) {
    service.LoadLater(*this, "LoadInterstitial");
}

void HouseAdService::Interstitial::Show() {
    service.Record("ShowInterstitial", unitId);
    if (!IsLoaded() || shown) return;
    shown = true;
    // Takes effect at once: input is held and the advert drawn from here on, while onOpening waits
    // for a Tick.
    service.showing_ = weak_from_this();
    // Forgets an earlier press, so closing needs one that begins on this advert's button.
    service.closePressed_ = false;
    std::weak_ptr<Interstitial> self = weak_from_this();
    service.Later(0, [self] {
        if (auto i = self.lock(); i && i->events.onOpening) i->events.onOpening();
    });
}

void HouseAdService::Interstitial::Close() {
    // Cleared before onClosed is queued, so by the time the handler runs this advert no longer
    // holds input or game time.
    service.showing_.reset();
    std::weak_ptr<Interstitial> self = weak_from_this();
    service.Later(0, [self] {
        if (auto i = self.lock(); i && i->events.onClosed) i->events.onClosed();
    });
}

void HouseAdService::Interstitial::Destroy() {
    service.Record("DestroyInterstitial", unitId);
    // Destroying some other interstitial must not take down the one on screen. No onClosed is
    // queued on this path.
    if (service.showing_.lock().get() == this) service.showing_.reset();
    destroyed = true;
    loaded = false;
    ++generation;
}

void HouseAdService::Tick(float dt) {
    clock_ += dt;
    // Run what is due; actions may queue more (they run in a later frame).
    std::vector<Pending> due, later;
    // Due actions run in the order they were queued, not by due time: if entries due at 5.3 and
    // then 5.1 were queued, a tick reaching 5.4 runs the 5.3 one first.
    for (auto& p : pending_) (p.due <= clock_ ? due : later).push_back(std::move(p));
    // Must come before the actions run, or whatever they queue would be overwritten.
    pending_ = std::move(later);
    for (auto& p : due) p.fn();
}

bool HouseAdService::bannerVisible() const {
    for (const auto& w : banners_)
        if (auto b = w.lock(); b && b->loaded && !b->destroyed) return true;
    return false;
}

// Also turns false when the game releases the shown advert without closing it.
bool HouseAdService::interstitialShowing() const {
    return !showing_.expired();
}

bool HouseAdService::HoldsGameTime() const {
    return pauseOnBackground_ && interstitialShowing();
}

Vector2 HouseAdService::closeButtonCentre(ScreenSize s) const {
    float r = closeButtonRadius(s);
    return {static_cast<float>(s.width) - r * 1.6f, static_cast<float>(s.height) - r * 1.6f};
}

float HouseAdService::closeButtonRadius(ScreenSize s) const {
    // At least 44 CSS pixels across on a phone (about 7 mm): 13 % of the short side.
    return std::max(24.0f, static_cast<float>(std::min(s.width, s.height)) * 0.065f);
}

bool HouseAdService::HandleInput(const InputState& in, ScreenSize screen) {
    screen_ = screen;
    auto showing = showing_.lock();
    if (!showing) return false;
    Vector2 c = closeButtonCentre(screen);
    // Stays below the centre's 1.6 radii from the edges, so the whole target is on screen.
    float r = closeButtonRadius(screen) * 1.4f;  // a forgiving touch target
    bool over = (in.mousePosition - c).Length() <= r;
    // Press and release must both be on the button; a drag that starts elsewhere does not close.
    // Testing the press first lets a tap that begins and ends in one frame work.
    if (in.mouseDown[0]) closePressed_ = over;
    if (in.mouseUp[0]) {
        if (closePressed_ && over) showing->Close();
        closePressed_ = false;
    }
    return true;  // the game sees no input while the interstitial is up
}

static void AddQuad(DrawList& list, const std::string& picture, float x0, float y0, float x1,
                    float y1, Color color) {
    DrawUIItem item;
    item.quad.picture = picture;
    item.quad.corners[0] = {x0, y0};
    item.quad.corners[1] = {x1, y0};
    item.quad.corners[2] = {x1, y1};
    item.quad.corners[3] = {x0, y1};
    item.quad.color = color;
    item.quad.pixelWidth = x1 - x0;
    item.quad.pixelHeight = y1 - y0;
    list.ui.push_back(std::move(item));
}

std::vector<HouseAdService::ShownPart> HouseAdService::ShownParts(ScreenSize s) const {
    std::vector<ShownPart> parts;
    const float W = static_cast<float>(s.width), H = static_cast<float>(s.height);
    for (const auto& w : banners_) {
        auto b = w.lock();
        if (!b || !b->loaded || b->destroyed) continue;
        // Measured afresh for the given screen, so turning the device resizes the banner without a
        // new load.
        const AdSize size = b->fullWidth ? AdaptiveBannerSize(AdSize::kFullWidth, s) : b->size;
        const float bh = static_cast<float>(size.height);
        const float bw = std::min(W, static_cast<float>(size.width));
        const float x0 = (W - bw) / 2;
        if (b->position == AdPosition::Top)
            parts.push_back({"ad:banner", x0, H - bh, x0 + bw, H});
        else
            parts.push_back({"ad:banner", x0, 0, x0 + bw, bh});
    }
    // Added after the banners because the order of the parts is the drawing order; the close
    // button comes last, on top.
    if (interstitialShowing()) {
        parts.push_back({"ad:interstitial", 0, 0, W, H});
        const Vector2 c = closeButtonCentre(s);
        const float r = closeButtonRadius(s);
        parts.push_back({"ad:close", c.x - r, c.y - r, c.x + r, c.y + r});
    }
    return parts;
}

float HouseAdService::ReservedTop(ScreenSize s) const {
    float top = 0;
    // Bottom banners do not reach the top edge and are left out. Top banners overlap rather than
    // stack, so heights of 168 and 100 reserve 168.
    for (const ShownPart& p : ShownParts(s))
        if (p.name == "ad:banner" && p.y1 >= static_cast<float>(s.height))
            top = std::max(top, p.y1 - p.y0);
    return top;
}

namespace {

// The adverts' pictures, their shapes (width / height) and what shows around them where a
// screen's shape differs: the banner's own green along its strip, the interstitial's sky.
constexpr float kBannerAspect = 640.0f / 100.0f;
constexpr float kInterstitialAspect = 900.0f / 1600.0f;
constexpr Color kBannerStrip{0.32f, 0.69f, 0.26f, 1};
constexpr Color kInterstitialBackdrop{0.80f, 0.92f, 0.90f, 1};

// The largest rectangle of shape `aspect` centred in the given one.
void AddFitted(DrawList& list, const std::string& picture, float aspect, float x0, float y0,
               float x1, float y1) {
    float w = x1 - x0, h = y1 - y0;
    // A 1080 x 168 banner strip is wider than 6.4 to 1, so the picture becomes 1075.2 x 168 with
    // 2.4 pixels of strip at either side. The interstitial on 1080 x 2340 is limited by width
    // instead: 1080 x 1920, with 210 pixels of backdrop above and below.
    if (w > h * aspect)
        w = h * aspect;
    else
        h = w / aspect;
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    AddQuad(list, picture, cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, {});
}

// A banner's strip: its colour, then the picture as large as it fits, in proportion.
void AddBanner(DrawList& list, float x0, float y0, float x1, float y1) {
    AddQuad(list, "", x0, y0, x1, y1, kBannerStrip);
    AddFitted(list, "Ads/banner", kBannerAspect, x0, y0, x1, y1);
}

}  // namespace

void HouseAdService::Draw(DrawList& list, ScreenSize s) {
    screen_ = s;
    for (const ShownPart& p : ShownParts(s)) {
        if (p.name == "ad:banner") {
            AddBanner(list, p.x0, p.y0, p.x1, p.y1);
        } else if (p.name == "ad:interstitial") {
            AddQuad(list, "", p.x0, p.y0, p.x1, p.y1, kInterstitialBackdrop);
            AddFitted(list, "Ads/interstitial", kInterstitialAspect, p.x0, p.y0, p.x1, p.y1);
        } else {
            AddQuad(list, "Ads/close", p.x0, p.y0, p.x1, p.y1, {});
        }
    }
    // Pruned here because ShownParts is const and can only skip released banners.
    banners_.erase(
        std::remove_if(banners_.begin(), banners_.end(), [](const auto& w) { return w.expired(); }),
        banners_.end());
}

float HouseAdService::ReservedTopAhead(ScreenSize s) const {
    // Does not depend on a banner being loaded, unlike ReservedTop.
    return static_cast<float>(AdaptiveBannerSize(AdSize::kFullWidth, s).height);
}

void HouseAdService::DrawAhead(DrawList& list, ScreenSize s) const {
    const AdSize size = AdaptiveBannerSize(AdSize::kFullWidth, s);
    const float W = static_cast<float>(s.width), H = static_cast<float>(s.height);
    const float bw = std::min(W, static_cast<float>(size.width));
    const float x0 = (W - bw) / 2;
    // The same rectangle ShownParts gives a full-width top banner, so the rehearsed strip matches
    // the one drawn later.
    AddBanner(list, x0, H - static_cast<float>(size.height), x0 + bw, H);
    // A loaded interstitial is shown at one of the game's fixed moments.
    for (const auto& w : interstitials_)
        if (auto ad = w.lock(); ad && ad->IsLoaded() && !ad->shown && !interstitialShowing()) {
            // One is enough, as interstitials share this picture.
            AddFitted(list, "Ads/interstitial", kInterstitialAspect, 0, 0, W, H);
            break;
        }
}

}  // namespace eng
