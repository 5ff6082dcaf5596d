#pragma once
// A component that writes every call it receives into a shared journal.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/type_registry.h"

class Probe : public eng::Component {
public:
    static inline std::vector<std::string>* journal = nullptr;
    std::string tag = "p";
    int hits = 0;
    eng::MessageArg lastArg;
    std::function<void(Probe&)> onUpdate;

    void Awake() override { Note("awake"); }
    void Start() override { Note("start"); }
    void Update(float) override {
        Note("update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDrawUI() override { Note("gui"); }
    void Ping() {
        ++hits;
        Note("ping");
    }
    void Take(int v) {
        lastArg = v;
        Note("take");
    }
    void TakeFloat(float v) {
        lastArg = v;
        Note("takef");
    }
    void TakeText(std::string v) {
        lastArg = v;
        Note("taket");
    }

    static void Describe(eng::TypeBuilder<Probe>& t) {
        t.Field("tag", &Probe::tag)
            .Handler("Ping", &Probe::Ping)
            .Handler("Take", &Probe::Take)
            .Handler("TakeFloat", &Probe::TakeFloat)
            .Handler("TakeText", &Probe::TakeText);
    }

private:
    void Note(const char* what) {
        if (journal) journal->push_back(tag + ":" + what);
    }
};
