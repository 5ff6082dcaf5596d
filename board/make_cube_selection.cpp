// Taps: reading the tile name, selecting, matching and removing a pair, the link line.
#include <string>
#include <string_view>

#include "board/make_cube.h"
#include "game/play_script.h"
#include "platform/engine.h"

namespace {
// One or two decimal digits, as tile names write a column or a row; -1 otherwise.
int ReadCoordinate(std::string_view text) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.empty() || text.size() > 2 || !digit(text[0])) return -1;
    if (text.size() == 1) return text[0] - '0';
    if (!digit(text[1])) return -1;
    return (text[0] - '0') * 10 + (text[1] - '0');
}

void SetShown(const eng::Ref<eng::SceneObject>& o, bool shown) {
    if (eng::SceneObject* g = o.get()) g->SetActive(shown);
}
}  // namespace

bool MakeCube::GetTouchedIndexXY(const std::string& s) {
    const std::size_t first = s.find(':');
    if (first == std::string::npos) return false;
    const std::size_t second = s.find(':', first + 1);
    if (second == std::string::npos) return false;
    const std::size_t third = s.find(':', second + 1);
    if (third == std::string::npos) return false;
    const std::string_view name(s);
    const int column = ReadCoordinate(name.substr(second + 1, third - second - 1));
    const int row = ReadCoordinate(name.substr(third + 1));
    if (column < 0 || column > ScanMaxX() || row < 0 || row > ScanMaxY()) return false;
    TouchLocXR = column;
    TouchLocYR = row;
    return true;
}

void MakeCube::SeledObject(const std::string& s) {
    EndShake();
    if (BusyTime > 0 || RepTime > 0) return;
    if (ShowHintTime > 0.1f) ShowHintTime = -0.05f;
    DestroyHintCubes();
    eng::SceneObject* tapped = engine().Find(s);
    if (!tapped) return;
    const eng::Vector3 p = tapped->transform().position();
    if (!GetTouchedIndexXY(s)) return;
    if (TouchLocYR >= DefMaxY) return;
    if (SeledCount == 0) {
        SelectTapped(s, p);
        PlayScript::PlaySoundIdx = 2;  // a light tap: the first of a pair
        return;
    }
    // The selected tile itself, also under the name it takes when a glide ends.
    if (s == SeledName0 || (TouchLocXR == TouchLocX0 && TouchLocYR == TouchLocY0)) return;
    TouchLocX1 = TouchLocXR;
    TouchLocY1 = TouchLocYR;
    const auto cell = [this](int x, int y) -> const cCells& {
        return Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    };
    if (cell(TouchLocX0, TouchLocY0).Type != cell(TouchLocXR, TouchLocYR).Type) {
        SelectTapped(s, p);
        RefusePair(tapped, WrongPair::kFace);
        return;
    }
    SeledPos1 = p;
    SeledName1 = s;
    if (CaleMatch(TouchLocY1, TouchLocX1, TouchLocY0, TouchLocX0) == 0) {
        SelectTapped(s, p);
        RefusePair(tapped, WrongPair::kPath);
        return;
    }
    RemovePair();
}

void MakeCube::SelectTapped(const std::string& s, eng::Vector3 p) {
    TouchLocX0 = TouchLocXR;
    TouchLocY0 = TouchLocYR;
    SeledName0 = s;
    SeledPos0 = p;
    ShowMaskCube0(p);
    SetShown(childCubeMask1, false);
    SeledCount = 1;
}

void MakeCube::RemovePair() {
    DrawLine();
    PlayScript::CardAmount -= 2;
    for (auto [x, y] : {std::pair{TouchLocX0, TouchLocY0}, std::pair{TouchLocX1, TouchLocY1}}) {
        cCells& c = Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
        if (eng::SceneObject* tile = c.Cobj.get()) engine().Destroy(tile);
        c.Idx = -1;
    }
    HideMaskCubes();
    BusyTime = 0.2f;
    FunctionKeyBusyTime = 0.6f;
    PlayScript::PlaySoundIdx = 3;
    if (PlayScript::CardAmount != 0) {
        StartCheckEnPairAmountTime = 0.01f;
    } else {
        PlayScript::enPairAmounmt = 0;
        PlayScript::FinalFlag = true;
    }
}

eng::SceneObject* MakeCube::CloneMarker(const char* templatePath, eng::Vector3 pos) {
    const eng::Template* t = engine().LoadTemplate(templatePath);
    if (!t) return nullptr;
    eng::SceneObject* marker = engine().Instantiate(*t, pos, eng::Quaternion::Euler(0, 180, 0));
    return marker;
}

void MakeCube::CreateMaskCube() {
    const char* kSelected = "Genal/Fc1/fc1__selected";
    const float depth = -0.1f * MastStep.z;
    if (eng::SceneObject* m = CloneMarker(kSelected, {CaleLocPointX(0), depth, CaleLocPointY(0)})) {
        childCubeMask0 = m->ref();
        m->SetName("MJMask0");
        m->SetActive(false);
        m->transform().localScale = HintScale;
    }
    if (eng::SceneObject* m = CloneMarker(kSelected, {CaleLocPointX(0), depth, CaleLocPointY(1)})) {
        childCubeMask1 = m->ref();
        m->transform().localScale = HintScale;
        m->SetName("MJMask1");
        m->SetActive(false);
    }
    SeledCount = 0;
}

void MakeCube::ShowMaskCube0(eng::Vector3 pos) {
    eng::SceneObject* m = childCubeMask0.get();
    if (!m) return;
    m->transform().SetPosition({pos.x, pos.y, -0.001f});
    m->SetActive(true);
}

void MakeCube::HideMaskCubes() {
    SetShown(childCubeMask0, false);
    SetShown(childCubeMask1, false);
    SeledCount = 0;
}

std::array<eng::Vector3, 4> MakeCube::LinkLinePoints(eng::Vector3& from, eng::Vector3& to) {
    if (TrackPosCount != 2) return {from, from, to, to};
    const float d = MastStep.x * 0.25f;
    for (eng::Vector3* v : {&from, &TrackPos0, &TrackPos1, &to}) {
        if (v->x < -1.2f)
            v->x += d;
        else if (v->x > 1.2f)
            v->x -= d;
    }
    return {from, TrackPos0, TrackPos1, to};
}

void MakeCube::DrawLine() {
    const std::array<eng::Vector3, 4> points = LinkLinePoints(SeledPos0, SeledPos1);
    eng::SceneObject* scripts = ScriptsManager.get();
    if (!scripts) return;
    scripts->Send("SetLine0", points[0]);
    scripts->Send("SetLine1", points[1]);
    scripts->Send("SetLine2", points[2]);
    scripts->Send("SetLine3", points[3]);
    scripts->Send("StartLine", 0.45f);
}
