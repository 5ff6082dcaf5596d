#include "board/make_cube.h"

#include "board/face_tables.h"
#include "game/play_script.h"
#include "menu/menu_script.h"
#include "platform/engine.h"
#include "platform/scene_lookup.h"

ENG_COMPONENT(MakeCube);

namespace {
template <std::size_t N>
std::vector<std::string> ToTexts(const std::array<std::string_view, N>& table) {
    return {table.begin(), table.end()};
}
}  // namespace

void MakeCube::ResetStatics() {
    MAKE_CUBE_CLASS_FIELDS(ENG_CLASS_FIELD_RESET)
}

void MakeCube::Describe(eng::TypeBuilder<MakeCube>& t) {
    t.Handler("SeledObject", &MakeCube::SeledObject)
        .Handler("SetHint", &MakeCube::SetHint)
        .Handler("SetReshuffle", &MakeCube::SetReshuffle)
        .Statics(&MakeCube::ResetStatics, &MakeCube::KeepStatics);
}

MakeCube::MakeCube()
    : TabFruitSprite0a(ToTexts(faces::kStyle0)),
      TabFruitSprite0b(ToTexts(faces::kStyle2)),
      TabFruitSprite1(ToTexts(faces::kStyle1)) {}

void MakeCube::Awake() {
    const eng::ScreenSize screen = engine().screen();
    RateWH = screen.height > 0
                 ? static_cast<float>(screen.width) / static_cast<float>(screen.height)
                 : 0.0f;
    using eng::LookupWording::kNotFound;
    ScriptsManager = eng::FindObject(engine(), "MakeCube", "Scripts", kNotFound);
    MastObject = eng::FindObject(engine(), "MakeCube", "MastObject", kNotFound);
    for (auto& column : Cells) column.fill(cCells{});
    SelFruit = MenuScript::SelFruit;
    SelDiff = MenuScript::SelDiff;
    SelLevel = MenuScript::SelLevel;
    SetLevel_A0(0);
    RandomInitval();
    CreateCube(0);
    CreateMaskCube();
    RandomStartup(true);
    PlayScript::enPairAmounmt = CheckEnPairAmount();
}

void MakeCube::Update(float dt) {
    MoveRandom(dt);
    RunTimers(dt);
}
