// Builds the frame's draw list: world sprites, lines and particles by order and depth, then
// the UI of each canvas and the overlay.
#include <algorithm>
#include <cmath>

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

void DrawUITree(SceneObject* o, DrawList& list) {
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
        MeshBuilder vh;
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
            DrawUIItem item;
            item.quad.picture = img->sprite;
            for (int i = 0; i < 4; ++i) {
                Vector3 p = vh.vertices()[static_cast<size_t>(i)].position;
                item.quad.corners[i] = ToScreen(m, p.x, p.y);
            }
            item.quad.color = c;
            item.quad.pixelWidth = (item.quad.corners[1] - item.quad.corners[0]).Length();
            item.quad.pixelHeight = (item.quad.corners[3] - item.quad.corners[0]).Length();
            list.ui.push_back(std::move(item));
        }
    }
    if (auto* text = o->GetComponent<Text>(); text && text->enabled) {
        text->RebuildMesh();
        DrawUIItem item;
        item.kind = DrawUIItem::Kind::Text;
        item.text.color = text->color;
        item.text.fontSize = text->fontSize * CanvasScaleOf(*o) * o->transform().lossyScale().y;
        const auto& verts = text->mesh().vertices();
        for (size_t q = 0; q + 3 < verts.size(); q += 4) {
            DrawGlyph g;
            g.code = verts[q].code;
            for (int i = 0; i < 4; ++i)
                g.corners[i] = ToScreen(m, verts[q + static_cast<size_t>(i)].position.x,
                                        verts[q + static_cast<size_t>(i)].position.y);
            if (g.code != u'\n' && g.code != u' ') item.text.glyphs.push_back(g);
        }
        if (!item.text.glyphs.empty()) list.ui.push_back(std::move(item));
    }
    for (SceneObject* c : o->transform().children()) DrawUITree(c, list);
}

}  // namespace

void Engine::BuildDrawList() {
    drawList_.Clear();
    drawList_.screenWidth = screen_.width;
    drawList_.screenHeight = screen_.height;
    Camera* cam = mainCamera();
    if (cam) {
        drawList_.clearColor = cam->backgroundColor;
        struct Item {
            int order;
            DrawQuad quad;
        };
        std::vector<Item> items;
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
        for (const auto& o : objects_) {
            if (o->destroyPending() || !o->activeInHierarchy()) continue;
            if (auto* sr = o->GetComponent<SpriteRenderer>();
                sr && sr->enabled && !sr->sprite.empty()) {
                Matrix4x4 m = o->transform().localToWorldMatrix();
                float w = sr->size.x / 2, h = sr->size.y / 2;
                Vector3 world[4] = {m.MultiplyPoint3x4({-w, -h, 0}), m.MultiplyPoint3x4({w, -h, 0}),
                                    m.MultiplyPoint3x4({w, h, 0}), m.MultiplyPoint3x4({-w, h, 0})};
                DrawQuad q;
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
                if (project(world, q)) items.push_back({sr->sortingOrder, std::move(q)});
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
                    DrawQuad q;
                    q.color = lr->color;
                    if (project(world, q)) items.push_back({lr->sortingOrder, std::move(q)});
                }
            }
            if (auto* ps = o->GetComponent<ParticleSystem>(); ps && ps->enabled) {
                for (const auto& p : ps->particles()) {
                    float c = std::cos(p.angle * kDeg2Rad) * p.size / 2;
                    float s = std::sin(p.angle * kDeg2Rad) * p.size / 2;
                    Vector3 world[4] = {
                        p.pos + Vector3{-c + s, -s - c, 0}, p.pos + Vector3{c + s, s - c, 0},
                        p.pos + Vector3{c - s, s + c, 0}, p.pos + Vector3{-c - s, -s + c, 0}};
                    DrawQuad q;
                    q.picture =
                        ps->sprites.empty() ? "" : ps->sprites[static_cast<size_t>(p.sprite)];
                    q.color = ps->color;
                    float left = p.life - p.age;
                    if (left < p.life * 0.3f) q.color.a *= std::max(0.0f, left / (p.life * 0.3f));
                    if (project(world, q)) items.push_back({20, std::move(q)});
                }
            }
        }
        std::stable_sort(items.begin(), items.end(), [](const Item& x, const Item& y) {
            if (x.order != y.order) return x.order < y.order;
            return x.quad.depth > y.quad.depth;
        });
        drawList_.world.reserve(items.size());
        for (auto& it : items) drawList_.world.push_back(std::move(it.quad));
    }
    for (Canvas* c : CanvasesInOrder(Objects())) DrawUITree(&c->sceneObject(), drawList_);
    if (overlay_) overlay_->Draw(drawList_, screen_);
}

}  // namespace eng
