// main.cpp: zolv-pack, the command line of the game source format: arguments and help.
#include "cli/pack/commands.h"

#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Turns the command line into one call of Build, Unpack, Check or Reference, and the Status that
// comes back into the exit status. Run looks for a request for help first, then lets Parse sort
// the words into an Arguments without judging whether they belong together. Run checks that
// combination against the command before any command is called. Usage errors are printed through
// Usage and end with status 2, the same number main returns when an exception reaches it.
constexpr const char* kHelp = R"(zolv-pack: turns a game source (YAML) into a master file and back.

Usage:
  zolv-pack build GAME.yaml -o GAME.ZLV [--force]
      Reads and checks the source, then writes a master file holding the 19
      table files. Problems found by check stop the build unless --force is
      given. A target that is a folder (or ends in /) receives the table
      files themselves.
  zolv-pack unpack FILE.ZLV|FILE.ZVG|FOLDER -o GAME.yaml [--inline-pictures] [--names]
      Writes the game source of a master file, a game position or a folder of
      table files. Pictures go into files beside the source (GAME-picture-N.bmp)
      unless --inline-pictures puts them into the source as !!binary data.
      --names writes checks and actions by their names, with named parameters
      ({action: set-property, set: 1, property: 1, item: 1, item-type: 1}).
  zolv-pack check GAME.yaml|FILE.ZLV|FILE.ZVG|FOLDER
      Reports what a designer should fix before shipping, each problem with
      its table, row and field (and line and column in a source).
  zolv-pack reference [-o FILE.md]
      Writes the reference of every check and action code: its name, what it
      does and what each parameter names (docs/procedure-reference.md).
  zolv-pack --help

Exit status: 0 clean, 1 problems found, 2 wrong usage or a file error.

The game source (full description: docs/game-format.md):
  One YAML map. Its keys are the table names C A M R X O S Pp Ph P T VH Vc Mb
  GV U V I CL, each a list of rows; a row maps field names to values, and a
  field left out is 0, false or "" (VUnused of V: -1). The link fields of M
  are Link0 to Link9; fields of I and CL are free.
    R:
      - {RNum: 3, MLevel: 1, MCol: 1, MRow: 1, RDescMsg: 1, MName: Hall}
    M:
      - MsgNum: 1
        MsgText: |-
          Line breaks in messages are stored as CR LF.
  Conveniences:
    Mb rows may give MsgBmp: {file: picture.bmp}, relative to the source.
    Every room (RNum 3 and up) gets exit rows {XDest: 0} for the directions it
    lacks; "autofill_exits: false" at the top turns that off.
    GV may be a map {GVNum: GVVal, ...} when no row needs a description.
    Procedures in tree form under "procedures"; the rows of P are computed:
      procedures:
        - GNum: 1
          title: Open the door
          body:
            - {action: 1, p: [10]}
            - condition:
                if:
                  - {check: 1, p: [1, 1, 1, 1, 3, 4]}
                  - {connective: or}
                  - group: [{check: 5, p: [1, 0, 1, 0, 2]}]
                then: [{action: 1, p: [11]}]
                else: []            # empty parts get [No Action]
            - loop: {repeat: [{action: 7, p: [1, 1, 1, 0, 1]}], until: [{check: 5, p: [1, 4, 1, 0, 9]}]}
    Codes and parameters may be given by their names instead (zolv-pack reference
    lists them): {action: show-message, message: 10} is {action: 1, p: [10]}.
)";

void Usage(const std::string& message)
{
    // Written to the error stream, so it does not mix with a page or report on the output. The
    // caller still has to return the failure status.
    std::cerr << "zolv-pack: " << message << "\nTry 'zolv-pack --help'.\n";
}

// The words as they were given, not yet held against each other: an option is recorded here for
// whatever command it came with, and Run refuses those that do not fit. An empty command means
// none was given.
struct Arguments {
    std::string command;
    // Run wants exactly one for build, unpack and check, and none for reference.
    std::vector<std::string> inputs;
    std::optional<std::string> output;
    bool force = false;
    bool inlinePictures = false;
    bool names = false;
};

