#pragma once
// The engine's own component types: drawing, cameras, colliders, sound and UI.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/component_event.h"
#include "platform/math.h"
#include "platform/type_registry.h"

namespace eng {

void RegisterBuiltinTypes();

// A picture in the world: a quad of `size` world units in the object's local xy plane.
class SpriteRenderer : public Component {
public:
    std::string sprite;  // resource path; empty draws nothing
    Color color;
    Vector2 size{1, 1};
    bool flipX = false, flipY = false;
    int sortingOrder = 0;
    void AddDrawInputs(Digest& d) const override;
    static void Describe(TypeBuilder<SpriteRenderer>& t);
};

// A straight line through two points with a start and an end width (world units).
class LineRenderer : public Component {
public:
    std::array<Vector3, 2> positions{};
    float startWidth = 0.1f, endWidth = 0.1f;
    Color color{1, 1, 1, 1};
    int sortingOrder = 10;
    void SetPosition(int index, Vector3 p);
    [[nodiscard]] Vector3 GetPosition(int index) const;
    void AddDrawInputs(Digest& d) const override;
    static void Describe(TypeBuilder<LineRenderer>& t);
};

// A simple particle emitter: a burst and/or a steady rate, gravity, fade-out.
class ParticleSystem : public Component {
public:
    std::vector<std::string> sprites;  // one picked per particle
    float duration = 5, rate = 0, lifetime = 2;
    int burst = 30;
    float speedMin = 2, speedMax = 4, spread = 60;  // degrees around +y
    float gravity = -4, sizeMin = 0.2f, sizeMax = 0.35f, spin = 180;
    Color color;
    bool loop = false;

    struct Particle {
        Vector3 pos, vel;
        float age = 0, life = 1, size = 0.2f, angle = 0, spin = 0;
        int sprite = 0;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    void Awake() override;
    void Update(float dt) override;
    void AddDrawInputs(Digest& d) const override;
    static void Describe(TypeBuilder<ParticleSystem>& t);

private:
    void Emit(int count);
    std::vector<Particle> particles_;
    float time_ = 0, emitDebt_ = 0;
    unsigned long long seedState_ = 0;
};

// A perspective (or orthographic) camera looking along its local +z.
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float orthographicSize = 5;
    bool orthographic = false;
    float nearClipPlane = 0.3f, farClipPlane = 1000;
    bool isMain = true;
    Color backgroundColor{0.1f, 0.12f, 0.16f, 1};

    // Screen pixels (origin bottom-left) and a depth along the view axis -> world.
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // World -> screen pixels, z = depth along the view axis.
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
    // WorldToScreenPoint for many points: the camera's pose, lens and the screen read once.
    struct ScreenProjection {
        Quaternion toView;
        Vector3 position;
        float halfHeightPerDepth = 0;  // perspective; orthographic: the half height itself
        bool orthographic = false;
        float aspect = 1, width = 0, height = 0;
        [[nodiscard]] Vector3 operator()(Vector3 world) const;
    };
    [[nodiscard]] ScreenProjection Projection() const;
    // The ray from the near plane through a screen point.
    [[nodiscard]] Ray ScreenPointToRay(Vector2 screen) const;
    [[nodiscard]] Matrix4x4 worldToCameraMatrix() const;
    [[nodiscard]] float aspect() const;
    void AddDrawInputs(Digest& d) const override;
    static void Describe(TypeBuilder<Camera>& t);
};

class BoxCollider : public Component {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};
    static void Describe(TypeBuilder<BoxCollider>& t);
};

class AudioSource : public Component {
public:
    std::string clip;  // resource path
    void Play();
    void PlayClip(const std::string& path);
    void Stop();
    void Awake() override;
    static void Describe(TypeBuilder<AudioSource>& t);
};

// Places a UI object in screen pixels relative to its parent's rectangle.
class UILayout : public Component {
public:
    Vector2 anchor{0.5f, 0.5f};  // point of the parent's rectangle, 0..1
    Vector2 pivot{0.5f, 0.5f};   // point of this rectangle placed on the anchor
    Vector2 offset;              // reference pixels from the anchor
    Vector2 size{100, 100};      // reference pixels
    bool stretch = false;        // fill the parent (size and offset ignored)
    bool keepAspect = false;     // stretch, but cover the parent keeping size's aspect
    // Kept clear of a strip the overlay covers at the top, as texts and buttons are (a panel
    // whose picture must show whole under a banner).
    bool clearOfTopStrip = false;

    // Results of the last layout, in screen pixels.
    float width = 0, height = 0;
    void AddDrawInputs(Digest& d) const override;
    static void Describe(TypeBuilder<UILayout>& t);
};

