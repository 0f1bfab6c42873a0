// item_list_window.cpp: the Item List's tool bar, tree, View and Action menus and pop-up menu.
#include "ui/tools/item_list_window.h"

#include "engine/tools/item_tree.h"
#include "ui/app/themes.h"
#include "ui/tools/tree_pictures.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

namespace zolv::qt {

namespace {

// Shows the tool's item tree and routes four actions, shared by the tool bar, menu bar and pop-up
// menu, to the tool. Each row carries its node's level, number and kind in data roles, so the
// current row can be turned back into a TTreeData2 without pointers into the tool's tree. Render
// rebuilds the rows and finds the earlier selection again by value. SelectionChanged then sets
// which of the node commands are enabled.
constexpr int kLevelRole = Qt::UserRole;
constexpr int kNumberRole = Qt::UserRole + 1;
constexpr int kKindRole = Qt::UserRole + 2;

TTreeData2 DataOf(const QTreeWidgetItem& item)
{
    // Reads back what AddNodes stored under the three roles. The order level, number, kind has to
    // match the order in which TTreeData2 takes its values.
    return {item.data(0, kLevelRole).toInt(), item.data(0, kNumberRole).toInt(), item.data(0, kKindRole).toInt()};
}

void AddNodes(QTreeWidgetItem* parent, QTreeWidget& tree, const std::vector<ItemTreeNode>& nodes)
{
    for (const ItemTreeNode& node : nodes) {
        // A null parent marks the top level. Either constructor appends the item, so siblings keep
        // the tool's order, and the parent or the tree owns it.
        auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
        item->setText(0, QString::fromStdString(node.name));
        item->setIcon(0, ItemTreePicture(node.statePicture));
        item->setData(0, kLevelRole, node.data.level);
        item->setData(0, kNumberRole, node.data.number);
        item->setData(0, kKindRole, node.data.kind);
        AddNodes(item, tree, node.children);
    }
}

QTreeWidgetItem* FindItem(QTreeWidgetItem* item, const TTreeData2& data, const QString& name)
{
    if (item == nullptr)
        return nullptr;
    const TTreeData2 mine = DataOf(*item);
    // The name must match too, so a node with the same numbers but another name is not taken for
    // the old one. The search goes depth first, a row before its children, and the first match
    // wins among equal rows.
    if (mine.level == data.level && mine.number == data.number && mine.kind == data.kind && item->text(0) == name)
        return item;
    for (int i = 0; i < item->childCount(); ++i) {
        if (QTreeWidgetItem* found = FindItem(item->child(i), data, name))
            return found;
    }
    return nullptr;
}

} // namespace

ItemListWindow::ItemListWindow(ItemListTool& tool, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_tool(tool)
{
    setObjectName("TestingForm");
    setWindowTitle("Item List");
    resize(245, 320);

    auto* bar = addToolBar("Item List");
    bar->setObjectName("tbTesting");
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(24, 24));
    bar->setContextMenuPolicy(Qt::PreventContextMenu);

    m_gvs = MakeAction("spdGVs", "menuGVs", "&Report on GVs", "Report on Global Variables", nullptr);
    m_view = MakeAction("spdMagicView", "menuMagicView", "&View Details", "View Details", "details");
    m_move = MakeAction("spdMagicMove", "menuMagicMove", "&Move To", "Move To", "move-to");
    m_take = MakeAction("spdMagicTake", "menuMagicTake", "&Take/Drop", "Take/Drop", "take-drop");
    for (QAction* action : {m_gvs, m_view, m_move, m_take}) {
        bar->addAction(action);
        // The tool bar creates the button when the action is added, so its name can be set only
        // after addAction.
        QWidget* button = bar->widgetForAction(action);
        button->setObjectName(action->property("buttonName").toString());
        button->setAccessibleName(action->toolTip());
    }
    // The GV button shows its letters in bold instead of a picture.
    if (auto* gv = qobject_cast<QToolButton*>(bar->widgetForAction(m_gvs))) {
        gv->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // The text is set on the button and not on the action, so the menu entries keep their full
        // wording. A later change to m_gvs would make Qt refresh the button from the action and
        // replace these letters.
        gv->setText("GV");
        QFont font = gv->font();
        font.setBold(true);
        gv->setFont(font);
    }

    QMenu* view = menuBar()->addMenu("&View");
    view->setObjectName("menuTestingView");
    view->addActions({m_gvs, m_view});
    QMenu* action = menuBar()->addMenu("&Action");
    action->setObjectName("menuTestingAction");
    action->addActions({m_move, m_take});

    m_popup = new QMenu(this);
    m_popup->setObjectName("popupTesting");
    m_popup->addActions({m_gvs, m_view});
    m_popup->addSeparator();
    m_popup->addActions({m_move, m_take});

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName("treeMagic");
    m_tree->setAccessibleName("Items");
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    KeepSelectionShown(*m_tree);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { SelectionChanged(); });
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this, &ItemListWindow::ShowPopup);
    // Enter on a room or item moves there, as a double click does.
    connect(m_tree, &QTreeWidget::itemActivated, this, [this] {
        if (m_move->isEnabled())
            m_move->trigger();
    });
    setCentralWidget(m_tree);
    // A QMainWindow does not close on Escape as a dialog does. The action stands in no menu, so it
    // has to be added to the window itself for its shortcut to work.
    auto* close = new QAction("Close", this);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    close->setShortcutContext(Qt::WindowShortcut);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);

    // The report needs no node, so this action has no selection check and SelectionChanged leaves
    // it alone. The other three do nothing without a current row.
    connect(m_gvs, &QAction::triggered, this, [this] { m_tool.ReportOnGVs(); });
    connect(m_view, &QAction::triggered, this, [this] {
        if (const auto node = Selected())
            m_tool.ViewDetails(*node);
    });
    connect(m_move, &QAction::triggered, this, [this] {
        if (const auto node = Selected())
            m_tool.MoveTo(*node);
    });
    connect(m_take, &QAction::triggered, this, [this] {
        if (const auto node = Selected())
            m_tool.TakeDrop(*node);
    });
    // This comes last because Render fills m_tree and then sets the enabled state of the actions,
    // which must all exist by then.
    Render();
}

