#pragma once

#include "controls/key.h"
#include "core/drive_context.h"

namespace kestro {

// The driving window's key and wheel handlers. The value display, help and easy cab
// windows forward their keys here, so every key works whichever has the focus. The
// caller holds the drive's lock.

// A typed character: handles, horns, doors, announcements and the ATS buttons. Every
// character, also one that changes nothing, acknowledges the vigilance device. Characters
// the wheel and the easy cab buttons post take this path too.
void AsciiDown(DriveContext& context, char key);
// What a character does once Scroll Lock's exchange of '2' and '8' is applied: the whole
// of AsciiDown after it. The easy cab's buttons call it with their own character, so that
// "減速" brakes and "加速" powers whatever Scroll Lock says.
void characterAction(DriveContext& context, char key);

// A key pressed, by name: the call-out key, the video and clock functions, F2 for the
// diesel engine and the door side. The keys that move the drawing area and show the value
// display change only the view record; the session hands them to the view.
void keydowns(DriveContext& context, const Key& key);

// A key released: releasing F2 ends its hold.
void keyups(DriveContext& context, const Key& key);

// The character a wheel step posts to the driving window: toward the driver ('8', power)
// and away from the driver (the brake: '2', or '0' from the last service position, from
// which only the emergency key goes on).
char WheelD(const DriveContext& context);
char WheelU(const DriveContext& context);

}  // namespace kestro