std::optional<Arguments> Parse(int argc, char** argv)
{
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-o" || arg == "--output") {
            // A second -o is refused here too, even with a name after it. The word after the first
            // one is taken as the file name as it stands, even when it begins with a dash.
            if (i + 1 >= argc || args.output) {
                Usage("-o needs one file name");
                return std::nullopt;
            }
            args.output = argv[++i];
        } else if (arg == "--force") {
            args.force = true;
        } else if (arg == "--inline-pictures") {
            args.inlinePictures = true;
        } else if (arg == "--names") {
            args.names = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // Reached only when something follows the dash; a lone "-" counts as a command or an
            // input.
            Usage("unknown option '" + arg + "'");
            return std::nullopt;
        } else if (args.command.empty()) {
            // The first word that is no option is the command; later ones are its inputs.
            args.command = arg;
        } else {
            args.inputs.push_back(arg);
        }
    }
    return args;
}

int Run(int argc, char** argv)
{
    using zolv::pack::Status;
    // Help wins wherever it stands, before anything else is judged: "build --help" prints the text
    // and returns 0 although build lacks its files.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h" || arg == "help") {
            std::cout << kHelp;
            return 0;
        }
    }
    const std::optional<Arguments> args = Parse(argc, argv);
    if (!args)
        return static_cast<int>(Status::Failure);
    const zolv::pack::Streams io{std::cout, std::cerr};
    // Held against the presence of -o further down: build and unpack must have it, check must not.
    // The command reference has left the chain by then, as its -o is a free choice.
    const bool needsOutput = args->command == "build" || args->command == "unpack";
    // The order of these tests matters. The command is known first, then the number of inputs,
    // then -o, then the other options, so the calls at the end can rely on inputs[0] and on
    // *output where they use it.
    if (args->command.empty()) {
        Usage("no command given");
    } else if (args->command != "build" && args->command != "unpack" && args->command != "check" &&
               args->command != "reference") {
        Usage("unknown command '" + args->command + "'");
    } else if (args->command == "reference") {
        if (!args->inputs.empty() || args->force || args->inlinePictures || args->names) {
            Usage("reference takes no input and no options but -o");
            return static_cast<int>(Status::Failure);
        }
        // Without -o the output stays empty and the page is printed instead of written to a file.
        return static_cast<int>(zolv::pack::Reference(args->output, io));
    } else if (args->inputs.size() != 1) {
        Usage(args->command + " needs exactly one input file");
    } else if (needsOutput != args->output.has_value()) {
        // The two differ here, so needsOutput being true means -o is missing, and false means
        // check was given one.
        Usage(needsOutput ? args->command + " needs -o and an output file" : "check takes no -o");
    } else if ((args->force && args->command != "build") ||
               ((args->inlinePictures || args->names) && args->command != "unpack")) {
        // Examples are check with --force and build with --names: an option that would have no
        // effect is refused rather than passed over.
        Usage("that option does not belong to " + args->command);
    } else if (args->command == "build") {
        return static_cast<int>(zolv::pack::Build(args->inputs[0], *args->output, args->force, io));
    } else if (args->command == "unpack") {
        return static_cast<int>(
            zolv::pack::Unpack(args->inputs[0], *args->output, args->inlinePictures, args->names, io));
    } else {
        return static_cast<int>(zolv::pack::Check(args->inputs[0], io));
    }
    // The branches that printed a usage message without returning meet here.
    return static_cast<int>(Status::Failure);
}

} // namespace

int main(int argc, char** argv)
{
    // An exception that left main would end the program abnormally instead of with one of the
    // documented exit statuses.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "zolv-pack: unexpected failure: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "zolv-pack: unexpected failure\n";
    }
    return 2;
}
