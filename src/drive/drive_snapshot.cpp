/*
 * Copies a drive's state and view under its lock, then words the event texts afresh in the copy,
 * leaving the drive untouched.
 */
#include "drive/drive_snapshot.h"

#include "drive/drive_session.h"
#include "view/event_texts.h"

namespace kestro {

SceneSnapshot takeSnapshot(const DriveSession& session, const DriveLock& lock,
                           const SpriteLayer* sprites) {
  SceneSnapshot snapshot;
  // These are pointers, not copies, so the data must outlive the snapshot.
  const DriveData data = session.data(lock);
  snapshot.texts = data.texts;
  snapshot.vehicle = data.vehicle;
  snapshot.line = data.line;
  snapshot.sprites = sprites;
  snapshot.state = session.state(lock);
  snapshot.view = session.view(lock);
  // The handles may have moved since the tick worded them.
  composeEventTexts(snapshot.state, snapshot.view, data.texts, data.vehicle, data.line);
  return snapshot;
}

}  // namespace kestro
