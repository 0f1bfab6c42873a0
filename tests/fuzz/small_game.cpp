// small_game.cpp: the tiny game of the table and runner targets, written in the game source format.
#include "tests/fuzz/small_game.h"

#include "engine/common/files.h"
#include "engine/source/source_checker.h"
#include "engine/source/source_reader.h"
#include "engine/source/table_files.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdio>

namespace zolv::fuzz {

namespace {

// Every kind of item, two levels, a dark room, a secret and an interrupted path, a conversation,
// and the game settings most procedures read. Procedures 1 to 4 are attached everywhere a
// procedure can be; the input gives their rows. Procedure 5 is a plain one to call.
constexpr const char* kSource = R"(
C:
  - {CNum: 1, CType: 99, CText: Small Game}
  - {CNum: 3, CType: 99, CText: A game for the fuzzer.}
  - {CNum: 20, CType: 6, CText: Talking with the keeper}
A:
  - {ANum: 0, AClass: 1, AType: 3, AValue: 1, ADesc: Gives light}
  - {ANum: 0, AClass: 4, AType: 3, AValue: 1, ADesc: Dark}
  - {ANum: 1, AClass: 1, AType: 1, AValue: 0, ADesc: Unlit}
  - {ANum: 1, AClass: 1, AType: 1, AValue: 1, ADesc: Lit}
R:
  - {RNum: 0, MCol: 5, MRow: 5}
  - {RNum: 1, MName: Inventory}
  - {RNum: 2, MName: Limbo}
  - {RNum: -1, MCol: 5, MRow: 5, RDrawType: 2, MName: Ground}
  - {RNum: -2, MCol: 5, MRow: 5, RDrawType: 2, MName: Upstairs}
  - {RNum: 3, MLevel: 1, MCol: 1, MRow: 1, RDescMsg: 1, RStatus: 1, MName: Hall, MDesc1: Hall}
  - {RNum: 4, MLevel: 1, MCol: 3, MRow: 1, RDescMsg: 2, RDarkMsg: 3, MName: Cellar, MDesc1: Cellar}
  - {RNum: 5, MLevel: 2, MCol: 1, MRow: 1, RDescMsg: 2, MName: Loft, MDesc1: Loft}
X:
  - {RNum: 3, XNum: 3, XDest: 4, XType: 1, XPgmMove: 4, XPgmLook: 4, XPgmThrow: 4}
  - {RNum: 3, XNum: 9, XDest: 5, XType: 4}
  - {RNum: 4, XNum: 7, XDest: 3, XType: 1}
  - {RNum: 4, XNum: 1, XDest: 5, XType: 3, XVis: 3}
  - {RNum: 5, XNum: 10, XDest: 3, XType: 1}
M:
  - {MsgNum: 1, MsgText: A bare hall., Link0: 4}
  - {MsgNum: 2, MsgText: "A cellar, smelling of apples."}
  - {MsgNum: 3, MsgText: It is too dark to see.}
  - {MsgNum: 4, MsgText: " A doorway leads east.", ForcePara: true}
  - {MsgNum: 5, MsgText: The lamp glows., Truncate: 1}
  - {MsgNum: 6, MsgText: Hello there.}
  - {MsgNum: 7, MsgText: Goodbye.}
O:
  - {ONum: 1, ODesc: lamp, ORm: 3, OListMsg: 5}
  - {ONum: 2, ODesc: key, ORm: 1}
  - {ONum: 3, ODesc: box, ORm: 4}
S:
  - {SNum: 1, SRm: 3, SDesc: window}
  - {SNum: 1, SRm: 4, SDesc: window}
Pp:
  - {PNum: 1, PDesc: yourself, PRm: 3, PPreRm: 3, PPrevRm: 3}
  - {PNum: 2, PDesc: keeper, PRm: 3, PPreRm: 3, PPrevRm: 3}
V:
  - {INum: 1, IType: 1, VerbNum: 1, ProgNum: 2}
  - {INum: 1, IType: 1, VerbNum: 2, ProgNum: 3}
  - {INum: 1, IType: 1, VerbNum: 7, ProgNum: 3}
  - {INum: 2, IType: 3, VerbNum: 4, ProgNum: 3}
  - {INum: 3, IType: 1, VerbNum: 11, ProgNum: 4}
  - {INum: 4, IType: 4, VerbNum: 3, ProgNum: 2}
U:
  - {INum: 2, IType: 1, TargNum: 1, TargType: 1, ProgNum: 2}
GV:
  - {GVNum: 0, GVVal: 1}
  - {GVNum: -1, GVVal: 0}
  - {GVNum: -2, GVVal: 1}
  - {GVNum: -3, GVVal: 1}
  - {GVNum: -4, GVVal: 0}
  - {GVNum: -5, GVVal: 4}
  - {GVNum: -6, GVVal: 0}
  - {GVNum: -7, GVVal: 1}
  - {GVNum: -8, GVVal: 1}
  - {GVNum: -9, GVVal: 1}
  - {GVNum: -10, GVVal: 100}
  - {GVNum: -11, GVVal: 0}
  - {GVNum: -12, GVVal: 0}
  - {GVNum: -14, GVVal: 1}
  - {GVNum: -15, GVVal: 60}
  - {GVNum: -16, GVVal: 18}
  - {GVNum: -17, GVVal: 0}
  - {GVNum: -18, GVVal: 0}
  - {GVNum: -19, GVVal: 0}
  - {GVNum: 1, GVVal: 0}
  - {GVNum: 2, GVVal: 5}
  - {GVNum: 3, GVVal: -5}
VH:
  - {VNum: 1, VLayer: 0, VParm: 20}
  - {VNum: 1, VLayer: 1}
Vc:
  - {VNum: 1, VLayer: 0, VChoice: 1, VSeq: 1, VCMsg: 6, VCActive: true, VCDisplay: -1, VCType: 0, VCParm1: 1}
  - {VNum: 1, VLayer: 1, VChoice: 1, VSeq: 1, VCMsg: 7, VCActive: true, VCDisplay: -1, VCType: 0, VCParm1: 2}
T:
  - {TNum: 1, TFollow: 1, TMsg: 6, TPgm: 5}
  - {TNum: 2, TFollow: 0, TMsg: 7}
Ph:
  - {GNum: 1, GText: Introduction}
  - {GNum: 2, GText: Examine}
  - {GNum: 3, GText: Use}
  - {GNum: 4, GText: Every turn}
procedures:
  - GNum: 5
    title: A message
    body:
      - {action: 1, p: [6]}
)";

// Turns kSource into pairs of file name and contents. The text is parsed into tables, the tables
// are written to a scratch folder by the same code that writes a real game's, and the resulting
// files are read back into memory. SmallGameFiles calls this once and keeps the result.
std::vector<std::pair<std::string, std::string>> MakeFiles()
{
    // The second argument is the folder where a source's picture files are looked up; kSource
    // names none, so it stays empty.
    const SourceReadResult read = ReadGameSource(kSource, {});
    Expect(read.Ok(), "the small game does not read");
    // What the checker finds is only printed, and the game is used all the same; a failed read or
    // write goes through Expect instead.
    for (const Problem& problem : CheckGame(read.tables))
        std::fprintf(stderr, "small game: %s\n", FormatProblem("small game", problem).c_str());
    const std::filesystem::path dir = ScratchDir() / "small-game";
    // Emptied first because everything found in the folder is taken as part of the game below; a
    // file left by an earlier run would become an extra table.
    EmptyFolder(dir);
    std::string error;
    Expect(WriteTableFiles(read.tables, dir, error), "the small game's tables cannot be written");
    std::vector<std::pair<std::string, std::string>> files;
    // The order of this list matters: tables_fuzz.cpp picks the table to damage by a byte modulo
    // the list's size. With nineteen files, byte 20 picks index 1, so a changed order or count
    // makes saved inputs damage other tables. A file that cannot be read keeps its place with
    // empty contents.
    for (const std::string& name : ListFiles(dir))
        files.emplace_back(name, ReadWholeFile(dir / name).value_or(""));
    // The contents are in memory by now, so nothing later depends on this folder.
    std::filesystem::remove_all(dir);
    return files;
}

} // namespace

// The reference stays valid until the process ends, so callers may hold it while they work on
// copies, as Damage in tables_fuzz.cpp does.
const std::vector<std::pair<std::string, std::string>>& SmallGameFiles()
{
    // Built on the first call and reused for every later input, which spares each one the parsing
    // and the disk work.
    static const std::vector<std::pair<std::string, std::string>> files = MakeFiles();
    return files;
}

// Called for each input of the runner target, which then adds rows to table P and sets switches in
// GV. Writing the files afresh from the unchanged copy in memory keeps one input's changes from
// reaching the next.
void WriteSmallGame(const std::filesystem::path& dir)
{
    SetFolder(dir, SmallGameFiles());
}

} // namespace zolv::fuzz
