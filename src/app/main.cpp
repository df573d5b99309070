// quillmoor: the game, its headless automation, and the save-file tool.
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "game/scenes/Scenes.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return eng::AppMain(args, game::Definition());
}
