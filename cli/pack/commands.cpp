// commands.cpp: build, unpack, check and reference.
#include "cli/pack/commands.h"

#include "cli/pack/scratch_dir.h"
#include "engine/archive/archive.h"
#include "engine/common/files.h"
#include "engine/procedures/procedure_reference.h"
#include "engine/source/source_checker.h"
#include "engine/source/source_reader.h"
#include "engine/source/source_writer.h"
#include "engine/source/table_compare.h"
#include "engine/source/table_files.h"

#include <fstream>
#include <optional>
#include <ostream>
#include <system_error>
#include <thread>

namespace zolv::pack {

namespace fs = std::filesystem;

namespace {

// Carries out the four commands of the packing tool and gives each outcome as a Status. Building
// reads a source into tables, checks them and writes table files, either straight into a folder or
// into a scratch folder that is then compressed into the target. Unpacking goes the other way,
// then reads its own result back to compare. Unpack and Check share LoadPackage, which hides
// whether the tables came from a folder or an archive. Failures are told on io.err, while Check
// prints the problems it finds to io.out, since they are its result.
void Print(std::ostream& stream, const fs::path& file, const std::vector<Problem>& problems)
{
    for (const Problem& problem : problems)
        stream << FormatProblem(file.string(), problem) << "\n";
}

std::string Count(std::size_t n, const char* what)
{
    // Only 1 takes the bare word: 0 gives "0 errors", 1 gives "1 error". It suits just words that
    // form their plural with an s.
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

bool LooksLikeArchive(const fs::path& path)
{
    // Zip archives begin with the letters PK. A file that cannot be opened or is shorter than two
    // bytes fails the read and counts as no archive, so Check goes on to read it as a source.
    std::ifstream in(path, std::ios::binary);
    char magic[2] = {};
    return in.read(magic, 2) && magic[0] == 'P' && magic[1] == 'K';
}

// The tables of a package or folder of table files, read; none with a message when that fails.
struct Loaded {
    // Clean says only that the folder was at hand or the archive was unpacked. What LoadTableFiles
    // met on the way is told by tables.ok and tables.problems.
    Status status = Status::Clean;
    LoadedTables tables;
};

Loaded LoadPackage(const fs::path& input, Streams io)
{
    Loaded result;
    std::error_code ec;
    // With the error_code a path that cannot be examined counts as no folder instead of throwing,
    // and is tried as an archive next.
    if (fs::is_directory(input, ec)) {
        result.tables = LoadTableFiles(input);
        return result;
    }
    // The unpacked files go when this function returns, so the tables have to be read from them
    // before that.
    ScratchDir scratch;
    if (!scratch.Ok()) {
        io.err << "zolv-pack: cannot make a temporary folder\n";
        result.status = Status::Failure;
        return result;
    }
    const ArchiveError error = ExpandArchive(input, scratch.Path(), DefaultTablePassword());
    if (error != ArchiveError::None) {
        io.err << input.string() << ": cannot unpack: " << ArchiveErrorReason(error) << "\n";
        // Trouble with reading or writing files is a file error (2); any other reason is laid to
        // the archive itself and counts as problems (1).
        result.status = error == ArchiveError::ReadFailed || error == ArchiveError::WriteFailed ? Status::Failure
                                                                                                 : Status::Problems;
        return result;
    }
    result.tables = LoadTableFiles(scratch.Path());
    return result;
}

bool IsFolderTarget(const fs::path& target)
{
    std::error_code ec;
    const std::string text = target.string();
    // The slash marks a folder that does not exist yet: "out/" is a folder target in any case,
    // "out" only when such a folder is already there.
    return fs::is_directory(target, ec) || (!text.empty() && text.back() == '/');
}

// Prints the message itself, so a caller has only to return Failure. A path that cannot be
// examined counts as missing.
bool Exists(const fs::path& path, Streams io)
{
    std::error_code ec;
    if (fs::exists(path, ec))
        return true;
    io.err << path.string() << ": no such file\n";
    return false;
}

} // namespace

Status Build(const fs::path& source, const fs::path& target, bool force, Streams io)
{
    if (!Exists(source, io))
        return Status::Failure;
    SourceReadResult read = ReadGameSourceFile(source);
    // This refusal holds even with force, which overrides only the problems CheckGame finds in
    // tables that could be read.
    if (!read.Ok()) {
        Print(io.err, source, read.problems);
        io.err << "not built: " << Count(read.problems.size(), "error") << "\n";
        return Status::Problems;
    }
    const bool toFolder = IsFolderTarget(target);
    // For a master file the tables are written into the scratch folder while they are checked: both only
    // read them. A refused build leaves nothing, as the scratch folder goes.
    std::optional<ScratchDir> scratch;
    std::string error;
    bool written = false;
    std::thread writer;
    // A folder target gets no such head start: its files would land in the user's folder before
    // the check could refuse the build.
    if (!toFolder) {
        scratch.emplace();
        if (scratch->Ok()) {
            try {
                // The thread works on this function's locals by reference. Until it is joined,
                // written and error must not be read here and read.tables must not be changed.
                writer = std::thread([&] { written = WriteTableFiles(read.tables, scratch->Path(), error); });
            } catch (const std::system_error&) {
                // Written after the check, then.
            }
        }
    }
    const std::vector<Problem> problems = CheckGame(read.tables);
    // Noted before the join, because a joined thread is no longer joinable. It tells further down
    // whether the files still have to be written.
    const bool wroteAside = writer.joinable();
    // The join has to come before the refusal below: leaving with a joinable thread would end the
    // program, and the scratch folder must not be removed while it is being filled.
    if (wroteAside)
        writer.join();
    if (!problems.empty() && !force) {
        Print(io.err, source, problems);
        io.err << "not built: " << Count(problems.size(), "problem") << " (--force builds anyway)\n";
        return Status::Problems;
    }
    // Problems get this far only with force. They become warnings, and a build that then succeeds
    // still returns Clean.
    for (const Problem& problem : problems)
        io.err << "warning: " << FormatProblem(source.string(), problem) << "\n";
    std::error_code ec;
    if (toFolder) {
        if (!WriteTableFiles(read.tables, target, error)) {
            io.err << "zolv-pack: " << error << "\n";
            return Status::Failure;
        }
    } else {
        if (scratch->Ok() && !wroteAside)
            written = WriteTableFiles(read.tables, scratch->Path(), error);
        if (!scratch->Ok() || !written) {
            // When the scratch folder could not be made no write was tried, so error is empty and
            // the other message is used.
            io.err << "zolv-pack: " << (error.empty() ? "cannot make a temporary folder" : error) << "\n";
            return Status::Failure;
        }
        // The tables in memory are done with: they are let go on a thread of their own while the files are
        // packed, so neither their memory nor the time to free it adds to the packing.
        std::thread release;
        try {
            // The empty body is enough: the lambda owns the tables through its capture, and they
            // are freed along with it.
            release = std::thread([tables = std::move(read.tables)] {});
        } catch (const std::system_error&) {
        }
        // Frees the tables here if no thread took them, and otherwise puts the moved-from object
        // back into a known state.
        read.tables = GameTables();
        // A bare name such as "GAME.ZLV" has an empty parent path, and then there is no folder to
        // make.
        if (!target.parent_path().empty())
            fs::create_directories(target.parent_path(), ec);
        const ArchiveError archived = CompressFiles(TableFilePaths(scratch->Path()), target, DefaultTablePassword());
        // Joined before either return below, as destroying a joinable thread ends the program.
        if (release.joinable())
            release.join();
        if (archived != ArchiveError::None) {
            io.err << target.string() << ": cannot write: " << ArchiveErrorReason(archived) << "\n";
            return Status::Failure;
        }
    }
    io.out << "built " << target.string() << "\n";
    return Status::Clean;
}

Status Unpack(const fs::path& input, const fs::path& target, bool inlinePictures, bool names, Streams io)
{
    if (!Exists(input, io))
        return Status::Failure;
    Loaded loaded = LoadPackage(input, io);
    if (loaded.status != Status::Clean)
        return loaded.status;
    // Problems alone do not stop the unpacking; only ok being false does, and by then they have
    // been printed.
    for (const Problem& problem : loaded.tables.problems)
        io.err << "warning: " << FormatProblem(input.string(), problem) << "\n";
    if (!loaded.tables.ok)
        return Status::Problems;

    SourceWriteOptions options;
    options.inlinePictures = inlinePictures;
    options.namedCodes = names;
    // The target's name without its extension, so "out/hall.yaml" gives "hall".
    options.pictureStem = target.stem().string().empty() ? "game" : target.stem().string();
    const SourceText text = WriteGameSource(loaded.tables.tables, options);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The pictures go first, so a failure among them leaves the target as it was. Pictures already
    // written by then stay.
    for (const SourcePicture& picture : text.pictures) {
        const std::string bytes(picture.bytes.begin(), picture.bytes.end());
        if (!WriteFileAtomically(folder / picture.fileName, bytes)) {
            io.err << (folder / picture.fileName).string() << ": cannot write\n";
            return Status::Failure;
        }
    }
    if (!WriteFileAtomically(target, text.yaml)) {
        io.err << target.string() << ": cannot write\n";
        return Status::Failure;
    }
    // Tables written by other tools may hold forms the source cannot say (null fields); tell the designer.
    const SourceReadResult again = ReadGameSourceFile(target);
    // An empty text means the tables match. A difference is only a warning: the source has been
    // written and the status stays Clean.
    const std::string difference =
        again.Ok() ? FirstTableDifference(loaded.tables.tables, again.tables) : "the written source does not read back";
    if (!difference.empty())
        io.err << "warning: building " << target.string() << " will not give identical tables: " << difference
               << "\n";
    io.out << "unpacked " << input.string() << " to " << target.string() << "\n";
    return Status::Clean;
}

Status Check(const fs::path& input, Streams io)
{
    if (!Exists(input, io))
        return Status::Failure;
    std::error_code ec;
    std::vector<Problem> problems;
    // The content decides here, not the file's extension.
    if (fs::is_directory(input, ec) || LooksLikeArchive(input)) {
        Loaded loaded = LoadPackage(input, io);
        if (loaded.status != Status::Clean)
            return loaded.status;
        // Problems met while reading the tables are listed before those CheckGame finds in them.
        problems = loaded.tables.problems;
        const std::vector<Problem> found = CheckGame(loaded.tables.tables);
        problems.insert(problems.end(), found.begin(), found.end());
    } else {
        SourceReadResult read = ReadGameSourceFile(input);
        // A source that does not read gives just its reading errors; CheckGame runs only on one
        // that was read.
        problems = read.Ok() ? CheckGame(read.tables) : read.problems;
    }
    Print(io.out, input, problems);
    io.out << input.string() << ": " << (problems.empty() ? "no problems" : Count(problems.size(), "problem")) << "\n";
    return problems.empty() ? Status::Clean : Status::Problems;
}

Status Reference(const std::optional<fs::path>& target, Streams io)
{
    const std::string page = ProcedureReferencePage();
    // Without a target only the page is printed, with no "wrote" line, so the output can be
    // redirected into a file as it is.
    if (!target) {
        io.out << page;
        return Status::Clean;
    }
    if (!WriteFileAtomically(*target, page)) {
        io.err << target->string() << ": cannot write\n";
        return Status::Failure;
    }
    io.out << "wrote " << target->string() << "\n";
    return Status::Clean;
}

} // namespace zolv::pack
