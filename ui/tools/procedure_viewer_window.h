// procedure_viewer_window.h: the procedure viewer (TTestPgmForm): the shown procedure's rows, stepped by the designer.
#pragma once

#include "engine/ports/viewer_window.h"
#include "engine/tools/procedure_stepper.h"

#include <QDialog>

#include <functional>
#include <vector>

class QAction;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QSpinBox;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace zolv::qt {

/**
 * Renders the stepper's model and sends the designer's clicks to it. The
 * stepper lives here, so breakpoints and watches last as long as the window,
 * which the player keeps for the run of the program.
 */
class ProcedureViewerWindow : public QDialog, public ViewerWindow {
public:
    ProcedureViewerWindow(Session& session, QWidget* parent = nullptr);

    ProcedureStepper& Stepper() { return m_stepper; }
    QTreeWidget& Tree() const { return *m_tree; }

    void ShowModal() override;
    void Close(int result) override;
    bool IsShowing() const override { return isVisible(); }
    void SetTimer(bool on) override;
    void ViewerChanged(ViewerPart part) override;

    /** The close box and Escape abort the procedure. */
    void reject() override;

private:
    QAction* MakeAction(const char* name, const QString& text, const QString& hint, const char* picture,
                        std::function<void()> handler);
    void CreateActions();
    void CreateMenus();
    void RenderTree();
    void RenderRows();
    void RenderSelection();
    void RenderWatches();
    void ShowPopup(const QPoint& pos);
    void WatchNumber();
    QIcon NodeIcon(const ViewerNode& node) const;

    ProcedureStepper m_stepper;
    QMenuBar* m_menuBar = nullptr;
    QToolBar* m_toolBar;
    QLineEdit* m_title;
    QTreeWidget* m_tree;
    QLineEdit* m_reference;
    QListWidget* m_watches;
    QSpinBox* m_watchNumber;
    QTimer* m_timer;
    QMenu* m_popup = nullptr;
    QAction* m_skip = nullptr;
    QAction* m_eval = nullptr;
    QAction* m_decision = nullptr;
    QAction* m_step = nullptr;
    QAction* m_walk = nullptr;
    QAction* m_run = nullptr;
    QAction* m_abort = nullptr;
    QAction* m_breakpoint = nullptr;
    QAction* m_expand = nullptr;
    QAction* m_collapse = nullptr;
    std::vector<QTreeWidgetItem*> m_items;
    bool m_rendering = false;
};

} // namespace zolv::qt
