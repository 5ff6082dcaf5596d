#pragma once
// Pictures as textures. Two kinds:
//  - for drawing scaled or turned: SVG rasterised at the size it is drawn, rounded up to a size
//    bucket (so a picture that changes size a little every frame is not rasterised again), PNG
//    as it is;
//  - for copying upright 1:1: the picture at exactly the pixels it covers (mirrored if drawn
//    so), only its visible part when it is larger than the output.
// Small rasters are made when first asked for; large ones (and small ones beyond the frame's
// share of time) are made by a worker, and meanwhile the picture draws from a raster of it at
// another size or from a small preview (Prepare makes previews ahead of need), or not at all,
// and the frame counts as deferred, so that it is drawn again when they are ready.
// Textures are kept within a byte budget, the longest unused going first; previews stay.
// A missing or unreadable picture is logged once and draws nothing. The worker makes surfaces
// only: textures are made, filled and freed on the thread that owns the renderer.
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "platform/sdl/raster_worker.h"
#include "platform/sdl/screen_rect.h"
#include "platform/sdl/sdl_handles.h"

namespace eng::sdl {

// A texture to copy unscaled to `dst` (which may reach outside the output).
struct DrawnPicture {
    SDL_Texture* texture = nullptr;
    SDL_Rect dst{};
};

class PictureCache {
public:
    // Textures are made in FORMAT (the output's layout, with alpha) so copies need no conversion.
    // THREADED: its worker has a thread (where there are threads); without one, a large SVG is
    // made a band of rows at a time (a step of the worker's), so that no frame waits for it all.
    PictureCache(SDL_Renderer* renderer, std::string contentDir,
                 Uint32 format = SDL_PIXELFORMAT_ARGB8888,
                 bool threaded = RasterWorker::kHasThreads);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The texture of PATH for drawing at about width x height pixels, at most the output's size
    // (or, while that size is being made, a stand-in of another size); nullptr when missing.
    SDL_Texture* Get(const std::string& path, float width, float height);
    // The output's size: no scaled raster is made larger (what shows of it is no larger).
    void SetOutputSize(int width, int height) { outW_ = width, outH_ = height; }
    // PATH covering exactly R, for a copy clipped to CLIP. Nullopt when missing, while that
    // size is being made, and while a further size of a picture is new (not asked for in the
    // frame before): draw it with Get meanwhile, so a picture that grows is not rasterised in
    // every frame.
    std::optional<DrawnPicture> GetDrawn(const std::string& path, const ScreenRect& r,
                                         const SDL_Rect& clip);
    // Makes a small preview of PATH in the background (once), so that its first drawing at any
    // size can show it at once.
    void Prepare(const std::string& path);
    // Pictures ahead of need (what frames of scenes to come draw): BeginAhead starts a batch
    // and forgets what the last one asked for; AheadScaled and AheadDrawn ask for a size as Get
    // and GetDrawn would, and have it made in the background (before previews, after what a
    // frame waits for) unless it is made or ordered already. What the batch asks for is kept
    // (not freed as unused) within kAheadScreens times the output's pixels, in the order
    // asked; what does not fit is made when first drawn, as without a batch.
    void BeginAhead();
    void AheadScaled(const std::string& path, float width, float height);
    void AheadDrawn(const std::string& path, const ScreenRect& r, const SDL_Rect& clip);
    // Hands what the batch asks for to the worker, for about BUDGET_MS (at least one order):
    // between frames, so that a batch's orders (some read their file first) are spread. What
    // is over the budget and used neither by the last frame nor by the batch is freed first.
    void OrderAhead(double budgetMs);
    // While on, what the batch asks for is on show already: it is kept, but not counted
    // against the bound (its memory is spent either way).
    void KeepOnShow(bool on) { aheadOnShow_ = on; }
    // A scene to come has two full-screen pictures at most (its background, an advert over
    // it), and a few small ones.
    static constexpr double kAheadScreens = 3;
    [[nodiscard]] size_t aheadBytesAtMost() const;
    // The batch's orders not yet handed to the worker.
    [[nodiscard]] size_t aheadWaiting() const { return aheadOrders_.size(); }
    // Whether a picture with no raster of its own yet (being made) draws from its small preview
    // meanwhile, or not at all. On by default. Another size of it is drawn either way.
    void SetPreviewsShown(bool on) { previewsShown_ = on; }
    // Counts PATH's textures of the last frame that drew it as drawn in this frame (they are
    // on show in what an earlier frame drew); its other sizes are not.
    void Touch(const std::string& path);
    // Takes the worker's finished rasters, frees what is over the budget.
    void EndFrame();
    // Where there are no threads (the browser), the next EndFrame makes none of the pictures
    // waiting to be made, so the frame shows without them (the first one: the start-up
    // screen); later frames make them.
    void LeaveWorkForLater() { workLater_ = true; }
    // Whether the frame just ended drew a picture in a stand-in way that a later frame of the
    // same list draws better (a new size drawn scaled meanwhile, a raster still being made).
    [[nodiscard]] bool lastFrameDeferred() const { return lastFrameDeferred_ || lastFrameLacking_; }
    // Whether it lacked a picture: drew it not at all, or only from its preview.
    [[nodiscard]] bool lastFrameLacking() const { return lastFrameLacking_; }
    // Hands over what is asked for ahead, waits for the worker's rasters and takes them (tests).
    void FinishPending();
    // Takes the worker's rasters finished by now, between frames that draw nothing.
    void TakeFinished();

