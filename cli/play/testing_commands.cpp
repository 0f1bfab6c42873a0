// testing_commands.cpp: the item tree, Move To, Take/Drop, View Details, Report on GVs and View Procedures.
#include "testing_commands.h"

#include "entry_lookup.h"

#include <optional>

namespace zolv::play {

namespace {

// For display only; ResolveNode matches against the stored name, which may be empty.
std::string NodeName(const ItemTreeNode& node)
{
    return node.name.empty() ? "(no name)" : node.name;
}

// The node a token names by its number in the items list or by its name.
const ItemTreeNode* ResolveNode(PlayContext& c, const std::string& token)
{
    // The same NumberedNodes call produces the printed list, so a number typed by the player means
    // the entry shown, as long as the tree has not changed since. The pointer returned points into
    // the tree and is good only until the tree is rebuilt.
    const std::vector<NodeRef> nodes = NumberedNodes(c.tool.Tree());
    if (nodes.empty()) {
        c.Explain("The item list is empty.");
        return nullptr;
    }
    // One name per node in the same order, nameless ones included, so that the index MatchName
    // gives can be used on nodes directly. Skipping a node here would shift every later match.
    std::vector<std::string> names;
    for (const NodeRef& ref : nodes)
        names.push_back(ref.node->name);
    const NameMatch match = MatchName(names, token);
    if (match.index < 0) {
        c.Explain(match.problem);
        return nullptr;
    }
    return nodes[static_cast<std::size_t>(match.index)].node;
}

// The node's entry when the operation's button is enabled for it (a copy: a move may rebuild the tree).
std::optional<TTreeData2> Operable(PlayContext& c, const std::string& token, bool ItemToolControls::*button,
                             const char* operation)
{
    const ItemTreeNode* node = ResolveNode(c, token);
    if (node == nullptr)
        return std::nullopt;
    // button is a pointer to a member, so one function can test whichever control the caller
    // names. Both ways to fail have explained themselves by the time nothing is returned, and the
    // commands stay silent.
    if (!(ItemToolControlsFor(node->data).*button)) {
        c.Explain(std::string(operation) + " is disabled for " + NodeName(*node) + ".");
        return std::nullopt;
    }
    return node->data;
}

} // namespace

void ItemsCommand(PlayContext& c, const std::string&)
{
    c.out.Bold("[Item List]");
    c.out.Write("\n");
    for (const NodeRef& ref : NumberedNodes(c.tool.Tree())) {
        // Depth sets the indent: 2 blanks at depth 0, 8 at depth 3. The number comes from the node
        // reference and not from a count kept here, which keeps it in step with ResolveNode.
        c.out.Write(std::string(static_cast<std::size_t>(2 * ref.depth + 2), ' ') + std::to_string(ref.number) + ". " +
                    NodeName(*ref.node) + "\n");
    }
}

// The whole argument text is one token, so a name may contain blanks. The tool is called only with
// an entry whose Move To control is enabled; TakeDropCommand and DetailsCommand follow the same
// path with their own controls.
void MoveToCommand(PlayContext& c, const std::string& args)
{
    if (const auto node = Operable(c, args, &ItemToolControls::moveTo, "Move To"))
        c.tool.MoveTo(*node);
}

void TakeDropCommand(PlayContext& c, const std::string& args)
{
    if (const auto node = Operable(c, args, &ItemToolControls::takeDrop, "Take/Drop"))
        c.tool.TakeDrop(*node);
}

void DetailsCommand(PlayContext& c, const std::string& args)
{
    if (const auto node = Operable(c, args, &ItemToolControls::viewDetails, "View Details"))
        c.tool.ViewDetails(*node);
}

// Works on no particular item, so the arguments are ignored and no control is tested.
void GVsCommand(PlayContext& c, const std::string&)
{
    c.tool.ReportOnGVs();
}

void ViewerCommand(PlayContext& c, const std::string& args)
{
    RunnerState& runner = c.session.Runner();
    ProcedureStepper& stepper = c.viewer.Stepper();
    // Both words switch the viewer on and both set the breakpoint choice, so a plain "on" also
    // undoes an earlier "breakpoints". "off" leaves that choice as it was.
    if (args == "on" || args == "breakpoints") {
        runner.viewProcedures = true;
        stepper.SetBreakpointsOnly(args == "breakpoints");
    } else if (args == "off") {
        runner.viewProcedures = false;
    } else if (!args.empty()) {
        // An unknown word returns before anything is changed or reported. An empty argument is not
        // an error: it falls through and just reports the state.
        c.Explain("Say viewer on, viewer breakpoints or viewer off.");
        return;
    }
    c.session.Changed(DisplayPart::Menus);
    // The switch is tested first, since the breakpoint choice means nothing while the viewer is
    // off.
    std::string state = !runner.viewProcedures ? "off"
        : stepper.BreakpointsOnly()           ? "on for procedures with a breakpoint"
                                              : "on for every procedure";
    std::string breakpoints;
    // Each entry brings its own leading blank, so procedure 12 with row 3 reads " 12:3" after the
    // colon. Breakpoints are listed even when the viewer is off.
    for (const auto& [procedure, seq] : stepper.Breakpoints())
        breakpoints += " " + std::to_string(procedure) + ":" + std::to_string(seq);
    c.Explain("View Procedures is " + state + "." +
              (breakpoints.empty() ? "" : " Breakpoints (procedure:row):" + breakpoints + "."));
}

} // namespace zolv::play
