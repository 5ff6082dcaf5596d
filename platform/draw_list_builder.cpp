// Builds the frame's draw list: world sprites, lines and particles by order and depth, then
// the UI of each canvas (the engine adds the overlay's).
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine.h"
#include "platform/ui_layout.h"

namespace eng {

namespace {

Vector2 ToScreen(const Matrix4x4& m, float x, float y) {
    Vector3 p = m.MultiplyPoint3x4({x, y, 0});
    return {p.x, p.y};
}

Color Tint(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// ITEMS[USED], made the next item: a fresh one, or one a frame before left there, reset to a
// fresh one's values with the storage of its strings and glyphs kept.
DrawQuad& NextQuad(std::vector<DrawQuad>& items, size_t& used) {
    if (used == items.size()) items.emplace_back();
    DrawQuad& q = items[used++];
    std::string picture = std::move(q.picture);
    q = DrawQuad{};
    picture.clear();
    q.picture = std::move(picture);
    return q;
}

DrawUIItem& NextUIItem(std::vector<DrawUIItem>& items, size_t& used) {
    if (used == items.size()) items.emplace_back();
    DrawUIItem& item = items[used++];
    std::string picture = std::move(item.quad.picture);
    std::vector<DrawGlyph> glyphs = std::move(item.text.glyphs);
    item = DrawUIItem{};
    picture.clear();
    glyphs.clear();
    item.quad.picture = std::move(picture);
    item.text.glyphs = std::move(glyphs);
    return item;
}

// The UI of O and its children, into LIST's items from USED on.
void DrawUITree(SceneObject* o, DrawList& list, size_t& used, MeshBuilder& vh) {
    if (!o->activeSelf() || o->destroyPending()) return;
    Matrix4x4 m = Matrix4x4::TRS(o->transform().position(), o->transform().rotation(),
                                 o->transform().lossyScale());
    UIRect rect = RectOf(*o);
    auto* button = o->GetComponent<Button>();
    if (auto* img = o->GetComponent<Image>(); img && img->enabled) {
        Color c = img->color;
        if (button && button->enabled) {
            if (!button->interactable)
                c = Tint(c, button->disabledTint);
            else if (button->pressed)
                c = Tint(c, button->pressedTint);
        }
        float w = rect.width, h = rect.height;
        if (img->preserveAspect && img->aspect > 0 && h > 0) {
            if (w / h > img->aspect)
                w = h * img->aspect;
            else
                h = w / img->aspect;
        }
        // Images go through mesh effects too, as one quad.
        vh.Clear();
        MeshVertex v;
        v.color = c;
        v.position = {-w / 2, -h / 2, 0};
        vh.AddVert(v);
        v.position = {w / 2, -h / 2, 0};
        vh.AddVert(v);
        v.position = {w / 2, h / 2, 0};
        vh.AddVert(v);
        v.position = {-w / 2, h / 2, 0};
        vh.AddVert(v);
        RunMeshEffects(*o, vh);
        if (!img->sprite.empty() || c.a > 0) {
            DrawUIItem& item = NextUIItem(list.ui, used);
            item.quad.picture = img->sprite;
            for (int i = 0; i < 4; ++i) {
                Vector3 p = vh.vertices()[static_cast<size_t>(i)].position;
                item.quad.corners[i] = ToScreen(m, p.x, p.y);
            }
            item.quad.color = c;
            item.quad.pixelWidth = (item.quad.corners[1] - item.quad.corners[0]).Length();
            item.quad.pixelHeight = (item.quad.corners[3] - item.quad.corners[0]).Length();
        }
    }
    if (auto* text = o->GetComponent<Text>(); text && text->enabled) {
        text->RebuildMesh();
        DrawUIItem& item = NextUIItem(list.ui, used);
        item.kind = DrawUIItem::Kind::Text;
        item.text.color = text->color;
        item.text.fontSize =
            text->fittedFontSize() * CanvasScaleOf(*o) * o->transform().lossyScale().y;
        const auto& verts = text->mesh().vertices();
        for (size_t q = 0; q + 3 < verts.size(); q += 4) {
            DrawGlyph g;
            g.code = verts[q].code;
            for (int i = 0; i < 4; ++i)
                g.corners[i] = ToScreen(m, verts[q + static_cast<size_t>(i)].position.x,
                                        verts[q + static_cast<size_t>(i)].position.y);
            if (g.code != u'\n' && g.code != u' ') item.text.glyphs.push_back(g);
        }
        if (item.text.glyphs.empty()) --used;  // nothing to draw: the item is not kept
    }
    for (SceneObject* c : o->transform().children()) DrawUITree(c, list, used, vh);
}

}  // namespace

void Engine::BuildDrawList() {
    // The last frame's items are overwritten where this one has as many.
    size_t worldUsed = 0, uiUsed = 0;
    worldKeys_.clear();
    drawList_.screenWidth = screen_.width;
    drawList_.screenHeight = screen_.height;
    Camera* cam = mainCamera();
    if (cam) {
        drawList_.clearColor = cam->backgroundColor;
        const Camera::ScreenProjection toScreen = cam->Projection();
        auto project = [&](const Vector3(&world)[4], DrawQuad& q) {
            float depth = 0;
            for (int i = 0; i < 4; ++i) {
                Vector3 s = toScreen(world[i]);
                if (s.z <= cam->nearClipPlane) return false;
                q.corners[i] = {s.x, s.y};
                depth += s.z;
            }
            q.depth = depth / 4;
            q.pixelWidth = (q.corners[1] - q.corners[0]).Length();
            q.pixelHeight = (q.corners[3] - q.corners[0]).Length();
            return true;
        };
        // Keeps the quad just made at ORDER, or gives its place back when it is not drawn.
        auto keep = [&](bool drawn, int order) {
            if (!drawn) {
                --worldUsed;
                return;
            }
            const DrawQuad& q = worldFound_[worldUsed - 1];
            worldKeys_.push_back({order, q.depth, static_cast<std::uint32_t>(worldUsed - 1)});
        };
        for (const auto& o : objects_) {
            if (o->destroyPending() || !o->activeInHierarchy()) continue;
            if (auto* sr = o->GetComponent<SpriteRenderer>();
                sr && sr->enabled && !sr->sprite.empty()) {
                Matrix4x4 m = o->transform().localToWorldMatrix();
                float w = sr->size.x / 2, h = sr->size.y / 2;
                Vector3 world[4] = {m.MultiplyPoint3x4({-w, -h, 0}), m.MultiplyPoint3x4({w, -h, 0}),
                                    m.MultiplyPoint3x4({w, h, 0}), m.MultiplyPoint3x4({-w, h, 0})};
                DrawQuad& q = NextQuad(worldFound_, worldUsed);
                q.picture = sr->sprite;
                q.color = sr->color;
                if (sr->flipX) {
                    std::swap(q.uv[0], q.uv[1]);
                    std::swap(q.uv[2], q.uv[3]);
                }
                if (sr->flipY) {
                    std::swap(q.uv[0], q.uv[3]);
                    std::swap(q.uv[1], q.uv[2]);
                }
                keep(project(world, q), sr->sortingOrder);
            }
            if (auto* lr = o->GetComponent<LineRenderer>(); lr && lr->enabled) {
                Vector3 a = lr->positions[0], b = lr->positions[1];
                Vector3 d = b - a;
                d.z = 0;
                float len = d.Magnitude();
                if (len > 1e-6f && (lr->startWidth > 0 || lr->endWidth > 0)) {
                    Vector3 dir = d / len, n{-dir.y, dir.x, 0};
                    Vector3 a2 = a - dir * (lr->startWidth / 2), b2 = b + dir * (lr->endWidth / 2);
                    Vector3 world[4] = {a2 - n * (lr->startWidth / 2), b2 - n * (lr->endWidth / 2),
                                        b2 + n * (lr->endWidth / 2), a2 + n * (lr->startWidth / 2)};
                    DrawQuad& q = NextQuad(worldFound_, worldUsed);
                    q.color = lr->color;
                    keep(project(world, q), lr->sortingOrder);
                }
            }
            if (auto* ps = o->GetComponent<ParticleSystem>(); ps && ps->enabled) {
                for (const auto& p : ps->particles()) {
                    float c = std::cos(p.angle * kDeg2Rad) * p.size / 2;
                    float s = std::sin(p.angle * kDeg2Rad) * p.size / 2;
                    Vector3 world[4] = {
                        p.pos + Vector3{-c + s, -s - c, 0}, p.pos + Vector3{c + s, s - c, 0},
                        p.pos + Vector3{c - s, s + c, 0}, p.pos + Vector3{-c - s, -s + c, 0}};
                    DrawQuad& q = NextQuad(worldFound_, worldUsed);
                    if (!ps->sprites.empty())
                        q.picture = ps->sprites[static_cast<size_t>(p.sprite)];
                    q.color = ps->color;
                    float left = p.life - p.age;
                    if (left < p.life * 0.3f) q.color.a *= std::max(0.0f, left / (p.life * 0.3f));
                    keep(project(world, q), 20);
                }
            }
        }
        std::stable_sort(worldKeys_.begin(), worldKeys_.end(),
                         [](const WorldKey& x, const WorldKey& y) {
                             if (x.order != y.order) return x.order < y.order;
                             return x.depth > y.depth;
                         });
    }
    // Swapped into place: the list's old quads become the storage the next frame fills.
    drawList_.world.resize(worldKeys_.size());
    for (size_t i = 0; i < worldKeys_.size(); ++i)
        std::swap(drawList_.world[i], worldFound_[worldKeys_[i].index]);
    for (Canvas* c : CanvasesInOrder(Objects()))
        DrawUITree(&c->sceneObject(), drawList_, uiUsed, imageMesh_);
    drawList_.ui.resize(uiUsed);
    sceneUIItems_ = uiUsed;
}

}  // namespace eng
