// item_list_view.h: lbEnv and lbInv: the entry under the pointer is the selected one; clicks and Enter act on it.
#pragma once

#include "engine/app/action_modes.h"

#include <QListWidget>

namespace zolv::qt {

class ItemListView : public QListWidget {
public:
    ItemListView(Session& session, ItemListId list, QWidget* parent = nullptr);

    /** Shows the entries in the model's order (already sorted), keeping the selected row where it can. */
    void Render();
    /** The cursor of the action mode, over the entries. */
    void SetModeCursor(const QCursor& cursor);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    /** Selects the entry under the pointer (none below the last one). */
    void SelectAt(const QPoint& pos);
    void Click(MouseButton button);

    Session& m_session;
    ItemListId m_list;
    /** The second click of a double click is not another action. */
    bool m_ignoreRelease = false;
    bool m_clicking = false;
};

} // namespace zolv::qt
