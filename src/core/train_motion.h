#pragma once

#include "core/drive_context.h"

namespace kestro {

// Train motion.

// Tick: adhesion, gradient and tunnel force, slip and skid, running and starting
// resistance, standstill handling and the speed integration.
void integrateSpeed(DriveContext& context);

// Tick: gradient sampling and gradient sections.
void sampleGradient(DriveContext& context);

// Tick: entering and leaving tunnel sections.
void updateTunnelSections(DriveContext& context);

}  // namespace kestro
