// viewer_model.h: what the procedure viewer window shows: caption, title, the rows as a tree, buttons, watches.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace zolv {

/** State pictures of the viewer's nodes in the picture list ilProg (0: none). */
inline constexpr int kProgConditionPicture = 1;
inline constexpr int kProgLoopPicture = 2;
inline constexpr int kProgCheckPicture = 3;
inline constexpr int kProgGroupPicture = 4;
inline constexpr int kProgActionPicture = 5;
inline constexpr int kProgInvalidPicture = 6;
inline constexpr int kProgBlankPicture = 7;

inline constexpr const char* kInvalidProcedureNode = "[Invalid Procedure]";
inline constexpr const char* kNoTitleText = "Error retrieving title";
inline constexpr const char* kNoProcFoundText = "TestPgm>>BuildPgmTree:No proc found!";
inline constexpr const char* kSkipMark = " [SKIP]";
inline constexpr const char* kResultTrueText = "Result is TRUE";
inline constexpr const char* kResultFalseText = "Result is FALSE";

/** The row data a node carries: the P row's kind, operator, function code and six parameters. */
struct TTreeData {
    int gType = 0;
    int gOper = 0;
    int gFunc = 0;
    std::array<int, 6> gParm{};

    bool operator==(const TTreeData&) const = default;
};

/** One node of the viewer's tree: one P row of the shown procedure. */
struct ViewerNode {
    std::string text;
    int statePicture = 0;
    TTreeData data;
    /** The row's GSeq; -1 for the "[Invalid Procedure]" node. */
    int seq = -1;
    /** Index of the parent node in ViewerModel::nodes; -1 for a top-level node. */
    int parent = -1;
    /** Indexes of the children in ViewerModel::nodes, in the order shown. */
    std::vector<int> children;
    /** The row's position in the runner's row list of the shown depth; -1 for rows the runner does not load. */
    int runnerRow = -1;
    bool breakpoint = false;
};

/** A global variable the designer watches, as the panel shows it. */
struct WatchEntry {
    int number = 0;
    /** "GV" and the number, then ": " and the description when the row has one. */
    std::string label;
    /** The value, or "Not found" when the game has no such variable. */
    std::string value;
    /** The value differs from the one shown before the last step. */
    bool changed = false;
};

/** The procedure viewer window as the engine sees it; the front end renders it. */
struct ViewerModel {
    std::string caption;
    /** The title bar under the tool bar. */
    std::string title;
    /** Every node, in the rows' order; a node's parent always comes before it. */
    std::vector<ViewerNode> nodes;
    /** The top-level nodes in the order shown. */
    std::vector<int> topNodes;
    /** The selected node; -1 for none. */
    int selected = -1;
    /** The bottom bar: the text the selected row refers to. */
    std::string referenceText;
    bool skipEnabled = false;
    bool evalEnabled = false;
    bool decisionEnabled = false;
    /** The node under the selection may carry a breakpoint. */
    bool breakpointEnabled = false;
    /** Continuous Play's timer runs. */
    bool timerRunning = false;
    std::vector<WatchEntry> watches;
};

/** Visits the nodes in the order the tree shows them, with their depth (0 for top-level nodes). */
template <class F>
void ForEachViewerNode(const ViewerModel& model, F&& visit)
{
    struct Walker {
        const ViewerModel& model;
        F& visit;
        void Walk(const std::vector<int>& list, int depth)
        {
            for (const int i : list) {
                visit(i, depth);
                Walk(model.nodes[static_cast<std::size_t>(i)].children, depth + 1);
            }
        }
    };
    Walker{model, visit}.Walk(model.topNodes, 0);
}

} // namespace zolv
