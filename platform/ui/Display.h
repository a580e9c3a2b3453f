// Whether windows can be shown to a person: a display server is named in
// the environment and Qt is not told to draw offscreen.  Asked before the
// application object exists, so a program can refuse a windowed task with
// a plain message instead of waiting forever on a window nobody sees.
#pragma once

namespace ui {

bool displayAvailable();

}  // namespace ui
