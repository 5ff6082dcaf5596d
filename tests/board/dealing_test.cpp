// Dealing: pairs per face, tile names and places, face pictures, the tile template.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "board_scene.h"
#include "board_setup.h"
#include "common/face_tables.h"
#include "support/case_name.h"

namespace {

struct DealCase {
    int diff, level;
    float rate;
    int fruit;
    int facesWithMore, morePairs, fewerPairs;
};

class Deal : public ::testing::TestWithParam<DealCase> {
protected:
    void SetUp() override {
        MakeCube::ResetStatics();
        PlayScript::ResetStatics();
        eng::random::Seed(99);
    }
};

TEST_P(Deal, GivesEveryFaceItsShareOfPairs) {
    const DealCase& c = GetParam();
    auto b = board_setup::LaidOut(c.diff, c.level, c.rate, c.fruit);
    for (int round = 0; round < 5; ++round) {
        b->RandomInitval();
        EXPECT_EQ(PlayScript::CardAmount, b->CardDefAmount);
        std::map<int, int> tiles;
        for (int i = 0; i < b->CardDefAmount; ++i)
            ++tiles[b->TabDefBuf[static_cast<std::size_t>(i)]];
        ASSERT_EQ(static_cast<int>(tiles.size()), b->MaxCardStyle);
        int more = 0;
        for (auto [face, count] : tiles) {
            EXPECT_EQ(count % 2, 0) << "face " << face;
            EXPECT_TRUE(count == 2 * c.morePairs || count == 2 * c.fewerPairs) << count;
            more += count == 2 * c.morePairs;
        }
        EXPECT_EQ(more, c.facesWithMore);
        for (int i = 0; i < b->MaxCardStyle; ++i)
            EXPECT_EQ(b->TabDefInit[static_cast<std::size_t>(i)], i);
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, Deal,
                         ::testing::Values(DealCase{0, 0, 0.8f, 0, 19, 2, 1},   // 10 x 10
                                           DealCase{10, 2, 0.6f, 0, 15, 4, 3},  // 12 x 18
                                           DealCase{10, 0, 0.6f, 1, 8, 2, 1}),  // 8 x 11
                         [](const auto& paramInfo) {
                             return case_name::Selection(paramInfo.param.diff,
                                                         paramInfo.param.level,
                                                         paramInfo.param.rate) +
                                    "_fruit" + std::to_string(paramInfo.param.fruit);
                         });

TEST(FaceTables, MatchTheContentFaceList) {
    std::ifstream in(std::string(GAME_CONTENT_DIR) + "/faces.json");
    ASSERT_TRUE(in) << "content/faces.json";
    const nlohmann::json j = nlohmann::json::parse(in);
    auto same = [&](const char* key, const auto& table) {
        ASSERT_EQ(j.at(key).size(), table.size()) << key;
        for (std::size_t i = 0; i < table.size(); ++i)
            EXPECT_EQ(j.at(key)[i].get<std::string>(), table[i]) << key << " " << i;
    };
    same("style0", faces::kStyle0);
    same("style2", faces::kStyle2);
    same("style1", faces::kStyle1);
}

class Dealing : public BoardScene {};

TEST_F(Dealing, NamesAndPlacesTilesRowByRowUnderMastObject) {
    Load();  // 10 x 12 on the default narrow screen
    ClearTiles();
    board->RandomInitval();
    board->CreateCube(0);
    eng::SceneObject* mast = engine->Find("MastObject");
    for (int y = 1; y <= 12; ++y)
        for (int x = 1; x <= 10; ++x) {
            const int n = 10 * (y - 1) + x - 1;
            eng::SceneObject* tile = At(x, y).Cobj.get();
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->name(), "MJ:" + std::to_string(n) + ":" + std::to_string(x) + ":" +
                                        std::to_string(y));
            EXPECT_EQ(At(x, y).Idx, n + 1);
            EXPECT_EQ(At(x, y).Type, board->TabDefBuf[static_cast<std::size_t>(n)]);
            EXPECT_EQ(tile->transform().parent(), mast);
            EXPECT_EQ(tile->transform().localScale, board->MastScale);
            EXPECT_NEAR(tile->transform().position().x, board->CaleLocPointX(x), 1e-5f);
            EXPECT_NEAR(tile->transform().position().y, board->CaleLocPointY(y), 1e-5f);
        }
    EXPECT_EQ(At(1, 13).Idx, 0);
    EXPECT_EQ(At(11, 1).Idx, 0);
}

TEST_F(Dealing, TakesFacePicturesFromTheFolderOfTheFruitStyle) {
    struct Case {
        int fruit;
        const char* folder;
        const std::vector<std::string> MakeCube::*table;
    };
    for (const Case& c : {Case{0, "CellsSprite/Fruit0/", &MakeCube::TabFruitSprite0a},
                          Case{1, "CellsSprite/Fruit1/", &MakeCube::TabFruitSprite1},
                          Case{2, "CellsSprite/Fruit0/", &MakeCube::TabFruitSprite0b}}) {
        MenuScript::SelFruit = c.fruit;
        Load();
        for (int y = 1; y <= 12; ++y)
            for (int x = 1; x <= 10; ++x) {
                const auto* face = At(x, y).Cobj->GetComponent<eng::SpriteRenderer>();
                EXPECT_EQ(face->sprite,
                          c.folder + (board->*c.table)[static_cast<std::size_t>(At(x, y).Type)]);
            }
    }
    EXPECT_FALSE(Logged("missing"));
}

TEST_F(Dealing, LeavesATileBlankWhenItsPictureIsMissingAndLogsThePathOnce) {
    Load();
    board->TabFruitSprite0a[3] = "fc_not_drawn";
    eng::SceneObject* tile = At(1, 1).Cobj.get();
    logLines.clear();
    board->ChangeCubeMaterial(tile, 3);
    board->ChangeCubeMaterial(tile, 3);
    EXPECT_EQ(tile->GetComponent<eng::SpriteRenderer>()->sprite, "");
    int mentions = 0;
    for (const auto& l : logLines)
        mentions += l.find("CellsSprite/Fruit0/fc_not_drawn") != std::string::npos;
    EXPECT_EQ(mentions, 1);
}

TEST_F(Dealing, TileFacesTheCameraAndTheTapRayHitsIt) {
    Load();
    RunFrames(1, 2.0f);  // the opening glide ends
    eng::Camera* cam = engine->mainCamera();
    ASSERT_NE(cam, nullptr);
    for (auto [x, y] : {std::pair{1, 1}, std::pair{10, 12}, std::pair{5, 6}}) {
        eng::SceneObject* tile = At(x, y).Cobj.get();
        const eng::Vector3 s = cam->WorldToScreenPoint(tile->transform().position());
        auto hit = engine->Raycast(cam->ScreenPointToRay({s.x, s.y}), 100);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->object, tile);
        // The card lies behind the face, as seen from the camera.
        eng::SceneObject* card = tile->transform().Find("Card");
        ASSERT_NE(card, nullptr);
        EXPECT_GT(card->transform().position().z, tile->transform().position().z);
    }
}

TEST_F(Dealing, CarriesOnWithoutMissingSceneObjectsAndNamesThem) {
    Load(/*withLines=*/false, /*withMast=*/false);
    EXPECT_TRUE(Logged("\"MastObject\" not found"));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Logged("\"DrawLine" + std::to_string(i) + "\" not found"));
    EXPECT_EQ(At(1, 1).Cobj->transform().parent(), nullptr);
    // A removal still works; the line just has nowhere to draw.
    Unlock();
    ClearTiles();
    PutTile(2, 2, 5);
    PutTile(3, 2, 5);
    Tap(2, 2);
    Tap(3, 2);
    EXPECT_EQ(At(2, 2).Idx, -1);
    RunFrames(30);
}

}  // namespace
