/*
 * Turns the save command's arguments into a request and carries it out, printing a record as JSON
 * or storing one read from JSON. ParseSaveCommand fills a SaveRequest through Parse. The
 * RunSaveCommand that takes raw arguments adds the default data folder and the paths, then hands
 * over to the other overload, which picks the file and pass phrase and works through SaveFile or a
 * store. Input is read and checked in full before the disk is written. Results go to out and
 * problems to err, and the return value is the status.
 */
#include "game/persistence/SaveCommand.h"

#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "engine/core/JsonText.h"
#include "game/persistence/RecordJson.h"

namespace game {

namespace {

constexpr const char* kUsage =
    "usage: quillmoor save show|write [--store internal|external] [--data-dir D] "
    "[--shared-dir R] [--settings F] [FILE]";

constexpr const char* kHelp =
    "\n"
    "  show                print the save as JSON\n"
    "  write               write a save from the JSON record on standard input\n"
    "  --store S           internal (the private data folder, default) or external (the shared\n"
    "                      storage folder)\n"
    "  --data-dir DIR      the game's data folder, as the game takes it\n"
    "  --shared-dir DIR    the shared-storage root (default: four folders above DIR)\n"
    "  --settings FILE     the settings file that holds the pass phrases\n"
    "  FILE                a save file elsewhere, instead of the store's own\n"
    "  --help              this text\n";

// Scans every argument, so help wins over a mistake elsewhere and even over an option's value:
// "show --data-dir -h" asks for help.
bool AsksForHelp(const std::vector<std::string>& args) {
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h")
            return true;
    return false;
}

// The reason the arguments make no sense, if they do not.
std::optional<std::string> Parse(const std::vector<std::string>& args, SaveRequest& request) {
    if (AsksForHelp(args)) {
        request.verb = "help";
        return std::nullopt;
    }
    if (args.empty())
        return "missing show or write";
    // The verb must come first: in "--store external show" the option is taken as the verb and
    // refused. The bare word help is refused too, since only the flags lead to that verb.
    request.verb = args[0];
    if (request.verb != "show" && request.verb != "write")
        return "unknown save command \"" + request.verb + "\"";
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string problem;
        // Storage options get the first look at each argument. The continue moves the loop on,
        // while the break for NotThis leaves only the switch and goes on to the checks below.
        switch (eng::ReadStorageOption(args, i, request.storage, problem)) {
            case eng::OptionRead::Taken:
                continue;
            case eng::OptionRead::Refused:
                return problem;
            case eng::OptionRead::NotThis:
                break;
        }
        const eng::OptionAt option = eng::SplitOption(args[i]);
        if (option.name == "--store") {
            auto v = eng::TakeOptionValue(args, i, option, problem);
            if (!v)
                return "--store needs internal or external";
            if (*v != "internal" && *v != "external")
                return "unknown store \"" + *v + "\" (internal or external)";
            // Assigned either way rather than only switched on, so the last of several --store
            // options wins.
            request.external = *v == "external";
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            // A lone "-" is too short to land here; it is taken as a FILE of that name, not as a
            // standard stream.
            return "unknown option \"" + args[i] + "\"";
        } else if (request.file) {
            return "more than one FILE";
        } else {
            request.file = args[i];
        }
    }
    return std::nullopt;
}

const char* StoreName(const SaveRequest& opts) {
    return opts.external ? "external" : "internal";
}

}  // namespace

std::optional<SaveRequest> ParseSaveCommand(const std::vector<std::string>& args,
                                            std::ostream& err) {
    SaveRequest request;
    // Parse fills the request as it goes, so after a problem the half-filled one is dropped here
    // and the caller gets nothing.
    if (auto problem = Parse(args, request)) {
        err << "quillmoor save: " << *problem << " (" << kUsage << ")\n";
        return std::nullopt;
    }
    return request;
}

