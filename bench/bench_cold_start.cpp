// Starting the game as a player does: the time from launching the binary to its first frame of the
// game scene (headless, where the loading scene's seconds pass as fast as the CPU allows) and to
// the window's first frame (with a display, e.g. under xvfb-run), with the peak memory of each
// run. The game answers an inspection right after that frame; the clock stops when the answer
// arrives, so what the process does on its way out is not counted.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct StartRun {
    double secondsToAnswer = 0;
    double peakMegabytes = 0;
    std::string answer;  // the first line the game printed
    bool ok = false;
};

// Runs the game with `args` and a fresh data folder; the script's first output line ends the
// timed part.
StartRun RunGame(const std::vector<std::string>& args, const std::string& script) {
    StartRun run;
    std::string folder = (fs::temp_directory_path() / "quill-bench-XXXXXX").string();
    if (!mkdtemp(folder.data()))
        return run;
    const fs::path dir = folder;
    std::ofstream(dir / "start.txt") << script;

    std::vector<std::string> words{QUILL_GAME_BINARY, "--data-dir", (dir / "data").string(),
                                   "--script", (dir / "start.txt").string()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) {
        fs::remove_all(dir);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        fs::remove_all(dir);
        return run;
    }
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n')
        run.answer += c;
    run.secondsToAnswer =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    while (read(out[0], &c, 1) == 1) {
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    fs::remove_all(dir);
    return run;
}

void TimeStarts(benchmark::State& state, const std::vector<std::string>& args,
                const std::string& script, const std::string& expected) {
    double peak = 0;
    for (auto _ : state) {
        const StartRun run = RunGame(args, script);
        if (!run.ok || run.answer.find(expected) == std::string::npos) {
            state.SkipWithError(("the game did not answer as expected: " + run.answer).c_str());
            return;
        }
        state.SetIterationTime(run.secondsToAnswer);
        peak = std::max(peak, run.peakMegabytes);
    }
    state.counters["peak_rss_mb"] = peak;
}

void BM_ColdStartToGameScene(benchmark::State& state) {
    // The loading scene lasts three seconds of game time; the next frame is the game scene's.
    TimeStarts(state, {"--headless", "--seed", "1"}, "seconds 3\nframes 1\ninspect GameManager\n",
               "\"path\":\"GameManager\"");
}
BENCHMARK(BM_ColdStartToGameScene)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

void BM_WindowFirstFrame(benchmark::State& state) {
    TimeStarts(state, {}, "frames 1\ninspect LoadingPicture\nwindow close\n",
               "\"path\":\"LoadingPicture\"");
}

// Only where there is a display to open the window on.
const bool kWindowRegistered = [] {
    if (!std::getenv("DISPLAY"))
        return false;
    benchmark::RegisterBenchmark("BM_WindowFirstFrame", BM_WindowFirstFrame)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(15)
        ->ReportAggregatesOnly(true);
    return true;
}();

}  // namespace
