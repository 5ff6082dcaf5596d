#include "play_fixture.h"

ENG_COMPONENT(BoardStandIn);

namespace {

std::string Label(const std::string& name, float y) {
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "UILayout", "anchor": [0.5, 1],
        "offset": [0, )" +
           std::to_string(y) + R"(], "size": [400, 80]}, {"type": "Text"}]})";
}

std::string HudButton(const std::string& name, float x, const std::string& handler) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "UILayout",
        "offset": [)" +
           std::to_string(x) + R"(, 0], "size": [200, 150]}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "GameController", "handler": ")" +
           handler +
           R"("}]}], "children": [{"name": "Text", "components": [{"type": "UILayout"},
        {"type": "Text"}]}]})";
}

}  // namespace

std::string GameSceneText(const std::string& cameraPose, bool controller) {
    return R"({"objects": [
  {"name": "Main Camera", "position": )" +
           cameraPose + R"(, "components": [
    {"type": "Camera", "fieldOfView": 60}]},
  {"name": "Scripts", "components": [{"type": "BoardStandIn"}]},
  {"name": "GameController", "components": [{"type": "AudioSource"}, {"type": ")" +
           std::string(controller ? "PlayScript" : "AudioSource") + R"(",
    "_camPlayer": "Main Camera", "audio_Start": "Sounds/start", "audio_Paired": "Sounds/pair",
    "audio_Final": "Sounds/final", "audio_Hint": "Sounds/hint",
    "audio_Reshuffle": "Sounds/reshuffle", "audio_Clicked": "Sounds/click"}]},
  {"name": "MenuPanel", "children": [{"name": "Canvas", "components": [{"type": "Canvas"}],
   "children": [)" +
           Label("LevelText", -100) + "," + Label("TileText", -200) + "," +
           Label("TimeText", -300) + "," + Label("BestText", -400) + "," +
           Label("NoticeText", -500) + R"(,
    {"name": "BottomObjects", "components": [{"type": "UILayout", "anchor": [0.5, 0],
      "offset": [0, 150], "size": [1000, 200]}], "children": [)" +
           HudButton("PbHint", -250, "OnButtonHint") + "," +
           HudButton("PbReshuffle", 250, "OnButtonReshuffle") + R"(]}]}]},
  {"name": "FinalPanel", "children": [{"name": "Canvas", "components": [{"type": "Canvas"}],
   "children": [{"name": "FinalTimeText", "components": [{"type": "UILayout"},
     {"type": "Text"}]}, )" +
           Label("FinalBestText", -600) + "," + Label("NewBestText", -700) + "," +
           HudButton("PbNext", 0, "OnButtonNext") + "," + HudButton("PbShare", 0, "OnButtonShare") +
           R"(]}]},
  {"name": "PausePanel", "children": [{"name": "Canvas", "components": [{"type": "Canvas"}],
   "children": [{"name": "Panel", "components": [{"type": "UILayout"}], "children": [)" +
           HudButton("PbResume", -300, "OnButtonResume") + "," +
           HudButton("PbSoundOn", 0, "OnButtonPauseSound") + "," +
           HudButton("PbSoundOff", 300, "OnButtonPauseSound") + R"(]}]}]},
  {"name": "MJ:1:1:1", "components": [{"type": "BoxCollider", "size": [0.3, 0.3, 0.2]}]}]})";
}

void PlayFixture::SetUp() {
    ContentFixture::SetUp();
    AddScene("MainGame", GameSceneText());
    AddScene("MainGame1", GameSceneText());
    AddScene("Menu");
    AddFile("resources/MyParticles/MyFruits.json",
            R"({"object": {"name": "MyFruits", "components": [{"type": "ParticleSystem"}]}})");
}

PlayScript* PlayFixture::Open(int diff, int level, bool sound) {
    MenuScript::SelDiff = diff;
    MenuScript::SelLevel = level;
    MenuScript::SelSound = sound;
    EXPECT_TRUE(engine->LoadScene(diff == 10 ? "MainGame1" : "MainGame"));
    auto* o = engine->Find("GameController");
    play = o ? o->GetComponent<PlayScript>() : nullptr;
    return play;
}

void PlayFixture::BeginPlay(float dt) {
    PlayScript::ReadyRunFlag = true;
    for (int i = 0; i < 100 && !play->StartRunFlag; ++i) RunFrames(1, dt);
    ASSERT_TRUE(play->StartRunFlag);
}

std::string PlayFixture::TextOf(const std::string& path) const {
    auto* o = engine->Find(path);
    auto* t = o ? o->GetComponent<eng::Text>() : nullptr;
    return t ? t->text : "<none>";
}

std::vector<std::string> PlayFixture::Clips() {
    std::vector<std::string> clips;
    for (const auto& s : backend.recordedAudio().played) clips.push_back(s.clip);
    return clips;
}

BoardStandIn* PlayFixture::board() const {
    return engine->Find("Scripts")->GetComponent<BoardStandIn>();
}

eng::Vector2 PlayFixture::TileOnScreen() const {
    eng::Vector3 s = engine->mainCamera()->WorldToScreenPoint({0, 0, 0});
    return {s.x, s.y};
}
