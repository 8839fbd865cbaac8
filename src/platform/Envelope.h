// The loudness shape of one note: a rise, a fall to the sustain level while the note is held,
// and a release to silence once it is let go. It reaches exactly zero at the end of the
// release, so a sound never stops with a click.
#pragma once

namespace platform {

class Envelope {
  public:
    float attack = 0.005f;  // seconds from silence to full level
    float decay = 0.1f;     // seconds from full level down to the sustain level
    float sustain = 0.0f;   // level while held, 0 to 1
    float release = 0.05f;  // seconds from the level at let-go to silence

    // The level at `t` seconds into a note held for `held` seconds.
    float At(float t, float held) const;
    // Seconds until the note is silent.
    float Length(float held) const { return held + release; }

  private:
    float HeldLevel(float t) const;
};

}  // namespace platform
