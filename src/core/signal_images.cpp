/*
 * Turns a signal's type and aspect into an image index, and an image index into the facts that the
 * train protection and the call-outs act on. signalImageIndex reads the type and aspect table of
 * the header, and its result is the position signalImageFacts looks up in kSignalImages, so the
 * numbering of the two tables must agree. Both functions answer input outside their table with a
 * neutral result, image 0 or the default facts, so callers need no range check of their own.
 */
#include "core/signal_images.h"

#include <cstddef>

#include "core/callouts.h"

namespace kestro {

// An entry's place in the list is its image index, so inserting or dropping one shifts the meaning
// of those after it. Fields left out keep the defaults of SignalImageFacts, and those given must
// follow its declaration order. For example, type 5 at aspect 1 gives image 18: no stop, speed
// entry 1 at the second beacon, voice 1.
const std::array<SignalImageFacts, kSignalImageCount> kSignalImages{{
    /*  0 */ {},
    /*  1 */ {.stop = true, .calloutVoice = 0},
    /*  2 */ {.calloutVoice = 5},
    /*  3 */ {.calloutVoice = 4},
    /*  4 */ {.stop = true, .calloutVoice = 2},
    /*  5 */ {.calloutVoice = 3},
    /*  6 */ {.calloutVoice = 4},
    /*  7 */ {.stop = true, .stopAtSecondBeacon = true, .calloutVoice = 0},
    /*  8 */ {.speedEntryAtSecondBeacon = 2, .calloutVoice = 2},
    /*  9 */ {.speedEntryAtSecondBeacon = 4, .clearsAtFirstBeacon = true, .calloutVoice = 4},
    /* 10 */ {.stop = true, .stopAtSecondBeacon = true, .calloutVoice = 0},
    /* 11 */ {.speedEntryAtSecondBeacon = 2, .calloutVoice = 2},
    /* 12 */ {.speedEntryAtSecondBeacon = 4, .clearsAtFirstBeacon = true, .calloutVoice = 4},
    /* 13 */ {.stop = true, .stopAtSecondBeacon = true, .calloutVoice = 0},
    /* 14 */ {.speedEntryAtSecondBeacon = 2, .calloutVoice = 2},
    /* 15 */ {.speedEntryAtSecondBeacon = 3, .calloutVoice = 3},
    /* 16 */ {.speedEntryAtSecondBeacon = 4, .clearsAtFirstBeacon = true, .calloutVoice = 4},
    /* 17 */ {.stop = true, .stopAtSecondBeacon = true, .calloutVoice = 0},
    /* 18 */ {.speedEntryAtSecondBeacon = 1, .calloutVoice = 1},
    /* 19 */ {.speedEntryAtSecondBeacon = 2, .calloutVoice = 2},
    /* 20 */ {.speedEntryAtSecondBeacon = 4, .clearsAtFirstBeacon = true, .calloutVoice = 4},
    /* 21 */ {.stop = true, .stopAtSecondBeacon = true, .calloutVoice = 0},
    /* 22 */ {.speedEntryAtSecondBeacon = 1, .calloutVoice = 1, .atcStep = 0},
    /* 23 */ {.speedEntryAtSecondBeacon = 2, .calloutVoice = 2, .atcStep = 1},
    /* 24 */ {.speedEntryAtSecondBeacon = 3, .calloutVoice = 3, .atcStep = 2},
    /* 25 */
    {.speedEntryAtSecondBeacon = 4, .clearsAtFirstBeacon = true, .calloutVoice = 4, .atcStep = 3},
    /* 26 */
    {.stop = true,
     .stopAtSecondBeacon = true,
     .clearsAtSecondBeacon = true,
     .calloutVoice = 0,
     .atcStep = 4},
    /* 27 */ {.speedEntryAtSecondBeacon = 2, .calloutVoice = 2, .atcStep = 5},
    /* 28 */
    {.speedEntryAtSecondBeacon = 4, .clearsAtFirstBeacon = true, .calloutVoice = 4, .atcStep = 6},
    /* 29 */
    {.speedEntryAtSecondBeacon = 4,
     .clearsAtFirstBeacon = true,
     .calloutVoice = callout_voice::kSignal29And34,
     .atcStep = 7},
    /* 30 */ {.stop = true, .stopAtSecondBeacon = true, .calloutVoice = 0},
    /* 31 */ {.speedEntryAtSecondBeacon = 2, .calloutVoice = 2},
    /* 32 */ {.speedEntryAtSecondBeacon = 3, .clearsAtSecondBeacon = true},
    /* 33 */ {.speedEntryAtSecondBeacon = 4, .clearsAtFirstBeacon = true, .calloutVoice = 4},
    /* 34 */
    {.speedEntryAtSecondBeacon = 4,
     .clearsAtFirstBeacon = true,
     .calloutVoice = callout_voice::kSignal29And34},
    /* 35 */ {.stop = true, .stopAtSecondBeacon = true, .cabSignalPattern = 0},
    /* 36 */ {.cabSignalPattern = 1},
    /* 37 */ {.cabSignalPattern = 2},
    /* 38 */ {.cabSignalPattern = 3},
    /* 39 */ {.cabSignalPattern = 4},
    /* 40 */ {.clearsAtFirstBeacon = true, .cabSignalPattern = 5},
}};

int signalImageIndex(int signalType, int aspect, int maxSpeed) {
  // Tested before the casts, which would turn a type of -1 into a huge index.
  if (signalType < 0 || signalType >= kSignalTypeCount || aspect < 0 ||
      aspect >= kSignalAspectCount)
    return 0;
  const auto type = static_cast<std::size_t>(signalType);
  // Only aspect 5 can be replaced, and a 0 in kHighSpeedClearImage means the type has no
  // replacement: at 131 km/h type 7 gives 29 instead of 28, while type 6 stays at 25.
  if (aspect == kSignalAspectCount - 1 && maxSpeed >= kHighSpeedClear &&
      kHighSpeedClearImage[type] != 0)
    return kHighSpeedClearImage[type];
  return kSignalImageByTypeAndAspect[type][static_cast<std::size_t>(aspect)];
}

const SignalImageFacts& signalImageFacts(int image) {
  // Static, so that the returned reference stays valid after the call.
  static constexpr SignalImageFacts kNothing{};
  if (image < 0 || image >= kSignalImageCount)
    return kNothing;
  return kSignalImages[static_cast<std::size_t>(image)];
}

}  // namespace kestro
