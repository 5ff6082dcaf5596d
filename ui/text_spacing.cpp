#include "ui/text_spacing.h"

#include <string>
#include <vector>

#include "platform/digest.h"
#include "platform/log.h"
#include "platform/scene_object.h"

ENG_COMPONENT(TextSpacing);

void TextSpacing::Describe(eng::TypeBuilder<TextSpacing>& t) {
    t.Field("_textSpacing", &TextSpacing::_textSpacing)
        .Field("centreLines", &TextSpacing::centreLines);
}

namespace {

// Character counts (UTF-16 code units) of the lines between newlines, empty lines kept.
std::vector<int> LineLengths(const std::u16string& text) {
    std::vector<int> lengths(1, 0);
    for (char16_t u : text) {
        if (u == u'\n')
            lengths.push_back(0);
        else
            ++lengths.back();
    }
    return lengths;
}

// One range per line; every line but the last also covers its ending newline.
std::vector<TextSpacing::Line> LineRanges(const std::vector<int>& lengths) {
    std::vector<TextSpacing::Line> lines;
    lines.reserve(lengths.size());
    const size_t n = lengths.size();
    for (size_t i = 0; i < n; ++i) {
        int start = i == 0 ? 0 : lines.back().EndVertexIndex() + 1;
        bool last = i + 1 == n && n >= 2;
        lines.emplace_back(start, lengths[i] + (last ? 0 : 1));
    }
    return lines;
}

}  // namespace

void TextSpacing::AddDrawInputs(eng::Digest& d) const {
    d.Add(_textSpacing);
    d.Add(centreLines);
}

void TextSpacing::ModifyMesh(eng::MeshBuilder& vh) {
    if (!isActiveAndEnabled() || vh.currentVertCount() == 0) return;
    const auto* label = sceneObject().GetComponent<eng::Text>();
    if (!label) {
        eng::Log("Missing Text component");
        return;
    }
    std::vector<eng::MeshVertex> stream;
    vh.GetUIVertexStream(stream);
    const int streamSize = static_cast<int>(stream.size());

    const std::vector<int> lengths = LineLengths(eng::Utf8ToUtf16(label->text));
    const std::vector<Line> lines = LineRanges(lengths);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        // Half of the spread of the line's characters (its newline not counted).
        const float back = centreLines && lengths[i] > 1
                               ? _textSpacing * static_cast<float>(lengths[i] - 1) / 2
                               : 0;
        const int first = back != 0 ? line.StartVertexIndex() : line.StartVertexIndex() + 6;
        for (int j = first; j <= line.EndVertexIndex(); ++j) {
            if (j < 0 || j >= streamSize) continue;
            eng::MeshVertex v = stream[static_cast<size_t>(j)];
            const int glyph = (j - line.StartVertexIndex()) / 6;  // six vertices a glyph
            v.position.x += _textSpacing * static_cast<float>(glyph) - back;
            stream[static_cast<size_t>(j)] = v;
            const int corner = j % 6;
            if (corner <= 2)
                vh.SetUIVertex(v, 4 * (j / 6) + corner);
            else if (corner == 4)
                vh.SetUIVertex(v, 4 * (j / 6) + 3);
        }
    }
}
