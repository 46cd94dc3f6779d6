#pragma once

namespace konturin::app {

// Has screen readers meet every PaintBox through an interface that asks the box's Describe
// for its description when they read it, so that the words are told only when someone asks.
// Once is enough; later calls do nothing.
void InstallSurfaceAccessible();

}  // namespace konturin::app
