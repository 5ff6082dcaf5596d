// Named messages: synchronous, to every component of the object, no receiver required, and
// an argument that does not fit the handler is refused with a log line.
#include <gtest/gtest.h>

#include "probe_component.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

namespace {

class Messages : public EngineFixture {
protected:
    eng::SceneObject* MakeTarget() {
        EXPECT_TRUE(engine->LoadSceneFromText("S", R"({"objects": [
          {"name": "Scripts", "components": [{"type": "Probe", "tag": "1"}, {"type": "Probe", "tag": "2"},
                                             {"type": "SpriteRenderer"}]}]})"));
        return engine->Find("Scripts");
    }
};

TEST_F(Messages, ReachEveryComponentBeforeSendReturns) {
    eng::SceneObject* o = MakeTarget();
    o->Send("Ping");
    int total = 0;
    for (const auto& c : o->components())
        if (auto* p = dynamic_cast<Probe*>(c.get())) total += p->hits;
    EXPECT_EQ(total, 2);
}

TEST_F(Messages, WithoutAReceiverDoNothingAndLogNothing) {
    eng::SceneObject* o = MakeTarget();
    logLines.clear();
    o->Send("NobodyListens", 3);
    EXPECT_TRUE(logLines.empty());
}

struct ArgCase {
    const char* handler;
    eng::MessageArg sent;
    bool delivered;
};

class MessageArgs : public Messages, public ::testing::WithParamInterface<ArgCase> {};

TEST_P(MessageArgs, ConvertOnlyWhereTheKindFits) {
    eng::SceneObject* o = MakeTarget();
    o->Send(GetParam().handler, GetParam().sent);
    auto* p = o->GetComponent<Probe>();
    EXPECT_EQ(p->lastArg.index() != 0, GetParam().delivered);
    EXPECT_EQ(Logged("does not fit"), !GetParam().delivered);
}

INSTANTIATE_TEST_SUITE_P(Table, MessageArgs,
                         ::testing::Values(ArgCase{"Take", 7, true}, ArgCase{"Take", 7.5f, false},
                                           ArgCase{"TakeFloat", 2, true},
                                           ArgCase{"TakeFloat", 0.45f, true},
                                           ArgCase{"TakeText", std::string("MJ:1:2:3"), true},
                                           ArgCase{"TakeText", 1, false},
                                           ArgCase{"Take", std::monostate{}, false}),
                         [](const auto& paramInfo) {
                             return case_name::Numbered(paramInfo.index, paramInfo.param.handler) +
                                    (paramInfo.param.delivered ? "_delivered" : "_refused");
                         });

TEST_F(Messages, ButtonBindingsCallTheirHandlerWithTheSceneArgument) {
    ASSERT_TRUE(engine->LoadSceneFromText("S", R"({"objects": [
      {"name": "Target", "components": [{"type": "Probe"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Pb", "components": [{"type": "UILayout", "size": [200, 100]}, {"type": "Image"},
          {"type": "Button", "onClick": [{"target": "Target", "component": "Probe", "handler": "Take", "arg": 10}]}]}]}]})"));
    auto* probe = engine->Find("Target")->GetComponent<Probe>();
    eng::Vector2 centre{540, 1170};  // the button sits in the middle of the screen
    backend.input().PointerDown(-1, centre);
    RunFrames(1);
    backend.input().PointerUp(-1, centre);
    RunFrames(1);
    ASSERT_TRUE(std::holds_alternative<int>(probe->lastArg));
    EXPECT_EQ(std::get<int>(probe->lastArg), 10);
}

TEST_F(Messages, ARefusedButtonDoesNotCall) {
    ASSERT_TRUE(engine->LoadSceneFromText("S", R"({"objects": [
      {"name": "Target", "components": [{"type": "Probe"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Pb", "components": [{"type": "UILayout", "size": [200, 100]},
          {"type": "Button", "interactable": false, "onClick": [{"target": "Target", "handler": "Ping"}]}]}]}]})"));
    eng::Vector2 centre{540, 1170};
    backend.input().PointerDown(-1, centre);
    RunFrames(1);
    backend.input().PointerUp(-1, centre);
    RunFrames(1);
    EXPECT_EQ(engine->Find("Target")->GetComponent<Probe>()->hits, 0);
}

}  // namespace