// Root of a UI tree; its rectangle is the screen.
class Canvas : public Component {
public:
    float referenceWidth = 1080, referenceHeight = 2340;
    float match = 0.5f;   // 0: scale with width, 1: with height
    bool shrink = false;  // scale by the smaller of the two ratios: the reference always fits
    int sortOrder = 0;
    // What moves down out of a strip that an overlay covers at the top of the screen (a
    // banner): "" nothing, "upper" the children in the upper half, "all" every child. Its
    // texts and buttons then clear the strip; they move back when it goes.
    std::string clearTopStrip;
    float topStripShift = 0;  // pixels the moved children are down by now
    // What it draws lets presses through to the world below (a pointer over the board).
    bool passesPresses = false;
    [[nodiscard]] float scaleFactor() const;
    void AddDrawInputs(Digest& d) const override;
    static void Describe(TypeBuilder<Canvas>& t);
};

class Image : public Component {
public:
    std::string sprite;
    Color color;
    bool preserveAspect = false;
    float aspect = 1;  // width / height of the picture, for preserveAspect
    void AddDrawInputs(Digest& d) const override;
    static void Describe(TypeBuilder<Image>& t);
};

class Button : public Component {
public:
    bool interactable = true;
    ComponentEvent onClick;
    Color disabledTint{0.55f, 0.55f, 0.55f, 0.75f};
    Color pressedTint{0.8f, 0.8f, 0.8f, 1};
    bool pressed = false;  // the pointer went down on it and is held
    void AddDrawInputs(Digest& d) const override;
    static void Describe(TypeBuilder<Button>& t);
};

struct MeshVertex {
    Vector3 position;
    Color color;
    Vector2 uv;
    char16_t code = 0;
};

// The mesh of a UI text label under construction: four vertices per character and a triangle
// stream of six (0, 1, 2, 2, 3, 0) per character.
class MeshBuilder {
public:
    [[nodiscard]] int currentVertCount() const { return static_cast<int>(verts_.size()); }
    void AddVert(const MeshVertex& v) { verts_.push_back(v); }
    void PopulateUIVertex(MeshVertex& out, int index) const;
    void SetUIVertex(const MeshVertex& v, int index);
    void GetUIVertexStream(std::vector<MeshVertex>& stream) const;
    void Clear() { verts_.clear(); }
    const std::vector<MeshVertex>& vertices() const { return verts_; }

private:
    std::vector<MeshVertex> verts_;
};

// A component that changes a UI text label's mesh after layout, before drawing.
class MeshEffect : public Component {
public:
    virtual void ModifyMesh(MeshBuilder& vh) = 0;
    // Every effect changes what is drawn: it says what it changes it by.
    void AddDrawInputs(Digest& d) const override = 0;
};

// A UI text label. Its words come from the strings table when it names an id (`textId`),
// looked up again whenever the language changes. A text wider or taller than its rectangle
// is set smaller, down to `minFontSize` (0: 0.6 of `fontSize`), and with `wrap` broken into
// lines at blanks (anywhere between CJK characters) first.
struct UIRect;

class Text : public Component {
public:
    std::string text;     // UTF-8
    std::string textId;   // an id of the strings table; empty: `text` as it is
    float fontSize = 48;  // reference pixels
    float minFontSize = 0;
    bool wrap = false;
    Color color{1, 1, 1, 1};
    std::string alignment = "center";  // "left", "center", "right"
    std::string vertical = "middle";   // "top", "middle", "bottom"
    // Plain text (no id any more).
    void SetText(std::string t) {
        text = std::move(t);
        textId.clear();
    }
    // The words of a strings table id.
    void SetTextId(std::string id);
    void Awake() override;
    // The mesh as last built and modified by the object's mesh effects.
    const MeshBuilder& mesh() const { return mesh_; }
    // The size the mesh was last built at, in reference pixels (fontSize unless shrunk).
    [[nodiscard]] float fittedFontSize() const { return fittedSize_ > 0 ? fittedSize_ : fontSize; }
    // Builds the mesh now; the engine calls this during the UI pass.
    void RebuildMesh();
    void AddDrawInputs(Digest& d) const override;
    static void Describe(TypeBuilder<Text>& t);

private:
    // What the fitted size depends on.
    struct FitKey {
        std::string text;
        float fontSize, minFontSize;
        bool wrap;
        float scale, width, height;
    };
    void LookUpWords();
    void BuildMesh(const std::u16string& units, float size, const UIRect& rect);
    [[nodiscard]] bool MeshInside(const UIRect& rect) const;
    MeshBuilder mesh_;
    std::optional<FitKey> fitKey_;
    float fittedSize_ = 0;
    int wordsGeneration_ = -1;  // the strings table's generation `text` was looked up in
};

// Converts UTF-8 text to UTF-16 code units; invalid bytes become U+FFFD.
std::u16string Utf8ToUtf16(const std::string& s);

}  // namespace eng
