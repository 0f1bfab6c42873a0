// procedure_viewer_window.cpp: the viewer's tool bar, title bar, tree, reference bar, watch panel, menus and timer.
#include "ui/tools/procedure_viewer_window.h"

#include "ui/app/themes.h"
#include "ui/tools/tree_pictures.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zolv::qt {

namespace {

// A modal dialog shows a procedure's rows and watched variables from the model of its
// ProcedureStepper, and its actions call the stepper's operations. The stepper is given the window
// itself, and ViewerChanged picks which parts to draw again. Each tree row stores its index in
// model.nodes, and m_items leads from that index back to the row. m_rendering keeps selection
// changes made by drawing from being sent to the stepper as the user's choice.
constexpr int kTimerMs = 1000;

/** A one-text bar: read-only standard text, so a screen reader reads it and a person can select it. */
QLineEdit* MakeBar(const char* name, const QString& accessibleName, QWidget* parent)
{
    auto* bar = new QLineEdit(parent);
    bar->setObjectName(name);
    bar->setAccessibleName(accessibleName);
    bar->setReadOnly(true);
    // The bar can be reached with Tab, while a click leaves the focus where it was.
    bar->setFocusPolicy(Qt::TabFocus);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    bar->setPalette(palette);
    return bar;
}

/** The reference text on one line: its line breaks become blanks. */
QString OneLine(const std::string& text)
{
    QString line = QString::fromStdString(text);
    // The pair is replaced first, so "a\r\nb" becomes "a b" with one blank; replacing the single
    // characters first would give two.
    line.replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ');
    return line.trimmed();
}

} // namespace

// The stepper receives this window before any widget exists, so its constructor must not call back
// into a method that draws.
ProcedureViewerWindow::ProcedureViewerWindow(Session& session, QWidget* parent)
    : QDialog(parent), m_stepper(session, *this)
{
    setObjectName("TestPgmForm");
    setWindowTitle("Procedure");
    setModal(true);
    resize(420, 460);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName("tbTestPgm");
    m_toolBar->setIconSize(QSize(24, 24));
    m_title = MakeBar("statusPgmTitle", "Procedure title", this);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName("treeCondition");
    m_tree->setAccessibleName("Procedure rows");
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    KeepSelectionShown(*m_tree);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // No current row is reported as -1. RenderSelection raises this same signal when it moves
        // the current row, hence the check.
        if (!m_rendering)
            m_stepper.Select(item != nullptr ? item->data(0, Qt::UserRole).toInt() : -1);
    });
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this, &ProcedureViewerWindow::ShowPopup);

    auto* watchPanel = new QWidget(this);
    watchPanel->setObjectName("pnlWatch");
    auto* watchLayout = new QVBoxLayout(watchPanel);
    watchLayout->setContentsMargins(0, 0, 0, 0);
    auto* watchRow = new QHBoxLayout;
    auto* watchLabel = new QLabel("&Watch global variable:", watchPanel);
    m_watchNumber = new QSpinBox(watchPanel);
    m_watchNumber->setObjectName("spinWatchGV");
    m_watchNumber->setAccessibleName("Global variable number");
    m_watchNumber->setRange(-32767, 32767);
    m_watchNumber->setValue(1);
    watchLabel->setBuddy(m_watchNumber);
    auto* watchButton = new QPushButton("Watch / &Unwatch", watchPanel);
    watchButton->setObjectName("btnWatch");
    // Push buttons in a dialog are auto-default, so Enter in the spin box would click this one as
    // well. Together with editingFinished that would toggle the watch twice and leave it
    // unchanged.
    watchButton->setAutoDefault(false);
    connect(watchButton, &QPushButton::clicked, this, &ProcedureViewerWindow::WatchNumber);
    connect(m_watchNumber, &QSpinBox::editingFinished, this, [this] {
        // editingFinished also comes when the box loses the focus, and leaving it with Tab must
        // not toggle a watch. On Enter the focus is still here.
        if (m_watchNumber->hasFocus())
            WatchNumber();
    });
    watchRow->addWidget(watchLabel);
    watchRow->addWidget(m_watchNumber, 1);
    watchRow->addWidget(watchButton);
    m_watches = new QListWidget(watchPanel);
    m_watches->setObjectName("lbWatch");
    m_watches->setAccessibleName("Watched global variables");
    connect(m_watches, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The number is read from the item before the call, because RenderWatches deletes the
        // list's items.
        m_stepper.ToggleWatch(item->data(Qt::UserRole).toInt());
    });
    watchLayout->addLayout(watchRow);
    watchLayout->addWidget(m_watches);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName("splitWatch");
    split->addWidget(m_tree);
    split->addWidget(watchPanel);
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 1);

    m_reference = MakeBar("statusPgmText", "Reference", this);

    m_timer = new QTimer(this);
    m_timer->setObjectName("timerProg");
    m_timer->setInterval(kTimerMs);
    connect(m_timer, &QTimer::timeout, this, [this] { m_stepper.TimerTick(); });

    // The order matters: the actions need the tool bar made above, the menus need the actions, and
    // the layout below needs m_menuBar from CreateMenus.
    CreateActions();
    CreateMenus();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_title);
    layout->addWidget(split, 1);
    layout->addWidget(m_reference);
    setTabOrder(m_tree, m_watchNumber);
}

