#pragma once

namespace kestro {

// State of the running sounds: smoothed volume and pitch per running-sound entry, the
// already-played flags of trackside sounds, switch points and announcements, and the
// horn and buzzer keys. Its fields come with the running sounds.
struct RunningSoundState {};

}  // namespace kestro
