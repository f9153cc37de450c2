#pragma once

// The fault of a data file's format lives with the platform's decoders, which raise it too.
#include "platform/format_fault.h"
