#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "line_layout.h"
#include "text_bitmap.h"

namespace kestro::demo {

// Forward view from the cab, drawn in software: a pinhole camera 2.6 m above the rails
// looking along the track, which climbs and falls with the gradients. Objects are drawn
// from the farthest to the nearest.
class ViewRenderer {
 public:
  ViewRenderer(const LineLayout& layout, int width, int height);

  // The view with the camera at s metres, as width * height * 3 bytes of RGB. frame
  // drives what blinks (crossing lamps), so equal arguments give equal pictures.
  const std::vector<std::uint8_t>& render(double s, int frame);
  // The front of a train on the other track, m, in place of the one the frame number
  // schedules; nothing for the schedule.
  void placeOncomingTrain(std::optional<double> front) { oncoming_ = front; }
  // A train standing on the camera's track with its rear at this distance, m; nothing
  // for none.
  void placePrecedingTrain(std::optional<double> rear) { preceding_ = rear; }
  // The signal standing at this distance, m, shows stop; every other one shows clear.
  void holdSignal(std::optional<double> at) { heldSignal_ = at; }

  // Screen row of the horizon on level track, and the focal length in pixels of the
  // picture handed out: where a point of the line lands (the tests use them to find the
  // stop board).
  int horizonRow() const { return horizon_ / kSupersample; }
  double focalLength() const { return focal_ / kSupersample; }

 private:
  // Every picture is drawn at this many times its size in both directions and averaged
  // down, which smooths the edges that the spans' own coverage leaves stepped (those
  // running across the rows). Pixel sizes below are of the large picture.
  static constexpr int kSupersample = 2;
  // Text set in the Japanese font, with its summed-area table for averaging the
  // coverage under each pixel of any size.
  struct Lettering {
    int width = 0;
    int height = 0;
    std::vector<double> sums;  // (width + 1) x (height + 1), coverage 0..1 per pixel
    bool empty() const { return width == 0; }
    double sumTo(double u, double v) const;
  };
  struct StationLettering {
    Lettering name;
    Lettering kana;
    Lettering roman;
  };
  static Lettering letteringOf(const TextBitmap& text);

  struct Point {
    double x;
    double y;
  };
  struct Camera {
    double s;
    double height;  // eye height above the start of the recording, m
    double slope;   // rise per metre at the camera
  };

  bool project(double x, double y, double s, Point& out) const;
  // Sideways offset of the track centre at s from the straight line through the start,
  // m, and its slope: the curves bend the line.
  double lateralAt(double s) const;
  double headingAt(double s) const;
  // A vertical face along the line at x, from s0 to s1 (platform edges, house sides).
  void side(double x, double s0, double s1, double y0, double y1, std::uint32_t colour);
  // A strip on the ground whose edges run from (xa0, xa1) at s0 to (xb0, xb1) at s1.
  void strip(double xa0, double xa1, double s0, double xb0, double xb1, double s1, double y,
             std::uint32_t colour);
  void drawHills();
  void drawGround(double from, double to);
  void drawOncomingTrain(double front);
  void drawPrecedingTrain(double rear);
  void drawBufferStop(double at);
  void quad(double x0, double x1, double s0, double s1, double y, std::uint32_t colour);
  void wall(double x0, double x1, double s, double y0, double y1, std::uint32_t colour);
  void board(double x0, double x1, double s, double y0, double y1, std::uint32_t colour);
  void fillPolygon(const Point* points, int count, std::uint32_t colour);
  void fillSpan(int y, double xa, double xb, std::uint32_t colour);
  void drawText(const char* text, double xCentre, double s, double yTop, double glyphMetres,
                std::uint32_t colour);
  // Lettering on a face across the line at s, centred on xCentre, its ink standing
  // `height` metres on yBottom, narrowed to maxWidth; false when there is none to draw.
  bool drawLettering(const Lettering& text, double xCentre, double s, double yBottom, double height,
                     double maxWidth, std::uint32_t colour);
  void drawNameBoard(std::size_t station, double xCentre, double s);
  double railY(double s) const;

  void drawSky(bool dark);
  void drawTrack(double from, double to, bool dark);
  void drawObjects(double from, double to, int frame);
  void drawTunnelMouth();

  const LineLayout& layout_;
  int outWidth_;
  int outHeight_;
  int width_;  // of the large picture
  int height_;
  double focal_;
  int horizon_;
  Camera camera_{};
  std::optional<double> oncoming_;
  std::optional<double> preceding_;
  std::optional<double> heldSignal_;
  double cameraLateral_ = 0;
  double cameraHeading_ = 0;
  std::vector<double> lateral_;  // per metre from kLateralOrigin
  std::vector<double> heading_;
  std::vector<StationLettering> lettering_;  // by station
  std::vector<std::uint32_t> pixels_;
  std::vector<std::uint8_t> rgb_;
};

// Height of the eye above the rails, m, and the farthest distance drawn, m.
constexpr double kEyeHeight = 2.6;
// The stop position board's plate: its lower edge above the rails, m, and its colour,
// which nothing else in the view has.
constexpr double kStopBoardBottom = 1.9;
constexpr std::uint32_t kStopBoardColour = 0xFF7F00;
constexpr double kViewRange = 420.0;
// Four cars of 20 m.
constexpr double kPrecedingTrainLength = 80.0;

}  // namespace kestro::demo
