// What the frame's draw list is built from (platform/draw_list_builder.cpp reads these and
// nothing else): the screen, every object's place in the tree, activity and transform, and the
// drawing fields of its components. A frame whose digest of them is the last built list's
// keeps that list.
#include <cstdint>

#include "platform/builtins.h"
#include "platform/digest.h"
#include "platform/engine.h"
#include "platform/strings.h"

namespace eng {

void SpriteRenderer::AddDrawInputs(Digest& d) const {
    d.Add(std::string_view(sprite));
    d.Add(color);
    d.Add(size);
    d.Add(flipX);
    d.Add(flipY);
    d.Add(sortingOrder);
}

void LineRenderer::AddDrawInputs(Digest& d) const {
    for (const Vector3& p : positions) d.Add(p);
    d.Add(Vector2{startWidth, endWidth});
    d.Add(color);
    d.Add(sortingOrder);
}

void ParticleSystem::AddDrawInputs(Digest& d) const {
    d.Add(static_cast<std::uint64_t>(sprites.size()));
    for (const std::string& s : sprites) d.Add(std::string_view(s));
    d.Add(color);
    d.Add(static_cast<std::uint64_t>(particles_.size()));
    for (const Particle& p : particles_) {
        d.Add(p.pos);
        d.Add(Vector2{p.age, p.life});
        d.Add(Vector2{p.size, p.angle});
        d.Add(p.sprite);
    }
}

void Camera::AddDrawInputs(Digest& d) const {
    d.Add(Vector2{fieldOfView, orthographicSize});
    d.Add(orthographic);
    d.Add(Vector2{nearClipPlane, farClipPlane});
    d.Add(isMain);
    d.Add(backgroundColor);
}

void UILayout::AddDrawInputs(Digest& d) const {
    d.Add(anchor);
    d.Add(pivot);
    d.Add(offset);
    d.Add(size);
    d.Add(stretch);
    d.Add(keepAspect);
    d.Add(Vector2{width, height});
}

void Canvas::AddDrawInputs(Digest& d) const {
    d.Add(Vector2{referenceWidth, referenceHeight});
    d.Add(match);
    d.Add(shrink);
    d.Add(sortOrder);
    d.Add(std::string_view(clearTopStrip));
    d.Add(topStripShift);
}

void Image::AddDrawInputs(Digest& d) const {
    d.Add(std::string_view(sprite));
    d.Add(color);
    d.Add(preserveAspect);
    d.Add(aspect);
}

void Button::AddDrawInputs(Digest& d) const {
    d.Add(interactable);
    d.Add(disabledTint);
    d.Add(pressedTint);
    d.Add(pressed);
}

void Text::AddDrawInputs(Digest& d) const {
    d.Add(std::string_view(text));
    // Words by id change with the language, before `text` is looked up again.
    d.Add(std::string_view(textId));
    if (!textId.empty()) d.Add(static_cast<std::uint64_t>(engine().strings().generation()));
    d.Add(fontSize);
    d.Add(minFontSize);
    d.Add(wrap);
    d.Add(color);
    d.Add(std::string_view(alignment));
    d.Add(std::string_view(vertical));
}

std::uint64_t Engine::DrawInputsDigest() const {
    Digest d;
    d.Add((static_cast<std::uint64_t>(static_cast<std::uint32_t>(screen_.width)) << 32) |
          static_cast<std::uint32_t>(screen_.height));
    d.Add(static_cast<std::uint64_t>(objects_.size()));
    for (const auto& o : objects_) {
        d.Add(static_cast<std::uint64_t>(o->id()));
        d.Add(o->activeSelf());
        d.Add(o->destroyPending());
        const Transform& t = o->transform();
        d.Add(static_cast<std::uint64_t>(t.parent() ? t.parent()->id() : 0));
        d.Add(t.localPosition);
        d.Add(t.localRotation);
        d.Add(t.localScale);
        // The order of the children is the order their UI is drawn in.
        d.Add(static_cast<std::uint64_t>(t.children().size()));
        for (const SceneObject* c : t.children()) d.Add(static_cast<std::uint64_t>(c->id()));
        d.Add(static_cast<std::uint64_t>(o->components().size()));
        for (const auto& c : o->components()) {
            d.Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(c->type_)));
            d.Add(c->enabled);
            c->AddDrawInputs(d);
        }
    }
    return d.value();
}

}  // namespace eng
