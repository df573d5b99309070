/*
 * Boots a game through PrepareEngine on a headless backend and collects the automation's output in
 * a string, turning start-up failures into exceptions.
 */
#include "engine/app/Harness.h"

#include <stdexcept>

#include "engine/scene/Scene.h"

namespace eng {

Harness::Harness(const GameDefinition& game, Options options, int firstScene)
    : engine_(MakeBackend(true)) {
    // Overrides the caller's choice, because the engine already holds a headless backend.
    options.headless = true;
    std::ostringstream err;
    if (PrepareEngine(engine_, options, game, err) != 0)
        throw std::runtime_error(err.str());
    engine_.Start(firstScene);
    automation_ = std::make_unique<Automation>(engine_, out_);
    if (game.addCommands)
        game.addCommands(*automation_);
}

Scene& Harness::scene() {
    Scene* s = engine_.scene();
    if (!s)
        throw std::runtime_error("no scene is loaded");
    return *s;
}

std::string Harness::TakeOutput() {
    std::string s = out_.str();
    out_.str({});
    return s;
}

}  // namespace eng