    // The rasterising size for a drawn size: the next of a ~19 % geometric series, 4..2048.
    static int Bucket(float pixels);
    [[nodiscard]] size_t size() const { return textures_.size() + drawn_.size(); }
    // How many rasters of PATH are kept (previews not).
    [[nodiscard]] int RastersOf(const std::string& path);
    [[nodiscard]] long long loads() const { return loads_; }
    // Of those, the rasters made on this thread when asked for (in a frame).
    [[nodiscard]] long long madeAtOnce() const { return madeAtOnce_; }
    [[nodiscard]] size_t bytes() const { return bytes_; }
    // Rasters of at most this many pixels are made when asked for (within the frame's share).
    static constexpr long long kAtOnce = 256 * 256;
    // Textures kept beyond those the last frame drew.
    static constexpr size_t kKeepBytes = 4u << 20;
    // Pictures made ahead larger than this wait for the worker to be free (made straight).
    static constexpr size_t kLargeBytes = static_cast<size_t>(kAtOnce) * 4;
    // Texture pixels uploaded a frame from large rasters, where the worker has no thread.
    static constexpr size_t kUploadBytes = 3u << 20;

private:
    struct Entry {
        TextureHandle texture;
        long long lastUsed = 0;
        SDL_Rect place{};  // drawn pictures: the texture's rectangle relative to the drawn one
        size_t bytes = 0;  // of its pixels
    };
    // path, width, height
    using ScaledKey = std::tuple<std::string, int, int>;
    // path, width, height, flips, visible part (x, y, w, h relative to the drawn rectangle)
    using DrawnKey = std::tuple<std::string, int, int, int, int, int, int, int>;
    // What a worker's result is for.
    struct Order {
        enum class Kind { Scaled, Drawn, Preview } kind;
        ScaledKey scaled;
        DrawnKey drawn;
    };

