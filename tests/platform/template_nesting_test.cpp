// Templates whose components clone templates while they are made: a chain nests only so deep,
// and a template that would clone itself is refused, each with one log line.
#include <gtest/gtest.h>

#include "platform/component.h"
#include "platform/type_registry.h"
#include "support/content_fixture.h"

namespace {

// Clones the template named in its field when it is created.
class Cloner : public eng::Component {
public:
    std::string clones;
    static inline int made = 0;
    void Awake() override {
        ++made;
        if (const eng::Template* t = engine().LoadTemplate(clones))
            engine().Instantiate(*t, {0, 0, 0}, eng::Quaternion{});
    }
    static void Describe(eng::TypeBuilder<Cloner>& t) { t.Field("clones", &Cloner::clones); }
};

class TemplateNesting : public ContentFixture {
protected:
    // resources/Nest/NAME.json: an object whose Cloner clones Nest/NEXT.
    void AddCloner(const std::string& name, const std::string& next) {
        AddFile("resources/Nest/" + name + ".json",
                R"({"object": {"name": ")" + name +
                    R"(", "components": [{"type": "Cloner", "clones": "Nest/)" + next + R"("}]}})");
    }
    int LogLinesWith(const std::string& needle) const {
        return static_cast<int>(std::count_if(logLines.begin(), logLines.end(), [&](auto& l) {
            return l.find(needle) != std::string::npos;
        }));
    }
    void Clone(const std::string& name) {
        Cloner::made = 0;
        const eng::Template* t = engine->LoadTemplate("Nest/" + name);
        ASSERT_NE(t, nullptr);
        engine->Instantiate(*t, {0, 0, 0}, eng::Quaternion{});
        RunFrames(2);
    }
};

TEST_F(TemplateNesting, ATemplateThatClonesItselfIsRefusedWithOneLine) {
    AddCloner("Self", "Self");
    Clone("Self");
    Clone("Self");  // told once, however often it is tried
    EXPECT_EQ(Cloner::made, 1);
    EXPECT_EQ(LogLinesWith("\"Nest/Self\""), 1);
}

TEST_F(TemplateNesting, TwoTemplatesThatCloneEachOtherStopAtTheFirstRepeat) {
    AddCloner("Ping", "Pong");
    AddCloner("Pong", "Ping");
    Clone("Ping");
    EXPECT_EQ(Cloner::made, 2);
    EXPECT_EQ(LogLinesWith("\"Nest/Ping\""), 1);
}

TEST_F(TemplateNesting, AChainOfTemplatesNestsToABoundedDepth) {
    for (int i = 0; i < 40; ++i) AddCloner("N" + std::to_string(i), "N" + std::to_string(i + 1));
    Clone("N0");
    EXPECT_EQ(Cloner::made, eng::Engine::kTemplateNestingAtMost);
    EXPECT_EQ(LogLinesWith("nest"), 1);
}

}  // namespace

ENG_COMPONENT(Cloner);
