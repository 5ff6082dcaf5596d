// UI layout in screen pixels, text meshes of one quad per UTF-16 code unit, mesh effects.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui_layout.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

namespace {

class UI : public EngineFixture {};

constexpr const char* kHud = R"J({"objects": [
  {"name": "MenuPanel", "children": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Top", "components": [{"type": "UILayout", "anchor": [0.5, 1], "pivot": [0.5, 1], "size": [1080, 200]}],
     "children": [{"name": "Label", "components": [{"type": "UILayout", "anchor": [0, 0.5], "pivot": [0, 0.5], "offset": [40, 0], "size": [300, 100]},
                                                   {"type": "Text", "text": "98(12)"}]}]},
    {"name": "Full", "components": [{"type": "UILayout", "stretch": true}]}]}]}]})J";

struct LayoutCase {
    int width, height;
};

class Layout : public UI, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layout, AnchorsKeepElementsOnTheirEdgeOnEveryScreen) {
    backend.SetScreen(GetParam().width, GetParam().height);
    ASSERT_TRUE(engine->LoadSceneFromText("S", kHud));
    float W = static_cast<float>(GetParam().width), H = static_cast<float>(GetParam().height);
    auto* canvas = engine->Find("MenuPanel/Canvas")->GetComponent<eng::Canvas>();
    float s = canvas->scaleFactor();
    eng::Vector3 top = engine->Find("MenuPanel/Canvas/Top")->transform().position();
    EXPECT_NEAR(top.x, W / 2, 0.01);
    EXPECT_NEAR(top.y, H - 100 * s, 0.01);  // pivot at its top edge, on the screen's top edge
    eng::Vector3 label = engine->Find("MenuPanel/Canvas/Top/Label")->transform().position();
    EXPECT_NEAR(label.x, W / 2 - 540 * s + 40 * s + 150 * s, 0.01);
    auto* full = engine->Find("MenuPanel/Canvas/Full")->GetComponent<eng::UILayout>();
    EXPECT_NEAR(full->width, W, 0.01);
    EXPECT_NEAR(full->height, H, 0.01);
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, Layout,
                         ::testing::Values(LayoutCase{1080, 2340}, LayoutCase{1080, 1920},
                                           LayoutCase{1440, 3200}, LayoutCase{750, 1334},
                                           LayoutCase{1536, 2048}),
                         [](const auto& paramInfo) {
                             return std::to_string(paramInfo.param.width) + "x" +
                                    std::to_string(paramInfo.param.height);
                         });

TEST_F(UI, ATextMeshHasOneQuadPerUtf16CodeUnitNewlinesIncluded) {
    ASSERT_TRUE(engine->LoadSceneFromText("S", kHud));
    auto* text = engine->Find("MenuPanel/Canvas/Top/Label")->GetComponent<eng::Text>();
    text->SetText("ab\ncd");
    text->RebuildMesh();
    EXPECT_EQ(text->mesh().currentVertCount(), 5 * 4);
    text->SetText("时间 \xF0\x9F\x8D\x8E");  // two CJK characters, a blank, a surrogate pair
    text->RebuildMesh();
    EXPECT_EQ(text->mesh().currentVertCount(), 5 * 4);
    std::vector<eng::MeshVertex> stream;
    text->mesh().GetUIVertexStream(stream);
    EXPECT_EQ(stream.size(), 5u * 6);
    EXPECT_EQ(stream[4].position.x,
              text->mesh().vertices()[3].position.x);  // element 4 is vertex 3
}

// The mesh's extent (glyphs only) and how many lines it has.
struct Ink {
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    int lines = 0;
};
Ink InkOf(const eng::Text& text) {
    Ink ink;
    std::vector<float> tops;
    const auto& v = text.mesh().vertices();
    for (size_t q = 0; q + 3 < v.size(); q += 4) {
        if (v[q].code == u'\n' || v[q].code == u' ') continue;
        ink.x0 = std::min(ink.x0, v[q].position.x);
        ink.x1 = std::max(ink.x1, v[q + 1].position.x);
        ink.y0 = std::min(ink.y0, v[q].position.y);
        ink.y1 = std::max(ink.y1, v[q + 2].position.y);
        if (std::find(tops.begin(), tops.end(), v[q + 2].position.y) == tops.end())
            tops.push_back(v[q + 2].position.y);
    }
    ink.lines = static_cast<int>(tops.size());
    return ink;
}

