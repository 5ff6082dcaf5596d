// Scene loads, destroys and lookups: deferred while a frame walks the tree, persistent
// objects survive, paths find active objects only, bad content logs one line and goes on.
#include <gtest/gtest.h>

#include "probe_component.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

namespace {

class Scenes : public EngineFixture {};

TEST_F(Scenes, DestroyDuringAFrameTakesEffectAtItsEnd) {
    ASSERT_TRUE(engine->LoadSceneFromText("S", R"({"objects": [
      {"name": "Killer", "components": [{"type": "Probe"}]},
      {"name": "Victim", "components": [{"type": "Probe"}], "children": [{"name": "Child"}]}]})"));
    eng::Ref<eng::SceneObject> victim = engine->Find("Victim")->ref();
    eng::Ref<eng::SceneObject> child = engine->Find("Victim/Child")->ref();
    bool victimUpdatedAfterDestroy = false;
    engine->Find("Killer")->GetComponent<Probe>()->onUpdate = [&](Probe& p) {
        if (victim) p.engine().Destroy(victim.get());
    };
    engine->Find("Victim")->GetComponent<Probe>()->onUpdate = [&](Probe&) {
        victimUpdatedAfterDestroy = true;  // still walked in the frame of the destroy
    };
    RunFrames(1);
    EXPECT_TRUE(victimUpdatedAfterDestroy);
    EXPECT_FALSE(victim);
    EXPECT_FALSE(child);
}

TEST_F(Scenes, DestroyAfterADelayWaitsThatLong) {
    eng::SceneObject* o = engine->CreateObject("Later");
    eng::Ref<eng::SceneObject> ref = o->ref();
    engine->Destroy(o, 1.0f);
    RunFrames(3, 0.25f);
    EXPECT_TRUE(ref);
    RunFrames(1, 0.25f);  // game time reaches 1.0
    EXPECT_FALSE(ref);
}

TEST_F(Scenes, ALoadRequestedDuringAFrameHappensAfterIt) {
    ASSERT_TRUE(engine->LoadSceneFromText("First", R"({"objects": [
      {"name": "Keeper", "persistent": true, "components": [{"type": "Probe"}]},
      {"name": "Old", "components": [{"type": "Probe"}]}]})"));
    std::string seenDuringFrame;
    engine->Find("Keeper")->GetComponent<Probe>()->onUpdate = [&](Probe& p) {
        if (p.engine().sceneName() != "First") return;
        p.engine().LoadSceneFromText("Second", R"({"objects": [{"name": "New"}]})");
        seenDuringFrame = p.engine().Find("Old") ? "old still there" : "old gone";
    };
    RunFrames(1);
    EXPECT_EQ(seenDuringFrame, "old still there");
    EXPECT_EQ(engine->sceneName(), "Second");
    EXPECT_EQ(engine->Find("Old"), nullptr);
    EXPECT_NE(engine->Find("New"), nullptr);
    EXPECT_NE(engine->Find("Keeper"), nullptr);  // persistent
}

class WithStatics : public eng::Component {
public:
    static inline int Counter = 0;
    static void ResetStatics() { Counter = 0; }
    static std::function<void()> KeepStatics() {
        return [kept = Counter] { Counter = kept; };
    }
    static void Describe(eng::TypeBuilder<WithStatics>& t) {
        t.Statics(&WithStatics::ResetStatics, &WithStatics::KeepStatics);
    }
};
ENG_COMPONENT(WithStatics);

TEST_F(Scenes, ClassWideFieldsOutliveScenesAndResetToProcessStart) {
    WithStatics::Counter = 5;
    ASSERT_TRUE(engine->LoadSceneFromText(
        "A", R"({"objects": [{"name": "X", "components": [{"type": "WithStatics"}]}]})"));
    ASSERT_TRUE(engine->LoadSceneFromText("B", R"({"objects": []})"));
    EXPECT_EQ(WithStatics::Counter, 5);
    eng::TypeRegistry::Instance().ResetAllStatics();
    EXPECT_EQ(WithStatics::Counter, 0);
}

constexpr const char* kTree = R"({"objects": [
  {"name": "MenuPanel", "children": [
    {"name": "Canvas", "children": [
      {"name": "TileText"},
      {"name": "Hidden", "active": false, "children": [{"name": "Inside"}]}]}]}]})";

struct FindCase {
    const char* path;
    const char* expectName;  // nullptr: not found
};

