#include "game/persistence/SaveCommand.h"

#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "game/persistence/RecordJson.h"

namespace game {

namespace {

constexpr const char* kUsage =
    "usage: quillmoor save show|write [--store internal|external] [--data-dir D] [FILE]";

struct Options {
    std::string verb;
    bool external = false;
    std::filesystem::path dataDir;
    std::optional<std::filesystem::path> file;
};

// Fills `opts` or returns the reason the arguments make no sense.
std::optional<std::string> Parse(const std::vector<std::string>& args, Options& opts) {
    if (args.empty())
        return "missing show or write";
    opts.verb = args[0];
    if (opts.verb != "show" && opts.verb != "write")
        return "unknown save command \"" + opts.verb + "\"";
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const std::string& name) -> std::optional<std::string> {
            if (a.rfind(name + "=", 0) == 0)
                return a.substr(name.size() + 1);
            if (a == name && i + 1 < args.size())
                return args[++i];
            return std::nullopt;
        };
        if (a == "--store" || a.rfind("--store=", 0) == 0) {
            auto v = value("--store");
            if (!v)
                return "--store needs internal or external";
            if (*v != "internal" && *v != "external")
                return "unknown store \"" + *v + "\" (internal or external)";
            opts.external = *v == "external";
        } else if (a == "--data-dir" || a.rfind("--data-dir=", 0) == 0) {
            auto v = value("--data-dir");
            if (!v || v->empty())
                return "--data-dir needs a folder";
            opts.dataDir = *v;
        } else if (a.size() > 1 && a[0] == '-') {
            return "unknown option \"" + a + "\"";
        } else if (opts.file) {
            return "more than one FILE";
        } else {
            opts.file = a;
        }
    }
    return std::nullopt;
}

const char* StoreName(const Options& opts) {
    return opts.external ? "external" : "internal";
}

}  // namespace

int RunSaveCommand(const std::vector<std::string>& args, const SaveCommandConfig& config,
                   std::istream& in, std::ostream& out, std::ostream& err) {
    Options opts;
    opts.dataDir = config.defaultDataDir;
    if (auto problem = Parse(args, opts)) {
        err << "quillmoor save: " << *problem << " (" << kUsage << ")\n";
        return 2;
    }

    const std::string& passPhrase =
        opts.external ? config.externalPassPhrase : config.internalPassPhrase;
    std::filesystem::path path = opts.file       ? *opts.file
                                 : opts.external ? SaveLoadExternal::FilePath(opts.dataDir)
                                                 : SaveLoadInternal::FilePath(opts.dataDir);
    SaveFile file(path, passPhrase, config.libraryName);
    const std::string where = path.string();

    if (opts.verb == "show") {
        LoadResult result = file.LoadDetailed();
        switch (result.status) {
            case LoadResult::Status::Loaded:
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

    std::string input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(input);
    } catch (const nlohmann::json::exception& e) {
        err << "quillmoor save: the record on standard input is not JSON: " << e.what() << "\n";
        return 1;
    }
    std::string problem;
    std::optional<Data> data = RecordFromJson(json, problem);
    if (!data) {
        err << "quillmoor save: " << problem << "\n";
        return 1;
    }

    // Tell the user when the file being replaced is kept aside, as the save does it silently.
    LoadResult before = file.LoadDetailed();
    bool keepsCopy = before.status == LoadResult::Status::Undecodable ||
                     before.status == LoadResult::Status::Unreadable;
    try {
        if (opts.file)
            file.Save(*data);
        else if (opts.external)
            SaveLoadExternal({opts.dataDir, passPhrase, config.libraryName}).Save(*data);
        else
            SaveLoadInternal({opts.dataDir, passPhrase, config.libraryName}).Save(*data);
    } catch (const SaveError& e) {
        err << "quillmoor save: " << e.what() << "\n";
        return 1;
    }
    out << "quillmoor save: wrote " << where;
    if (keepsCopy)
        out << " (the previous file, which held no record, is kept as "
            << file.UnreadableCopyPath().string() << ")";
    out << "\n";
    return 0;
}

int RunSaveCommand(const std::vector<std::string>& args, const std::string& defaultDataDir,
                   std::istream& in, std::ostream& out, std::ostream& err) {
    SaveCommandConfig config;
    config.defaultDataDir = defaultDataDir;
    return RunSaveCommand(args, config, in, out, err);
}

}  // namespace game
