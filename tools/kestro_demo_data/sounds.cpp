/*
 * Synthesises the demo's sound effects and writes each as a wave file. The helpers at the top
 * shape the generators of sound_synth into families: harmonic tones, gated square waves, hisses,
 * running noise and melodies. writeSounds then calls them with the pitch, length and level of each
 * sound, layering parts with mixInto. Some sounds are cut from others: the compressor's start and
 * end are ramped copies of its loop, and the engine's start and stop are made from its idle, so
 * those bases must be finished first.
 */
#include <cmath>
#include <string>
#include <vector>

#include "demo_data.h"
#include "sound_synth.h"
#include "wave_file.h"

namespace kestro::demo {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// A partial series for struck metal: bells, chimes and the ATS bell.
const std::vector<std::pair<double, double>> kBellPartials{
    {1.0, 0.6}, {2.76, 0.25}, {5.4, 0.12}, {8.9, 0.05}};
// Whole-number ratios blend into one clear pitch, unlike the uneven ratios of the bell above. The
// levels of either series add up to about 1, so the level given to bell is close to the highest
// peak possible.
const std::vector<std::pair<double, double>> kChimePartials{{1.0, 0.7}, {2.0, 0.2}, {3.0, 0.08}};

// Harmonic k gets level / k, so higher ones are weaker, but the sum can exceed level: three
// harmonics may reach 1 + 1/2 + 1/3 = 1.83 times it.
std::vector<double> harmonics(double hz, double seconds, double level, int count) {
  std::vector<double> out = silence(seconds);
  for (int k = 1; k <= count; ++k)
    mixInto(out, tone(hz * k, seconds, level / k), 0);
  return out;
}

// A square wave switched on and off: buzzers and warning tones.
std::vector<double> gatedSquare(double hz, double seconds, double level, double onSeconds,
                                double periodSeconds) {
  std::vector<double> out = silence(seconds);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The gate depends on time from the start of the sound, so it opens with the first sample. An
    // onSeconds equal to or above the period, or a sound no longer than onSeconds, gives a steady
    // tone.
    const bool on = std::fmod(t, periodSeconds) < onSeconds;
    out[i] = on ? (std::sin(kTwoPi * hz * t) >= 0 ? level : -level) : 0.0;
  }
  return out;
}

// The decay is a rate per second: 4 over 0.7 s leaves exp(-2.8), about 6 %. The fade comes after
// it to bring that remainder down to zero.
std::vector<double> hiss(std::uint32_t seed, double seconds, double level, double decay) {
  std::vector<double> out = filteredNoise(seed, seconds, 4000, level);
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] *= std::exp(-decay * static_cast<double>(i) / kSampleRate);
  fadeEnds(out, 0.01);
  return out;
}

// Wheel noise of one speed band: a rumble that brightens with speed, and the beat of
// the rail joints (25 m rails, two bogies) at the band's middle speed.
std::vector<double> runningNoise(int band) {
  const double seconds = 4.0;
  // Band 0 covers standing and creeping, so it gets a faint hum and no rail joints.
  if (band == 0) {
    std::vector<double> hum = filteredNoise(100, seconds, 150, 0.015);
    fadeEnds(hum, 0.02);
    return hum;
  }
  const double kmh = band * 10.0 + 5.0;
  std::vector<double> out = filteredNoise(100 + static_cast<std::uint32_t>(band), seconds,
                                          200.0 + 60.0 * band, 0.08 + 0.02 * band);
  // Seconds from one joint to the next: band 3 has a middle speed of 35 km/h or 9.72 m/s, which
  // gives 2.57 s. The second knock follows 2.5 m later, after 0.26 s.
  const double joint = 25.0 / (kmh / 3.6);
  const std::vector<double> knock = bell(90, 0.08, 0.25 + 0.02 * band, {{1.0, 1.0}, {2.3, 0.4}});
  for (double t = 0.05; t + 0.2 < seconds; t += joint) {
    mixInto(out, knock, t);
    mixInto(out, knock, t + 2.5 / (kmh / 3.6));
  }
  fadeEnds(out, 0.01);
  return out;
}

// A note of 0 is a rest that adds nothing but still takes its step. Each bell rings for 2.5 steps
// and so overlaps the notes after it. The result ends when the last sounding note does: {784,
// 1047, 0} with a step of 0.3 s lasts 0.3 + 0.75 = 1.05 s.
std::vector<double> melody(const std::vector<double>& notes, double step, double level) {
  std::vector<double> out;
  for (std::size_t k = 0; k < notes.size(); ++k)
    if (notes[k] > 0)
      mixInto(out, bell(notes[k], step * 2.5, level, kChimePartials),
              step * static_cast<double>(k));
  return out;
}

}  // namespace

