#pragma once
// A rehearsal of scenes to come, for making their pictures ahead of need: the scenes are built
// in a second engine over a quiet stand-in of the backend (the same screen, fonts, language
// and stored values, read but never written; no sound; adverts of its own; its log lines
// dropped), their first frames run, and what those frames draw is handed back. Every
// class-wide field and the shared random source are put back afterwards: nothing of the real
// game changes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/draw_list.h"

namespace eng {

class Engine;
class Strings;

// A scene to rehearse, and what to set in the rehearsal's world before it loads (the
// selections it reads), if anything. After its first frames, LATER (if any) moves the scene
// on to a moment to come (a level's end), and kLaterFrames more frames run, so that what
// shows then is made ahead too.
struct RehearsedScene {
    std::string name;
    std::function<void()> setUp;
    std::function<void(Engine&)> later;
};
inline constexpr int kLaterFrames = 3;

// The draw lists of the first FRAMES_EACH frames of each of SCENES, loaded one after the other
// in one rehearsal (each as if loaded from the one before), in the order they would show. A
// scene that cannot be loaded ends the rehearsal there. RESERVED_TOP: the strip along the top
// that an overlay (a banner) will cover, which the scenes' canvases keep clear.
std::vector<DrawList> RehearseScenes(Backend& real, const std::vector<RehearsedScene>& scenes,
                                     const std::string& contentDir, int framesEach = 2,
                                     float reservedTop = 0,
                                     std::shared_ptr<Strings> strings = nullptr);

}  // namespace eng
