// fuzz_support.h: what the fuzz targets share: one scratch folder per process, file helpers, findings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zolv::fuzz {

/** A fresh folder of this process, made on first use and removed when the process exits normally. */
const std::filesystem::path& ScratchDir();

/** A program directory inside the scratch folder, with its PData, Saved Games and Master Files folders. */
const std::filesystem::path& ProgramDir();

/** Writes the bytes to path, replacing the file. */
void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);

/** Makes dir hold exactly these files (name, bytes). */
void SetFolder(const std::filesystem::path& dir, const std::vector<std::pair<std::string, std::string>>& files);

/** Removes everything inside dir (made when missing), so the next input finds it empty. */
void EmptyFolder(const std::filesystem::path& dir);

/** Names of the entries directly in dir, sorted. */
std::vector<std::string> FolderNames(const std::filesystem::path& dir);

/** A broken promise of the code under test: reported and aborted, so the fuzzer keeps the input. */
[[noreturn]] void Finding(std::string_view what);

/** Checks a promise; see Finding. */
inline void Expect(bool holds, std::string_view what)
{
    if (!holds)
        Finding(what);
}

} // namespace zolv::fuzz
