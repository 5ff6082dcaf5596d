#pragma once
// The engine: owns the scene objects, runs the frame, loads scenes and templates, and hands
// game code the platform's services. One frame (RunOneFrame):
//   input snapshot -> advert events -> UI clicks -> Start of new components -> Update of live
//   components (creation order) -> UI passes (OnDrawUI) -> draw list and render -> deferred
//   destroys -> deferred scene load.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/backend.h"
#include "platform/builtins.h"
#include "platform/input.h"
#include "platform/message_arg.h"
#include "platform/preferences.h"
#include "platform/scene_object.h"
#include "platform/scene_rehearsal.h"

namespace eng {

struct RaycastHit {
    SceneObject* object = nullptr;
    Vector3 point;
    float distance = 0;
};

// A loaded template: its object description, cloned by Instantiate.
struct Template {
    std::string path;
    std::shared_ptr<const void> data;  // parsed description (opaque to game code)
};

// Watches what crosses the seams (the runner writes its trace from it).
class EngineObserver {
public:
    virtual ~EngineObserver() = default;
    virtual void OnSceneLoaded(const std::string& /*name*/) {}
    virtual void OnLog(const std::string& /*line*/) {}
    virtual void OnMessage(const SceneObject& /*to*/, std::string_view /*name*/,
                           const MessageArg& /*arg*/) {}
    virtual void OnSound(int /*sourceId*/, const std::string& /*clip*/) {}
    virtual void OnPrefWrite(const std::string& /*key*/, const PrefValue& /*value*/) {}
    // The app goes to the background or closes (before the components hear of it).
    virtual void OnGoingAway(AwayReason /*why*/) {}
    virtual void OnFrameEnd() {}
};

class Strings;

struct EngineOptions {
    std::string contentDir = GAME_CONTENT_DIR;
    // The UI's words; empty: read from contentDir, in the system language (an engine that
    // rehearses scenes shares its owner's).
    std::shared_ptr<Strings> strings;
    bool draws = true;  // false: no draw list is made or presented (nothing looks at one)
    // Builds the draw list in every frame, also where the last one is kept, and logs a line for
    // each kept list that differs from the one built (tests: nothing drawn is left out of the
    // inputs the list is kept by).
    bool checkKeptDrawLists = false;
};

class Engine {
public:
    friend class SceneObject;
    Engine(Backend& backend, AdService& ads, EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- frame ---
    // Runs one frame; false once the application should end.
    bool RunOneFrame();
    [[nodiscard]] long long frameCount() const { return frame_; }
    // Frames handed to the backend to draw and present (a frame whose draw list is the same as
    // the last presented one is not), and whether the last frame was one of them.
    [[nodiscard]] long long presentedFrames() const { return presented_; }
    [[nodiscard]] bool lastFramePresented() const { return lastPresented_; }
    // Frames that kept the last frame's draw list (nothing it is built from changed), and of
    // those, with checkKeptDrawLists, the ones whose list built anew differed.
    [[nodiscard]] long long keptDrawLists() const { return keptDrawLists_; }
    [[nodiscard]] long long keptDrawListsWrong() const { return keptDrawListsWrong_; }
    [[nodiscard]] float deltaTime() const { return dt_; }
    // Game time, seconds since start; double, so that frames still add up after weeks.
    [[nodiscard]] double time() const { return time_; }
    // The frame's own elapsed time, which runs on while an overlay holds the game time.
    [[nodiscard]] float frameTime() const { return frameDt_; }
    void Quit() { quit_ = true; }
    // Between frames: the app goes to the background or closes, and every live component's
    // OnGoingAway runs (the backend calls it through its away handler).
    void GoAway(AwayReason why);
    // The game's own pause: from the next frame on, the components see frames of no elapsed
    // time and the game time stands still, as under a full-screen advert. A scene load ends it.
    void HoldGameTime(bool held) { gameHold_ = held; }
    // Whether the game time stands still from the next frame on: the game holds it, or an
    // overlay does (a full-screen advert is up).
    [[nodiscard]] bool gameTimeHeld() const;
    [[nodiscard]] bool quitRequested() const { return quit_; }

    // --- scenes ---
    // Loads content/scenes/NAME.json now (before the first frame) or at the end of the frame
    // (during one). False with a log line when the scene does not exist.
    bool LoadScene(const std::string& name);
    // The same from a scene description in memory (tests, tools).
    bool LoadSceneFromText(const std::string& name, const std::string& json);
    [[nodiscard]] const std::string& sceneName() const { return sceneName_; }
    // How many scenes have loaded so far (a scene loaded again counts again).
    [[nodiscard]] long long sceneLoads() const { return sceneLoads_; }
    // The object survives scene loads.
    void KeepAcrossScenes(SceneObject* object);

    // --- objects ---
    SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr);
    // An active object by name, or by path "A/B/C" (a trailing "/" is allowed); only active
    // objects are found. nullptr when there is none.
    [[nodiscard]] SceneObject* Find(std::string_view nameOrPath) const;
    [[nodiscard]] std::vector<SceneObject*> Objects() const;
    // Loads the template at resource path PATH (content/resources/PATH.json), cached.
    // nullptr with one log line when it is missing or malformed.
    const Template* LoadTemplate(const std::string& path);
    // A clone of the template; nullptr (with one log line per template) when it cannot be
    // built, would clone itself while it is made (a component of it cloning it again), or
    // nests deeper than kTemplateNestingAtMost clones being made inside one another.
    SceneObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation);
    static constexpr int kTemplateNestingAtMost = 16;
    // Destroys the object and its children at the end of the frame, or `delay` seconds later.
    void Destroy(SceneObject* object, float delay = 0);
    void DestroyImmediate(SceneObject* object);

