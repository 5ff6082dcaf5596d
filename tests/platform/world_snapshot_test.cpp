// A kept world comes back as it was: objects made since go, objects destroyed since return
// with their children and state, pending destroys and loads, the clock, the class-wide fields
// and the shared random source are those of the moment it was kept.
#include "platform/world_snapshot.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/class_fields.h"
#include "probe_component.h"
#include "support/engine_fixture.h"

namespace {

#define TALLY_CLASS_FIELDS(X) \
    X(int, Count, 0)          \
    X(bool, Seen, false)

class Tally : public eng::Component {
public:
    TALLY_CLASS_FIELDS(ENG_CLASS_FIELD_DECLARE)
    static void ResetStatics() { TALLY_CLASS_FIELDS(ENG_CLASS_FIELD_RESET) }
    static std::function<void()> KeepStatics() { ENG_CLASS_FIELDS_KEEP(TALLY_CLASS_FIELDS) }
    static void Describe(eng::TypeBuilder<Tally>& t) {
        t.Statics(&Tally::ResetStatics, &Tally::KeepStatics);
    }
};
ENG_COMPONENT(Tally);

// State that cannot be written over (a constant member).
class Fixed : public eng::Component {
public:
    const int id = 7;
    static void Describe(eng::TypeBuilder<Fixed>&) {}
};
ENG_COMPONENT(Fixed);

class WorldSnapshots : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(engine->LoadSceneFromText("S", R"({"objects": [
          {"name": "Keep", "components": [{"type": "Probe", "tag": "a"}, {"type": "Tally"}],
           "children": [{"name": "Kid"}]},
          {"name": "Goner", "components": [{"type": "Probe", "tag": "g"}]},
          {"name": "Due"}]})"));
        RunFrames(1);
        engine->Destroy(engine->Find("Due"), 1.0f);
    }
};

TEST_F(WorldSnapshots, PutBackUndoesWhatPlayChanged) {
    Tally::Count = 3;
    eng::WorldSnapshot kept(*engine);
    const long long frame = engine->frameCount();
    const double time = engine->time();
    const int nextDraw = eng::random::Range(1000);
    eng::random::Seed(12345);  // as before the draw
    kept.Restore();

    std::vector<unsigned long long> madeIds;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        eng::SceneObject* keep = engine->Find("Keep");
        eng::SceneObject* kid = engine->Find("Keep/Kid");
        keep->GetComponent<Probe>()->tag = "b";
        keep->AddComponent<Probe>();
        keep->SetName("Renamed");
        keep->transform().localPosition = {4, 5, 6};
        engine->Destroy(kid, 0.5f);
        kid->SetActive(false);
        engine->Find("Due")->transform().SetParent(keep);
        engine->Destroy(engine->Find("Goner"));
        eng::SceneObject* made = engine->CreateObject("Made", keep);
        madeIds.push_back(made->id());
        engine->Destroy(made, 10.0f);
        Tally::Count = 9;
        Tally::Seen = true;
        eng::random::Range(1000);
        RunFrames(3, 0.1f);
        ASSERT_EQ(engine->Find("Goner"), nullptr);

        kept.Restore();
        EXPECT_EQ(engine->frameCount(), frame);
        EXPECT_EQ(engine->time(), time);
        EXPECT_EQ(engine->Find("Made"), nullptr);
        EXPECT_EQ(engine->Find("Renamed"), nullptr);
        keep = engine->Find("Keep");
        ASSERT_NE(keep, nullptr);
        EXPECT_EQ(keep->GetComponent<Probe>()->tag, "a");
        EXPECT_EQ(keep->components().size(), 2u);
        EXPECT_EQ(engine->Find("Due")->transform().parent(), nullptr);
        EXPECT_EQ(keep->transform().localPosition, eng::Vector3{});
        ASSERT_NE(engine->Find("Keep/Kid"), nullptr);
        eng::SceneObject* goner = engine->Find("Goner");
        ASSERT_NE(goner, nullptr);
        EXPECT_EQ(goner->GetComponent<Probe>()->tag, "g");
        EXPECT_EQ(Tally::Count, 3);
        EXPECT_FALSE(Tally::Seen);
        EXPECT_EQ(eng::random::Range(1000), nextDraw);
        eng::random::Seed(12345);
        kept.Restore();
    }
    EXPECT_EQ(madeIds[0], madeIds[1]);
    // The destroy pending when the world was kept still comes; the later ones do not.
    RunFrames(2, 0.5f);
    EXPECT_EQ(engine->Find("Due"), nullptr);
    EXPECT_NE(engine->Find("Keep/Kid"), nullptr);
}

TEST_F(WorldSnapshots, PutBackReturnsFromASceneLoadedSince) {
    eng::WorldSnapshot kept(*engine);
    ASSERT_TRUE(engine->LoadSceneFromText("T", R"({"objects": [{"name": "Other"}]})"));
    ASSERT_EQ(engine->Find("Keep"), nullptr);
    kept.Restore();
    EXPECT_EQ(engine->sceneName(), "S");
    EXPECT_EQ(engine->Find("Other"), nullptr);
    ASSERT_NE(engine->Find("Keep/Kid"), nullptr);
    EXPECT_EQ(engine->Find("Keep")->GetComponent<Probe>()->tag, "a");
    RunFrames(1);  // and plays on
    EXPECT_NE(engine->Find("Goner"), nullptr);
}

TEST_F(WorldSnapshots, AComponentThatCannotBeCopiedIsNamed) {
    engine->CreateObject("Odd")->AddComponent<Fixed>();
    try {
        eng::WorldSnapshot kept(*engine);
        FAIL() << "kept a world it cannot put back";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Fixed on \"Odd\""), std::string::npos) << e.what();
    }
}

}  // namespace
