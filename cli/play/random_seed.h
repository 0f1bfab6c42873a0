// random_seed.h: fixing the random numbers, so a script meets the same random choices each time.
#pragma once

#include "play_context.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zolv::play {

// A seed: a whole decimal number from 0 to 4294967295 and nothing else.
std::optional<std::uint32_t> ParseSeed(std::string_view word);

// A seed from the system's source of randomness, for a recording made without one.
std::uint32_t FreshSeed();

// Starts the session's random numbers again from seed; the game's rules draw from them as before.
void SeedRandomNumbers(Session& session, std::uint32_t seed);

// seed N: the random numbers from here on follow seed N.
void SeedCommand(PlayContext& c, const std::string& args);

} // namespace zolv::play
