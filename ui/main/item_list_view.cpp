// item_list_view.cpp: hover selection and the dispatch of clicks and keys to the engine.
#include "ui/main/item_list_view.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace zolv::qt {

ItemListView::ItemListView(Session& session, ItemListId list, QWidget* parent)
    : QListWidget(parent), m_session(session), m_list(list)
{
    const bool environment = list == ItemListId::Environment;
    setObjectName(environment ? "lbEnv" : "lbInv");
    setAccessibleName(environment ? "Environment" : "Inventory");
    setToolTip(environment ? "Environment" : "Inventory");
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
}

void ItemListView::Render()
{
    const GameScreenModel& screen = m_session.Display().screen;
    const ItemList& entries = m_list == ItemListId::Environment ? screen.environment : screen.inventory;
    const int row = currentRow();
    const int top = indexAt(QPoint(1, 1)).row();
    setUpdatesEnabled(false);
    clear();
    for (const ListEntry& entry : entries)
        addItem(QString::fromStdString(entry.name));
    // Keyboard play goes on from where it was; the pointer selects again as soon as it moves.
    if (row >= 0 && count() > 0)
        setCurrentRow(std::min(row, count() - 1));
    if (top > 0 && top < count())
        scrollToItem(item(top), QAbstractItemView::PositionAtTop);
    setUpdatesEnabled(true);
}

void ItemListView::SetModeCursor(const QCursor& cursor)
{
    viewport()->setCursor(cursor);
}

void ItemListView::SelectAt(const QPoint& pos)
{
    const int row = indexAt(pos).row();
    if (row < 0)
        setCurrentRow(-1, QItemSelectionModel::Clear);
    else if (row != currentRow())
        setCurrentRow(row);
}

void ItemListView::Click(MouseButton button)
{
    // An action rebuilds this list; a click that arrives meanwhile belongs to no entry.
    if (m_clicking || m_session.Ending())
        return;
    m_clicking = true;
    ClickItemList(m_session, m_list, button, currentRow());
    m_clicking = false;
}

void ItemListView::mouseMoveEvent(QMouseEvent* event)
{
    SelectAt(event->position().toPoint());
    event->accept();
}

void ItemListView::mousePressEvent(QMouseEvent* event)
{
    SelectAt(event->position().toPoint());
    if (event->button() == Qt::RightButton) {
        Click(MouseButton::Right);
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton)
        setFocus(Qt::MouseFocusReason);
    event->accept();
}

void ItemListView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    if (m_ignoreRelease) {
        m_ignoreRelease = false;
        return;
    }
    SelectAt(event->position().toPoint());
    Click(MouseButton::Left);
}

void ItemListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        m_ignoreRelease = true;
    else if (event->button() == Qt::RightButton)
        mousePressEvent(event);
}

void ItemListView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Click(MouseButton::Left);
        event->accept();
        return;
    case Qt::Key_Menu:
        // The menu key stands in for the right mouse button.
        Click(MouseButton::Right);
        event->accept();
        return;
    default:
        QListWidget::keyPressEvent(event);
    }
}

void ItemListView::contextMenuEvent(QContextMenuEvent* event)
{
    // The right button acts on the entry; there is no menu to show.
    event->accept();
}

} // namespace zolv::qt
