#pragma once
// The engine's world as it stands between frames, put back as often as needed: every object
// with its name, flags, place in the tree and its components' state, the clock and frame
// count, pending destroys and scene loads, the class-wide fields and the shared random
// source. For tools that run many short plays from one start without building it again.
// The objects of the snapshot stay alive while it lives. What lies outside the engine
// (backend, adverts, preferences) is the caller's to keep.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/random.h"

namespace eng {

class WorldSnapshot {
public:
    // Takes the world of ENGINE now; not during a frame or while a scene or template is built.
    // Throws std::logic_error, naming it, when a component's type cannot be copied.
    explicit WorldSnapshot(Engine& engine);
    WorldSnapshot(const WorldSnapshot&) = delete;
    WorldSnapshot& operator=(const WorldSnapshot&) = delete;

    // Puts the world back as it was taken: objects made since are dropped, objects destroyed
    // since come back. Not during a frame.
    void Restore();

private:
    struct ObjectState {
        std::shared_ptr<SceneObject> object;
        std::string name;
        bool active = true, destroyPending = false;
        Vector3 localPosition, localScale;
        Quaternion localRotation;
        SceneObject* parent = nullptr;
        std::vector<SceneObject*> children;
        std::vector<std::shared_ptr<Component>> components;  // the live ones
        std::vector<std::shared_ptr<Component>> states;      // copies of them as they were
    };

    Engine& engine_;
    std::vector<ObjectState> objects_;
    unsigned long long nextId_;
    long long frame_, presented_, sceneLoads_;
    bool lastPresented_, quit_;
    std::optional<std::uint64_t> presentedDigest_;
    float dt_, frameDt_;
    double time_;
    ScreenSize screen_;
    Input input_;
    std::string sceneName_;
    std::optional<std::string> pendingScene_;
    std::shared_ptr<nlohmann::json> pendingSceneDoc_;
    std::set<unsigned long long> persistent_;
    std::vector<Engine::PendingDestroy> destroys_;
    std::set<std::string> templatesRefused_;
    std::map<std::string, bool> pictures_;
    DrawList drawList_;
    std::optional<std::uint64_t> builtInputs_;
    std::uint64_t sceneDigest_;
    size_t sceneUIItems_;
    Ref<Button> pressedButton_;
    bool pressOnButton_;
    std::function<void()> putStaticsBack_;
    random::Sources random_;
};

}  // namespace eng