// A text too wide for its box is set smaller down to its floor, and with wrap broken into
// lines first: at blanks, or anywhere between CJK characters.
TEST_F(UI, ATextTooWideShrinksOrWrapsToItsBox) {
    struct Case {
        const char* what;
        const char* text;
        bool wrap;
        float minFontSize;
        int lines;
        bool shrunk, fits;
    };
    // The label is 300 x 100 reference pixels at size 48: 11 Latin letters or 6 CJK
    // characters a line at full size.
    const Case cases[] = {
        {"fits as it is", "Zurück", false, 0, 1, false, true},
        {"long word", "Herausforderung", false, 0, 1, true, true},
        {"long word, floor reached", "Herausforderungsmodus", false, 40, 1, true, false},
        // Two lines are taller than the box at full size.
        {"two words wrap", "Keine Paare mehr", true, 0, 2, true, true},
        {"CJK wraps between characters", "无可消除自动重排一下", true, 0, 2, true, true},
        {"a newline of its own", "ab\ncd", false, 0, 2, true, true},
    };
    ASSERT_TRUE(engine->LoadSceneFromText("S", kHud));
    eng::SceneObject* o = engine->Find("MenuPanel/Canvas/Top/Label");
    auto* text = o->GetComponent<eng::Text>();
    const eng::UIRect rect = eng::RectOf(*o);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        text->SetText(c.text);
        text->wrap = c.wrap;
        text->minFontSize = c.minFontSize;
        text->RebuildMesh();
        const Ink ink = InkOf(*text);
        EXPECT_EQ(ink.lines, c.lines);
        EXPECT_EQ(text->fittedFontSize() < text->fontSize, c.shrunk) << text->fittedFontSize();
        EXPECT_GE(text->fittedFontSize(), c.minFontSize > 0 ? c.minFontSize : 0.6f * 48 - 0.01f);
        const bool inside = ink.x0 >= -rect.width / 2 - 0.5f && ink.x1 <= rect.width / 2 + 0.5f &&
                            ink.y0 >= -rect.height / 2 - 0.5f && ink.y1 <= rect.height / 2 + 0.5f;
        EXPECT_EQ(inside, c.fits) << ink.x0 << " .. " << ink.x1 << " in " << rect.width;
        EXPECT_EQ(text->mesh().currentVertCount(),
                  4 * static_cast<int>(eng::Utf8ToUtf16(c.text).size()));
    }
}

TEST(Utf8, InvalidBytesBecomeReplacementCharacters) {
    EXPECT_EQ(eng::Utf8ToUtf16("a\xFF"
                               "b"),
              u"a\uFFFDb");
    EXPECT_EQ(eng::Utf8ToUtf16("\xC0\x80"), u"\uFFFD");        // overlong
    EXPECT_EQ(eng::Utf8ToUtf16("\xE6\x97"), u"\uFFFD\uFFFD");  // cut short
    EXPECT_EQ(eng::Utf8ToUtf16(""), u"");
}

class ShiftRight : public eng::MeshEffect {
public:
    void ModifyMesh(eng::MeshBuilder& vh) override {
        for (int i = 0; i < vh.currentVertCount(); ++i) {
            eng::MeshVertex v;
            vh.PopulateUIVertex(v, i);
            v.position.x += 7;
            vh.SetUIVertex(v, i);
        }
    }
    void AddDrawInputs(eng::Digest&) const override {}  // always the same shift
    static void Describe(eng::TypeBuilder<ShiftRight>&) {}
};
ENG_COMPONENT(ShiftRight);

TEST_F(UI, MeshEffectsMoveTheGlyphQuadsThatAreDrawn) {
    ASSERT_TRUE(engine->LoadSceneFromText("S", kHud));
    RunFrames(1);
    ASSERT_FALSE(backend.lastDrawList().ui.empty());
    float before = backend.lastDrawList().ui.back().text.glyphs.at(0).corners[0].x;
    engine->Find("MenuPanel/Canvas/Top/Label")->AddComponent<ShiftRight>();
    RunFrames(1);
    float after = backend.lastDrawList().ui.back().text.glyphs.at(0).corners[0].x;
    EXPECT_NEAR(after - before, 7, 1e-3);
}

}  // namespace