void writeSounds(const OutputFolder& out) {
  auto put = [&](const std::string& name, std::vector<double> samples) {
    out.writeBytes("sound\\" + name + ".wav", encodeWave(samples));
  };
  for (int band = 0; band <= 12; ++band)
    out.writeBytes(files::runSound(band), encodeWave(runningNoise(band)));

  put("brake_apply", hiss(1, 0.7, 0.35, 4));
  put("brake_release", hiss(2, 1.2, 0.4, 3));
  put("emergency", hiss(3, 2.5, 0.7, 1));
  {
    std::vector<double> loop = filteredNoise(4, 2.0, 3500, 0.3);
    fadeEnds(loop, 0.01);
    put("air_exhaust", loop);
    std::vector<double> recharge = filteredNoise(5, 2.0, 1800, 0.15);
    fadeEnds(recharge, 0.01);
    put("air_recharge", recharge);
  }
  {
    std::vector<double> ring;
    for (int k = 0; k < 24; ++k)
      mixInto(ring, bell(1250, 0.12, 0.5, kBellPartials), k / 12.0);
    // The 24 strokes at 12 per second fill 2 s, but the last one rings slightly beyond. Cutting at
    // exactly 2 s keeps the beat even when the sound is repeated.
    ring.resize(2 * kSampleRate);
    put("ats_bell", ring);
  }
  put("ats_chime", melody({988, 784, 0, 0}, 0.5, 0.4));
  // The gate is open for the full 0.25 s of the sound, so this is one unbroken beep.
  put("ats_confirm", gatedSquare(1000, 0.25, 0.2, 0.25, 1.0));
  put("atc_ding", bell(1568, 0.6, 0.4, kChimePartials));
  {
    std::vector<double> horn = harmonics(370, 1.2, 0.25, 5);
    mixInto(horn, harmonics(440, 1.2, 0.2, 5), 0);
    fadeEnds(horn, 0.04);
    put("horn1", horn);
    std::vector<double> whistle = harmonics(880, 1.0, 0.3, 2);
    fadeEnds(whistle, 0.03);
    put("horn2", whistle);
    // The horn also comes as start, sustain and end. In 0.3 s the two pitches complete 111 and 132
    // cycles, in 0.5 s 185 and 220, so each piece begins and ends at the same phase and they join
    // without a step. A changed pitch or length must keep these products whole.
    std::vector<double> start = harmonics(370, 0.3, 0.25, 5);
    mixInto(start, harmonics(440, 0.3, 0.2, 5), 0);
    for (std::size_t i = 0; i < start.size(); ++i)
      start[i] *= std::min(1.0, static_cast<double>(i) / (0.05 * kSampleRate));
    put("horn_start", start);
    // No fade here: it would be heard as a dip on each repeat.
    std::vector<double> sustain = harmonics(370, 0.5, 0.25, 5);
    mixInto(sustain, harmonics(440, 0.5, 0.2, 5), 0);
    put("horn_sustain", sustain);
    std::vector<double> end = harmonics(370, 0.3, 0.25, 5);
    mixInto(end, harmonics(440, 0.3, 0.2, 5), 0);
    for (std::size_t i = 0; i < end.size(); ++i)
      end[i] *= 1.0 - static_cast<double>(i) / static_cast<double>(end.size());
    put("horn_end", end);
  }
  {
    std::vector<double> open = filteredNoise(6, 2.2, 600, 0.12);
    mixInto(open, hiss(7, 0.5, 0.3, 6), 0);
    // The thud starts at 1.9 s and lasts 0.3 s, so it finishes together with the 2.2 s of noise;
    // the closing door does the same with 1.8 + 0.4.
    mixInto(open, bell(70, 0.3, 0.5, {{1.0, 1.0}}), 1.9);
    put("door_open", open);
    std::vector<double> close = filteredNoise(8, 2.2, 600, 0.12);
    mixInto(close, bell(60, 0.4, 0.7, {{1.0, 1.0}, {1.7, 0.3}}), 1.8);
    put("door_close", close);
  }
  // Four beeps: on for 0.25 s in each half second of the 2 s.
  put("vigilance", gatedSquare(800, 2.0, 0.25, 0.25, 0.5));
  {
    std::vector<double> squeal = tone(2800, 1.5, 0.08);
    mixInto(squeal, tone(3130, 1.5, 0.05), 0);
    fadeEnds(squeal, 0.01);
    put("squeak", squeal);
  }
  {
    std::vector<double> chug;
    for (int k = 0; k < 8; ++k)
      mixInto(chug, bell(55, 0.12, 0.35, {{1.0, 1.0}, {3.0, 0.3}}), k * 0.125);
    // Eight strokes at 0.125 s end just short of one second; the resize pads the loop to a whole
    // second, so the beat carries over from the last stroke to the first.
    chug.resize(kSampleRate);
    // Copied after the resize, so that start, loop and end share the same beat. The start ramps
    // from silence to full level and the end ramps back down.
    std::vector<double> start = chug;
    for (std::size_t i = 0; i < start.size(); ++i)
      start[i] *= static_cast<double>(i) / static_cast<double>(start.size());
    std::vector<double> end = chug;
    for (std::size_t i = 0; i < end.size(); ++i)
      end[i] *= 1.0 - static_cast<double>(i) / static_cast<double>(end.size());
    // Added after the ramp so that the escaping air is not faded with the motor. It lasts from 0.1
    // to 0.9 s, inside the one second of the copy.
    mixInto(end, hiss(9, 0.8, 0.25, 3), 0.1);
    put("compressor_start", start);
    put("compressor_loop", chug);
    put("compressor_end", end);
  }
  put("stop_alarm", melody({1319, 1047, 0}, 0.4, 0.4));
  put("buzzer", gatedSquare(600, 0.8, 0.2, 0.8, 1.0));
  {
    std::vector<double> ring;
    for (int k = 0; k < 30; ++k)
      mixInto(ring, bell(1000, 0.1, 0.4, kBellPartials), k / 10.0);
    put("departure_sign", ring);
  }
  put("ats_warn", gatedSquare(1400, 1.0, 0.15, 0.2, 0.4));
  put("switch1", bell(80, 0.15, 0.5, {{1.0, 1.0}, {2.4, 0.5}}));
  {
    std::vector<double> two = bell(80, 0.15, 0.5, {{1.0, 1.0}, {2.4, 0.5}});
    // The second, slightly lower stroke comes 0.12 s later, while the first is still ringing out.
    mixInto(two, bell(75, 0.15, 0.5, {{1.0, 1.0}, {2.4, 0.5}}), 0.12);
    put("switch2", two);
  }
  put("notch", bell(1800, 0.05, 0.2, {{1.0, 1.0}, {2.7, 0.5}}));

  // Motors and the engine loop at a fixed pitch; the running sounds set the pitch.
  {
    // Two seconds hold 800 cycles of 400 Hz, and also a whole number for the other motor pitches
    // below, so the tones run on smoothly if repeated.
    std::vector<double> vvvf = harmonics(400, 2.0, 0.18, 4);
    mixInto(vvvf, filteredNoise(10, 2.0, 900, 0.04), 0);
    put("motor_vvvf", vvvf);
    // The notch train's resistor-controlled motors: a lower gear whine with a fifth above
    // it and more rumble than the newer train's.
    std::vector<double> resistor = harmonics(300, 2.0, 0.16, 3);
    mixInto(resistor, tone(450, 2.0, 0.05), 0);
    mixInto(resistor, filteredNoise(13, 2.0, 600, 0.06), 0);
    put("motor_resistor", resistor);
    std::vector<double> old = harmonics(120, 2.0, 0.2, 8);
    mixInto(old, filteredNoise(11, 2.0, 2500, 0.05), 0);
    put("motor_old", old);
    std::vector<double> engine;
    for (int k = 0; k < 60; ++k)
      mixInto(engine, bell(45, 0.06, 0.3, {{1.0, 1.0}, {2.0, 0.5}, {3.0, 0.3}}), k / 30.0);
    // Sixty strokes at 30 per second fill 2 s; the tail of the last one is cut so that the firing
    // rhythm stays regular across a repeat. The idle uses 12 slower, deeper strokes per second.
    engine.resize(2 * kSampleRate);
    put("engine_run", engine);
    std::vector<double> idle;
    for (int k = 0; k < 24; ++k)
      mixInto(idle, bell(35, 0.08, 0.2, {{1.0, 1.0}, {2.0, 0.5}}), k / 12.0);
    idle.resize(2 * kSampleRate);
    put("engine_idle", idle);
    std::vector<double> start = filteredNoise(12, 1.5, 400, 0.2);
    // The idle enters at 0.8 s under the 1.5 s of cranking noise and runs on alone, making 2.8 s
    // in total.
    mixInto(start, idle, 0.8);
    put("engine_start", start);
    std::vector<double> stop = idle;
    for (std::size_t i = 0; i < stop.size(); ++i)
      stop[i] *= 1.0 - static_cast<double>(i) / static_cast<double>(stop.size());
    put("engine_stop", stop);
    std::vector<double> gear = harmonics(700, 2.0, 0.08, 3);
    put("gear_whine", gear);
  }

  // The line's sounds.
  put("chime_arrive", melody({1047, 1319, 1568, 0, 0, 0}, 0.45, 0.35));
  put("melody_depart",
      melody({784, 880, 988, 1175, 988, 880, 784, 659, 784, 880, 784, 0, 0, 0, 0, 0}, 0.5, 0.3));
  {
    std::vector<double> air = filteredNoise(13, 4.0, 700, 0.05);
    fadeEnds(air, 0.02);
    put("station_air", air);
    std::vector<double> crossing;
    for (int k = 0; k < 4; ++k)
      mixInto(crossing, bell(720, 0.3, 0.4, kBellPartials), k * 0.3);
    // Four strokes 0.3 s apart take exactly 1.2 s, so a repeat continues the same rhythm.
    crossing.resize(static_cast<std::size_t>(1.2 * kSampleRate));
    put("crossing_bell", crossing);
    std::vector<double> tunnel = filteredNoise(14, 3.0, 120, 0.3);
    fadeEnds(tunnel, 0.02);
    put("tunnel", tunnel);
  }
  // The title screen.
  put("28803", melody({523, 659, 784, 1047, 784, 1047, 0, 0}, 0.35, 0.35));
  put("start", melody({784, 1047, 0}, 0.3, 0.35));
}

}  // namespace kestro::demo
