/*
 * Drives the game frame by frame over a backend and owns the objects it works on. RunOneFrame
 * takes the input, offers it to the overlay, runs the components and presents what they show, and
 * only then carries out the destroys and scene load put off during the frame. Scenes and templates
 * are built while buildingDepth_ is above zero, which gathers new components in pendingAwake_
 * until the batch is whole and can be awakened together. Digests of the draw inputs and of the
 * finished list decide whether a frame is built again and presented.
 */
#include "platform/engine.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/digest.h"
#include "platform/draw_list_digest.h"
#include "platform/listed_files.h"
#include "platform/log.h"
#include "platform/scene_builder.h"
#include "platform/scene_rehearsal.h"
#include "platform/strings.h"
#include "platform/ui_layout.h"

namespace eng {
namespace {

// Forwards to the backend's store and reports every write to the observer.
class ObservedPreferences : public PreferenceStore {
public:
    // The observer comes as a reference to the engine's own pointer, so one set or cleared later
    // through SetObserver takes effect here at once.
    ObservedPreferences(PreferenceStore& inner, EngineObserver*& observer)
        : inner_(inner), observer_(observer) {}
    std::optional<PrefValue> Get(const std::string& key) const override { return inner_.Get(key); }
    bool Set(const std::string& key, const PrefValue& value) override {
        bool ok = inner_.Set(key, value);
        // Reported whatever the store answered; the caller learns of a failure only from the
        // result.
        if (observer_) observer_->OnPrefWrite(key, value);
        return ok;
    }
    bool SetMany(const PrefEntries& entries) override {
        bool ok = inner_.SetMany(entries);
        if (observer_)
            for (const auto& [key, value] : entries) observer_->OnPrefWrite(key, value);
        return ok;
    }
    RecordResult OfferRecord(const RecordOffer& offer) override {
        RecordResult result = inner_.OfferRecord(offer);
        // Reported as the game writes it: also when only held in memory for now.
        if (observer_ && result.outcome != RecordOutcome::NotBetter) {
            // The time is the one offered, but the count comes from the store's result, as the
            // offer carries only its key here.
            observer_->OnPrefWrite(offer.timeKey, offer.time);
            observer_->OnPrefWrite(offer.countKey, result.count);
        }
        return result;
    }
    std::map<std::string, PrefValue> All() const override { return inner_.All(); }
    [[nodiscard]] bool Readable() const override { return inner_.Readable(); }

private:
    PreferenceStore& inner_;
    EngineObserver*& observer_;
};

// Scenes kept parsed at once (a game has a handful).
constexpr std::size_t kParsedScenesAtMost = 16;

// Reads in binary mode, so line ends arrive unchanged. OUT keeps its old value when the file does
// not open; an empty file gives an empty string and true.
bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Resource paths come from content files and code; refuse ones that leave the content folder.
bool SafeResourcePath(const std::string& path) {
    // A backslash is refused anywhere, because some platforms take it as a separator and the split
    // on '/' below would not see it.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    // A zero byte would end the path early wherever it is handed on as a C string.
    if (path.find('\0') != std::string::npos) return false;
    size_t start = 0;
    // Checks the parts between slashes: "ui/icon" passes, "a/../b" and "a//b" do not. The <= lets
    // the loop reach the empty part after a trailing slash, so "a/" is refused as well.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == ".." || part == "." || part.empty()) return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace

Engine::Engine(Backend& backend, AdService& ads, EngineOptions options)
    : backend_(backend), ads_(ads), options_(std::move(options)) {
    // The sink captures this, so its id is kept for the destructor to remove it.
    logSink_ = AddLogSink([this](const std::string& line) {
        if (observer_) observer_->OnLog(line);
    });
    prefsProxy_ = std::make_unique<ObservedPreferences>(backend_.prefs(), observer_);
    screen_ = backend_.screenSize();
    // Strings handed in are used as they are, with the language already chosen. Strings made here
    // keep the language they start with when FindLanguage does not know the system's.
    if (!options_.strings) {
        options_.strings = std::make_shared<Strings>(options_.contentDir);
        if (const Language* l = FindLanguage(backend_.systemLanguage()))
            options_.strings->Choose(l->code);
    }
    backend_.SetAwayHandler([this](AwayReason why) { GoAway(why); });
}

Engine::~Engine() {
    // Handler and sink both point at this engine and go before the objects do, so lines logged
    // while components end no longer reach the observer.
    backend_.SetAwayHandler(nullptr);
    RemoveLogSink(logSink_);
    // Children before parents is not needed: objects hold no owning links to each other.
    objects_.clear();
}

PreferenceStore& Engine::prefs() {
    return *prefsProxy_;
}

void Engine::PlaySound(int sourceId, const std::string& clip) {
    if (observer_) observer_->OnSound(sourceId, clip);
    backend_.audio().Play(sourceId, clip);
}

void Engine::StopSound(int sourceId) {
    backend_.audio().Stop(sourceId);
}

void Engine::NotifyMessage(const SceneObject& to, std::string_view name, const MessageArg& arg) {
    if (observer_) observer_->OnMessage(to, name, arg);
}

// While a scene or template is being built the component only queues up, since its fields are not
// applied yet; at other times Awake runs before this returns.
void Engine::OnComponentAttached(Component& c) {
    if (buildingDepth_ > 0) {
        pendingAwake_.push_back(&c);
        return;
    }
    // Marked before the call, so that whatever Awake sets off already finds the component awoken.
    c.awoken_ = true;
    c.Awake();
}

void Engine::AwakeAll(const std::vector<Component*>& comps) {
    for (Component* c : comps) {
        if (c->awoken_) continue;
        c->awoken_ = true;
        c->Awake();
    }
}

// Ids count up from 1 and are not given out twice by one engine, which lets persistent_ remember
// objects by id. New objects go to the back of objects_, the order that updates and searches
// follow. The engine keeps ownership; the caller gets a plain pointer.
SceneObject* Engine::CreateObject(const std::string& name, SceneObject* parent) {
    auto obj = std::make_shared<SceneObject>(*this, name, nextId_++);
    objects_.push_back(obj);
    if (parent) obj->transform().SetParent(parent, false);
    return obj.get();
}

std::vector<SceneObject*> Engine::Objects() const {
    std::vector<SceneObject*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_) out.push_back(o.get());
    return out;
}

// Splits the path at slashes and drops empty parts, so "/A/B/" gives A and B, and the leading
// slash only limits A to objects without a parent. Each object named like the first part is then
// tried in creation order, at any depth: of two objects "Menu", one without a child "Play" is
// passed over for the other when "Menu/Play" is sought. An empty path finds nothing.
SceneObject* Engine::Find(std::string_view path) const {
    bool rootOnly = !path.empty() && path.front() == '/';
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!part.empty()) parts.push_back(part);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (parts.empty()) return nullptr;
    for (const auto& o : objects_) {
        if (o->name() != parts[0] || o->destroyPending()) continue;
        if (rootOnly && o->transform().parent()) continue;
        SceneObject* at = o.get();
        for (size_t i = 1; i < parts.size() && at; ++i) at = at->transform().Find(parts[i]);
        if (at && at->activeInHierarchy()) return at;
    }
    return nullptr;
}

// Marks the root as it is at the time of the call, because LoadSceneNow decides by roots;
// everything else under that root survives with it.
void Engine::KeepAcrossScenes(SceneObject* object) {
    if (!object) return;
    SceneObject* root = object;
    while (root->transform().parent()) root = root->transform().parent();
    persistent_.insert(root->id());
}

bool Engine::LoadScene(const std::string& name) {
    std::string path = options_.contentDir + "/scenes/" + name + ".json";
    std::string text;
    // The name is checked before the disk is touched. The file is read even for a scene already
    // parsed, since its text decides whether the parse can be reused.
    if (!SafeResourcePath(name) || !ReadFile(path, text)) {
        Log("Engine: no scene \"" + name + "\" (" + path + ")");
        return false;
    }
    return LoadSceneFromText(name, text);
}

// Checks and parses at once, so a bad scene fails here and leaves an earlier request standing.
// During a frame the good one only becomes pending, and a later request in the same frame replaces
// it.
bool Engine::LoadSceneFromText(const std::string& name, const std::string& text) {
    auto cached = parsedScenes_.find(name);
    std::shared_ptr<nlohmann::json> doc;
    // Compared by the whole text, not just the name, so a scene whose file has changed is parsed
    // again.
    if (cached != parsedScenes_.end() && cached->second.text == text) {
        doc = cached->second.doc;
    } else {
        // The last argument turns exceptions off: a syntax error gives a discarded value, tested
        // below.
        doc = std::make_shared<nlohmann::json>(nlohmann::json::parse(text, nullptr, false));
        if (doc->is_discarded() || !doc->is_object() || !doc->contains("objects") ||
            !(*doc)["objects"].is_array()) {
            Log("Engine: scene \"" + name +
                "\" is malformed (expected an object with \"objects\")");
            return false;
        }
        // A handful of scenes in a game: bounded all the same, for callers that make up names.
        if (parsedScenes_.size() >= kParsedScenesAtMost) parsedScenes_.clear();
        // Clearing the cache drops only its own shares; this document and a pending one are held
        // by their own pointers.
        parsedScenes_[name] = {text, doc};
    }
    pendingSceneDoc_ = doc;
    pendingScene_ = name;
    if (!inFrame_) LoadSceneNow();
    return true;
}

void Engine::LoadSceneNow() {
    // Both are taken and cleared before the build, so that a scene requested by an Awake further
    // down is a new request and not one wiped here.
    std::string name = *pendingScene_;
    auto doc = pendingSceneDoc_;
    pendingScene_.reset();
    pendingSceneDoc_.reset();
    gameHold_ = false;  // a pause belongs to its scene

    // End every object of the old scene but the persistent ones.
    std::vector<SceneObject*> doomed;
    // Only roots are gathered, as EraseObject takes the subtree along, and they are gathered first
    // because erasing changes objects_.
    for (const auto& o : objects_)
        if (!o->transform().parent() && !persistent_.count(o->id())) doomed.push_back(o.get());
    for (SceneObject* o : doomed) EraseObject(o);
    // Drops timed destroys whose object has just gone. Those of persistent objects stay and keep
    // their due times, as the game time runs on across scenes.
    destroys_.erase(std::remove_if(destroys_.begin(), destroys_.end(),
                                   [](const PendingDestroy& d) { return !d.object; }),
                    destroys_.end());

    screen_ = backend_.screenSize();
    sceneName_ = name;
    sceneLoadedAt_ = frame_;
    ++sceneLoads_;
    std::vector<Component*> created;
    {
        // Sets aside what an enclosing build has gathered. With [a] waiting outside and b and c
        // attached here, the second swap leaves [b, c] in created and puts [a] back.
        std::swap(created, pendingAwake_);
        ++buildingDepth_;
        SceneBuilder builder(*this, "scene " + name);
        std::vector<SceneObject*> roots;
        for (const auto& desc : (*doc)["objects"])
            if (SceneObject* o = builder.BuildObject(desc, nullptr)) roots.push_back(o);
        // Runs once the roots are all built and before any Awake of the scene, so that Awake finds
        // its fields set.
        builder.ApplyFields();
        --buildingDepth_;
        std::swap(created, pendingAwake_);
        for (SceneObject* r : roots) LayoutUI(r);
    }
    // Told before the Awakes, so that what they log or play comes after the scene's load in the
    // observer's record.
    if (observer_) observer_->OnSceneLoaded(name);
    AwakeAll(created);
}

// A failure is cached too, as a null entry, so a missing or malformed file is read and logged
// once. The map holds templates by unique_ptr, so a returned pointer stays good while others are
// added.
const Template* Engine::LoadTemplate(const std::string& path) {
    auto it = templates_.find(path);
    if (it != templates_.end()) return it->second.get();
    std::string file = options_.contentDir + "/resources/" + path + ".json";
    std::string text;
    std::unique_ptr<Template> t;
    if (!SafeResourcePath(path) || !ReadFile(file, text)) {
        Log("Engine: missing template \"" + path + "\" (" + file + ")");
    } else {
        auto doc = nlohmann::json::parse(text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("object") ||
            !doc["object"].is_object()) {
            Log("Engine: template file " + file + " is malformed (expected {\"object\": {...}})");
        } else {
            t = std::make_unique<Template>();
            t->path = path;
            t->data = std::make_shared<nlohmann::json>(std::move(doc["object"]));
        }
    }
    const Template* out = t.get();
    templates_[path] = std::move(t);
    return out;
}

// templatesInMaking_ is the stack of clones under way, and it covers their Awakes, since Build
// runs those. If A's Awake clones B and B's Awake clones A, the stack is [A, B] and the second A
// is refused. The size limit stops chains of different templates: with 16 in the making, one more
// is refused.
SceneObject* Engine::Instantiate(const Template& t, Vector3 position, Quaternion rotation) {
    const bool repeats = std::find(templatesInMaking_.begin(), templatesInMaking_.end(), &t) !=
                         templatesInMaking_.end();
    if (repeats || templatesInMaking_.size() >= kTemplateNestingAtMost) {
        // insert reports true only for a path not refused before, whichever of the two reasons
        // applied.
        if (templatesRefused_.insert(t.path).second)
            Log("Engine: template \"" + t.path + "\" not cloned: " +
                (repeats ? std::string("it would clone itself while it is made")
                         : "templates nest deeper than " + std::to_string(kTemplateNestingAtMost) +
                               " here"));
        return nullptr;
    }
    templatesInMaking_.push_back(&t);
    SceneObject* obj = Build(t, position, rotation);
    templatesInMaking_.pop_back();
    return obj;
}

SceneObject* Engine::Build(const Template& t, Vector3 position, Quaternion rotation) {
    // The const void pointer hides an nlohmann::json, as LoadTemplate stores it; a template made
    // elsewhere has to hold the same type.
    const auto& desc = *static_cast<const nlohmann::json*>(t.data.get());
    std::vector<Component*> created;
    std::swap(created, pendingAwake_);
    ++buildingDepth_;
    SceneBuilder builder(*this, "template " + t.path);
    SceneObject* obj = builder.BuildObject(desc, nullptr);
    if (obj) {
        obj->transform().SetPosition(position);
        obj->transform().SetRotation(rotation);
    }
    builder.ApplyFields();
    // The suffix becomes part of the name Find compares: a clone of "Coin" is found as
    // "Coin(Clone)".
    if (obj) obj->SetName(obj->name() + "(Clone)");
    --buildingDepth_;
    std::swap(created, pendingAwake_);
    if (obj) LayoutUI(obj);
    // Comes after the depth is lowered, so a component that an Awake attaches is awakened on the
    // spot, unless an outer build is still running.
    AwakeAll(created);
    return obj;
}

// Without a delay the object is marked at once, and Find, Raycast and LiveComponents pass it by
// for the rest of the frame. With one it stays in play until due: at game time 10, a delay of 2
// makes it due at 12, later on the clock if the game time is held. A negative delay counts as
// none.
void Engine::Destroy(SceneObject* object, float delay) {
    if (!object) return;
    if (delay <= 0) object->destroyPending_ = true;
    destroys_.push_back({object->ref(), time_ + static_cast<double>(std::max(0.0f, delay))});
}

void Engine::DestroyImmediate(SceneObject* object) {
    if (object) EraseObject(object);
}

void Engine::EraseObject(SceneObject* object) {
    // Collect the subtree, detach it, then release ownership.
    std::vector<SceneObject*> subtree{object};
    // Walked by index because the vector grows on the way and its storage may move; children are
    // appended until no object adds more.
    for (size_t i = 0; i < subtree.size(); ++i)
        for (SceneObject* c : subtree[i]->transform().children()) subtree.push_back(c);
    // Takes the object out of its parent's list of children, as the parent may live on.
    object->transform().SetParent(nullptr, false);
    std::set<SceneObject*> gone(subtree.begin(), subtree.end());
    for (SceneObject* o : subtree) persistent_.erase(o->id());
    std::vector<std::shared_ptr<SceneObject>> released;
    // Stable, so that the survivors keep their creation order, which updates, Find and mainCamera
    // go by.
    auto keep = std::stable_partition(objects_.begin(), objects_.end(),
                                      [&](const auto& o) { return !gone.count(o.get()); });
    // Ownership moves out first, so objects_ no longer lists these objects when their components
    // end.
    released.assign(std::make_move_iterator(keep), std::make_move_iterator(objects_.end()));
    objects_.erase(keep, objects_.end());
    // The child lists hold plain pointers, and a child may end before its parent, so they are
    // emptied beforehand.
    for (auto& o : released) o->transform().children_.clear();
    released.clear();  // components end here
}

void Engine::ProcessDestroys() {
    std::vector<PendingDestroy> due, later;
    for (auto& d : destroys_) {
        if (!d.object) continue;
        (d.due <= time_ ? due : later).push_back(d);
    }
    // Replaced before anything is erased, so that a Destroy called meanwhile joins the new list.
    destroys_ = std::move(later);
    for (auto& d : due)
        if (SceneObject* o = d.object.get()) EraseObject(o);
}

// A snapshot in creation order, leaving out disabled and not yet awoken components. The pointers
// are plain, so callers that run game code over them hold a copy of objects_ for the duration.
std::vector<Component*> Engine::LiveComponents() const {
    std::vector<Component*> out;
    out.reserve(objects_.size() * 2);  // most objects have one or two components
    for (const auto& o : objects_) {
        if (o->destroyPending() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (c->enabled && c->awoken_) out.push_back(c.get());
    }
    return out;
}

void Engine::GoAway(AwayReason why) {
    if (inFrame_) return;  // a backend reports it between frames
    if (observer_) observer_->OnGoingAway(why);
    // The copied shares keep each object alive through the walk, even if a handler destroys it at
    // once.
    std::vector<std::shared_ptr<SceneObject>> hold = objects_;
    for (Component* c : LiveComponents()) c->OnGoingAway(why);
}

void Engine::FollowScreen(ScreenSize now) {
    screen_ = now;
    std::vector<std::shared_ptr<SceneObject>> hold = objects_;
    // Roots are enough, as LayoutUI covers a subtree. Layout comes before OnScreenChanged, so
    // components find the new positions.
    for (const auto& o : hold)
        if (!o->transform().parent()) LayoutUI(o.get());
    // The layout put every canvas's children where they belong on the new screen, outside
    // any strip the overlay covers: the next ClearTopStrip moves them from there.
    for (const auto& o : hold)
        if (auto* canvas = o->GetComponent<Canvas>()) canvas->topStripShift = 0;
    for (Component* c : LiveComponents()) c->OnScreenChanged();
}

// A Quit during the frame lets it run to its end and shows in the result; calls after that return
// false without doing anything.
bool Engine::RunOneFrame() {
    if (quit_) return false;
    InputState in;
    float dt = 0;
    if (!backend_.BeginFrame(in, dt)) {
        quit_ = true;
        return false;
    }
    // From here until the flag is cleared, LoadScene only records its scene and GoAway returns at
    // once.
    inFrame_ = true;
    if (const ScreenSize now = backend_.screenSize();
        now.width != screen_.width || now.height != screen_.height)
        FollowScreen(now);
    frameDt_ = std::max(0.0f, dt);
    bool held = false;
    if (overlay_) {
        overlay_->Tick(frameDt_);
        if (overlay_->HandleInput(in, screen_)) {
            // The game still gets the pointer's position, but the rest of the input is that of a
            // fresh state.
            InputState blocked;
            blocked.mousePosition = in.mousePosition;
            in = blocked;
        }
        // Asked after HandleInput, so that an overlay closed by this very input no longer holds
        // the time.
        held = overlay_->HoldsGameTime();
    }
    // Under a hold, a frame of 0.016 s has dt_ 0 and leaves time_ where it was, while frameDt_
    // stays 0.016 for the overlay and frameTime.
    dt_ = held || gameHold_ ? 0.0f : frameDt_;
    time_ += dt_;
    input_.SetState(std::move(in));
    DispatchUIClicks();

    // Keep every component alive for the walk; the tree may change under it only through
    // deferred operations.
    std::vector<std::shared_ptr<SceneObject>> hold = objects_;
    auto comps = LiveComponents();
    // Every Start of the batch runs before the first Update. Components that appear during the
    // frame are not in comps and start in the next one.
    for (Component* c : comps)
        if (!c->started_) {
            c->started_ = true;
            c->Start();
        }
    // Tested again for each, because an earlier Start or Update may have disabled it or switched
    // its object off.
    for (Component* c : comps)
        if (c->enabled && c->started_ && c->sceneObject().activeInHierarchy()) c->Update(dt_);
    // Listed anew, so what Update destroyed or hid draws nothing; a component created in this
    // frame has not started and waits.
    for (Component* c : LiveComponents())
        if (c->started_) c->OnDrawUI();

    // After the frame's work, so that a banner taken down in it moves nothing for a frame.
    ClearTopStrip();
    if (options_.draws) {
        MakeDrawList();
        PresentIfChanged();
    }
    ProcessDestroys();
    // Lets go of the frame's shares, so objects erased during the frame end here, before another
    // scene is built.
    hold.clear();
    if (pendingScene_) LoadSceneNow();
    if (observer_) observer_->OnFrameEnd();
    // Counted after OnFrameEnd, so the observer still reads the number of the frame that has just
    // run.
    ++frame_;
    inFrame_ = false;
    MakeNextScenesAhead();
    backend_.AwaitNextFrame(lastPresented_);
    return !quit_;
}

bool Engine::gameTimeHeld() const {
    return gameHold_ || (overlay_ && overlay_->HoldsGameTime());
}

// Two things call for new pictures: another key or screen size, which rehearses the scenes, or an
// overlay that draws something else, which reuses the last rehearsal's frames. A scene loaded in
// frame 10 passes the wait once frame_ is 13, at the end of frame 12, so frames 10 and 11 are left
// alone.
void Engine::MakeNextScenesAhead() {
    // From the second frame on, the first (the start-up screen's) shows without waiting; and
    // not in the frames that load a scene and draw it first, which cost the most.
    if (!nextScenes_ || frame_ < 2 || frame_ < sceneLoadedAt_ + 3 || !backend_.MakesPicturesAhead())
        return;
    NextScenes next = nextScenes_();
    ScreenSize screen = backend_.screenSize();
    std::string key =
        next.key + " at " + std::to_string(screen.width) + "x" + std::to_string(screen.height);
    // The overlay's first (a banner shows with each scene), then the scenes' in order.
    DrawList overlay;
    overlay.screenWidth = screen.width;
    overlay.screenHeight = screen.height;
    if (overlay_) overlay_->DrawAhead(overlay, screen);
    const std::uint64_t overlayDigest = DrawListDigest(overlay);
    if (key == aheadKey_ && overlayDigest == aheadOverlay_) return;
    if (key != aheadKey_) {
        aheadKey_ = std::move(key);
        ++rehearsals_;
        aheadFrames_ =
            RehearseScenes(backend_, next.scenes, options_.contentDir, 2,
                           overlay_ ? overlay_->ReservedTopAhead(screen) : 0, options_.strings);
    }
    aheadOverlay_ = overlayDigest;
    std::vector<DrawList> frames;
    frames.reserve(aheadFrames_.size() + 1);
    frames.push_back(std::move(overlay));
    // Copied rather than moved, because a later batch in which only the overlay changed needs them
    // again.
    frames.insert(frames.end(), aheadFrames_.begin(), aheadFrames_.end());
    backend_.MakePicturesAhead(frames);
    ++aheadBatches_;
}

void Engine::MakeDrawList() {
    const std::uint64_t inputs = DrawInputsDigest();
    // builtInputs_ is empty before the first build and then equals no digest, so the first list is
    // built.
    const bool same = builtInputs_ == inputs;
    if (same) ++keptDrawLists_;
    // With 40 scene items and 5 from the overlay, this cuts back to 40. It works only while
    // overlays append to the UI items; a world quad from one would stay in a kept list.
    drawList_.ui.resize(sceneUIItems_);  // the overlay's items go
    if (!same || options_.checkKeptDrawLists) {
        const std::uint64_t kept = sceneDigest_;
        BuildDrawList();
        builtInputs_ = inputs;
        sceneDigest_ = DrawListDigest(drawList_);
        // Reached with same set only under checkKeptDrawLists: equal inputs must give an equal
        // list, so a difference means DrawInputsDigest leaves something out.
        if (same && kept != sceneDigest_) {
            ++keptDrawListsWrong_;
            Log("Engine: frame " + std::to_string(frame_) +
                " kept a draw list that differs from the one its inputs build");
        }
    }
    if (overlay_) overlay_->Draw(drawList_, screen_);
}

void Engine::PresentIfChanged() {
    // The scene's part as built, and the overlay's items drawn over it in this frame.
    Digest d;
    // The scene's digest is reused as it stands, so only the overlay's items are gone through
    // here.
    d.Add(sceneDigest_);
    d.Add(UIItemsDigest(drawList_, sceneUIItems_));
    const std::uint64_t digest = d.value();
    // The first frame is presented because presentedDigest_ starts empty. A stale frame goes out
    // again even when nothing in the list changed.
    lastPresented_ = digest != presentedDigest_ || backend_.FrameIsStale();
    if (!lastPresented_) return;
    backend_.Render(drawList_);
    presentedDigest_ = digest;
    ++presented_;
}

// Both answers are cached, so a missing path is logged once, and a file added later is not
// noticed. A path that SafeResourcePath refuses counts as missing.
bool Engine::PictureExists(const std::string& path) {
    auto it = pictures_.find(path);
    if (it != pictures_.end()) return it->second;
    bool ok = false;
    if (SafeResourcePath(path)) {
        std::string base = options_.contentDir + "/resources/" + path;
        ok = ListedFile(base + ".svg") || ListedFile(base + ".png");
    }
    if (!ok) Log("Resources: missing picture \"" + path + "\"");
    pictures_[path] = ok;
    return ok;
}

// With several enabled main cameras, the one whose object was created first wins.
Camera* Engine::mainCamera() const {
    for (const auto& o : objects_) {
        if (o->destroyPending() || !o->activeInHierarchy()) continue;
        if (auto* cam = o->GetComponent<Camera>())
            if (cam->enabled && cam->isMain) return cam;
    }
    return nullptr;
}

// Tests the ray against each live box in the box's own space, where its sides line up with the
// axes, and keeps the hit nearest in world distance. Of two hits equally far, the earlier created
// object stays.
std::optional<RaycastHit> Engine::Raycast(const Ray& ray, float maxDistance) const {
    std::optional<RaycastHit> best;
    for (const auto& o : objects_) {
        if (o->destroyPending() || !o->activeInHierarchy()) continue;
        auto* box = o->GetComponent<BoxCollider>();
        if (!box || !box->enabled) continue;
        Matrix4x4 toWorld = o->transform().localToWorldMatrix();
        Matrix4x4 toLocal = toWorld.Inverse();
        Vector3 lo = toLocal.MultiplyPoint3x4(ray.origin);
        // Left at the length the transform gives it, so that t means the same point along the ray
        // in both spaces.
        Vector3 ld = toLocal.MultiplyVector(ray.direction);
        Vector3 half = box->size * 0.5f;
        float tmin = -1e30f, tmax = 1e30f;
        const float* org = &lo.x;
        const float* dir = &ld.x;
        const float* c = &box->center.x;
        const float* h = &half.x;
        bool miss = false;
        for (int a = 0; a < 3 && !miss; ++a) {
            // The absolute half size keeps mn below mx for a negative size: centre 0 and size -2
            // still span -1 to 1.
            float mn = c[a] - std::fabs(h[a]), mx = c[a] + std::fabs(h[a]);
            // A ray parallel to this pair of sides either runs between them or misses; dividing by
            // its direction would be meaningless.
            if (std::fabs(dir[a]) < 1e-12f) {
                if (org[a] < mn || org[a] > mx) miss = true;
                continue;
            }
            // Where the ray crosses the two sides: from -5 in direction 1, a box from -1 to 1 is
            // entered at 4 and left at 6. A negative direction gives them in reverse, hence the
            // swap. The box is hit while the latest entry comes no later than the earliest exit.
            float t1 = (mn - org[a]) / dir[a], t2 = (mx - org[a]) / dir[a];
            if (t1 > t2) std::swap(t1, t2);
            tmin = std::max(tmin, t1);
            tmax = std::min(tmax, t2);
            if (tmin > tmax) miss = true;
        }
        // A negative exit puts the whole box behind the origin.
        if (miss || tmax < 0) continue;
        // An origin inside the box has a negative entry, so the hit is the origin itself, at about
        // distance 0.
        float t = tmin >= 0 ? tmin : 0;
        Vector3 point = toWorld.MultiplyPoint3x4(lo + ld * t);
        // Measured in world space, so that a scaled box does not distort the comparison with
        // maxDistance.
        float distance = Vector3::Distance(point, ray.origin);
        if (distance > maxDistance) continue;
        if (!best || distance < best->distance) best = RaycastHit{o.get(), point, distance};
    }
    return best;
}

}  // namespace eng
