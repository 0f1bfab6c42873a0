// arguments.cpp: reading zolv-play's options.
#include "arguments.h"

#include "random_seed.h"

namespace zolv::play {

// Reads the options in one pass, taking the word after an option as its value, and returns none at
// the first word that fits no option or at a seed that does not parse. Repeated --script options
// add up in their order, while for the other options with a value the last one given counts.
std::optional<Options> ParseArguments(int argc, char** argv)
{
    Options options;
    std::error_code ec;
    options.dir = std::filesystem::current_path(ec);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option whose value is missing matches no branch below and ends in the last else, like
        // an unknown word.
        const bool hasValue = i + 1 < argc;
        if (arg == "--dir" && hasValue) {
            options.dir = std::filesystem::absolute(argv[++i], ec);
            options.dirGiven = true;
        }
        else if (arg == "--script" && hasValue)
            options.scripts.emplace_back(argv[++i]);
        else if (arg == "--install" && hasValue)
            options.install = std::filesystem::absolute(argv[++i], ec);
        else if (arg == "--record" && hasValue && *argv[i + 1] != '\0')
            options.record = argv[++i];
        else if (arg == "--seed" && hasValue) {
            options.seed = ParseSeed(argv[++i]);
            if (!options.seed)
                return std::nullopt;
        } else if (arg == "--quiet")
            options.quiet = true;
        else
            return std::nullopt;
        if (ec)
            return std::nullopt;
    }
    return options;
}

} // namespace zolv::play
