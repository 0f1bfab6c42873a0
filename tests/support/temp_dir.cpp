// temp_dir.cpp: temporary folders for tests.
#include "tests/support/temp_dir.h"

#include <atomic>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace zolv::test {

namespace fs = std::filesystem;

// Creates a uniquely named folder under the system's temporary directory and deletes it with its
// contents on destruction. It tries up to 100 names before it throws.
TempDir::TempDir()
{
    static std::atomic<int> counter{0};
    std::random_device seed;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = fs::temp_directory_path() /
            ("zolv-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
             std::to_string(seed() % 100000));
        std::error_code ec;
        // This is false for a name that already exists, so the destructor never deletes a folder
        // that this object did not create.
        if (fs::create_directory(candidate, ec)) {
            m_path = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    std::error_code ec;
    // A test may have taken rights away from the folder; without them remove_all could not empty
    // it.
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_path, ec);
}

void WriteTextFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

} // namespace zolv::test
