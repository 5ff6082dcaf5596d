#include "platform/sdl/picture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/log.h"
#include "platform/sdl/picture_limits.h"
#include "platform/sdl/resource_files.h"
#include "platform/sdl/surface_ops.h"
#include "platform/sdl/svg_bands.h"

namespace eng::sdl {

namespace {

constexpr int kRasterAtMost = 2048;  // longest side a whole SVG is rasterised at in one piece
constexpr int kPreviewSide = 128;    // longest side of a preview
constexpr double kFrameShareMs = 6;  // rasterising allowed in one frame before the worker
constexpr float kNearShare = 0.02f;  // a raster this much larger or smaller serves as it is

// The picture in FILE at about width x height, in FORMAT; nullptr with the reason in ERROR.
// Touches nothing shared: the worker calls it too.
SDL_Surface* Rasterise(const std::string& file, int width, int height, Uint32 format,
                       std::string& error) {
    SDL_Surface* surface = nullptr;
    if (file.ends_with(".svg")) {
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        if (rw) {
            surface = IMG_LoadSizedSVG_RW(rw, width, height);
            SDL_RWclose(rw);  // the SVG loader leaves it open
        }
    } else {
        surface = IMG_Load(file.c_str());
    }
    // The SVG loader's layout differs from the output's only in the order of its bytes: turned
    // round in place, as a full-screen picture is large.
    SDL_Surface* converted = nullptr;
    if (surface && surface->format->format == format) {
        converted = surface;
    } else if (surface) {
        converted = ConvertInPlace(surface, format);
        if (!converted) {
            converted = SDL_ConvertSurfaceFormat(surface, format, 0);
            SDL_FreeSurface(surface);
        }
    }
    if (!converted) error = "cannot load \"" + file + "\": " + IMG_GetError();
    return converted;
}

// S, or (freeing S) a copy shrunk to fit within SIDE x SIDE, for a preview: a PNG loads at its
// own size whatever size is asked for.
SDL_Surface* ShrunkToFit(SDL_Surface* s, int side) {
    if (!s || (s->w <= side && s->h <= side)) return s;
    double k = static_cast<double>(side) / std::max(s->w, s->h);
    int w = std::max(1, static_cast<int>(std::lround(s->w * k)));
    int h = std::max(1, static_cast<int>(std::lround(s->h * k)));
    SDL_Surface* small = StretchedCopy(s, {0, 0, s->w, s->h}, w, h);
    if (!small) return s;
    SDL_FreeSurface(s);
    return small;
}

// The text of FILE, or nullopt when it cannot be read.
std::optional<std::string> FileText(const std::string& file) {
    size_t size = 0;
    void* data = SDL_LoadFile(file.c_str(), &size);
    if (!data) return std::nullopt;
    std::string text(static_cast<const char*>(data), size);
    SDL_free(data);
    return text;
}

// An SVG's PART of the drawn rectangle R rasterised on its own at R's scale, for one larger
// than a whole raster is made or only partly shown; false (OUT untouched) when that cannot be
// done, and the whole picture is rasterised instead.
bool RasteriseSvgPartOf(const std::string& file, const ScreenRect& r, const SDL_Rect& part,
                        Uint32 format, RasterResult& out) {
    int w = r.rect.w, h = r.rect.h;
    bool whole = part.x == 0 && part.y == 0 && part.w == w && part.h == h;
    if (!file.ends_with(".svg") || (whole && w <= kRasterAtMost && h <= kRasterAtMost))
        return false;
    std::optional<std::string> text = FileText(file);
    std::string error;
    SDL_Rect place{};
    SDL_Surface* pixels =
        text ? RasteriseSvgDrawn(*text, w, h, part, r.flipX, r.flipY, format, place, error)
             : nullptr;
    if (!pixels) return false;
    out.surface.reset(pixels);
    out.place = place;
    return true;
}

// PATH's pixels covering the PART of the drawn rectangle R (flipped as R is), and where they
// go relative to it: the whole rectangle, or a little more than the visible part.
void RasteriseDrawn(const std::string& file, const ScreenRect& r, const SDL_Rect& part,
                    Uint32 format, RasterResult& out) {
    if (RasteriseSvgPartOf(file, r, part, format, out)) return;
    int w = r.rect.w, h = r.rect.h;
    SDL_Surface* raster =
        Rasterise(file, std::min(w, kRasterAtMost), std::min(h, kRasterAtMost), format, out.error);
    if (!raster) return;
    FlipSurface(raster, r.flipX, r.flipY);
    // The raster's columns and rows that cover the part, and the pixels they cover.
    SDL_Rect src, place;
    CoveringPart(part, w, h, raster->w, raster->h, src, place);
    SDL_Surface* pixels = nullptr;
    bool whole = src.x == 0 && src.y == 0 && src.w == raster->w && src.h == raster->h;
    if (src.w <= 0 || src.h <= 0 || place.w <= 0 || place.h <= 0) {
        SDL_FreeSurface(raster);
    } else if (whole && src.w == place.w && src.h == place.h) {
        pixels = raster;
    } else {
        // The visible part at the raster's own scale is cut out where it is (RASTER goes).
        if (src.w == place.w && src.h == place.h) pixels = CropInPlace(raster, src);
        if (!pixels) {
            pixels = StretchedCopy(raster, src, place.w, place.h);
            SDL_FreeSurface(raster);
        }
    }
    if (!pixels) {
        out.error = "cannot scale \"" + file + "\": " + SDL_GetError();
        return;
    }
    out.surface.reset(pixels);
    out.place = place;
}

// Milliseconds since START, for the frame's budget of pictures made in it.
double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// A job that is done in one step.
RasterWorker::Steps OneStep(std::function<void(RasterResult&)> job) {
    return [job = std::move(job)](RasterResult& out) {
        job(out);
        return true;
    };
}

// How a picture made in bands is made: the pixels it has (their place) and how its bands begin
// into a surface of them.
struct BandPlan {
    SDL_Rect place;
    std::function<bool(SvgDrawingSteps&, std::string svg, Uint32 format, SDL_Surface& pixels,
                       std::string& error)>
        begin;
};

// A job that reads the SVG FILE and makes it a band of rows a step, as PLAN (from its facts)
// says. Its first steps are the dearest of a picture: the file is read and the surface made
// in the first, the text parsed in the second, so that each costs a frame no more than a band.
template <typename Plan>
RasterWorker::Steps BandSteps(const std::string& file, Uint32 format, Plan plan) {
    struct State {
        SvgDrawingSteps steps;
        SurfaceHandle surface;
        std::optional<BandPlan> plan;
        std::string text;  // until the bands begin
        bool begun = false;
    };
    auto state = std::make_shared<State>();
    return [file, format, plan = std::move(plan), state](RasterResult& out) {
        std::string error = "unreadable";
        auto fail = [&] {
            out.error = "cannot load \"" + file + "\": " + error;
            state->surface.reset();
            return true;
        };
        if (!state->surface) {
            std::optional<std::string> text = FileText(file);
            std::optional<SvgFacts> facts = text ? SvgFactsOf(*text) : std::nullopt;
            if (facts) state->plan = plan(*facts);
            if (!state->plan) return fail();
            // Every pixel is made by a band.
            state->surface.reset(
                UnclearedSurface(state->plan->place.w, state->plan->place.h, format));
            if (!state->surface) {
                error = SDL_GetError();
                return fail();
            }
            state->text = std::move(*text);
            return false;
        }
        if (!state->begun) {
            state->begun = true;
            if (!state->plan->begin(state->steps, std::move(state->text), format, *state->surface,
                                    error))
                return fail();
            return false;
        }
        if (!state->steps.Step(error)) return fail();
        if (!state->steps.done()) return false;
        out.surface = std::move(state->surface);
        out.place = state->plan->place;
        return true;
    };
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, std::string contentDir, Uint32 format,
                           bool threaded)
    : renderer_(renderer),
      contentDir_(std::move(contentDir)),
      format_(format),
      drawnSideAtMost_(std::min(kDrawnTextureSideAtMost, LargestTextureSide(renderer))),
      inSteps_(!threaded),
      worker_(threaded) {}

PictureCache::~PictureCache() = default;

int PictureCache::Bucket(float pixels) {
    if (!(pixels > 4)) return 4;
    if (pixels >= 2048) return 2048;
    double steps = std::ceil(4.0 * std::log2(static_cast<double>(pixels)) - 1e-9);
    return std::min(2048, static_cast<int>(std::ceil(std::exp2(steps / 4.0) - 1e-9)));
}

bool PictureCache::MayMakeNow(long long pixels) const {
    return pixels <= kAtOnce && madeMsThisFrame_ < kFrameShareMs;
}

SDL_Texture* PictureCache::Get(const std::string& path, float width, float height) {
    if (missing_.count(path)) return nullptr;
    ScaledKey key = ScaledKeyOf(path, width, height);
    const int w = std::get<1>(key), h = std::get<2>(key);
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        long long pixels = static_cast<long long>(w) * h;
        // A large picture already made at nearly this size serves: it looks the same.
        if (pixels > kAtOnce) {
            if (Entry* near = NearSize(path, width, height)) {
                near->lastUsed = frame_;
                return near->texture.get();
            }
        }
        if (!MayMakeNow(pixels) || ordersByPath_.count(path)) {
            // One order of a picture at a time (a copy 1:1 may be under way).
            if (!ordersByPath_.count(path)) {
                std::optional<std::string> file = FileOf(path);
                if (!file) return nullptr;
                Order({Order::Kind::Scaled, key, {}}, ScaledJob(*file, w, h));
            }
            deferred_ = true;
            return StandIn(path, pixels > kAtOnce);
        }
        SurfaceHandle surface = LoadSurface(path, w, h);
        if (!surface) return nullptr;
        Entry e = MakeEntry(*surface);
        if (!e.texture) {
            missing_.insert(path);  // reported once
            return nullptr;
        }
        bytes_ += e.bytes;
        Keep(textures_, key, std::move(e));
        it = textures_.find(key);
    }
    it->second.lastUsed = frame_;
    return it->second.texture.get();
}

std::optional<DrawnPicture> PictureCache::GetDrawn(const std::string& path, const ScreenRect& r,
                                                   const SDL_Rect& clip) {
    if (missing_.count(path)) return std::nullopt;
    SDL_Rect part;
    std::optional<DrawnKey> found = DrawnKeyOf(path, r, clip, part);
    if (!found) return std::nullopt;
    DrawnKey& key = *found;
    auto it = drawn_.find(key);
    if (it == drawn_.end()) {
        // A picture's first size is made at once; a later one once asked for in two frames
        // running, so a picture that grows or shrinks is drawn scaled instead.
        if (drawnPaths_.count(path)) {
            Asked& a = asked_[key];
            if (a.last != frame_) {
                a.steady = a.last == frame_ - 1;
                a.last = frame_;
            }
            if (!a.steady) {
                deferred_ = true;
                return std::nullopt;
            }
        }
        if (!MayMakeNow(static_cast<long long>(part.w) * part.h) || ordersByPath_.count(path)) {
            std::optional<std::string> file = FileOf(path);
            if (!file) return std::nullopt;
            if (!ordersByPath_.count(path))
                Order({Order::Kind::Drawn, {}, key}, DrawnJob(*file, r, part));
            deferred_ = true;
            return std::nullopt;
        }
        asked_.erase(key);
        std::optional<Entry> made = MakeDrawn(path, r, part);
        if (!made) return std::nullopt;
        bytes_ += made->bytes;
        drawnPaths_.insert(path);
        it = drawn_.emplace(std::move(key), std::move(*made)).first;
    }
    Entry& e = it->second;
    e.lastUsed = frame_;
    return DrawnPicture{e.texture.get(),
                        {r.rect.x + e.place.x, r.rect.y + e.place.y, e.place.w, e.place.h}};
}

PictureCache::ScaledKey PictureCache::ScaledKeyOf(const std::string& path, float& width,
                                                  float& height) const {
    if (outW_ > 0 && outH_ > 0 && width > 0 && height > 0) {
        float k =
            std::min({1.0f, static_cast<float>(outW_) / width, static_cast<float>(outH_) / height});
        width *= k, height *= k;
    }
    return {path, Bucket(width), Bucket(height)};
}

std::optional<PictureCache::DrawnKey> PictureCache::DrawnKeyOf(const std::string& path,
                                                               const ScreenRect& r,
                                                               const SDL_Rect& clip,
                                                               SDL_Rect& part) const {
    SDL_Rect visible;
    if (!SDL_IntersectRect(&r.rect, &clip, &visible)) return std::nullopt;
    int w = r.rect.w, h = r.rect.h;
    // A picture larger than the output keeps only what shows of it.
    bool whole = w <= clip.w && h <= clip.h;
    part = whole ? SDL_Rect{0, 0, w, h}
                 : SDL_Rect{visible.x - r.rect.x, visible.y - r.rect.y, visible.w, visible.h};
    if (part.w > drawnSideAtMost_ || part.h > drawnSideAtMost_) return std::nullopt;  // scaled
    return DrawnKey{path,   w,      h,      (r.flipX ? 1 : 0) | (r.flipY ? 2 : 0),
                    part.x, part.y, part.w, part.h};
}

bool PictureCache::InSteps(const std::string& file, long long pixels) const {
    return inSteps_ && pixels > kAtOnce && file.ends_with(".svg");
}

RasterWorker::Steps PictureCache::ScaledJob(const std::string& file, int width, int height) const {
    if (!InSteps(file, static_cast<long long>(width) * height))
        return OneStep([file, width, height, format = format_](RasterResult& out) {
            out.surface.reset(Rasterise(file, width, height, format, out.error));
        });
    // The loader's size for the box: the picture's shape kept inside it.
    return BandSteps(file, format_, [width, height](const SvgFacts& facts) {
        const double k = std::min(width / facts.w, height / facts.h);
        const double w = facts.w * k, h = facts.h * k;
        const SDL_Rect whole{0, 0, std::max(1, static_cast<int>(std::ceil(w - 1e-9))),
                             std::max(1, static_cast<int>(std::ceil(h - 1e-9)))};
        return BandPlan{whole, [w, h, whole](SvgDrawingSteps& steps, std::string svg, Uint32 format,
                                             SDL_Surface& s, std::string& error) {
                            return steps.BeginPart(std::move(svg), w, h, whole, false, false,
                                                   format, s.pixels, s.pitch, error);
                        }};
    });
}

RasterWorker::Steps PictureCache::DrawnJob(const std::string& file, const ScreenRect& r,
                                           const SDL_Rect& part) const {
    if (!InSteps(file, static_cast<long long>(part.w) * part.h))
        return OneStep([file, r, part, format = format_](RasterResult& out) {
            RasteriseDrawn(file, r, part, format, out);
        });
    return BandSteps(file, format_, [r, part](const SvgFacts& facts) -> std::optional<BandPlan> {
        std::optional<SDL_Rect> place = SvgDrawnPlace(facts, r.rect.w, r.rect.h, part);
        if (!place) return std::nullopt;
        return BandPlan{*place, [r, part](SvgDrawingSteps& steps, std::string svg, Uint32 format,
                                          SDL_Surface& s, std::string& error) {
                            return steps.Begin(std::move(svg), r.rect.w, r.rect.h, part, r.flipX,
                                               r.flipY, format, s.pixels, s.pitch, error);
                        }};
    });
}

void PictureCache::BeginAhead() {
    aheadOnShow_ = false;
    aheadOrders_.clear();
    aheadScaled_.clear();
    aheadDrawn_.clear();
    aheadBytes_ = 0;
}

size_t PictureCache::aheadBytesAtMost() const {
    return static_cast<size_t>(kAheadScreens * static_cast<double>(std::max(outW_, 1)) *
                               static_cast<double>(std::max(outH_, 1)) * 4);
}

bool PictureCache::FitsAhead(size_t bytes) {
    if (aheadOnShow_) return true;
    if (aheadBytes_ + bytes > aheadBytesAtMost()) return false;
    aheadBytes_ += bytes;
    return true;
}

template <typename Key, typename Make>
void PictureCache::Ahead(std::map<Key, Entry>& store, std::set<Key>& ahead, const Key& key,
                         size_t pixels, Make make) {
    if (ahead.count(key)) return;
    auto made = store.find(key);
    const size_t bytes = made != store.end() ? made->second.bytes : pixels * 4;
    if (!FitsAhead(bytes)) return;
    ahead.insert(key);
    if (made != store.end()) return;
    aheadOrders_.push_back({bytes > kLargeBytes, [this, &store, &ahead, key, make] {
                                if (store.count(key) || !ahead.count(key)) return;
                                if (std::optional<std::string> file = FileOf(std::get<0>(key)))
                                    make(*file);
                            }});
}

void PictureCache::AheadScaled(const std::string& path, float width, float height) {
    if (missing_.count(path) || !(width > 0) || !(height > 0)) return;
    ScaledKey key = ScaledKeyOf(path, width, height);
    const int w = std::get<1>(key), h = std::get<2>(key);
    Ahead(
        textures_, aheadScaled_, key, static_cast<size_t>(w) * static_cast<size_t>(h),
        [this, key, w, h](const std::string& file) {
            Order({Order::Kind::Scaled, key, {}}, ScaledJob(file, w, h), RasterWorker::Need::Ahead);
        });
}

void PictureCache::AheadDrawn(const std::string& path, const ScreenRect& r, const SDL_Rect& clip) {
    if (missing_.count(path) || !SDL_HasIntersection(&r.rect, &clip)) return;
    SDL_Rect part;
    std::optional<DrawnKey> key = DrawnKeyOf(path, r, clip, part);
    if (!key) {
        // Drawn scaled, as CopyUpright does then.
        AheadScaled(path, static_cast<float>(r.rect.w), static_cast<float>(r.rect.h));
        return;
    }
    Ahead(drawn_, aheadDrawn_, *key, static_cast<size_t>(part.w) * static_cast<size_t>(part.h),
          [this, r, part, key = *key](const std::string& file) {
              Order({Order::Kind::Drawn, {}, key}, DrawnJob(file, r, part),
                    RasterWorker::Need::Ahead);
          });
}

bool PictureCache::WorkerBusyFor(RasterWorker::Need need) const {
    return worker_.running() > 0 || worker_.queuedBefore(need) > 0;
}

void PictureCache::OrderAhead(double budgetMs) {
    if (aheadOrders_.empty()) return;
    // What neither the frame on show nor the batch uses goes first (the scene left behind), so
    // that its pixels and the new ones are not held at once.
    FreeOverBudget();
    auto start = std::chrono::steady_clock::now();
    while (!aheadOrders_.empty()) {
        // A large one waits until the worker would start on it next, so that its surface is
        // not made long before it is taken (nor beside others waiting to be).
        if (aheadOrders_.front().large && WorkerBusyFor(RasterWorker::Need::Ahead)) break;
        std::function<void()> order = std::move(aheadOrders_.front().hand);
        aheadOrders_.pop_front();
        order();
        if (MsSince(start) >= budgetMs) break;
    }
}

void PictureCache::Prepare(const std::string& path) {
    if (previews_.count(path) || missing_.count(path)) return;
    std::optional<std::string> file = FileOf(path);
    if (!file) return;
    // The loader keeps the picture's aspect inside the box.
    Order({Order::Kind::Preview, {path, 0, 0}, {}},
          OneStep([file = *file, format = format_](RasterResult& out) {
              out.surface.reset(ShrunkToFit(
                  Rasterise(file, kPreviewSide, kPreviewSide, format, out.error), kPreviewSide));
          }),
          RasterWorker::Need::Preview);
}

SDL_Texture* PictureCache::StandIn(const std::string& path, bool previewNow) {
    Entry* best = nullptr;
    auto consider = [&](Entry& e) {
        if (e.texture && (!best || e.bytes > best->bytes)) best = &e;
    };
    ForEachOf(path, [&](Entry& e, const DrawnKey* drawn) {
        // Drawn ones that start at the picture's corner, upright.
        if (!drawn || (e.place.x == 0 && e.place.y == 0 && std::get<4>(*drawn) == 0 &&
                       std::get<5>(*drawn) == 0 && std::get<3>(*drawn) == 0))
            consider(e);
    });
    if (best) {
        best->lastUsed = frame_;
        return best->texture.get();
    }
    // Nothing of it but perhaps its preview: the frame lacks the picture.
    lacking_ = true;
    if (!previewsShown_) return nullptr;
    auto p = previews_.find(path);
    if (p != previews_.end()) return p->second.texture.get();
    if (!previewNow) return nullptr;
    // Nothing of it yet: a preview now, small enough to cost little.
    SurfaceHandle small(
        ShrunkToFit(LoadSurface(path, kPreviewSide, kPreviewSide).release(), kPreviewSide));
    if (!small) return nullptr;
    Entry e = MakeEntry(*small);
    if (!e.texture) return nullptr;
    return Keep(previews_, path, std::move(e));
}

std::optional<PictureCache::Entry> PictureCache::MakeDrawn(const std::string& path,
                                                           const ScreenRect& r,
                                                           const SDL_Rect& part) {
    std::optional<std::string> file = FileOf(path);
    if (!file) return std::nullopt;
    auto start = std::chrono::steady_clock::now();
    RasterResult made;
    RasteriseDrawn(*file, r, part, format_, made);
    madeMsThisFrame_ += MsSince(start);
    if (!made.surface) {
        missing_.insert(path);
        Log("Pictures: " + made.error);
        return std::nullopt;
    }
    ++loads_, ++madeAtOnce_;
    Entry e = MakeEntry(*made.surface);
    e.place = made.place;
    if (!e.texture) {
        missing_.insert(path);  // reported once
        return std::nullopt;
    }
    return e;
}

std::optional<std::string> PictureCache::FileOf(const std::string& path) {
    // Looking a file up costs more than drawing a quad in the browser, and a picture under
    // way asks in every frame: each is looked up once.
    if (auto known = files_.find(path); known != files_.end()) return known->second;
    auto file = FindResourceFile(contentDir_, path, {".svg", ".png"});
    if (!file) {
        missing_.insert(path);
        Log("Pictures: \"" + path + "\" not found" +
            (IsSafeResourcePath(path) ? "" : " (not a plain resource path)"));
        return std::nullopt;
    }
    if (auto why = TooLargeToLoad(*file)) {
        missing_.insert(path);
        Log("Pictures: \"" + path + "\" refused: " + *why);
        return std::nullopt;
    }
    files_.emplace(path, *file);
    return file;
}

SurfaceHandle PictureCache::LoadSurface(const std::string& path, int width, int height) {
    std::optional<std::string> file = FileOf(path);
    if (!file) return nullptr;
    auto start = std::chrono::steady_clock::now();
    std::string error;
    SurfaceHandle surface(Rasterise(*file, width, height, format_, error));
    madeMsThisFrame_ += MsSince(start);
    if (!surface) {
        missing_.insert(path);
        Log("Pictures: " + error);
        return nullptr;
    }
    ++loads_, ++madeAtOnce_;
    return surface;
}

PictureCache::Entry PictureCache::MakeEntry(SDL_Surface& surface, TextureHandle made) {
    Entry e;
    e.texture =
        made ? std::move(made) : TextureHandle(SDL_CreateTextureFromSurface(renderer_, &surface));
    if (!e.texture) {
        Log(std::string("Pictures: cannot make a texture (") + std::to_string(surface.w) + "x" +
            std::to_string(surface.h) + "): " + SDL_GetError());
        return e;
    }
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    e.bytes = SurfaceBytes(&surface);
    e.lastUsed = frame_;
    return e;
}

const std::string& PictureCache::PathOf(const struct Order& order) {
    return order.kind == Order::Kind::Drawn ? std::get<0>(order.drawn) : std::get<0>(order.scaled);
}

bool PictureCache::Order(const struct Order& order, RasterWorker::Steps job,
                         RasterWorker::Need need) {
    auto id = std::make_tuple(static_cast<int>(order.kind), order.scaled, order.drawn);
    if (!ordered_.insert(id).second) return false;
    std::uint64_t ticket = nextTicket_++;
    orders_.emplace(ticket, order);
    if (order.kind != Order::Kind::Preview) ++ordersByPath_[PathOf(order)];
    worker_.SubmitSteps(ticket, std::move(job), need);
    return true;
}

void PictureCache::Take(RasterResult& result, TextureHandle made) {
    auto found = orders_.find(result.ticket);
    if (found == orders_.end()) return;
    if (!made && inSteps_ && result.surface && SurfaceBytes(result.surface.get()) > kUploadBytes) {
        TextureHandle texture(SDL_CreateTexture(renderer_, result.surface->format->format,
                                                SDL_TEXTUREACCESS_STATIC, result.surface->w,
                                                result.surface->h));
        if (texture) {
            uploads_.push_back({std::move(result), std::move(texture)});
            return;
        }
    }
    struct Order order = found->second;
    orders_.erase(found);
    ordered_.erase(std::make_tuple(static_cast<int>(order.kind), order.scaled, order.drawn));
    const std::string path = PathOf(order);
    if (order.kind != Order::Kind::Preview && --ordersByPath_[path] <= 0) ordersByPath_.erase(path);
    if (!result.surface) {
        if (missing_.insert(path).second) Log("Pictures: " + result.error);
        return;
    }
    ++loads_;
    Entry e = MakeEntry(*result.surface, std::move(made));
    e.place = result.place;
    result.surface.reset();
    if (!e.texture) {
        missing_.insert(path);
        return;
    }
    const size_t bytes = e.bytes;
    switch (order.kind) {
        case Order::Kind::Scaled:
            if (Keep(textures_, order.scaled, std::move(e))) bytes_ += bytes;
            break;
        case Order::Kind::Drawn: {
            drawnPaths_.insert(path);
            asked_.erase(order.drawn);
            auto [it, fresh] = drawn_.try_emplace(order.drawn, std::move(e));
            if (!fresh) break;  // made twice: the first one stays
            bytes_ += bytes;
            break;
        }
        case Order::Kind::Preview:
            Keep(previews_, path, std::move(e));
            break;
    }
}

template <typename Key>
SDL_Texture* PictureCache::Keep(std::map<Key, Entry>& store, const Key& key, Entry e) {
    auto [it, fresh] = store.try_emplace(key, std::move(e));
    if (!fresh) return nullptr;  // made twice: the first one stays, E's texture goes
    SDL_Texture* texture = it->second.texture.get();
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

int PictureCache::RastersOf(const std::string& path) {
    int n = 0;
    ForEachOf(path, [&n](Entry&, const DrawnKey*) { ++n; });
    return n;
}

void PictureCache::Touch(const std::string& path) {
    long long newest = -1;
    ForEachOf(path, [&](Entry& e, const DrawnKey*) { newest = std::max(newest, e.lastUsed); });
    ForEachOf(path, [&](Entry& e, const DrawnKey*) {
        if (e.lastUsed == newest) e.lastUsed = frame_;
    });
}

PictureCache::Entry* PictureCache::NearSize(const std::string& path, float width, float height) {
    Entry* near = nullptr;
    ForEachOf(path, [&](Entry& e, const DrawnKey* drawn) {
        // A drawn one only when it is the whole picture, upright.
        if (drawn && (std::get<3>(*drawn) != 0 || std::get<4>(*drawn) != 0 ||
                      std::get<5>(*drawn) != 0 || std::get<6>(*drawn) != std::get<1>(*drawn) ||
                      std::get<7>(*drawn) != std::get<2>(*drawn)))
            return;
        int w = 0, h = 0;
        if (!e.texture || SDL_QueryTexture(e.texture.get(), nullptr, nullptr, &w, &h) != 0) return;
        auto close = [](int have, float want) {
            return std::fabs(static_cast<float>(have) - want) <= kNearShare * want + 1;
        };
        if (close(w, width) && close(h, height)) near = &e;
    });
    return near;
}

void PictureCache::FreeOverBudget() {
    if (bytes_ <= kKeepBytes) return;
    // The longest unused first; never what the frame just drawn used.
    struct Candidate {
        long long lastUsed;
        bool drawn;
        const void* key;
    };
    std::vector<Candidate> candidates;
    // Nor what frames to come will draw.
    for (const auto& [key, e] : textures_)
        if (e.lastUsed < frame_ - 1 && !aheadScaled_.count(key))
            candidates.push_back({e.lastUsed, false, &key});
    for (const auto& [key, e] : drawn_)
        if (e.lastUsed < frame_ - 1 && !aheadDrawn_.count(key))
            candidates.push_back({e.lastUsed, true, &key});
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.lastUsed < b.lastUsed; });
    for (const Candidate& c : candidates) {
        if (bytes_ <= kKeepBytes) break;
        auto erase = [&](auto& map, const auto& key) {
            auto it = map.find(key);
            bytes_ -= it->second.bytes;
            map.erase(it);
        };
        if (c.drawn)
            erase(drawn_, *static_cast<const DrawnKey*>(c.key));
        else
            erase(textures_, *static_cast<const ScaledKey*>(c.key));
    }
}