    // --- world ---
    [[nodiscard]] Camera* mainCamera() const;
    [[nodiscard]] std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;
    // True when content/resources/PATH.svg or .png exists; logs a missing path once.
    bool PictureExists(const std::string& path);

    // --- services ---
    Input& input() { return input_; }
    PreferenceStore& prefs();
    AdService& ads() { return ads_; }
    void PlaySound(int sourceId, const std::string& clip);
    void StopSound(int sourceId);
    [[nodiscard]] ScreenSize screen() const { return screen_; }
    [[nodiscard]] std::string systemLanguage() const { return backend_.systemLanguage(); }
    bool ShareLink(const std::string& text, const std::string& fragment) {
        return backend_.ShareLink(text, fragment);
    }
    [[nodiscard]] const FontMetrics& fonts() const { return backend_.fonts(); }
    [[nodiscard]] const std::string& contentDir() const { return options_.contentDir; }
    // The UI's own words in the chosen language (platform/strings.h).
    [[nodiscard]] Strings& strings() const { return *options_.strings; }

    // --- pictures ahead of need ---
    // The scenes likely to load next, as they would load now, each as if loaded from the one
    // before, and a key that differs whenever what they would show may differ (the selections
    // they read).
    struct NextScenes {
        std::vector<RehearsedScene> scenes;
        std::string key;
    };
    // With a backend that makes pictures ahead, asked at the end of every frame from the
    // second on: a new key or screen size has those scenes rehearsed (platform/scene_rehearsal.h)
    // and their first frames' pictures made ahead, with what the overlay draws ahead (again
    // whenever that changes). Nothing the game does or shows changes.
    void SetNextScenes(std::function<NextScenes()> guess) { nextScenes_ = std::move(guess); }
    // How many rehearsals have run, and how many times pictures were asked for ahead (tests).
    [[nodiscard]] long long rehearsals() const { return rehearsals_; }
    [[nodiscard]] long long aheadBatches() const { return aheadBatches_; }

    void SetObserver(EngineObserver* observer) { observer_ = observer; }
    EngineObserver* observer() const { return observer_; }

