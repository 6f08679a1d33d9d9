#include <cstdio>

int main() {
  std::puts("Gridwright: engine smoke scene, headless (the game scene is not built yet).");
  return 0;
}
