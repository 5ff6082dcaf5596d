// Creation, first-frame set-up, per-frame work and UI passes run in the promised order.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "probe_component.h"
#include "support/engine_fixture.h"

namespace {

class Lifecycle : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Probe::journal = &journal;
    }
    void TearDown() override {
        Probe::journal = nullptr;
        EngineFixture::TearDown();
    }
    size_t IndexOf(const std::string& entry) const {
        return static_cast<size_t>(std::find(journal.begin(), journal.end(), entry) -
                                   journal.begin());
    }
    std::vector<std::string> journal;
};

constexpr const char* kTwoObjects = R"({"objects": [
  {"name": "A", "components": [{"type": "Probe", "tag": "a"}]},
  {"name": "B", "components": [{"type": "Probe", "tag": "b"}],
   "children": [{"name": "C", "components": [{"type": "Probe", "tag": "c"}]}]}
]})";

TEST_F(Lifecycle, EveryCreationOfASceneRunsBeforeAnyFirstFrameSetUp) {
    ASSERT_TRUE(engine->LoadSceneFromText("S", kTwoObjects));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:awake", "b:awake", "c:awake"}));
    RunFrames(1);
    EXPECT_LT(IndexOf("c:awake"), IndexOf("a:start"));
    EXPECT_EQ(journal.size(), 12u);
}

TEST_F(Lifecycle, PerFrameWorkOfEveryComponentRunsBeforeAnyUIPass) {
    ASSERT_TRUE(engine->LoadSceneFromText("S", kTwoObjects));
    RunFrames(1);
    EXPECT_LT(IndexOf("c:update"), IndexOf("a:gui"));
    EXPECT_LT(IndexOf("a:update"), IndexOf("b:update"));  // creation order
}

TEST_F(Lifecycle, FirstFrameSetUpRunsOnceBeforeTheFirstFrame) {
    ASSERT_TRUE(engine->LoadSceneFromText("S", kTwoObjects));
    RunFrames(3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:start"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:update"), 3);
}

TEST_F(Lifecycle, ACloneGetsItsCreationAtOnceAndItsSetUpInTheNextFrame) {
    ASSERT_TRUE(engine->LoadSceneFromText("S", R"({"objects": [
      {"name": "Spawner", "components": [{"type": "Probe", "tag": "s"}]}]})"));
    auto* spawner = engine->Find("Spawner")->GetComponent<Probe>();
    eng::Template t;
    t.path = "inline";
    t.data = std::make_shared<nlohmann::json>(nlohmann::json::parse(
        R"({"name": "Clone", "components": [{"type": "Probe", "tag": "k"}]})"));
    bool spawned = false;
    spawner->onUpdate = [&](Probe& p) {
        if (spawned) return;
        spawned = true;
        p.engine().Instantiate(t, {1, 2, 3}, eng::Quaternion{});
        journal.push_back("after-instantiate");
    };
    RunFrames(1);
    EXPECT_EQ(IndexOf("k:awake") + 1, IndexOf("after-instantiate"));
    EXPECT_EQ(IndexOf("k:start"), journal.size());  // not yet
    RunFrames(1);
    EXPECT_LT(IndexOf("k:start"), IndexOf("k:update"));
    eng::SceneObject* clone = engine->Find("Clone(Clone)");
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->transform().position(), (eng::Vector3{1, 2, 3}));
}

TEST_F(Lifecycle, InactiveObjectsAndDisabledComponentsGetNoFrames) {
    ASSERT_TRUE(engine->LoadSceneFromText("S", R"({"objects": [
      {"name": "Off", "active": false, "components": [{"type": "Probe", "tag": "off"}]},
      {"name": "Dis", "components": [{"type": "Probe", "tag": "dis", "enabled": false}]}]})"));
    RunFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"off:awake", "dis:awake"}));
}

}  // namespace
