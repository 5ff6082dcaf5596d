#pragma once
// Hands everything the engine reports to several observers (the trace and the checks).
#include <vector>

#include "platform/engine.h"

namespace runner {

class ObserverFan : public eng::EngineObserver {
public:
    void Add(eng::EngineObserver* o) { observers_.push_back(o); }
    void OnSceneLoaded(const std::string& name) override {
        for (auto* o : observers_) o->OnSceneLoaded(name);
    }
    void OnLog(const std::string& line) override {
        for (auto* o : observers_) o->OnLog(line);
    }
    void OnMessage(const eng::SceneObject& to, std::string_view name,
                   const eng::MessageArg& arg) override {
        for (auto* o : observers_) o->OnMessage(to, name, arg);
    }
    void OnSound(int sourceId, const std::string& clip) override {
        for (auto* o : observers_) o->OnSound(sourceId, clip);
    }
    void OnPrefWrite(const std::string& key, const eng::PrefValue& value) override {
        for (auto* o : observers_) o->OnPrefWrite(key, value);
    }
    void OnGoingAway(eng::AwayReason why) override {
        for (auto* o : observers_) o->OnGoingAway(why);
    }
    void OnFrameEnd() override {
        for (auto* o : observers_) o->OnFrameEnd();
    }

private:
    std::vector<eng::EngineObserver*> observers_;
};

}  // namespace runner
