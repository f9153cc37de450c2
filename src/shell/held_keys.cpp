/*
 * Records, per window, which drive key each held Qt key code went down as, so the release sends
 * the same key. The forwarding functions update that record first and enter the drive through the
 * link second, so the record stays right even when no drive takes the key.
 */
#include "shell/held_keys.h"

#include <QKeyEvent>
#include <algorithm>

#include "shell/drive_link.h"
#include "shell/key_translation.h"

namespace kestro {

std::optional<Key> HeldKeys::press(const QKeyEvent& event) {
  const std::optional<Key> key = toDriveKey(event);
  if (!key)
    return std::nullopt;
  const int code = event.key();
  const auto held = std::ranges::find(held_, code, &std::pair<int, Key>::first);
  // A repeat keeps the first entry: "a" held while Shift goes down repeats as "A" but is released
  // as "a".
  if (held == held_.end())
    held_.emplace_back(code, *key);
  return key;
}

std::optional<Key> HeldKeys::release(const QKeyEvent& event) {
  if (event.isAutoRepeat())
    return std::nullopt;
  const auto held = std::ranges::find(held_, event.key(), &std::pair<int, Key>::first);
  if (held == held_.end())
    return std::nullopt;
  // Copied first, because the erase invalidates the iterator.
  const Key key = held->second;
  held_.erase(held);
  return key;
}

std::vector<Key> HeldKeys::releaseAll() {
  std::vector<Key> keys;
  keys.reserve(held_.size());
  for (const auto& [code, key] : held_)
    keys.push_back(key);
  held_.clear();
  return keys;
}

bool forwardKeyPress(const DriveLink& link, HeldKeys& held, const QKeyEvent& event) {
  const std::optional<Key> key = held.press(event);
  return key && link.withDrive([&](DriveSession& session, const DriveLock& lock) {
    session.keyDown(lock, *key);
  });
}

bool forwardKeyRelease(const DriveLink& link, HeldKeys& held, const QKeyEvent& event) {
  const std::optional<Key> key = held.release(event);
  return key && link.withDrive([&](DriveSession& session, const DriveLock& lock) {
    session.keyUp(lock, *key);
  });
}

void releaseHeldKeys(const DriveLink& link, HeldKeys& held) {
  const std::vector<Key> keys = held.releaseAll();
  if (keys.empty())
    return;
  // One call for the whole list, so the keys go up under a single lock.
  link.withDrive([&](DriveSession& session, const DriveLock& lock) {
    for (const Key& key : keys)
      session.keyUp(lock, key);
  });
}

}  // namespace kestro