    // The draw list of the last frame (for screenshots and tests).
    [[nodiscard]] const DrawList& drawList() const { return drawList_; }
    // Overlays drawn over the game and given the input first (house adverts).
    class Overlay {
    public:
        virtual ~Overlay() = default;
        // Returns true when it took the input of this frame (the game then sees none).
        virtual bool HandleInput(const InputState& input, ScreenSize screen) = 0;
        virtual void Draw(DrawList& list, ScreenSize screen) = 0;
        // What it will draw in frames to come, as far as it can tell (its pictures are made
        // ahead with the next scenes'); nothing by default.
        virtual void DrawAhead(DrawList& /*list*/, ScreenSize /*screen*/) const {}
        // Runs on the frame's own time, also while game time is held.
        virtual void Tick(float dt) = 0;
        // Height of the strip along the top of the screen that it covers now (a banner).
        [[nodiscard]] virtual float ReservedTop(ScreenSize) const { return 0; }
        // The strip it will cover in frames to come, as far as it can tell (DrawAhead's).
        [[nodiscard]] virtual float ReservedTopAhead(ScreenSize screen) const {
            return ReservedTop(screen);
        }
        // True while the game's time should stand still (a full-screen advert is up): the
        // components then see frames of no elapsed time and the game time does not move.
        [[nodiscard]] virtual bool HoldsGameTime() const { return false; }
    };
    void SetOverlay(Overlay* overlay) { overlay_ = overlay; }
    // Lays out the UI of a subtree again (after the screen size changed or a clone).
    void LayoutUI(SceneObject* root);

private:
    friend class SceneBuilder;
    friend class WorldSnapshot;
    // Hooks of SceneObject (a friend): a message is being delivered (SceneObject::Send
    // reports here); a component was attached (its creation runs at once once the engine is
    // past scene building).
    void NotifyMessage(const SceneObject& to, std::string_view name, const MessageArg& arg);
    void OnComponentAttached(Component& c);
    struct PendingDestroy {
        Ref<SceneObject> object;
        double due;  // game time
    };
    void LoadSceneNow();
    SceneObject* Build(const Template& t, Vector3 position, Quaternion rotation);
    void AwakeAll(const std::vector<Component*>& comps);
    void DispatchUIClicks();
    // Takes the backend's new screen size: the UI laid out again, then the components told.
    void FollowScreen(ScreenSize now);
    // Moves canvas content out of the overlay's top strip, or back once it is gone.
    void ClearTopStrip();
    // The draw list: the scene's part built again only when the digest of what it is built
    // from changed since it was last built; the overlay's drawn in every frame.
    void MakeDrawList();
    void BuildDrawList();
    // The digest of all the scene's part of the draw list is built from
    // (platform/draw_inputs.cpp).
    [[nodiscard]] std::uint64_t DrawInputsDigest() const;
    // Hands the draw list to the backend when it differs from the last presented one.
    void PresentIfChanged();
    void ProcessDestroys();
    // Rehearses the next scenes when the guess or the screen has changed since the last time.
    void MakeNextScenesAhead();
    void EraseObject(SceneObject* object);
    std::vector<Component*> LiveComponents() const;

    Backend& backend_;
    AdService& ads_;
    EngineOptions options_;
    Input input_;
    ScreenSize screen_;
    std::vector<std::shared_ptr<SceneObject>> objects_;  // creation order; owns every object
    unsigned long long nextId_ = 1;
    long long frame_ = 0;
    long long presented_ = 0;
    bool lastPresented_ = false;
    std::optional<std::uint64_t> presentedDigest_;
    float dt_ = 0, frameDt_ = 0;
    double time_ = 0;
    bool quit_ = false;
    bool inFrame_ = false;
    int buildingDepth_ = 0;  // >0 while a scene or template is being built
    std::vector<Component*> pendingAwake_;
    std::string sceneName_;
    long long sceneLoads_ = 0;
    std::optional<std::string> pendingScene_;
    std::shared_ptr<nlohmann::json> pendingSceneDoc_;
    // The last good parse of each scene, reused while its text stays the same.
    struct ParsedScene {
        std::string text;
        std::shared_ptr<nlohmann::json> doc;
    };
    std::map<std::string, ParsedScene> parsedScenes_;
    std::set<unsigned long long> persistent_;
    std::vector<PendingDestroy> destroys_;
    std::map<std::string, std::unique_ptr<Template>> templates_;
    std::vector<const Template*> templatesInMaking_;  // outermost first
    std::set<std::string> templatesRefused_;          // told once each
    std::map<std::string, bool> pictures_;
    EngineObserver* observer_ = nullptr;
    Overlay* overlay_ = nullptr;
    DrawList drawList_;
    // BuildDrawList's own storage, kept between frames so that a frame like the last one makes
    // no allocations: the world quads in the order they are found, each one's place in the
    // sorted list, and an image's mesh.
    struct WorldKey {
        int order;
        float depth;
        std::uint32_t index;
    };
    std::vector<DrawQuad> worldFound_;
    std::vector<WorldKey> worldKeys_;
    MeshBuilder imageMesh_;
    std::optional<std::uint64_t> builtInputs_;  // the digest of the inputs of the list built
    std::uint64_t sceneDigest_ = 0;             // and of that list (without the overlay's)
    size_t sceneUIItems_ = 0;                   // the list's UI items before the overlay's
    long long keptDrawLists_ = 0, keptDrawListsWrong_ = 0;
    Ref<Button> pressedButton_;
    bool pressOnButton_ = false;  // the primary press went down on a button or opaque UI
    bool gameHold_ = false;       // HoldGameTime
    int logSink_ = 0;
    std::unique_ptr<PreferenceStore> prefsProxy_;
    std::function<NextScenes()> nextScenes_;
    std::string aheadKey_;               // the guess and screen last rehearsed
    std::vector<DrawList> aheadFrames_;  // what that rehearsal drew
    std::uint64_t aheadOverlay_ = 0;     // the digest of what the overlay drew ahead with it
    long long rehearsals_ = 0, aheadBatches_ = 0;
    long long sceneLoadedAt_ = 0;  // the frame in which the scene loaded
};

}  // namespace eng
