#include <algorithm>

#include "platform/builtins.h"
#include "platform/engine.h"
#include "platform/ui_layout.h"

namespace eng {

void MeshBuilder::PopulateUIVertex(MeshVertex& out, int index) const {
    if (index >= 0 && index < currentVertCount()) out = verts_[static_cast<size_t>(index)];
}

void MeshBuilder::SetUIVertex(const MeshVertex& v, int index) {
    if (index >= 0 && index < currentVertCount()) verts_[static_cast<size_t>(index)] = v;
}

void MeshBuilder::GetUIVertexStream(std::vector<MeshVertex>& stream) const {
    stream.clear();
    static const int kOrder[6] = {0, 1, 2, 2, 3, 0};
    size_t quads = verts_.size() / 4;
    stream.reserve(quads * 6);
    for (size_t q = 0; q < quads; ++q)
        for (int r : kOrder) stream.push_back(verts_[q * 4 + static_cast<size_t>(r)]);
}

std::u16string Utf8ToUtf16(const std::string& s) {
    std::u16string out;
    size_t i = 0, n = s.size();
    auto cont = [&](size_t k) {
        return k < n && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80;
    };
    // The six payload bits of continuation byte k.
    auto low6 = [&](size_t k) { return static_cast<unsigned char>(s[k]) & 0x3Fu; };
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80)
            cp = c;
        else if ((c & 0xE0) == 0xC0 && cont(i + 1)) {
            cp = ((c & 0x1Fu) << 6) | low6(i + 1);
            len = 2;
            if (cp < 0x80) cp = 0xFFFD;
        } else if ((c & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
            cp = ((c & 0x0Fu) << 12) | (low6(i + 1) << 6) | low6(i + 2);
            len = 3;
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        } else if ((c & 0xF8) == 0xF0 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            cp = ((c & 0x07u) << 18) | (low6(i + 1) << 12) | (low6(i + 2) << 6) | low6(i + 3);
            len = 4;
            if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
        }
        i += len;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

void Text::RebuildMesh() {
    mesh_.Clear();
    std::u16string units = Utf8ToUtf16(text);
    const FontMetrics& fm = engine().fonts();
    float scale = CanvasScaleOf(sceneObject());
    float size = fontSize * scale;
    float lineH = fm.LineHeight(size);
    UIRect rect = RectOf(sceneObject());

    // Lines and their widths.
    std::vector<float> widths(1, 0.0f);
    for (char16_t u : units) {
        if (u == u'\n')
            widths.push_back(0);
        else
            widths.back() += fm.Advance(u, size);
    }
    float total = lineH * static_cast<float>(widths.size());
    float top = vertical == "top"      ? rect.height / 2
                : vertical == "bottom" ? -rect.height / 2 + total
                                       : total / 2;
    size_t line = 0;
    auto lineStart = [&](size_t l) {
        if (alignment == "left") return -rect.width / 2;
        if (alignment == "right") return rect.width / 2 - widths[l];
        return -widths[l] / 2;
    };
    float pen = lineStart(0);
    for (char16_t u : units) {
        float y1 = top - lineH * static_cast<float>(line);
        float y0 = y1 - lineH;
        float adv = u == u'\n' ? 0 : fm.Advance(u, size);
        MeshVertex v;
        v.color = color;
        v.code = u;
        v.position = {pen, y0, 0};
        v.uv = {0, 1};
        mesh_.AddVert(v);
        v.position = {pen + adv, y0, 0};
        v.uv = {1, 1};
        mesh_.AddVert(v);
        v.position = {pen + adv, y1, 0};
        v.uv = {1, 0};
        mesh_.AddVert(v);
        v.position = {pen, y1, 0};
        v.uv = {0, 0};
        mesh_.AddVert(v);
        pen += adv;
        if (u == u'\n') {
            ++line;
            pen = lineStart(line);
        }
    }
    RunMeshEffects(sceneObject(), mesh_);
}

}  // namespace eng
