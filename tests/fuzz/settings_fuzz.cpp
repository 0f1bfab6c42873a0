// settings_fuzz.cpp: any bytes as the settings file: read, written back, read again.
#include "engine/app/settings_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zolv;
    const std::filesystem::path path = fuzz::ScratchDir() / "ZPPos.dat";
    fuzz::WriteFile(path, data, size);

    const Settings read = ReadSettingsFile(path);
    if (size < kSettingsCount * 4)
        fuzz::Expect(read.values == Settings::Defaults(), "a short settings file did not give the defaults");

    // What was read survives the close and the next start unchanged.
    fuzz::Expect(WriteSettingsFile(path, read), "the settings file could not be written back");
    fuzz::Expect(ReadSettingsFile(path).values == read.values, "the settings did not survive writing back");
    fuzz::Expect(std::filesystem::file_size(path) == kSettingsCount * 4, "the settings file written is not 144 bytes");
    return 0;
}
