// dragrace: the game, its headless runner and its save and parameter tools.
#include "engine/app/game_runner.h"
#include "game/drag_race_game.h"

int main(int argc, char** argv) {
  game::DragRaceGame dragRace;
  return engine::RunProgram(argc, argv, dragRace);
}
