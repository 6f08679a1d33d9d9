/*
 * Points SIGINT and SIGTERM at one handler that notes the signal number and asks the application
 * to quit. The number outlives the object, so received() still answers after the default actions
 * are back.
 */
#include "engine/platform/quit_on_signals.h"

#include <csignal>

#include "engine/platform/application.h"

namespace gw {
namespace {

volatile std::sig_atomic_t receivedSignal = 0;

// Only async-signal-safe work: a flag and a lock-free atomic store.
void requestQuit(int signal) {
  receivedSignal = signal;
  Application::quit();
}

}  // namespace

QuitOnSignals::QuitOnSignals() {
  std::signal(SIGINT, requestQuit);
  std::signal(SIGTERM, requestQuit);
}

QuitOnSignals::~QuitOnSignals() {
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

const char* QuitOnSignals::received() {
  switch (receivedSignal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    default: return "";
  }
}

}  // namespace gw