class FindByPath : public Scenes, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindByPath, FindsActiveObjectsOnly) {
    ASSERT_TRUE(engine->LoadSceneFromText("S", kTree));
    eng::SceneObject* o = engine->Find(GetParam().path);
    if (!GetParam().expectName) {
        EXPECT_EQ(o, nullptr);
    } else {
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->name(), GetParam().expectName);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FindByPath,
    ::testing::Values(FindCase{"MenuPanel/Canvas/TileText", "TileText"},
                      FindCase{"MenuPanel/Canvas/", "Canvas"}, FindCase{"TileText", "TileText"},
                      FindCase{"Canvas/TileText", "TileText"}, FindCase{"/MenuPanel", "MenuPanel"},
                      FindCase{"/Canvas", nullptr}, FindCase{"MenuPanel/Canvas/Hidden", nullptr},
                      FindCase{"MenuPanel/Canvas/Hidden/Inside", nullptr},
                      FindCase{"Inside", nullptr}, FindCase{"MenuPanel/Nope", nullptr},
                      FindCase{"", nullptr}),
    [](const auto& paramInfo) {
        return case_name::Numbered(paramInfo.index, paramInfo.param.path);
    });

struct BadContent {
    const char* scene;
    const char* logged;
};

class BadScenes : public Scenes, public ::testing::WithParamInterface<BadContent> {};

TEST_P(BadScenes, LogOneLineNamingTheItemAndGoOn) {
    engine->LoadSceneFromText("Bad", GetParam().scene);
    EXPECT_TRUE(Logged(GetParam().logged)) << "log: " << (logLines.empty() ? "" : logLines[0]);
    RunFrames(2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadScenes,
    ::testing::Values(
        BadContent{"not json", "malformed"}, BadContent{R"({"objects": 3})", "malformed"},
        BadContent{R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                   "unknown component type \"Nope\""},
        BadContent{R"({"objects": [{"name": "A", "components": [{"type": "Probe", "wat": 1}]}]})",
                   "Probe has no field \"wat\""},
        BadContent{R"({"objects": [{"name": "A", "components": [{"type": "Probe", "tag": 1}]}]})",
                   "Probe.tag: expected a text"},
        BadContent{R"({"objects": [{"name": "A", "position": [1, 2]}]})",
                   "\"position\" must be three numbers"},
        BadContent{
            R"({"objects": [{"name": "A", "components": [{"type": "Button", "onClick": [{"target": "Gone", "handler": "Ping"}]}]}]})",
            "binding target \"Gone\" not found"},
        BadContent{R"({"objects": [{"name": "A", "colour": 1}]})", "unknown key \"colour\""}),
    [](const auto& paramInfo) {
        return case_name::Numbered(paramInfo.index, paramInfo.param.logged);
    });

// A scene loaded again is built again from its text as it stands now: its content problems
// are told at every load, a changed text is read afresh, a spoiled one is refused.
TEST_F(Scenes, ASceneLoadedAgainIsBuiltFromItsCurrentText) {
    const char* first = R"({"objects": [{"name": "A", "colour": 1}]})";
    for (int load = 0; load < 2; ++load) {
        logLines.clear();
        ASSERT_TRUE(engine->LoadSceneFromText("S", first));
        EXPECT_TRUE(Logged("unknown key \"colour\"")) << "load " << load;
        EXPECT_NE(engine->Find("A"), nullptr);
    }
    ASSERT_TRUE(engine->LoadSceneFromText("S", R"({"objects": [{"name": "B"}]})"));
    EXPECT_EQ(engine->Find("A"), nullptr);
    EXPECT_NE(engine->Find("B"), nullptr);
    EXPECT_FALSE(engine->LoadSceneFromText("S", "not json"));
    EXPECT_TRUE(Logged("malformed"));
    ASSERT_TRUE(engine->LoadSceneFromText("S", first));
    EXPECT_NE(engine->Find("A"), nullptr);
}

TEST_F(Scenes, MissingScenesAndTemplatesAreRefusedWithALogLine) {
    EXPECT_FALSE(engine->LoadScene("NoSuchScene"));
    EXPECT_TRUE(Logged("no scene \"NoSuchScene\""));
    EXPECT_FALSE(engine->LoadScene("../etc/passwd"));
    EXPECT_EQ(engine->LoadTemplate("No/Such/Template"), nullptr);
    EXPECT_EQ(engine->LoadTemplate("../../secret"), nullptr);
    EXPECT_TRUE(Logged("missing template \"No/Such/Template\""));
}

}  // namespace
