#pragma once
// Letter spacing for UI text labels: moves each character of a line to the right by a fixed
// amount per position within its line.
#include "platform/builtins.h"
#include "platform/type_registry.h"

class TextSpacing : public eng::MeshEffect {
public:
    // The stream range of one text line: 6 stream vertices per character.
    class Line {
    public:
        Line(int startVertexIndex, int length)
            : _startVertexIndex(startVertexIndex),
              _endVertexIndex(startVertexIndex + 6 * length - 1),
              _vertexCount(6 * length) {}
        [[nodiscard]] int StartVertexIndex() const { return _startVertexIndex; }
        [[nodiscard]] int EndVertexIndex() const { return _endVertexIndex; }
        [[nodiscard]] int VertexCount() const { return _vertexCount; }

    private:
        int _startVertexIndex;
        int _endVertexIndex;
        int _vertexCount;
    };

    // UI units added per character position within a line.
    float _textSpacing = 1;
    // Each line moved back by half of what the spacing adds to it, so that a centred line
    // stays centred as a whole; off, each line starts at its own left edge.
    bool centreLines = false;

    void ModifyMesh(eng::MeshBuilder& vh) override;
    void AddDrawInputs(eng::Digest& d) const override;
    static void Describe(eng::TypeBuilder<TextSpacing>& t);
};