void PictureCache::UploadSome(size_t bytes) {
    while (!uploads_.empty()) {
        Upload& u = uploads_.front();
        SDL_Surface& s = *u.result.surface;
        const size_t rowBytes = static_cast<size_t>(s.pitch);
        const int rows = std::min(s.h - u.row, std::max(1, static_cast<int>(bytes / rowBytes)));
        const SDL_Rect slice{0, u.row, s.w, rows};
        SDL_UpdateTexture(
            u.texture.get(), &slice,
            static_cast<const Uint8*>(s.pixels) + static_cast<size_t>(u.row) * rowBytes, s.pitch);
        u.row += rows;
        bytes -= std::min(bytes, static_cast<size_t>(rows) * rowBytes);
        if (u.row >= s.h) {
            Upload whole = std::move(u);
            uploads_.pop_front();
            Take(whole.result, std::move(whole.texture));
        }
        if (bytes == 0) break;
    }
}

void PictureCache::EndFrame() {
    ++frame_;
    madeMsThisFrame_ = 0;
    UploadSome(kUploadBytes);
    for (RasterResult& r : worker_.TakeDone(workLater_ ? 0 : RasterWorker::kFrameShareMs)) Take(r);
    workLater_ = false;
    lastFrameDeferred_ = deferred_;
    lastFrameLacking_ = lacking_;
    deferred_ = lacking_ = false;
    for (auto it = asked_.begin(); it != asked_.end();)
        it = it->second.last < frame_ - 1 ? asked_.erase(it) : std::next(it);
    FreeOverBudget();
}

void PictureCache::TakeFinished() {
    for (RasterResult& r : worker_.TakeDone()) Take(r);
}

void PictureCache::FinishPending() {
    do {
        OrderAhead(std::numeric_limits<double>::infinity());
        worker_.Drain();
        for (RasterResult& r : worker_.TakeDone()) Take(r);
        UploadSome(std::numeric_limits<size_t>::max());
    } while (!aheadOrders_.empty());
}

}  // namespace eng::sdl
