// A lookup by class finds a component of that class or of one derived from it, and nothing
// else, whatever lookups ran before: what is learnt of a registered type for one class is kept
// for that class alone.
#include <gtest/gtest.h>

#include <string>

#include "platform/component.h"
#include "platform/type_registry.h"
#include "support/engine_fixture.h"

namespace {

struct Shape : eng::Component {
    static void Describe(eng::TypeBuilder<Shape>&) {}
};
struct Circle : Shape {
    static void Describe(eng::TypeBuilder<Circle>&) {}
};
// An interface beside the component base.
struct Rounded {
    virtual ~Rounded() = default;
};
struct Ring : Circle, Rounded {
    static void Describe(eng::TypeBuilder<Ring>&) {}
};
ENG_COMPONENT(Shape);
ENG_COMPONENT(Circle);
ENG_COMPONENT(Ring);

using ComponentLookup = EngineFixture;

TEST_F(ComponentLookup, FindsTheClassAskedForOrOneDerivedFromIt) {
    const struct {
        const char* type;
        bool shape, circle, ring, rounded;
    } cases[] = {
        {"Shape", true, false, false, false},
        {"Circle", true, true, false, false},
        {"Ring", true, true, true, true},
        {"Probe", false, false, false, false},
    };
    // Twice over: the second round answers from what the first learnt.
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.type) + ", round " + std::to_string(round));
            eng::SceneObject* o = engine->CreateObject(c.type);
            eng::Component* added = o->AddComponent(c.type);
            ASSERT_NE(added, nullptr);
            EXPECT_EQ(o->GetComponent<Shape>() != nullptr, c.shape);
            EXPECT_EQ(o->GetComponent<Circle>() != nullptr, c.circle);
            EXPECT_EQ(o->GetComponent<Ring>() != nullptr, c.ring);
            auto* rounded = o->GetComponent<Rounded>();
            EXPECT_EQ(rounded != nullptr, c.rounded);
            if (rounded) {
                EXPECT_EQ(rounded, dynamic_cast<Rounded*>(added));
            }
            if (c.shape) {
                EXPECT_EQ(o->GetComponent<Shape>(), dynamic_cast<Shape*>(added));
            }
        }
}

TEST_F(ComponentLookup, FindsTheFirstMatchAmongSeveral) {
    eng::SceneObject* o = engine->CreateObject("several");
    o->AddComponent("Probe");
    eng::Component* circle = o->AddComponent("Circle");
    o->AddComponent("Ring");
    EXPECT_EQ(o->GetComponent<Shape>(), circle);
    EXPECT_EQ(o->GetComponent<Ring>(), o->components().back().get());
}

}  // namespace