    // The file of PATH; logs and marks it missing when there is none.
    std::optional<std::string> FileOf(const std::string& path);
    SurfaceHandle LoadSurface(const std::string& path, int width, int height);
    // A texture of SURFACE's pixels and its entry; an entry without one (logged) on failure.
    // MADE: a texture of them made already (uploaded in slices).
    Entry MakeEntry(SDL_Surface& surface, TextureHandle made = {});
    std::optional<Entry> MakeDrawn(const std::string& path, const ScreenRect& r,
                                   const SDL_Rect& part);
    // Whether the worker is making a picture, or has one to make before one of NEED.
    [[nodiscard]] bool WorkerBusyFor(RasterWorker::Need need) const;
    // Whether a raster of PIXELS may be made now; counts its time against the frame's share.
    bool MayMakeNow(long long pixels) const;
    // Queues a raster with the worker; false when it is queued already or the file is missing.
    bool Order(const struct Order& order, RasterWorker::Steps job,
               RasterWorker::Need need = RasterWorker::Need::Now);
    // The size Get makes for WIDTH x HEIGHT (made no larger than the output), and its key.
    ScaledKey ScaledKeyOf(const std::string& path, float& width, float& height) const;
    // The key of PATH covering R for a copy clipped to CLIP, and the PART of R it holds;
    // nullopt when nothing of it shows or it is too large to copy 1:1 (drawn scaled then).
    std::optional<DrawnKey> DrawnKeyOf(const std::string& path, const ScreenRect& r,
                                       const SDL_Rect& clip, SDL_Rect& part) const;
    // The jobs that make a scaled or a drawn raster of FILE (in bands, a step each, for a large
    // SVG where the worker has no thread).
    RasterWorker::Steps ScaledJob(const std::string& file, int width, int height) const;
    RasterWorker::Steps DrawnJob(const std::string& file, const ScreenRect& r,
                                 const SDL_Rect& part) const;
    // Whether a raster of PIXELS of FILE is made in steps.
    [[nodiscard]] bool InSteps(const std::string& file, long long pixels) const;
    // Counts BYTES against the batch's bound; false (nothing counted) when they do not fit.
    bool FitsAhead(size_t bytes);
    // What AheadScaled and AheadDrawn share: KEY of STORE kept for the batch (in AHEAD) when
    // its bytes (PIXELS x 4 unless made) fit, and ordered with MAKE (given its file) unless made.
    template <typename Key, typename Make>
    void Ahead(std::map<Key, Entry>& store, std::set<Key>& ahead, const Key& key, size_t pixels,
               Make make);
    // A texture of PATH at any size (the largest there is), its preview, or (PREVIEW_NOW) a
    // preview made now; nullptr when there is none.
    SDL_Texture* StandIn(const std::string& path, bool previewNow);
    static const std::string& PathOf(const struct Order& order);
    // Calls F(entry, drawn key or nullptr) for each texture of PATH (previews not).
    template <typename F>
    void ForEachOf(const std::string& path, F f) {
        for (auto it = textures_.lower_bound({path, 0, 0});
             it != textures_.end() && std::get<0>(it->first) == path; ++it)
            f(it->second, static_cast<const DrawnKey*>(nullptr));
        for (auto it = drawn_.lower_bound({path, 0, 0, 0, 0, 0, 0, 0});
             it != drawn_.end() && std::get<0>(it->first) == path; ++it)
            f(it->second, &it->first);
    }
    // A texture of the whole of PATH within a few hundredths of WIDTH x HEIGHT, or nullptr.
    Entry* NearSize(const std::string& path, float width, float height);
    // MADE: its texture, uploaded already. Where the worker has no thread, a large raster is
    // first uploaded a slice of rows a frame (UploadSome), the picture still being made.
    void Take(RasterResult& result, TextureHandle made = {});
    // Uploads rows of the rasters waiting for it, about BYTES (at least a row), and takes the
    // rasters that are whole.
    void UploadSome(size_t bytes);
    struct Upload {
        RasterResult result;
        TextureHandle texture;
        int row = 0;  // the rows above it are uploaded
    };
    std::deque<Upload> uploads_;
    void FreeOverBudget();
    // Keeps E (a scaled texture or a preview) in STORE, scaled smoothly;
    // nullptr (E's texture freed) when STORE has one under KEY already.
    template <typename Key>
    SDL_Texture* Keep(std::map<Key, Entry>& store, const Key& key, Entry e);

    SDL_Renderer* renderer_;
    std::string contentDir_;
    Uint32 format_;
    std::map<ScaledKey, Entry> textures_;
    std::map<DrawnKey, Entry> drawn_;
    std::map<std::string, Entry> previews_;
    struct Asked {
        long long last = -2;  // the frame it was last asked for
        bool steady = false;  // asked for in two frames running
    };
    std::map<DrawnKey, Asked> asked_;  // drawn pictures not made yet
    std::set<std::string> missing_;
    std::map<std::string, std::string> files_;  // the file of each picture found
    long long frame_ = 0, loads_ = 0, madeAtOnce_ = 0;
    std::set<std::string> drawnPaths_;  // pictures drawn 1:1 at some size already
    size_t bytes_ = 0;                  // pixels of the textures (previews not counted)
    bool deferred_ = false, lastFrameDeferred_ = false;
    bool lacking_ = false, lastFrameLacking_ = false;
    bool previewsShown_ = true;
    bool workLater_ = false;
    int drawnSideAtMost_;  // larger 1:1 copies are drawn scaled instead
    int outW_ = 0, outH_ = 0;
    double madeMsThisFrame_ = 0;                    // time spent rasterising in this frame
    std::map<std::uint64_t, struct Order> orders_;  // by ticket
    std::set<std::tuple<int, ScaledKey, DrawnKey>> ordered_;
    std::map<std::string, int> ordersByPath_;  // orders under way per picture (previews not)
    std::set<ScaledKey> aheadScaled_;          // what the batch asks for
    std::set<DrawnKey> aheadDrawn_;
    size_t aheadBytes_ = 0;
    struct AheadOrder {
        bool large;  // waits until the worker would start on it next
        std::function<void()> hand;
    };
    std::deque<AheadOrder> aheadOrders_;  // the batch's orders not yet handed over
    bool aheadOnShow_ = false;
    std::uint64_t nextTicket_ = 1;
    bool inSteps_;
    RasterWorker worker_;
};

}  // namespace eng::sdl
