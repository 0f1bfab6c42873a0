// viewer_text.cpp: printing the procedure viewer's tree and reading the stepper's commands.
#include "viewer_text.h"

#include "command_parser.h"
#include "prompts.h"
#include "screen_text.h"

#include <array>

namespace zolv::play {

namespace {

// Runs the procedure viewer as a prompt loop on the terminal. ShowModal prints the tree, then
// either ticks the stepper or reads a line for RunCommand, until Close clears m_showing or the
// input ends. The stepper holds the model and calls back through ViewerChanged, which just sets
// flags; PrintChanges later turns those flags into output. Rows are known to the user by their
// position in the tree walk and to the model by node index, and SelectNamed and NumberOf translate
// between the two.
struct ViewerCommand {
    const char* usage;
    const char* help;
};

// This table feeds the help text alone; RunCommand compares the names itself, so a new command
// needs an entry in both. The array size must grow with the rows: a size larger than the list
// would leave null pointers for ViewerHelpText to read.
constexpr std::array<ViewerCommand, 11> kViewerCommands{{
    {"step", "Step Through: run rows up to the next one not yet run"},
    {"play", "Continuous Play: step on until a breakpoint, a call or the end"},
    {"ff", "Fast Forward (at most 100,000 steps)"},
    {"abort", "Abort Procedure: close the viewer, running no further row"},
    {"skip [NODE]", "Skip Step (again: take the skip back)"},
    {"eval [NODE]", "Evaluate Check"},
    {"decide [NODE]", "Set Decision: IF -> IF [TRUE] -> IF [FALSE] -> IF"},
    {"break [NODE]", "set or clear a breakpoint"},
    {"watch GV", "watch a global variable, or stop watching it"},
    {"tree", "show the procedure's rows again"},
    {"help", "these commands"},
}};

} // namespace

std::string ViewerHelpText()
{
    std::string text = "While the procedure viewer shows a procedure (NODE by its number in the tree, else the "
                       "row marked >):\n";
    for (const ViewerCommand& command : kViewerCommands) {
        std::string usage = command.usage;
        // Pads the usage to 34 columns so the help texts line up. A usage of 34 characters or more
        // still gets one space: 40 characters become 41.
        usage.resize(std::max<std::size_t>(usage.size() + 1, 34), ' ');
        text += "  " + usage + command.help + "\n";
    }
    return text;
}

// m_stepper is declared before m_input and m_out, so it receives *this while those references are
// still unbound. Its constructor must therefore not print or read through this object.
ViewerText::ViewerText(Session& session, LineInput& input, PrintedText& out)
    : m_stepper(session, *this), m_input(input), m_out(out)
{
}

void ViewerText::ShowModal()
{
    m_input.CatchUp();
    m_showing = true;
    // The full print that follows covers a tree change reported before the window came up, so the
    // flag must not cause a second one.
    m_treeChanged = false;
    PrintTree();
    while (m_showing) {
        // While the timer is on no command is read; ticks follow each other until the timer is
        // switched off or the viewer closes.
        if (m_timer) {
            m_stepper.TimerTick();
            PrintChanges();
            continue;
        }
        // An empty result means the input has ended. The break leaves the loop without relying on
        // Abort to call Close.
        const auto line = m_input.Read("(viewer) ");
        if (!line) {
            m_out.Write("(no more input: the procedure is aborted)\n");
            m_stepper.Abort();
            break;
        }
        RunCommand(*line);
    }
    // Clearing the timer as well makes the next ShowModal start by reading a command instead of
    // ticking.
    m_showing = false;
    m_timer = false;
}

// May be called from inside a stepper call. It just clears the flag, and the loop in ShowModal
// ends once the running command or tick returns.
void ViewerText::Close(int result)
{
    m_showing = false;
    m_out.Write(result == kViewerFinished ? "(the viewer closes: the procedure has ended)\n"
                                          : "(the viewer closes: the procedure was aborted)\n");
}

void ViewerText::ViewerChanged(ViewerPart part)
{
    if (part == ViewerPart::Tree)
        m_treeChanged = true;
    // A changed tree also marks the watches. PrintTree ends by printing them and clears this flag,
    // so they do not appear twice.
    if (part == ViewerPart::Watches || part == ViewerPart::Tree)
        m_watchesChanged = true;
}

void ViewerText::RunCommand(const std::string& line)
{
    const CommandLine command = SplitCommand(line);
    const std::string& name = command.name;
    const std::string& args = command.rest;
    if (name == "step") {
        m_stepper.StepThrough();
    } else if (name == "play") {
        m_stepper.ContinuousPlay();
        // Nothing is printed here because ShowModal prints the changes after each timer tick.
        return;
    } else if (name == "ff") {
        m_stepper.FastForward();
    } else if (name == "abort") {
        m_stepper.Abort();
        return;
    } else if (name == "skip" || name == "eval" || name == "decide" || name == "break") {
        // These four act on the selected row, so the named row is selected first and the enabled
        // flags are read after that. The selection stays moved even when the command is then
        // refused.
        if (!SelectNamed(args))
            return;
        const ViewerModel& model = m_stepper.Model();
        const bool enabled = name == "skip" ? model.skipEnabled
            : name == "eval"                ? model.evalEnabled
            : name == "decide"              ? model.decisionEnabled
                                            : model.breakpointEnabled;
        if (!enabled) {
            m_out.Write(name + " does not apply to that row.\n");
            return;
        }
        if (name == "skip")
            m_stepper.SkipStep();
        else if (name == "eval")
            m_stepper.EvaluateCheck();
        else if (name == "decide")
            m_stepper.SetDecision();
        else
            m_stepper.ToggleBreakpoint();
        // PrintNode asks the stepper for its model again, so the row shows its new text and
        // breakpoint mark.
        if (name != "eval")
            PrintNode(model.selected, DepthOf(model.selected));
        return;
    } else if (name == "watch") {
        std::size_t used = 0;
        int number = 0;
        try {
            number = std::stoi(args, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // The whole argument must be a number: "3x" converts to 3 but uses one of two characters
        // and is refused. Empty text needs its own test, because a failed conversion leaves used
        // at 0, which equals its length.
        if (args.empty() || used != args.size()) {
            m_out.Write("Name a global variable by its number: watch 3.\n");
            return;
        }
        m_stepper.ToggleWatch(number);
        PrintWatches();
        return;
    } else if (name == "tree") {
        PrintTree();
        return;
    } else if (name == "help") {
        m_out.Write(ViewerHelpText());
        return;
    } else {
        m_out.Write("Not understood: " + line + " (type help for the viewer's commands)\n");
        return;
    }
    PrintChanges();
}

bool ViewerText::SelectNamed(const std::string& args)
{
    if (args.empty())
        return m_stepper.Model().selected >= 0;
    std::size_t used = 0;
    int wanted = 0;
    try {
        wanted = std::stoi(args, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    int found = -1;
    int number = 0;
    // Counts rows in the same walk as NumberOf, so the number typed is the number printed.
    // Counting starts at 1, so 0, negative numbers and a failed conversion match no row. After the
    // walk, number holds the row count for the message below.
    ForEachViewerNode(m_stepper.Model(), [&](int node, int) {
        if (++number == wanted)
            found = node;
    });
    if (used != args.size() || found < 0) {
        m_out.Write("Name a row by its number in the tree, 1 to " + std::to_string(number) + ".\n");
        return false;
    }
    m_stepper.Select(found);
    return true;
}

// After a step: the whole tree when another procedure shows, else the row that runs next.
void ViewerText::PrintChanges()
{
    // A step can close the viewer through Close; nothing more may be printed after its closing
    // message.
    if (!m_showing)
        return;
    if (m_treeChanged)
        PrintTree();
    else
        PrintCurrent();
    if (m_watchesChanged)
        PrintWatches();
}

void ViewerText::PrintTree()
{
    m_treeChanged = false;
    const ViewerModel& model = m_stepper.Model();
    m_out.Bold("[" + model.caption + "]");
    m_out.Write(model.title.empty() ? "\n" : " " + model.title + "\n");
    ForEachViewerNode(model, [&](int node, int depth) { PrintNode(node, depth); });
    if (!model.referenceText.empty())
        m_out.Write("  Refers to: " + Trimmed(PlainLines(model.referenceText)) + "\n");
    PrintWatches();
}

void ViewerText::PrintNode(int node, int depth)
{
    const ViewerModel& model = m_stepper.Model();
    // A selection of -1 ends here, so callers can pass model.selected without testing it.
    if (node < 0 || node >= static_cast<int>(model.nodes.size()))
        return;
    const ViewerNode& n = model.nodes[static_cast<std::size_t>(node)];
    std::string line = node == model.selected ? ">" : " ";
    line += n.breakpoint ? "*" : " ";
    // Depth 0 gives one space and each level adds two. Row 4 at depth 1, selected and with a
    // breakpoint, prints as ">*", three spaces, then "4." and its text.
    line += std::string(static_cast<std::size_t>(2 * depth + 1), ' ');
    line += std::to_string(NumberOf(node)) + ". " + n.text + "\n";
    m_out.Write(line);
}

void ViewerText::PrintCurrent()
{
    const ViewerModel& model = m_stepper.Model();
    PrintNode(model.selected, DepthOf(model.selected));
    if (!model.referenceText.empty())
        m_out.Write("  Refers to: " + Trimmed(PlainLines(model.referenceText)) + "\n");
}

void ViewerText::PrintWatches()
{
    // Cleared before the empty test, so removing the last watch does not leave the flag set.
    m_watchesChanged = false;
    const std::vector<WatchEntry>& watches = m_stepper.Model().watches;
    if (watches.empty())
        return;
    std::string line = "Watch:";
    for (const WatchEntry& entry : watches)
        line += " " + entry.label + " = " + entry.value + (entry.changed ? " (changed)" : "") + ";";
    // Each entry ends in a semicolon; the last one is overwritten by the line end.
    line.back() = '\n';
    m_out.Write(line);
}

// Turns a node index into its row number by repeating the tree walk; 0 means the node is not in
// it.
int ViewerText::NumberOf(int wanted) const
{
    int number = 0;
    int found = 0;
    ForEachViewerNode(m_stepper.Model(), [&](int node, int) {
        ++number;
        if (node == wanted)
            found = number;
    });
    return found;
}

// Counts the steps up the parent links. A negative parent marks a top row, and a negative node
// gives 0, so an empty selection is accepted. The links must not form a loop.
int ViewerText::DepthOf(int node) const
{
    const ViewerModel& model = m_stepper.Model();
    int depth = 0;
    for (int p = node >= 0 ? model.nodes[static_cast<std::size_t>(node)].parent : -1; p >= 0;
         p = model.nodes[static_cast<std::size_t>(p)].parent)
        ++depth;
    return depth;
}

} // namespace zolv::play