QAction* ItemListWindow::MakeAction(const char* button, const char* menu, const QString& text, const QString& hint,
                                    const char* picture)
{
    auto* action = new QAction(text, this);
    action->setObjectName(menu);
    // The action's object name is the menu's, so the button's name travels in a property until the
    // constructor puts it on the tool bar button.
    action->setProperty("buttonName", QString(button));
    action->setToolTip(hint);
    action->setStatusTip(hint);
    if (picture != nullptr)
        action->setIcon(ToolPicture(picture));
    return action;
}

void ItemListWindow::Render()
{
    // The selection is copied before clear() deletes the rows; a kept item pointer would dangle.
    // Data and name together identify the row in the new tree.
    const std::optional<TTreeData2> selected = Selected();
    const QString selectedName = m_tree->currentItem() != nullptr ? m_tree->currentItem()->text(0) : QString();
    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    AddNodes(nullptr, *m_tree, m_tool.Tree());
    m_tree->setUpdatesEnabled(true);
    if (selected) {
        for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
            if (QTreeWidgetItem* found = FindItem(m_tree->topLevelItem(i), *selected, selectedName)) {
                m_tree->setCurrentItem(found);
                break;
            }
        }
    }
    // Called directly because no selection signal comes when there is no row to select, as on a
    // first Render with an empty tree.
    SelectionChanged();
}

void ItemListWindow::ShowWindow()
{
    // A window opened without a selection starts on the first row, so that the commands have a
    // node to work on; an existing selection is kept.
    if (m_tree->currentItem() == nullptr && m_tree->topLevelItemCount() > 0)
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
    show();
    // show() does nothing for a window that is already visible, so raising and activating bring it
    // forward.
    raise();
    activateWindow();
}

std::optional<TTreeData2> ItemListWindow::Selected() const
{
    if (const QTreeWidgetItem* item = m_tree->currentItem())
        return DataOf(*item);
    return std::nullopt;
}

void ItemListWindow::SelectionChanged()
{
    const std::optional<TTreeData2> node = Selected();
    const ItemToolControls controls = node ? ItemToolControlsFor(*node) : ItemToolControls{};
    m_view->setEnabled(controls.viewDetails);
    m_move->setEnabled(controls.moveTo);
    m_take->setEnabled(controls.takeDrop);
}

void ItemListWindow::ShowPopup(const QPoint& pos)
{
    // The row under the pointer becomes current first, so the menu's commands act on what was
    // clicked. On empty space the current row stays, but the three node commands are switched off
    // for as long as the menu is open. The position is in viewport coordinates, for itemAt as well
    // as for mapToGlobal below.
    QTreeWidgetItem* item = m_tree->itemAt(pos);
    if (item != nullptr)
        m_tree->setCurrentItem(item);
    else {
        for (QAction* action : {m_view, m_move, m_take})
            action->setEnabled(false);
    }
    m_popup->exec(m_tree->viewport()->mapToGlobal(pos));
    // exec returns when the menu has closed. The tool bar and menus share these actions, so their
    // state must be set again from the selection.
    SelectionChanged();
}

} // namespace zolv::qt
