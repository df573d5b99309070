// quillmoor: the game, its headless automation, the save-file tool and the icon writer.
#include <iostream>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "game/core/IconTool.h"
#include "game/core/SaveTool.h"
#include "game/scenes/Scenes.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "save")
        return game::RunSaveTool({args.begin() + 1, args.end()}, std::cin, std::cout, std::cerr);
    if (!args.empty() && args[0] == "icon")
        return game::RunIconTool({args.begin() + 1, args.end()}, std::cout, std::cerr);
    return eng::AppMain(args, game::Definition());
}
