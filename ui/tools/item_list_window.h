// item_list_window.h: the Item List window (TTestingForm) of testing mode: the item tree and its four commands.
#pragma once

#include "engine/tools/item_tool.h"

#include <QMainWindow>

#include <optional>

class QAction;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace zolv::qt {

/**
 * Renders the tool's tree and sends the buttons, menus and pop-up menu to the
 * tool's operations for the selected node. Not modal; stays on top.
 */
class ItemListWindow : public QMainWindow {
public:
    ItemListWindow(ItemListTool& tool, QWidget* parent = nullptr);

    QTreeWidget& Tree() const { return *m_tree; }
    /** Builds the tree widget again from the tool's tree, keeping the selected node where it still is. */
    void Render();
    /** Shows the window above the others. */
    void ShowWindow();

private:
    QAction* MakeAction(const char* button, const char* menu, const QString& text, const QString& hint,
                        const char* picture);
    std::optional<TTreeData2> Selected() const;
    void SelectionChanged();
    void ShowPopup(const QPoint& pos);

    ItemListTool& m_tool;
    QTreeWidget* m_tree;
    QMenu* m_popup;
    QAction* m_gvs;
    QAction* m_view;
    QAction* m_move;
    QAction* m_take;
};

} // namespace zolv::qt
