// random_seed.cpp: the seed of the random numbers from the command line or a script.
#include "random_seed.h"

#include <charconv>
#include <random>

namespace zolv::play {

// Reads or draws a 32-bit seed and restarts the session's random numbers from it. A bad word is
// refused before the generator is touched, so a mistyped command leaves the current sequence
// running.
std::optional<std::uint32_t> ParseSeed(std::string_view word)
{
    std::uint32_t seed = 0;
    const char* end = word.data() + word.size();
    const auto [last, error] = std::from_chars(word.data(), end, seed);
    // Parsing stops at the first character that is no digit, so "12a" fails the end test, while
    // 4294967296 fails with a range error.
    if (word.empty() || error != std::errc() || last != end)
        return std::nullopt;
    return seed;
}

std::uint32_t FreshSeed()
{
    std::random_device source;
    return static_cast<std::uint32_t>(source());
}

void SeedRandomNumbers(Session& session, std::uint32_t seed)
{
    session.Random().seed(static_cast<std::mt19937::result_type>(seed));
}

void SeedCommand(PlayContext& c, const std::string& args)
{
    const std::optional<std::uint32_t> seed = ParseSeed(args);
    if (!seed) {
        c.Explain("seed needs a whole number from 0 to 4294967295.");
        return;
    }
    SeedRandomNumbers(c.session, *seed);
    c.Explain("(The random numbers now follow seed " + std::to_string(*seed) + ".)");
}

} // namespace zolv::play
