#pragma once
// The input snapshot of one frame, and the collector that builds it from pointer events.
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 deltaPosition;  // change since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

struct InputState {
    std::vector<Touch> touches;
    bool mouseDown[3] = {};
    bool mouseUp[3] = {};
    bool mouseHeld[3] = {};
    Vector2 mousePosition;
    bool escapeDown = false;
    float scrollWheel = 0;
};

// What game code reads. With multi-touch off at most one touch is reported.
class Input {
public:
    int touchCount() const;
    Touch GetTouch(int index) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    bool GetMouseButton(int button) const;
    Vector2 mousePosition() const { return state_.mousePosition; }
    bool GetEscapeDown() const { return state_.escapeDown; }
    // The only axis is "Mouse ScrollWheel"; any other name logs once and reads 0.
    float GetAxis(std::string_view name) const;
    bool multiTouchEnabled = true;
    // True from the frame the primary press went down on a UI button that accepts presses to
    // the frame of its release: that press is the UI's, and game code does not cast it into
    // the scene.
    bool pressTakenByUI() const { return pressTakenByUI_; }

    void SetState(InputState state) { state_ = std::move(state); }
    void SetPressTakenByUI(bool taken) { pressTakenByUI_ = taken; }
    const InputState& state() const { return state_; }

private:
    InputState state_;
    bool pressTakenByUI_ = false;
};

// Turns raw pointer, key and wheel events into one InputState per frame. A mouse is finger -1;
// the first finger down also drives mouse button 0. A release that arrives in the frame of its
// press is kept for the next frame, so every press is seen for at least one frame.
class InputCollector {
public:
    void PointerDown(int finger, Vector2 pos, int button = 0);
    void PointerMove(int finger, Vector2 pos);
    void PointerUp(int finger, Vector2 pos, int button = 0);
    void EscapeDown() { escape_ = true; }
    void Wheel(float value) { wheel_ += value; }
    // A script's "the app goes to the background" and "the app is closed", for the backend
    // that takes them (TakeBackground, closeAsked).
    void Background() { background_ = true; }
    void Close() { close_ = true; }
    bool TakeBackground() { return std::exchange(background_, false); }
    [[nodiscard]] bool closeAsked() const { return close_; }
    // The snapshot of the frame that begins now.
    InputState TakeFrame();
    bool anyPointerHeld() const { return !fingers_.empty() || mouseHeld_[0]; }

private:
    struct Finger {
        Vector2 pos, lastPos;
        bool began = false, ended = false, endPending = false;
        Vector2 endPos;
    };
    std::map<int, Finger> fingers_;
    std::vector<int> order_;  // fingers in the order they went down
    int primaryFinger_ = -2;
    bool mouseHeld_[3] = {}, mouseDown_[3] = {}, mouseUp_[3] = {}, mouseUpPending_[3] = {};
    bool mouseDownThisFrame_[3] = {};
    Vector2 mousePos_;
    bool escape_ = false;
    float wheel_ = 0;
    bool background_ = false, close_ = false;
};

}  // namespace eng
