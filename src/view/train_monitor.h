#pragma once

#include <string_view>

#include "view/scene.h"
#include "view/view_state.h"

namespace kestro {

struct SceneSnapshot;

// Which train-monitor layout a vehicle file has: the two vehicles whose panel draws the
// monitor's texts (the distance run, the date and the time) on its screen.
TrainMonitorLayout trainMonitorLayout(std::string_view vehicleFileName);

// A line whose distances the monitor counts on from the end of the outward run (its file
// name reads "up_r" from the sixth character).
bool countsFromOutwardEnd(std::string_view lineFileName);

// The monitor's texts over the panel, on the drawing area standing top pixels down:
// the distance in km with one decimal, the date when the window has set it, and the
// clock text. Nothing for a vehicle without a monitor layout.
void addTrainMonitorTexts(const SceneSnapshot& snapshot, double top, Scene& scene);

}  // namespace kestro
