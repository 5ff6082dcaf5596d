#include "platform/builtins.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/random.h"

namespace eng {

void RegisterBuiltinTypes() {
    RegisterType<SpriteRenderer>("SpriteRenderer");
    RegisterType<LineRenderer>("LineRenderer");
    RegisterType<ParticleSystem>("ParticleSystem");
    RegisterType<Camera>("Camera");
    RegisterType<BoxCollider>("BoxCollider");
    RegisterType<AudioSource>("AudioSource");
    RegisterType<UILayout>("UILayout");
    RegisterType<Canvas>("Canvas");
    RegisterType<Image>("Image");
    RegisterType<Button>("Button");
    RegisterType<Text>("Text");
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < 2) positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < 2 ? positions[static_cast<size_t>(index)] : Vector3{};
}

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
    t.Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("color", &LineRenderer::color)
        .Field("sortingOrder", &LineRenderer::sortingOrder)
        .CustomField("positions", [](Component& c, const nlohmann::json& j, FieldContext& ctx,
                                     std::string& error) {
            auto& line = static_cast<LineRenderer&>(c);
            if (!j.is_array() || j.size() != 2) return error = "expected two points", false;
            return ReadField(j[0], ctx, line.positions[0], error) &&
                   ReadField(j[1], ctx, line.positions[1], error);
        });
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
    t.Field("sprites", &ParticleSystem::sprites)
        .Field("duration", &ParticleSystem::duration)
        .Field("rate", &ParticleSystem::rate)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("burst", &ParticleSystem::burst)
        .Field("speedMin", &ParticleSystem::speedMin)
        .Field("speedMax", &ParticleSystem::speedMax)
        .Field("spread", &ParticleSystem::spread)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("sizeMin", &ParticleSystem::sizeMin)
        .Field("sizeMax", &ParticleSystem::sizeMax)
        .Field("spin", &ParticleSystem::spin)
        .Field("color", &ParticleSystem::color)
        .Field("loop", &ParticleSystem::loop);
}

void ParticleSystem::Awake() {
    seedState_ = sceneObject().id() * 0x9E3779B97F4A7C15ull + 1;
    Emit(burst);
}

void ParticleSystem::Emit(int count) {
    random::LocalRandom rng(seedState_++);
    Vector3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.pos = origin;
        float angle = (90.0f + rng.Range(-spread, spread)) * kDeg2Rad;
        float speed = rng.Range(speedMin, speedMax);
        p.vel = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
        p.life = lifetime * rng.Range(0.7f, 1.0f);
        p.size = rng.Range(sizeMin, sizeMax);
        p.angle = rng.Range(0.0f, 360.0f);
        p.spin = rng.Range(-spin, spin);
        p.sprite = sprites.empty() ? 0 : rng.Range(static_cast<int>(sprites.size()));
        particles_.push_back(p);
    }
}

void ParticleSystem::Update(float dt) {
    time_ += dt;
    bool emitting = loop || time_ < duration;
    if (emitting && rate > 0) {
        emitDebt_ += rate * dt;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(std::min(n, 500));
    }
    for (Particle& p : particles_) {
        p.age += dt;
        p.vel.y += gravity * dt;
        p.pos = p.pos + p.vel * dt;
        p.angle += p.spin * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
}

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("orthographic", &Camera::orthographic)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("isMain", &Camera::isMain)
        .Field("backgroundColor", &Camera::backgroundColor);
}

float Camera::aspect() const {
    ScreenSize s = engine().screen();
    return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::TRS(transform().position(), transform().rotation(), {1, 1, 1}).Inverse();
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    ScreenSize s = engine().screen();
    float w = static_cast<float>(std::max(1, s.width)),
          h = static_cast<float>(std::max(1, s.height));
    float nx = screen.x / w * 2.0f - 1.0f, ny = screen.y / h * 2.0f - 1.0f;
    float halfH =
        orthographic ? orthographicSize : screen.z * std::tan(fieldOfView * kDeg2Rad * 0.5f);
    Vector3 local{nx * halfH * aspect(), ny * halfH, screen.z};
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return Projection()(world);
}

Camera::ScreenProjection Camera::Projection() const {
    ScreenSize s = engine().screen();
    ScreenProjection p;
    p.toView = transform().rotation().Inverse();
    p.position = transform().position();
    p.orthographic = orthographic;
    p.halfHeightPerDepth =
        orthographic ? orthographicSize : std::tan(fieldOfView * kDeg2Rad * 0.5f);
    p.aspect = aspect();
    p.width = static_cast<float>(s.width), p.height = static_cast<float>(s.height);
    return p;
}

Vector3 Camera::ScreenProjection::operator()(Vector3 world) const {
    Vector3 v = toView * (world - position);
    float halfH = orthographic ? halfHeightPerDepth : v.z * halfHeightPerDepth;
    if (halfH == 0) return {0, 0, v.z};
    float nx = v.x / (halfH * aspect), ny = v.y / halfH;
    return {(nx + 1.0f) * 0.5f * width, (ny + 1.0f) * 0.5f * height, v.z};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.0f});
    return {nearPoint, (farPoint - nearPoint).Normalized()};
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    t.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip);
}

void AudioSource::Awake() {}

void AudioSource::Play() {
    PlayClip(clip);
}

void AudioSource::PlayClip(const std::string& path) {
    if (path.empty()) return;
    // One channel per source: the id is the object's.
    engine().PlaySound(static_cast<int>(sceneObject().id()), path);
}

void AudioSource::Stop() {
    engine().StopSound(static_cast<int>(sceneObject().id()));
}

void UILayout::Describe(TypeBuilder<UILayout>& t) {
    t.Field("anchor", &UILayout::anchor)
        .Field("pivot", &UILayout::pivot)
        .Field("offset", &UILayout::offset)
        .Field("size", &UILayout::size)
        .Field("stretch", &UILayout::stretch)
        .Field("keepAspect", &UILayout::keepAspect)
        .Field("clearOfTopStrip", &UILayout::clearOfTopStrip);
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("referenceWidth", &Canvas::referenceWidth)
        .Field("referenceHeight", &Canvas::referenceHeight)
        .Field("match", &Canvas::match)
        .Field("clearTopStrip", &Canvas::clearTopStrip)
        .Field("shrink", &Canvas::shrink)
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("passesPresses", &Canvas::passesPresses);
}

float Canvas::scaleFactor() const {
    ScreenSize s = engine().screen();
    if (referenceWidth <= 0 || referenceHeight <= 0 || s.width <= 0 || s.height <= 0) return 1;
    if (shrink)
        return std::min(static_cast<float>(s.width) / referenceWidth,
                        static_cast<float>(s.height) / referenceHeight);
    float lw = std::log2(static_cast<float>(s.width) / referenceWidth);
    float lh = std::log2(static_cast<float>(s.height) / referenceHeight);
    return std::pow(2.0f, lw + (lh - lw) * std::clamp(match, 0.0f, 1.0f));
}

void Image::Describe(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("aspect", &Image::aspect);
}

void Button::Describe(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Field("disabledTint", &Button::disabledTint)
        .Field("pressedTint", &Button::pressedTint);
}

void Text::Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text)
        .Field("textId", &Text::textId)
        .Field("fontSize", &Text::fontSize)
        .Field("minFontSize", &Text::minFontSize)
        .Field("wrap", &Text::wrap)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Field("vertical", &Text::vertical);
}

}  // namespace eng
