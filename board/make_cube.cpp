#include "board/make_cube.h"

#include "common/face_tables.h"
#include "game/play_script.h"
#include "menu/chosen_deal.h"
#include "menu/menu_script.h"
#include "platform/engine.h"
#include "platform/random.h"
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
    // A deal code's level deals, and reshuffles, from a stream of its own.
    if (const std::optional<common::DealCode> code = menu::ChosenDeal())
        eng::random::SeedDealing(common::DealingSeed(*code));
    else
        eng::random::DealFromSharedSource();
    // Continue: the saved level's board instead of a new deal, if it still passes its checks.
    std::optional<menu::SavedLevel> saved;
    if (MenuScript::SelResume) saved = menu::LoadSavedLevel(engine().prefs());
    if (saved) UseSavedLayout(*saved);
    SetLevel_A0(0);
    if (saved) {
        CreateSavedCubes(*saved);
    } else {
        RandomInitval();
        CreateCube(0);
    }
    CreateMaskCube();
    if (saved)
        StartResumedGlide();
    else
        RandomStartup(true);
    PlayScript::enPairAmounmt = CheckEnPairAmount();
    if (saved && PlayScript::enPairAmounmt == 0) {
        // Saved just before the board reshuffled by itself: it does so now.
        RepTime = 1;
        BusyTime = 1.5f;
        ReshuffleByItself = true;
    }
}

void MakeCube::Update(float dt) {
    RunShake(dt);
    MoveRandom(dt);
    RunTimers(dt);
}
