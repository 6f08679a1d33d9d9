#pragma once
// Resources the game loads by path: the materials of wires and drive indicators, and the
// hammer's sounds. Registered once at start-up, before any scene is built.
void registerGameResources();
