// arguments.cpp: reading zolv-play's options.
#include "arguments.h"

namespace zolv::play {

std::optional<Options> ParseArguments(int argc, char** argv)
{
    Options options;
    std::error_code ec;
    options.dir = std::filesystem::current_path(ec);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--dir" && hasValue)
            options.dir = std::filesystem::absolute(argv[++i], ec);
        else if (arg == "--script" && hasValue)
            options.script = argv[++i];
        else if (arg == "--install" && hasValue)
            options.install = std::filesystem::absolute(argv[++i], ec);
        else if (arg == "--quiet")
            options.quiet = true;
        else
            return std::nullopt;
        if (ec)
            return std::nullopt;
    }
    return options;
}

} // namespace zolv::play
