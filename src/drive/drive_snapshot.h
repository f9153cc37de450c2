#pragma once

#include "view/scene_builder.h"

namespace kestro {

class DriveLock;
class DriveSession;
class SpriteLayer;

// A copy of the drive's state and view record, with its read-only data, for building a
// scene. The caller holds the drive's lock only for the copy (the window thread takes it
// for this call alone) and builds and paints the scene without it. sprites: the drive's
// cab panel and overlay sprites, or null.
SceneSnapshot takeSnapshot(const DriveSession& session, const DriveLock& lock,
                           const SpriteLayer* sprites);

}  // namespace kestro
