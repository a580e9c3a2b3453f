// The default system beep, counted so that a test can tell a rejected key
// from an accepted one without listening to the speaker.
#pragma once

namespace ui {

void beep();
// Beeps sounded since the process started.
int beepCount();

}  // namespace ui
