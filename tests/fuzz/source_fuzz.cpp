// source_fuzz.cpp: any text as a game source: read into tables, then checked as zolv-pack check would; read in
// parts, it reads as it does whole.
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

// Whether two reads of one text hold the same problems, rows, values and places.
bool SameRead(const zolv::SourceReadResult& a, const zolv::SourceReadResult& b)
{
    if (a.problems.size() != b.problems.size())
        return false;
    for (std::size_t i = 0; i < a.problems.size(); ++i) {
        if (zolv::FormatProblem("s", a.problems[i]) != zolv::FormatProblem("s", b.problems[i]))
            return false;
    }
    for (std::size_t t = 0; t < a.tables.All().size(); ++t) {
        const zolv::TableData& x = a.tables.All()[t];
        const zolv::TableData& y = b.tables.All()[t];
        if (x.Columns() != y.Columns() || x.Rows().size() != y.Rows().size())
            return false;
        for (std::size_t r = 0; r < x.Rows().size(); ++r) {
            const zolv::TableRow& u = x.Rows()[r];
            const zolv::TableRow& v = y.Rows()[r];
            if (u.values != v.values || u.mark.line != v.mark.line || u.mark.column != v.mark.column)
                return false;
            for (std::size_t c = 0; c < x.Columns().size(); ++c) {
                if (u.FieldMark(c).line != v.FieldMark(c).line || u.FieldMark(c).column != v.FieldMark(c).column)
                    return false;
            }
        }
    }
    return true;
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
    // A large source is read in parts side by side; cut small texts as finely, and the reads must agree.
    const SourceReadResult whole = ReadGameSourceInParts(text, SourceDir(), 1);
    for (const std::size_t parts : {std::size_t{3}, size / 64 + 2}) {
        fuzz::Expect(SameRead(whole, ReadGameSourceInParts(text, SourceDir(), parts)),
                     "a source read in parts differs from the source read whole");
    }
    return 0;
}
