#pragma once
// One cell of the board grid: the tile standing there and its glide.
#include "platform/math.h"
#include "platform/scene_object.h"

struct cCells {
    eng::Ref<eng::SceneObject> Cobj;  // the tile object; empty in a cell never dealt
    eng::Vector3 OrgPos;              // where the tile stood when its glide began
    eng::Vector3 NewPos;              // where the tile glides to
    float Dist = 0;                   // OrgPos to NewPos when the glide began
    int Type = 0;                     // face type
    int Idx = 0;                      // > 0 tile number; 0 never dealt; -1 removed
};
