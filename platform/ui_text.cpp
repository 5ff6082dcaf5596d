#include <algorithm>
#include <cmath>

#include "platform/builtins.h"
#include "platform/engine.h"
#include "platform/strings.h"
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

void Text::SetTextId(std::string id) {
    textId = std::move(id);
    wordsGeneration_ = -1;
    LookUpWords();
}

void Text::Awake() {
    LookUpWords();
}

void Text::LookUpWords() {
    if (textId.empty()) return;
    const Strings& strings = engine().strings();
    if (wordsGeneration_ == strings.generation()) return;
    text = strings.Text(textId);
    wordsGeneration_ = strings.generation();
}

namespace {

// Chinese and Japanese break between any two characters, though not before their closing
// marks; Korean, like the Latin scripts, at blanks.
bool IsWide(char16_t u) {
    const bool hangul = (u >= 0x3130 && u <= 0x318F) || (u >= 0xAC00 && u <= 0xD7AF);
    return u >= 0x2E80 && u < 0xD800 && !hangul;
}
bool MayStartLine(char16_t u) {
    return !((u >= 0x3001 && u <= 0x3002) || u == 0xFF0C || u == 0xFF01 || u == 0xFF1F ||
             u == 0xFF09 || u == 0x300D || u == 0x300F || u == 0xFF1A || u == 0xFF1B ||
             u == 0x30FC);
}

// One laid-out line: the code units [begin, end) and its width; a blank at `end` where the
// line was broken belongs to no line.
struct Line {
    size_t begin, end;
    float width;
};

// The lines of UNITS at SIZE: at newlines, and with WIDTH > 0 also where a line would grow
// wider than WIDTH (at its last blank or wide character; a word longer than a line stays
// whole).
std::vector<Line> BreakLines(const std::u16string& units, const FontMetrics& fm, float size,
                             float width) {
    std::vector<Line> lines;
    size_t begin = 0;
    float w = 0;
    size_t lastBreak = std::u16string::npos;  // a unit a line may end before
    float widthAtBreak = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u == u'\n') {
            lines.push_back({begin, i, w});
            begin = i + 1;
            w = 0;
            lastBreak = std::u16string::npos;
            continue;
        }
        const float adv = fm.Advance(u, size);
        if (width > 0 && w + adv > width && u != u' ' && lastBreak != std::u16string::npos) {
            lines.push_back({begin, lastBreak, widthAtBreak});
            begin = units[lastBreak] == u' ' ? lastBreak + 1 : lastBreak;
            w = 0;
            for (size_t k = begin; k < i; ++k) w += fm.Advance(units[k], size);
            lastBreak = std::u16string::npos;
        }
        // A line may break before a space, or between wide characters where one may start a line.
        if (u == u' ' || (i > begin && (IsWide(u) || IsWide(units[i - 1])) && MayStartLine(u))) {
            lastBreak = i;
            widthAtBreak = w;
        }
        w += adv;
    }
    lines.push_back({begin, units.size(), w});
    return lines;
}

}  // namespace

void Text::RebuildMesh() {
    LookUpWords();
    const std::u16string units = Utf8ToUtf16(text);
    const float scale = CanvasScaleOf(sceneObject());
    const UIRect rect = RectOf(sceneObject());
    // The largest size down to the floor at which the glyphs, as the mesh effects leave them,
    // lie inside the rectangle; found again only when what it depends on changes.
    if (fitKey_ && fitKey_->text == text && fitKey_->fontSize == fontSize &&
        fitKey_->minFontSize == minFontSize && fitKey_->wrap == wrap && fitKey_->scale == scale &&
        fitKey_->width == rect.width && fitKey_->height == rect.height) {
        BuildMesh(units, fittedSize_ * scale, rect);
        return;
    }
    FitKey key{text, fontSize, minFontSize, wrap, scale, rect.width, rect.height};
    const float full = fontSize * scale;
    const float floor = std::min(full, (minFontSize > 0 ? minFontSize : fontSize * 0.6f) * scale);
    float size = full;
    for (;;) {
        BuildMesh(units, size, rect);
        if (rect.width <= 0 || MeshInside(rect) || size <= floor) break;
        size = std::max(floor, size * 0.94f);
    }
    fittedSize_ = scale > 0 ? size / scale : fontSize;
    fitKey_ = std::move(key);
}

bool Text::MeshInside(const UIRect& rect) const {
    const auto& v = mesh_.vertices();
    for (size_t q = 0; q + 3 < v.size(); q += 4) {
        if (v[q].code == u'\n' || v[q].code == u' ') continue;
        for (size_t k = q; k < q + 4; ++k)
            if (std::fabs(v[k].position.x) > rect.width / 2 + 0.5f ||
                std::fabs(v[k].position.y) > rect.height / 2 + 0.5f)
                return false;
    }
    return true;
}

void Text::BuildMesh(const std::u16string& units, float size, const UIRect& rect) {
    mesh_.Clear();
    const FontMetrics& fm = engine().fonts();
    const std::vector<Line> lines = BreakLines(units, fm, size, wrap ? rect.width : 0);
    const float lineH = fm.LineHeight(size);
    float total = lineH * static_cast<float>(lines.size());
    float top = vertical == "top"      ? rect.height / 2
                : vertical == "bottom" ? -rect.height / 2 + total
                                       : total / 2;
    auto lineStart = [&](const Line& l) {
        if (alignment == "left") return -rect.width / 2;
        if (alignment == "right") return rect.width / 2 - l.width;
        return -l.width / 2;
    };
    // One quad per code unit: those between lines (a newline, a blank broken at) have no width.
    size_t line = 0;
    float pen = lineStart(lines[0]);
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        while (line + 1 < lines.size() && i >= lines[line + 1].begin) {
            ++line;
            pen = lineStart(lines[line]);
        }
        const bool between = i >= lines[line].end;
        float y1 = top - lineH * static_cast<float>(line);
        float y0 = y1 - lineH;
        float adv = between ? 0 : fm.Advance(u, size);
        MeshVertex v;
        v.color = color;
        v.code = between && u == u' ' ? u'\n' : u;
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
    }
    RunMeshEffects(sceneObject(), mesh_);
}

}  // namespace eng
