// cartshelf64-window: the window program, started by the cartshelf64 command
// when it is given no verb.
#include "app/gui/gui_app.h"

int main(int argc, char** argv) { return cs::gui::RunGui(argc, argv); }
