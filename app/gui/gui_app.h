#pragma once
// Starts the window program: creates the windows and runs the event loop.
namespace cs::gui {
int RunGui(int argc, char** argv);
}
