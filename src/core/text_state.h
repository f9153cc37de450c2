#pragma once

#include <string>

namespace kestro {

// The strings the tick prepares for the status labels and the texts over the video.
struct TextState {
  std::string reverserText;
  std::string powerText;
  std::string brakeText;
  std::string modeText;
  std::string speedText;
  std::string remainingText;
  std::string clockText;
  std::string stationText;
  std::string carsText;
  std::string doorText;
  std::string departedStationText;
  std::string nextStopText;
  std::string limitNoticeText;
  std::string nextLimitText;
  std::string trafficText1;
  std::string trafficText2;
  std::string infoText;
};

}  // namespace kestro
