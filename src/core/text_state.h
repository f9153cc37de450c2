#pragma once

#include <string>

namespace kestro {

// The texts the simulation composes at its events, which the status labels and the texts
// over the video show: the handle texts (the handle model, on every handle change; each
// may keep its previous text), the station texts (the station logic, on arrival and
// departure) and the car count and door side. They record what happened and are read
// back by their own rules, so they stay in the state; the texts that are formatted from
// the state alone (speed, distance, clock, notices, advice) live in the view record.
struct TextState {
  std::string reverserText;
  std::string powerText;
  std::string brakeText;
  std::string modeText;
  std::string stationText;
  std::string carsText;
  std::string doorText;
  std::string departedStationText;
  std::string nextStopText;
};

}  // namespace kestro