int RunSaveCommand(const SaveRequest& opts, const SaveCommandConfig& config, std::istream& in,
                   std::ostream& out, std::ostream& err) {
    if (opts.verb == "help") {
        out << kUsage << "\n" << kHelp;
        return 0;
    }
    const std::filesystem::path dataDir = config.paths.DataDir();
    const std::filesystem::path sharedRoot = config.paths.SharedStorageRoot();

    // The store picks the pass phrase even when FILE overrides the path, so an external save
    // copied elsewhere still needs --store external to decode.
    const std::string& passPhrase =
        opts.external ? config.externalPassPhrase : config.internalPassPhrase;
    std::filesystem::path path = opts.file       ? *opts.file
                                 : opts.external ? SaveLoadExternal::FilePath(dataDir, sharedRoot)
                                                 : SaveLoadInternal::FilePath(dataDir);
    SaveFile file(path, passPhrase, config.libraryName);
    const std::string where = path.string();

    if (opts.verb == "show") {
        LoadResult result = file.LoadDetailed();
        switch (result.status) {
            case LoadResult::Status::Loaded:
                // The replace handler writes U+FFFD for invalid UTF-8, where the library's default
                // handler would throw out of the command.
                out << RecordToJson(*result.data)
                           .dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
                    << "\n";
                return 0;
            case LoadResult::Status::Missing:
                err << "quillmoor save: no save file at " << where << "\n";
                return 1;
            case LoadResult::Status::Empty:
                err << "quillmoor save: " << where << " is empty\n";
                return 1;
            case LoadResult::Status::Undecodable:
                err << "quillmoor save: " << where << " holds no record for the " << StoreName(opts)
                    << " store (written by the other store, damaged, or not a save file)\n";
                return 1;
            case LoadResult::Status::Unreadable:
                err << "quillmoor save: " << result.error << "\n";
                return 1;
        }
        return 1;
    }

    // Stream-buffer iterators take every byte, including the whitespace that formatted reading
    // would skip.
    std::string input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    nlohmann::json json;
    if (auto fault = eng::ParseJsonText(input, json)) {
        err << "quillmoor save: " << fault->Describe("standard input") << "\n";
        return 1;
    }
    std::string problem;
    // Parsing and conversion both finish before any save starts, so bad input leaves the existing
    // file as it was.
    std::optional<Data> data = RecordFromJson(json, problem);
    if (!data) {
        err << "quillmoor save: " << problem << "\n";
        return 1;
    }

    std::optional<std::filesystem::path> kept;
    try {
        // A FILE is saved directly, so its folder must already exist; the stores go through
        // SaveStore, which creates theirs first. Each store derives its path from the same folders
        // as above, so the path reported below is the one written.
        if (opts.file)
            kept = file.Save(*data);
        else if (opts.external)
            kept =
                SaveLoadExternal({dataDir, passPhrase, config.libraryName, sharedRoot}).Save(*data);
        else
            kept = SaveLoadInternal({dataDir, passPhrase, config.libraryName}).Save(*data);
    } catch (const SaveError& e) {
        err << "quillmoor save: " << e.what() << "\n";
        return 1;
    }
    out << "quillmoor save: wrote " << where;
    if (kept)
        out << " (the previous file, which held no record, is kept as " << kept->string() << ")";
    out << "\n";
    return 0;
}

int RunSaveCommand(const std::vector<std::string>& args, const std::string& defaultDataDir,
                   std::istream& in, std::ostream& out, std::ostream& err) {
    std::optional<SaveRequest> request = ParseSaveCommand(args, err);
    if (!request)
        return 2;
    // Filled in before PathsFor runs, because the paths are built from the request's storage
    // options.
    if (request->storage.dataDir.empty())
        request->storage.dataDir = defaultDataDir;
    SaveCommandConfig config;
    config.paths = eng::PathsFor(request->storage);
    return RunSaveCommand(*request, config, in, out, err);
}

}  // namespace game
