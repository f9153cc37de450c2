#pragma once

#include <array>

namespace kestro {

// The image index of a signal stands for one picture of the main signal's
// "[SignalImageList]" strip (index 0 is the blank pattern) and, with it, for what the
// signal tells the train protection and the driver's call-out. A signal's type (0..9)
// and aspect (0 stop .. 5 clear) select its index.
inline constexpr int kSignalTypeCount = 10;
inline constexpr int kSignalAspectCount = 6;
inline constexpr int kSignalImageCount = 41;

struct SignalImageFacts {
  // Shows stop: ATS-S warns at the first beacon.
  bool stop = false;
  // The second beacon brakes ATS-S to 0 km/h.
  bool stopAtSecondBeacon = false;
  // Speed-checking ATS-S: the "[Speed_Signal]" entry the second beacon sets as target;
  // -1 none.
  int speedEntryAtSecondBeacon = -1;
  // Speed-checking ATS-S: the target is cleared at the first beacon, or at the second
  // (after the entry above).
  bool clearsAtFirstBeacon = false;
  bool clearsAtSecondBeacon = false;
  // The aspect call-out: voices 0 to 5 and the high-speed clear voice; -1 none.
  int calloutVoice = -1;
  // ATC: the "[Speed_Signal]" step this cab image stands for; -1 none. Step 0 (stop)
  // brakes in emergency when overrun, the others with the service brake.
  int atcStep = -1;
  // ATC: the pattern of the cab signal display; -1 the display is hidden.
  int cabSignalPattern = -1;
};

// Image index of a signal of each type showing each aspect. Types 7 and 8 show
// kHighSpeedClearImage instead at their clear aspect on a vehicle of kHighSpeedClear km/h
// or more.
inline constexpr std::array<std::array<int, kSignalAspectCount>, kSignalTypeCount>
    kSignalImageByTypeAndAspect{{
        {1, 2, 2, 2, 3, 3},
        {4, 4, 4, 5, 6, 6},
        {7, 7, 8, 8, 9, 9},
        {10, 10, 11, 11, 12, 12},
        {13, 13, 14, 15, 16, 16},
        {17, 18, 19, 19, 20, 20},
        {21, 22, 23, 24, 25, 25},
        {26, 26, 27, 27, 28, 28},
        {30, 30, 31, 32, 33, 33},
        {35, 36, 37, 38, 39, 40},
    }};
inline constexpr int kHighSpeedClear = 131;  // km/h, "[MaxSpeed]"
inline constexpr std::array<int, kSignalTypeCount> kHighSpeedClearImage{0, 0, 0,  0,  0,
                                                                        0, 0, 29, 34, 0};

// The facts of every image index, by index.
extern const std::array<SignalImageFacts, kSignalImageCount> kSignalImages;

// Image index of a signal of type 0..9 showing aspect 0 (stop) to 5 (clear), as the
// signal pictures and the ATS read it. A type or aspect outside the table (type -1
// repeating the next signal, a fixed aspect or a "[Speed_Signal]" list that does not fit)
// gives image 0, the blank one.
int signalImageIndex(int signalType, int aspect, int maxSpeed);

// The facts of an image index; an index outside the table (none, 999) stands for nothing.
const SignalImageFacts& signalImageFacts(int image);

}  // namespace kestro
