#include "drive/drive_snapshot.h"

#include "drive/drive_session.h"

namespace kestro {

SceneSnapshot takeSnapshot(const DriveSession& session, const DriveLock& lock,
                           const SpriteLayer* sprites) {
  SceneSnapshot snapshot;
  const DriveData data = session.data(lock);
  snapshot.texts = data.texts;
  snapshot.vehicle = data.vehicle;
  snapshot.line = data.line;
  snapshot.sprites = sprites;
  snapshot.state = session.state(lock);
  snapshot.view = session.view(lock);
  return snapshot;
}

}  // namespace kestro