QAction* ProcedureViewerWindow::MakeAction(const char* name, const QString& text, const QString& hint,
                                           const char* picture, std::function<void()> handler)
{
    auto* action = new QAction(text, this);
    // "spdSkip" becomes "actSkip", while "menuExpand" has nothing to replace and stays. The act
    // names are replaced again in CreateMenus, so look these actions up by their menu names.
    action->setObjectName(QString(name).replace("spd", "act"));
    action->setToolTip(hint);
    action->setStatusTip(hint);
    if (picture != nullptr)
        action->setIcon(ToolPicture(picture));
    connect(action, &QAction::triggered, this, std::move(handler));
    // The picture also decides about the tool bar: an action without one, such as Expand All, is
    // reached only through the menus.
    if (picture != nullptr) {
        m_toolBar->addAction(action);
        if (QWidget* button = m_toolBar->widgetForAction(action)) {
            button->setObjectName(name);
            button->setAccessibleName(hint);
        }
    }
    return action;
}

void ProcedureViewerWindow::CreateActions()
{
    // Capturing s by reference binds the handlers to m_stepper itself, not to this local name, so
    // they stay valid after the method returns. The order of the calls and separators is the order
    // of the tool bar.
    ProcedureStepper& s = m_stepper;
    m_skip = MakeAction("spdSkip", "S&kip Step", "Skip Step", "skip", [&s] { s.SkipStep(); });
    m_eval = MakeAction("spdEval", "&Evaluate Check", "Evaluate Check", "evaluate", [&s] { s.EvaluateCheck(); });
    m_decision = MakeAction("spdDecision", "Set &Decision", "Set Decision", "decision", [&s] { s.SetDecision(); });
    m_toolBar->addSeparator();
    m_step = MakeAction("spdStep", "&Step Through", "Step Through", "step", [&s] { s.StepThrough(); });
    m_walk = MakeAction("spdWalk", "Continuous &Play", "Continuous Play", "play", [&s] { s.ContinuousPlay(); });
    m_run = MakeAction("spdRun", "&Fast Forward", "Fast Forward", "fast-forward", [&s] { s.FastForward(); });
    m_abort = MakeAction("spdAbort", "&Abort Procedure", "Abort Procedure", "abort", [&s] { s.Abort(); });
    m_toolBar->addSeparator();
    m_breakpoint = MakeAction("spdBreak", "Toggle &Breakpoint", "Toggle Breakpoint", "breakpoint",
                              [&s] { s.ToggleBreakpoint(); });
    m_expand = MakeAction("menuExpand", "E&xpand All", "Expand All", nullptr, [this] { m_tree->expandAll(); });
    m_collapse = MakeAction("menuCollapse", "&Collapse All", "Collapse All", nullptr, [this] {
        m_stepper.CollapseAll();
        m_tree->collapseAll();
    });

    // m_abort gets no shortcut here; Escape reaches reject, which aborts as well.
    m_skip->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    m_eval->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    m_decision->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    m_step->setShortcut(QKeySequence(Qt::Key_F7));
    m_walk->setShortcut(QKeySequence(Qt::Key_F8));
    m_run->setShortcut(QKeySequence(Qt::Key_F9));
    m_breakpoint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    for (QAction* action : {m_skip, m_eval, m_decision, m_step, m_walk, m_run, m_breakpoint})
        action->setShortcutContext(Qt::WindowShortcut);
}

