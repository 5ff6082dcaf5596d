// Dealing: the deal buffer of face pairs, one tile object per dealt cell, face pictures.
#include <algorithm>
#include <string>

#include "board/make_cube.h"
#include "common/face_tables.h"
#include "game/play_script.h"
#include "platform/builtins.h"
#include "platform/engine.h"
#include "platform/random.h"

// Deals a board in two steps that meet in TabDefBuf: one fills it with shuffled face pairs, the
// other walks the grid and gives each cell the next entry. The counts and grid bounds come from
// SetLevel_A0, so the layout must be set before the deal, and the deal made before the tiles. Each
// tile's face number is then turned into a picture path through TabDefInit and the table that
// SelFruit selects.
void MakeCube::RandomInitval() {
    eng::random::LocalRandom& deal = eng::random::Dealing();
    std::array<int, 50> faceOrder{};
    const int faces = std::min(MaxCardStyle, static_cast<int>(faceOrder.size()));
    const int tiles = std::min(CardDefAmount, static_cast<int>(TabDefBuf.size()));
    for (int i = 0; i < faces; ++i) {
        faceOrder[static_cast<std::size_t>(i)] = i;
        TabDefInit[static_cast<std::size_t>(i)] = i;
    }
    for (int i = 0; i < 200; ++i) {
        const int a = deal.Range(faces);
        const int b = deal.Range(faces);
        std::swap(faceOrder[static_cast<std::size_t>(a)], faceOrder[static_cast<std::size_t>(b)]);
    }
    int p = 0;
    // Faces are reused in the same shuffled order until the tiles run out. With 34 faces and 80
    // tiles, the first pass fills 68 slots and the second gives the first 6 faces another pair.
    for (int pass = 0; pass < 20 && p < tiles && faces > 0; ++pass) {
        for (int k = 0; k < faces && p < tiles; ++k) {
            const int face = faceOrder[static_cast<std::size_t>(k)];
            TabDefBuf[static_cast<std::size_t>(p)] = face;
            if (p + 1 < static_cast<int>(TabDefBuf.size()))
                TabDefBuf[static_cast<std::size_t>(p + 1)] = face;
            p += 2;
        }
    }
    // Swapping only moves entries, so every face keeps its number of copies while the pairs are
    // scattered.
    for (int i = 0; i < 1000; ++i) {
        const int a = deal.Range(tiles);
        const int b = deal.Range(tiles);
        std::swap(TabDefBuf[static_cast<std::size_t>(a)], TabDefBuf[static_cast<std::size_t>(b)]);
    }
    // ReshuffleUntilAPair reads this count to decide whether to go on trying.
    PlayScript::CardAmount = CardDefAmount;
}

void MakeCube::CreateCube(int /*rel*/) {
    const eng::Template* tile = engine().LoadTemplate("fc_apple");
    int n = 0;
    for (int y = 1; y < ExtDefMaxY && y < kGridSize; ++y) {
        for (int x = 1; x < DefMaxX && x < kGridSize; ++x) {
            // This ends the deal, not the row bound: ExtDefMaxY lies two rows past the last dealt
            // one. An 8 by 10 layout returns after 80 tiles, at the end of row 10.
            if (n >= CardDefAmount || n >= static_cast<int>(TabDefBuf.size())) return;
            PlaceTile(tile, x, y, n + 1, TabDefBuf[static_cast<std::size_t>(n)]);
            ++n;
        }
    }
}

void MakeCube::PlaceTile(const eng::Template* tile, int x, int y, int idx, int type) {
    cCells& cell = Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    const eng::Vector3 pos{CaleLocPointX(x), CaleLocPointY(y), 0};
    eng::SceneObject* clone =
        tile ? engine().Instantiate(*tile, pos, eng::Quaternion::Euler(180, 180, 0)) : nullptr;
    if (clone) {  // a template that cannot be cloned is logged by the engine
        cell.Cobj = clone->ref();
        clone->SetName("MJ:" + std::to_string(idx - 1) + ":" + std::to_string(x) + ":" +
                       std::to_string(y));
        if (eng::SceneObject* parent = MastObject.get()) clone->transform().SetParent(parent, true);
        // Set after the parenting, so MastScale is what remains as the local scale.
        clone->transform().localScale = MastScale;
        ChangeCubeMaterial(clone, type);
    }
    // Written even when no object was made, so the cell still holds its face and number.
    cell.Type = type;
    cell.Idx = idx;
}

// Finds the position of `ret` in TabDefInit and uses it as the table index; an unknown face or a
// position past the table gives an empty path.
std::string MakeCube::FacePicturePath(int ret) const {
    int i = -1;
    for (int k = 0; k < MaxCardStyle && k < static_cast<int>(TabDefInit.size()); ++k) {
        if (TabDefInit[static_cast<std::size_t>(k)] == ret) {
            i = k;
            break;
        }
    }
    const std::vector<std::string>& table =
        SelFruit == 2 ? TabFruitSprite0b : (SelFruit == 0 ? TabFruitSprite0a : TabFruitSprite1);
    if (i < 0 || i >= static_cast<int>(table.size())) return {};
    const std::string_view folder =
        (SelFruit == 2 || SelFruit == 0) ? faces::kFolderStyles02 : faces::kFolderStyle1;
    return std::string(folder) + table[static_cast<std::size_t>(i)];
}

void MakeCube::ChangeCubeMaterial(eng::SceneObject* gobj, int ret) {
    if (!gobj) return;
    auto* face = gobj->GetComponent<eng::SpriteRenderer>();
    if (!face) return;
    const std::string path = FacePicturePath(ret);
    // A missing picture leaves the tile blank; the engine logs its path once.
    face->sprite = (!path.empty() && engine().PictureExists(path)) ? path : std::string();
}
