// source_fuzz.cpp: any text as a game source: read into tables, then checked as zolv-pack check would.
#include "engine/source/source_checker.h"
#include "engine/source/source_reader.h"
#include "tests/fuzz/fuzz_support.h"

#include <string>

namespace {

// The source's folder, holding the one picture file the seeds name.
const std::filesystem::path& SourceDir()
{
    static const std::filesystem::path dir = [] {
        const std::filesystem::path made = zolv::fuzz::ScratchDir() / "source";
        zolv::fuzz::EmptyFolder(made);
        static constexpr std::uint8_t kBitmap[] = {0x42, 0x4d, 0x1e, 0, 0, 0, 0, 0, 0, 0, 0x1a, 0, 0, 0, 0x0c,
                                                   0,    0,    0,    1, 0, 1, 0, 1, 0, 0x18, 0, 0, 0, 0xff, 0};
        zolv::fuzz::WriteFile(made / "splash.bmp", kBitmap, sizeof kBitmap);
        return made;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zolv;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SourceReadResult read = ReadGameSource(text, SourceDir());
    for (const Problem& problem : read.problems)
        fuzz::Expect(!problem.message.empty(), "a problem without a message");
    if (read.Ok())
        CheckGame(read.tables);
    return 0;
}