void ProcedureViewerWindow::CreateMenus()
{
    auto* bar = new QMenuBar(this);
    m_menuBar = bar;
    bar->setObjectName("menuTestPgm");
    QMenu* edit = bar->addMenu("&Edit");
    edit->setObjectName("menuEdit");
    edit->addActions({m_skip, m_eval, m_decision});
    edit->addSeparator();
    edit->addAction(m_breakpoint);
    QMenu* view = bar->addMenu("&View");
    view->setObjectName("menuViewPgm");
    view->addActions({m_expand, m_collapse});
    QMenu* run = bar->addMenu("&Run");
    run->setObjectName("menuRun");
    run->addActions({m_step, m_walk, m_run});
    run->addSeparator();
    run->addAction(m_abort);
    m_skip->setObjectName("menuSkip");
    m_eval->setObjectName("menuEval");
    m_decision->setObjectName("menuDec");
    m_step->setObjectName("menuStep");
    m_walk->setObjectName("menuPlay");
    m_run->setObjectName("menuFF");
    m_abort->setObjectName("menuAbort");
    m_breakpoint->setObjectName("menuBreakpoint");

    // The pop-up holds the same actions as the menus and tool bar, so enabling or disabling one
    // shows in all of them.
    m_popup = new QMenu(this);
    m_popup->setObjectName("popupTestPgm");
    m_popup->addActions({m_skip, m_eval, m_decision});
    m_popup->addSeparator();
    m_popup->addActions({m_step, m_walk, m_run});
    m_popup->addSeparator();
    m_popup->addAction(m_abort);
    m_popup->addSeparator();
    m_popup->addActions({m_expand, m_collapse});
    m_popup->addSeparator();
    m_popup->addAction(m_breakpoint);
}

void ProcedureViewerWindow::ShowModal()
{
    // exec blocks in its own event loop until done is called. The arrow is pushed onto Qt's stack
    // of override cursors for that time, and a cursor set earlier comes back when it is popped, so
    // the two calls must stay paired.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    exec();
    QApplication::restoreOverrideCursor();
}

void ProcedureViewerWindow::Close(int result)
{
    // The timer stops first, so no tick reaches the stepper after the dialog has closed. done()
    // closes directly and does not pass through the overridden reject.
    m_timer->stop();
    done(result);
}

void ProcedureViewerWindow::reject()
{
    // Qt comes here for Escape and for the title bar's close box. The base class is not called, so
    // this alone does not close the dialog; Close does that.
    m_stepper.Abort();
}

void ProcedureViewerWindow::SetTimer(bool on)
{
    if (on)
        m_timer->start();
    else
        m_timer->stop();
}

void ProcedureViewerWindow::ViewerChanged(ViewerPart part)
{
    // Tree covers the rest too, since RenderTree goes on to draw rows, selection and watches. Rows
    // also draws the selection, because RenderSelection sets the reference text and the enabled
    // states.
    switch (part) {
    case ViewerPart::Tree:
        RenderTree();
        break;
    case ViewerPart::Rows:
        RenderRows();
        RenderSelection();
        break;
    case ViewerPart::Selection:
        RenderSelection();
        break;
    case ViewerPart::Watches:
        RenderWatches();
        break;
    }
}

QIcon ProcedureViewerWindow::NodeIcon(const ViewerNode& node) const
{
    const QIcon picture = ProgPicture(node.statePicture);
    if (!node.breakpoint)
        return picture;
    // The breakpoint's dot sits over the row's own picture, so both stay readable.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // A row may have no picture, and then only the dot is drawn.
    if (!picture.isNull())
        painter.drawPixmap(0, 0, picture.pixmap(16, 16));
    // The dot starts at 5 and is 11 wide, so it ends at 16 and fills the lower right of the icon.
    painter.drawPixmap(5, 5, BreakpointPicture().pixmap(11, 11));
    // The painter has to let go of the pixmap before the icon copies it.
    painter.end();
    return QIcon(pixmap);
}

void ProcedureViewerWindow::RenderTree()
{
    const ViewerModel& model = m_stepper.Model();
    // Clearing a tree with a current row raises currentItemChanged, which would reach the stepper
    // as Select(-1) without this flag.
    m_rendering = true;
    setWindowTitle(QString::fromStdString(model.caption));
    m_title->setText(QString::fromStdString(model.title));
    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    // clear() has deleted the old rows, so every old pointer in m_items is replaced before any is
    // used.
    m_items.assign(model.nodes.size(), nullptr);
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const ViewerNode& node = model.nodes[i];
        // A parent has to come before its children in model.nodes: node 3 with parent 1 finds
        // m_items[1] filled, but with parent 5 it would find null and be made without a parent.
        QTreeWidgetItem* parent = node.parent >= 0 ? m_items[static_cast<std::size_t>(node.parent)] : nullptr;
        // A row without a parent belongs to no tree until addTopLevelItem takes it over below, so
        // its index must appear in model.topNodes.
        auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem();
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        m_items[i] = item;
    }
    // Top-level rows in the order the model gives them.
    for (const int top : model.topNodes)
        m_tree->addTopLevelItem(m_items[static_cast<std::size_t>(top)]);
    m_tree->expandAll();
    m_tree->setUpdatesEnabled(true);
    // The flag is cleared here because RenderSelection sets and clears it for itself.
    m_rendering = false;
    RenderRows();
    RenderSelection();
    // RenderSelection scrolls only far enough to make the row visible. In a newly built tree it
    // goes to the top, so that the rows after it can be seen.
    if (QTreeWidgetItem* current = m_tree->currentItem())
        m_tree->scrollToItem(current, QAbstractItemView::PositionAtTop);
    RenderWatches();
}

