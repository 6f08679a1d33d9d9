// SIGINT (Ctrl+C) and SIGTERM as quit requests: while a QuitOnSignals lives, either signal calls
// Application::quit(), so the main loop ends after its frame and shuts down as it does when the
// window is closed, in every mode. Make it after the window: SDL then keeps its own handlers off.
#pragma once

namespace gw {

class QuitOnSignals {
 public:
  QuitOnSignals();
  // Puts the default actions back, so a signal during shut-down ends the process at once.
  ~QuitOnSignals();
  QuitOnSignals(const QuitOnSignals&) = delete;
  QuitOnSignals& operator=(const QuitOnSignals&) = delete;

  // "SIGINT" or "SIGTERM" once one has asked to quit; empty before.
  static const char* received();
};

}  // namespace gw
