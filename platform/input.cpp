/*
 * Gathers pointer, key and wheel events into per-frame snapshots and answers the game's queries
 * about them. Events between two frames change the collector's finger table and mouse flags;
 * TakeFrame copies these into an InputState and then readies them for the next frame. Input
 * answers from the snapshot last given to SetState, so its answers hold still while new events
 * arrive. TakeFrame must run once per frame, because it is what clears one-frame flags and drops
 * lifted fingers.
 */
#include "platform/input.h"

#include <algorithm>
#include <set>
#include <string>

#include "platform/log.h"

namespace eng {

int Input::touchCount() const {
    int n = static_cast<int>(state_.touches.size());
    return multiTouchEnabled ? n : std::min(n, 1);
}

// The bound is touchCount, so with multi-touch off index 1 is out of range even while two fingers
// are down. Out of range gives a default Touch, whose phase is Began.
Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) return {};
    return state_.touches[static_cast<size_t>(index)];
}

static bool ValidButton(int b) {
    return b >= 0 && b < 3;
}
bool Input::GetMouseButtonDown(int b) const {
    return ValidButton(b) && state_.mouseDown[b];
}
bool Input::GetMouseButtonUp(int b) const {
    return ValidButton(b) && state_.mouseUp[b];
}
bool Input::GetMouseButton(int b) const {
    return ValidButton(b) && state_.mouseHeld[b];
}

float Input::GetAxis(std::string_view name) const {
    if (name == "Mouse ScrollWheel") return state_.scrollWheel;
    // Shared by every Input for the life of the program, so a name polled each frame logs a single
    // line.
    static std::set<std::string> reported;
    if (reported.insert(std::string(name)).second)
        Log("Input: unknown axis \"" + std::string(name) + "\"");
    return 0;
}

void InputCollector::PointerDown(int finger, Vector2 pos, int button) {
    if (finger < 0) {
        if (!ValidButton(button)) return;
        mousePos_ = pos;
        if (!mouseHeld_[button]) {
            mouseHeld_[button] = true;
            mouseDown_[button] = true;
            mouseDownThisFrame_[button] = true;
        }
        return;
    }
    if (fingers_.count(finger)) return;
    Finger f;
    f.pos = f.lastPos = pos;
    f.began = true;
    fingers_[finger] = f;
    order_.push_back(finger);
    // -2 means no primary finger, as -1 is the mouse. The primary finger replays its press as
    // mouse button 0 through the mouse branch above.
    if (primaryFinger_ == -2) {
        primaryFinger_ = finger;
        PointerDown(-1, pos, 0);
    }
}

void InputCollector::PointerMove(int finger, Vector2 pos) {
    if (finger < 0) {
        mousePos_ = pos;
        return;
    }
    auto it = fingers_.find(finger);
    if (it == fingers_.end() || it->second.endPending) return;
    it->second.pos = pos;
    if (finger == primaryFinger_) mousePos_ = pos;
}

void InputCollector::PointerUp(int finger, Vector2 pos, int button) {
    if (finger < 0) {
        if (!ValidButton(button) || !mouseHeld_[button]) return;
        mousePos_ = pos;
        // No snapshot has shown this press yet, so the button stays held and TakeFrame turns the
        // release into mouseUp for the following frame.
        if (mouseDownThisFrame_[button]) {
            mouseUpPending_[button] = true;
        } else {
            mouseHeld_[button] = false;
            mouseUp_[button] = true;
        }
        return;
    }
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    it->second.pos = pos;
    if (it->second.began) {
        it->second.endPending = true;
        it->second.endPos = pos;
    } else {
        it->second.ended = true;
    }
    if (finger == primaryFinger_) {
        PointerUp(-1, pos, 0);
        // Fingers still down are not promoted; the next new finger to go down becomes primary.
        primaryFinger_ = -2;
    }
}

InputState InputCollector::TakeFrame() {
    InputState s;
    for (int id : order_) {
        Finger& f = fingers_[id];
        Touch t;
        t.fingerId = id;
        t.position = f.pos;
        t.deltaPosition = f.began ? Vector2{} : f.pos - f.lastPos;
        // Ended is tested before movement, so a finger lifted at (12, 5) after (10, 5) reports
        // Ended with a delta of (2, 0).
        if (f.began)
            t.phase = TouchPhase::Began;
        else if (f.ended)
            t.phase = TouchPhase::Ended;
        else if (t.deltaPosition.x != 0 || t.deltaPosition.y != 0)
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
        s.touches.push_back(t);
    }
    for (int b = 0; b < 3; ++b) {
        s.mouseDown[b] = mouseDown_[b];
        s.mouseUp[b] = mouseUp_[b];
        s.mouseHeld[b] = mouseHeld_[b];
    }
    s.mousePosition = mousePos_;
    s.escapeDown = escape_;
    s.scrollWheel = wheel_;

    // Prepare the next frame: finished fingers go, pending ends become ends.
    std::vector<int> keep;
    for (int id : order_) {
        Finger& f = fingers_[id];
        if (f.ended) {
            fingers_.erase(id);
            continue;
        }
        f.lastPos = f.pos;
        if (f.endPending) {
            f.endPending = false;
            f.ended = true;
            f.pos = f.endPos;
        }
        f.began = false;
        keep.push_back(id);
    }
    order_ = keep;
    // Flags are cleared before a pending release is applied, or its mouseUp would be lost. A click
    // within one frame thus reads down and held in this snapshot, then up and not held in the
    // next.
    for (int b = 0; b < 3; ++b) {
        mouseDown_[b] = false;
        mouseUp_[b] = false;
        mouseDownThisFrame_[b] = false;
        if (mouseUpPending_[b]) {
            mouseUpPending_[b] = false;
            mouseHeld_[b] = false;
            mouseUp_[b] = true;
        }
    }
    escape_ = false;
    wheel_ = 0;
    return s;
}

}  // namespace eng