void ProcedureViewerWindow::RenderRows()
{
    const ViewerModel& model = m_stepper.Model();
    // Both sizes are checked because the model can hold a different number of nodes than the tree
    // last built; rows beyond the shorter of the two are left alone.
    for (std::size_t i = 0; i < model.nodes.size() && i < m_items.size(); ++i) {
        const ViewerNode& node = model.nodes[i];
        QTreeWidgetItem* item = m_items[i];
        item->setText(0, QString::fromStdString(node.text));
        item->setIcon(0, NodeIcon(node));
        // The dot in the icon says nothing to a screen reader, so the breakpoint is also given as
        // text. Empty strings remove the mark when the breakpoint is gone.
        item->setData(0, Qt::AccessibleDescriptionRole, node.breakpoint ? QString("breakpoint") : QString());
        item->setToolTip(0, node.breakpoint ? QString("Breakpoint") : QString());
    }
}

void ProcedureViewerWindow::RenderSelection()
{
    const ViewerModel& model = m_stepper.Model();
    m_rendering = true;
    // An index of -1, or one past the rows built so far, gives a null item, and setting that
    // leaves the tree without a current row.
    QTreeWidgetItem* item = model.selected >= 0 && model.selected < static_cast<int>(m_items.size())
        ? m_items[static_cast<std::size_t>(model.selected)]
        : nullptr;
    // An unchanged row is left alone, so a redraw does not scroll the tree away from where the
    // user has moved it.
    if (m_tree->currentItem() != item) {
        m_tree->setCurrentItem(item);
        if (item != nullptr)
            m_tree->scrollToItem(item);
    }
    m_rendering = false;
    m_reference->setText(OneLine(model.referenceText));
    // setText leaves the cursor at the end, which would show the tail of a long reference;
    // position 0 shows its beginning.
    m_reference->setCursorPosition(0);
    m_skip->setEnabled(model.skipEnabled);
    m_eval->setEnabled(model.evalEnabled);
    m_decision->setEnabled(model.decisionEnabled);
    m_breakpoint->setEnabled(model.breakpointEnabled);
}

void ProcedureViewerWindow::RenderWatches()
{
    const std::vector<WatchEntry>& watches = m_stepper.Model().watches;
    m_watches->clear();
    for (const WatchEntry& entry : watches) {
        // Label A with value 5 reads "A = 5", or "A = 5  (changed)" after a change. The word
        // carries the news where bold type cannot, as in a screen reader.
        auto* item = new QListWidgetItem(
            QString::fromStdString(entry.label + " = " + entry.value + (entry.changed ? "  (changed)" : "")), m_watches);
        item->setData(Qt::UserRole, entry.number);
        if (entry.changed) {
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
        }
    }
}

void ProcedureViewerWindow::ShowPopup(const QPoint& pos)
{
    QTreeWidgetItem* item = m_tree->itemAt(pos);
    // Making the clicked row current raises currentItemChanged, so the stepper selects it before
    // the menu opens.
    if (item != nullptr && item != m_tree->currentItem())
        m_tree->setCurrentItem(item);
    if (item == nullptr) {
        // On empty space the selected row stays, but these three commands are off while the menu
        // is open.
        for (QAction* action : {m_skip, m_eval, m_decision})
            action->setEnabled(false);
    }
    m_popup->exec(m_tree->viewport()->mapToGlobal(pos));
    // A command from the menu may have closed the dialog before exec returns. If it is still open,
    // RenderSelection restores the enabled states from the model.
    if (isVisible())
        RenderSelection();
}

void ProcedureViewerWindow::WatchNumber()
{
    m_stepper.ToggleWatch(m_watchNumber->value());
}

} // namespace zolv::qt
