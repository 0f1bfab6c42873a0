// tables_fuzz.cpp: damaged table files in PData: continued as a game by the player, read as zolv-pack reads them.
//
// The first input byte chooses the readers: 0 the player, 1 zolv-pack, 2 both (modulo 3). The rest is
// a list of damages to the small game's table files. Each starts with four bytes: the table (modulo
// 19), the kind of damage, and a 16-bit little-endian length n. Kind 0 replaces the file with the next
// n bytes; kind 1 writes the next n bytes over the file at the 16-bit offset that follows the length;
// kind 2 cuts the file to n bytes; kind 3 removes it.
#include "engine/app/engine_setup.h"
#include "engine/app/program_state.h"
#include "engine/app/welcome.h"
#include "engine/common/files.h"
#include "engine/source/source_checker.h"
#include "engine/source/source_reader.h"
#include "engine/source/source_writer.h"
#include "engine/source/table_files.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/small_game.h"
#include "tests/support/recording_ports.h"

#include <algorithm>
#include <map>

namespace {

namespace fs = std::filesystem;
using namespace zolv;

struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    bool More() const { return at < size; }
    std::uint8_t Byte() { return at < size ? data[at++] : 0; }
    std::size_t Word()
    {
        const std::size_t low = Byte();
        return low | (std::size_t{Byte()} << 8);
    }
    std::string Bytes(std::size_t n)
    {
        n = std::min(n, size - at);
        std::string out(reinterpret_cast<const char*>(data + at), n);
        at += n;
        return out;
    }
};

// The damaged files by name; a missing entry is a removed file.
std::map<std::string, std::string> Damage(const std::uint8_t* data, std::size_t size)
{
    const auto& clean = fuzz::SmallGameFiles();
    std::map<std::string, std::string> files(clean.begin(), clean.end());
    Reader in{data, size};
    while (in.More()) {
        const auto& name = clean[in.Byte() % clean.size()].first;
        const int kind = in.Byte() % 4;
        const std::size_t n = in.Word();
        auto file = files.find(name);
        switch (kind) {
        case 0:
            files[name] = in.Bytes(n);
            break;
        case 1: {
            const std::size_t offset = in.Word();
            const std::string bytes = in.Bytes(n);
            if (file == files.end())
                break;
            if (file->second.size() < offset + bytes.size())
                file->second.resize(offset + bytes.size());
            file->second.replace(offset, bytes.size(), bytes);
            break;
        }
        case 2:
            if (file != files.end() && file->second.size() > n)
                file->second.resize(n);
            break;
        default:
            if (file != files.end())
                files.erase(file);
            break;
        }
    }
    return files;
}

// Continue: PData as the last run left it, verified, initialised and started; then the close.
void ContinueInPlayer(const fs::path& program)
{
    test::RecordingPorts ports;
    Session session(program, ports.AsPorts());
    ConnectEngine(session);
    session.FinishPauseMs() = 0;
    session.UserSettings().Set(SettingPos::GettingStarted, 0);
    // Damaged procedure rows run too; a runaway one stops soon.
    session.Runner().stepLimit = fuzz::kFuzzStepLimit;
    WelcomeContinue(session);
    const CurrentGame& current = session.State().current;
    // Save writes to the current file: never anywhere the game's tables chose outside the program.
    fuzz::Expect(current.name == kUntitled || ResolvesInside(current.directory / current.name, program),
                 "the current file lies outside the program directory");
    session.CloseDatabase();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int readers = data[0] % 3;
    const fs::path& program = fuzz::ProgramDir();
    const fs::path pdata = program / "PData";
    const std::map<std::string, std::string> damaged = Damage(data + 1, size - 1);
    fuzz::SetFolder(pdata, {damaged.begin(), damaged.end()});

    if (readers != 1)
        ContinueInPlayer(program);

    // zolv-pack check and unpack of the same files.
    if (readers != 0) {
        const LoadedTables loaded = LoadTableFiles(pdata);
        if (loaded.ok) {
            CheckGame(loaded.tables);
            const SourceText text = WriteGameSource(loaded.tables, {.inlinePictures = true});
            ReadGameSource(text.yaml, fuzz::ScratchDir());
        }
    }
    return 0;
}
