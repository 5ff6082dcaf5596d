#pragma once
// Quads of a draw list for drawer tests.
#include <cmath>
#include <string>

#include "platform/draw_list.h"

// A quad of PICTURE centred at (x, y) (list pixels, y up), W x H, turned TURN degrees.
inline eng::DrawQuad Quad(const std::string& picture, float x, float y, float w, float h,
                          float turn = 0, eng::Color color = {1, 1, 1, 1}) {
    eng::DrawQuad q;
    q.picture = picture;
    q.color = color;
    q.pixelWidth = w, q.pixelHeight = h;
    float c = std::cos(turn * 3.14159265f / 180), s = std::sin(turn * 3.14159265f / 180);
    const float corner[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        float dx = corner[i][0] * w, dy = corner[i][1] * h;
        q.corners[i] = {x + dx * c - dy * s, y + dx * s + dy * c};
    }
    return q;
}
