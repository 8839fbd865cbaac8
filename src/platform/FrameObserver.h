// Something outside the game that watches the fixed frame go by without taking part in it: a
// recording of the input and of the state hash. It is told just before a frame takes its
// queued input and just after the frame has ended.
#pragma once

namespace platform {

class Scene;

class FrameObserver {
  public:
    virtual ~FrameObserver() = default;
    // The queued input is still queued; the frame counter still shows the previous frame.
    virtual void BeforeFrame(Scene& scene) {}
    // Everything of the frame has run, the counter included.
    virtual void AfterFrame(Scene& scene) {}
};

}  // namespace platform
