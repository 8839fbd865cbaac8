// The input of one frame: the primary pointer (canvas coordinates, reference size
// 1080 x 1920, origin top left) and the keyboard keys the game reads. Events are queued by the
// window or a script and take effect in the input step of the next frame.
#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace platform {

enum class Key { A, H, ESCAPE, F };

class Input {
  public:
    struct PointerEvent {
        bool down;
        glm::vec2 position;
    };

    void QueueKeyDown(Key key) { queuedKeys_.push_back(key); }
    void QueuePointerDown(glm::vec2 canvasPoint) { queuedPointer_.push_back({true, canvasPoint}); }
    void QueuePointerUp(glm::vec2 canvasPoint) { queuedPointer_.push_back({false, canvasPoint}); }
    void QueuePointerMove(glm::vec2 canvasPoint) { pointerPosition_ = canvasPoint; }
    // A turn of the mouse wheel, in canvas units down the page (negative: up).
    void QueueWheel(float canvasUnits) { queuedWheel_ += canvasUnits; }

    // Makes the queued events this frame's input.
    void BeginFrame() {
        keysDown_ = std::move(queuedKeys_);
        queuedKeys_.clear();
        pointerEvents_ = std::move(queuedPointer_);
        queuedPointer_.clear();
        wheel_ = queuedWheel_;
        queuedWheel_ = 0.0f;
        pointerDownThisFrame_ = pointerUpThisFrame_ = false;
        for (const auto& e : pointerEvents_) {
            pointerPosition_ = e.position;
            if (e.down) {
                pointerHeld_ = true;
                pointerDownThisFrame_ = true;
            } else {
                pointerHeld_ = false;
                pointerUpThisFrame_ = true;
            }
        }
    }

    bool GetKeyDown(Key key) const {
        for (Key k : keysDown_) {
            if (k == key) return true;
        }
        return false;
    }
    bool GetPointerDown() const { return pointerDownThisFrame_; }
    bool GetPointerUp() const { return pointerUpThisFrame_; }
    bool GetPointer() const { return pointerHeld_; }
    glm::vec2 pointerPosition() const { return pointerPosition_; }
    // This frame's wheel turns, in canvas units down the page.
    float wheel() const { return wheel_; }

    // What the next frame will take, for a recording of the input.
    const std::vector<Key>& queuedKeys() const { return queuedKeys_; }
    const std::vector<PointerEvent>& queuedPointerEvents() const { return queuedPointer_; }
    float queuedWheel() const { return queuedWheel_; }
    // This frame's presses and releases in order, for the UI's click dispatch.
    const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }

  private:
    std::vector<Key> queuedKeys_, keysDown_;
    std::vector<PointerEvent> queuedPointer_, pointerEvents_;
    glm::vec2 pointerPosition_{0.0f};
    float queuedWheel_ = 0.0f;
    float wheel_ = 0.0f;
    bool pointerHeld_ = false;
    bool pointerDownThisFrame_ = false;
    bool pointerUpThisFrame_ = false;
};

}  // namespace platform
