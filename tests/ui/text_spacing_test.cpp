// Letter spacing: each character moves right by its position within its line times the
// spacing; line ranges count the ending newline; indices beyond the mesh are skipped.
#include "ui/text_spacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/builtins.h"
#include "support/engine_fixture.h"

namespace {

constexpr float kPitch = 10;  // x of quad k's left edge in the hand-made mesh

// A mesh of `quads` character quads, quad k spanning x = 10k .. 10k + 6.
eng::MeshBuilder MakeMesh(int quads) {
    eng::MeshBuilder vh;
    for (int k = 0; k < quads; ++k) {
        float x0 = kPitch * static_cast<float>(k);
        const float xs[4] = {x0, x0 + 6, x0 + 6, x0};
        const float ys[4] = {0, 0, 8, 8};
        for (int c = 0; c < 4; ++c) {
            eng::MeshVertex v;
            v.position = {xs[c], ys[c], 0.5f};
            vh.AddVert(v);
        }
    }
    return vh;
}

// How far each quad moved in x; -999 when its four corners did not move together.
std::vector<float> Shifts(const eng::MeshBuilder& before, const eng::MeshBuilder& after) {
    std::vector<float> out;
    const auto count = static_cast<std::size_t>(before.currentVertCount());
    for (std::size_t q = 0; q * 4 < count; ++q) {
        float d = after.vertices()[q * 4].position.x - before.vertices()[q * 4].position.x;
        for (std::size_t c = 1; c < 4; ++c) {
            const auto& b = before.vertices()[q * 4 + c].position;
            const auto& a = after.vertices()[q * 4 + c].position;
            if (a.x - b.x != d || a.y != b.y || a.z != b.z) d = -999;
        }
        out.push_back(d);
    }
    return out;
}

class TextSpacingTest : public EngineFixture {
protected:
    TextSpacing& Effect(const std::string& text, float spacing) {
        engine->LoadSceneFromText("T", R"({"objects": [{"name": "Label", "components": [
            {"type": "Text"}, {"type": "TextSpacing"}]}]})");
        auto* label = engine->Find("Label");
        label->GetComponent<eng::Text>()->text = text;
        auto* effect = label->GetComponent<TextSpacing>();
        effect->_textSpacing = spacing;
        return *effect;
    }
};

struct SpacingCase {
    const char* name;
    std::string text;
    int quads;  // quads the label produced
    float spacing;
    std::vector<float> shifts;
};

TEST_F(TextSpacingTest, MovesEachCharacterByItsPositionInItsLine) {
    const SpacingCase cases[] = {
        {"one line, two characters", "ab", 2, 1, {0, 1}},
        {"two lines of two", "ab\ncd", 5, 1, {0, 1, 2, 0, 1}},
        {"empty line in the middle moves nothing", "a\n\nb", 4, 1, {0, 1, 0, 0}},
        {"spacing 0 changes nothing", "abc\nde", 6, 0, {0, 0, 0, 0, 0, 0}},
        {"negative spacing moves left", "abc", 3, -2, {0, -2, -4}},
        {"a multi-byte letter is one character",
         "\xC3\xA9"
         "ab",
         3,
         1.5f,
         {0, 1.5f, 3}},
        {"a surrogate pair counts as two",
         "\xF0\x9F\x98\x80"
         "a",
         3,
         1,
         {0, 1, 2}},
        {"missing newline quads are skipped", "ab\ncd", 4, 1, {0, 1, 2, 0}},
        {"more quads than text: the extra one is line 0's spare", "ab", 3, 1, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextSpacing& effect = Effect(c.text, c.spacing);
        eng::MeshBuilder before = MakeMesh(c.quads), vh = before;
        effect.ModifyMesh(vh);
        EXPECT_EQ(Shifts(before, vh), c.shifts);
    }
    EXPECT_FALSE(Logged("Missing Text component"));
}

TEST(TextSpacingLine, RangeCountsSixStreamVerticesPerCharacter) {
    TextSpacing::Line line(18, 2);
    EXPECT_EQ(line.StartVertexIndex(), 18);
    EXPECT_EQ(line.EndVertexIndex(), 29);
    EXPECT_EQ(line.VertexCount(), 12);
}

TEST_F(TextSpacingTest, InactiveOrDisabledEffectAndEmptyMeshLeaveTheMeshAlone) {
    TextSpacing& effect = Effect("abc", 5);
    eng::MeshBuilder before = MakeMesh(3);

    effect.enabled = false;
    eng::MeshBuilder vh = before;
    effect.ModifyMesh(vh);
    EXPECT_EQ(Shifts(before, vh), (std::vector<float>{0, 0, 0}));

    effect.enabled = true;
    effect.sceneObject().SetActive(false);
    effect.ModifyMesh(vh);
    EXPECT_EQ(Shifts(before, vh), (std::vector<float>{0, 0, 0}));

    effect.sceneObject().SetActive(true);
    eng::MeshBuilder empty;
    effect.ModifyMesh(empty);
    EXPECT_EQ(empty.currentVertCount(), 0);
}

TEST_F(TextSpacingTest, WithoutATextLabelItLogsOnEveryRebuildAndChangesNothing) {
    engine->LoadSceneFromText("T", R"({"objects": [{"name": "Bare", "components": [
        {"type": "TextSpacing"}]}]})");
    auto* effect = engine->Find("Bare")->GetComponent<TextSpacing>();
    eng::MeshBuilder before = MakeMesh(2), vh = before;
    effect->ModifyMesh(vh);
    effect->ModifyMesh(vh);
    EXPECT_EQ(Shifts(before, vh), (std::vector<float>{0, 0}));
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "Missing Text component"), 2);
}

TEST_F(TextSpacingTest, ALabelInACanvasIsDrawnWithTheSpacing) {
    engine->LoadSceneFromText("T", R"({"objects": [{"name": "Canvas", "components": [
        {"type": "Canvas"}], "children": [
        {"name": "Plain", "components": [{"type": "UILayout", "size": [600, 100]},
            {"type": "Text", "text": "ab", "alignment": "left"}]},
        {"name": "Spaced", "components": [{"type": "UILayout", "size": [600, 100]},
            {"type": "Text", "text": "ab", "alignment": "left"},
            {"type": "TextSpacing", "_textSpacing": 12}]}]}]})");
    auto* plain = engine->Find("Canvas/Plain")->GetComponent<eng::Text>();
    auto* spaced = engine->Find("Canvas/Spaced")->GetComponent<eng::Text>();
    plain->RebuildMesh();
    spaced->RebuildMesh();
    EXPECT_EQ(Shifts(plain->mesh(), spaced->mesh()), (std::vector<float>{0, 12}));
}

}  // namespace
