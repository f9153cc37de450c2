// kestro-demo-data OUT: writes the complete demo data folder into OUT.
#include <exception>
#include <filesystem>
#include <iostream>
#include <thread>
#include <vector>

#include "demo_data.h"

using namespace kestro::demo;

// Both recordings are finished before any thread starts, and from then on the threads share them
// read-only. The exit status is 2 for a wrong argument count and 1 for a caught exception. Texts
// that could not be spoken are only reported and still end in 0.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kestro-demo-data OUT\n";
    return 2;
  }
  try {
    const OutputFolder out(std::filesystem::absolute(argv[1]));
    std::filesystem::create_directories(out.root());
    const std::vector<RecordedLine> lines{recordLine(Direction::Down), recordLine(Direction::Up)};

    // The two videos take most of the time: one thread each, the rest meanwhile here.
    std::vector<std::exception_ptr> faults(lines.size());
    std::vector<std::thread> encoders;
    for (std::size_t k = 0; k < lines.size(); ++k)
      encoders.emplace_back([&, k] {
        // An exception leaving a thread's function would end the program, so it is parked in the
        // slot for this k. Each thread writes just its own slot, which needs no lock.
        try {
          writeLineVideo(out, lines[k]);
          writePrecedingMovie(out, lines[k]);
          if (lines[k].layout.direction == Direction::Down)
            writePassingMovie(out, lines[k]);
        } catch (...) {
          faults[k] = std::current_exception();
        }
      });
    std::exception_ptr fault;
    std::vector<std::string> unspoken;
    // Errors are held back here because unwinding past threads that are still joinable would call
    // std::terminate.
    try {
      writeSettingsFiles(out, lines);
      writeVehicles(out);
      writeLinePictures(out);
      for (const RecordedLine& line : lines)
        writeLineFiles(out, line);
      writeSounds(out);
      unspoken = writeVoices(out, lines);
      writeOpeningMovie(out, lines.front());
    } catch (...) {
      fault = std::current_exception();
    }
    // The threads use out, lines and faults by reference, so they must end before faults is read
    // or the scope is left.
    for (std::thread& encoder : encoders)
      encoder.join();
    if (fault)
      std::rethrow_exception(fault);
    for (const std::exception_ptr& f : faults)
      if (f)
        std::rethrow_exception(f);
    for (const std::string& text : unspoken)
      std::cerr << "kestro-demo-data: espeak-ng could not speak \"" << text
                << "\"; a tone stands in for it\n";
    std::cout << "demo data written to " << out.root().string() << "\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "kestro-demo-data: " << e.what() << "\n";
    return 1;
  }
}
