/*
 * Raises real signals in the test process to check that QuitOnSignals turns them into a quit
 * request and restores default handling when destroyed.
 */
#include "engine/platform/quit_on_signals.h"

#include <gtest/gtest.h>

#include <csignal>

#include "engine/platform/application.h"

namespace gw {
namespace {

void (*currentHandler(int signal))(int) {
  // A null new action makes sigaction report the current handler without changing it.
  struct sigaction action {};
  ::sigaction(signal, nullptr, &action);
  return action.sa_handler;
}

TEST(QuitOnSignalsTest, EachSignalAsksToQuitWhileItLivesAndKillsAgainAfterwards) {
  for (int signal : {SIGINT, SIGTERM}) {
    Application::resetQuit();
    {
      QuitOnSignals quitOnSignals;
      std::raise(signal);  // handled before raise returns
      EXPECT_TRUE(Application::quitRequested()) << signal;
      EXPECT_STREQ(QuitOnSignals::received(), signal == SIGINT ? "SIGINT" : "SIGTERM");
    }
    EXPECT_EQ(currentHandler(signal), SIG_DFL) << signal;
  }
  Application::resetQuit();
}

}  // namespace
}  // namespace gw
