#pragma once

#include "tool_args.h"

namespace kestro::tool {

// Each command returns the process's exit code: 0 done, 1 a faulty data file or a failed
// run, 2 a wrong command line.
int checkCommand(const ToolArgs& args);
int driveCommand(const ToolArgs& args);
int framesCommand(const ToolArgs& args);
int linesCommand(const ToolArgs& args);
int loadCommand(const ToolArgs& args);
int plotCommand(const ToolArgs& args);

}  // namespace kestro::tool
