// What the program built on the framework supplies: the game's start-up and
// its frame, called by WinMain and by the main loop for scene 1.
#pragma once

void GameInit();
void GameFrame();
